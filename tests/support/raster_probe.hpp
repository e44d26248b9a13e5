// SPDX-License-Identifier: MIT
// Small helpers for the raster tests: counting and listing written pixels,
// and the ellipse worked out pixel by pixel.
#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "raster/framebuffer.hpp"

namespace pelko::test {

using Pixel = std::pair<int32_t, int32_t>;  // (x, y)

// Every pixel whose colour is not 0, as (x, y).
inline std::set<Pixel> lit(const Framebuffer& fb) {
    std::set<Pixel> out;
    for (int32_t y = 0; y < screen_height; ++y) {
        for (int32_t x = 0; x < screen_width; ++x) {
            if (fb.pixels[y * screen_width + x] != 0) out.insert({x, y});
        }
    }
    return out;
}

// The ellipse tested pixel by pixel over its whole bounding box.
inline std::set<Pixel> reference_ellipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry) {
    std::set<Pixel> out;
    for (int64_t dy = -ry; dy <= ry; ++dy) {
        for (int64_t dx = -rx; dx <= rx; ++dx) {
            if (rx * rx * dy * dy + ry * ry * dx * dx > rx * rx * ry * ry) continue;
            const int64_t x = cx + dx, y = cy + dy;
            if (x >= 0 && y >= 0 && x < screen_width && y < screen_height) out.insert({x, y});
        }
    }
    return out;
}

inline uint32_t at(const Framebuffer& fb, int32_t x, int32_t y) {
    return fb.pixels[y * screen_width + x];
}

}  // namespace pelko::test
