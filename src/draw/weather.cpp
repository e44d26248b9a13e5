#include "draw/boss_draw.hpp"

namespace pelko {

// The storm arrives with its own work; until then it draws nothing.
void draw_weather(Framebuffer&, const RenderSnapshot&) {}

}  // namespace pelko
