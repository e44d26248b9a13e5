// SPDX-License-Identifier: MIT
// The backdrops of the mine, the sea, the sea bed and the castle at night
// (scenes 4, 12 to 21 and 25 to 29): where their art may reach, the story-flag
// variants before and after their puzzles, props at two clock values, and
// golden hashes of backdrop-only frames that have been looked at.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "draw/render_snapshot.hpp"
#include "draw/scene_art/scene_art.hpp"
#include "support/pixel_hash.hpp"
#include "support/raster_probe.hpp"

namespace pelko {
namespace {

using test::at;

constexpr uint32_t black = 0x000000, white = 0xFFFFFF, yellow = 0xFFFF00, cyan = 0x00FFFF,
                   magenta = 0xFF00FF, red = 0xFF0000, blue = 0x0000CD;

constexpr float quarter_turn = 1.5707964f;  // clock at which sin(clock) is 1
constexpr float bob_up = 0.924f;            // clock at which the bob round(sin(1.7 clock)) is 1

constexpr std::array<RoomId, 16> scenes{4,  12, 13, 14, 15, 16, 17, 18,
                                        19, 20, 21, 25, 26, 27, 28, 29};

// Clears the framebuffer and draws only the backdrop of this scene on it.
void paint_backdrop(Framebuffer& fb, RoomId room, float clock, uint32_t story_flags) {
    RenderSnapshot s;
    s.room = room;
    s.clock = clock;
    s.story_flags = story_flags;
    s.well_opened = flag_set(story_flags, StoryFlag::WellOpened);
    s.cart_moved = flag_set(story_flags, StoryFlag::CartMoved);
    s.bridge_mended = flag_set(story_flags, StoryFlag::BridgeMended);
    clear_scene(fb);
    draw_backdrop(fb, s);
}

Framebuffer backdrop(RoomId room, float clock, uint32_t story_flags = 0) {
    Framebuffer fb;
    paint_backdrop(fb, room, clock, story_flags);
    return fb;
}

// The pixels of the red frame the scene composer draws around the play area
// before the backdrop: a solid outer line and a dashed inner one.
bool on_scene_border(int32_t x, int32_t y) {
    const bool across = x >= 7 && x <= 376, down = y >= 31 && y <= 218;
    if (across && (y == 31 || y == 218)) return true;
    if (across && (y == 32 || y == 217) && (x & 2) == 0) return true;
    if (down && (x == 7 || x == 376)) return true;
    return down && (x == 8 || x == 375) && (y & 2) == 0;
}

// How many pixels of the inclusive rectangle hold the colour.
int count(const Framebuffer& fb, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
    int n = 0;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) n += at(fb, x, y) == colour ? 1 : 0;
    return n;
}

// The art stays in the sky band above the floor (rows 32 to 108 for the
// lowest props: the barrels of scene 26 reach row 108), inside the play area,
// never on the border the composer has already drawn, and leaves the depth
// plane and the drawing state as it found them. Checked over five seconds of
// clock (a whole swing of the lighthouse beams, two rises of the vent smoke,
// which climbs furthest) with no flags and with all of them.
TEST(SeaArt, StaysInTheSkyBandOffTheBorder) {
    constexpr float cleared_depth = -std::numeric_limits<float>::infinity();
    Framebuffer fb;
    for (const RoomId room : scenes) {
        for (const uint32_t flags : {0u, all_story_flags}) {
            for (int step = 0; step < 48; ++step) {
                const float clock = 0.1031f * static_cast<float>(step);
                paint_backdrop(fb, room, clock, flags);
                SCOPED_TRACE("scene " + std::to_string(room) + " clock " + std::to_string(clock) +
                             " flags " + std::to_string(flags));
                int outside = 0, on_border = 0, lit = 0, depth_written = 0;
                for (int32_t i = 0; i < screen_pixels; ++i) {
                    depth_written += fb.depth[i] != cleared_depth ? 1 : 0;
                    if (fb.pixels[i] == 0) continue;
                    const int32_t x = i % screen_width, y = i / screen_width;
                    ++lit;
                    if (y < 32 || y > 108 || x < 8 || x > 375) ++outside;
                    if (on_scene_border(x, y)) ++on_border;
                }
                ASSERT_GT(lit, 1000);
                ASSERT_EQ(outside, 0);
                ASSERT_EQ(on_border, 0);
                ASSERT_EQ(depth_written, 0);
                ASSERT_FALSE(fb.draw_depth.has_value());
                ASSERT_FALSE(fb.dither);
                ASSERT_FALSE(fb.measure);
            }
        }
    }
}

// One pixel of a story-flag variant, before the puzzle's flag is set and after.
struct FlagCase {
    const char* what;
    RoomId room;
    StoryFlag flag;
    float clock;
    int32_t x, y;
    uint32_t before, after;
};

TEST(SeaArt, StoryFlagVariantsChangeOnTheirFlag) {
    static constexpr std::array<FlagCase, 11> cases{{
        {"vent bubbles blue until the vent is dug clear", 17, StoryFlag::VentCleared, 0.0f, 181,
         103, blue, white},
        {"beam reaches its far end once the lens is in", 27, StoryFlag::BeaconLit, quarter_turn,
         328, 77, black, yellow},
        {"second beam, six rows lower", 27, StoryFlag::BeaconLit, quarter_turn, 328, 83, black,
         yellow},
        {"vane lamp lights with the beacon", 27, StoryFlag::BeaconLit, 0.0f, 203, 99, cyan, yellow},
        {"gears still until the clockwork is fitted", 28, StoryFlag::StairGateOpen, 1.0f, 195, 69,
         cyan, black},
        {"clapper black over the beam until fitted", 29, StoryFlag::ClapperFitted, 0.0f, 184, 84,
         black, white},
        {"clapper below the bell", 29, StoryFlag::ClapperFitted, 0.0f, 184, 95, black, white},
        {"cage bar gone once the spell breaks", 29, StoryFlag::LirraFree, 0.0f, 322, 90, cyan,
         black},
        {"cage top gone", 29, StoryFlag::LirraFree, 0.0f, 310, 69, cyan, black},
        {"DING! written once the spell breaks", 29, StoryFlag::LirraFree, 0.0f, 132, 60, black,
         white},
        {"belfry lamp lights", 29, StoryFlag::LirraFree, 0.0f, 233, 99, cyan, yellow},
    }};
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every other flag set, so only this one makes the difference.
        const uint32_t others = all_story_flags & ~flag_bit(c.flag);
        EXPECT_EQ(at(backdrop(c.room, c.clock, 0), c.x, c.y), c.before);
        EXPECT_EQ(at(backdrop(c.room, c.clock, others), c.x, c.y), c.before);
        EXPECT_EQ(at(backdrop(c.room, c.clock, flag_bit(c.flag)), c.x, c.y), c.after);
    }
}

// The chapel's moon socket is speckled, so its colour is checked over the
// whole window: all magenta before puzzle 19, all yellow after.
TEST(SeaArt, ChapelWindowTurnsFromMagentaToYellow) {
    const Framebuffer before = backdrop(25, 0.0f),
                      after = backdrop(25, 0.0f, flag_bit(StoryFlag::SocketLit));
    EXPECT_GT(count(before, 175, 53, 195, 85, magenta), 150);
    EXPECT_EQ(count(before, 175, 53, 195, 85, yellow), 0);
    EXPECT_GT(count(after, 175, 53, 195, 85, yellow), 150);
    EXPECT_EQ(count(after, 175, 53, 195, 85, magenta), 0);
}

// Props at two clock values: one pixel each, where the prop is and where it is not.
struct ClockCase {
    const char* what;
    RoomId room;
    float clock;
    int32_t x, y;
    uint32_t colour;
};

TEST(SeaArt, PropsMoveWithTheClock) {
    static constexpr std::array<ClockCase, 20> cases{{
        {"lantern flame's glint at rest", 4, 0.0f, 76, 76, white},
        {"glint a row lower at the bob's low point", 4, bob_up, 76, 77, white},
        {"and gone from its resting row", 4, bob_up, 76, 76, black},
        {"first forge spark at the hearth", 20, 0.0f, 161, 75, yellow},
        {"not yet a row higher", 20, 0.0f, 161, 74, black},
        {"a row higher after 1/20 s", 20, 0.06f, 161, 74, yellow},
        {"and gone from the hearth", 20, 0.06f, 161, 75, black},
        {"third coal lump at row 92", 21, 0.0f, 272, 92, blue},
        {"the cart's top edge under it", 21, 0.0f, 272, 95, red},
        {"a row lower after 1/7 s, over the cart", 21, 0.2f, 272, 95, blue},
        {"surface segment on row 40 at first", 13, 0.0f, 12, 40, cyan},
        {"and on row 39 a quarter turn later", 13, quarter_turn, 12, 39, cyan},
        {"light dash at rest", 13, 0.0f, 59, 67, cyan},
        {"dash shifted 8 to the right", 13, quarter_turn, 67, 67, cyan},
        {"and gone from where it rested", 13, quarter_turn, 59, 67, black},
        {"clam closed: no rib above row 80", 14, 0.0f, 221, 76, black},
        {"clam open: the middle rib reaches row 76", 14, quarter_turn, 221, 76, blue},
        {"left counterweight at rest", 28, 0.0f, 84, 84, yellow},
        {"left one down five rows", 28, bob_up, 84, 84, black},
        {"right one up five rows", 28, bob_up, 253, 80, yellow},
    }};
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(at(backdrop(c.room, c.clock), c.x, c.y), c.colour);
    }
}

// The mine's hanging rocks (rows 35 to 44 hold nothing else) are red, except
// in the coal cellar where they are blue.
TEST(SeaArt, MineRocksAreBlueOnlyInTheCoalCellar) {
    for (const RoomId room : {4, 19, 20, 21}) {
        SCOPED_TRACE(room);
        const Framebuffer fb = backdrop(room, 0.0f);
        const int reds = count(fb, 12, 35, 370, 44, red), blues = count(fb, 12, 35, 370, 44, blue);
        EXPECT_EQ(reds > 0, room != 21);
        EXPECT_EQ(blues > 0, room == 21);
        EXPECT_EQ(reds * blues, 0);
    }
}

// Golden backdrop-only frames, each looked at as a picture: every scene once,
// and the story-flag variants after their puzzles.
struct Golden {
    RoomId room;
    float clock;
    uint32_t flags;
    uint64_t hash;
};

TEST(SeaArt, GoldenBackdrops) {
    const std::array<Golden, 24> goldens{{
        {4, 0.0f, 0, 11181247048564396428u},
        {19, 0.0f, 0, 7396333182151618920u},
        {20, 0.0f, 0, 6234346115777740256u},
        {21, 0.0f, 0, 3409929199985612117u},
        {12, 0.0f, 0, 14518513580069151171u},
        {12, bob_up, 0, 11733111350679866466u},
        {26, 0.0f, 0, 1728225401076824318u},
        {27, 0.0f, 0, 7406658103231530524u},
        {27, 1.2f, flag_bit(StoryFlag::BeaconLit), 4585878267807966786u},
        {13, 0.0f, 0, 11118741743079015785u},
        {13, 1.57f, 0, 1633401454137542464u},
        {14, 0.0f, 0, 9403330190299786616u},
        {14, quarter_turn, 0, 1207266519328373087u},
        {15, 0.0f, 0, 4581860851400275097u},
        {16, 0.0f, 0, 17808020632004400350u},
        {17, 0.0f, 0, 2167255148689683507u},
        {17, 2.0f, flag_bit(StoryFlag::VentCleared), 10795288925396316687u},
        {18, 0.0f, 0, 10080076555191895534u},
        {25, 0.0f, 0, 6470539583007093593u},
        {25, bob_up, flag_bit(StoryFlag::SocketLit), 13805137877252675627u},
        {28, 0.0f, 0, 17033163525894271499u},
        {28, 2.5f, flag_bit(StoryFlag::StairGateOpen), 15023606256304691264u},
        {29, 0.0f, 0, 10440220583165253950u},
        {29, bob_up, flag_bits({StoryFlag::ClapperFitted, StoryFlag::LirraFree}),
         799478298512364708u},
    }};
    for (const Golden& g : goldens) {
        const std::string label = "scene-" + std::to_string(g.room) + "-at-" +
                                  std::to_string(g.clock) + "-flags-" + std::to_string(g.flags);
        EXPECT_TRUE(test::frame_is_golden(backdrop(g.room, g.clock, g.flags), g.hash, label));
    }
}

}  // namespace
}  // namespace pelko
