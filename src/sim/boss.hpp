// SPDX-License-Identifier: MIT
// The duel with Vorn in the belfry.
#pragma once

#include <string_view>

#include "sim/game.hpp"

namespace pelko {

// What the duel says on entering a phase and when use is pressed during it.
std::string_view phase_message(BossPhase phase);

// The moon rune to bait the bolt on after `rings` rings (the last from the
// third on).
const Pos& rune_for(uint8_t rings);

void start_duel(Game& game);
// Whether use would ring the bell now: the wards are down and the hero stands
// on the floor at the bell.
bool bell_rings(const Game& game);
void duel_use(Game& game);
void duel_tick(Game& game);
// Whether the bolt or the wave hits a hero at that position.
bool boss_hits(const Boss& boss, const Pos& pos);

}  // namespace pelko
