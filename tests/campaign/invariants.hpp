// SPDX-License-Identifier: MIT
// The rules a Game must keep after every tick, whatever the player does: the
// record's own invariants, the hero inside the scene, every object present
// exactly once unless a puzzle used it up, and coins leaving only by collection.
#pragma once

#include <string>
#include <vector>

#include "sim/game.hpp"

namespace pelko::campaign {

// How many of `item` the world should hold (lying or carried): 1 for a start
// object, plus the rewards given, minus the objects puzzles have used up.
int expected_count(const Game& game, Item item);
int actual_count(const Game& game, Item item);

// Every broken rule of `after`, where `after` is `before` advanced by one tick.
// Empty when all hold.
std::vector<std::string> check_tick(const Game& before, const Game& after);

// The same checks that need no previous state (used right after setup).
std::vector<std::string> check_state(const Game& game);

}  // namespace pelko::campaign
