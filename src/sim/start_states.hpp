// SPDX-License-Identifier: MIT
// Start states that the command line and the checks impose on a Game: the warp
// to a scene, the boss demo and the ending demo.
#pragma once

#include "sim/game.hpp"

namespace pelko {

// Places the hero at the start spot of a scene as a fresh arrival.
void warp_to_room(Game& game, RoomId room);
// The belfry with the duel under way.
Game boss_demo_state();
// The belfry with the last chime rung: the game is finished.
Game ending_demo_state();

}  // namespace pelko
