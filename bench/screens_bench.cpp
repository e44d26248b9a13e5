// SPDX-License-Identifier: MIT
// The full-screen pages as multiples of one copy of the colour plane, and the
// ending preview's file work against writing the same bytes raw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "diagnostics/modes.hpp"
#include "ending/ending.hpp"
#include "memcpy_ratio.hpp"
#include "sim/start_states.hpp"
#include "title/title.hpp"

namespace pelko {
namespace {

// Walks the title through its steps so the moving parts are all exercised.
void BM_TitleFrame(benchmark::State& state) {
    Framebuffer fb;
    int n = 0;
    const bool guide = state.range(0) != 0;
    run_against_memcpy(state, [&] {
        draw_title(fb, static_cast<float>(n++ % 160) / 12.0f, guide, 30, false);
        benchmark::DoNotOptimize(fb.pixels.data());
    });
}
BENCHMARK(BM_TitleFrame)->ArgName("controls_page")->Arg(0)->Arg(1);

// One page of the ending at a time: 0 rescue (a stretch of the walk), 1
// credits (a full screen of the roll), 2 results; the clock steps within it.
void BM_EndingFrame(benchmark::State& state) {
    constexpr float starts[] = {6.0f, 24.0f, 53.0f};
    const float start = starts[state.range(0)];
    const Game game = ending_demo_state();
    Framebuffer fb;
    int n = 0;
    run_against_memcpy(state, [&] {
        draw_ending(fb, game, start + static_cast<float>(n++ % 100) / 25.0f, false);
        benchmark::DoNotOptimize(fb.pixels.data());
    });
}
BENCHMARK(BM_EndingFrame)->ArgName("page")->DenseRange(0, 2);

using Clock = std::chrono::steady_clock;

double process_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Wall time and this process's processor time (user and system), seconds.
struct Took {
    double wall = 0.0, cpu = 0.0;
};
template <class Work>
Took timed(Work&& work) {
    const auto wall = Clock::now();
    const double cpu = process_cpu_seconds();
    work();
    return {std::chrono::duration<double>(Clock::now() - wall).count(),
            process_cpu_seconds() - cpu};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t half = v.size() / 2;
    return v.size() % 2 ? v[half] : (v[half - 1] + v[half]) / 2.0;
}

// Each iteration runs the whole ending preview (658 frames drawn and saved
// with save_bmp) and writes 658 files of the same 294,966 bytes straight from
// memory, one write call each, both in a scratch folder. Argument 0: both
// write new files into emptied folders; 1: both overwrite the files of the
// previous iteration, as a second run of the preview does. The two take turns
// going first, and since a shared machine's load comes and goes within
// seconds, x_raw is the median over the iterations of the preview's wall time
// over the raw writes' (x_raw_cpu the same for processor time).
void BM_EndingPreviewAgainstRawFiles(benchmark::State& state) {
    namespace fs = std::filesystem;
    const bool overwrite = state.range(0) != 0;
    const fs::path scratch =
        fs::temp_directory_path() / ("pelko-screens-bench-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const fs::path previous = fs::current_path();
    fs::current_path(scratch);

    constexpr int files = 658;
    const std::vector<char> bytes(294'966, 0x2A);
    std::vector<std::string> raw_paths;
    for (int n = 0; n < files; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "raw/frame-%03d.bmp", n);
        raw_paths.emplace_back(name);
    }
    auto preview = [&] {
        std::ostringstream summary;
        if (run_ending_preview(summary)) state.SkipWithError("the ending preview failed");
    };
    auto raw = [&] {
        fs::create_directories("raw");
        for (const std::string& path : raw_paths) {
            std::FILE* file = std::fopen(path.c_str(), "wb");
            if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
                state.SkipWithError("a raw write failed");
            }
            if (file) std::fclose(file);
        }
    };
    if (overwrite) {
        preview();
        raw();
    }

    std::vector<double> preview_ms, raw_ms, wall_ratios, cpu_ratios;
    bool preview_first = true;
    for (auto _ : state) {
        if (!overwrite) {
            fs::remove_all("artifacts");
            fs::remove_all("raw");
        }
        Took p, r;
        if (preview_first) {
            p = timed(preview);
            r = timed(raw);
        } else {
            r = timed(raw);
            p = timed(preview);
        }
        preview_first = !preview_first;
        preview_ms.push_back(1000.0 * p.wall);
        raw_ms.push_back(1000.0 * r.wall);
        wall_ratios.push_back(p.wall / r.wall);
        cpu_ratios.push_back(p.cpu / r.cpu);
    }
    state.counters["preview_ms"] = median(preview_ms);
    state.counters["raw_ms"] = median(raw_ms);
    state.counters["x_raw"] = median(wall_ratios);
    state.counters["x_raw_cpu"] = median(cpu_ratios);

    fs::current_path(previous);
    fs::remove_all(scratch);
}
BENCHMARK(BM_EndingPreviewAgainstRawFiles)
    ->ArgName("overwrite")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);

}  // namespace
}  // namespace pelko
