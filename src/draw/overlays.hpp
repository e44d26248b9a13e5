// The full-screen overlays drawn over any screen: the world map and the story journal.
#pragma once

#include "draw/framebuffer.hpp"
#include "sim/game.hpp"

namespace pelko {

void draw_map(Framebuffer& fb, const Game& game);
void draw_journal(Framebuffer& fb, const Game& game, int chapter);

}  // namespace pelko
