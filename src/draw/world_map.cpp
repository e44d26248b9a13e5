#include "draw/overlays.hpp"

namespace pelko {

// The map arrives with its own work; until then it draws nothing.
void draw_world_map(Framebuffer&, const Game&) {}

}  // namespace pelko
