// Losing a shell: the one way every hazard, fall and the duel's strike hurt the
// hero; the texts of the death card; the lighthouse storm's rhythm.
#pragma once

#include <string_view>

#include "sim/game.hpp"

namespace pelko {

void kill(Game& game, DeathCause cause);

// The death card's title and hint, e.g. "SPLASH!" and "LINE UP WITH A STONE BEFORE YOU JUMP.".
std::string_view death_title(DeathCause cause);
std::string_view death_hint(DeathCause cause);

// Whether a lightning flash is on at `clock` in the lighthouse: flashes start at
// 0, 3 and 6 s of every 11 s and each lasts 18/50 s.
bool lightning_flash(float clock);

}  // namespace pelko
