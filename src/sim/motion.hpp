// SPDX-License-Identifier: MIT
// The hero's moves: a walking step, a blocked-and-grounded move, a take-off.
#pragma once

#include "sim/game.hpp"

namespace pelko {

void start_step(Game& game, Facing dir);
void move(Game& game, Facing dir, float distance);
void start_jump(Game& game, Facing dir);  // dir may be None
// The hero stands still on the ground, upright, facing `facing`: no step, no
// travel, no jump waiting, no tumble.
void stand_still(Game& game, Facing facing);

}  // namespace pelko
