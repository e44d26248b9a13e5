// SPDX-License-Identifier: MIT
// Random play, weighted like a real player's hands, from fresh arrivals in
// several scenes and from states along the walkthrough: after every tick the
// game must keep every rule the invariant checker knows, and each run must
// reach the state recorded for it. PELKO_SOAK_TICKS sets the total length (the
// CTest case labelled long runs ten million).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "invariants.hpp"
#include "recorded_states.hpp"
#include "sim/start_states.hpp"
#include "support/game_hash.hpp"
#include "walkthrough_route.hpp"

namespace pelko::campaign {
namespace {

using test::hash_game;

// splitmix64: small, fast and the same on every machine.
struct Rng {
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
    bool chance(int one_in) { return below(one_in) == 0; }
};

// A player's hands: a direction held for a while or none, jump taps and holds
// (sometimes long enough to hop on), use now and then, rotate rarely. Presses
// are edges: they reach one tick only, as the shell delivers them.
struct RandomPlayer {
    Rng rng;
    Facing held = Facing::None;
    int hold_left = 0;
    int jump_left = 0;

    Actions next(const Game& game) {
        Actions actions;
        if (--hold_left <= 0) {
            if (rng.chance(5)) {
                held = Facing::None;
                hold_left = 10 + rng.below(110);
            } else {
                const bool door = is_side_on(game.room) && rng.chance(5);
                held = door ? (rng.chance(2) ? Facing::Back : Facing::Front)
                            : static_cast<Facing>(rng.below(is_side_on(game.room) ? 2 : 4));
                hold_left = rng.chance(6) ? 60 + rng.below(400) : 4 + rng.below(60);
            }
        }
        actions.direction = held;
        if (jump_left > 0) {
            --jump_left;
            actions.jump_held = true;
        } else if (rng.chance(90)) {
            actions.jump_pressed = true;
            actions.jump_held = true;
            jump_left = rng.chance(8) ? 100 + rng.below(300) : rng.below(30);
        }
        actions.use_pressed = rng.chance(60);
        actions.rotate_pressed = rng.chance(200);
        return actions;
    }
};

struct SoakRun {
    RoomId start_room;
    uint64_t seed;
};

// Depth, side-on, underwater and the belfry; a couple of scenes twice with other seeds.
constexpr std::array<SoakRun, 12> soak_runs{{
    {.start_room = 0, .seed = 1},
    {.start_room = 0, .seed = 2},
    {.start_room = 1, .seed = 3},
    {.start_room = 3, .seed = 4},
    {.start_room = 4, .seed = 5},
    {.start_room = 5, .seed = 6},
    {.start_room = 12, .seed = 7},
    {.start_room = 14, .seed = 8},
    {.start_room = 21, .seed = 9},
    {.start_room = 26, .seed = 10},
    {.start_room = 27, .seed = 11},
    {.start_room = 29, .seed = 12},
}};

Game start_game(RoomId room) {
    Game game;
    if (room != 0) warp_to_room(game, room);
    return game;
}

struct Start {
    std::string name;
    Game game;
    uint64_t seed = 0;
};

// Where the random player begins: fresh arrivals in several scenes, and the
// states the walkthrough passes through (as far as it gets): the first entry
// into scenes with puzzles, ledges, water or the belfry, with whatever the
// satchel holds there, and the moments before each puzzle, the duel and each ring.
std::vector<Start> soak_starts() {
    std::vector<Start> starts;
    for (const SoakRun& run : soak_runs)
        starts.push_back(
            {fmt::format("scene {} fresh", run.start_room), start_game(run.start_room), run.seed});
    constexpr std::array<RoomId, 13> entries{3, 4, 5, 12, 13, 15, 18, 21, 23, 25, 27, 28, 29};
    uint32_t taken = 0;
    Game game;
    run_route(game, walkthrough_route(),
              [&](const Game& before, const Actions&, const Game& after) {
                  const bool wanted =
                      std::find(entries.begin(), entries.end(), after.room) != entries.end();
                  if (after.room != before.room && wanted && !((taken >> after.room) & 1u)) {
                      taken |= 1u << after.room;
                      starts.push_back({fmt::format("walkthrough, entering scene {}", after.room),
                                        after, 100 + after.room});
                  }
                  // The tick before each puzzle is solved, each ring and the duel's start: the
                  // hero at the spot with the object in hand, for the random player to try.
                  const uint32_t solved_now = after.story_flags & ~before.story_flags;
                  if (solved_now != 0) {
                      const int number = std::countr_zero(solved_now);
                      starts.push_back({fmt::format("walkthrough, solving puzzle {}", number),
                                        before, 300u + static_cast<uint64_t>(number)});
                  }
                  if (!duel_running(before.boss.phase) && duel_running(after.boss.phase))
                      starts.push_back({"walkthrough, tying the bell rope", before, 200});
                  if (after.boss.rings > before.boss.rings)
                      starts.push_back(
                          {fmt::format("walkthrough, ringing the bell ({})", after.boss.rings),
                           before, 210u + after.boss.rings});
              });
    return starts;
}

std::string describe(const Game& game, const Actions& actions) {
    return fmt::format(
        "scene {} pos ({}, {}, {}) vy {} on_ground {} rolling {} step {} travel {} life {} | "
        "actions dir {} jump {}/{} use {} rotate {}",
        game.room, game.hero.pos.x, game.hero.pos.y, game.hero.pos.z, game.hero.vy,
        game.hero.on_ground, game.hero.rolling, facing_name(game.hero.step_dir),
        facing_name(game.hero.travel_dir), static_cast<int>(game.life),
        facing_name(actions.direction), actions.jump_pressed, actions.jump_held,
        actions.use_pressed, actions.rotate_pressed);
}

uint64_t soak_ticks() {
    if (const char* text = std::getenv("PELKO_SOAK_TICKS")) return std::strtoull(text, nullptr, 10);
    return 360'000;  // a few seconds; the long run sets the variable
}

TEST(Soak, RandomPlayKeepsEveryRule) {
    const std::vector<Start> starts = soak_starts();
    const uint64_t total = soak_ticks();
    const uint64_t per_run = total / starts.size() + 1;
    const auto started = std::chrono::steady_clock::now();
    uint64_t ticks = 0, falls = 0, coins = 0, solved = 0;
    std::vector<RecordedRun> reached;  // each run's state after soak_recorded_ticks
    for (const Start& start : starts) {
        SCOPED_TRACE(fmt::format("run from {}, seed {}", start.name, start.seed));
        Game game = start.game;
        for (const std::string& broken : check_state(game)) ADD_FAILURE() << "at start: " << broken;
        RandomPlayer player{.rng = {start.seed}};
        bool failed = false;
        for (uint64_t t = 0; t < per_run && !failed; ++t) {
            const Actions actions = player.next(game);
            const Game before = game;
            tick(game, actions);
            game.cues.clear();  // the shell drains them every frame
            for (const std::string& broken : check_tick(before, game)) {
                ADD_FAILURE() << "tick " << t << ": " << broken
                              << "\n  before: " << describe(before, actions)
                              << "\n  after:  " << describe(game, actions);
                failed = true;  // one report per run; the rest would repeat it
            }
            if (t + 1 == soak_recorded_ticks)
                reached.push_back({start.name, start.seed, hash_game(game)});
        }
        const int run_solved =
            std::popcount(game.story_flags) - std::popcount(start.game.story_flags);
        ticks += per_run;
        falls += game.falls - start.game.falls;
        coins += static_cast<uint64_t>(game.coins_collected - start.game.coins_collected);
        solved += static_cast<uint64_t>(run_solved);
        std::printf("soak from %-36s seed %3llu: falls %4u, coins %2d, puzzles %d%s\n",
                    start.name.c_str(), static_cast<unsigned long long>(start.seed),
                    game.falls - start.game.falls,
                    game.coins_collected - start.game.coins_collected, run_solved,
                    game.finished ? ", finished" : "");
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (per_run >= soak_recorded_ticks) {
        std::string differences, table;
        for (std::size_t i = 0; i < std::max(reached.size(), soak_recorded_states.size()); ++i) {
            const RecordedRun now = i < reached.size() ? reached[i] : RecordedRun{"(no run)", 0, 0};
            const RecordedRun then = i < soak_recorded_states.size() ? soak_recorded_states[i]
                                                                     : RecordedRun{"(none)", 0, 0};
            if (now.start != then.start || now.seed != then.seed || now.state != then.state)
                differences += fmt::format(
                    "  run {}: {} seed {} reached 0x{:016x}; recorded: {} seed {} 0x{:016x}\n", i,
                    now.start, now.seed, now.state, then.start, then.seed, then.state);
            if (i < reached.size())
                table += fmt::format("    {{\"{}\", {}, 0x{:016x}ull}},\n", now.start, now.seed,
                                     now.state);
        }
        EXPECT_TRUE(differences.empty()) << "soak runs after " << soak_recorded_ticks
                                         << " ticks differ from recorded_states.hpp:\n"
                                         << differences << "as now played:\n"
                                         << table;
    } else {
        // Only a shorter soak asked for by PELKO_SOAK_TICKS ends its runs this early.
        EXPECT_NE(std::getenv("PELKO_SOAK_TICKS"), nullptr)
            << "the soak's runs of " << per_run << " ticks end before the recorded states";
        std::printf("soak: runs of %llu ticks end before the recorded states at %llu\n",
                    static_cast<unsigned long long>(per_run),
                    static_cast<unsigned long long>(soak_recorded_ticks));
    }
    std::printf(
        "soak: %zu runs, %llu ticks in %.1f s, %llu falls, %llu coins, %llu puzzles solved "
        "at random\n",
        starts.size(), static_cast<unsigned long long>(ticks), seconds,
        static_cast<unsigned long long>(falls), static_cast<unsigned long long>(coins),
        static_cast<unsigned long long>(solved));
}

TEST(Soak, SameSeedGivesTheSameGameEveryTick) {
    for (const SoakRun& run : {soak_runs[0], soak_runs[4], soak_runs[7]}) {
        SCOPED_TRACE(fmt::format("run from scene {} seed {}", run.start_room, run.seed));
        Game first = start_game(run.start_room);
        Game second = start_game(run.start_room);
        RandomPlayer first_player{.rng = {run.seed}};
        RandomPlayer second_player{.rng = {run.seed}};
        for (int t = 0; t < 30'000; ++t) {
            tick(first, first_player.next(first));
            tick(second, second_player.next(second));
            ASSERT_EQ(hash_game(first), hash_game(second)) << "tick " << t;
        }
    }
}

}  // namespace
}  // namespace pelko::campaign
