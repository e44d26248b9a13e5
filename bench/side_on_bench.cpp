// SPDX-License-Identifier: MIT
// One side-on scene's whole play frame, as the window draws it every frame:
// the coal cellar with its hoist, jet, creatures, doors and hero.
#include <benchmark/benchmark.h>

#include "draw/frame_memory.hpp"
#include "draw/play_frame.hpp"
#include "memcpy_ratio.hpp"
#include "sim/start_states.hpp"

namespace pelko {
namespace {

void BM_SideOnPlayFrame(benchmark::State& state) {
    Game game;
    warp_to_room(game, 21);
    game.satchel.push_back(Item::Lantern);
    game.message_timer = 0.0f;
    game.clock = 3.5f;  // the hoist rising, the jet burning
    Framebuffer fb;
    FrameMemory memory;
    run_against_memcpy(state, [&] {
        draw_play_frame(fb, memory, game);
        benchmark::DoNotOptimize(fb.pixels.data());
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_SideOnPlayFrame);

}  // namespace
}  // namespace pelko
