#include "ending/ending.hpp"

namespace pelko {

// The rescue and credits come with the ending work; until then the page is black.
void draw_ending(Framebuffer& fb, const Game&, float, bool) {
    clear_screen(fb);
}

}  // namespace pelko
