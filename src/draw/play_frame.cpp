#include "draw/play_frame.hpp"

namespace pelko {

// Scene composition comes with the scene-art work; until then the frame is black.
void draw_play_frame(Framebuffer& fb, const Game&, bool, bool) {
    clear_scene(fb);
}

}  // namespace pelko
