// SPDX-License-Identifier: MIT
// The storm and duel previews through the real binary, each in a fresh folder:
// exit status, summary line, the files and their names, and a few frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "process.hpp"
#include "support/pixel_hash.hpp"

namespace pelko {
namespace {

namespace fs = std::filesystem;

constexpr uintmax_t bmp_bytes = 294966;

class DuelPreviewRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("pelko-duel-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    testing::ProcessResult run(const std::vector<std::string>& args) {
        return testing::run_process(PELKO_BINARY, args, dir_.string());
    }
    // The names in a folder of the run, and that each is a whole 384 x 256 BMP.
    std::set<std::string> bmp_names(const std::string& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_ / folder)) {
            names.insert(entry.path().filename().string());
            EXPECT_EQ(entry.file_size(), bmp_bytes) << entry.path();
        }
        return names;
    }
    ::testing::AssertionResult is_golden(const std::string& path, uint64_t golden) {
        return test::bmp_is_golden(dir_ / path, golden);
    }
    fs::path dir_;
};

using DuelPreviewFailure = DuelPreviewRun;
using DuelWholePreview = DuelPreviewRun;

TEST_F(DuelPreviewFailure, AFailedWriteEndsEachPreviewWithTheError) {
    std::ofstream(dir_ / "artifacts") << "a file where the folder should be";
    for (const char* option : {"--weather-preview", "--boss-preview"}) {
        SCOPED_TRACE(option);
        const auto result = run({option});
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("Error: \"") && result.err.ends_with("\"\n"))
            << result.err;
        EXPECT_GT(result.err.size(), 11u);
        EXPECT_TRUE(fs::is_regular_file(dir_ / "artifacts"));
    }
}

TEST_F(DuelWholePreview, WeatherWritesOneStormCycleForEachScene) {
    // Previews come before the room value and ignore the boss demo start.
    const auto result = run({"--boss-demo", "--room", "99", "--weather-preview"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out,
              "Wrote cove rain and a complete 3-3-5 lightning cycle to artifacts/weather.\n");
    EXPECT_EQ(result.err, "");
    std::set<std::string> expected;
    for (const char* room : {"room-27-", "room-28-"}) {
        for (int n = 0; n < 132; ++n) {
            const std::string number = std::to_string(n);
            expected.insert(room + std::string(3 - number.size(), '0') + number + ".bmp");
        }
    }
    EXPECT_EQ(bmp_names("artifacts/weather"), expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "artifacts"), fs::directory_iterator{}),
              1);
    // Frames looked at, later in the cycle than the in-process ones.
    EXPECT_TRUE(is_golden("artifacts/weather/room-28-036.bmp", 14344401998930434120u));
    EXPECT_TRUE(is_golden("artifacts/weather/room-28-061.bmp", 2254238318568572275u));  // warning
    EXPECT_TRUE(is_golden("artifacts/weather/room-28-072.bmp", 7322215576915885259u));  // flash
    EXPECT_TRUE(is_golden("artifacts/weather/room-28-131.bmp", 2450691592553067325u));  // warning
}

TEST_F(DuelWholePreview, BossNumbersItsFramesWithFourDigits) {
    // The boss preview comes first in the cascade, whatever else is asked for.
    const auto result = run({"--weather-preview", "--boss-preview"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out,
              "Boss beaten with real movement: three dodges, jumps and bell rings; no falls. "
              "Frames in artifacts/boss.\n");
    EXPECT_EQ(result.err, "");
    const std::set<std::string> names = bmp_names("artifacts/boss");
    ASSERT_EQ(names.size(), 350u);  // one every 10 ticks of a win in just under 3,500
    int n = 0;
    for (const std::string& name : names) {
        const std::string number = std::to_string(n++);
        EXPECT_EQ(name, "frame-" + std::string(4 - number.size(), '0') + number + ".bmp");
    }
    EXPECT_FALSE(fs::exists(dir_ / "artifacts" / "weather"));
    // Frames looked at, later in the duel than the in-process ones.
    EXPECT_TRUE(is_golden("artifacts/boss/frame-0034.bmp", 7619751454843929219u));   // strike
    EXPECT_TRUE(is_golden("artifacts/boss/frame-0054.bmp", 725164822174892544u));   // wave
    EXPECT_TRUE(is_golden("artifacts/boss/frame-0082.bmp", 7273047903920133906u));  // open
    EXPECT_TRUE(is_golden("artifacts/boss/frame-0100.bmp", 2211068092331674054u));  // stagger
    EXPECT_TRUE(is_golden("artifacts/boss/frame-0330.bmp", 4904660662463990934u));  // vanish
    EXPECT_TRUE(is_golden("artifacts/boss/frame-0349.bmp", 16165947724126490287u));   // sparks
}

}  // namespace
}  // namespace pelko
