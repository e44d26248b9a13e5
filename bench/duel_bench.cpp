// SPDX-License-Identifier: MIT
// The storm and the duel as whole play frames, in multiples of one copy of
// the colour plane.
#include <benchmark/benchmark.h>

#include "diagnostics/duel_previews.hpp"
#include "draw/frame_memory.hpp"
#include "draw/play_frame.hpp"
#include "memcpy_ratio.hpp"
#include "sim/start_states.hpp"

namespace pelko {
namespace {

// The lighthouse at the flash of beat 150: rain, white cloud and the bolt.
void BM_StormFlashFrame(benchmark::State& state) {
    Game game;
    warp_to_room(game, 27);
    game.hero.pos = {11.5f, 3.6f, 6.0f};
    game.message_timer = 0.0f;
    game.clock = 3.0f;
    Framebuffer fb;
    FrameMemory memory;
    run_against_memcpy(state, [&] {
        draw_play_frame(fb, memory, game);
        benchmark::DoNotOptimize(fb.pixels.data());
    });
}
BENCHMARK(BM_StormFlashFrame);

// The belfry halfway through the first floor wave, played there by the rehearsal's script.
void BM_DuelWaveFrame(benchmark::State& state) {
    Game game = boss_demo_state();
    for (int i = 0; i < 14400; ++i) {
        if (game.boss.phase == BossPhase::Wave && game.boss.ticks >= 180) break;
        tick(game, duel_script_actions(game));
    }
    Framebuffer fb;
    FrameMemory memory;
    run_against_memcpy(state, [&] {
        draw_play_frame(fb, memory, game);
        benchmark::DoNotOptimize(fb.pixels.data());
    });
}
BENCHMARK(BM_DuelWaveFrame);

}  // namespace
}  // namespace pelko
