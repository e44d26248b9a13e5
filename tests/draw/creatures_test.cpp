// SPDX-License-Identifier: MIT
// The creature bodies and their animation phase, the spider's thread, the
// ground shadows and depth of a whole creature, and the pixel-sync hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <set>

#include "actor_test_util.hpp"
#include "draw/actors.hpp"
#include "draw/depth_lifts.hpp"
#include "draw/frame_memory.hpp"
#include "draw/scene_looks.hpp"
#include "raster/projection.hpp"
#include "world/geometry.hpp"

namespace pelko {
namespace {

using test::at;
using test::background;
using test::blank_frame;
using test::colour_column;
using test::colour_row;
using test::lit;
using test::Pixel;
using test::reference_ellipse;
using enum CreatureKind;

constexpr uint32_t W = 0xFFFFFF, K = 0, Y = 0xFFFF00, C = 0x00FFFF, M = 0xFF00FF, R = 0xFF0000,
                   B = 0x0000CD;
constexpr int32_t a = 150, b = 120;  // the anchor every body below is drawn at

TEST(CreaturePhase, TwoStepsAtEightASecond) {
    struct Case {
        float clock;
        int32_t phase;
    };
    constexpr std::array<Case, 6> cases{
        {{0.0f, 1}, {0.124f, 1}, {0.125f, -1}, {0.249f, -1}, {0.25f, 1}, {-0.2f, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        EXPECT_EQ(creature_phase(c.clock), c.phase);
    }
}

struct BodyPixel {
    CreatureKind kind;
    int32_t heading, phase;
    int32_t dx, dy;  // from the anchor
    uint32_t colour;
};

TEST(CreatureBody, EachKindsFeaturesFollowHeadingAndPhase) {
    constexpr std::array<BodyPixel, 41> cases{{
        // Ground patroller: eye and tail end swap sides with the heading; feet swing.
        {GroundPatroller, 1, 1, 8, -7, W},
        {GroundPatroller, 1, 1, -14, -7, R},
        {GroundPatroller, 1, 1, 4, -9, Y},
        {GroundPatroller, -1, 1, -8, -7, W},
        {GroundPatroller, -1, 1, 14, -7, R},
        {GroundPatroller, 1, 1, -2, 2, R},
        {GroundPatroller, 1, -1, -6, 2, R},
        {GroundPatroller, 1, -1, -2, 2, background},
        // Hovering flyer: yellow eyes on a magenta body.
        {HoveringFlyer, 1, 1, -1, -7, Y},
        {HoveringFlyer, 1, 1, 1, -7, Y},
        {HoveringFlyer, 1, 1, 0, 0, M},
        // Shore patroller: the claws drop two rows on odd phases.
        {ShorePatroller, 1, 1, 10, -14, R},
        {ShorePatroller, 1, -1, 10, -14, background},
        {ShorePatroller, 1, -1, -10, -8, R},
        {ShorePatroller, 1, 1, -10, -8, background},
        {ShorePatroller, 1, 1, 11, 2, R},
        {ShorePatroller, 1, 1, -11, 2, R},
        {ShorePatroller, 1, 1, -2, -6, W},
        {ShorePatroller, 1, 1, 2, -6, W},
        // Swimmer: eye and tail follow the heading, the fin does not.
        {Swimmer, 1, 1, 6, -5, K},
        {Swimmer, 1, 1, 5, -7, W},
        {Swimmer, 1, 1, -13, -4, C},
        {Swimmer, -1, 1, -6, -5, K},
        {Swimmer, -1, 1, 13, -4, C},
        {Swimmer, 1, 1, -3, -11, C},
        {Swimmer, -1, 1, -3, -11, C},
        // Thicket prowler and spider share the body with black eyes.
        {ThicketProwler, 1, 1, -2, -5, K},
        {ThreadSpider, 1, 1, 2, -5, K},
        {ThreadSpider, 1, 1, 0, -9, Y},
        // Bird: the white and cyan wings beat in turn over a body with a blue
        // band, which stops a row short of the body's top.
        {Bird, 1, 1, -3, -8, W},
        {Bird, 1, 1, 3, -12, C},
        {Bird, 1, -1, -3, -12, W},
        {Bird, 1, -1, 3, -8, C},
        {Bird, 1, 1, -2, -4, B},
        {Bird, 1, 1, -1, -1, B},
        {Bird, 1, -1, -2, -8, background},
        {Bird, 1, 1, 6, -4, Y},
        {Bird, 1, 1, 5, -6, W},
        {Bird, -1, 1, -5, -6, W},
        {Bird, -1, 1, 5, -6, Y},
        {Bird, 1, 1, 0, 0, Y},
    }};
    for (const BodyPixel& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << int(c.kind) << " heading " << c.heading << " phase " << c.phase
                     << " at (" << c.dx << ", " << c.dy << ")");
        Framebuffer fb = blank_frame();
        draw_creature_body(fb, c.kind, c.heading, c.phase, a, b);
        EXPECT_EQ(at(fb, a + c.dx, b + c.dy), c.colour);
    }
}

// The highest and lowest rows of colour `colour`, as {top, bottom}.
std::array<int32_t, 2> rows_of(const Framebuffer& fb, uint32_t colour) {
    std::array<int32_t, 2> span{screen_height, -1};
    for (int32_t y = 0; y < screen_height; ++y) {
        for (int32_t x = 0; x < screen_width; ++x) {
            if (at(fb, x, y) != colour) continue;
            span[0] = std::min(span[0], y);
            span[1] = std::max(span[1], y);
        }
    }
    return span;
}

TEST(CreatureBody, FlyerWingTipsBeatBetweenRowBAndFourteenAbove) {
    // At clock 0 the tips are at row b; the bottom edge of a wing is its
    // lowest row and, as in any polygon, not filled, so the wing ends at b - 1.
    Framebuffer down = blank_frame();
    draw_creature_body(down, HoveringFlyer, 1, creature_phase(0.0f), a, b);
    EXPECT_EQ(rows_of(down, M)[0], b - 10);  // the body's top; no wing above it
    EXPECT_EQ(colour_row(down, b - 1, a - 13, a - 6), ".MMMMMM.");
    EXPECT_EQ(colour_row(down, b - 1, a + 6, a + 13), ".MMMMMM.");

    Framebuffer up = blank_frame();
    draw_creature_body(up, HoveringFlyer, 1, creature_phase(0.125f), a, b);
    EXPECT_EQ(rows_of(up, M)[0], b - 14);
    EXPECT_EQ(colour_row(up, b - 14, a - 16, a + 16), ".M.............................M.");
}

TEST(CreatureBody, SixLeggedFeetStayPutWhileTheKneesLift) {
    for (const CreatureKind kind : {ThicketProwler, ThreadSpider}) {
        for (const int32_t phase : {1, -1}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " phase " << phase);
            Framebuffer fb = blank_frame();
            draw_creature_body(fb, kind, 1, phase, a, b);
            // Column a - 13 and a + 13 hold just the three feet: rows b - 5, b - 1, b + 3.
            EXPECT_EQ(colour_column(fb, a - 13, b - 12, b + 4), ".......Y...Y...Y.");
            EXPECT_EQ(colour_column(fb, a + 13, b - 12, b + 4), ".......Y...Y...Y.");
            // The knees' column: rows b - 8, b - 4, b on even phases, two higher on
            // odd ones, where the steeper shin also passes the row below.
            const char* knees = phase > 0 ? "....Y...Y...Y...." : "..YY..YY..YY.....";
            EXPECT_EQ(colour_column(fb, a - 10, b - 12, b + 4), knees);
            EXPECT_EQ(colour_column(fb, a + 10, b - 12, b + 4), knees);
        }
    }
}

TEST(SpiderThread, HangsFromWhereItIsTiedToFourTenthsAboveTheSpider) {
    struct Case {
        RoomId room;
        ActorSnapshot spider;
        int32_t column, top, bottom;
        bool depth;
    };
    // Above the treetops the thread is tied under the stilt house's floor.
    const int32_t house_tie = project_side_on(8.0f, spider_thread_top(5)).y;
    const std::array<Case, 5> cases{{
        // Scene 10 at x 6, z 5.5: column 146; top 104 + trunc(44 - 92.8) = 56.
        {10, {.x = 6.0f, .y = 2.0f, .z = 5.5f, .kind = ThreadSpider}, 146, 56, 109, true},
        {10, {.x = 6.0f, .y = 0.1f, .z = 5.5f, .kind = ThreadSpider}, 146, 56, 140, true},
        {10, {.x = 6.0f, .y = 5.2f, .z = 5.5f, .kind = ThreadSpider}, 146, 56, 59, true},
        // Scene 5 at x 8: column 174, down to 196 - trunc(22 x 1.65) = 160.
        {5, {.x = 8.0f, .y = 1.25f, .z = 6.0f, .kind = ThreadSpider}, 174, house_tie, 160, false},
        // Climbed above the tie, halfway up the house's wall: no thread at all.
        {5,
         {.x = 8.0f, .y = 5.2f, .z = 6.0f, .kind = ThreadSpider},
         174,
         house_tie,
         house_tie - 1,
         false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.room << " height " << c.spider.y);
        Framebuffer fb = blank_frame();
        draw_spider_thread(fb, c.spider, c.room);
        int white = 0;
        for (const uint32_t p : fb.pixels) white += p == W ? 1 : 0;
        EXPECT_EQ(white, std::max(c.bottom - c.top + 1, 0));
        if (c.bottom < c.top) continue;
        EXPECT_EQ(colour_column(fb, c.column, c.top - 1, c.top + 1), ".WW");
        EXPECT_EQ(colour_column(fb, c.column, c.bottom - 1, c.bottom + 1), "WW.");
        const float top_depth = fb.depth[c.top * screen_width + c.column];
        if (c.depth) {
            EXPECT_FLOAT_EQ(top_depth, c.spider.z + 0.015f);
        } else {
            EXPECT_EQ(top_depth, -std::numeric_limits<float>::infinity());
        }
        EXPECT_FALSE(fb.draw_depth.has_value());
    }
}

// Above the treetops the spider climbs the stilt house's wall at the top of
// its path; its thread, wherever the spider is, never runs over the roof and
// wall: the first unbroken run of the house's pixels down the thread's
// column. (Further down it crosses the house's stair, as the spider does.)
TEST(SpiderThread, StaysOffTheStiltHousesWall) {
    RenderSnapshot s;
    s.room = 5;
    Framebuffer house = blank_frame();
    scene_look(5).landmark(house, s);
    const int32_t column = project_side_on(8.0f, 0.0f).x;
    int32_t wall_top = 0;
    while (wall_top < screen_height && at(house, column, wall_top) == background) ++wall_top;
    int32_t wall_bottom = wall_top;
    while (wall_bottom + 1 < screen_height && at(house, column, wall_bottom + 1) != background)
        ++wall_bottom;
    ASSERT_LT(wall_top, screen_height) << "the house does not reach the thread's column";
    int threads = 0;
    for (int k = 0; k < 40; ++k) {
        const float clock = 0.1f * static_cast<float>(k);  // one whole climb down and up
        for (const Actor& spider : actors(5, clock)) {
            if (spider.kind != ThreadSpider) continue;
            SCOPED_TRACE(testing::Message() << "clock " << clock);
            ASSERT_EQ(project_side_on(spider.x, 0.0f).x, column);
            Framebuffer fb;  // black: the thread is what it lights
            draw_spider_thread(
                fb, {.x = spider.x, .y = spider.y, .z = spider.z, .kind = spider.kind}, 5);
            for (const auto& [x, y] : lit(fb)) {
                ++threads;
                EXPECT_TRUE(y < wall_top || y > wall_bottom) << x << "," << y;
            }
        }
    }
    EXPECT_GT(threads, 0);
}

RenderSnapshot scene(RoomId room) {
    RenderSnapshot s;
    s.room = room;
    return s;
}

TEST(DrawActor, ThreadShadowAndBodyInDepthAtTheirOwnBiases) {
    // A spider in scene 10 at (6, 2, 5.5): feet at (146, 116), thread from row 56.
    const ActorSnapshot spider{.x = 6.0f, .y = 2.0f, .z = 5.5f, .kind = ThreadSpider};
    Framebuffer fb = blank_frame();
    draw_actor(fb, spider, 10, scene(10));
    EXPECT_EQ(colour_column(fb, 146, 55, 57), ".WW");
    EXPECT_EQ(at(fb, 146, 112), Y);  // the body's middle
    EXPECT_FLOAT_EQ(fb.depth[112 * screen_width + 146], 5.53f);
    EXPECT_FLOAT_EQ(fb.depth[80 * screen_width + 146], 5.515f);
    // The dithered shadow on the floor under it: row 104 + 44 = 148, radius
    // 7 - 2 = 5, every other pixel.
    EXPECT_EQ(colour_row(fb, 148, 140, 152), "..K.K.K.K.K..");
    EXPECT_FLOAT_EQ(fb.depth[148 * screen_width + 142], 5.52f);
    EXPECT_FALSE(fb.draw_depth.has_value());
    EXPECT_FALSE(fb.dither);

    // Kinds that keep to the ground cast no shadow.
    Framebuffer prowler = blank_frame();
    draw_actor(prowler, {.x = 6.0f, .y = 0.0f, .z = 5.5f, .kind = ThicketProwler}, 10, scene(10));
    EXPECT_EQ(colour_row(prowler, 148, 130, 160).find('K'), std::string::npos);
}

TEST(DrawActor, KeepsTheCallersCheckerboardAndCountsWithoutDrawingWhenMeasuring) {
    // A flyer casts a shadow, which sets and clears the checkerboard itself; the
    // composer's see-through pass must still reach the body.
    const ActorSnapshot flyer{.x = 6.0f, .y = 1.5f, .z = 5.0f, .kind = HoveringFlyer};
    Framebuffer fb = blank_frame();
    fb.dither = true;
    draw_actor(fb, flyer, 22, scene(22));
    int body = 0;
    for (int32_t y = 0; y < screen_height; ++y) {
        for (int32_t x = 0; x < screen_width; ++x) {
            if (at(fb, x, y) != M) continue;
            ++body;
            ASSERT_EQ((x + y) % 2, 0) << x << ", " << y;
        }
    }
    EXPECT_GT(body, 20);
    EXPECT_TRUE(fb.dither);

    Framebuffer measured = blank_frame();
    CoverCount count;  // no figure: nothing to count, and nothing is drawn
    measured.measure = &count;
    draw_actor(measured, flyer, 22, scene(22));
    for (const uint32_t p : measured.pixels) ASSERT_EQ(p, background);
}

// ---- The pixel-sync hold -----------------------------------------------------

TEST(SnapshotActors, ACreatureThatStaysOnItsPixelKeepsItsPhaseOnlyUnderPixelSync) {
    // Scene 10's spider (the third creature) hangs near the top at 0.12 s and
    // 0.13 s and stays on the same pixel, but the phase turns between the two.
    const auto early = actors(10, 0.12f), late = actors(10, 0.13f);
    ASSERT_EQ(early[2].kind, ThreadSpider);
    ASSERT_EQ(project({early[2].x, early[2].y, early[2].z}, 10),
              project({late[2].x, late[2].y, late[2].z}, 10));
    ASSERT_NE(creature_phase(0.12f), creature_phase(0.13f));

    for (const bool sync : {true, false}) {
        SCOPED_TRACE(sync ? "pixel sync" : "smooth");
        Framebuffer fb = blank_frame();
        FrameMemory memory;
        memory.set_pixel_sync(sync);
        snapshot_actors(memory, 10, 0.12f);
        const std::vector<ActorSnapshot> drawn = snapshot_actors(memory, 10, 0.13f);
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(drawn[2].clock, sync ? 0.12f : 0.13f);
        EXPECT_EQ(drawn[2].y, sync ? early[2].y : late[2].y);
        EXPECT_EQ(memory.sync_hold.creatures, drawn);

        // Drawn, the held spider still lifts its knees as at 0.12 s.
        draw_actor(fb, drawn[2], 10, scene(10));
        const ScreenPoint feet = project({late[2].x, late[2].y, late[2].z}, 10);
        EXPECT_EQ(at(fb, feet.x + 10, feet.y - 8), sync ? Y : background);
        EXPECT_EQ(at(fb, feet.x + 10, feet.y - 10), sync ? background : Y);
    }
}

TEST(SnapshotActors, TakesAFreshSnapshotWhenAnythingVisibleChanged) {
    const auto live = actors(10, 2.0f);
    const ActorSnapshot fresh{.clock = 2.0f,
                              .x = live[0].x,
                              .y = live[0].y,
                              .z = live[0].z,
                              .heading = live[0].heading,
                              .kind = live[0].kind};
    struct Case {
        const char* what;
        ActorSnapshot held;
        bool kept;
    };
    ActorSnapshot same_pixel = fresh, turned = fresh, other_kind = fresh, moved = fresh;
    same_pixel.clock = 1.9f;
    same_pixel.spare = {1, 2, 3};
    turned.clock = 1.9f;
    turned.heading = -fresh.heading;
    other_kind.clock = 1.9f;
    other_kind.kind = Bird;
    moved.clock = 1.9f;
    moved.x += 1.0f / 16.0f;
    const std::array<Case, 4> cases{{
        {"same pixel", same_pixel, true},
        {"turned round", turned, false},
        {"another kind", other_kind, false},
        {"a pixel along", moved, false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameMemory memory;
        memory.sync_hold.creatures = {c.held};
        const std::vector<ActorSnapshot> drawn = snapshot_actors(memory, 10, 2.0f);
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(drawn[0], c.kept ? c.held : fresh);
        EXPECT_EQ(drawn[1].clock, 2.0f) << "no held entry for it";
        EXPECT_EQ(memory.sync_hold.creatures, drawn);
    }
}

TEST(DrawActor, WildPositionsAreClippedAndEndQuickly) {
    constexpr float huge = 1e30f, inf = std::numeric_limits<float>::infinity(),
                    nan = std::numeric_limits<float>::quiet_NaN();
    const std::array<ActorSnapshot, 6> wild{{
        {.x = huge, .y = 0.0f, .z = 5.0f, .kind = ThreadSpider},
        // The thread reaches the bottom edge.
        {.x = 5.0f, .y = -huge, .z = 5.0f, .kind = ThreadSpider},
        {.x = 5.0f, .y = inf, .z = -inf, .kind = ThreadSpider},
        {.x = nan, .y = nan, .z = nan, .heading = nan, .kind = HoveringFlyer},
        {.clock = huge, .x = -huge, .y = huge, .z = huge, .kind = Bird},
        // Not a kind: no body.
        {.x = 5.0f, .y = 1.0f, .z = 5.0f, .kind = static_cast<CreatureKind>(200)},
    }};
    for (const RoomId room : {RoomId{10}, RoomId{5}}) {
        for (const ActorSnapshot& actor : wild) {
            Framebuffer fb = blank_frame();
            draw_actor(fb, actor, room, scene(room));
            EXPECT_FALSE(fb.draw_depth.has_value());
            EXPECT_FALSE(fb.dither);
        }
    }
    Framebuffer fb = blank_frame();
    draw_actor(fb, wild[0], 10, scene(10));
    for (const uint32_t p : fb.pixels) ASSERT_EQ(p, background);
    draw_actor(fb, wild[1], 10, scene(10));
    EXPECT_EQ(at(fb, 128, 255), W);  // column 23 + 80 + 25
    for (const int32_t edge :
         {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        Framebuffer body = blank_frame();
        for (uint8_t kind = 0; kind < 7; ++kind) {
            draw_creature_body(body, static_cast<CreatureKind>(kind), 1, 1, edge, 100);
            draw_creature_body(body, static_cast<CreatureKind>(kind), -1, -1, 100, edge);
        }
        for (const uint32_t p : body.pixels) ASSERT_EQ(p, background);
    }
}

// ---- Ground shadows ----

TEST(GroundShadow, DitheredBlobShrinkingWithHeight) {
    const GroundState scene{.room = 0, .story_flags = 0, .bridge_mended = false, .clock = 1.0f};
    const float g = ground_height(0, 9.0f, 6.0f, 20.0f, 0, false, 1.0f);
    const ScreenPoint centre = project_depth(9.0f, g, 6.0f);
    struct Case {
        float height;  // above the ground
        int32_t rx;
    };
    constexpr std::array<Case, 5> cases{{{0.0f, 7}, {1.4f, 6}, {2.6f, 4}, {3.0f, 4}, {12.0f, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Framebuffer fb;
        draw_ground_shadow(fb, Actor{9.0f, g + c.height, 6.0f, 1.0f, CreatureKind::HoveringFlyer},
                           scene);
        std::set<Pixel> expected;
        for (const Pixel& p : reference_ellipse(centre.x, centre.y, c.rx, 2)) {
            if ((p.first + p.second) % 2 == 0) expected.insert(p);
        }
        // Black on black: look at the depth plane to see what was written.
        std::set<Pixel> written;
        for (int i = 0; i < screen_pixels; ++i) {
            if (fb.depth[i] > -1e30f) {
                written.insert({i % screen_width, i / screen_width});
                EXPECT_FLOAT_EQ(fb.depth[i], 6.0f + lift::floor_mark);
            }
        }
        EXPECT_EQ(written, expected);
        EXPECT_FALSE(fb.dither);
        EXPECT_FALSE(fb.draw_depth.has_value());
    }
}

TEST(GroundShadow, OnlyForCreaturesThatLeaveTheGround) {
    const GroundState scene{.room = 0};
    for (uint8_t number = 0; number < 8; ++number) {  // the seven kinds and one past them
        SCOPED_TRACE(int(number));
        using enum CreatureKind;
        const auto kind = static_cast<CreatureKind>(number);
        Framebuffer fb;
        std::fill(fb.pixels.begin(), fb.pixels.end(), 0xFFFFFFu);
        draw_ground_shadow(fb, Actor{9.0f, 0.5f, 6.0f, 1.0f, kind}, scene);
        const bool casts =
            kind == HoveringFlyer || kind == Swimmer || kind == ThreadSpider || kind == Bird;
        EXPECT_EQ(lit(fb).size() < size_t{screen_pixels}, casts);
    }
}

TEST(GroundShadow, SideOnScenesDrawWithoutDepth) {
    const GroundState scene{.room = 4};
    Framebuffer fb;
    std::fill(fb.pixels.begin(), fb.pixels.end(), 0xFFFFFFu);
    const float g = ground_height(4, 5.0f, 6.0f, 0.0f, 0, false, 0.0f);
    draw_ground_shadow(fb, Actor{5.0f, g, 6.0f, 1.0f, CreatureKind::Bird}, scene);
    const ScreenPoint centre = project_side_on(5.0f, g);
    EXPECT_EQ(at(fb, centre.x + ((centre.x + centre.y) % 2 != 0), centre.y), 0u);
    for (float d : fb.depth) ASSERT_LT(d, -1e30f);
}

}  // namespace
}  // namespace pelko
