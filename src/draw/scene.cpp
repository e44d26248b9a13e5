#include "draw/scene.hpp"

namespace pelko {

// The composer arrives with the play-frame work; until then the scene is black.
void compose_scene(Framebuffer& fb, const RenderSnapshot&) {
    clear_scene(fb);
}

}  // namespace pelko
