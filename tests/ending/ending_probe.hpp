// SPDX-License-Identifier: MIT
// What the ending tests share: its colours, a frame of the ending at a given
// time, and the check of a standing figure against the sprite sheet.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "ending/ending.hpp"
#include "sprites/hero.hpp"

namespace pelko::test {

inline constexpr uint32_t black = 0x000000, blue = 0x0000CD, yellow = 0xFFFF00, cyan = 0x00FFFF,
                          magenta = 0xFF00FF, white = 0xFFFFFF;

inline uint32_t at(const Framebuffer& fb, int32_t x, int32_t y) {
    return fb.pixels[y * screen_width + x];
}

inline Framebuffer ending_at(float e, const Game& game = Game{}, bool paused = false) {
    Framebuffer fb;
    draw_ending(fb, game, e, paused);
    return fb;
}

// Checks a standing figure turned to the viewer: frame 0 at double size,
// centred on x, its lowest row ending on row y - 1; cells under the bow skipped.
inline void expect_standing_egg(const Framebuffer& fb, int32_t x, int32_t y, bool bow) {
    const HeroSprite front = hero_frame(0);
    const int32_t top = y - 2 * front.height;
    for (int i = 0; i < front.height; ++i) {
        for (int j = 0; j < sprite_size; ++j) {
            const uint8_t cell = front.at(i, j);
            if (cell == cell_empty) continue;
            const int32_t px = x - 24 + 2 * j, py = top + 2 * i;
            if (bow && px >= x - 19 && px <= x - 1 && py >= top && py <= top + 11) continue;
            SCOPED_TRACE(testing::Message() << "figure at " << x << ", cell " << i << "," << j);
            EXPECT_EQ(at(fb, px, py), cell == cell_outline ? black : white);
            EXPECT_EQ(at(fb, px + 1, py + 1), cell == cell_outline ? black : white);
        }
    }
}

}  // namespace pelko::test
