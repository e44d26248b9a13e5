// SPDX-License-Identifier: MIT
// Throughput of the raster core's busiest shapes: patterned faces (every
// block and floor), polygons (scenery) and text (every status line).
#include <benchmark/benchmark.h>

#include <array>

#include "raster/face_memo.hpp"
#include "raster/font.hpp"
#include "raster/primitives.hpp"
#include "memcpy_ratio.hpp"

namespace pelko {
namespace {

// A whole scene floor: 18 x 10 units as two faces, about 40,000 pixels.
void BM_FillFaceFloor(benchmark::State& state) {
    Framebuffer fb;
    FaceMemo memo;
    const auto pattern = static_cast<FacePattern>(state.range(0));
    run_against_memcpy(state, [&] {
        fill_face(fb, memo, {Pos{0, 0, 0}, Pos{18, 0, 0}, Pos{18, 0, 10}}, 0x00FF00, pattern, 0.0f);
        fill_face(fb, memo, {Pos{0, 0, 0}, Pos{18, 0, 10}, Pos{0, 0, 10}}, 0x00FF00, pattern, 0.0f);
        benchmark::DoNotOptimize(fb.pixels.data());
    });
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_FillFaceFloor)->DenseRange(0, 4);

// A block as a scene draws it: five patterned faces, outlines and the lip.
void BM_DrawBox(benchmark::State& state) {
    Framebuffer fb;
    FaceMemo memo;
    for (auto _ : state) {
        draw_box(fb, memo, Block{.x = 6, .z = 3, .w = 4, .d = 2, .top = 1.2f}, 0x00FF00, 0xFF0000);
        benchmark::DoNotOptimize(fb.pixels.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawBox);

// A hillside polygon across the screen, plain and speckled.
void BM_FillPolygon(benchmark::State& state) {
    Framebuffer fb;
    const std::array<ScreenPoint, 8> hill{{{0, 200},
                                           {40, 120},
                                           {110, 90},
                                           {190, 110},
                                           {260, 70},
                                           {330, 100},
                                           {383, 130},
                                           {383, 200}}};
    const auto speckle = static_cast<Speckle>(state.range(0));
    for (auto _ : state) {
        fill_polygon(fb, hill, 0x00CD00, speckle);
        benchmark::DoNotOptimize(fb.pixels.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FillPolygon)->Arg(0)->Arg(1);

// A full-width status line of 64 characters.
void BM_DrawText(benchmark::State& state) {
    Framebuffer fb;
    constexpr std::string_view line =
        "LIRRA: THE BELL'S SOUND HURTS VORN! FIND ME. F3 - COINS 12/30 --";
    for (auto _ : state) {
        draw_text(fb, line, 0, 240, 0xFFFFFF);
        benchmark::DoNotOptimize(fb.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_DrawText);

}  // namespace
}  // namespace pelko
