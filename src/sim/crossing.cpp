// Exit requests, the open check with its notices, and the crossing.
#include "sim/steps.hpp"

namespace pelko {

void step_exits(Game&, const TickContext&) {}

}  // namespace pelko
