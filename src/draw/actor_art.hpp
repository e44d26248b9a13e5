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
inline constexpr uint32_t dark_red = 0xCD0000;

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
    return 104.0f + (8.0f * z - 16.0f * y);
}

// No piece of actor art reaches more than this many rows below the row of its
// feet (the mermaid's tail, four rows below, reaches furthest), with a row to
// spare for an anchor rounded up from the feet.
inline constexpr int32_t ground_reach = 6;

// The rows of a figure drawn below its feet lie on the ground in front of
// them, and the ground there is nearer than the figure by an eighth of a unit
// a row: drawn at the figure's one depth they would sink into the floor.
// Between lower() and settle() a figure is drawn at the caller's draw depth
// as ever; those rows then end up at the depth of the ground under each, plus
// the same bias the figure has over the ground at its feet, so they beat the
// floor under them and still lose to whatever stands on the ground in front.
// It does so by lowering what those rows hold by the ground's rise for the
// drawing and raising it again afterwards, so every pixel still goes through
// the one write rule. Nothing changes in plain drawing or while measuring.
class GroundRows {
  public:
    // `column` is the figure's anchor column, `feet_row` the unrounded screen
    // row of its feet (104 + 8z - 16y), the figure's depth the caller's.
    GroundRows(Framebuffer& fb, int32_t column, float feet_row);
    // Gives the drawn pixels of those rows the ground's depth and puts the
    // others back as they were.
    void settle();

  private:
    float rise(int32_t row) const;

    Framebuffer& fb_;
    float depth_ = 0.0f, feet_row_ = 0.0f;
    int32_t top_ = 0, bottom_ = -1, left_ = 0, right_ = -1;  // inclusive; empty when bottom < top
    std::array<float, ground_reach*(2 * art_reach + 1)> kept_{};
};

// Draws a figure standing with its feet on the unrounded row `feet_row`, its
// rows below the feet on the ground in front of them (see GroundRows).
template <class Draw>
void draw_standing(Framebuffer& fb, int32_t column, float feet_row, Draw draw) {
    GroundRows ground(fb, column, feet_row);
    draw();
    ground.settle();
}

// Single pixels of one colour.
inline void dots(Framebuffer& fb, uint32_t colour, std::initializer_list<ScreenPoint> points) {
    for (const ScreenPoint p : points) plot(fb, p.x, p.y, colour);
}

}  // namespace pelko::actor_art
