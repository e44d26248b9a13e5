// SPDX-License-Identifier: MIT
// The ending's clock and words, the figures, and the rescue's moments: the
// walk, the cage, the waking valley.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "raster/projection.hpp"
#include "ending/ending.hpp"
#include "ending_probe.hpp"
#include "sim/start_states.hpp"
#include "sprites/hero.hpp"
#include "support/pixel_hash.hpp"
#include "support/screen_probe.hpp"

namespace pelko {
namespace {

using test::at, test::ending_at, test::expect_standing_egg;
using test::black, test::blue, test::yellow, test::cyan, test::magenta, test::white;

TEST(EndingClock, PagesChangeAtTheShellsMarksAndAnimationStepsAt25PerSecond) {
    struct Case {
        float e;
        EndingPhase phase;
        float t;
    };
    const std::array<Case, 8> cases{{
        {0.0f, EndingPhase::Rescue, 0.0f},
        {0.039f, EndingPhase::Rescue, 0.0f},
        {0.04f, EndingPhase::Rescue, 0.04f},
        {17.99f, EndingPhase::Rescue, 17.96f},
        {18.0f, EndingPhase::Credits, 18.0f},
        {52.88f, EndingPhase::Credits, 52.88f},
        // Where Space skips to: the results page at once, though the step is still 52.88.
        {476.0f / 9.0f, EndingPhase::Results, 52.88f},
        {1556.0f / 9.0f, EndingPhase::Results, 172.88f},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        EXPECT_EQ(ending_phase(c.e), c.phase);
        EXPECT_NEAR(ending_drawing_time(c.e), c.t, 1e-4);
    }
}

TEST(Ending, HeadingCaptionAndKeyLineFollowTheMoment) {
    struct Case {
        float e;
        std::string_view heading, caption, keys;
        int32_t keys_x;
    };
    const std::array<Case, 7> cases{{
        {0.0f, "MARROWIND RINGS AGAIN!", "ITS VOICE CARRIES ACROSS THE VALLEY...",
         "SPACE: CREDITS    P: PAUSE    M: MUTE", 81},
        {5.99f, "MARROWIND RINGS AGAIN!", "ITS VOICE CARRIES ACROSS THE VALLEY...",
         "SPACE: CREDITS    P: PAUSE    M: MUTE", 81},
        {6.0f, "VORN'S SPELL IS BROKEN!", "LIRRA: I KNEW YOU WOULD COME!",
         "SPACE: CREDITS    P: PAUSE    M: MUTE", 81},
        {11.99f, "VORN'S SPELL IS BROKEN!", "LIRRA: I KNEW YOU WOULD COME!",
         "SPACE: CREDITS    P: PAUSE    M: MUTE", 81},
        {12.0f, "HOME AT LAST", "THE VALLEY WAKES. THE ADVENTURE LIVES ON.",
         "SPACE: CREDITS    P: PAUSE    M: MUTE", 81},
        {18.0f, "MARROWIND / CREDITS", "", "SPACE: RESULTS    P: PAUSE    M: MUTE", 81},
        {476.0f / 9.0f, "", "", "ENTER: TITLE   R: PLAY AGAIN   C: CREDITS", 69},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        const Framebuffer fb = ending_at(c.e);
        auto centred = [](std::string_view s) { return (384 - 6 * int32_t(s.size())) / 2; };
        if (!c.heading.empty()) {
            EXPECT_TRUE(test::find_text(fb, c.heading, centred(c.heading), 14, yellow).all());
        }
        if (!c.caption.empty()) {
            EXPECT_TRUE(test::find_text(fb, c.caption, centred(c.caption), 207, white).all());
        }
        EXPECT_TRUE(test::find_text(fb, c.keys, c.keys_x, 237, cyan).all());
    }
}

TEST(DrawEgg, StandingFigureIsFrameZeroAtDoubleSize) {
    Framebuffer fb;
    draw_egg(fb, 100, 120, Egg::Pelko, Facing::None, 3.7f);
    expect_standing_egg(fb, 100, 120, false);
    for (int32_t x = 0; x < screen_width; ++x)
        EXPECT_EQ(at(fb, x, 120), black);  // nothing on row y
}

TEST(DrawEgg, WalkingFiguresStepEightFramesASecond) {
    struct Case {
        Facing facing;
        float time;
        int frame;  // the sprite sheet's frame shown
    };
    constexpr std::array<Case, 4> cases{{{Facing::Right, 0.0f, 17},
                                         {Facing::Right, 0.3f, 19},  // floor(2.4) = 2
                                         {Facing::Left, 0.9f, 16},   // floor(7.2) = 7
                                         {Facing::Left, 1.0f, 9}}};  // 8 mod 8 = 0
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        Framebuffer fb;
        draw_egg(fb, 200, 100, Egg::Pelko, c.facing, c.time);
        const HeroSprite sprite = hero_frame(c.frame);
        const int32_t top = 100 - 2 * sprite.height;
        int mismatches = 0;
        for (int i = 0; i < sprite.height; ++i) {
            for (int j = 0; j < sprite_size; ++j) {
                const uint8_t cell = sprite.at(i, j);
                const uint32_t expected =
                    cell == cell_body ? white : black;  // empty cells leave the black page
                mismatches += at(fb, 200 - 24 + 2 * j, top + 2 * i) != expected;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(DrawEgg, LirrasBowSitsOnTheLeftOfHerCrown) {
    Framebuffer fb;
    draw_egg(fb, 150, 200, Egg::Lirra, Facing::None, 0.0f);
    const int32_t top = 200 - 42;  // the standing frame is 21 rows
    EXPECT_EQ(at(fb, 150 - 18, top + 1), magenta);
    EXPECT_EQ(at(fb, 150 - 18, top + 10), magenta);  // the bottom corner row stays open
    EXPECT_EQ(at(fb, 150 - 1, top + 6), magenta);
    for (int32_t y = top + 4; y < top + 8; ++y) {
        for (int32_t x = 150 - 11; x < 150 - 7; ++x) EXPECT_EQ(at(fb, x, y), yellow);
    }
    EXPECT_NE(at(fb, 150 - 19, top + 6), magenta);
    EXPECT_NE(at(fb, 150, top + 6), magenta);
    expect_standing_egg(fb, 150, 200, true);
}

// On the screen the egg's cells are written straight into the rows; drawn
// through the depth test (which every pixel passes) or partly off the screen
// they go pixel by pixel. Both give the same picture, with the figure's outer
// pixels on each edge of the screen and one pixel past it.
TEST(DrawEgg, StraightWritesMatchThePixelRule) {
    const HeroSprite standing = hero_frame(0);
    int32_t first_row = sprite_size, last_row = -1, first_column = sprite_size, last_column = -1;
    for (int32_t i = 0; i < standing.height; ++i) {
        for (int32_t j = 0; j < sprite_size; ++j) {
            if (standing.at(i, j) == cell_empty) continue;
            first_row = std::min(first_row, i);
            last_row = std::max(last_row, i);
            first_column = std::min(first_column, j);
            last_column = std::max(last_column, j);
        }
    }
    // The egg at (x, y) covers columns x - 24 + 2j .. + 1 and rows y - 2n + 2i .. + 1.
    const int32_t left_x = 24 - 2 * first_column;                     // lit from column 0
    const int32_t right_x = screen_width - 1 + 23 - 2 * last_column;  // lit to column 383
    const int32_t top_y = 2 * standing.height - 2 * first_row;        // lit from row 0
    const int32_t bottom_y = screen_height - 1 + 2 * standing.height - 2 * last_row - 1;
    const std::array<ScreenPoint, 9> places{{{200, 120},
                                             {left_x, 120},
                                             {left_x - 1, 120},
                                             {right_x, 120},
                                             {right_x + 1, 120},
                                             {200, top_y},
                                             {200, top_y - 1},
                                             {200, bottom_y},
                                             {200, bottom_y + 1}}};
    for (const ScreenPoint place : places) {
        for (const Egg egg : {Egg::Pelko, Egg::Lirra}) {
            SCOPED_TRACE(testing::Message() << place.x << "," << place.y);
            Framebuffer straight;
            draw_egg(straight, place.x, place.y, egg, Facing::None, 0.0f);
            Framebuffer tested;
            tested.draw_depth = 0.0f;
            draw_egg(tested, place.x, place.y, egg, Facing::None, 0.0f);
            EXPECT_EQ(straight.pixels, tested.pixels);
            EXPECT_NE(std::count(straight.pixels.begin(), straight.pixels.end(), white), 0);
        }
    }
}

TEST(Rescue, FiguresStartApartAndMeetAtEleven) {
    const Framebuffer start = ending_at(0.0f);
    expect_standing_egg(start, 90, 195, false);
    const Framebuffer met = ending_at(11.0f);
    expect_standing_egg(met, 164, 195, false);
    expect_standing_egg(met, 219, 195, true);
    // No heart yet at 11 s exactly; it shows once they have met.
    auto heart_pixels = [](const Framebuffer& fb) {
        int n = 0;
        for (int32_t y = 140; y <= 165; ++y) {
            for (int32_t x = 186; x <= 198; ++x) n += at(fb, x, y) == magenta;
        }
        return n;
    };
    EXPECT_EQ(heart_pixels(met), 0);
    EXPECT_GT(heart_pixels(ending_at(11.04f)), 40);
}

TEST(Rescue, HalfwayTheyWalkTowardsEachOther) {
    // At 8.52 s the walk is 0.504 done: Pelko at 90 + round(37.3), Lirra at
    // 292 - round(36.8), both in walk frame floor(8 x 8.52) mod 8 = 4.
    Framebuffer expected;
    draw_egg(expected, 127, 195, Egg::Pelko, Facing::Right, 8.52f);
    draw_egg(expected, 255, 195, Egg::Lirra, Facing::Left, 8.52f);
    const Framebuffer fb = ending_at(8.52f);
    int figure = 0, mismatches = 0;
    for (int32_t y = 150; y < 195; ++y) {
        for (int32_t x = 0; x < screen_width; ++x) {
            const uint32_t e = at(expected, x, y);
            if (e == 0) continue;  // only where the reference drew
            ++figure;
            mismatches += at(fb, x, y) != e;
        }
    }
    EXPECT_GT(figure, 500);
    EXPECT_EQ(mismatches, 0);
}

TEST(Rescue, CageStandsThenCrumblesBarByBarAndIsGoneAtSix) {
    constexpr std::array<int32_t, 6> columns{267, 277, 287, 297, 307, 317};
    constexpr std::array<int32_t, 6> offsets{3, 5, -1, 1, 3, 5};
    struct Case {
        float e;
        int level;  // rows of a bar stay where (y + offset) AND 7 >= level
    };
    constexpr std::array<Case, 4> cases{{{0.0f, 0}, {4.2f, 0}, {5.0f, 4}, {5.76f, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        const Framebuffer fb = ending_at(c.e);
        for (int32_t x = 264; x <= 320; ++x) EXPECT_EQ(at(fb, x, 136), magenta);
        for (std::size_t bar = 0; bar < columns.size(); ++bar) {
            for (int32_t y = 137; y <= 195; ++y) {
                const bool kept = ((y + offsets[bar]) & 7) >= c.level;
                // Where a bar row is gone, whatever lies behind shows: never the cage's magenta
                // except on the bow, which is magenta too.
                const bool on_bow = columns[bar] >= 274 && columns[bar] <= 291 && y <= 165;
                if (kept) {
                    EXPECT_EQ(at(fb, columns[bar], y), magenta) << columns[bar] << "," << y;
                } else if (!on_bow) {
                    EXPECT_NE(at(fb, columns[bar], y), magenta) << columns[bar] << "," << y;
                }
            }
        }
    }
    const Framebuffer gone = ending_at(6.0f);
    for (int32_t x = 264; x <= 320; ++x) EXPECT_NE(at(gone, x, 136), magenta);
    for (int32_t y = 137; y <= 195; ++y) {
        EXPECT_NE(at(gone, 267, y), magenta);  // the outer bars, clear of sparks and bow
        EXPECT_NE(at(gone, 317, y), magenta);
    }
}

TEST(Rescue, ValleyWakesGreenAtTwelve) {
    // A hill pixel left of the first cottage, clear of specks at both moments
    // only by chance; count colours over the hills instead.
    auto count = [](const Framebuffer& fb, uint32_t colour) {
        int n = 0;
        for (int32_t y = 141; y < 196; ++y) {
            for (int32_t x = 13; x < 25; ++x) n += at(fb, x, y) == colour;
        }
        return n;
    };
    const Framebuffer night = ending_at(11.96f), day = ending_at(12.0f);
    EXPECT_GT(count(night, blue), 50);
    EXPECT_EQ(count(night, 0x00FF00), 0);
    EXPECT_GT(count(day, 0x00FF00), 50);
    EXPECT_EQ(count(day, blue), 0);
    EXPECT_EQ(at(night, 26, 172), blue);  // a cottage wall
    EXPECT_EQ(at(day, 26, 172), cyan);
}

}  // namespace
}  // namespace pelko
