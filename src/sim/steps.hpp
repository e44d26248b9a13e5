// SPDX-License-Identifier: MIT
// The steps of one tick, each a named function, in the order tick() runs them.
// Internal to the simulation: other subsystems call tick() only.
#pragma once

#include "sim/game.hpp"

namespace pelko {

// What the early steps of a tick hand to the later ones.
struct TickContext {
    Actions actions;
    Facing walk_dir = Facing::None;      // the walking direction after the side-on mapping
    Facing door_request = Facing::None;  // Back (up) or Front (down) in a side-on scene
    float old_clock = 0.0f;              // clock before step 5
    bool landed = false;                 // the hero landed in step 12
};

// hazards.cpp
void step_down_sequence(Game& game);                      // 2
void step_storm(Game& game, const TickContext& context);  // 6
bool step_fall_out(Game& game);                           // 13: true ends the tick
bool step_air(Game& game);                                // 17: true ends the tick
bool step_hazards(Game& game);                            // 19: true ends the tick

// motion.cpp
void step_hoist(Game& game);                                // 4
void step_jump_and_walk(Game& game, TickContext& context);  // 10
void step_travel(Game& game, TickContext& context);         // 11
void step_vertical(Game& game, TickContext& context);       // 12
void step_keep_inside(Game& game);                          // 15
void step_after_landing(Game& game, TickContext& context);  // 16

// crossing.cpp
void step_exits(Game& game, const TickContext& context);  // 14

// satchel.cpp
void step_rotate(Game& game, const TickContext& context);  // 8
void step_use(Game& game, const TickContext& context);     // 9

// boss.cpp
bool step_boss(Game& game);  // 18, belfry only: true ends the tick (a lost shell, the spell broken)

}  // namespace pelko
