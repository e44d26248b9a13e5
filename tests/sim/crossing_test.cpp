// SPDX-License-Identifier: MIT
// Exits: arrival sides, entry lines, checkpoints, closed exits and their notices, doors and gap
// jumps.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "hero_driver.hpp"
#include "sim/puzzles.hpp"

namespace pelko {
namespace {

using test::hold;
using test::jump_press;
using test::run;
using test::standing_in;
using test::ticks_until;

// The same notice is expected at the tower door and, without TowerUnlocked, at the lighthouse gap.
constexpr std::string_view unlock_tower = "UNLOCK THE TOWER BELOW BEFORE USING ITS PASSAGES.";
constexpr std::string_view gap_notice = "CLIMB TO THE HIGH LEDGE AND JUMP THE SCREEN GAP.";

// Holds `dir` until the scene changes; false if it never does.
bool walk_out(Game& game, Facing dir, int limit = 2000) {
    const RoomId start = game.room;
    // ticks_until returns more than the limit when the scene never changes, so the comparison is
    // the success test.
    return ticks_until(
               game, hold(dir), [&] { return game.room != start; }, limit) <= limit;
}

TEST(Crossing, OrchardToCrossingAndBackKeepsDepthAndNamesTheScene) {
    // The hero crosses the right edge at z 6.5. He arrives at x 0.5 on the same z, and the new
    // scene becomes the checkpoint at once.
    Game game = standing_in(0, {17.5f, 0.0f, 6.5f});
    ASSERT_TRUE(walk_out(game, Facing::Right));
    EXPECT_EQ(game.room, 1u);
    EXPECT_EQ(game.hero.pos.x, 0.5f);
    EXPECT_EQ(game.hero.pos.z, 6.5f);
    EXPECT_EQ(game.message, "THE BROKEN CROSSING");
    EXPECT_EQ(game.message_timer, 5.0f);
    EXPECT_EQ(game.hero.step_dir, Facing::None);
    EXPECT_EQ(game.checkpoint_room, 1u);
    EXPECT_EQ(game.checkpoint_pos, (Pos{0.5f, 0.0f, 6.5f}));
    // Bits 0 and 1 are set, one for each scene visited.
    EXPECT_EQ(game.visited, 0b11u);

    // With Right still held the next tick starts the step to the next line.
    tick(game, hold(Facing::Right));
    EXPECT_EQ(game.hero.step_dir, Facing::Right);
    EXPECT_EQ(game.hero.step_target.x, 1.0f);
    // One tick of a step moves him 0.025, from 0.5 to 0.525, toward the next line at x 1.0.
    EXPECT_NEAR(game.hero.pos.x, 0.525f, 0.00001f);

    ASSERT_TRUE(walk_out(game, Facing::Left));
    EXPECT_EQ(game.room, 0u);
    EXPECT_EQ(game.hero.pos.x, 17.5f);
    EXPECT_EQ(game.message, "THE ORCHARD");
}

TEST(Crossing, FirstVisitLineOnlyOnTheFirstEntry) {
    Game game = standing_in(1, {17.5f, 0.0f, 6.0f});
    ASSERT_TRUE(walk_out(game, Facing::Right));
    EXPECT_EQ(game.room, 2u);
    // The first entry shows the scene's own line. The later entry shows only the scene's name.
    EXPECT_EQ(game.message, "LIRRA'S RIBBON HANGS FROM THE LOCKED TOWER DOOR.");
    ASSERT_TRUE(walk_out(game, Facing::Left));
    EXPECT_EQ(game.room, 1u);
    game.hero.pos.x = 17.5f;
    ASSERT_TRUE(walk_out(game, Facing::Right));
    EXPECT_EQ(game.message, "THE BELL TOWER");
}

TEST(ClosedExit, NoticeRepeatsOnlyAfterTwoSeconds) {
    Game game = standing_in(2, {9.0f, 0.0f, 1.0f});
    std::vector<int> shown;
    for (int n = 1; n <= 600; ++n) {
        tick(game, hold(Facing::Back));
        // A message timer at exactly 5.0 marks a notice shown on this very tick.
        if (game.message_timer == 5.0f) shown.push_back(n);
    }
    EXPECT_EQ(game.room, 2u);
    // He is held at z 0.25 against the closed exit.
    EXPECT_EQ(game.hero.pos.z, 0.25f);
    EXPECT_EQ(game.message, unlock_tower);
    ASSERT_GE(shown.size(), 2u);
    // The second notice comes 240 to 242 ticks after the first; this is the two seconds in the
    // test's name.
    EXPECT_GE(shown[1] - shown[0], 240);
    EXPECT_LE(shown[1] - shown[0], 242);
}

TEST(ClosedExit, TheCellarNeedsALantern) {
    Game game = standing_in(20, {9.0f, 0.0f, 1.0f});
    run(game, hold(Facing::Back), 60);
    EXPECT_EQ(game.room, 20u);
    EXPECT_EQ(game.message, "THE CELLAR IS PITCH BLACK. CARRY A LANTERN.");

    game.satchel.push_back(Item::Lantern);
    // Clears the notice cooldown left by the first attempt before walking out again with the
    // lantern.
    game.notice_cooldown = 0.0f;
    ASSERT_TRUE(walk_out(game, Facing::Back));
    EXPECT_EQ(game.room, 21u);
    // Up from below: on the cellar's down door.
    EXPECT_EQ(game.hero.pos, (Pos{1.5f, 0.0f, 6.0f}));
    EXPECT_EQ(game.message, "THE COAL CELLAR");
    EXPECT_EQ(game.checkpoint_room, 21u);
    EXPECT_EQ(game.checkpoint_pos, (Pos{1.5f, 0.0f, 6.0f}));
}

TEST(Crossing, UnderWaterWithoutSnorkelWarnsAndKeepsTheCheckpoint) {
    struct Case {
        bool snorkel;
        std::string_view message;
    };
    // With or without the snorkel the hero enters scene 13 at z 0.5, and it is marked visited. It
    // is never made the checkpoint, which stays at room 0.
    constexpr std::array<Case, 2> cases{{
        {false, "HOLD YOUR BREATH! FIND A SNORKEL ASHORE."},
        {true, "THE KELP STAIR"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.snorkel);
        Game game = standing_in(12, {9.0f, 0.0f, 9.0f});
        if (c.snorkel) game.satchel.push_back(Item::Snorkel);
        ASSERT_TRUE(walk_out(game, Facing::Front));
        EXPECT_EQ(game.room, 13u);
        EXPECT_EQ(game.hero.pos.z, 0.5f);
        EXPECT_EQ(game.message, c.message);
        EXPECT_EQ(game.checkpoint_room, 0u);
        EXPECT_EQ(game.checkpoint_pos, (Pos{3.0f, 0.0f, 6.0f}));
        EXPECT_TRUE(game.visited & (1u << 13));
    }
}

TEST(GapJump, FromTheMineIntoTheTreetopsArrivesInFlight) {
    Game game = standing_in(4, {16.5f, 3.6f, 6.0f});
    // The quenched fire is the only story flag set, so the route through the mine is open.
    game.story_flags = flag_bit(StoryFlag::FireQuenched);  // the fire is quenched
    tick(game, jump_press(Facing::Right));
    ASSERT_FALSE(game.hero.on_ground);
    float vy_before = 0.0f;
    const int n = ticks_until(game, hold(Facing::Right), [&] {
        if (game.room == 4) vy_before = game.hero.vy;
        return game.room != 4;
    });
    ASSERT_LT(n, 200);
    EXPECT_EQ(game.room, 5u);
    EXPECT_EQ(game.hero.pos.x, 0.5f);
    EXPECT_EQ(game.hero.pos.z, 6.0f);
    EXPECT_FALSE(game.hero.on_ground);
    // He arrives in flight between heights 3.75 and 5.6, not put back on a floor.
    EXPECT_GT(game.hero.pos.y, 3.75f);
    EXPECT_LT(game.hero.pos.y, 5.6f);
    EXPECT_LT(game.hero.vy, vy_before);  // same flight, one more tick of gravity
    EXPECT_EQ(game.hero.travel_dir, Facing::Right);
    EXPECT_EQ(game.checkpoint_room, 5u);
    // The checkpoint is the ledge at height 3.6, not the point in the air where he crossed.
    EXPECT_EQ(game.checkpoint_pos, (Pos{1.5f, 3.6f, 6.0f}));
    EXPECT_EQ(game.message, "THE STREAM TOOK THE PATH. WATCH THE SPIDER'S WEB.");
}

TEST(GapJump, WalkingOffTheTopLedgeDropsShortOfTheGap) {
    Game game = standing_in(4, {16.0f, 3.6f, 6.0f});
    game.story_flags = flag_bit(StoryFlag::FireQuenched);
    // Walking off the ledge without a jump, he lands on the floor at height 0. He stops at x 17.75
    // against the edge, and the gap notice is shown.
    run(game, hold(Facing::Right), 200);
    EXPECT_EQ(game.room, 4u);
    EXPECT_EQ(game.message, gap_notice);
    EXPECT_EQ(game.hero.pos.x, 17.75f);
    EXPECT_TRUE(game.hero.on_ground);
    EXPECT_EQ(game.hero.pos.y, 0.0f);

    // With the fire still burning the shutter stops him on the ledge.
    Game burning = standing_in(4, {15.5f, 3.6f, 6.0f});
    run(burning, hold(Facing::Right), 200);
    EXPECT_EQ(burning.room, 4u);
    EXPECT_NEAR(burning.hero.pos.x, 16.0f, 0.0002f);
    EXPECT_EQ(burning.hero.pos.y, 3.6f);
}

TEST(ClosedExit, GateShowsThePuzzleHint) {
    Game game = standing_in(11, {17.0f, 0.0f, 6.0f});
    run(game, hold(Facing::Right), 60);
    EXPECT_EQ(game.room, 11u);
    EXPECT_EQ(game.message, "FIRE BLOCKS THE HIGH PASSAGE. BRING WATER.");
}

TEST(ClosedExit, TheLighthouseGapSaysWhatIsMissing) {
    struct Case {
        uint32_t flags;
        std::string_view message;
    };
    // Without TowerUnlocked the tower notice wins, even with the beacon lit. TowerUnlocked alone
    // asks for the lens, and only both flags give the gap notice.
    const std::array<Case, 4> cases{{
        {0, unlock_tower},
        {flag_bit(StoryFlag::TowerUnlocked), "THE LIGHTHOUSE HAS LOST ITS FOCUSING LENS."},
        {flag_bit(StoryFlag::BeaconLit), unlock_tower},
        {flag_bits({StoryFlag::TowerUnlocked, StoryFlag::BeaconLit}), gap_notice},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // Walking off the right-hand high ledge drops him below the gap.
        Game game = standing_in(27, {17.0f, 3.6f, 6.0f});
        game.story_flags = c.flags;
        game.grace_timer = 100.0f;
        run(game, hold(Facing::Right), 120);
        EXPECT_EQ(game.room, 27u);
        // Makes sure no row of the table expects an empty message.
        EXPECT_FALSE(c.message.empty());
        EXPECT_EQ(game.message, c.message);
    }
    // With both flags a jump from the ledge crosses the gap into the stairs.
    Game game = standing_in(27, {16.5f, 3.6f, 6.0f});
    game.story_flags = flag_bits({StoryFlag::TowerUnlocked, StoryFlag::BeaconLit});
    game.grace_timer = 100.0f;
    tick(game, jump_press(Facing::Right));
    ASSERT_TRUE(walk_out(game, Facing::Right, 200));
    EXPECT_EQ(game.room, 28u);
    EXPECT_FALSE(game.hero.on_ground);
    EXPECT_EQ(game.checkpoint_pos, (Pos{1.5f, 3.6f, 6.0f}));
}

TEST(Doors, OnlyTheDoorSpotTakesTheUpExit) {
    struct Case {
        float x, y;
        bool enters;
    };
    // A point at height 3.6 counts as on the door while it is less than 1.0 from x 15.5. So 14.6
    // enters and 14.5 does not; 15.5 at height 0 is below the door.
    constexpr std::array<Case, 5> cases{{
        {10.0f, 0.0f, false},
        {15.0f, 3.6f, true},
        {14.6f, 3.6f, true},
        {14.5f, 3.6f, false},  // exactly 1.0 away is off the door
        {15.5f, 0.0f, false},  // under the door, not on it
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Game game = standing_in(4, {c.x, c.y, 6.0f});
        // Each case gets a single tick of Back.
        game.grace_timer = 10.0f;
        tick(game, hold(Facing::Back));
        EXPECT_EQ(game.room, c.enters ? 20u : 4u);
        if (c.enters) {
            // Down from above into the forge's front edge, standing.
            EXPECT_EQ(game.hero.pos, (Pos{10.5f, 0.0f, 9.5f}));
            EXPECT_EQ(game.message, "THE OLD FORGE");
        } else {
            EXPECT_EQ(game.hero.pos.x, c.x);
            EXPECT_EQ(game.hero.pos.y, c.y);
        }
    }
}

TEST(Doors, DownIntoASideOnSceneArrivesOnItsUpDoor) {
    Game game = standing_in(20, {9.0f, 0.0f, 9.0f});
    ASSERT_TRUE(walk_out(game, Facing::Front));
    EXPECT_EQ(game.room, 4u);
    // He arrives on the mine's up door at height 3.6, standing and facing Right, and that spot
    // becomes the checkpoint.
    EXPECT_EQ(game.hero.pos, (Pos{15.5f, 3.6f, 6.0f}));
    EXPECT_TRUE(game.hero.on_ground);
    EXPECT_EQ(game.hero.facing, Facing::Right);
    EXPECT_EQ(game.checkpoint_pos, (Pos{15.5f, 3.6f, 6.0f}));
    EXPECT_EQ(game.message, "SMOKE FROM THE HIGH PASSAGE. THE CART IS SEIZED.");
}

TEST(ClosedExit, TheBelfryHoldsTheHeroDuringTheDuel) {
    struct Case {
        BossPhase phase;
        RoomId room_after;
    };
    // Walking front from the belfry for 30 ticks leaves him in room 29 while the duel is in Seek.
    // Once it is Done he reaches room 28.
    constexpr std::array<Case, 2> cases{{{BossPhase::Seek, 29}, {BossPhase::Done, 28}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.phase));
        Game game = standing_in(29, {9.0f, 0.0f, 9.5f});
        game.boss.phase = c.phase;
        run(game, hold(Facing::Front), 30);
        EXPECT_EQ(game.room, c.room_after);
    }
}

TEST(Crossing, AJumpBetweenDepthScenesFliesOn) {
    Game game = standing_in(0, {16.5f, 0.0f, 6.0f});
    tick(game, jump_press(Facing::Right));
    // No direction is held; the jump alone carries him over the right edge into scene 1.
    ASSERT_TRUE(walk_out(game, Facing::None));
    EXPECT_EQ(game.room, 1u);
    EXPECT_FALSE(game.hero.on_ground);
    EXPECT_GT(game.hero.pos.y, 0.0f);
    EXPECT_EQ(game.hero.travel_dir, Facing::Right);
    EXPECT_EQ(game.checkpoint_pos, (Pos{0.5f, 0.0f, 6.0f}));  // the floor, not the flight
    const int n = ticks_until(game, {}, [&] { return game.hero.on_ground; });
    // He lands in fewer than 98 ticks and is still in room 1.
    EXPECT_LT(n, 98);
    EXPECT_EQ(game.room, 1u);
}

// Down the lighthouse's door the hero lands at the cove's back exit, on the
// landing stone and not in the water beside it, and can walk off along it.
TEST(Doors, DownFromTheLighthouseLandsOnTheCoveStone) {
    Game game = standing_in(27, {1.5f, 0.0f, 6.0f});
    // With LensTraded set, a single tick of Front takes the lighthouse door down into scene 26.
    game.story_flags = flag_bit(StoryFlag::LensTraded);
    game.grace_timer = 10.0f;
    tick(game, hold(Facing::Front));
    ASSERT_EQ(game.room, 26u);
    EXPECT_EQ(game.hero.pos, (Pos{7.5f, 0.0f, 0.5f}));
    EXPECT_EQ(game.checkpoint_pos, (Pos{7.5f, 0.0f, 0.5f}));
    game.grace_timer = 0.0f;
    // At 0.025 a tick, 80 ticks move him 2 units. He stays on the stone with no fall and is still
    // standing.
    run(game, hold(Facing::Right), 80);  // 2 units along the stone
    EXPECT_EQ(game.life, LifeState::Alive);
    EXPECT_EQ(game.falls, 0u);
    EXPECT_TRUE(game.hero.on_ground);
}

}  // namespace
}  // namespace pelko
