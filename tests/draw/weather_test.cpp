// SPDX-License-Identifier: MIT
// The storm coast: the rain of scenes 26 and 27, and the lighthouse cloud's
// 3-3-5 rhythm at every boundary of its 11-second cycle. The canvas starts
// green so that black drawing shows.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "draw/boss_draw.hpp"
#include "draw/frame_memory.hpp"
#include "draw/play_frame.hpp"
#include "raster/font.hpp"
#include "raster/primitives.hpp"
#include "support/pixel_hash.hpp"
#include "support/raster_probe.hpp"

namespace pelko {
namespace {

using test::at;

constexpr uint32_t ground = 0x00CD00;  // never drawn by the weather
constexpr uint32_t black = 0x000000;
constexpr uint32_t white = 0xFFFFFF;
constexpr uint32_t yellow = 0xFFFF00;
constexpr uint32_t cyan = 0x00FFFF;
constexpr uint32_t blue = 0x0000CD;
constexpr uint32_t dim_cyan = 0x00CDCD;

Framebuffer canvas() {
    Framebuffer fb;
    std::fill(fb.pixels.begin(), fb.pixels.end(), ground);
    return fb;
}

RenderSnapshot scene(RoomId room, float clock) {
    RenderSnapshot s;
    s.room = room;
    s.clock = clock;
    return s;
}

// The middle of beat b of the storm cycle (50 beats a second), in seconds.
float beat(int b) {
    return (static_cast<float>(b) + 0.5f) / 50.0f;
}

Framebuffer weather(RoomId room, float clock) {
    Framebuffer fb = canvas();
    draw_weather(fb, scene(room, clock));
    return fb;
}

bool untouched(const Framebuffer& fb) {
    return std::all_of(fb.pixels.begin(), fb.pixels.end(), [](uint32_t p) { return p == ground; });
}

TEST(Weather, OnlyOverTheCoveAndTheLighthouse) {
    for (const RoomId room : {RoomId{0}, RoomId{25}, RoomId{28}, RoomId{29}}) {
        SCOPED_TRACE(room);
        EXPECT_TRUE(untouched(weather(room, beat(0))));
    }
    EXPECT_FALSE(untouched(weather(26, beat(0))));
    EXPECT_FALSE(untouched(weather(27, beat(0))));
}

TEST(Rain, DropsFallFiveAndDriftTwoEachTwentyFifthOfASecond) {
    for (const RoomId room : {RoomId{26}, RoomId{27}}) {
        SCOPED_TRACE(room);
        // Drop 0 (dim cyan) starts at (18, 65); drop 1 (blue) at (89, 108).
        const Framebuffer first = weather(room, 0.0f);
        for (const auto& [x, y] : std::array<std::array<int, 2>, 6>{
                 {{18, 65}, {18, 66}, {18, 67}, {17, 68}, {17, 69}, {16, 70}}}) {
            EXPECT_EQ(at(first, x, y), dim_cyan) << x << "," << y;
        }
        EXPECT_EQ(at(first, 89, 108), blue);
        EXPECT_EQ(at(first, 87, 113), blue);
        // One step on, drop 0 wraps round to the right edge: 18 + (-2 mod 344).
        const Framebuffer next = weather(room, 0.041f);
        EXPECT_EQ(at(next, 360, 70), dim_cyan);
        EXPECT_EQ(at(next, 358, 75), dim_cyan);
        EXPECT_EQ(at(next, 87, 113), blue);  // drop 1 moved to (87, 113)
        EXPECT_EQ(at(next, 85, 118), blue);
    }
}

TEST(Rain, StaysInsideThePlayArea) {
    for (int step = 0; step < 700; step += 23) {
        SCOPED_TRACE(step);
        const Framebuffer fb = weather(26, (static_cast<float>(step) + 0.5f) / 25.0f);
        std::size_t drops = 0;
        for (int y = 0; y < screen_height; ++y) {
            for (int x = 0; x < screen_width; ++x) {
                const uint32_t p = at(fb, x, y);
                if (p == ground) continue;
                ASSERT_TRUE(p == blue || p == dim_cyan) << x << "," << y;
                ASSERT_TRUE(x >= 16 && x <= 361 && y >= 65 && y <= 200) << x << "," << y;
                ++drops;
            }
        }
        EXPECT_GT(drops, 200u);  // 46 drops of 6 pixels, a few overlapping
        EXPECT_LE(drops, 276u);
    }
}

// The weather preview's frames as the play frame draws them, through the
// pixel-sync snapshot: frame n is 10 n ticks in, so its rain step is
// floor(25 x 10 n / 120), and every drop lies where that step puts it.
TEST(Rain, EachPreviewFrameFallsToTheStepOfItsTickCount) {
    for (int n = 0; n < 132; ++n) {
        SCOPED_TRACE(testing::Message() << "frame " << n);
        Game game;
        game.room = 26;
        game.clock = static_cast<float>(n) / 12.0f;
        FrameMemory memory;
        const RenderSnapshot snapshot = make_render_snapshot(memory, game);
        Framebuffer fb = canvas();
        draw_weather(fb, snapshot);

        const int64_t ticks = 10 * n;
        const int64_t step = 25 * ticks / 120;
        Framebuffer expected = canvas();
        for (int64_t i = 0; i <= 45; ++i) {
            const auto x = static_cast<int32_t>(18 + ((71 * i - 2 * step) % 344 + 344) % 344);
            const auto y = static_cast<int32_t>(65 + (43 * i + 5 * step) % 131);
            const uint32_t c = i % 5 == 0 ? dim_cyan : blue;
            for (const auto& [dx, dy] : std::array<std::array<int32_t, 2>, 6>{
                     {{0, 0}, {0, 1}, {0, 2}, {-1, 3}, {-1, 4}, {-2, 5}}}) {
                expected.pixels[(y + dy) * screen_width + x + dx] = c;
            }
        }
        ASSERT_TRUE(fb.pixels == expected.pixels) << "rain drawn at another step than " << step;
    }
}

TEST(Storm, TheCoveHasRainButNoCloudOrLabel) {
    const Framebuffer fb = weather(26, beat(0));
    EXPECT_NE(at(fb, 258, 65), white);
    for (int x = 258; x < 368; ++x) EXPECT_EQ(at(fb, x, 48), ground);
}

enum class Sky { Calm, Warning, Flash };

TEST(Storm, ThreeThreeFiveAtEveryBoundary) {
    struct Case {
        int beat;
        Sky sky;
    };
    const std::array cases{
        Case{0, Sky::Flash},   Case{17, Sky::Flash},     Case{18, Sky::Calm},
        Case{103, Sky::Calm},  Case{104, Sky::Warning},  Case{149, Sky::Warning},
        Case{150, Sky::Flash}, Case{167, Sky::Flash},    Case{168, Sky::Calm},
        Case{253, Sky::Calm},  Case{254, Sky::Warning},  Case{299, Sky::Warning},
        Case{300, Sky::Flash}, Case{317, Sky::Flash},    Case{318, Sky::Calm},
        Case{503, Sky::Calm},  Case{504, Sky::Warning},  Case{549, Sky::Warning},
        Case{550, Sky::Flash}, Case{1204, Sky::Warning}, Case{1250, Sky::Flash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beat);
        const Framebuffer fb = weather(27, beat(c.beat));
        const uint32_t cloud = c.sky == Sky::Flash ? white : c.sky == Sky::Warning ? yellow : blue;
        EXPECT_EQ(at(fb, 258, 65), cloud);
        EXPECT_EQ(at(fb, 237, 79), cloud);
        EXPECT_EQ(at(fb, 258, 74), black);  // the shaded belly the bolt drops from
        EXPECT_EQ(at(fb, 259, 74), cloud);
        // The scorched spot on the ledge and its marks in the cloud's colour.
        EXPECT_EQ(at(fb, 250, 118), black);
        EXPECT_EQ(at(fb, 249, 120), cloud);
        EXPECT_EQ(at(fb, 267, 118), cloud);

        const bool warning = c.sky == Sky::Warning;
        EXPECT_EQ(at(fb, 258, 86) == yellow, warning);  // "!" at (256, 86)
        for (int y : {85, 90, 95, 100, 105, 110, 115}) {
            EXPECT_EQ(at(fb, 251, y) == yellow, warning) << y;
            EXPECT_EQ(at(fb, 265, y) == yellow, warning) << y;
        }
        EXPECT_NE(at(fb, 251, 86), yellow);

        const bool flash = c.sky == Sky::Flash;
        EXPECT_EQ(at(fb, 253, 112) == yellow, flash);  // sparks
        EXPECT_EQ(at(fb, 263, 112) == yellow, flash);
        EXPECT_EQ(at(fb, 249, 112) == yellow, flash);
        EXPECT_EQ(at(fb, 267, 112) == yellow, flash);
        EXPECT_EQ(at(fb, 258, 117) == white, flash);  // where it lands
    }
}

TEST(Storm, BoltFlickersBetweenAZigzagAndItsMirror) {
    struct Case {
        float clock;
        bool mirrored;  // on even twenty-fifths of a second
    };
    for (const Case& c : {Case{0.005f, true}, Case{0.045f, false}, Case{0.085f, true},
                          Case{3.05f, true}, Case{3.09f, false}, Case{6.05f, false}}) {
        SCOPED_TRACE(c.clock);
        const Framebuffer fb = weather(27, c.clock);
        const int side = c.mirrored ? -1 : 1;
        EXPECT_EQ(at(fb, 258 + 4 * side, 85), white);  // first bend
        EXPECT_EQ(at(fb, 258 - 4 * side, 91), white);  // second bend
        EXPECT_EQ(at(fb, 258 + 2 * side, 82), white);  // on the first stroke
        EXPECT_NE(at(fb, 258 - 4 * side, 85), white);  // no bend on the other side
        EXPECT_EQ(at(fb, 258 + 1 * side, 82), c.mirrored ? cyan : yellow);
        EXPECT_EQ(at(fb, 258 + 3 * side, 82), c.mirrored ? yellow : cyan);
    }
}

TEST(Storm, LabelOverABlackPanel) {
    for (const int b : {0, 50, 120}) {
        SCOPED_TRACE(b);
        Framebuffer fb = canvas();
        fill_rect(fb, 0, 40, 100, 30, 0xFF0000);  // something under the panel
        draw_weather(fb, scene(27, beat(b)));
        Framebuffer expected = canvas();
        fill_rect(expected, 0, 40, 100, 30, 0xFF0000);
        fill_rect(expected, 12, 48, 76, 11, black);
        draw_text(expected, "STORM: 3 3 5", 14, 50, cyan);
        for (int y = 46; y <= 60; ++y) {
            for (int x = 0; x < 96; ++x) {
                ASSERT_EQ(at(fb, x, y), at(expected, x, y)) << x << "," << y;
            }
        }
    }
}

// Weather frames looked at: cove rain, and the lighthouse calm, warning and in both flashes.
TEST(WeatherGolden, CoveAndStormFrames) {
    struct Case {
        RoomId room;
        float clock;
        uint64_t hash;
    };
    const std::array cases{
        Case{26, 1.0f, 10514089280310991341u}, Case{27, 1.0f, 804169796133225619u},
        Case{27, 2.5f, 8043260083030233000u},  Case{27, 3.0f, 10665452455999477261u},
        Case{27, 0.0f, 17501932416594801776u}, Case{27, 10.5f, 13979732567527106456u},
    };
    for (const Case& c : cases) {
        const std::string label =
            "room-" + std::to_string(c.room) + "-at-" + std::to_string(c.clock);
        Framebuffer fb;
        draw_weather(fb, scene(c.room, c.clock));
        EXPECT_TRUE(test::frame_is_golden(fb, c.hash, label));
    }
}

}  // namespace
}  // namespace pelko
