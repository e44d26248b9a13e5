// The duel with Vorn in the belfry.
#pragma once

#include "sim/game.hpp"

namespace pelko {

void start_duel(Game& game);
void duel_use(Game& game);
void duel_tick(Game& game);
// Whether the bolt or the wave hits a hero at that position.
bool boss_hits(const Boss& boss, const Pos& pos);

}  // namespace pelko
