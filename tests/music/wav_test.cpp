// SPDX-License-Identifier: MIT
// The music preview file: layout, content and errors.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "music/tune.hpp"
#include "music/wav.hpp"
#include "process.hpp"

namespace pelko {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t u32_at(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
int16_t sample_at(const std::vector<uint8_t>& b, size_t index) {
    const size_t at = wav_header_bytes + 2 * index;
    return int16_t(uint16_t(b[at] | b[at + 1] << 8));
}

class WavFile : public ::testing::Test {
  protected:
    fs::path folder =
        fs::temp_directory_path() /
        ("pelko-wav-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(WavFile, HasTheCanonicalHeaderAndTwelveSecondsOfSamples) {
    const fs::path path = folder / "music.wav";
    {
        std::ofstream old(path);
        old << "an older, longer file that must be replaced entirely"
            << std::string(2'000'000, 'x');
    }
    ASSERT_EQ(write_music_wav(path.string()), std::nullopt);
    const auto bytes = read_all(path);
    ASSERT_EQ(bytes.size(), 1'058'444u);

    const uint8_t expected[44] = {'R', 'I', 'F',  'F',  0x84, 0x26, 0x10, 0x00, 'W',  'A',  'V',
                                  'E', 'f', 'm',  't',  ' ',  16,   0,    0,    0,    1,    0,
                                  1,   0,   0x44, 0xAC, 0,    0,    0x88, 0x58, 0x01, 0,    2,
                                  0,   16,  0,    'd',  'a',  't',  'a',  0x60, 0x26, 0x10, 0x00};
    EXPECT_EQ(std::memcmp(bytes.data(), expected, 44), 0);
    EXPECT_EQ(u32_at(bytes, 4), 1'058'436u);
    EXPECT_EQ(u32_at(bytes, 24), 44'100u);
    EXPECT_EQ(u32_at(bytes, 40), 1'058'400u);

    EXPECT_EQ(sample_at(bytes, 0), 0);  // the fade-in starts from silence
    int peak = 0;
    int sounding = 0;
    for (size_t i = 0; i < preview_samples; ++i) {
        const int s = sample_at(bytes, i);
        peak = std::max(peak, std::abs(s));
        if (s != 0) ++sounding;
    }
    EXPECT_LE(peak, 1500);  // volume 30: the clamp never acts
    EXPECT_GT(peak, 300);   // but the tune is there
    EXPECT_GT(sounding, int(preview_samples) * 3 / 4);
}

// The file holds the player's output at volume 30, sample by sample.
TEST_F(WavFile, SamplesAreThePlayersOutputScaledAndTruncated) {
    const fs::path path = folder / "music.wav";
    ASSERT_EQ(write_music_wav(path.string()), std::nullopt);
    const auto bytes = read_all(path);
    ASSERT_EQ(bytes.size(), 1'058'444u);
    MusicPlayer player;
    for (size_t i = 0; i < preview_samples; ++i) {
        const float x = next_music_sample(player, 44'100.0f, 30);
        ASSERT_EQ(sample_at(bytes, i), static_cast<int16_t>(x * 32767.0f)) << "sample " << i;
    }
}

// The tune at volume 30 never reaches a sample where the factor shows, so the
// conversion is pinned on samples chosen to tell 32,767 from its neighbours.
TEST(WavSample, ScalesBy32767ClampsAndTruncatesTowardZero) {
    struct Case {
        float x;
        int16_t sample;
    };
    constexpr std::array<Case, 9> cases{{
        {0.0f, 0},
        {0.5f, 16383},    // 16,383.5: 32,768 would give 16,384
        {-0.5f, -16383},  // toward zero, not down
        {0.25f, 8191},    // 8,191.75
        {1.0f, 32767},
        {-1.0f, -32767},  // full scale down stops one short of the 16-bit floor
        {2.0f, 32767},    // clamped
        {-2.0f, -32768},  // clamped to the floor
        {0.00003f, 0},    // 0.98: below one step
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(wav_sample(c.x), c.sample);
    }
}

TEST_F(WavFile, AMissingFolderFailsWithTheSystemErrorAndWritesNothing) {
    const fs::path path = folder / "missing" / "music.wav";
    const Status error = write_music_wav(path.string());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "Could not write " + path.string() + ": " +
                          std::generic_category().message(ENOENT) + " (os error " +
                          std::to_string(ENOENT) + ")");
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST_F(WavFile, AFolderInPlaceOfTheFileFails) {
    const Status error = write_music_wav(folder.string());
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("os error"), std::string::npos);
}

}  // namespace
}  // namespace pelko

#ifdef PELKO_BINARY  // the desktop binary's own run, where the build has one
namespace pelko {
namespace {

TEST_F(WavFile, TheCommandLineWritesThePreviewQuietly) {
    const fs::path path = folder / "tune.wav";
    const auto run = testing::run_process(PELKO_BINARY, {"--music-preview", path.string()});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(fs::file_size(path), preview_file_bytes);

    // The default path's folder is not created: without it the run fails with
    // the path and the OS error.
    const auto missing = testing::run_process(PELKO_BINARY, {"--music-preview"}, folder.string());
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_EQ(missing.err, "Error: \"Could not write artifacts/music-preview.wav: " +
                               std::generic_category().message(ENOENT) + " (os error " +
                               std::to_string(ENOENT) + ")\"\n");
    EXPECT_FALSE(fs::exists(folder / "artifacts"));
}

}  // namespace
}  // namespace pelko
#endif
