// SPDX-License-Identifier: MIT
// The valley's backdrops, drawn every frame behind the floor: the busiest
// scene of the hills (the sleeping dragon's: hills, moon and eight firs under
// the big speckled rocks, the shield and the snore) and of the village (the
// clockmaker: five houses, the clock face, two gears and a pendulum), as
// multiples of one copy of the colour plane.
#include <benchmark/benchmark.h>

#include "draw/scene_art/scene_art.hpp"
#include "memcpy_ratio.hpp"

namespace pelko {
namespace {

void BM_LandBackdrop(benchmark::State& state) {
    Framebuffer fb;
    RenderSnapshot snapshot;
    snapshot.room = static_cast<RoomId>(state.range(0));
    snapshot.story_flags = all_story_flags;  // every prop moving
    snapshot.clock = 12.34f;
    run_against_memcpy(state, [&] {
        draw_backdrop(fb, snapshot);
        benchmark::DoNotOptimize(fb.pixels.data());
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_LandBackdrop)->ArgName("scene")->Arg(22)->Arg(24);

}  // namespace
}  // namespace pelko
