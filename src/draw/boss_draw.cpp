#include "draw/boss_draw.hpp"

namespace pelko {

// The duel's drawing arrives with its own work; until then these draw nothing.
void draw_boss_floor(Framebuffer&, const RenderSnapshot&) {}
void draw_wizard(Framebuffer&, const RenderSnapshot&) {}
void draw_boss_bar(Framebuffer&, const RenderSnapshot&) {}

}  // namespace pelko
