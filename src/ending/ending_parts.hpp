// SPDX-License-Identifier: MIT
// The ending's pages and the pieces they share, for the files of this folder
// only; like the ending itself they know nothing of the shell or its keys.
#pragma once

#include <cstdint>
#include <string_view>

#include "raster/framebuffer.hpp"
#include "raster/palette.hpp"
#include "ending/ending.hpp"
#include "sim/game.hpp"

namespace pelko::ending {

using namespace palette;  // black, blue, red, yellow, green, cyan, magenta, white

void centred_text(Framebuffer& fb, std::string_view text, int32_t y, uint32_t colour);
// The magenta heart over the reunited pair: its two lobes centred on row
// `row`, its point 8 rows below.
void heart(Framebuffer& fb, int32_t row);

// Each page at drawing time t (seconds since the ending began).
void draw_rescue(Framebuffer& fb, float t);
void draw_credits(Framebuffer& fb, float t);
void draw_results(Framebuffer& fb, const Game& game);

}  // namespace pelko::ending
