// SPDX-License-Identifier: MIT
// Primitives: the flat screen shapes (rectangle, line, ellipse, polygon) and
// the world shapes of the depth scenes (patterned face, block, 3-D line).
// Every pixel goes through the framebuffer's pixel write rule; knows nothing
// of scenes.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "raster/framebuffer.hpp"
#include "raster/palette.hpp"
#include "raster/projection.hpp"
#include "world/geometry.hpp"
#include "world/types.hpp"

namespace pelko {

// Black specks over roughly 31 % of a polygon's pixels, fixed per screen position.
enum class Speckle : uint8_t { Off = 0, On = 1 };

// How a world face is coloured, from its world position (u, v, h are the
// interpolated x, z and y in sixteenths of a unit).
enum class FacePattern : uint8_t {
    Speckled = 0,  // ~6 % black specks; grid lines every 2 units in the shade
    Tiled = 1,     // a grid in the shade every unit
    BricksX = 2,   // brick courses running along x
    BricksZ = 3,   // brick courses running along z, in the shade
    Shadow = 4,    // a black checkerboard, half the pixels
};

using Triangle = std::array<Pos, 3>;

struct FaceMemo;  // face_memo.hpp

// Bright colour to its normal shade: each lit channel 0xFF becomes 0xCD.
inline constexpr uint32_t shade(uint32_t colour) {
    return colour & 0xCDCDCDu;
}
// A fixed scramble of two integers, used for specks; wraps modulo 2^32.
inline constexpr uint32_t speckle_a = 0x165667B1u, speckle_b = 0x27D4EB2Fu,
                          speckle_mix = 0x4BF19F61u;
inline constexpr uint32_t speckle_hash(uint32_t a, uint32_t b) {
    uint32_t t = (a * speckle_a) ^ (b * speckle_b);
    t ^= t >> 13;
    return t * speckle_mix;
}

// Screen-space shapes: they draw with the caller's write modes (DrawModes).
void fill_rect(Framebuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
void draw_line(Framebuffer& fb, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);
// The one-pixel border of the rectangle from (x0, y0) to (x1, y1), inclusive.
void draw_rect_outline(Framebuffer& fb, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                       uint32_t colour);
void fill_ellipse(Framebuffer& fb, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t colour);
// Even-odd scan-line fill; points must not be empty.
void fill_polygon(Framebuffer& fb, std::span<const ScreenPoint> points, uint32_t colour,
                  Speckle speckle);

// The same shapes, and a single pixel, in a palette ink: what the pictures draw with.
inline void plot(Framebuffer& fb, int32_t x, int32_t y, Ink ink) {
    plot(fb, x, y, rgb(ink));
}
inline void fill_rect(Framebuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, Ink ink) {
    fill_rect(fb, x, y, w, h, rgb(ink));
}
inline void draw_line(Framebuffer& fb, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Ink ink) {
    draw_line(fb, x0, y0, x1, y1, rgb(ink));
}
inline void draw_rect_outline(Framebuffer& fb, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                              Ink ink) {
    draw_rect_outline(fb, x0, y0, x1, y1, rgb(ink));
}
inline void fill_ellipse(Framebuffer& fb, int32_t cx, int32_t cy, int32_t rx, int32_t ry, Ink ink) {
    fill_ellipse(fb, cx, cy, rx, ry, rgb(ink));
}
inline void fill_polygon(Framebuffer& fb, std::span<const ScreenPoint> points, Ink ink,
                         Speckle speckle) {
    fill_polygon(fb, points, rgb(ink), speckle);
}

// World shapes of the depth scenes: each sets its own per-pixel depth (world z
// plus bias) and leaves draw_depth as it found it (absent, in plain drawing).
// Faces keep what they draw in `memo` and apply it when the same face comes again.
void fill_face(Framebuffer& fb, FaceMemo& memo, const Triangle& face, uint32_t colour,
               FacePattern pattern, float bias);
// The same face drawn by its per-pixel rule over the whole bounding box, one
// pixel at a time through `plot`. fill_face walks row spans instead and gives
// the same bits; this is kept as the plain statement of the rule and for the
// tests that prove the two equal.
void fill_face_per_pixel(Framebuffer& fb, const Triangle& face, uint32_t colour,
                         FacePattern pattern, float bias);
// A solid block; a block whose top is exactly 0 is a floor tile reaching down to -1.
void draw_box(Framebuffer& fb, FaceMemo& memo, const Block& box, uint32_t top_colour,
              uint32_t side_colour);
void draw_line3d(Framebuffer& fb, Pos from, Pos to, uint32_t colour, float bias);
inline void draw_box(Framebuffer& fb, FaceMemo& memo, const Block& box, Ink top, Ink side) {
    draw_box(fb, memo, box, rgb(top), rgb(side));
}

}  // namespace pelko
