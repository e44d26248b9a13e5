#include "draw/overlays.hpp"

namespace pelko {

// The map and journal pages come with their own work; until then they draw nothing.
void draw_map(Framebuffer&, const Game&) {}
void draw_journal(Framebuffer&, const Game&, int) {}

}  // namespace pelko
