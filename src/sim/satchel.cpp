// The satchel: rotation and the take/use/drop action.
#include "sim/satchel.hpp"

#include "sim/steps.hpp"

namespace pelko {

std::optional<std::size_t> selected(const Game& game) {
    if (game.satchel.empty()) return std::nullopt;
    return game.lifo ? game.satchel.size() - 1 : 0;
}

void rotate(Game&) {}
void use_action(Game&) {}

void step_rotate(Game&, const TickContext&) {}
void step_use(Game&, const TickContext&) {}

}  // namespace pelko
