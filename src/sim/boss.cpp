// The boss duel in the belfry.
#include "sim/boss.hpp"
#include "sim/steps.hpp"

namespace pelko {

void start_duel(Game&) {}
void duel_use(Game&) {}
void duel_tick(Game&) {}
bool boss_hits(const Boss&, const Pos&) { return false; }

void step_boss(Game&) {}

}  // namespace pelko
