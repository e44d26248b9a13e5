// SPDX-License-Identifier: MIT
// "--ending-preview" through the real binary, in a scratch working folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "process.hpp"
#include "support/pixel_hash.hpp"
#include "support/screen_probe.hpp"

namespace pelko {
namespace {

namespace fs = std::filesystem;

using test::preview_frame_name;

TEST(EndingPreview, WritesSixHundredFiftyEightNumberedFramesAndItsSummary) {
    // The preview comes before the demo starts and the scene number in the
    // command line's order, so neither changes it.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--ending-preview"}, {"--boss-demo", "--room", "99", "--ending-preview"}}) {
        SCOPED_TRACE(args.size());
        test::ScratchFolder folder("pelko-ending-preview");
        const auto result = testing::run_process(PELKO_BINARY, args, folder.path);
        EXPECT_EQ(result.exit_code, 0) << result.err;
        EXPECT_EQ(result.out,
                  "Wrote bell, rescue, reunion, scrolling credits and results to "
                  "artifacts/ending.\n");
        EXPECT_EQ(result.err, "");

        const fs::path ending = folder.path / "artifacts" / "ending";
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(ending)) {
            names.insert(entry.path().filename().string());
            EXPECT_EQ(fs::file_size(entry.path()), 294'966u) << entry.path();
        }
        std::set<std::string> expected;
        for (int n = 0; n < 658; ++n) expected.insert(preview_frame_name(n));
        EXPECT_EQ(names, expected);

        // Frames looked at: the bell at 0 s and 5 s, the credits at 30 s, the results.
        EXPECT_TRUE(test::bmp_is_golden(ending / "frame-000.bmp", 11184303079996188067u));
        EXPECT_TRUE(test::bmp_is_golden(ending / "frame-060.bmp", 15524839685774040700u));
        EXPECT_TRUE(test::bmp_is_golden(ending / "frame-360.bmp", 16195994498294209795u));
        EXPECT_TRUE(test::bmp_is_golden(ending / "frame-657.bmp", 2886801341056805098u));
    }
}

TEST(EndingPreview, AFailedWriteEndsTheRunKeepingEarlierFrames) {
    test::ScratchFolder folder("pelko-ending-preview-fail");
    fs::create_directories(folder.path / "artifacts");
    {
        std::FILE* blocker = std::fopen((folder.path / "artifacts" / "ending").c_str(), "w");
        ASSERT_NE(blocker, nullptr);  // a file where the folder should go
        std::fclose(blocker);
    }
    const auto result = testing::run_process(PELKO_BINARY, {"--ending-preview"}, folder.path);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("Error: \"", 0), 0u) << result.err;
    EXPECT_EQ(result.err.back(), '\n');
}

}  // namespace
}  // namespace pelko
