// The ending: rescue scene, credits roll and results page, drawn from the ending clock.
#pragma once

#include "draw/framebuffer.hpp"
#include "sim/game.hpp"

namespace pelko {

void draw_ending(Framebuffer& fb, const Game& game, float ending_time, bool paused);

}  // namespace pelko
