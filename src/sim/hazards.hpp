// Losing a shell: the one way every hazard, fall and the duel's strike hurt the hero.
#pragma once

#include "sim/game.hpp"

namespace pelko {

void kill(Game& game, DeathCause cause);

}  // namespace pelko
