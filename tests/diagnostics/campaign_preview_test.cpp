// The campaign preview through the real binary: its files and its summary line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "process.hpp"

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

TEST(CampaignPreviewFailure, TheFirstFailedWriteEndsTheRunKeepingWhatWasWritten) {
    const fs::path dir =
        fs::temp_directory_path() / ("pelko-campaign-failure-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "artifacts" / "campaign" / "scene-03.bmp");  // not a file
    const auto result = testing::run_process(PELKO_BINARY, {"--campaign-preview"}, dir.string());
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with("Error: \"Is a directory")) << result.err;
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir / "artifacts" / "campaign"))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"scene-01.bmp", "scene-02.bmp", "crossing-repaired.bmp",
                                           "scene-03.bmp"}));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pelko
