// Hero motion: steps, jumps, tumbling, landing, the hoist and blocking.
#include "sim/motion.hpp"
#include "sim/steps.hpp"

namespace pelko {

void start_step(Game&, Facing) {}
void move(Game&, Facing, float) {}
void start_jump(Game&, Facing) {}

void step_hoist(Game&) {}
void step_jump_and_walk(Game&, TickContext&) {}
void step_travel(Game&, TickContext&) {}
void step_vertical(Game&, TickContext&) {}
void step_keep_inside(Game&) {}
void step_after_landing(Game&, TickContext&) {}

}  // namespace pelko
