// SPDX-License-Identifier: MIT
// Walking steps, jumps, tumbling and landing, step-ups, edges and the steer window.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "hero_driver.hpp"
#include "sim/motion.hpp"

namespace pelko {
namespace {

using test::count_cue;
using test::hold;
using test::jump_press;
using test::run;
using test::standing_in;
using test::ticks_until;

TEST(StartStep, EndsAtTheNextHalfUnitLine) {
    struct Case {
        float from;
        Facing dir;
        float to;
    };
    // Steps end on the next half-unit line in the direction of travel. Standing on a line, for
    // example at 3.0, the step goes a whole half unit to 3.5. From 3.25 it only goes to 3.5.
    constexpr std::array<Case, 6> cases{{
        {3.0f, Facing::Right, 3.5f},
        {3.25f, Facing::Right, 3.5f},
        {3.5f, Facing::Right, 4.0f},
        {3.0f, Facing::Left, 2.5f},
        {3.25f, Facing::Left, 3.0f},
        {3.4995f, Facing::Right, 4.0f},  // within 0.001 of a line counts as on it
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << facing_name(c.dir));
        Game game = standing_in(0, {c.from, 0.0f, 6.0f});
        start_step(game, c.dir);
        EXPECT_EQ(game.hero.step_dir, c.dir);
        EXPECT_EQ(game.hero.travel_dir, c.dir);
        EXPECT_EQ(game.hero.step_target.x, c.to);
        EXPECT_EQ(game.hero.step_target.z, 6.0f);
    }
    // Depth steps use the same grid in z.
    Game game = standing_in(0, {3.0f, 0.0f, 6.25f});
    start_step(game, Facing::Front);
    EXPECT_EQ(game.hero.step_target.z, 6.5f);
    EXPECT_EQ(game.hero.step_target.x, 3.0f);
}

TEST(Walking, OneStepTakesTwentyTicksAshoreAndTwentyEightUnderWater) {
    struct Case {
        RoomId room;
        int ticks;
        float last_move;
    };
    constexpr std::array<Case, 2> cases{{{0, 20, 0.025f}, {13, 28, 0.014f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        Game game = standing_in(c.room, {3.0f, 0.0f, 6.0f});
        // A single tick of holding a direction starts a step, which then runs to its end with no
        // input.
        tick(game, hold(Facing::Right));  // one press starts one step
        // The count includes the press tick plus the ticks until the step ends. For example,
        // ashore that is 1 + 19 = 20.
        const int n = 1 + ticks_until(game, {}, [&] { return game.hero.step_dir == Facing::None; });
        EXPECT_EQ(n, c.ticks);
        EXPECT_NEAR(game.hero.pos.x, 3.5f, 0.0001f);
        // A finished step leaves the walk frame at 4 and clears the travel direction.
        EXPECT_EQ(game.hero.walk_frame, 4);
        EXPECT_EQ(game.hero.travel_dir, Facing::None);
    }
    // The last tick under water moves only what is left of the half unit.
    Game game = standing_in(13, {3.0f, 0.0f, 6.0f});
    tick(game, hold(Facing::Right));
    // 1 + 26 ticks leave the step one tick from its end. The final tick moves only the remainder
    // of the half unit.
    run(game, {}, 26);
    const float before = game.hero.pos.x;
    tick(game, {});
    EXPECT_NEAR(game.hero.pos.x - before, 0.014f, 0.00001f);
    EXPECT_EQ(game.hero.step_dir, Facing::None);
}

TEST(Walking, HeldDirectionWalksOnWithoutPausingAndStopsAtTheNextLine) {
    Game game = standing_in(0, {3.0f, 0.0f, 6.0f});
    // 130 ticks at 0.025 per tick cover 3.25 units, from 3.0 to 6.25.
    for (int n = 0; n < 130; ++n) {
        const float before = game.hero.pos.x;
        tick(game, hold(Facing::Right));
        ASSERT_NEAR(game.hero.pos.x - before, 0.025f, 0.00001f) << "tick " << n;
    }
    EXPECT_NEAR(game.hero.pos.x, 6.25f, 0.001f);  // 3 units per second
    // The walk frame advances every 5 ticks and cycles through 8 frames, so 130 ticks give frame
    // 26 % 8 = 2.
    EXPECT_EQ(game.hero.walk_frame, (130 / 5) % 8);
    const int n = ticks_until(game, {}, [&] { return game.hero.step_dir == Facing::None; });
    // Released at 6.25, the step runs on to 6.5. That is 0.25 / 0.025 = 10 ticks.
    EXPECT_EQ(n, 10);
    EXPECT_NEAR(game.hero.pos.x, 6.5f, 0.0001f);
    run(game, {}, 30);
    EXPECT_NEAR(game.hero.pos.x, 6.5f, 0.0001f);
}

TEST(Jumping, FlatJumpsLandUprightAndRepeatWhileHeld) {
    struct Case {
        RoomId room;
        int ticks;
        float peak;
    };
    // A flat jump takes 98 ticks ashore and 153 under water, peaking at 1.57 and 1.72
    // respectively.
    constexpr std::array<Case, 2> cases{{{0, 98, 1.57f}, {13, 153, 1.72f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        Game game = standing_in(c.room, {3.0f, 0.0f, 6.0f});
        Actions held = jump_press();
        tick(game, held);
        ASSERT_FALSE(game.hero.on_ground);
        EXPECT_EQ(count_cue(game, SoundCue::Jump), 1);
        // From here on jump is held but not pressed. Each landing must still start the next jump.
        held.jump_pressed = false;
        float peak = game.hero.pos.y;
        for (int jump = 0; jump < 3; ++jump) {
            game.cues.clear();
            const int n = ticks_until(game, held, [&] {
                peak = std::max(peak, game.hero.pos.y);
                return count_cue(game, SoundCue::Land) > 0;
            });
            // The first jump's take-off tick was spent before the loop, so it is added back. The
            // later jumps take off on their landing ticks inside the count.
            EXPECT_EQ(n + (jump == 0 ? 1 : 0), c.ticks) << "jump " << jump;
            EXPECT_EQ(count_cue(game, SoundCue::TumbleLand), 0);
            // Held jump: he takes off again on the landing tick.
            EXPECT_EQ(count_cue(game, SoundCue::Jump), 1);
            EXPECT_FALSE(game.hero.rolling);
            // A jump with no direction never drifts off x 3.0.
            EXPECT_EQ(game.hero.pos.x, 3.0f);
        }
        EXPECT_NEAR(peak, c.peak, 0.01f);
    }
}

TEST(Jumping, OntoTheLowBlockLandsTumblingAndRollsOn) {
    Game game = standing_in(0, {8.0f, 0.0f, 3.0f});
    tick(game, jump_press(Facing::Right));
    ASSERT_EQ(game.hero.travel_dir, Facing::Right);
    // Jumping right from x 8 lands on the 0.3 block before a flat jump would have come down.
    const int n = ticks_until(game, hold(Facing::None), [&] { return game.hero.on_ground; });
    EXPECT_LT(n + 1, 98);
    EXPECT_EQ(count_cue(game, SoundCue::TumbleLand), 1);
    EXPECT_EQ(count_cue(game, SoundCue::Land), 0);
    EXPECT_TRUE(game.hero.rolling);
    EXPECT_EQ(game.hero.pos.y, 0.3f);
    EXPECT_GT(game.hero.pos.x, 9.0f);

    // The roll carries him on at walking speed until the turn is whole.
    int roll_ticks = 0;
    while (game.hero.rolling) {
        const float before = game.hero.pos.x;
        tick(game, {});
        // Each rolling tick moves him 0.025, the same as a walking tick.
        EXPECT_NEAR(game.hero.pos.x - before, 0.025f, 0.00001f);
        ASSERT_LT(++roll_ticks, 100);
    }
    EXPECT_GT(roll_ticks, 0);
    EXPECT_EQ(game.hero.tumble, 0.0f);
    EXPECT_EQ(game.hero.travel_dir, Facing::None);
    EXPECT_TRUE(game.hero.on_ground);
    EXPECT_EQ(game.hero.pos.y, 0.3f);
}

TEST(Walking, StepsUpLowBlocksButNotTheHighOne) {
    Game game = standing_in(0, {8.0f, 0.0f, 3.0f});
    ticks_until(game, hold(Facing::Right), [&] { return game.hero.pos.x >= 10.0f; });
    // Each step up a low block lifts him straight to its top, first to 0.3 at x 10 and then to 0.6
    // at x 12.
    EXPECT_EQ(game.hero.pos.y, 0.3f);
    ticks_until(game, hold(Facing::Right), [&] { return game.hero.pos.x >= 12.0f; });
    EXPECT_EQ(game.hero.pos.y, 0.6f);
    run(game, hold(Facing::Right), 200);
    EXPECT_NEAR(game.hero.pos.x, 12.5f,
                0.0002f);  // the 1.2 block starts at 13 and stops the next step
    EXPECT_EQ(game.hero.pos.y, 0.6f);
    EXPECT_EQ(game.hero.step_dir, Facing::None);
    EXPECT_EQ(game.hero.facing, Facing::Right);
}

TEST(Walking, OffAnEdgeFallsOnAtWalkingSpeed) {
    Game game = standing_in(0, {12.0f, 0.6f, 3.0f});  // on the 0.6 block
    // Walking front from z 3 on the 0.6 block, he leaves its edge somewhere past z 4. He keeps
    // travelling front even though the step itself is dropped.
    ticks_until(game, hold(Facing::Front), [&] { return !game.hero.on_ground; });
    EXPECT_EQ(game.hero.travel_dir, Facing::Front);
    EXPECT_EQ(game.hero.step_dir, Facing::None);
    EXPECT_GT(game.hero.pos.z, 4.0f);
    int falling = 0;
    while (!game.hero.on_ground) {
        const float before = game.hero.pos.z;
        tick(game, {});  // letting go does not stop the fall's drift
        // Each falling tick carries him 0.025 further in depth until he lands on the floor at
        // height 0.
        EXPECT_NEAR(game.hero.pos.z - before, 0.025f, 0.00001f);
        ASSERT_LT(++falling, 200);
    }
    EXPECT_EQ(game.hero.pos.y, 0.0f);
}

TEST(Jumping, SideOnStraightJumpCanBeSteeredForFifteenTicks) {
    struct Case {
        RoomId room;
        int press_tick;  // the first tick with Right held, counting the take-off as 1
        bool steers;
    };
    constexpr std::array<Case, 4> cases{{
        {4, 2, true},
        {4, 16, true},
        {4, 17, false},
        {0, 2, false},  // depth scenes have no steer window
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.room << " tick " << c.press_tick);
        Game game = standing_in(c.room, {1.5f, 0.0f, 6.0f});
        // The take-off is tick 1. Only scene 4, which is side-on, opens a 15-tick steer window.
        tick(game, jump_press());
        EXPECT_EQ(game.hero.steer_window, c.room == 4 ? 15 : 0);
        // Running press_tick - 2 more ticks puts the Right press on tick press_tick. For example,
        // press_tick 16 gives 14 ticks after take-off, then Right on tick 16. Tick 17 is already
        // too late.
        run(game, {.jump_held = true}, c.press_tick - 2);
        tick(game, hold(Facing::Right));
        EXPECT_EQ(game.hero.travel_dir, c.steers ? Facing::Right : Facing::None);
        run(game, hold(Facing::Right), 10);
        if (c.steers) {
            EXPECT_GT(game.hero.pos.x, 1.5f);
        } else {
            // An unsteered straight jump stays exactly at x 1.5.
            EXPECT_EQ(game.hero.pos.x, 1.5f);
        }
    }
}

TEST(Jumping, PressedDuringAStepWaitsForItsEndAndGoesItsWay) {
    Game game = standing_in(0, {3.0f, 0.0f, 6.0f});
    // Four ticks into a rightward step he is at 3.1, part of the way to the 3.5 line.
    run(game, hold(Facing::Right), 4);
    tick(game, jump_press());
    EXPECT_TRUE(game.hero.jump_buffered);
    EXPECT_EQ(game.hero.jump_dir, Facing::Right);
    EXPECT_TRUE(game.hero.on_ground);
    game.cues.clear();
    const int n = ticks_until(game, {}, [&] { return !game.hero.on_ground; });
    EXPECT_EQ(n, 16);  // the step ends on tick 20, the jump starts on the next
    // 3.525 is the 3.5 line plus the jump's first tick of travel to the right.
    EXPECT_NEAR(game.hero.pos.x, 3.525f, 0.0001f);
    EXPECT_EQ(game.hero.travel_dir, Facing::Right);
    EXPECT_FALSE(game.hero.jump_buffered);
    EXPECT_EQ(count_cue(game, SoundCue::Jump), 1);
}

TEST(Walking, AStepRunsToItsLineBeforeTurning) {
    Game game = standing_in(0, {0.5f, 0.0f, 6.0f});
    // Five ticks right start a step from 0.5 towards 1.0. Holding left afterwards only turns him
    // once that step is done.
    run(game, hold(Facing::Right), 5);
    float furthest = game.hero.pos.x;
    for (int n = 0; n < 30; ++n) {
        tick(game, hold(Facing::Left));
        furthest = std::max(furthest, game.hero.pos.x);
    }
    EXPECT_NEAR(furthest, 1.0f, 0.0001f);
    EXPECT_LT(game.hero.pos.x, 1.0f);
    EXPECT_EQ(game.hero.facing, Facing::Left);
    EXPECT_EQ(game.hero.step_dir, Facing::Left);
}

TEST(Walking, KeepsInsideTheSceneAndAbandonsTheStepAtItsEdge) {
    Game game = standing_in(8, {17.5f, 0.0f, 6.0f});  // scene 8 has no right exit
    run(game, hold(Facing::Right), 40);
    EXPECT_EQ(game.room, 8u);
    // He stops at 17.75 and does not leave scene 8. The next tick without input drops the step
    // that could not finish.
    EXPECT_EQ(game.hero.pos.x, 17.75f);
    tick(game, {});
    EXPECT_EQ(game.hero.step_dir, Facing::None);
    EXPECT_EQ(game.hero.travel_dir, Facing::None);
}

TEST(Hoist, CarriesAHeroStandingOnIt) {
    // At clock 1.0 the hoist starts rising from 0.4 towards 2.4 at 2/3 unit per second.
    Game game = standing_in(21, {7.0f, 0.4f, 6.0f});
    game.clock = 1.0f;
    game.grace_timer = 100.0f;  // out of the patrol's reach for this ride
    // 360 ticks are 3 s. At 2/3 unit per second that lifts the hoist 2 units, from 0.4 to 2.4, and
    // him with it.
    run(game, {}, 360);
    EXPECT_NEAR(game.hero.pos.y, 2.4f, 0.01f);
    EXPECT_TRUE(game.hero.on_ground);
    EXPECT_NEAR(game.hero.pos.y, hoist_height(game.clock), 0.002f);
}

TEST(Hoist, CatchesAHeroItRisesPast) {
    // Just above the rising hoist, closer than its rise in one tick: without the
    // catch he would drop through it to the floor.
    Game game = standing_in(21, {7.0f, 0.0f, 6.0f});
    game.clock = 2.0f;
    game.grace_timer = 100.0f;
    game.hero.pos.y = hoist_height(game.clock) + 0.002f;
    game.hero.on_ground = false;
    tick(game, {});
    EXPECT_TRUE(game.hero.on_ground);
    // The catch sets him exactly on the hoist's height for the new clock and counts as a landing.
    EXPECT_EQ(game.hero.pos.y, hoist_height(game.clock));
    EXPECT_EQ(count_cue(game, SoundCue::Land), 1);
}

}  // namespace
}  // namespace pelko
