#include "draw/side_on.hpp"

namespace pelko {

// The side-on scenes arrive with their own work; until then their middle stays black.
void draw_side_on_scene(Framebuffer&, const RenderSnapshot&) {}

}  // namespace pelko
