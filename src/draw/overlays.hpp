// SPDX-License-Identifier: MIT
// The pages drawn over the play frame: the world map (F1) and the story journal (F3).
#pragma once

#include "raster/framebuffer.hpp"
#include "sim/game.hpp"

namespace pelko {

void draw_world_map(Framebuffer& fb, const Game& game);
// Draws the page of chapter (chapter mod 3).
void draw_journal(Framebuffer& fb, const Game& game, int chapter);

}  // namespace pelko
