// SPDX-License-Identifier: MIT
// The cost of writing images as a multiple of the plainest possible write of the
// same bytes: open, one write from memory, close, to the same folder in the same
// run (the "x_raw_write" counter). One BMP file, and whole preview runs.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "diagnostics/modes.hpp"
#include "draw/frame_memory.hpp"
#include "draw/play_frame.hpp"
#include "raster/framebuffer.hpp"
#include "sim/start_states.hpp"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A folder of its own under the system's temporary folder, removed at the end.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "pelko-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
};

// The yardstick: create or truncate, one write(2) of the whole file, close.
// With in_place, an existing file is overwritten without truncating it first
// (the way save_bmp writes), which some file systems make much cheaper.
bool raw_write(const std::string& path, const std::vector<char>& bytes, bool in_place = false) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | (in_place ? 0 : O_TRUNC), 0644);
    if (fd < 0) return false;
    const bool whole =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && whole;
}

struct FileImage {
    std::string path;
    std::vector<char> bytes;
};

// Seconds to write all `files` raw: the median of a few rounds.
double raw_write_seconds(const std::vector<FileImage>& files, int rounds, bool in_place = false) {
    std::vector<double> took;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        for (const FileImage& file : files) {
            if (!raw_write(file.path, file.bytes, in_place)) return 0.0;
        }
        took.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(took.begin(), took.end());
    return took[took.size() / 2];
}

std::vector<FileImage> read_all(const fs::path& folder) {
    std::vector<FileImage> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.push_back(
            {entry.path().string(), std::vector<char>(std::istreambuf_iterator<char>(in), {})});
    }
    std::sort(files.begin(), files.end(),
              [](const FileImage& a, const FileImage& b) { return a.path < b.path; });
    return files;
}

// One play frame written with save_bmp, against raw writes of the same bytes
// into the same folder. Argument 0: every write makes a new file (each file
// is removed first, outside the timing), x_raw_write. Argument 1: every write
// goes over the file of the round before, against a raw write that truncates
// it (x_raw_write) and one that overwrites in place as save_bmp does
// (x_raw_in_place). save_bmp and the raw write take turns going first, so
// that the disk's moods fall on all alike; the counters are ratios of sums.
void BM_SaveBmp(benchmark::State& state) {
    const bool over_old = state.range(0) != 0;
    const ScratchFolder scratch;
    Game game;
    warp_to_room(game, 22);
    game.clock = 2.0f;
    auto fb = std::make_unique<Framebuffer>();
    FrameMemory memory;
    draw_play_frame(*fb, memory, game);
    const std::string bmp = (scratch.path / "frame.bmp").string();
    if (save_bmp(*fb, bmp)) {
        state.SkipWithError("save_bmp failed");
        return;
    }
    const std::vector<char> bytes = read_all(scratch.path)[0].bytes;
    const std::string raw = (scratch.path / "raw.bmp").string();
    const std::string in_place = (scratch.path / "in-place.bmp").string();
    double saving = 0.0, writing = 0.0, overwriting = 0.0;
    const auto timed = [](auto&& write) {
        const auto start = Clock::now();
        write();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    const auto save = [&] {
        if (save_bmp(*fb, bmp)) state.SkipWithError("save_bmp failed");
    };
    const auto write = [&] {
        if (!raw_write(raw, bytes)) state.SkipWithError("the raw write failed");
    };
    bool save_first = true;  // the two take turns going first
    for (auto _ : state) {
        if (!over_old) {
            ::unlink(bmp.c_str());
            ::unlink(raw.c_str());
        }
        if (save_first) {
            saving += timed(save);
            writing += timed(write);
        } else {
            writing += timed(write);
            saving += timed(save);
        }
        save_first = !save_first;
        if (over_old) {
            overwriting += timed([&] {
                if (!raw_write(in_place, bytes, true)) state.SkipWithError("the raw write failed");
            });
        }
    }
    state.counters["x_raw_write"] = saving / writing;
    if (over_old) state.counters["x_raw_in_place"] = saving / overwriting;
}
BENCHMARK(BM_SaveBmp)->ArgName("over_old")->Arg(0)->Arg(1)->Iterations(400)->Repetitions(3);

// A whole preview run: drawing and writing all its frames (over the files of
// the run before, as a developer reruns it), against raw writes of every file
// it wrote, truncating (x_raw_write) and in place (x_raw_in_place).
template <class Run>
void preview_against_raw_writes(benchmark::State& state, Run run) {
    const ScratchFolder scratch;
    const fs::path home = fs::current_path();
    fs::current_path(scratch.path);
    std::ostringstream sink;
    if (run(sink)) {
        fs::current_path(home);
        state.SkipWithError("the preview failed");
        return;
    }
    const std::vector<FileImage> files = read_all(scratch.path / "artifacts");
    const double before = raw_write_seconds(files, 3);
    const double before_in_place = raw_write_seconds(files, 3, true);
    const auto start = Clock::now();
    for (auto _ : state) {
        if (run(sink)) state.SkipWithError("the preview failed");
    }
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    const double yardstick = (before + raw_write_seconds(files, 3)) / 2.0;
    const double in_place = (before_in_place + raw_write_seconds(files, 3, true)) / 2.0;
    fs::current_path(home);
    const double per_run = took / static_cast<double>(state.iterations());
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["x_raw_write"] = per_run / yardstick;
    state.counters["x_raw_in_place"] = per_run / in_place;
}

void BM_EndingPreviewRun(benchmark::State& state) {
    preview_against_raw_writes(state, [](std::ostream& out) { return run_ending_preview(out); });
}
BENCHMARK(BM_EndingPreviewRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CampaignPreviewRun(benchmark::State& state) {
    preview_against_raw_writes(state,
                               [](std::ostream& out) { return run_campaign_preview(true, out); });
}
BENCHMARK(BM_CampaignPreviewRun)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace pelko
