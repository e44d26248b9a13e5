// The play frame: the pixel-sync hold, the scene cache, the lost-shell
// sequence (dissolve, last moments, splash, card, banner) and the overlays.
#include "draw/play_frame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "draw/lost_shell.hpp"
#include "draw/scene.hpp"
#include "draw/scene_parts.hpp"
#include "frame_test_util.hpp"
#include "sim/hazards.hpp"

namespace pelko {
namespace {

using test::pixel;
using test::quiet_game;
using test::shows_text;

constexpr uint32_t white = 0xFFFFFF, yellow = 0xFFFF00, cyan = 0x00FFFF, green = 0x00FF00,
                   grey = 0x555555;

int32_t centre(std::string_view text) {
    return (384 - 6 * static_cast<int32_t>(text.size())) / 2;
}

// A game in scene 10 that has just lost a shell to `cause`, `ticks` ago.
Game lost(DeathCause cause, uint16_t ticks, uint32_t shells_before = 3) {
    Game game = quiet_game(10, 8.5f, 6.0f);
    game.shells = shells_before;
    kill(game, cause);
    game.down_ticks = ticks;
    return game;
}

// ---- The pixel-sync hold ----

TEST(PixelSyncHold, HoldsTheHeroUntilHeMovesAWholePixelOrChangesPose) {
    struct Case {
        const char* what;
        void (*change)(Game&);
        bool held;
    };
    const std::array cases{
        Case{"less than a pixel", [](Game& g) { g.pos.x = 3.03f; }, true},
        Case{"a whole pixel", [](Game& g) { g.pos.x = 3.07f; }, false},
        Case{"a new facing", [](Game& g) { g.pos.x = 3.03f, g.facing = Facing::Left; }, false},
        Case{"leaving the ground", [](Game& g) { g.pos.x = 3.03f, g.on_ground = false; }, false},
        Case{"a step begun", [](Game& g) { g.pos.x = 3.03f, g.step_dir = Facing::Right; }, false},
        Case{"the start of a rise", [](Game& g) { g.pos.x = 3.03f, g.vy = 0.5f; }, false},
        Case{"a walk frame alone", [](Game& g) { g.pos.x = 3.03f, g.walk_frame = 3; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Framebuffer fb;
        Game game = quiet_game(0, 3.0f, 6.0f);
        game.clock = 1.0f;
        make_render_snapshot(fb, game);
        Game moved = game;
        moved.clock = 1.01f;
        c.change(moved);
        const RenderSnapshot s = make_render_snapshot(fb, moved);
        const HeroMotion expected = c.held ? hero_motion(copy_drawable_state(game))
                                           : hero_motion(copy_drawable_state(moved));
        EXPECT_EQ(hero_motion(s), expected);
        // A held pose stays held on the next frame too, until it changes.
        if (c.held) {
            EXPECT_EQ(hero_motion(make_render_snapshot(fb, moved)), expected);
        }
    }
}

TEST(PixelSyncHold, RollingKeepsItsEighthOfATurn) {
    Framebuffer fb;
    Game game = quiet_game(0, 3.0f, 6.0f);
    game.rolling = true;
    game.tumble = 0.1f;
    make_render_snapshot(fb, game);
    game.tumble = 0.7f;  // still the first eighth (0 .. 0.785)
    EXPECT_FLOAT_EQ(make_render_snapshot(fb, game).tumble, 0.1f);
    game.tumble = 0.9f;  // the second eighth
    EXPECT_FLOAT_EQ(make_render_snapshot(fb, game).tumble, 0.9f);
}

TEST(PixelSyncHold, SmoothModeDrawsTheLiveStateAndClock) {
    Framebuffer fb;
    fb.set_pixel_sync(false);
    Game game = quiet_game(0, 3.0f, 6.0f);
    game.clock = 1.037f;
    make_render_snapshot(fb, game);
    game.pos.x = 3.03f;
    const RenderSnapshot s = make_render_snapshot(fb, game);
    EXPECT_FLOAT_EQ(s.pos.x, 3.03f);
    EXPECT_FLOAT_EQ(s.clock, 1.037f);
}

TEST(PixelSyncHold, ClockStepsAt50HzUnderPixelSync) {
    Framebuffer fb;
    Game game = quiet_game(0);
    for (const auto& [clock, drawn] : std::vector<std::array<float, 2>>{
             {0.037f, 0.02f}, {0.04f, 0.04f}, {1.019f, 1.0f}, {2.0f, 2.0f}}) {
        game.clock = clock;
        EXPECT_NEAR(make_render_snapshot(fb, game).clock, drawn, 1e-6f) << clock;
        EXPECT_FLOAT_EQ(fb.sync_hold.clock, clock);
    }
}

TEST(PixelSyncHold, SceneChangeAndTimeGoingBackDiscardTheHold) {
    struct Case {
        const char* what;
        RoomId room;
        float clock;
    };
    for (const Case& c : {Case{"another scene", 2, 1.5f}, Case{"the clock went back", 0, 0.5f}}) {
        SCOPED_TRACE(c.what);
        Framebuffer fb;
        Game game = quiet_game(0, 3.0f, 6.0f);
        game.clock = 1.0f;
        make_render_snapshot(fb, game);
        fb.sync_hold.creatures.push_back(ActorSnapshot{});
        game.room = c.room;
        game.clock = c.clock;
        game.pos.x = 3.03f;  // the same pixel as the held pose
        const RenderSnapshot s = make_render_snapshot(fb, game);
        EXPECT_FLOAT_EQ(s.pos.x, 3.03f);
        EXPECT_TRUE(fb.sync_hold.creatures.empty());
        EXPECT_EQ(fb.sync_hold.valid, 1);
        EXPECT_EQ(fb.sync_hold.room, c.room);
    }
}

TEST(RenderSnapshot, CloneSharesNothing) {
    Game game = quiet_game(3);
    game.message = "ORIGINAL";
    game.floor_objects = {{.room = 3, .pos = {1, 0, 1}, .item = Item::Oil}};
    const RenderSnapshot original = copy_drawable_state(game);
    RenderSnapshot clone = clone_snapshot(original);
    clone.message += " CHANGED";
    clone.floor_objects.clear();
    clone.coins.clear();
    EXPECT_EQ(original.message, "ORIGINAL");
    EXPECT_EQ(original.floor_objects.size(), 1u);
    EXPECT_EQ(original.coins.size(), game.coins.size());
}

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

// The composed scene of the frame's own snapshot, for comparison.
Framebuffer scene_of(const Game& game, bool pixel_sync) {
    Framebuffer fb;
    fb.set_pixel_sync(pixel_sync);
    compose_scene(fb, make_render_snapshot(fb, game));
    return fb;
}

bool rows_equal(const Framebuffer& a, const Framebuffer& b, int32_t from, int32_t to) {
    return std::equal(a.pixels.begin() + from * screen_width,
                      a.pixels.begin() + (to + 1) * screen_width,
                      b.pixels.begin() + from * screen_width);
}

TEST(LostShellFrame, FullyDissolvedAreaLeavesTheStripsAlone) {
    // t = 368 / 210 = 1.752: a creature loss has dissolved the play area completely.
    const Game game = lost(DeathCause::Creature, 368);
    Framebuffer fb;
    fb.set_pixel_sync(false);
    draw_play_frame(fb, game, false, false);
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
        draw_play_frame(fb, game, false, false);
        EXPECT_TRUE(shows_text(fb, c.banner, c.x, 195, cyan));
        EXPECT_EQ(pixel(fb, 50, 191), 0u);
        EXPECT_EQ(pixel(fb, 333, 204), 0u);
        for (int32_t y = 45; y <= 190; ++y)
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
            fb.set_pixel_sync(c.pixel_sync);
            draw_play_frame(fb, lost(c.cause, ticks), false, false);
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
    };
    const std::array cases{
        Case{DeathCause::Fall, false, 2, "SPLASH!", "LINE UP WITH A STONE BEFORE YOU JUMP.",
             "2 SHELLS LEFT"},
        Case{DeathCause::Drown, false, 2, "GLUG... GLUG...", "CARRY THE FISHERMAN'S SNORKEL.",
             "2 SHELLS LEFT"},
        Case{DeathCause::Creature, false, 1, "OH CRUMBS!", "WATCH THE PATROL'S RHYTHM.",
             "1 SHELLS LEFT"},
        Case{DeathCause::Flame, false, 2, "A LITTLE TOO TOASTY!", "YELLOW WARNS. WAIT OR JUMP.",
             "2 SHELLS LEFT"},
        Case{DeathCause::Zap, false, 2, "ZAPPED!", "WATCH THE CLOUD. THREE, THREE, FIVE.",
             "2 SHELLS LEFT"},
        Case{DeathCause::Flame, true, 0, "OUT OF SHELLS!", "YELLOW WARNS. WAIT OR JUMP.",
             "0 SHELLS LEFT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        RenderSnapshot s;
        s.life = LifeState::Down;
        s.down_cause = c.cause;
        s.down_final = c.final;
        s.shells = c.shells;
        Framebuffer fb;
        draw_lost_shell_card(fb, s);
        EXPECT_TRUE(shows_text(fb, c.title, centre(c.title), 135, yellow));
        EXPECT_TRUE(shows_text(fb, c.hint, centre(c.hint), 148, white));
        EXPECT_TRUE(shows_text(fb, c.left, centre(c.left), 160, cyan));
        if (c.final) {
            EXPECT_TRUE(
                shows_text(fb, "LIRRA STILL NEEDS YOU. THREE FRESH SHELLS...", 60, 196, white));
        } else {
            EXPECT_TRUE(
                shows_text(fb, "YOUR SATCHEL AND PUZZLE PROGRESS ARE SAFE.", 66, 196, white));
        }
        EXPECT_EQ(pixel(fb, 42, 125), cyan);
        EXPECT_EQ(pixel(fb, 342, 205), cyan);
        EXPECT_EQ(pixel(fb, 343, 205), 0u);
        for (uint32_t i = 0; i < 3; ++i) {
            const int32_t cx = 168 + 24 * static_cast<int32_t>(i);
            SCOPED_TRACE(i);
            const bool kept = i < c.shells;
            EXPECT_EQ(pixel(fb, cx, 180), kept ? white : grey);
            EXPECT_EQ(pixel(fb, cx + 6, 180), kept ? white : grey);
            EXPECT_EQ(pixel(fb, cx, 188), kept ? white : grey);
            // The crack runs down a lost shell.
            EXPECT_EQ(pixel(fb, cx + 2, 174), kept ? white : 0u);
            EXPECT_EQ(pixel(fb, cx - 2, 180), kept ? white : 0u);
            EXPECT_EQ(pixel(fb, cx + 2, 185), kept ? white : 0u);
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
    game.pos.y = -1.7f;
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

// ---- The scene cache ----

TEST(SceneCache, KeptWhileDownAndEmptiedWhenAlive) {
    Framebuffer fb;
    Game game = lost(DeathCause::Creature, 10);
    draw_play_frame(fb, game, false, false);
    ASSERT_TRUE(fb.scene_cache.has_value());
    EXPECT_EQ(fb.scene_cache->room, 10u);
    EXPECT_EQ(fb.scene_cache->falls, 1u);
    EXPECT_FALSE(fb.scene_cache->rising);
    EXPECT_EQ(fb.scene_cache->pixels, scene_of(game, true).pixels);

    // The same key: the cached picture is copied back, not composed again.
    std::fill(fb.scene_cache->pixels.begin(), fb.scene_cache->pixels.end(), 0x123456u);
    game.down_ticks = 20;
    draw_play_frame(fb, game, false, false);
    EXPECT_EQ(pixel(fb, 0, 0), 0x123456u);

    // Another loss changes the key.
    game.falls = 2;
    draw_play_frame(fb, game, false, false);
    EXPECT_EQ(pixel(fb, 0, 0), 0u);
    EXPECT_EQ(fb.scene_cache->falls, 2u);

    // So does the respawn.
    std::fill(fb.scene_cache->pixels.begin(), fb.scene_cache->pixels.end(), 0x123456u);
    game.life = LifeState::Rising;
    draw_play_frame(fb, game, false, false);
    EXPECT_EQ(pixel(fb, 0, 0), 0u);
    EXPECT_TRUE(fb.scene_cache->rising);

    game.life = LifeState::Alive;
    draw_play_frame(fb, game, false, false);
    EXPECT_FALSE(fb.scene_cache.has_value());
}

// ---- Overlays ----

TEST(Overlays, HelpPauseAndFinished) {
    struct Case {
        bool help, paused, finished;
        const char* heading;
    };
    const std::array cases{
        Case{true, false, false, "A SPECTRUM ADVENTURE IN DEPTH"},
        Case{false, true, false, "PAUSED"},
        Case{true, true, false, "PAUSED"},
        Case{true, true, true, "MARROWIND RINGS AGAIN!"},
        Case{false, false, true, "MARROWIND RINGS AGAIN!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Game game = quiet_game(0);
        game.finished = c.finished;
        game.coins_collected = 5;
        game.falls = 2;
        Framebuffer fb;
        draw_play_frame(fb, game, c.help, c.paused);
        EXPECT_TRUE(shows_text(fb, c.heading, centre(c.heading), 68, yellow));
        EXPECT_EQ(pixel(fb, 34, 57), cyan);
        EXPECT_EQ(pixel(fb, 350, 185), cyan);
        EXPECT_EQ(pixel(fb, 34, 120), cyan);
        EXPECT_EQ(pixel(fb, 35, 58), 0u);
        EXPECT_EQ(pixel(fb, 349, 184), 0u);
        const std::string first = "ARROWS / WASD: ONE AXIS AT A TIME";
        EXPECT_EQ(shows_text(fb, first, centre(first), 88, white), !c.finished);
        EXPECT_EQ(shows_text(fb, "ESC: CLOSE HELP / QUIT", 126, 172, white), !c.finished);
        const std::string tally = "COINS 5/30    FALLS 2";
        EXPECT_EQ(shows_text(fb, tally, centre(tally), 94, white), c.finished);
        EXPECT_EQ(shows_text(fb, "VORN'S SPELL IS BROKEN. LIRRA IS FREE!", 78, 113, cyan),
                  c.finished);
        EXPECT_EQ(shows_text(fb, "PRESS R FOR ANOTHER ADVENTURE", 105, 132, green), c.finished);
    }
}

TEST(Overlays, EveryControlLineOfTheHelpPage) {
    const std::array<const char*, 8> lines{
        "ARROWS / WASD: ONE AXIS AT A TIME",     "SPACE: JUMP IN YOUR TRAVEL DIRECTION",
        "ENTER: TAKE / USE / DROP AN OBJECT",    "TAB: ROTATE THE THREE-OBJECT SATCHEL",
        "-/+: MUSIC VOLUME   M: MUTE ALL",       "F1: MAP  F2: PIXEL SYNC  F3: STORY",
        "H: HELP  P: PAUSE  M: SOUND  R: RESET", "ESC: CLOSE HELP / QUIT",
    };
    Framebuffer fb;
    draw_play_frame(fb, quiet_game(0), true, false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_TRUE(
            shows_text(fb, lines[i], centre(lines[i]), 88 + 12 * static_cast<int32_t>(i), white));
    }
}

TEST(PlayFrame, AliveWithoutOverlaysIsExactlyTheComposedScene) {
    for (const RoomId room : {0, 5, 14, 29}) {
        SCOPED_TRACE(room);
        Game game = quiet_game(room);
        game.message_timer = 2.0f;
        game.clock = 3.3f;
        Framebuffer fb;
        draw_play_frame(fb, game, false, false);
        EXPECT_EQ(fb.pixels, scene_of(game, true).pixels);
    }
}

// ---- Extreme states stay on the planes ----

TEST(PlayFrame, ExtremePositionsAndFieldsAreClipped) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::array<Pos, 7> positions{{{1e30f, 0.0f, 6.0f},
                                        {-1e30f, -1e30f, -1e30f},
                                        {inf, -inf, inf},
                                        {nan, nan, nan},
                                        {3e9f, 2e9f, -3e9f},
                                        {18.0f, 40.0f, 10.0f},
                                        {-5.0f, -9.0f, 20.0f}}};
    const std::array<DeathCause, 2> causes{DeathCause::Fall, DeathCause::Drown};
    for (const RoomId room : {0, 1, 5, 14, 29}) {
        for (const Pos& pos : positions) {
            for (const DeathCause cause : causes) {
                for (const uint16_t ticks : {0, 100, 300, 65535}) {
                    SCOPED_TRACE(std::to_string(room) + " " + std::to_string(pos.x) + " " +
                                 std::to_string(ticks));
                    Game game = quiet_game(room);
                    kill(game, cause);
                    game.pos = pos;
                    game.down_ticks = ticks;
                    game.life = ticks > 400 ? LifeState::Rising : LifeState::Down;
                    game.air = -inf;
                    game.coins_collected = std::numeric_limits<int32_t>::min();
                    game.shells = std::numeric_limits<uint32_t>::max();
                    Framebuffer fb;
                    draw_play_frame(fb, game, ticks == 300, false);
                    game.life = LifeState::Alive;
                    game.air = 1e30f;
                    game.rolling = true;
                    game.tumble = -1e30f;  // a non-finite angle is the sprite code's to refuse
                    game.message = std::string(5000, 'M');
                    game.message_timer = 1.0f;
                    draw_play_frame(fb, game, false, ticks == 100);
                    ASSERT_EQ(fb.pixels.size(), static_cast<std::size_t>(screen_pixels));
                    ASSERT_EQ(fb.depth.size(), static_cast<std::size_t>(screen_pixels));
                }
            }
        }
    }
}

TEST(PlayFrame, AScatteredSceneLongerThanTheInlineListKeepsEveryItem) {
    // Ninety objects in one scene: more than the list keeps on the stack.
    Game game = quiet_game(0, 3.0f, 9.5f);
    game.floor_objects.clear();
    for (int i = 0; i < 90; ++i)
        game.floor_objects.push_back(
            {.room = 0, .pos = {0.2f * static_cast<float>(i), 0.0f, 5.0f}, .item = Item::Pearl});
    Framebuffer fb;
    const RenderSnapshot s = copy_drawable_state(game);
    std::vector<DrawItem> items(draw_list_bound(s));
    items.resize(build_draw_list(fb, s, items));
    EXPECT_EQ(
        std::count_if(items.begin(), items.end(), [](const DrawItem& i) { return i.kind == 9; }),
        90);
    draw_play_frame(fb, game, false, false);
    EXPECT_TRUE(shows_text(fb, "THE ORCHARD", 159, 19, cyan));
}

}  // namespace
}  // namespace pelko
