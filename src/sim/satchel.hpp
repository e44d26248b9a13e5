// The satchel: which object is selected, rotation, and the take/use/drop action.
#pragma once

#include <optional>

#include "sim/game.hpp"

namespace pelko {

// Index of the selected object: 0, or the last index with lifo; none when empty.
std::optional<std::size_t> selected(const Game& game);
void rotate(Game& game);
void use_action(Game& game);

}  // namespace pelko
