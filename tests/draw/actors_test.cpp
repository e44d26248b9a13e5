// SPDX-License-Identifier: MIT
// The hero's blink and shadow, objects on their discs, the turning coins, the
// residents and the bell. Creatures and their pixel-sync hold are in
// creatures_test.cpp, the icons in item_icons_test.cpp.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "actor_test_util.hpp"
#include "draw/actors.hpp"
#include "draw/scene_looks.hpp"

namespace pelko {
namespace {

using test::at;
using test::background;
using test::blank_frame;
using test::colour_column;
using test::colour_row;

// ---- The hero ----------------------------------------------------------------

TEST(HeroVisible, BlinksSixTimesASecondOnlyWhileTheGraceTimerRuns) {
    struct Case {
        LifeState life;
        float grace_timer, clock;
        bool visible;
    };
    constexpr std::array<Case, 8> cases{{
        {LifeState::Alive, 1.0f, 0.10f, false},  // trunc(1.2) = 1, odd
        {LifeState::Alive, 1.0f, 0.20f, true},   // trunc(2.4) = 2, even
        {LifeState::Alive, 1.0f, 0.0f, true},
        {LifeState::Alive, 1.0f, 1.0f / 12.0f + 0.001f, false},
        {LifeState::Alive, 0.0f, 0.10f, true},  // no grace: always shown
        {LifeState::Rising, 1.0f, 0.10f, true},
        {LifeState::Down, 0.0f, 0.20f, false},
        {LifeState::Down, 1.0f, 0.10f, false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "life " << int(c.life) << " grace " << c.grace_timer
                                        << " clock " << c.clock);
        RenderSnapshot s;
        s.life = c.life;
        s.grace_timer = c.grace_timer;
        s.clock = c.clock;
        EXPECT_EQ(hero_visible(s), c.visible);
    }
}

RenderSnapshot hero_at(RoomId room, Pos pos) {
    RenderSnapshot s;
    s.room = room;
    s.hero.pos = pos;
    s.hero.facing = Facing::Front;
    return s;
}

int count_colour(const Framebuffer& fb, uint32_t colour) {
    int n = 0;
    for (const uint32_t p : fb.pixels) n += p == colour ? 1 : 0;
    return n;
}

TEST(SceneHero, ShadowOnTheGroundUnderHimAndSpriteOnlyWhenShown) {
    // Scene 0 at (5, 0, 5) projects to (128, 144); blinked out, only the shadow is drawn,
    // centred a row under his feet and wider than them.
    RenderSnapshot s = hero_at(0, {5.0f, 0.0f, 5.0f});
    s.grace_timer = 1.0f;
    s.clock = 0.10f;
    Framebuffer hidden = blank_frame();
    draw_scene_hero(hidden, s);
    EXPECT_EQ(colour_row(hidden, 145, 116, 140), ".KKKKKKKKKKKKKKKKKKKKKKK.");
    EXPECT_EQ(colour_row(hidden, 144, 118, 138), ".KKKKKKKKKKKKKKKKKKK.");
    EXPECT_EQ(colour_column(hidden, 128, 140, 148), "...KKKKK.");
    EXPECT_FLOAT_EQ(hidden.depth[144 * screen_width + 128], 5.02f);
    EXPECT_EQ(count_colour(hidden, 0xFFFFFF), 0);
    EXPECT_FALSE(hidden.draw_depth.has_value());

    s.clock = 0.20f;
    Framebuffer shown = blank_frame();
    draw_scene_hero(shown, s);
    EXPECT_GT(count_colour(shown, 0xFFFFFF), 100);
    for (int i = 0; i < screen_pixels; ++i) {
        if (shown.pixels[i] == 0xFFFFFF) {
            ASSERT_FLOAT_EQ(shown.depth[i], 5.03f);
            ASSERT_LT(i / screen_width, 144) << "the sprite stands on row 144";
        }
    }
    EXPECT_FALSE(shown.draw_depth.has_value());
}

TEST(SceneHero, ShadowFallsOnTheBlockHeStandsOnOrJumpsOver) {
    struct Case {
        Pos pos;
        int32_t column, row;  // the shadow's centre: a row under the ground's
    };
    constexpr std::array<Case, 3> cases{{
        {{14.0f, 1.2f, 3.0f}, 262, 109},  // on the 1.2 block: 104 + trunc(24 - 19.2), + 1
        {{14.0f, 3.0f, 3.0f}, 262, 109},  // high over it
        {{5.0f, 2.0f, 5.0f}, 128, 145},   // in the air over the floor
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.x << ", " << c.pos.y << ", " << c.pos.z);
        RenderSnapshot s = hero_at(0, c.pos);
        s.grace_timer = 1.0f;
        s.clock = 0.10f;  // blinked out: the shadow alone
        Framebuffer fb = blank_frame();
        draw_scene_hero(fb, s);
        EXPECT_EQ(colour_row(fb, c.row, c.column - 12, c.column + 12), ".KKKKKKKKKKKKKKKKKKKKKKK.");
        EXPECT_EQ(colour_column(fb, c.column, c.row - 3, c.row + 3), ".KKKKK.");
    }
}

TEST(SceneHero, DrawsNothingWhileDown) {
    RenderSnapshot s = hero_at(0, {5.0f, 0.0f, 5.0f});
    s.life = LifeState::Down;
    Framebuffer fb = blank_frame();
    draw_scene_hero(fb, s);
    EXPECT_EQ(count_colour(fb, background), screen_pixels);
}

// ---- Objects and coins --------------------------------------------------------

TEST(Object, DepthScenesLayItOnARimmedBlackDiscSideOnScenesShowTheIconAlone) {
    // Scene 0 at (5, 0, 5) projects to (128, 144): disc centre (128, 138), icon anchor (128, 140).
    Framebuffer depth = blank_frame();
    draw_object(depth, Item::Crowbar, 5.0f, 0.0f, 5.0f, 0, 0xFFFFFFu);
    // The disc's middle row, crossed by the crowbar's bar, in its white rim.
    EXPECT_EQ(colour_row(depth, 138, 114, 142), ".WKKKKKKKKKKKCCKKKKKKKKKKKKW.");
    EXPECT_EQ(colour_column(depth, 122, 128, 148), "...WKKKKKKKKKKKKKW...");
    EXPECT_EQ(at(depth, 123, 142), 0x00FFFFu);  // the crowbar's foot, (a - 5, b + 2)
    EXPECT_FLOAT_EQ(depth.depth[138 * screen_width + 116], 5.025f);
    EXPECT_FLOAT_EQ(depth.depth[142 * screen_width + 123], 5.025f);
    EXPECT_FALSE(depth.draw_depth.has_value());

    // Scene 5 at (11, 1.8, 6) projects to (228, 157): icon anchor (228, 153), no disc, no depth.
    Framebuffer side = blank_frame();
    draw_object(side, Item::Crowbar, 11.0f, 1.8f, 6.0f, 5, 0u);
    EXPECT_EQ(at(side, 223, 155), 0x00FFFFu);
    EXPECT_EQ(at(side, 216, 151), background);
    EXPECT_EQ(count_colour(side, 0), 0);
    for (const float d : side.depth) ASSERT_EQ(d, -std::numeric_limits<float>::infinity());
}

TEST(Coin, TurnsBetweenTwoAndFourPixelsOfGoldAndIsAlwaysSixTall) {
    // Scene 0 at (5, 0, 5): the coin's centre is (128, 137); columns 120..136 of its middle row.
    struct Case {
        float clock;
        int32_t turn;
        const char* middle_row;
        const char* rimmed_row;  // drawn with a white rim
    };
    const std::array<Case, 4> cases{{
        {0.0f, 0, "....KKYKYKYKK....", "....WKYKYKYKW...."},
        {0.2f, 1, "...KKYYKYKYYKK...", "...WKYYKYKYYKW..."},  // |sin 0.6| x 3 = 1.69
        {0.5f, 2, "..KKYYKKYKKYYKK..", "..WKYYKKYKKYYKW.."},  // |sin 1.5| x 3 = 2.99
        // At the peak the float sine is exactly 1, so 3 x |sin| = 3; held at 2.
        {0.5235988f, 2, "..KKYYKKYKKYYKK..", "..WKYYKKYKKYYKW.."},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clock " << c.clock);
        EXPECT_EQ(coin_turn(c.clock), c.turn);
        Framebuffer fb = blank_frame();
        draw_coin(fb, 5.0f, 0.0f, 5.0f, 0, c.clock, 0u);
        EXPECT_EQ(colour_row(fb, 137, 120, 136), c.middle_row);
        // Down the middle: the gold ring 6 rows above and below the centre, the stroke across.
        EXPECT_EQ(colour_column(fb, 128, 128, 146), ".KKYYKKYYYYYKKYYKK.");
        EXPECT_FLOAT_EQ(fb.depth[137 * screen_width + 128], 5.025f);
        EXPECT_FALSE(fb.draw_depth.has_value());
        // The rim is the outer ring alone: the black between it and the gold stays.
        Framebuffer rimmed = blank_frame();
        draw_coin(rimmed, 5.0f, 0.0f, 5.0f, 0, c.clock, 0xFFFFFFu);
        EXPECT_EQ(colour_row(rimmed, 137, 120, 136), c.rimmed_row);
        EXPECT_EQ(colour_column(rimmed, 128, 128, 146), ".WKYYKKYYYYYKKYYKW.");
    }
    ASSERT_EQ(std::trunc(std::fabs(std::sin(3.0f * 0.5235988f)) * 3.0f), 3.0f);
}

TEST(Coin, SideOnCoinsDoNotTurn) {
    // Scene 5 at (14, 2.4, 6) projects to (282, 144); centre (282, 137).
    for (const float clock : {0.0f, 0.2f, 0.5f}) {
        SCOPED_TRACE(clock);
        Framebuffer fb = blank_frame();
        draw_coin(fb, 14.0f, 2.4f, 6.0f, 5, clock, 0u);
        EXPECT_EQ(colour_row(fb, 137, 276, 288), "..YYKKKKKYY..");
        EXPECT_EQ(colour_column(fb, 282, 130, 144), ".YYKKKKKKKKKYY.");
        EXPECT_EQ(fb.depth[137 * screen_width + 282], -std::numeric_limits<float>::infinity());
    }
}

// ---- Residents and the bell ---------------------------------------------------

TEST(Resident, OnlyTheSevenScenesWithOneHaveIt) {
    for (RoomId room = 0; room < room_count; ++room) {
        SCOPED_TRACE(room);
        const bool expected = room == 7 || room == 9 || room == 10 || room == 12 || room == 16 ||
                              room == 22 || room == 24;
        EXPECT_EQ(scene_look(room).resident != nullptr, expected);
        RenderSnapshot s;
        s.room = room;
        Framebuffer fb = blank_frame();
        draw_resident(fb, s, 150, 150);
        EXPECT_EQ(count_colour(fb, background) < screen_pixels, expected);
    }
}

struct ResidentPixel {
    RoomId room;
    uint32_t story_flags;
    int32_t dx, dy;  // from the anchor
    uint32_t colour;
};

TEST(Resident, WhatEachWearsOrHolds) {
    constexpr uint32_t W = 0xFFFFFF, K = 0, Y = 0xFFFF00, M = 0xFF00FF, G = 0x00FF00, R = 0xFF0000,
                       DR = 0xCD0000, B = 0x0000CD, DM = 0xCD00CD;
    constexpr std::array<ResidentPixel, 33> cases{{
        // The shared villager: outline, hands, eyes, mouth, feet. The outline
        // is dark blue, or dim magenta where the scene's walls are blue (the
        // sea floor's); the fisherman's hat and rod take his outline's ink.
        {7, 0, -9, -13, B},
        {16, 0, -9, -13, DM},
        {12, 0, 0, -33, B},
        {12, 0, 13, -20, B},
        {7, 0, -12, -9, W},
        {7, 0, 2, -17, K},
        {7, 0, -2, -14, K},
        {7, 0, 0, -10, K},
        {7, 0, -5, -1, M},
        {16, 0, 5, -1, G},   // the mermaid's feet are green, as her tail
        {7, 0, -6, -27, W},  // the baker's hat
        {7, 0, 4, -31, W},
        {12, 0, 14, -20, Y},  // the fisherman's rod
        {12, 0, 20, -28, Y},
        {24, 0, 3, -16, Y},  // the clockmaker's eyeglass and chain
        {24, 0, 9, -7, Y},
        // The boar: body, head, snout, ear, eye, legs; the loaf once it has it.
        {10, 0, 0, -8, DR},
        {10, 0, 17, -13, R},
        {10, 0, 22, -7, Y},
        {10, 0, 17, -22, R},
        {10, 0, 18, -12, W},
        {10, 0, -10, 3, R},
        {10, 0, 27, 0, background},
        {10, 1u << 7, 27, 0, Y},
        // The dragon: tail tip, head, horns; awake with its eye and flame, or asleep.
        {22, 0, -42, -27, G},
        {22, 0, 23, -34, G},
        {22, 0, 35, -32, G},
        {22, 0, 32, -20, Y},
        {22, 0, 40, -14, R},
        {22, 0, 54, -13, R},
        {22, 1u << 10, 32, -20, G},
        {22, 1u << 10, 40, -14, G},
        {22, 1u << 10, 54, -13, background},
    }};
    for (const ResidentPixel& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.room << " flags " << c.story_flags
                                        << " at (" << c.dx << ", " << c.dy << ")");
        RenderSnapshot s;
        s.room = c.room;
        s.story_flags = c.story_flags;
        Framebuffer fb = blank_frame();
        draw_resident(fb, s, 150, 150);
        EXPECT_EQ(at(fb, 150 + c.dx, 150 + c.dy), c.colour);
    }
}

TEST(Resident, TheSleepingDragonSnoresInWhiteAndTheApothecaryHatIsSpeckled) {
    RenderSnapshot s;
    s.room = 22;
    s.story_flags = flag_bit(StoryFlag::DragonAsleep);
    Framebuffer fb = blank_frame();
    draw_resident(fb, s, 150, 150);
    // "ZZZ" at (185, 118): the top bars of the three letters, nothing white
    // before the first (the black rim of a horn's tip may stand there).
    EXPECT_EQ(colour_row(fb, 118, 185, 202), "WWWWW.WWWWW.WWWWW.");
    EXPECT_NE(at(fb, 184, 118), 0xFFFFFFu);

    s.room = 9;
    s.story_flags = 0;
    Framebuffer hat = blank_frame();
    draw_resident(hat, s, 150, 150);
    int magenta = 0, specks = 0;
    for (int32_t y = 112; y <= 125; ++y) {  // rows b - 38 .. b - 25, above the head
        for (int32_t x = 140; x <= 158; ++x) {
            magenta += at(hat, x, y) == 0xFF00FF ? 1 : 0;
            specks += at(hat, x, y) == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(magenta, 40);
    EXPECT_GT(specks, 10);
}

TEST(Resident, DrawnAtItsOwnDepthSoTheComposerCanSeeThroughIt) {
    RenderSnapshot s;
    s.room = 7;
    Framebuffer fb = blank_frame();
    draw_resident(fb, s, 150, 150);
    EXPECT_FLOAT_EQ(fb.depth[137 * screen_width + 150], 4.8f);
    EXPECT_FALSE(fb.draw_depth.has_value());

    // In the composer's counting pass it draws nothing and counts the hero's
    // body cells it covers from in front.
    Framebuffer measured = blank_frame();
    FigureMask hero{.x = 138, .y = 126, .rows = 24, .depth = 4.0f};
    hero.cells.fill(2);
    CoverCount count{.figure = &hero};
    measured.measure = &count;
    draw_resident(measured, s, 150, 150);
    EXPECT_EQ(count_colour(measured, background), screen_pixels);
    EXPECT_GT(count.covered, 100u);
}

TEST(Bell, OpenWardsShowAWhiteRopeAndTheUsePromptOtherwiseCyan) {
    constexpr uint32_t W = 0xFFFFFF, K = 0, Y = 0xFFFF00, C = 0x00FFFF;
    struct Case {
        BossPhase phase;
        uint32_t rope, label;
        bool prompt;
    };
    constexpr std::array<Case, 3> cases{{
        {BossPhase::Open, W, Y, true},
        {BossPhase::Seek, C, C, false},
        {BossPhase::Dormant, C, C, false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.phase));
        RenderSnapshot s;
        s.room = 29;
        s.boss.phase = c.phase;
        Framebuffer fb = blank_frame();
        draw_bell(fb, s);
        EXPECT_EQ(at(fb, 194, 108), Y);  // the crown
        EXPECT_EQ(at(fb, 185, 121), Y);  // the lip
        EXPECT_EQ(at(fb, 188, 123), K);
        EXPECT_EQ(at(fb, 195, 125), W);  // the clapper
        EXPECT_EQ(at(fb, 194, 130), c.rope);
        EXPECT_EQ(at(fb, 194, 141), c.rope);
        EXPECT_EQ(at(fb, 194, 148), c.label);  // the rope's end
        EXPECT_EQ(at(fb, 206, 120), c.label);  // "B" of "BELL"
        // "USE!" on its black plate over the label, right of Vorn's staff.
        int prompt = 0;
        for (int32_t y = 111; y <= 117; ++y)
            for (int32_t x = 212; x <= 235; ++x) prompt += at(fb, x, y) == Y ? 1 : 0;
        EXPECT_EQ(prompt > 0, c.prompt);
        EXPECT_EQ(at(fb, 211, 110) == K, c.prompt);  // the plate's corners
        EXPECT_EQ(at(fb, 234, 118) == K, c.prompt);
    }
}

// ---- Positions far off the screen --------------------------------------------

TEST(ActorPositions, WildGameFieldsAreClippedAndNeverReachOutsideThePlanes) {
    constexpr float huge = 1e30f, inf = std::numeric_limits<float>::infinity(),
                    nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Pos pos;
        bool off_screen;  // nothing at all can show
    };
    const std::array<Case, 8> cases{{
        {{huge, 0.0f, 5.0f}, true},
        {{-huge, 0.0f, 5.0f}, true},
        {{inf, 0.0f, 5.0f}, true},
        {{-huge, -huge, -huge}, true},
        {{5.0f, huge, 5.0f}, false},  // far above: the hero's shadow still shows
        {{5.0f, -huge, 5.0f}, false},
        {{nan, nan, nan}, false},
        {{-inf, inf, nan}, false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.x << ", " << c.pos.y << ", " << c.pos.z);
        for (const RoomId room : {RoomId{0}, RoomId{5}}) {
            Framebuffer fb = blank_frame();
            draw_object(fb, Item::Snorkel, c.pos.x, c.pos.y, c.pos.z, room, 0u);
            draw_coin(fb, c.pos.x, c.pos.y, c.pos.z, room, 1.0f, 0u);
            if (c.off_screen) {
                EXPECT_EQ(count_colour(fb, background), screen_pixels);
            }
            RenderSnapshot s = hero_at(room, c.pos);
            draw_scene_hero(fb, s);
            EXPECT_FALSE(fb.draw_depth.has_value());
            if (c.off_screen) {
                EXPECT_EQ(count_colour(fb, background), screen_pixels);
            }
        }
    }
    for (const int32_t a :
         {std::numeric_limits<int32_t>::min(), -200, 600, std::numeric_limits<int32_t>::max()}) {
        Framebuffer fb = blank_frame();
        for (int i = 0; i < item_count; ++i) {
            draw_item_icon(fb, static_cast<Item>(i), a, a);
            draw_item_icon(fb, static_cast<Item>(i), 100, a);
        }
        RenderSnapshot s;
        for (const RoomId room : {7, 10, 22}) {
            s.room = room;
            draw_resident(fb, s, a, 100);
            draw_resident(fb, s, 100, a);
        }
        EXPECT_EQ(count_colour(fb, background), screen_pixels) << a;
    }
}

}  // namespace
}  // namespace pelko
