// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numbers>

#include "sprites/hero.hpp"

namespace pelko {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr uint32_t backdrop = 0x0000CD, yellow = 0xFFFF00, cyan = 0x00FFFF, white = 0xFFFFFF,
                   black = 0x000000;
constexpr int32_t hx = 120, hy = 150;  // where the hero stands in these tests

// Pixels are stored row by row, so (x, y) reads index y * screen_width + x.
uint32_t at(const Framebuffer& fb, int32_t x, int32_t y) {
    return fb.pixels[y * screen_width + x];
}

// Starting from a uniform backdrop lets a test treat any pixel that is not the backdrop as written
// by draw_hero.
Framebuffer backdrop_frame() {
    Framebuffer fb;
    std::fill(fb.pixels.begin(), fb.pixels.end(), backdrop);
    return fb;
}

// Counts exact matches over the whole screen; comparing sums of these with screen_pixels proves
// which colours were drawn and that nothing else was.
int count(const Framebuffer& fb, uint32_t colour) {
    return static_cast<int>(std::count(fb.pixels.begin(), fb.pixels.end(), colour));
}

// draw_hero anchors the sprite by its bottom centre: the last sprite row lands on row hy - 1 and
// the 24 columns run from hx - 12 to hx + 11. Frame 0, the standing front view, is 21 rows high,
// so only rows 129 to 149 and columns 108 to 131 may change here.
TEST(DrawHero, BottomRowOnTheFeetLineColumnsCentred) {
    Framebuffer fb = backdrop_frame();
    const HeroLook look{.facing = Facing::Front, .on_ground = true};
    draw_hero(fb, look, hx, hy);
    const HeroSprite sprite = hero_frame(0);
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            // r and c are the pixel's sprite row and column; outside 0..height-1 and
            // 0..sprite_size-1 the screen must stay the backdrop.
            const int r = y - (hy - sprite.height), c = x - (hx - 12);
            uint32_t expected = backdrop;
            if (r >= 0 && r < sprite.height && c >= 0 && c < sprite_size) {
                const uint8_t cell = sprite.at(r, c);
                // Outline cells draw black and body cells white; empty cells keep the backdrop.
                if (cell == cell_outline) expected = black;
                if (cell == cell_body) expected = white;
            }
            // ASSERT ends the test at the first wrong pixel instead of reporting every pixel after
            // it.
            ASSERT_EQ(at(fb, x, y), expected) << x << "," << y;
        }
    }
}

TEST(DrawHero, EmptyCellsNeverChangeAPixel) {
    Framebuffer fb = backdrop_frame();
    // Every drawn pixel should carry this depth afterwards, which the depth check below reads.
    fb.draw_depth = 5.0f;
    draw_hero(fb, HeroLook{.facing = Facing::Left, .on_ground = true}, hx, hy);
    // The standing left look selects frame 9, so its cells give the expected shape.
    const HeroSprite sprite = hero_frame(9);
    int drawn = 0;
    for (int r = 0; r < sprite.height; ++r) {
        for (int c = 0; c < sprite_size; ++c) {
            const int x = hx - 12 + c, y = hy - sprite.height + r;
            const bool empty = sprite.at(r, c) == cell_empty;
            EXPECT_EQ(at(fb, x, y) == backdrop, empty) << r << "," << c;
            // Drawn cells must write draw_depth into the depth buffer; empty cells must leave both
            // colour and depth untouched.
            EXPECT_EQ(fb.depth[y * screen_width + x] == 5.0f, !empty) << r << "," << c;
            drawn += !empty;
        }
    }
    // Guards against a vacuous pass: an all-empty sprite would satisfy both checks above.
    EXPECT_GT(drawn, 150);

    // Behind something nearer the hero leaves every pixel alone.
    Framebuffer hidden = backdrop_frame();
    // A stored depth of 9.0 everywhere blocks a draw at 5.0, so no cell may pass the depth test.
    std::fill(hidden.depth.begin(), hidden.depth.end(), 9.0f);
    hidden.draw_depth = 5.0f;
    draw_hero(hidden, HeroLook{.facing = Facing::Left, .on_ground = true}, hx, hy);
    EXPECT_EQ(count(hidden, backdrop), screen_pixels);
}

TEST(Goggles, OnlyUnderWaterWithTheSnorkel) {
    struct Case {
        RoomId room;
        bool snorkel;
        bool goggles;
    };
    // Rooms 13, 14 and 18 draw goggles; 12 and 19 lie just outside those and 0 far away, and room
    // 14 without the snorkel shows that the room alone is not enough.
    constexpr std::array<Case, 7> cases{{
        {13, true, true},
        {14, true, true},
        {18, true, true},
        {12, true, false},
        {19, true, false},
        {0, true, false},
        {14, false, false},
    }};
    for (const Case& c : cases) {
        for (Facing facing : {Facing::Left, Facing::Right, Facing::Front, Facing::Back}) {
            SCOPED_TRACE(testing::Message() << "room " << c.room << " snorkel " << c.snorkel
                                            << " facing " << facing_name(facing));
            Framebuffer fb = backdrop_frame();
            draw_hero(fb, HeroLook{.room = c.room, .snorkel = c.snorkel, .facing = facing}, hx, hy);
            // Any yellow pixel counts as goggles being drawn.
            EXPECT_EQ(count(fb, yellow) > 0, c.goggles);
            if (!c.goggles) {
                // Without goggles only the three plain colours may appear, so no cyan lens or
                // bubble leaks in either.
                EXPECT_EQ(count(fb, backdrop) + count(fb, black) + count(fb, white), screen_pixels);
            }
        }
    }
}

TEST(Goggles, LensesOnlyWhenTheFaceIsShown) {
    // Glass centres of the two front lenses: offsets (-4, -6) and (3, -6) from (x, y - 10).
    const auto lenses = [](const HeroLook& look, int32_t dy) {
        Framebuffer fb = backdrop_frame();
        draw_hero(fb, look, hx, hy);
        // Each lens is sampled at one pixel; dy moves both samples between above (-6) and below
        // (+6) the anchor row hy - 10.
        return std::array<bool, 2>{at(fb, hx - 4, hy - 10 + dy) == cyan,
                                   at(fb, hx + 3, hy - 10 + dy) == cyan};
    };
    // Clock 0 keeps any time-driven part in a fixed phase, so only facing and tumble differ
    // between calls.
    const HeroLook base{.room = 14, .snorkel = true, .clock = 0.0f};
    HeroLook front = base;
    front.facing = Facing::Front;
    EXPECT_EQ(lenses(front, -6), (std::array<bool, 2>{true, true}));
    HeroLook back = base;
    back.facing = Facing::Back;
    EXPECT_EQ(lenses(back, -6), (std::array<bool, 2>{false, false}));
    // Upside down the squash flips every offset: the back shows its lenses, the front hides them.
    front.on_ground = back.on_ground = false;
    // Just past pi tumble_eighth gives eighth 4, the upside-down one; the extra 0.001 keeps float
    // rounding from landing in eighth 3.
    front.tumble = back.tumble = pi + 0.001f;
    EXPECT_EQ(lenses(front, 6), (std::array<bool, 2>{false, false}));
    EXPECT_EQ(lenses(back, 6), (std::array<bool, 2>{true, true}));
    // Sideways there is one lens, on the side he faces.
    HeroLook right = base;
    right.facing = Facing::Right;
    // Facing right keeps only the lens at +3.
    EXPECT_EQ(lenses(right, -6), (std::array<bool, 2>{false, true}));
    HeroLook left = base;
    left.facing = Facing::Left;
    Framebuffer fb = backdrop_frame();
    draw_hero(fb, left, hx, hy);
    // Facing left the lens sits at (-5, -6) from the anchor, that is row hy - 16, and the
    // right-hand spot shows no cyan.
    EXPECT_EQ(at(fb, hx - 5, hy - 16), cyan);
    EXPECT_NE(at(fb, hx + 3, hy - 16), cyan);
}

TEST(Goggles, SideViewsTurnWithTheEgg) {
    // A quarter turn: offset (dx, dy) lands at (dx cos - dy sin, dy cos + dx sin), the
    // angle reversed facing left. The glint of the one lens shows where it went.
    HeroLook right{.room = 14,
                   .snorkel = true,
                   .facing = Facing::Right,
                   .on_ground = false,
                   .tumble = pi / 2.0f + 0.001f};
    // pi / 2 + 0.001 is eighth 2, a quarter turn off the ground, where cos is 0 and sin is 1 in
    // the formula above.
    Framebuffer fb = backdrop_frame();
    draw_hero(fb, right, hx, hy);
    EXPECT_EQ(at(fb, hx + 7, hy - 10 + 3), white);  // glint (3, -7) -> (7, 3)

    // Facing left the angle is -pi / 2, so sin is -1: x = -6 * 0 - (-7) * (-1) = -7 and y = -7 * 0
    // + (-6) * (-1) = 6.
    HeroLook left = right;
    left.facing = Facing::Left;
    Framebuffer mirrored = backdrop_frame();
    draw_hero(mirrored, left, hx, hy);
    EXPECT_EQ(at(mirrored, hx - 7, hy - 10 + 6), white);  // glint (-6, -7) -> (-7, 6)
}

TEST(Goggles, BubbleRisesFromTheTube) {
    struct Case {
        float clock;
        int32_t dx, dy;  // bubble centre from the anchor (x, y - 10)
    };
    // Facing front the tube is on his right (x 7) and its top at -15.
    constexpr std::array<Case, 4> cases{{
        {0.0f, 7, -18},
        {0.5f, 8, -24},           // p 6: right 1, up 9
        {1.2f, 9, -32},           // p 14: right 2, up 17
        {1.25f + 0.01f, 7, -18},  // the loop starts again
    }};
    // Each case samples three points: a black centre with cyan two pixels to its left and two
    // below it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        Framebuffer fb = backdrop_frame();
        draw_hero(fb,
                  HeroLook{.room = 15, .snorkel = true, .clock = c.clock, .facing = Facing::Front},
                  hx, hy);
        // For clock 0 the centre is (127, 122): hx 120 + 7 across and hy 150 - 10 - 18 down.
        const int32_t bx = hx + c.dx, by = hy - 10 + c.dy;
        EXPECT_EQ(at(fb, bx, by), black);
        EXPECT_EQ(at(fb, bx - 2, by), cyan);
        EXPECT_EQ(at(fb, bx, by + 2), cyan);
    }
}

}  // namespace
}  // namespace pelko
