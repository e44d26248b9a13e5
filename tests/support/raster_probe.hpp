// SPDX-License-Identifier: MIT
// Small helpers for the raster tests: counting and listing written pixels.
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

inline uint32_t at(const Framebuffer& fb, int32_t x, int32_t y) {
    return fb.pixels[y * screen_width + x];
}

}  // namespace pelko::test
