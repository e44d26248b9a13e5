// Puzzle table lookups, current_puzzle and what solving a puzzle leaves behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "sim/puzzles.hpp"

namespace pelko {
namespace {

// A game in a scene with an empty floor, so rewards are easy to find.
Game in_scene(RoomId room, Pos pos) {
    Game game;
    game.room = room;
    game.pos = pos;
    game.floor_objects.clear();
    game.message.clear();
    return game;
}

TEST(PuzzleTable, HintAndSuccessLinesByNumber) {
    EXPECT_EQ(puzzle_hint(0), "A JAMMED LID. TRY SOMETHING TO PRISE IT.");
    EXPECT_EQ(puzzle_hint(25), "FIRE BLOCKS THE HIGH PASSAGE. BRING WATER.");
    EXPECT_EQ(puzzle_success(23), "LIRRA: YOU FOUND ME! THE VILLAGE WAKES TO THE BELL.");
    EXPECT_EQ(puzzle_hint(26), "");
    EXPECT_EQ(puzzle_hint(255), "");
}

TEST(Solve, RewardLandsInFrontOfTheSiteOrOnTheLedge) {
    struct Case {
        uint8_t number;
        FloorObject reward;
    };
    const std::array cases{
        Case{0, {.room = 3, .pos = {9.0f, 0.0f, 4.5f}, .item = Item::Key}},
        Case{17, {.room = 23, .pos = {13.5f, 3.6f, 6.0f}, .item = Item::Crystal}},
        Case{25, {.room = 4, .pos = {15.5f, 3.6f, 6.0f}, .item = Item::Bucket}},
        Case{1, {.room = 4, .pos = {9.0f, 0.0f, 6.0f}, .item = Item::Plank}},
        Case{4, {.room = 12, .pos = {9.0f, 0.0f, 6.2f}, .item = Item::Snorkel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.number));
        Game game = in_scene(0, {3.0f, 0.0f, 6.0f});
        solve(game, c.number);
        ASSERT_EQ(game.floor_objects.size(), 1u);
        EXPECT_EQ(game.floor_objects[0], c.reward);
        EXPECT_TRUE(story_flag(game, c.number));
        EXPECT_EQ(game.message, puzzle_success(c.number));
        EXPECT_EQ(game.cues, std::vector{SoundCue::Solve});
        EXPECT_FALSE(game.finished);
    }
}

TEST(Solve, MirrorsTheFirstThreeFlags) {
    Game game = in_scene(0, {});
    solve(game, 2);
    EXPECT_FALSE(game.well_opened);
    EXPECT_FALSE(game.cart_moved);
    EXPECT_TRUE(game.bridge_mended);
    solve(game, 0);
    EXPECT_TRUE(game.well_opened);
    EXPECT_FALSE(game.cart_moved);
    solve(game, 1);
    EXPECT_TRUE(game.cart_moved);
    EXPECT_EQ(game.story_flags, 0b111u);
}

TEST(Solve, TheLastPuzzleEndsTheGame) {
    Game game = in_scene(29, {9.0f, 0.0f, 6.0f});
    game.boss.phase = BossPhase::Vanish;
    solve(game, 23);
    EXPECT_TRUE(game.finished);
    EXPECT_EQ(game.boss.phase, BossPhase::Done);
    EXPECT_EQ(game.boss.rings, 3);
    EXPECT_EQ(game.cues, std::vector{SoundCue::Fanfare});
    EXPECT_TRUE(game.floor_objects.empty());
}

TEST(CurrentPuzzle, SiteInReachThenStandingPuzzle) {
    // The well: the lid comes first in table order even though the bucket's site is the same.
    Game game = in_scene(3, {9.0f, 0.0f, 4.5f});
    EXPECT_EQ(current_puzzle(game), 0);
    game.pos = {2.0f, 0.0f, 8.0f};
    EXPECT_EQ(current_puzzle(game), 0);
    solve(game, 0);
    EXPECT_EQ(current_puzzle(game), 24);
    solve(game, 24);
    EXPECT_EQ(current_puzzle(game), std::nullopt);

    // Scene 2 stands for the tower door until it opens.
    game = in_scene(2, {1.0f, 0.0f, 1.0f});
    EXPECT_EQ(current_puzzle(game), 3);
    solve(game, 3);
    EXPECT_EQ(current_puzzle(game), std::nullopt);

    for (RoomId room : {0u, 5u, 6u, 13u, 19u, 21u, 26u}) {
        SCOPED_TRACE(room);
        EXPECT_EQ(current_puzzle(in_scene(room, {9.0f, 0.0f, 5.5f})), std::nullopt);
    }
}

TEST(SiteInReach, StrictlyBelowTheLimits) {
    const Puzzle& bell = puzzles()[23];  // site 9.0, 0.0, 5.5
    Game game = in_scene(29, {9.0f, 0.0f, 5.5f + 1.8f});
    EXPECT_FALSE(site_in_reach(game, bell));
    game.pos.z = 5.5f + 1.79f;
    EXPECT_TRUE(site_in_reach(game, bell));
    game.pos.y = 1.35f;
    EXPECT_FALSE(site_in_reach(game, bell));
    game.pos.y = 1.34f;
    EXPECT_TRUE(site_in_reach(game, bell));
}

}  // namespace
}  // namespace pelko
