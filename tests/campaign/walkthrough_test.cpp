// SPDX-License-Identifier: MIT
// The whole campaign, played from a new game through tick and Actions alone:
// every scene, every coin, all twenty-six puzzles and the duel. Played twice,
// the game must be the same to the bit after every tick, and end in the state
// recorded for every machine.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include "invariants.hpp"
#include "recorded_states.hpp"
#include "sim/puzzles.hpp"
#include "support/game_hash.hpp"
#include "walkthrough_route.hpp"

namespace pelko::campaign {
namespace {

using test::hash_game;

// One play of the walkthrough route from a default Game. It keeps the game as it ends, the route's
// result, a hash after each tick and the rule breaks reported along the way.
struct Playthrough {
    Game game;
    RouteResult result;
    // hashes[t] holds the state after tick t + 1, so the determinism test can name the tick where
    // two runs part.
    std::vector<uint64_t> hashes;  // after every tick
    std::vector<std::string> broken;
};

// Each run starts from a fresh Game, so two calls share no state. The hash is pushed before the
// tick is checked, so hashes.size() is already the number of the tick just played and labels its
// rule breaks.
Playthrough play_walkthrough() {
    Playthrough play;
    play.result = run_route(
        play.game, walkthrough_route(), [&](const Game& before, const Actions&, const Game& after) {
            play.hashes.push_back(hash_game(after));
            // Ticks stop being checked once ten breaks are kept, which bounds the work and the
            // failure list. One tick can add several breaks, so the list may end above ten.
            if (play.broken.size() < 10) {
                for (std::string& text : check_tick(before, after))
                    play.broken.push_back("tick " + std::to_string(play.hashes.size()) + ": " +
                                          std::move(text));
            }
        });
    return play;
}

TEST(Campaign, WalkthroughFinishesTheGame) {
    const Playthrough play = play_walkthrough();
    const Game& game = play.game;
    // The summary is printed whether or not the run passes. Minutes divide by 120 ticks a second:
    // 72000 ticks print as 10.0 minutes.
    std::printf(
        "walkthrough: %zu of %zu steps, %llu ticks (%.1f minutes of play), falls %u; "
        "%llu ticks looked ahead; final state hash %016llx\n",
        play.result.steps_done, walkthrough_route().size(),
        static_cast<unsigned long long>(play.result.ticks),
        static_cast<double>(play.result.ticks) / 120.0 / 60.0, game.falls,
        static_cast<unsigned long long>(play.result.looked_ahead),
        static_cast<unsigned long long>(hash_game(game)));
    // The route's own failure text explains a route that stopped early.
    EXPECT_TRUE(play.result.completed) << play.result.failure;
    for (const std::string& fall : play.result.falls) ADD_FAILURE() << "shell lost: " << fall;
    for (const std::string& text : play.broken) ADD_FAILURE() << "rule broken: " << text;

    EXPECT_TRUE(game.finished);
    EXPECT_EQ(game.story_flags, all_story_flags) << std::hex << "story flags " << game.story_flags;
    // The flag comparison above only shows hex, so each unsolved puzzle is also named with its
    // scene and hint.
    for (const Puzzle& puzzle : puzzles())
        if (!story_flag(game, puzzle.flag))
            ADD_FAILURE() << "puzzle " << static_cast<int>(puzzle.flag) << " in scene "
                          << puzzle.scene << " never solved: " << puzzle.hint;
    EXPECT_EQ(game.coins_collected, 30);
    EXPECT_TRUE(game.coins.empty());
    for (const Coin& coin : game.coins)
        ADD_FAILURE() << "coin left in scene " << coin.room << " at (" << coin.pos.x << ", "
                      << coin.pos.y << ", " << coin.pos.z << ")";
    // (1u << 30) - 1 sets the low thirty bits, one per scene. The loop below names each scene
    // whose bit is clear.
    EXPECT_EQ(game.visited, (1u << 30) - 1) << std::hex << "visited " << game.visited;
    for (unsigned room = 0; room < room_count; ++room)
        if (!((game.visited >> room) & 1u)) ADD_FAILURE() << "scene " << room << " never entered";
    EXPECT_EQ(game.boss.rings, 3);
    EXPECT_EQ(game.falls, 0u);
    // The final hash is pinned to the recorded value, so any change to the simulation's state
    // moves it.
    EXPECT_EQ(hash_game(game), walkthrough_final_state)
        << std::hex << "final state hash " << hash_game(game) << ", recorded "
        << walkthrough_final_state << ": see recorded_states.hpp";
}

// Two independent playthroughs are compared hash by hash. ASSERT stops at the first tick that
// differs, and hashes[t] is reported as tick t + 1.
TEST(Campaign, WalkthroughIsTheSameToTheBitEveryTick) {
    const Playthrough first = play_walkthrough();
    const Playthrough second = play_walkthrough();
    ASSERT_EQ(first.hashes.size(), second.hashes.size());
    for (std::size_t t = 0; t < first.hashes.size(); ++t)
        ASSERT_EQ(first.hashes[t], second.hashes[t]) << "the runs part at tick " << t + 1;
    EXPECT_EQ(hash_game(first.game), hash_game(second.game));
    // This keeps the comparison from passing on a route that played no tick.
    EXPECT_GT(first.hashes.size(), 0u);
}

}  // namespace
}  // namespace pelko::campaign
