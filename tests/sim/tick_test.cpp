// SPDX-License-Identifier: MIT
// The tick as a whole: a finished game stands still, side-on depth, coins, and bit-identical
// replays.
#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "hero_driver.hpp"
#include "support/game_hash.hpp"

namespace pelko {
namespace {

using test::count_cue;
using test::hash_game;
using test::standing_in;

TEST(Tick, FinishedGameNeverChanges) {
    Game game = standing_in(0, {5.0f, 0.0f, 6.0f});
    game.finished = true;
    const Game before = game;
    // The three inputs together press jump, use and rotate and walk in two directions.
    const std::array<Actions, 3> inputs{{
        {.jump_pressed = true, .jump_held = true, .direction = Facing::Right},
        {.use_pressed = true, .rotate_pressed = true},
        {.direction = Facing::Front},
    }};
    // n % 3 cycles through the inputs, about 100 ticks each over 300 ticks.
    for (int n = 0; n < 300; ++n) tick(game, inputs[n % inputs.size()]);
    EXPECT_EQ(game, before);
}

TEST(Tick, SideOnScenesKeepTheHeroAtDepthSix) {
    const std::array<Facing, 5> directions{Facing::None, Facing::Left, Facing::Right, Facing::Back,
                                           Facing::Front};
    for (const Facing dir : directions) {
        SCOPED_TRACE(facing_name(dir));
        // The hero starts at depth 2.0 in scene 5. Because the assert runs after every tick, depth
        // 6.0 must already hold after the very first one.
        Game game = standing_in(5, {2.0f, 3.6f, 2.0f});
        game.grace_timer = 100.0f;
        for (int n = 0; n < 60; ++n) {
            tick(game, test::hold(dir));
            ASSERT_EQ(game.hero.pos.z, 6.0f);
        }
        // Up and down are door requests there, never walking.
        if (dir == Facing::Back || dir == Facing::Front) {
            EXPECT_EQ(game.hero.pos.x, 2.0f);
        }
    }
}

TEST(Tick, TwoCoinsInOneTickCountTwiceWithOneCue) {
    Game game = standing_in(7, {4.0f, 0.0f, 8.0f});
    game.grace_timer = 10.0f;
    // Both of the first two coins are collected: one 0.3 to the side and 0.5 up, one 0.5 in front.
    // The third coin at height 1.0 and the coin in scene 8 stay.
    game.coins.push_back({.room = 7, .pos = {4.3f, 0.5f, 8.0f}});
    game.coins.push_back({.room = 7, .pos = {4.0f, 0.0f, 7.5f}});
    game.coins.push_back({.room = 7, .pos = {4.0f, 1.0f, 8.0f}});  // too high
    game.coins.push_back({.room = 8, .pos = {4.0f, 0.0f, 8.0f}});  // another scene
    const auto before = game.coins.size();
    tick(game, {});
    EXPECT_EQ(game.coins_collected, 2);
    EXPECT_EQ(game.coins.size(), before - 2);
    // The two coins count separately, but they share one Coin cue.
    EXPECT_EQ(count_cue(game, SoundCue::Coin), 1);
}

// A fixed script of walking and jumping that wanders through several scenes.
Game play_script(int ticks) {
    Game game;
    // Seeding with a fixed 7 makes every run with the same tick count identical.
    uint64_t lcg = 7;
    Actions actions;
    for (int n = 0; n < ticks; ++n) {
        if (n % 120 == 0) {
            // A 64-bit linear congruential step; unsigned overflow wraps by definition, so the
            // sequence is the same on every platform.
            lcg = lcg * 6364136223846793005ull + 1442695040888963407ull;
            const auto pick = static_cast<unsigned>(lcg >> 33);
            constexpr std::array<Facing, 6> dirs{Facing::Right, Facing::Right, Facing::Left,
                                                 Facing::Back,  Facing::Front, Facing::None};
            // Right appears twice among the six, so the script drifts right, and None lets the
            // hero stand still.
            actions.direction = dirs[pick % dirs.size()];
            // Jump is held in about one of three stretches. jump_pressed is true only on each
            // stretch's first tick, so a held jump presses once.
            actions.jump_held = (pick / 8) % 3 == 0;
            actions.jump_pressed = actions.jump_held;
        } else {
            actions.jump_pressed = false;
        }
        tick(game, actions);
        // Cues are drained only once per 120 ticks, so up to 120 ticks' worth pile up between
        // clears.
        if (n % 120 == 0) game.cues.clear();  // as the shell drains them
    }
    return game;
}

TEST(Tick, ScriptedPlayReplaysBitForBit) {
    const Game first = play_script(6000);
    const Game second = play_script(6000);
    // The two runs must match in every field, and their hashes must agree.
    EXPECT_EQ(first, second);
    EXPECT_EQ(hash_game(first), hash_game(second));
    // The script does go places, so the comparison covers real motion.
    EXPECT_GE(std::popcount(first.visited), 2);
    // Stopping one tick short must change the hash, so the hash reflects the final tick's changes.
    EXPECT_GT(first.clock, 30.0f);
    EXPECT_NE(hash_game(first), hash_game(play_script(5999)));
}

}  // namespace
}  // namespace pelko
