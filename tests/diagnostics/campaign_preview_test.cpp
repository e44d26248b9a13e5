// SPDX-License-Identifier: MIT
// The campaign preview through the real binary: its files, its summary line,
// its first failed write, and golden hashes of frames that cover every
// backdrop group, every side-on scene, the map and a journal page.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>

#include "process.hpp"
#include "support/pixel_hash.hpp"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// One run of the preview in a fresh folder, shared by the tests below: it
// writes 35 full frames.
class CampaignPreview : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("pelko-campaign-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        result_ = testing::run_process(PELKO_BINARY, {"--campaign-preview"}, dir_.string());
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }
    static fs::path frames() { return dir_ / "artifacts" / "campaign"; }

    static inline fs::path dir_;
    static inline testing::ProcessResult result_;
};

TEST_F(CampaignPreview, WritesThirtyFiveFramesAndSaysSo) {
    EXPECT_EQ(result_.exit_code, 0) << result_.err;
    EXPECT_EQ(result_.out,
              "Wrote 30 scenes, repaired crossing, map and story journal to artifacts/campaign.\n");
    EXPECT_EQ(result_.err, "");

    std::set<std::string> expected{"crossing-repaired.bmp", "map.bmp", "story-1.bmp", "story-2.bmp",
                                   "story-3.bmp"};
    for (int n = 1; n <= 30; ++n)
        expected.insert((n < 10 ? "scene-0" : "scene-") + std::to_string(n) + ".bmp");
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(frames())) {
        written.insert(entry.path().filename().string());
        EXPECT_EQ(entry.file_size(), 294966u) << entry.path();
    }
    EXPECT_EQ(written, expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1)
        << "only the artifacts folder";
}

// Pinned from frames that were looked at. They hold every piece of art on the
// play screen, so a change of anyone's art moves them: refresh them then, with
// the reason, after looking at the new frames.
TEST_F(CampaignPreview, GoldenFrames) {
    struct Golden {
        const char* file;
        uint64_t hash;
    };
    const std::array goldens{
        Golden{"scene-05.bmp", 0x22856b2be85ac846},  // the mine: side-on, mine backdrop
        Golden{"scene-06.bmp", 0x8f34290630051304},  // the treetops: side-on, hills, the stream
        Golden{"scene-07.bmp", 0x04de3772b5dbe737},  // the village green
        Golden{"scene-15.bmp", 0x6e35b829a478c05c},  // the coral garden: sea bed, snorkel
        Golden{"scene-22.bmp", 0xb1cbd162288df59d},  // the cellar: side-on, mine, the hoist
        Golden{"scene-24.bmp", 0x2e49e7cbe014552f},  // the hanging gardens: side-on, hills
        Golden{"scene-28.bmp", 0xa0603a64258d6ce5},  // the lighthouse: side-on, sea, storm
        Golden{"scene-29.bmp", 0x624d10dc1051d4ac},  // the tower stairs: side-on, night
        Golden{"crossing-repaired.bmp", 0x20a8be74459f7bb2},  // the plank laid
        Golden{"map.bmp", 0x45f9c867a7b57570},                // every scene visited
        Golden{"story-3.bmp", 0x5f1b8d42e1178214},            // the castle chapter
    };
    for (const Golden& golden : goldens) {
        EXPECT_TRUE(test::bmp_is_golden(frames() / golden.file, golden.hash));
    }
}

TEST(CampaignPreviewFailure, TheFirstFailedWriteEndsTheRunKeepingWhatWasWritten) {
    const fs::path dir =
        fs::temp_directory_path() / ("pelko-campaign-failure-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "artifacts" / "campaign" / "scene-03.bmp");  // not a file
    const auto result = testing::run_process(PELKO_BINARY, {"--campaign-preview"}, dir.string());
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with(
        "Error: \"Could not write artifacts/campaign/scene-03.bmp: Is a directory"))
        << result.err;
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir / "artifacts" / "campaign"))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"scene-01.bmp", "scene-02.bmp", "crossing-repaired.bmp",
                                           "scene-03.bmp"}));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pelko
