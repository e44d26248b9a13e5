// SPDX-License-Identifier: MIT
// The satchel: which object is selected, rotation, and the take/use/drop action.
#pragma once

#include <optional>

#include "sim/game.hpp"

namespace pelko {

// Index of the selected object: 0, or the last index with lifo; none when empty.
std::optional<std::size_t> selected(const Game& game);
// The front object moves to the end and the Take cue sounds; an empty satchel stays silent.
void rotate(Game& game);
// The one use key: the duel's use, apply, take, advise, drop or guide, the first that fits.
void use_action(Game& game);

}  // namespace pelko
