// The boss duel in the belfry.
#include "sim/steps.hpp"

namespace pelko {

void step_boss(Game&) {}

}  // namespace pelko
