// SPDX-License-Identifier: MIT
// The small kit the mine, sea, sea-bed and night backdrops are painted with:
// single-pixel strokes along a row or down a column and the wrap of the
// clock-driven cycles. Knows nothing of particular scenes.
#pragma once

#include <cstdint>

#include "draw/render_snapshot.hpp"
#include "raster/framebuffer.hpp"
#include "raster/palette.hpp"

namespace pelko::art {

// The pixels (x0 .. x1, y), both ends included.
inline void row(Framebuffer& fb, int32_t x0, int32_t x1, int32_t y, Ink ink) {
    for (int32_t x = x0; x <= x1; ++x) plot(fb, x, y, rgb(ink));
}

// The pixels (x, y0 .. y1), both ends included.
inline void column(Framebuffer& fb, int32_t x, int32_t y0, int32_t y1, Ink ink) {
    for (int32_t y = y0; y <= y1; ++y) plot(fb, x, y, rgb(ink));
}

// a mod m in 0 .. m - 1, also for a negative a (a clock set before zero).
inline int32_t wrap(int32_t a, int32_t m) {
    const int32_t r = a % m;
    return r < 0 ? r + m : r;
}

}  // namespace pelko::art
