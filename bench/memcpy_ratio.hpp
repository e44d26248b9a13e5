// SPDX-License-Identifier: MIT
// The yardstick of the frame benchmarks: one memcpy of the 393,216-byte colour
// plane, timed in the same run, so that a frame's cost reads as a machine-
// independent multiple ("x_memcpy") rather than as noisy absolute time.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pelko {

inline constexpr std::size_t colour_plane_bytes = 384 * 256 * 4;

// Seconds for one copy of the colour plane: the median of several batches.
// Shared machines drift, so each benchmark measures it again beside its own loop.
inline double memcpy_seconds() {
    const double seconds = [] {
        std::vector<uint8_t> from(colour_plane_bytes, 0x5A), to(colour_plane_bytes);
        constexpr int batch = 400;
        std::vector<double> rounds;
        for (int round = 0; round < 15; ++round) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < batch; ++i) {
                std::memcpy(to.data(), from.data(), colour_plane_bytes);
                benchmark::DoNotOptimize(to.data());
                benchmark::ClobberMemory();
            }
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            rounds.push_back(took.count() / batch);
        }
        std::sort(rounds.begin(), rounds.end());
        return rounds[rounds.size() / 2];
    }();
    return seconds;
}

// Runs the benchmark loop over `body` and adds the counter x_memcpy: the
// wall time of one iteration as a multiple of one plane copy.
template <class Body>
void run_against_memcpy(benchmark::State& state, Body&& body) {
    const double before = memcpy_seconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double yardstick = (before + memcpy_seconds()) / 2.0;
    const double per_iteration = took.count() / static_cast<double>(state.iterations());
    state.counters["x_memcpy"] = per_iteration / yardstick;
}

// A plain benchmark of the yardstick itself, so every run shows it.
inline void BM_MemcpyColourPlane(benchmark::State& state) {
    std::vector<uint8_t> from(colour_plane_bytes, 0x5A), to(colour_plane_bytes);
    run_against_memcpy(state, [&] {
        std::memcpy(to.data(), from.data(), colour_plane_bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(colour_plane_bytes));
}

}  // namespace pelko
