#include "title/title.hpp"

namespace pelko {

// The illustration comes with the title-screen work; until then the page is black.
void draw_title(Framebuffer& fb, float, bool, int, bool) {
    clear_screen(fb);
}

}  // namespace pelko
