#include "draw/scene_art_groups.hpp"

namespace pelko {

// This group's art arrives with the scene-art work; until then it draws nothing.
void draw_night_backdrop(Framebuffer&, const RenderSnapshot&) {}

}  // namespace pelko
