// SPDX-License-Identifier: MIT
// The lost-shell sequence: card time, the dissolve, the frames at their fixed
// times, the card for every cause, the last moments and the splash.
#include "draw/lost_shell.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "draw/play_frame.hpp"
#include "draw/scene.hpp"
#include "frame_test_util.hpp"
#include "sim/hazards.hpp"

namespace pelko {
namespace {

using test::centre;
using test::lost;
using test::pixel;
using test::quiet_game;
using test::rows_equal;
using test::scene_of;
using test::shows_text;

constexpr uint32_t white = 0xFFFFFF, yellow = 0xFFFF00, cyan = 0x00FFFF, grey = 0x555555;

// ---- Card time and the dissolve ----

TEST(CardTime, UnitsOfOneAndThreeQuarterSecondsSteppedUnderPixelSync) {
    EXPECT_NEAR(card_time(441, false), 2.1f, 1e-6f);
    EXPECT_NEAR(card_time(630, false), 3.0f, 1e-6f);
    EXPECT_NEAR(card_time(100, false), 100.0f / 210.0f, 1e-6f);
    EXPECT_NEAR(card_time(100, true), 0.46f, 1e-6f);
    EXPECT_NEAR(card_time(0, true), 0.0f, 1e-6f);
}

TEST(Dissolve, LevelsAtTheFixedTimes) {
    struct Case {
        LifeState life;
        DeathCause cause;
        bool final;
        float t;
        int32_t level;
    };
    const auto down = LifeState::Down, rising = LifeState::Rising;
    const std::array cases{
        Case{down, DeathCause::Creature, false, 0.5f, 0},
        Case{down, DeathCause::Creature, false, 1.15f, 0},
        Case{down, DeathCause::Flame, false, 1.45f, 8},
        Case{down, DeathCause::Zap, false, 1.75f, 16},
        Case{down, DeathCause::Drown, true, 2.5f, 16},
        Case{down, DeathCause::Fall, false, 1.15f, 0},
        Case{down, DeathCause::Fall, false, 1.35f, 0},
        Case{down, DeathCause::Fall, false, 1.65f, 8},
        Case{down, DeathCause::Fall, false, 1.95f, 16},
        Case{rising, DeathCause::Creature, false, 2.1f, 16},
        Case{rising, DeathCause::Creature, false, 2.425f, 8},
        Case{rising, DeathCause::Fall, false, 2.75f, 0},
        Case{rising, DeathCause::Fall, true, 3.0f, 16},
        Case{rising, DeathCause::Fall, true, 3.325f, 8},
        Case{rising, DeathCause::Flame, true, 3.7f, 0},
        Case{LifeState::Alive, DeathCause::Fall, false, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.t));
        RenderSnapshot s;
        s.life = c.life;
        s.down_cause = c.cause;
        s.down_final = c.final;
        EXPECT_EQ(dissolve_level(s, c.t), c.level);
    }
}

// The dissolve's times to the tick (t = ticks / 210): the last tick before it
// leaves level 0 or 16 and the first after, for a splash, for any other loss,
// and for the respawn with shells left and after the last one. Out of the
// scene p = (t - 1.15) / 0.6, or (t - 1.35) / 0.6 for a splash; into the new
// one p = 1 - (t - R) / 0.65 with R = 2.1, or 3.0 after the last shell; the
// level is 16 p rounded.
TEST(Dissolve, StepsAtTheTicksOfItsTimes) {
    struct Case {
        LifeState life;
        DeathCause cause;
        bool final;
        uint16_t ticks;
        int32_t level;
    };
    const auto down = LifeState::Down, rising = LifeState::Rising;
    const std::array cases{
        Case{down, DeathCause::Creature, false, 245, 0},   // 16 p = 0.44
        Case{down, DeathCause::Creature, false, 246, 1},   // 0.57
        Case{down, DeathCause::Drown, false, 363, 15},     // 15.43
        Case{down, DeathCause::Drown, false, 364, 16},     // 15.56
        Case{down, DeathCause::Fall, false, 287, 0},       // 0.44
        Case{down, DeathCause::Fall, false, 288, 1},       // 0.57
        Case{down, DeathCause::Fall, true, 405, 15},       // 15.43
        Case{down, DeathCause::Fall, true, 406, 16},       // 15.56
        Case{rising, DeathCause::Zap, false, 445, 16},     // 15.53
        Case{rising, DeathCause::Zap, false, 446, 15},     // 15.41
        Case{rising, DeathCause::Flame, false, 573, 1},    // 0.53
        Case{rising, DeathCause::Flame, false, 574, 0},    // 0.41
        Case{rising, DeathCause::Fall, true, 634, 16},     // 15.53
        Case{rising, DeathCause::Fall, true, 635, 15},     // 15.41
        Case{rising, DeathCause::Creature, true, 762, 1},  // 0.53
        Case{rising, DeathCause::Creature, true, 763, 0},  // 0.41
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tick " << c.ticks);
        RenderSnapshot s;
        s.life = c.life;
        s.down_cause = c.cause;
        s.down_final = c.final;
        EXPECT_EQ(dissolve_level(s, card_time(c.ticks, false)), c.level);
    }
}

TEST(Dissolve, BlacksThePlayAreaByTheOrderedMatrix) {
    const auto white_screen = [] {
        Framebuffer fb;
        std::fill(fb.pixels.begin(), fb.pixels.end(), white);
        return fb;
    };
    Framebuffer none = white_screen();
    draw_dissolve(none, 0);
    EXPECT_EQ(std::count(none.pixels.begin(), none.pixels.end(), 0u), 0);

    // Level 1 blacks only the matrix's 0 entries: x and y both multiples of 4.
    Framebuffer one = white_screen();
    draw_dissolve(one, 1);
    EXPECT_EQ(pixel(one, 12, 48), 0u);
    EXPECT_EQ(pixel(one, 368, 216), 0u);
    EXPECT_EQ(pixel(one, 13, 48), white);
    EXPECT_EQ(pixel(one, 14, 50), white);  // entry 1
    EXPECT_EQ(pixel(one, 8, 48), white);   // left of the play area
    EXPECT_EQ(pixel(one, 12, 44), white);  // above it
    EXPECT_EQ(std::count(one.pixels.begin(), one.pixels.end(), 0u), 90 * 43);

    Framebuffer two = white_screen();
    draw_dissolve(two, 2);
    EXPECT_EQ(pixel(two, 14, 50), 0u);
    EXPECT_EQ(pixel(two, 13, 48), white);  // entry 8

    Framebuffer all = white_screen();
    draw_dissolve(all, 16);
    EXPECT_EQ(std::count(all.pixels.begin(), all.pixels.end(), 0u), 360 * 172);
    EXPECT_EQ(pixel(all, 12, 45), 0u);
    EXPECT_EQ(pixel(all, 371, 216), 0u);
    EXPECT_EQ(pixel(all, 11, 45), white);
    EXPECT_EQ(pixel(all, 372, 100), white);
    EXPECT_EQ(pixel(all, 100, 44), white);
    EXPECT_EQ(pixel(all, 100, 217), white);
}

TEST(LostShellFrame, FullyDissolvedAreaLeavesTheStripsAlone) {
    // t = 368 / 210 = 1.752: a creature loss has dissolved the play area completely.
    const Game game = lost(DeathCause::Creature, 368);
    Framebuffer fb;
    FrameMemory memory;
    memory.set_pixel_sync(false);
    draw_play_frame(fb, memory, game);
    const Framebuffer scene = scene_of(game, false);
    for (int32_t y = 45; y <= 216; ++y) {
        for (int32_t x = 12; x <= 371; ++x) {
            const bool card = x >= 42 && x <= 342 && y >= 125 && y <= 205;
            if (!card) {
                ASSERT_EQ(pixel(fb, x, y), 0u) << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(rows_equal(fb, scene, 0, 44));
    EXPECT_TRUE(rows_equal(fb, scene, 217, 255));
    EXPECT_EQ(pixel(fb, 11, 100), pixel(scene, 11, 100));
}

TEST(LostShellFrame, TheRespawnStartsFullyBlackUnderItsBanner) {
    struct Case {
        uint16_t ticks;
        uint32_t shells_before;
        const char* banner;
        int32_t x;
    };
    for (const Case& c : {Case{441, 3, "BACK ON YOUR FEET!", 138},
                          Case{630, 1, "THREE FRESH SHELLS. THE STORY CONTINUES.", 72}}) {
        SCOPED_TRACE(c.banner);
        Game game = lost(DeathCause::Zap, 0, c.shells_before);
        for (int i = 0; i < c.ticks; ++i) tick(game, Actions{});
        ASSERT_EQ(game.life, LifeState::Rising);
        Framebuffer fb;
        FrameMemory memory;
        draw_play_frame(fb, memory, game);
        // The banner's fourteen rows end a row above the message band.
        const int32_t top = message_band.y - 1 - 14;
        EXPECT_TRUE(shows_text(fb, c.banner, c.x, top + 4, cyan));
        EXPECT_EQ(pixel(fb, 50, top), 0u);
        EXPECT_EQ(pixel(fb, 333, top + 13), 0u);
        for (int32_t y = 45; y < top; ++y)
            for (int32_t x = 12; x <= 371; ++x) ASSERT_EQ(pixel(fb, x, y), 0u) << x << "," << y;
    }
}

TEST(LostShellFrame, CardAppearsAtItsTimeForEachKindOfLoss) {
    struct Case {
        DeathCause cause;
        bool pixel_sync;
        uint16_t last_without, first_with;
    };
    const std::array cases{
        Case{DeathCause::Creature, false, 136, 137},  // t = 0.65
        Case{DeathCause::Drown, true, 138, 139},      // t stepped to 0.64, then 0.66
        Case{DeathCause::Fall, false, 304, 305},      // t = 1.45
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cause));
        for (const uint16_t ticks : {c.last_without, c.first_with}) {
            Framebuffer fb;
            FrameMemory memory;
            memory.set_pixel_sync(c.pixel_sync);
            draw_play_frame(fb, memory, lost(c.cause, ticks));
            EXPECT_EQ(pixel(fb, 42, 125) == cyan, ticks == c.first_with) << ticks;
        }
    }
}

TEST(LostShellCard, TextsForEveryCauseAndForTheLastShell) {
    struct Case {
        DeathCause cause;
        bool final;
        uint32_t shells;
        const char* title;
        const char* hint;
        const char* left;
        RoomId room = 0;
    };
    const std::array cases{
        Case{DeathCause::Fall, false, 2, "SPLASH!", "LINE UP WITH A STONE BEFORE YOU JUMP.",
             "2 SHELLS LEFT", cove_room},
        // No stone at the crossing: the plank is the way over.
        Case{DeathCause::Fall, false, 2, "SPLASH!", "NO JUMP CLEARS THE GAP. CROSS ON A PLANK.",
             "2 SHELLS LEFT", crossing_room},
        Case{DeathCause::Drown, false, 2, "GLUG... GLUG...", "CARRY THE FISHERMAN'S SNORKEL.",
             "2 SHELLS LEFT"},
        Case{DeathCause::Creature, false, 1, "OH CRUMBS!", "WATCH THE PATROL'S RHYTHM.",
             "1 SHELL LEFT"},
        Case{DeathCause::Flame, false, 2, "A LITTLE TOO TOASTY!", "YELLOW WARNS. WAIT OR JUMP.",
             "2 SHELLS LEFT"},
        Case{DeathCause::Zap, false, 2, "ZAPPED!", "WATCH THE CLOUD. THREE, THREE, FIVE.",
             "2 SHELLS LEFT", lighthouse_room},
        // Vorn's bolt or wave: the duel's hint, not the storm's.
        Case{DeathCause::Zap, false, 2, "ZAPPED!", "STEP OFF THE RUNE. JUMP THE WAVE.",
             "2 SHELLS LEFT", belfry_room},
        Case{DeathCause::Flame, true, 0, "OUT OF SHELLS!", "YELLOW WARNS. WAIT OR JUMP.",
             "0 SHELLS LEFT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        RenderSnapshot s;
        s.life = LifeState::Down;
        s.down_cause = c.cause;
        s.room = c.room;
        s.down_final = c.final;
        s.shells = c.shells;
        Framebuffer fb;
        draw_lost_shell_card(fb, s);
        // In a side-on scene the card stands twelve rows higher, its foot
        // clear of the caption's plate (rows 204 on).
        const int32_t up = is_side_on(c.room) ? 12 : 0;
        const auto row = [up](int32_t y) { return y - up; };
        EXPECT_TRUE(shows_text(fb, c.title, centre(c.title), row(135), yellow));
        EXPECT_TRUE(shows_text(fb, c.hint, centre(c.hint), row(148), white));
        EXPECT_TRUE(shows_text(fb, c.left, centre(c.left), row(160), cyan));
        if (c.final) {
            EXPECT_TRUE(shows_text(fb, "LIRRA STILL NEEDS YOU. THREE FRESH SHELLS...", 60, row(196),
                                   white));
        } else {
            EXPECT_TRUE(
                shows_text(fb, "YOUR SATCHEL AND PUZZLE PROGRESS ARE SAFE.", 66, row(196), white));
        }
        EXPECT_EQ(pixel(fb, 42, row(125)), cyan);
        EXPECT_EQ(pixel(fb, 342, row(205)), cyan);
        EXPECT_EQ(pixel(fb, 343, row(205)), 0u);
        for (uint32_t i = 0; i < 3; ++i) {
            const int32_t cx = 168 + 24 * static_cast<int32_t>(i);
            SCOPED_TRACE(i);
            const bool kept = i < c.shells;
            EXPECT_EQ(pixel(fb, cx, row(180)), kept ? white : grey);
            EXPECT_EQ(pixel(fb, cx + 6, row(180)), kept ? white : grey);
            EXPECT_EQ(pixel(fb, cx, row(188)), kept ? white : grey);
            // The crack runs down a lost shell.
            EXPECT_EQ(pixel(fb, cx + 2, row(174)), kept ? white : 0u);
            EXPECT_EQ(pixel(fb, cx - 2, row(180)), kept ? white : 0u);
            EXPECT_EQ(pixel(fb, cx + 2, row(185)), kept ? white : 0u);
        }
    }
}

// ---- The last moments and the splash ----

TEST(LastMoments, SparklesByCauseCrackAndRipples) {
    // The hero at (8.5, 0, 6) in scene 10 stands at (189, 152); at t = 0 his
    // sparkles circle at radius 13 around row 140.
    struct Case {
        DeathCause cause;
        uint32_t sparkle;
    };
    for (const Case& c : {Case{DeathCause::Creature, white}, Case{DeathCause::Flame, yellow},
                          Case{DeathCause::Zap, white}, Case{DeathCause::Drown, cyan}}) {
        SCOPED_TRACE(static_cast<int>(c.cause));
        RenderSnapshot s = copy_drawable_state(lost(c.cause, 0));
        Framebuffer fb;
        draw_last_moments(fb, s, 0.0f);
        for (const int32_t cx : {202, 176}) {
            for (int32_t d = -2; d <= 2; ++d) EXPECT_EQ(pixel(fb, cx + d, 140), c.sparkle) << d;
            for (const int32_t d : {-2, -1, 1, 2}) EXPECT_EQ(pixel(fb, cx, 140 + d), c.sparkle);
        }
        const bool drown = c.cause == DeathCause::Drown;
        EXPECT_EQ(pixel(fb, 181, 153) == cyan, drown);
        EXPECT_EQ(pixel(fb, 197, 153) == cyan, drown);
        if (!drown) {
            for (const auto& [x, y] : std::vector<std::array<int32_t, 2>>{
                     {189, 132}, {188, 135}, {186, 138}, {188, 139}, {191, 142}})
                EXPECT_EQ(pixel(fb, x, y), 0u) << x << "," << y;
        }
    }
}

TEST(LastMoments, TheRisingGhostIsACheckerboard) {
    // Flame sparkles are yellow, so white pixels can only be the hero's body.
    const RenderSnapshot s = copy_drawable_state(lost(DeathCause::Flame, 0));
    const auto white_by_parity = [&](float t) {
        Framebuffer fb;
        draw_last_moments(fb, s, t);
        std::array<int, 2> counts{};
        for (int32_t y = 0; y < screen_height; ++y)
            for (int32_t x = 0; x < screen_width; ++x)
                if (pixel(fb, x, y) == white) ++counts[static_cast<std::size_t>((x + y) % 2)];
        return counts;
    };
    const auto hop = white_by_parity(0.3f);
    EXPECT_GT(hop[0], 20);
    EXPECT_GT(hop[1], 20);
    const auto ghost = white_by_parity(0.6f);
    EXPECT_GT(ghost[0], 20);
    EXPECT_EQ(ghost[1], 0);
}

TEST(Splash, TheHeroNeverShowsBelowTheWaterLine) {
    // Scene 26 at (9.0, -1.7, 6.0): the water line at (197, 162). The times
    // avoid the first fifth of each ring, while it is still white.
    Game game = quiet_game(26, 9.0f, 6.0f);
    game.hero.pos.y = -1.7f;
    kill(game, DeathCause::Fall);
    const RenderSnapshot s = copy_drawable_state(game);
    for (const float t : {0.2f, 0.46f, 0.72f, 0.9f, 1.1f}) {
        SCOPED_TRACE(t);
        Framebuffer fb;
        draw_splash(fb, s, t);
        int above = 0;
        for (int32_t y = 0; y < screen_height; ++y) {
            for (int32_t x = 0; x < screen_width; ++x) {
                if (pixel(fb, x, y) != white) continue;
                EXPECT_LE(y, 162) << x;
                if (x >= 185 && x < 209) ++above;
            }
        }
        // Until he sinks from sight his top shows above the line.
        if (t < 0.5f) {
            EXPECT_GT(above, 30);
        }
    }
    // Late in the sinking only the cyan rings lie under the line.
    Framebuffer late;
    draw_splash(late, s, 1.0f);
    for (int32_t y = 163; y < screen_height; ++y)
        for (int32_t x = 0; x < screen_width; ++x) {
            const uint32_t c = pixel(late, x, y);
            ASSERT_TRUE(c == 0u || c == cyan) << x << "," << y;
        }
}

}  // namespace
}  // namespace pelko
