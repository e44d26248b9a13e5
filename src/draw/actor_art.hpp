// SPDX-License-Identifier: MIT
// Actor art kit: the colours and small drawing helpers the hero, creature,
// resident and object-icon art share. Private to that art; knows nothing of
// the game beyond screen points.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "raster/framebuffer.hpp"
#include "raster/palette.hpp"
#include "raster/primitives.hpp"
#include "raster/projection.hpp"

namespace pelko::actor_art {

using namespace palette;  // black, blue, red, yellow, green, cyan, magenta, white
inline constexpr uint32_t dark_red = rgb(Ink::DimRed);

// No piece of actor art reaches further than this many pixels from its anchor
// (the dragon's flame, 54 to the right, is the furthest).
inline constexpr int32_t art_reach = 96;

// Whether art anchored at (a, b) can touch the screen at all. Anchors further
// out are skipped whole, which also keeps the offset arithmetic of the art far
// from the 32-bit limits however wild the position it was projected from.
inline bool in_reach(int32_t a, int32_t b) {
    return a >= -art_reach && a < screen_width + art_reach && b >= -art_reach &&
           b < screen_height + art_reach;
}

// The unrounded screen row of a point at height y and depth z of a depth
// scene, which `project` truncates.
inline float feet_row(float y, float z) {
    return depth_row(y, z);
}

// Draws a figure standing with its feet on the unrounded row `feet_row`, at
// the caller's depth: its rows below the feet lie on the ground in front of
// them (the standing mode of the pixel write rule, DrawModes::stand).
template <class Draw>
void draw_standing(Framebuffer& fb, float feet_row, Draw draw) {
    DrawModes modes(fb);
    modes.stand(feet_row);
    draw();
}

// Single pixels of one colour.
inline void dots(Framebuffer& fb, uint32_t colour, std::initializer_list<ScreenPoint> points) {
    for (const ScreenPoint p : points) plot(fb, p.x, p.y, colour);
}

}  // namespace pelko::actor_art
