// SPDX-License-Identifier: MIT
// Time stepping of the main loop: the tick accumulator, the press edges that
// only the first tick of a pass sees, and free play.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "main/frame_timing.hpp"
#include "shell_driver.hpp"
#include "sim/hazards.hpp"

namespace pelko {
namespace {

using testing::ShellDriver;

TEST(FrameStep, IsRealTimeCappedAndNeverNegative) {
    struct Case {
        int64_t nanoseconds;
        float seconds;
    };
    constexpr std::array<Case, 5> cases{{
        {.nanoseconds = -5'000'000, .seconds = 0.0f},  // the clock went backwards
        {.nanoseconds = 0, .seconds = 0.0f},
        {.nanoseconds = 16'666'667, .seconds = 0.016666667f},
        {.nanoseconds = 100'000'000, .seconds = 0.1f},
        {.nanoseconds = 500'000'000, .seconds = 0.1f},  // a stall
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nanoseconds);
        EXPECT_FLOAT_EQ(frame_step(c.nanoseconds), c.seconds);
    }
}

TEST(TickAccumulator, AStallOfHalfASecondRunsTwelveTicks) {
    ShellDriver run;
    run.pass(frame_step(500'000'000));
    EXPECT_EQ(run.ticks.size(), 12u);
}

// A leftover a hair under one tick plus a capped step is still under thirteen
// ticks, but the float sums of the accumulator reach a thirteenth; the pass runs
// twelve, and what waits for the next pass stays under one tick.
TEST(TickAccumulator, AStallAfterALeftoverOfAlmostATickStillRunsTwelveTicks) {
    ShellDriver run;
    run.shell.tick_accumulator = 0.008333329f;  // below tick_seconds
    ASSERT_LT(run.shell.tick_accumulator, tick_seconds);
    run.pass(frame_step(3'000'000'000));
    EXPECT_EQ(run.ticks.size(), 12u);
    EXPECT_LT(run.shell.tick_accumulator, tick_seconds);
    EXPECT_GT(run.shell.tick_accumulator, 0.0083f);
    run.pass(1.0f / 60.0f);
    EXPECT_EQ(run.ticks.size(), 14u);
}

TEST(TickAccumulator, SixtyHertzPassesRunTwoTicksEachAndFastPassesKeepTheRest) {
    ShellDriver run;
    for (int i = 0; i < 60; ++i) run.pass(1.0f / 60.0f);
    EXPECT_EQ(run.ticks.size(), 120u);

    // At 240 Hz only every second pass runs a tick.
    ShellDriver fast;
    fast.pass(1.0f / 240.0f);
    EXPECT_TRUE(fast.ticks.empty());
    fast.pass(1.0f / 240.0f);
    EXPECT_EQ(fast.ticks.size(), 1u);
}

TEST(TickAccumulator, OnlyTheFirstTickOfAPassSeesThePresses) {
    ShellDriver run;
    run.down(Key::Right).down(Key::Space).tap(Key::Return).tap(Key::Tab);
    run.pass(0.05f);  // six ticks
    ASSERT_EQ(run.ticks.size(), 6u);
    EXPECT_EQ(run.ticks[0], (Actions{.jump_pressed = true,
                                     .jump_held = true,
                                     .use_pressed = true,
                                     .rotate_pressed = true,
                                     .direction = Facing::Right}));
    for (std::size_t i = 1; i < run.ticks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(run.ticks[i],
                  (Actions{.jump_pressed = false, .jump_held = true, .direction = Facing::Right}));
    }
}

TEST(TickAccumulator, APressInAPassWithoutATickStaysPending) {
    ShellDriver run;
    run.tap(Key::Space);  // down and up within one short pass
    run.pass(1.0f / 240.0f);
    EXPECT_TRUE(run.ticks.empty());
    run.pass(1.0f / 240.0f);
    ASSERT_EQ(run.ticks.size(), 1u);
    EXPECT_TRUE(run.ticks[0].jump_pressed);
    EXPECT_FALSE(run.ticks[0].jump_held);  // the key is up by now
}

// Each overlay or the pause stops the simulation; closing it resumes without
// catching up the time spent behind it.
TEST(FreePlay, OverlaysAndPauseStopTheAccumulatorWithoutCatchUp) {
    constexpr std::array<Key, 4> toggles{Key::P, Key::H, Key::F1, Key::F3};
    for (const Key toggle : toggles) {
        SCOPED_TRACE(static_cast<int32_t>(toggle));
        ShellDriver run;
        run.pass(1.0f / 240.0f);  // half a tick banked
        run.tap(toggle).pass(0.1f);
        run.pass(0.1f);
        EXPECT_FALSE(free_play(run.shell));
        EXPECT_TRUE(run.ticks.empty());
        EXPECT_EQ(run.shell.tick_accumulator, 0.0f);
        run.tap(toggle).pass(1.0f / 120.0f);
        EXPECT_TRUE(free_play(run.shell));
        EXPECT_EQ(run.ticks.size(), 1u);
    }
}

TEST(FreePlay, PressesMadeWhilePausedAreDropped) {
    ShellDriver run;
    run.tap(Key::P).pass();
    run.tap(Key::Space).tap(Key::Return).tap(Key::Tab).pass();
    run.tap(Key::P).pass(1.0f / 120.0f);
    ASSERT_EQ(run.ticks.size(), 1u);
    EXPECT_EQ(run.ticks[0], Actions{});
}

TEST(FreePlay, DirectionsAreHeldButNotActedOnBehindAnOverlay) {
    ShellDriver run;
    run.tap(Key::H).down(Key::Right).pass(0.1f);
    EXPECT_TRUE(run.ticks.empty());
    run.tap(Key::H).pass(1.0f / 120.0f);
    ASSERT_EQ(run.ticks.size(), 1u);
    EXPECT_EQ(run.ticks[0].direction, Facing::Right);
}

// The key that starts the game from the title must not also jump, however
// long it is held into play.
TEST(JumpLatch, TheStartKeyHeldIntoPlayNeverJumps) {
    constexpr std::array<Key, 2> start_keys{Key::Space, Key::Return};
    for (const Key start : start_keys) {
        SCOPED_TRACE(static_cast<int32_t>(start));
        ShellDriver run(/*show_title=*/true);
        run.down(start).pass();
        EXPECT_EQ(run.shell.screen, Screen::Play);
        for (int i = 0; i < 30; ++i) run.pass();
        ASSERT_FALSE(run.ticks.empty());
        for (const Actions& actions : run.ticks) {
            EXPECT_FALSE(actions.jump_pressed);
            EXPECT_FALSE(actions.jump_held);
            EXPECT_FALSE(actions.use_pressed);
        }
        run.up(start).pass();
        run.ticks.clear();
        run.down(Key::Space).pass(1.0f / 120.0f);
        ASSERT_EQ(run.ticks.size(), 1u);
        EXPECT_TRUE(run.ticks[0].jump_pressed);
        EXPECT_TRUE(run.ticks[0].jump_held);
    }
}

TEST(JumpLatch, EnterAloneNeverHoldsAJump) {
    ShellDriver run;
    run.down(Key::Return).pass(1.0f / 120.0f);
    ASSERT_EQ(run.ticks.size(), 1u);
    EXPECT_TRUE(run.ticks[0].use_pressed);
    EXPECT_FALSE(run.ticks[0].jump_held);
}

// ---- Presses while Pelko is lost ----

// From the lost shell to the return of control no press reaches a tick, and
// none is kept for afterwards: Enter on the card must not drop an object at
// the checkpoint once he is back.
TEST(LostShell, PressesMadeWhileHeIsLostAreDropped) {
    for (const LifeState lost : {LifeState::Down, LifeState::Rising}) {
        SCOPED_TRACE(static_cast<int>(lost));
        ShellDriver run;
        run.shell.game.life = lost;
        run.tap(Key::Return).tap(Key::Tab).tap(Key::Space).pass();
        run.tap(Key::Return).pass(1.0f / 240.0f);  // a pass that runs no tick
        run.shell.game.life = LifeState::Alive;
        run.pass();
        ASSERT_EQ(run.ticks.size(), 4u);
        for (const Actions& actions : run.ticks) EXPECT_EQ(actions, Actions{});

        run.tap(Key::Return).pass(1.0f / 120.0f);  // once he is back, a press acts
        ASSERT_EQ(run.ticks.size(), 5u);
        EXPECT_TRUE(run.ticks.back().use_pressed);
    }
}

// A jump key held from the lost-shell card into play does not jump him off
// the checkpoint; let go and pressed again, it jumps.
TEST(LostShell, AJumpHeldThroughTheSequenceWaitsForANewPress) {
    for (const bool by_pad : {false, true}) {
        SCOPED_TRACE(by_pad ? "pad A" : "Space");
        ShellDriver run;
        run.simulate = true;
        Game& game = run.shell.game;
        game.satchel.push_back(Item::Crowbar);
        kill(game, DeathCause::Creature);
        run.pass();
        if (by_pad) {
            run.pad.a = true;
        } else {
            run.down(Key::Space);
        }
        run.tap(Key::Return);
        while (game.life != LifeState::Alive) ASSERT_TRUE(run.pass());
        for (int i = 0; i < 30; ++i) run.pass();
        EXPECT_TRUE(game.hero.on_ground);
        EXPECT_EQ(game.hero.pos, game.checkpoint_pos);
        EXPECT_EQ(game.satchel.size(), 1u);  // the Enter on the card dropped nothing

        if (by_pad) {
            run.pad.a = false;
        } else {
            run.up(Key::Space);
        }
        run.pass();
        if (by_pad) {
            run.pad.a = true;
        } else {
            run.down(Key::Space);
        }
        run.pass();
        EXPECT_FALSE(game.hero.on_ground);
    }
}

}  // namespace
}  // namespace pelko
