// SPDX-License-Identifier: MIT
// The valley's scene art: the hills and village backdrops with their landmarks
// and props, the shape routines they share, the trees, the channel ripples and
// the details drawn with blocks. Sections: shape routines; backdrops (props at
// two clock values, story-flag variants, the sky band, golden frames);
// ripples; trees; block details.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <set>
#include <string_view>
#include <utility>

#include "draw/scene_art/groups.hpp"
#include "draw/scene_art/scene_art.hpp"
#include "draw/scene_art/tree_traces.hpp"
#include "draw/scene_parts.hpp"
#include "support/pixel_hash.hpp"
#include "support/raster_probe.hpp"
#include "support/xorshift.hpp"
#include "world/bit_cast.hpp"
#include "world/maths.hpp"

namespace pelko {
namespace {

using test::at;
using test::lit;
using test::Pixel;

constexpr uint32_t black = 0x000000, white = 0xFFFFFF, yellow = 0xFFFF00, cyan = 0x00FFFF,
                   red = 0xFF0000, magenta = 0xFF00FF, green = 0x00FF00, blue = 0x0000CD,
                   grey = 0xCDCDCD;

constexpr std::array<RoomId, 14> land_scenes{0, 1, 2, 3, 5, 10, 11, 22, 23, 6, 7, 8, 9, 24};

RenderSnapshot scene_at(RoomId room, float clock, uint32_t flags = 0, bool well_opened = false) {
    RenderSnapshot s;
    s.room = room;
    s.clock = clock;
    s.story_flags = flags;
    s.well_opened = well_opened;
    return s;
}

// A fresh framebuffer with only the backdrop of that moment on it.
Framebuffer backdrop(const RenderSnapshot& s) {
    Framebuffer fb;
    draw_backdrop(fb, s);
    return fb;
}

bool depth_untouched(const Framebuffer& fb) {
    for (const float d : fb.depth) {
        if (d != -std::numeric_limits<float>::infinity()) return false;
    }
    return true;
}

// ---- Shape routines ----

TEST(SceneArtShapes, ArchHasPiersCapOpeningAndNotches) {
    Framebuffer fb;
    draw_arch(fb, 100, 150, 27, 44, Ink::Cyan);  // half 13, cap 9
    EXPECT_EQ(at(fb, 87, 149), cyan);            // left pier
    EXPECT_EQ(at(fb, 91, 149), cyan);
    EXPECT_EQ(at(fb, 92, 149), black);  // opening from cx - half + 5 ..
    EXPECT_EQ(at(fb, 108, 149), black);
    EXPECT_EQ(at(fb, 109, 149), cyan);  // .. to cx + half - 5
    EXPECT_EQ(at(fb, 113, 149), cyan);
    EXPECT_EQ(at(fb, 114, 149), black);
    EXPECT_EQ(at(fb, 100, 97), cyan);  // top of the cap: base - h - cap
    EXPECT_EQ(at(fb, 100, 96), black);
    EXPECT_EQ(at(fb, 100, 101), black);  // top of the opening: base - h - (cap - 4)
    EXPECT_EQ(at(fb, 100, 100), cyan);
    // Notches every seven rows up from the base: 44 / 7 = 6 rows, the last at base - 35.
    for (const int32_t row : {143, 136, 115}) {
        SCOPED_TRACE(row);
        for (int32_t x = 87; x <= 91; ++x) EXPECT_EQ(at(fb, x, row), black);
        for (int32_t x = 109; x <= 113; ++x) EXPECT_EQ(at(fb, x, row), black);
    }
    EXPECT_EQ(at(fb, 87, 108), cyan);  // no seventh notch at base - 42
}

TEST(SceneArtShapes, HouseHasWallsWindowsDoorAndOutline) {
    Framebuffer fb;
    draw_house(fb, 100, 150, 48, 30, Ink::Yellow);  // walls on rows 120 .. 149
    EXPECT_EQ(at(fb, 101, 121), yellow);
    EXPECT_EQ(at(fb, 104, 125), black);   // first window from x + 4, top + 5
    EXPECT_EQ(at(fb, 107, 125), yellow);  // its mullion, rows top + 5 .. top + 12
    EXPECT_EQ(at(fb, 107, 132), yellow);
    EXPECT_EQ(at(fb, 107, 133), yellow);  // wall again under the window
    EXPECT_EQ(at(fb, 109, 132), black);
    EXPECT_EQ(at(fb, 110, 125), yellow);  // windows are 6 wide
    EXPECT_EQ(at(fb, 117, 125), black);   // every 13 columns: 104, 117, 130, 143
    EXPECT_EQ(at(fb, 143, 125), black);   // the last one starts left of x + w
    EXPECT_EQ(at(fb, 120, 149), black);   // door: x + w/2 - 4, 8 wide, 14 high
    EXPECT_EQ(at(fb, 127, 136), black);
    EXPECT_EQ(at(fb, 128, 140), yellow);
    EXPECT_EQ(at(fb, 120, 135), yellow);
    for (const int32_t x : {100, 124, 148}) {  // outline rows, x to x + w inclusive
        EXPECT_EQ(at(fb, x, 120), black);
        EXPECT_EQ(at(fb, x, 150), black);
    }
    // The roof: a red triangle from x - 4 to x + w + 4 up to 17 rows above the walls.
    std::set<Pixel> roof;
    for (const Pixel& p : lit(fb)) {
        if (p.second < 120) roof.insert(p);
    }
    ASSERT_FALSE(roof.empty());
    for (const auto& [x, y] : roof) {
        EXPECT_EQ(at(fb, x, y), red);
        EXPECT_GE(y, 103);
        EXPECT_GE(x, 96);
        EXPECT_LE(x, 152);
    }
}

TEST(SceneArtShapes, WheelSpokesFollowTheAngle) {
    Framebuffer fb;
    draw_wheel(fb, 50, 50, 10, 0.0f, Ink::Cyan);
    EXPECT_EQ(at(fb, 50, 40), cyan);  // rim
    EXPECT_EQ(at(fb, 50, 41), cyan);
    EXPECT_EQ(at(fb, 55, 50), cyan);   // spoke at angle 0
    EXPECT_EQ(at(fb, 45, 50), cyan);   // spoke at angle pi
    EXPECT_EQ(at(fb, 50, 55), black);  // no spoke straight down at angle 0
    for (int32_t x = 49; x <= 51; ++x) {
        for (int32_t y = 49; y <= 51; ++y) EXPECT_EQ(at(fb, x, y), white);  // hub
    }
    Framebuffer turned;
    draw_wheel(turned, 50, 50, 10, std::numbers::pi_v<float> / 2.0f, Ink::Cyan);
    EXPECT_EQ(at(turned, 50, 55), cyan);  // a quarter turn brings a spoke down
    EXPECT_EQ(at(turned, 55, 50), black);
}

// ---- Backdrops: props at two clock values, story-flag variants ----

struct PixelCase {
    std::string_view what;
    RoomId room;
    float clock;
    uint32_t flags;
    bool well_opened;
    int32_t x, y;
    uint32_t colour;
    bool equal;  // false: the pixel must not have that colour
};

constexpr auto pixel_cases = std::to_array<PixelCase>({
    // Day hills carry birds, the night woods a crescent moon.
    {"orchard bird", 0, 1.0f, 0, false, 254, 55, white, true},
    {"crossing bird", 1, 1.0f, 0, false, 254, 55, white, true},
    {"tower bird", 2, 1.0f, 0, false, 254, 55, white, true},
    {"well bird", 3, 1.0f, 0, false, 254, 55, white, true},
    {"orchard has no moon", 0, 1.0f, 0, false, 305, 65, black, true},
    {"treetops moon", 5, 1.0f, 0, false, 305, 65, yellow, true},
    {"bramble moon", 10, 1.0f, 0, false, 305, 65, yellow, true},
    {"dragon moon", 22, 1.0f, 0, false, 305, 65, yellow, true},
    {"gardens moon", 23, 1.0f, 0, false, 305, 65, yellow, true},
    {"night woods have no birds", 10, 1.0f, 0, false, 254, 55, black, true},
    // Scene 0: the butterfly's wings flap between 4 and 2 pixels.
    {"orchard butterfly wide", 0, 0.0f, 0, false, 104, 73, magenta, true},
    {"orchard butterfly narrow", 0, 0.15f, 0, false, 104, 73, magenta, false},
    // Scene 1.
    {"gap sign lettering", 1, 0.0f, 0, false, 253, 77, white, true},
    {"gap sign board", 1, 0.0f, 0, false, 252, 77, red, true},
    // Scene 2: the tower clock stands at 0.4 until the drive is repaired.
    {"clock stopped", 2, 0.0f, 0, false, 98, 78, cyan, true},
    {"clock stopped later", 2, 7.0f, 0, false, 98, 78, cyan, true},
    {"clock runs from 0", 2, 0.0f, flag_bit(StoryFlag::DriveRepaired), false, 98, 78, black, true},
    {"clock runs to 0.4", 2, 1.0f, flag_bit(StoryFlag::DriveRepaired), false, 98, 78, cyan, true},
    // Scene 3: the bucket waits at row 95 until the lid is off, then rides.
    {"bucket waits", 3, 0.0f, 0, false, 186, 95, white, true},
    {"bucket waits later", 3, 4.0f, 0, false, 186, 95, white, true},
    {"bucket rides at 0", 3, 0.0f, flag_bit(StoryFlag::WellOpened), true, 186, 91, white, true},
    {"bucket rides at 4", 3, 4.0f, flag_bit(StoryFlag::WellOpened), true, 186, 88, white, true},
    // Scene 5: the stair rail runs down to row 105.
    {"rail top", 5, 0.0f, 0, false, 160, 84, yellow, true},
    {"rail foot", 5, 0.0f, 0, false, 186, 105, yellow, true},
    // Scene 10: one firefly in three glows yellow.
    {"firefly 0 glows", 10, 0.0f, 0, false, 65, 65, yellow, true},
    {"firefly 1 dark", 10, 0.0f, 0, false, 76, 74, green, true},
    {"firefly 2 dark", 10, 0.0f, 0, false, 87, 83, green, true},
    {"firefly 3 glows", 10, 0.0f, 0, false, 98, 65, yellow, true},
    {"firefly 2 glows next, drifted", 10, 0.34f, 0, false, 88, 84, yellow, true},
    {"firefly 0 dark next, drifted", 10, 0.34f, 0, false, 66, 66, green, true},
    // Scene 11.
    {"moonflower cyan", 11, 1.0f, 0, false, 62, 92, cyan, true},
    {"moonflower magenta", 11, 7.0f, 0, false, 62, 92, magenta, true},
    {"moonflower magenta at 0", 11, 0.0f, 0, false, 62, 92, magenta, true},
    {"mushroom stem under the cap", 11, 0.0f, 0, false, 101, 87, white, true},
    {"mushroom shade", 11, 0.0f, 0, false, 112, 88, black, true},
    {"mushroom cap", 11, 0.0f, 0, false, 100, 82, magenta, true},
    // Scene 22: the dragon's eye until it sleeps, then a rising Z.
    {"dragon eye", 22, 0.0f, 0, false, 221, 70, red, true},
    {"dragon eye pupil", 22, 0.0f, 0, false, 213, 70, black, true},
    {"no eye asleep", 22, 0.0f, flag_bit(StoryFlag::DragonAsleep), false, 221, 70, red, false},
    {"snore Z", 22, 0.0f, flag_bit(StoryFlag::DragonAsleep), false, 201, 66, cyan, true},
    {"snore Z risen", 22, 1.0f, flag_bit(StoryFlag::DragonAsleep), false, 201, 62, cyan, true},
    {"snore Z wraps", 22, 3.75f, flag_bit(StoryFlag::DragonAsleep), false, 201, 66, cyan, true},
    {"shield saltire", 22, 0.0f, 0, false, 152, 88, yellow, true},
    // Scene 6.
    {"cloud", 6, 0.0f, 0, false, 180, 41, grey, true},
    {"cloud edge", 6, 0.0f, 0, false, 181, 41, black, true},
    {"cloud drifted", 6, 1.0f, 0, false, 183, 41, grey, true},
    {"cloud jumped back", 6, 2.34f, 0, false, 181, 41, black, true},
    {"first pennant magenta", 6, 0.0f, 0, false, 137, 80, magenta, true},
    {"second pennant cyan", 6, 0.0f, 0, false, 160, 80, cyan, true},
    // Scene 7: the newest puff of steam is the widest.
    {"steam", 7, 0.0f, 0, false, 185, 38, white, true},
    {"steam edge", 7, 0.0f, 0, false, 186, 38, black, true},
    {"steam drifted", 7, 0.15f, 0, false, 186, 38, white, true},
    {"steam wrapped", 7, 4.9f, 0, false, 186, 38, black, true},
    // Scene 8: flour falls once the mill grinds.
    {"flour falls", 8, 0.0f, flag_bit(StoryFlag::MillTurning), false, 237, 74, white, true},
    {"no flour yet", 8, 0.0f, 0, false, 237, 74, white, false},
});

TEST(SceneArtBackdrop, PropsFollowClockAndStoryFlags) {
    for (const PixelCase& c : pixel_cases) {
        SCOPED_TRACE(c.what);
        const Framebuffer fb = backdrop(scene_at(c.room, c.clock, c.flags, c.well_opened));
        if (c.equal) {
            EXPECT_EQ(at(fb, c.x, c.y), c.colour);
        } else {
            EXPECT_NE(at(fb, c.x, c.y), c.colour);
        }
    }
}

// Longer cases of the same kind: several pixels of one moment.

// Where the first sail of the windmill ends at `angle`: both of its lines.
std::pair<ScreenPoint, ScreenPoint> sail_tip(float angle) {
    const auto reach = static_cast<float>(village::mill_sail_reach);
    const ScreenPoint tip{village::mill_hub.x + trunc_pixel(reach * cos_of(angle)),
                          village::mill_hub.y + trunc_pixel(reach * sin_of(angle))};
    return {tip, {tip.x + 1, tip.y}};
}

// The sails stand at 0.3 radians until the sail is mended, then turn at
// 1.1 radians a second from 0.
TEST(SceneArtBackdrop, MillSailsTurnOnlyOnceTheSailIsMended) {
    const auto [rest, rest_pair] = sail_tip(0.3f);
    const Framebuffer at_rest = backdrop(scene_at(8, 3.0f));
    EXPECT_EQ(at(at_rest, rest.x, rest.y), white);
    EXPECT_EQ(at(at_rest, rest_pair.x, rest_pair.y), white);  // each sail is a pair of lines
    const Framebuffer mended = backdrop(scene_at(8, 0.0f, flag_bit(StoryFlag::MillTurning)));
    const auto [level, level_pair] = sail_tip(0.0f);
    EXPECT_EQ(at(mended, level.x, level.y), white);
    EXPECT_EQ(at(mended, level_pair.x, level_pair.y), white);
    EXPECT_EQ(at(mended, rest.x, rest.y), black);  // the gap between two houses behind
    EXPECT_EQ(at(mended, 238, 79), white);         // the second flour speck
    const Framebuffer turned = backdrop(scene_at(8, 0.5f, flag_bit(StoryFlag::MillTurning)));
    const auto [half, half_pair] = sail_tip(0.55f);
    EXPECT_EQ(at(turned, half.x, half.y), white);
    EXPECT_EQ(at(turned, half_pair.x, half_pair.y), white);
}

// However its sails stand, no pixel of the windmill reaches up to the info
// bar: its highest row is one a lifted mark's plate may take.
TEST(SceneArtBackdrop, TheWindmillStaysBelowTheInfoBar) {
    for (int k = 0; k < 64; ++k) {
        const float clock = 0.1f * static_cast<float>(k);  // a little over a full turn
        for (const uint32_t flags : {0u, flag_bit(StoryFlag::MillTurning)}) {
            SCOPED_TRACE(testing::Message() << "clock " << clock << " flags " << flags);
            const RenderSnapshot s = scene_at(8, clock, flags);
            Framebuffer alone;
            village::draw_windmill(alone, s);
            int32_t top = screen_height;
            for (int32_t y = 0; y < screen_height && top == screen_height; ++y) {
                for (int32_t x = 0; x < screen_width; ++x) {
                    if (at(alone, x, y) != black) {
                        top = y;
                        break;
                    }
                }
            }
            ASSERT_LT(top, screen_height) << "no windmill drawn";
            EXPECT_GE(top, MarkBoard::top_row(s));
        }
    }
}

TEST(SceneArtBackdrop, ClockworkGearsDriveThePendulumOnceRepaired) {
    const Framebuffer still = backdrop(scene_at(24, 1.0f));
    EXPECT_EQ(at(still, 84, 103), yellow);  // bob hangs straight down at x 88
    EXPECT_EQ(at(still, 99, 103), black);
    const Framebuffer running = backdrop(scene_at(24, 1.0f, flag_bit(StoryFlag::DriveRepaired)));
    EXPECT_EQ(at(running, 84, 103), black);  // swung to 88 + trunc(9 sin 1) = 95
    EXPECT_EQ(at(running, 99, 103), yellow);
}

TEST(SceneArtBackdrop, ApothecaryBubblesRiseInTheFlask) {
    const Framebuffer fb = backdrop(scene_at(9, 0.125f));
    EXPECT_EQ(at(fb, 75, 85), white);
    EXPECT_EQ(at(fb, 75, 86), magenta);
    EXPECT_EQ(at(fb, 79, 82), white);
    EXPECT_EQ(at(fb, 83, 79), white);
}

// The hills differ per scene only in their peaks: 35, 43 or 51 rows above
// row 103, by the scene number modulo 3. The first peak stands at column 38.
TEST(SceneArtBackdrop, HillPeaksDependOnTheSceneModuloThree) {
    struct Peak {
        RoomId room;
        int32_t row;
    };
    constexpr std::array<Peak, 9> peaks{
        {{0, 68}, {1, 60}, {2, 52}, {3, 68}, {5, 52}, {10, 60}, {11, 52}, {22, 60}, {23, 52}}};
    for (const Peak& p : peaks) {
        SCOPED_TRACE(p.room);
        const Framebuffer fb = backdrop(scene_at(p.room, 0.0f));
        for (int32_t y = 32; y < p.row; ++y) EXPECT_EQ(at(fb, 38, y), black);
        // Speckle may darken single pixels, never three rows of the slope.
        EXPECT_TRUE(at(fb, 38, p.row) == blue || at(fb, 38, p.row + 1) == blue ||
                    at(fb, 38, p.row + 2) == blue);
    }
}

// Everything stays in the sky band behind the floor, is drawn without depth,
// and leaves the drawing state as it found it.
TEST(SceneArtBackdrop, StaysInTheSkyBandWithoutDepth) {
    for (const RoomId room : land_scenes) {
        for (const float clock : {0.0f, 1.3f, 7.7f}) {
            for (const uint32_t flags : {0u, all_story_flags}) {
                SCOPED_TRACE(testing::Message()
                             << "scene " << room << " clock " << clock << " flags " << flags);
                const Framebuffer fb = backdrop(scene_at(room, clock, flags, flags != 0));
                const std::set<Pixel> pixels = lit(fb);
                ASSERT_FALSE(pixels.empty());
                // The pendulum bobs of scenes 2 and 24 reach row 106.
                for (const Pixel& p : pixels) {
                    EXPECT_GE(p.second, 32);
                    EXPECT_LE(p.second, 106);
                }
                EXPECT_TRUE(depth_untouched(fb));
                EXPECT_FALSE(fb.draw_depth.has_value());
                EXPECT_FALSE(fb.dither);
                EXPECT_FALSE(fb.measure);
            }
        }
    }
}

// The backdrop stays inside the scene's frame: the last hill and the first fir,
// which run past it, leave the border's sides and the margins as they were.
TEST(SceneArtBackdrop, LeavesTheFramesSidesAlone) {
    for (RoomId room : {RoomId{0}, RoomId{11}}) {
        SCOPED_TRACE(room);
        Framebuffer fb;
        for (int32_t y = 31; y <= 110; ++y) {
            for (int32_t x : {0, 1, 7, 8, 375, 376, 383})
                fb.pixels[y * screen_width + x] = 0xFF0000;
        }
        draw_backdrop(fb, scene_at(room, 2.5f));
        for (int32_t y = 0; y < screen_height; ++y) {
            for (int32_t x = 0; x < screen_width; ++x) {
                if (x > 8 && x < 375) continue;
                const bool border =
                    y >= 31 && y <= 110 &&
                    (x == 0 || x == 1 || x == 7 || x == 8 || x == 375 || x == 376 || x == 383);
                ASSERT_EQ(fb.pixels[y * screen_width + x], border ? 0xFF0000u : 0u)
                    << x << "," << y;
            }
        }
    }
}

// Pinned frames, looked at: a day and a night hills scene, and a village
// scene before and after its story flag.
TEST(SceneArtBackdrop, GoldenFrames) {
    EXPECT_TRUE(
        test::frame_is_golden(backdrop(scene_at(0, 2.5f)), 3581755626377201099ull, "hills-day"));
    EXPECT_TRUE(test::frame_is_golden(backdrop(scene_at(11, 2.5f)), 14756091243000850791ull,
                                      "hills-night"));
    EXPECT_TRUE(
        test::frame_is_golden(backdrop(scene_at(8, 2.5f)), 6152590608180026101ull, "village"));
    EXPECT_TRUE(test::frame_is_golden(backdrop(scene_at(8, 2.5f, flag_bit(StoryFlag::MillTurning))),
                                      3192039604927585885ull, "village-flag-5"));
}

// ---- Ripples ----

// Row i of the channel: y = 104 + trunc(5.2 i + 10.4) and, in scene 1,
// x0 = 23 + trunc(3.25 i + 144).
constexpr std::array<int32_t, 16> ripple_rows{114, 119, 124, 130, 135, 140, 145, 150,
                                              156, 161, 166, 171, 176, 182, 187, 192};
constexpr std::array<int32_t, 16> crossing_starts{167, 170, 173, 176, 180, 183, 186, 189,
                                                  193, 196, 199, 202, 206, 209, 212, 215};

std::set<Pixel> expected_ripples(int32_t dashes, int32_t shift) {
    std::set<Pixel> out;
    for (size_t i = 0; i < ripple_rows.size(); ++i) {
        for (int32_t c = 0; c < dashes; ++c) {
            const int32_t x = crossing_starts[i] + shift + 8 * c;
            for (int32_t dx = 0; dx < 4; ++dx) out.insert({x + dx, ripple_rows[i]});
            out.insert({x + 4, ripple_rows[i] - 1});
        }
    }
    return out;
}

TEST(SceneArtRipples, CrossingRipplesStandStill) {
    for (const float clock : {0.0f, 0.125f, 3.3f}) {
        SCOPED_TRACE(clock);
        Framebuffer fb;
        draw_ripples(fb, 1, clock);
        EXPECT_EQ(lit(fb), expected_ripples(5, 0));
        for (const Pixel& p : lit(fb)) EXPECT_EQ(at(fb, p.first, p.second), cyan);
    }
}

TEST(SceneArtRipples, CoveRipplesCreepRightAndWrapEveryFourSteps) {
    struct Step {
        float clock;
        int32_t creep;
    };
    // Scene 26's channel starts 40 columns left of scene 1's.
    for (const Step step : {Step{0.0f, 0}, Step{0.125f, 1}, Step{0.375f, 3}, Step{0.5f, 0}}) {
        SCOPED_TRACE(step.clock);
        Framebuffer fb;
        draw_ripples(fb, 26, step.clock);
        EXPECT_EQ(lit(fb), expected_ripples(9, step.creep - 40));
    }
}

TEST(SceneArtRipples, OtherScenesHaveNone) {
    Framebuffer fb;
    draw_ripples(fb, 0, 1.0f);
    draw_ripples(fb, 5, 1.0f);
    EXPECT_TRUE(lit(fb).empty());
}

// ---- Trees ----

TEST(SceneArtTree, StandsOnItsSpotAtItsDepth) {
    Framebuffer fb;
    TreeTraces trees;
    draw_tree(fb, trees, 1.5f, 1.1f);  // ground point (52, 112)
    EXPECT_FALSE(fb.draw_depth.has_value());
    for (int32_t x = 43; x <= 61; ++x) EXPECT_EQ(at(fb, x, 112), red);  // roots
    EXPECT_EQ(at(fb, 42, 112), black);
    EXPECT_EQ(at(fb, 62, 112), black);
    int32_t top = screen_height, bottom = -1;
    for (int32_t y = 0; y < screen_height; ++y) {
        for (int32_t x = 0; x < screen_width; ++x) {
            const float d = fb.depth[y * screen_width + x];
            if (d == -std::numeric_limits<float>::infinity()) {
                EXPECT_EQ(at(fb, x, y), black);
                continue;
            }
            EXPECT_EQ(d, 1.1f);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    EXPECT_EQ(top, 48);  // the middle bough's dome, 64 rows over the roots
    EXPECT_EQ(bottom, 112);
}

// Green pixels only: the trunk's specks belong to the screen position.
std::set<Pixel> leaves(const Framebuffer& fb, int32_t shift) {
    std::set<Pixel> out;
    for (const Pixel& p : lit(fb)) {
        if (at(fb, p.first, p.second) == green) out.insert({p.first - shift, p.second});
    }
    return out;
}

TEST(SceneArtTree, CrownsDifferFromTreeToTreeWithWholeUnitsOfX) {
    Framebuffer a, b, c;
    TreeTraces trees;
    draw_tree(a, trees, 1.5f, 1.1f);  // sx 52
    draw_tree(b, trees, 1.9f, 1.1f);  // sx 58, same whole x
    draw_tree(c, trees, 2.5f, 1.1f);  // sx 68, next whole x
    EXPECT_EQ(leaves(a, 0), leaves(b, 6));
    EXPECT_NE(leaves(a, 0), leaves(c, 16));
}

TEST(SceneArtTree, HidesBehindNearerThingsAndCountsForTheOcclusionMeasure) {
    Framebuffer behind;
    TreeTraces trees;
    std::fill(behind.depth.begin(), behind.depth.end(), 5.0f);
    draw_tree(behind, trees, 1.5f, 1.1f);
    EXPECT_TRUE(lit(behind).empty());

    Framebuffer fb;
    FigureMask body{.x = 40, .y = 80, .rows = 24, .depth = 0.5f};
    body.cells.fill(2);
    CoverCount count{.figure = &body};
    fb.measure = &count;
    draw_tree(fb, trees, 1.5f, 1.1f);
    EXPECT_GT(count.covered, 0u);
    EXPECT_EQ(fb.measure, &count);  // the caller's pass, left for the caller to end
    EXPECT_FALSE(fb.draw_depth.has_value());
    EXPECT_TRUE(lit(fb).empty());
    EXPECT_TRUE(depth_untouched(fb));
}

// A tree comes from what its shapes left the first time they were drawn at
// its spot: whatever the planes hold, with the checkerboard or without, at
// the edge of the screen and drawn again, it must leave the same pixels and
// depths as drawing the shapes.
TEST(SceneArtTree, KeptTreesLeaveWhatTheirShapesLeave) {
    struct Spot {
        float x, z;
    };
    constexpr std::array<Spot, 4> spots{
        {{1.5f, 1.1f}, {16.0f, 9.0f}, {-3.0f, 0.5f}, {21.0f, 4.0f}}};
    test::XorShift32 numbers(0x12345678u);
    const auto next = [&numbers] { return numbers.next(); };
    auto kept = std::make_unique<Framebuffer>();
    auto shapes = std::make_unique<Framebuffer>();
    TreeTraces trees;
    for (int round = 0; round < 2; ++round) {
        for (const Spot& spot : spots) {
            for (int state = 0; state < 3; ++state) {
                SCOPED_TRACE(testing::Message() << spot.x << "," << spot.z << " state " << state);
                clear_scene(*shapes);
                if (state == 1) {  // depths around the tree's own, ties included
                    for (size_t i = 0; i < shapes->depth.size(); i += 1 + next() % 2) {
                        shapes->depth[i] = spot.z + float(int(next() % 5) - 2) * 0.5f;
                        shapes->pixels[i] = next() & 0xFFFFFF;
                    }
                }
                shapes->dither = state == 2;
                kept->pixels = shapes->pixels;
                kept->depth = shapes->depth;
                kept->dither = shapes->dither;
                draw_tree(*kept, trees, spot.x, spot.z);
                draw_tree_shapes(*shapes, spot.x, spot.z);
                ASSERT_EQ(kept->pixels, shapes->pixels);
                ASSERT_EQ(kept->depth, shapes->depth);
                EXPECT_FALSE(kept->draw_depth.has_value());
            }
        }
    }
}

// The traces keep the last tree_trace_limit spots; a spot past them pushes
// out the oldest, which is worked out afresh when its tree comes again.
TEST(SceneArtTree, PastTheLimitTheOldestSpotGoesAndComesBackTheSame) {
    const auto spot_x = [](std::size_t n) { return 1.5f + 0.5f * static_cast<float>(n); };
    constexpr float z = 1.1f;
    TreeTraces trees;
    auto fb = std::make_unique<Framebuffer>();
    for (std::size_t n = 0; n <= tree_trace_limit; ++n) {
        draw_tree(*fb, trees, spot_x(n), z);
        ASSERT_EQ(trees.traces.size(), std::min(n + 1, tree_trace_limit)) << n;
    }
    // Oldest first: spots 1 .. 16 are kept, spot 0 went.
    for (std::size_t n = 0; n < tree_trace_limit; ++n) {
        EXPECT_EQ(trees.traces[n].x_bits, pelko::bit_cast<uint32_t>(spot_x(n + 1))) << n;
    }

    for (const std::size_t n : {std::size_t{0}, tree_trace_limit}) {  // gone, and kept
        SCOPED_TRACE(n);
        auto kept = std::make_unique<Framebuffer>();
        auto shapes = std::make_unique<Framebuffer>();
        draw_tree(*kept, trees, spot_x(n), z);
        draw_tree_shapes(*shapes, spot_x(n), z);
        EXPECT_EQ(kept->pixels, shapes->pixels);
        EXPECT_EQ(kept->depth, shapes->depth);
        EXPECT_FALSE(lit(*kept).empty());
    }
    EXPECT_EQ(trees.traces.size(), tree_trace_limit);
    EXPECT_EQ(trees.traces.back().x_bits, pelko::bit_cast<uint32_t>(spot_x(0)));  // back, newest
}

// ---- Block details ----

TEST(SceneArtBlockDetails, TowerDoorOnTheTowerFront) {
    Framebuffer fb;
    const Block tower{.x = 12, .z = 1, .w = 3.5f, .d = 2.5f, .top = 4.0f};
    draw_block_details(fb, scene_at(2, 0.0f), tower);
    EXPECT_FALSE(fb.draw_depth.has_value());
    EXPECT_EQ(at(fb, 240, 104), blue);
    EXPECT_EQ(at(fb, 259, 130), blue);
    EXPECT_EQ(at(fb, 260, 104), black);
    EXPECT_EQ(at(fb, 243, 108), black);
    EXPECT_EQ(fb.depth[108 * screen_width + 243], 3.525f);  // the black opening is drawn too
    EXPECT_EQ(at(fb, 254, 120), yellow);                    // knob
    EXPECT_EQ(at(fb, 250, 85), yellow);                     // lamp
    EXPECT_EQ(at(fb, 244, 90), yellow);                     // lamp bracket
    EXPECT_EQ(at(fb, 256, 90), yellow);
    EXPECT_EQ(at(fb, 243, 90), black);
    EXPECT_EQ(at(fb, 257, 90), black);
    EXPECT_EQ(fb.depth[104 * screen_width + 240], 3.525f);
}

TEST(SceneArtBlockDetails, WellMouthIsWaterUntilTheLidIsPrised) {
    const Block well{.x = 7.8f, .z = 1.8f, .w = 2.4f, .d = 1.7f, .top = 1.0f};
    Framebuffer fb;
    draw_block_details(fb, scene_at(3, 0.0f), well);
    EXPECT_FALSE(fb.draw_depth.has_value());
    EXPECT_EQ(at(fb, 178, 108), cyan);  // row 104 + trunc(20.8 - 16)
    EXPECT_EQ(at(fb, 166, 108), cyan);
    EXPECT_EQ(at(fb, 190, 108), cyan);
    EXPECT_EQ(at(fb, 165, 108), black);
    EXPECT_EQ(at(fb, 191, 108), black);
    EXPECT_EQ(at(fb, 178, 104), cyan);
    EXPECT_EQ(at(fb, 178, 112), cyan);
    EXPECT_EQ(at(fb, 178, 103), black);
    EXPECT_EQ(at(fb, 178, 113), black);
    EXPECT_EQ(fb.depth[108 * screen_width + 178], 2.625f);

    Framebuffer opened;
    std::fill(opened.pixels.begin(), opened.pixels.end(), white);
    const Block shallower{.x = 7.8f, .z = 1.8f, .w = 2.4f, .d = 1.1f, .top = 1.0f};
    draw_block_details(opened, scene_at(3, 0.0f, flag_bit(StoryFlag::WellOpened), true), shallower);
    EXPECT_EQ(at(opened, 178, 108), black);  // the open shaft
    EXPECT_EQ(at(opened, 191, 108), white);
}

TEST(SceneArtBlockDetails, OtherScenesHaveNone) {
    Framebuffer fb;
    const Block block{.x = 9, .z = 2, .w = 2, .d = 2, .top = 0.3f};
    for (const RoomId room : {0, 1, 6, 8, 22}) draw_block_details(fb, scene_at(room, 0.0f), block);
    EXPECT_TRUE(lit(fb).empty());
    EXPECT_TRUE(depth_untouched(fb));
}

// Trees, ripples and details at once, pinned so that a faster version of any
// of them cannot move a pixel unseen.
TEST(SceneArtFurniture, GoldenFrame) {
    Framebuffer fb;
    TreeTraces trees;
    for (const auto& [x, z] : std::array<std::pair<float, float>, 5>{
             {{1.5f, 1.1f}, {6.5f, 0.5f}, {16.0f, 1.0f}, {3.5f, 8.7f}, {15.5f, 9.0f}}}) {
        draw_tree(fb, trees, x, z);
    }
    draw_ripples(fb, 26, 0.3f);
    draw_block_details(fb, scene_at(2, 0.0f), Block{12, 1, 3.5f, 2.5f, 4.0f});
    draw_block_details(fb, scene_at(3, 0.0f), Block{7.8f, 1.8f, 2.4f, 1.7f, 1.0f});
    EXPECT_TRUE(test::frame_is_golden(fb, 3088332443653004084ull, "furniture"));
}

}  // namespace
}  // namespace pelko
