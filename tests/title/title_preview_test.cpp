// SPDX-License-Identifier: MIT
// "--title-preview" through the real binary, in a scratch working folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "process.hpp"
#include "support/pixel_hash.hpp"
#include "support/screen_probe.hpp"

namespace pelko {
namespace {

namespace fs = std::filesystem;

using test::preview_frame_name;

TEST(TitlePreview, WritesSeventyTwoNumberedFramesAndItsSummary) {
    test::ScratchFolder folder("pelko-title-preview");
    const auto result = testing::run_process(PELKO_BINARY, {"--title-preview"}, folder.path);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "Wrote title animation to artifacts/title.\n");
    EXPECT_EQ(result.err, "");

    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path / "artifacts" / "title")) {
        names.insert(entry.path().filename().string());
        // Each frame is a 384 x 256 24-bit BMP: a 54-byte header plus 256 rows of 384 * 3 = 1152
        // bytes, giving 54 + 294,912 = 294,966 bytes.
        EXPECT_EQ(fs::file_size(entry.path()), 294'966u) << entry.path();
    }
    std::set<std::string> expected;
    for (int n = 0; n < 72; ++n) expected.insert(preview_frame_name(n));
    EXPECT_EQ(names, expected);

    // Frames looked at: the start, the glint over the P, the last step of the loop.
    const fs::path title = folder.path / "artifacts" / "title";
    // The first two hashes are the ones Title.GoldenFrames records for the title drawn at 0 s and
    // 50 / 12 s, so preview frame n matches the title drawn at n / 12 s.
    EXPECT_TRUE(test::bmp_is_golden(title / "frame-000.bmp", 15213495496855965502u));
    EXPECT_TRUE(test::bmp_is_golden(title / "frame-050.bmp", 10216888426346234859u));
    EXPECT_TRUE(test::bmp_is_golden(title / "frame-071.bmp", 9776059948537722171u));
}

TEST(TitlePreview, AFailedWriteEndsTheRunKeepingEarlierFrames) {
    test::ScratchFolder folder("pelko-title-preview-fail");
    const fs::path title = folder.path / "artifacts" / "title";
    // Frame 5's path already exists as a folder, so writing that file fails.
    fs::create_directories(title / "frame-005.bmp");  // a folder where frame 5 should go
    const auto result = testing::run_process(PELKO_BINARY, {"--title-preview"}, folder.path);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    // An rfind from position 0 only matches a prefix, so this checks that the error text begins
    // with Error: and a quote.
    EXPECT_EQ(result.err.rfind("Error: \"", 0), 0u) << result.err;
    for (int n = 0; n < 5; ++n) EXPECT_TRUE(fs::exists(title / preview_frame_name(n))) << n;
    // With no frame 6, the run has stopped at the failed write instead of skipping it.
    EXPECT_FALSE(fs::exists(title / preview_frame_name(6)));
}

}  // namespace
}  // namespace pelko
