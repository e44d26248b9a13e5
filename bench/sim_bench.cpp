// SPDX-License-Identifier: MIT
// Simulation speed: ticks per second on a busy side-on scene (the lighthouse:
// three creatures, two flame jets, seven ledges and the storm).
#include <benchmark/benchmark.h>

#include <array>

#include "sim/game.hpp"

namespace pelko {
namespace {

Game lighthouse_start() {
    Game game;
    game.room = 27;
    game.hero.pos = {3.5f, 1.2f, 6.0f};
    game.checkpoint_room = 27;
    game.checkpoint_pos = game.hero.pos;
    game.story_flags = flag_bit(StoryFlag::TowerUnlocked);
    return game;
}

// Walk right and left across the lower ledges, jumping now and then.
Actions scripted(int n) {
    Actions actions;
    actions.direction = (n / 240) % 2 == 0 ? Facing::Right : Facing::Left;
    actions.jump_pressed = n % 100 == 0;
    actions.jump_held = n % 100 < 30;
    return actions;
}

void BM_TicksLighthouse(benchmark::State& state) {
    const Game start = lighthouse_start();
    Game game = start;
    int n = 0;
    for (auto _ : state) {
        tick(game, scripted(n++));
        // Keep the hero in play: a lost shell would make the next 588 ticks idle.
        if (game.life != LifeState::Alive) {
            game.life = LifeState::Alive;
            game.room = start.room;
            game.hero.pos = start.hero.pos;
        }
        game.cues.clear();
        benchmark::DoNotOptimize(game.hero.pos);
    }
    state.counters["ticks_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TicksLighthouse);

}  // namespace
}  // namespace pelko
