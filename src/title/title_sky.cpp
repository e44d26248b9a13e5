// SPDX-License-Identifier: MIT
// The top half of the title: frame, stripes, stars, the extruded logo with its
// glint, the banner and the moon.
#include <algorithm>
#include <array>

#include "raster/font.hpp"
#include "raster/primitives.hpp"
#include "title/title_parts.hpp"

namespace pelko::title {

namespace {

// The font's 5 x 7 rows of P, E, L, K and O (bit 4 is the left column); the
// title tests hold them against the font itself. The K's upper arm is two
// cells thick in its top three rows: one cell thick, its blocks would step
// left by a block and the lean apart, and the arm would fall away from the
// stem as loose blocks. The lower arm leans with the letters and holds.
constexpr std::array<std::array<uint8_t, 7>, 5> logo_glyphs{{
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},  // P
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},  // L
    {0x13, 0x16, 0x1C, 0x18, 0x14, 0x12, 0x11},  // K
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // O
}};

void stripe(Framebuffer& fb, int32_t left, uint32_t colour) {
    const std::array<ScreenPoint, 4> points{
        {{left, 9}, {left + 6, 9}, {left + 17, 20}, {left + 11, 20}}};
    fill_polygon(fb, points, colour, Speckle::Off);
}

}  // namespace

void plus_sign(Framebuffer& fb, int32_t x, int32_t y, uint32_t colour) {
    for (int32_t d = -2; d <= 2; ++d) plot(fb, x + d, y, colour);
    for (int32_t d = -2; d <= 2; ++d) plot(fb, x, y + d, colour);
}

void screen_frame(Framebuffer& fb) {
    draw_rect_outline(fb, 8, 8, 375, 247, blue);
}

void corner_stripes(Framebuffer& fb) {
    stripe(fb, 13, red);
    stripe(fb, 20, yellow);
    stripe(fb, 27, green);
    stripe(fb, 34, cyan);
}

void tagline(Framebuffer& fb) {
    draw_text(fb, "AN EGG'S EXTRAORDINARY ADVENTURE", 92, 13, white);
}

// 34 stars in a fixed scatter; each seventh one (a different set every 8
// frames) shows as a plus sign.
void starfield(Framebuffer& fb, const TitleClock& clock) {
    for (int32_t i = 0; i < 34; ++i) {
        const int32_t x = 18 + (71 * i) % 348;
        const int32_t y = 99 + (29 * i) % 78;
        const uint32_t colour = i % 3 == 0 ? cyan : blue;
        if ((clock.frame / 8 + i) % 7 == 0) {
            plus_sign(fb, x, y, colour);
        } else {
            plot(fb, x, y, colour);
        }
    }
}

// Seven blue copies stepping up and left make the depth; the red one is the
// shadow edge, the yellow one the face.
void extruded_logo(Framebuffer& fb) {
    for (int32_t step = 6; step >= 0; --step) draw_logo(fb, 73 + step, 31 + step, blue);
    draw_logo(fb, 74, 32, red);
    draw_logo(fb, 71, 29, yellow);
}

// A five-pixel diagonal band crossing the yellow face 3 pixels a frame; it
// comes round every 160 frames and spends the rest of its lap off the logo.
void logo_glint(Framebuffer& fb, const TitleClock& clock) {
    const int64_t sweep = (3 * clock.frame) % 480;
    for (int32_t y = 29; y <= 84; ++y) {
        // d = (y div 2) + (x - 65) - sweep + 115 lies in -2..2
        const int64_t centre = 65 + sweep - 115 - y / 2;
        const int64_t first = std::max<int64_t>(65, centre - 2);
        const int64_t last = std::min<int64_t>(321, centre + 2);
        for (int64_t x = first; x <= last; ++x) {
            if (fb.pixels[y * screen_width + x] == yellow) {
                plot(fb, static_cast<int32_t>(x), y, white);
            }
        }
    }
}

void marrowind_banner(Framebuffer& fb) {
    for (int32_t x = 64; x <= 111; ++x) plot(fb, x, 94, magenta);
    for (int32_t x = 272; x <= 320; ++x) plot(fb, x, 94, magenta);
    draw_text(fb, "MARROWIND", centred_x("MARROWIND"), 91, white);
}

// A full cyan disc with a black one bitten out of its upper left.
void crescent_moon(Framebuffer& fb) {
    fill_ellipse(fb, 303, 122, 20, 20, cyan);
    fill_ellipse(fb, 294, 116, 19, 19, black);
}

}  // namespace pelko::title

namespace pelko {

void draw_logo(Framebuffer& fb, int32_t x, int32_t y, uint32_t colour) {
    for (int32_t k = 0; k < 5; ++k) {
        for (int32_t j = 0; j < 7; ++j) {
            for (int32_t c = 0; c < 5; ++c) {
                if ((title::logo_glyphs[k][j] & (0x10 >> c)) == 0) continue;
                fill_rect(fb, x + 48 * k + 12 + 8 * c - 2 * j, y + 8 * j, 8, 8, colour);
            }
        }
    }
}

}  // namespace pelko
