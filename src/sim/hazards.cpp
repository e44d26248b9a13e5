// Hazards, deaths and checkpoints.
#include "sim/hazards.hpp"
#include "sim/steps.hpp"

namespace pelko {

void kill(Game&, DeathCause) {}

void step_down_sequence(Game&) {}
void step_storm(Game&, const TickContext&) {}
bool step_fall_out(Game&) {
    return false;
}
void step_air(Game&) {}
bool step_hazards(Game&) {
    return false;
}

}  // namespace pelko
