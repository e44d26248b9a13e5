// The play frame: the composed scene with the lost-shell sequence and the
// help, pause and finished overlays over it.
#pragma once

#include "draw/framebuffer.hpp"
#include "sim/game.hpp"

namespace pelko {

void draw_play_frame(Framebuffer& fb, const Game& game, bool help_shown, bool paused);

}  // namespace pelko
