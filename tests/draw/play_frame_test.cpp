// SPDX-License-Identifier: MIT
// The play frame: the pixel-sync hold, the drawing copy, the scene cache, the
// overlays, and extreme states kept on the planes.
#include "draw/play_frame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "draw/scene_parts.hpp"
#include "frame_test_util.hpp"
#include "sim/hazards.hpp"

namespace pelko {
namespace {

using test::centre;
using test::lost;
using test::pixel;
using test::quiet_game;
using test::scene_of;
using test::shows_text;

// Packed 0xRRGGBB colours that the overlay checks compare against exactly.
constexpr uint32_t white = 0xFFFFFF, green = 0x00FF00, yellow = 0xFFFF00, cyan = 0x00FFFF;

// ---- The pixel-sync hold ----

TEST(PixelSyncHold, HoldsTheHeroUntilHeMovesAWholePixelOrChangesPose) {
    // change edits a copy of the game after a first snapshot has seeded the hold. held says
    // whether the drawn hero must still be the first one.
    struct Case {
        const char* what;
        void (*change)(Game&);
        bool held;
    };
    const std::array cases{
        Case{"less than a pixel", [](Game& g) { g.hero.pos.x = 3.03f; }, true},
        Case{"a whole pixel", [](Game& g) { g.hero.pos.x = 3.07f; }, false},
        Case{"a new facing", [](Game& g) { g.hero.pos.x = 3.03f, g.hero.facing = Facing::Left; },
             false},
        Case{"leaving the ground", [](Game& g) { g.hero.pos.x = 3.03f, g.hero.on_ground = false; },
             false},
        Case{"a step begun", [](Game& g) { g.hero.pos.x = 3.03f, g.hero.step_dir = Facing::Right; },
             false},
        Case{"the start of a rise", [](Game& g) { g.hero.pos.x = 3.03f, g.hero.vy = 0.5f; }, false},
        Case{"a walk frame alone", [](Game& g) { g.hero.pos.x = 3.03f, g.hero.walk_frame = 3; },
             true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameMemory memory;
        // The position, clock 1.0 and the first snapshot together set the pose that later frames
        // are measured against; that snapshot's result is not needed.
        Game game = quiet_game(0, 3.0f, 6.0f);
        game.clock = 1.0f;
        make_render_snapshot(memory, game);
        Game moved = game;
        moved.clock = 1.01f;
        c.change(moved);
        const RenderSnapshot s = make_render_snapshot(memory, moved);
        // A held hero must match the drawable state of the earlier game; otherwise it must match
        // the changed one exactly.
        const HeroMotion expected =
            c.held ? copy_drawable_state(game).hero : copy_drawable_state(moved).hero;
        EXPECT_EQ(s.hero, expected);
        // A held pose stays held on the next frame too, until it changes.
        if (c.held) {
            // Drawing the unchanged state again must not release the hold, so the hold lasts until
            // something worth a new pose happens.
            EXPECT_EQ(make_render_snapshot(memory, moved).hero, expected);
        }
    }
}

// While rolling, the hold compares which eighth of a turn the angle falls in, not the raw angle.
// 0.1 and 0.7 are both below 0.785, so 0.1 stays drawn; 0.9 crosses into the next eighth and is
// drawn live.
TEST(PixelSyncHold, RollingKeepsItsEighthOfATurn) {
    FrameMemory memory;
    Game game = quiet_game(0, 3.0f, 6.0f);
    game.hero.rolling = true;
    game.hero.tumble = 0.1f;
    make_render_snapshot(memory, game);
    game.hero.tumble = 0.7f;  // still the first eighth (0 .. 0.785)
    EXPECT_FLOAT_EQ(make_render_snapshot(memory, game).hero.tumble, 0.1f);
    game.hero.tumble = 0.9f;  // the second eighth
    EXPECT_FLOAT_EQ(make_render_snapshot(memory, game).hero.tumble, 0.9f);
}

// With pixel sync off, a sub-pixel move (3.0 to 3.03) and an unrounded clock (1.037) both reach
// the snapshot as they are.
TEST(PixelSyncHold, SmoothModeDrawsTheLiveStateAndClock) {
    FrameMemory memory;
    memory.set_pixel_sync(false);
    Game game = quiet_game(0, 3.0f, 6.0f);
    game.clock = 1.037f;
    make_render_snapshot(memory, game);
    game.hero.pos.x = 3.03f;
    const RenderSnapshot s = make_render_snapshot(memory, game);
    EXPECT_FLOAT_EQ(s.hero.pos.x, 3.03f);
    EXPECT_FLOAT_EQ(s.clock, 1.037f);
}

// The drawn clock is floored to 1/50 s steps: 0.037 * 50 = 1.85 floors to 1, giving 0.02, and
// 1.019 gives 1.0. The hold itself still records the raw clock.
TEST(PixelSyncHold, ClockStepsAt50HzUnderPixelSync) {
    FrameMemory memory;
    Game game = quiet_game(0);
    for (const auto& [clock, drawn] : std::vector<std::array<float, 2>>{
             {0.037f, 0.02f}, {0.04f, 0.04f}, {1.019f, 1.0f}, {2.0f, 2.0f}}) {
        game.clock = clock;
        EXPECT_NEAR(make_render_snapshot(memory, game).clock, drawn, 1e-6f) << clock;
        EXPECT_FLOAT_EQ(memory.sync_hold.clock, clock);
    }
}

// Moving to another room, or a clock earlier than the held one, rebuilds the hold. The hero at
// 3.03 is then drawn live even though that move alone would have been held.
TEST(PixelSyncHold, SceneChangeAndTimeGoingBackDiscardTheHold) {
    struct Case {
        const char* what;
        RoomId room;
        float clock;
    };
    for (const Case& c : {Case{"another scene", 2, 1.5f}, Case{"the clock went back", 0, 0.5f}}) {
        SCOPED_TRACE(c.what);
        FrameMemory memory;
        Game game = quiet_game(0, 3.0f, 6.0f);
        game.clock = 1.0f;
        make_render_snapshot(memory, game);
        // A dummy creature is added so that an empty list afterwards proves the hold was reset and
        // not merely carried over.
        memory.sync_hold.creatures.push_back(ActorSnapshot{});
        game.room = c.room;
        game.clock = c.clock;
        game.hero.pos.x = 3.03f;  // the same pixel as the held pose
        const RenderSnapshot s = make_render_snapshot(memory, game);
        EXPECT_FLOAT_EQ(s.hero.pos.x, 3.03f);
        EXPECT_TRUE(memory.sync_hold.creatures.empty());
        EXPECT_EQ(memory.sync_hold.valid, 1);
        EXPECT_EQ(memory.sync_hold.room, c.room);
    }
}

// After cloning, shrinking the clone's lists and growing its message must leave the original's
// message, floor objects and coin count as they were.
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

// A new FrameMemory has pixel sync on, no valid hold, no scene cache and no face or tree traces.
TEST(FrameMemory, StartsWithPixelSyncOnAndNothingKept) {
    const FrameMemory memory;
    EXPECT_TRUE(memory.pixel_sync);
    EXPECT_EQ(memory.sync_hold.valid, 0);
    EXPECT_FALSE(memory.sync_hold.hero.has_value());
    EXPECT_TRUE(memory.sync_hold.creatures.empty());
    EXPECT_FALSE(memory.scene_cache.has_value());
    EXPECT_TRUE(memory.faces.traces.empty());
    EXPECT_TRUE(memory.trees.traces.empty());
}

// ---- The scene cache ----

TEST(SceneCache, KeptWhileDownAndEmptiedWhenAlive) {
    Framebuffer fb;
    FrameMemory memory;
    // While the hero is down, the cache is keyed by room, falls and rising, and it holds the same
    // pixels as the fully composed scene.
    Game game = lost(DeathCause::Creature, 10);
    draw_play_frame(fb, memory, game);
    ASSERT_TRUE(memory.scene_cache.has_value());
    EXPECT_EQ(memory.scene_cache->room, 10u);
    EXPECT_EQ(memory.scene_cache->falls, 1u);
    EXPECT_FALSE(memory.scene_cache->rising);
    EXPECT_EQ(memory.scene_cache->pixels, scene_of(game, true).pixels);

    // The same key: the cached picture is copied back, not composed again.
    std::fill(memory.scene_cache->pixels.begin(), memory.scene_cache->pixels.end(), 0x123456u);
    // Only down_ticks changes, so the key is unchanged: the marker colour reaching the frame
    // proves the cached pixels were copied back.
    game.down_ticks = 20;
    draw_play_frame(fb, memory, game);
    EXPECT_EQ(pixel(fb, 0, 0), 0x123456u);

    // Another loss changes the key.
    game.falls = 2;
    draw_play_frame(fb, memory, game);
    // A new falls count recomposes the scene, and its corner pixel is black again.
    EXPECT_EQ(pixel(fb, 0, 0), 0u);
    EXPECT_EQ(memory.scene_cache->falls, 2u);

    // So does the respawn.
    std::fill(memory.scene_cache->pixels.begin(), memory.scene_cache->pixels.end(), 0x123456u);
    // Rising belongs to the key too, so the respawn also recomposes rather than reusing the downed
    // picture.
    game.life = LifeState::Rising;
    draw_play_frame(fb, memory, game);
    EXPECT_EQ(pixel(fb, 0, 0), 0u);
    EXPECT_TRUE(memory.scene_cache->rising);

    // Back alive, the cache is dropped entirely rather than kept for the next loss.
    game.life = LifeState::Alive;
    draw_play_frame(fb, memory, game);
    EXPECT_FALSE(memory.scene_cache.has_value());
}

// ---- Overlays ----

TEST(Overlays, HelpPauseAndFinished) {
    // heading_y defaults to the help and finished heading row. Plain pause raises the heading to y
    // 61 so the resume line fits at y 71.
    struct Case {
        Overlay overlay;
        bool paused, finished;
        const char* heading;
        int32_t heading_y = 68;
        bool resume_line = false;  // "PRESS P TO GO ON" under the heading
    };
    // Finished overrides both help and pause. Pause over help shows PAUSED at the help row with no
    // resume line, and the help body stays visible.
    const std::array cases{
        Case{Overlay::Help, false, false, "A SPECTRUM ADVENTURE IN DEPTH"},
        Case{Overlay::None, true, false, "PAUSED", 61, true},
        Case{Overlay::Help, true, false, "PAUSED"},
        Case{Overlay::Help, true, true, "MARROWIND RINGS AGAIN!"},
        Case{Overlay::None, false, true, "MARROWIND RINGS AGAIN!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Game game = quiet_game(0);
        game.finished = c.finished;
        // These give the finished tally "COINS 5/30    FALLS 2".
        game.coins_collected = 5;
        game.falls = 2;
        Framebuffer fb;
        FrameMemory memory;
        draw_play_frame(fb, memory, game, {.overlay = c.overlay, .paused = c.paused});
        EXPECT_TRUE(shows_text(fb, c.heading, centre(c.heading), c.heading_y, yellow));
        const std::string resume = "PRESS P TO GO ON";
        EXPECT_EQ(shows_text(fb, resume, centre(resume), 71, green), c.resume_line);
        // Points on the cyan panel outline and just inside it (black) fix one panel shape for
        // every overlay case.
        EXPECT_EQ(pixel(fb, 34, 57), cyan);
        EXPECT_EQ(pixel(fb, 350, 185), cyan);
        EXPECT_EQ(pixel(fb, 34, 120), cyan);
        EXPECT_EQ(pixel(fb, 35, 58), 0u);
        EXPECT_EQ(pixel(fb, 349, 184), 0u);
        const std::string first = "ARROWS / WASD: ONE AXIS AT A TIME";
        EXPECT_EQ(shows_text(fb, first, centre(first), 88, white), !c.finished);
        const std::string last = "ESC: CLOSE  ESC TWICE: QUIT  R TWICE: START OVER";
        // 48 is this 48-character line's centred x, (384 - 288) / 2.
        EXPECT_EQ(shows_text(fb, last, 48, 172, white), !c.finished);
        const std::string tally = "COINS 5/30    FALLS 2";
        EXPECT_EQ(shows_text(fb, tally, centre(tally), 94, white), c.finished);
        EXPECT_EQ(shows_text(fb, "VORN'S SPELL IS BROKEN. LIRRA IS FREE!", 78, 113, cyan),
                  c.finished);
        EXPECT_EQ(shows_text(fb, "PRESS R FOR ANOTHER ADVENTURE", 105, 132, green), c.finished);
    }
}

// Help lines are centred at y 88 + 12 * i, so the eighth line falls at 88 + 84 = 172, the row the
// previous test checks.
TEST(Overlays, EveryControlLineOfTheHelpPage) {
    const std::array<const char*, 8> lines{
        "ARROWS / WASD: ONE AXIS AT A TIME",   "SPACE: JUMP IN YOUR TRAVEL DIRECTION",
        "ENTER: TAKE / USE / DROP AN OBJECT",  "TAB: ROTATE THE THREE-OBJECT SATCHEL",
        "-/+: MUSIC VOLUME   M: MUTE ALL",     "F1: MAP  F2: PIXEL SYNC  F3: STORY",
        "H: HELP  P: PAUSE  F11: FULL SCREEN", "ESC: CLOSE  ESC TWICE: QUIT  R TWICE: START OVER",
    };
    Framebuffer fb;
    FrameMemory memory;
    draw_play_frame(fb, memory, quiet_game(0), {.overlay = Overlay::Help});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_TRUE(
            shows_text(fb, lines[i], centre(lines[i]), 88 + 12 * static_cast<int32_t>(i), white));
    }
}

// With the hero alive and no overlay, nothing is drawn beyond the composed scene, even with a
// message timer running, in every sampled room.
TEST(PlayFrame, AliveWithoutOverlaysIsExactlyTheComposedScene) {
    for (const RoomId room : {0, 5, 14, 29}) {
        SCOPED_TRACE(room);
        Game game = quiet_game(room);
        game.message_timer = 2.0f;
        game.clock = 3.3f;
        Framebuffer fb;
        FrameMemory memory;
        draw_play_frame(fb, memory, game);
        EXPECT_EQ(fb.pixels, scene_of(game, true).pixels);
    }
}

// The map and the journal are pages of their own, drawn over the frame by the
// screen that shows them: under them the play frame is the plain scene.
TEST(PlayFrame, TheMapAndJournalLeaveThePlayFrameBare) {
    const Game game = quiet_game(5);
    // Requesting the map or journal overlay here must leave the frame identical to the bare scene.
    for (const Overlay page : {Overlay::Map, Overlay::Journal}) {
        SCOPED_TRACE(static_cast<int>(page));
        Framebuffer fb;
        FrameMemory memory;
        draw_play_frame(fb, memory, game, {.overlay = page});
        EXPECT_EQ(fb.pixels, scene_of(game, true).pixels);
    }
}

// ---- Extreme states stay on the planes ----

TEST(PlayFrame, ExtremePositionsAndFieldsAreClipped) {
    // 5 rooms × 7 positions × 2 causes × 4 tick counts gives 280 runs of two draws each, sharing
    // one FrameMemory. Only the buffer sizes are asserted, so each run must finish without
    // breaking the frame.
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
                    game.hero.pos = pos;
                    game.down_ticks = ticks;
                    // Only 65535 exceeds 400, so only that tick count is drawn while rising.
                    game.life = ticks > 400 ? LifeState::Rising : LifeState::Down;
                    game.air = -inf;
                    game.coins_collected = std::numeric_limits<int32_t>::min();
                    game.shells = std::numeric_limits<uint32_t>::max();
                    Framebuffer fb;
                    FrameMemory memory;
                    draw_play_frame(fb, memory, game,
                                    {.overlay = ticks == 300 ? Overlay::Help : Overlay::None});
                    game.life = LifeState::Alive;
                    game.air = 1e30f;
                    game.hero.rolling = true;
                    game.hero.tumble = -1e30f;  // a non-finite angle is the sprite code's to refuse
                    // A message far wider than the screen, drawn with its timer running.
                    game.message = std::string(5000, 'M');
                    game.message_timer = 1.0f;
                    draw_play_frame(fb, memory, game, {.paused = ticks == 100});
                    ASSERT_EQ(fb.pixels.size(), static_cast<std::size_t>(screen_pixels));
                    ASSERT_EQ(fb.depth.size(), static_cast<std::size_t>(screen_pixels));
                }
            }
        }
    }
}

// The objects are spread 0.2 apart, from x 0 to 17.8, all in scene 0.
TEST(PlayFrame, AScatteredSceneLongerThanTheInlineListKeepsEveryItem) {
    // Ninety objects in one scene: more than the list keeps on the stack.
    Game game = quiet_game(0, 3.0f, 9.5f);
    game.floor_objects.clear();
    for (int i = 0; i < 90; ++i)
        game.floor_objects.push_back(
            {.room = 0, .pos = {0.2f * static_cast<float>(i), 0.0f, 5.0f}, .item = Item::Pearl});
    Framebuffer fb;
    FrameMemory memory;
    const RenderSnapshot s = copy_drawable_state(game);
    // draw_list_bound sizes the buffer and build_draw_list returns how many entries it filled, so
    // the resize keeps only those.
    std::vector<DrawItem> items(draw_list_bound(s));
    items.resize(build_draw_list(memory, s, items));
    // Exactly 90 entries of this kind must come back, one per object placed, so none are lost when
    // the list outgrows its inline storage.
    EXPECT_EQ(
        std::count_if(items.begin(), items.end(), [](const DrawItem& i) { return i.kind == 9; }),
        90);
    draw_play_frame(fb, memory, game);
    // The full draw still finishes and shows the scene name. "THE ORCHARD" has 11 characters,
    // which is centred at (384 - 66) / 2 = 159.
    EXPECT_TRUE(shows_text(fb, "THE ORCHARD", 159, 19, cyan));
}

}  // namespace
}  // namespace pelko
