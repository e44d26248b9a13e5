// SPDX-License-Identifier: MIT
// The cost of painting the backdrop (drawn every frame) of the busiest scene of
// each of the mine, sea, sea-bed and night groups, as multiples of one copy of
// the colour plane.
#include <benchmark/benchmark.h>

#include "draw/render_snapshot.hpp"
#include "draw/scene_art/scene_art.hpp"
#include "memcpy_ratio.hpp"
#include "raster/framebuffer.hpp"

namespace pelko {
namespace {

// state.range(0) is the scene; every story flag is set, so the flag-driven
// props (beams, turning gears, the bell's lamp) are all drawn.
void BM_SeaArtBackdrop(benchmark::State& state) {
    RenderSnapshot snapshot;
    snapshot.room = static_cast<RoomId>(state.range(0));
    snapshot.story_flags = all_story_flags;
    snapshot.well_opened = snapshot.cart_moved = snapshot.bridge_mended = true;
    snapshot.clock = 12.34f;
    Framebuffer fb;
    run_against_memcpy(state, [&] {
        draw_backdrop(fb, snapshot);
        benchmark::DoNotOptimize(fb.pixels.data());
        benchmark::ClobberMemory();
    });
}

// The busiest of each group, by a run over all sixteen scenes: the coal
// cellar (mine), the harbour (sea), the grotto (sea bed), the chapel (night).
BENCHMARK(BM_SeaArtBackdrop)->Arg(21)->Arg(12)->Arg(16)->Arg(25);

}  // namespace
}  // namespace pelko
