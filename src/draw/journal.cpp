#include "draw/overlays.hpp"

namespace pelko {

// The journal arrives with its own work; until then it draws nothing.
void draw_journal(Framebuffer&, const Game&, int) {}

}  // namespace pelko
