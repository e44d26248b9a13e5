// SPDX-License-Identifier: MIT
// The play-frame previews (motion, death, hoist, snorkel) and the snapshot,
// run through the real binary: files, names, summary lines, exit status, and
// golden hashes of a few frames that were looked at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "draw/frame_test_util.hpp"
#include "process.hpp"
#include "support/pixel_hash.hpp"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// A fresh folder for one run of the binary, removed afterwards.
struct RunFolder {
    // The process id and a per-test name keep concurrent runs and different tests out of each
    // other's folders.
    fs::path path;
    explicit RunFolder(const std::string& name)
        : path(fs::temp_directory_path() /
               ("pelko-previews-" + std::to_string(getpid()) + "-" + name)) {
        // Leftovers from an earlier run with the same id are cleared first, so file listings see
        // only this run's output.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // The destructor also runs when an ASSERT returns early from a test, so the folder is removed
    // on failure too.
    ~RunFolder() { fs::remove_all(path); }
    // The binary runs with this folder as its working directory, so its relative artifacts paths
    // land inside it.
    testing::ProcessResult run(const std::vector<std::string>& args) const {
        return testing::run_process(PELKO_BINARY, args, path.string());
    }
    std::set<std::string> files(const std::string& folder) const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(path / folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::optional<uint64_t> hash(const std::string& file) const {
        return test::bmp_pixel_hash((path / file).string());
    }
    ::testing::AssertionResult is_golden(const std::string& file, uint64_t golden) const {
        return test::bmp_is_golden(path / file, golden);
    }
    // The frame read back, for looking at its pixels.
    Framebuffer frame(const std::string& file) const {
        // If the file cannot be read, the framebuffer keeps its default pixels, and a later text
        // check fails instead of stopping the test.
        Framebuffer fb;
        if (const auto pixels = test::read_bmp_pixels((path / file).string())) fb.pixels = *pixels;
        return fb;
    }
};

// The byte size expected of every full frame file the previews write.
constexpr std::uintmax_t bmp_bytes = 294966;

// Zero-pads n to at least the given number of digits: numbered("frame-", 7) gives "frame-007.bmp".
// Wider numbers stay whole, since std::max keeps the pad count from going negative: 1234 gives
// "frame-1234.bmp".
std::string numbered(const std::string& prefix, int n, int digits = 3) {
    std::string number = std::to_string(n);
    return prefix +
           std::string(
               static_cast<std::size_t>(std::max(0, digits - static_cast<int>(number.size()))),
               '0') +
           number + ".bmp";
}

TEST(MotionPreview, TwoHundredAndTwentyFramesAndTwoPoseSheets) {
    const RunFolder folder("motion");
    const auto result = folder.run({"--motion-preview"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "Wrote 220 real simulation frames and two directional pose sheets.\n");
    EXPECT_EQ(result.err, "");
    std::set<std::string> expected;
    for (int n = 0; n < 220; ++n) expected.insert(numbered("frame-", n));
    EXPECT_EQ(folder.files("artifacts/motion"), expected);
    // Size is checked on both pose sheets and on the last motion frame, which also confirms the
    // numbering ends at 219.
    for (const char* sheet : {"artifacts/walk-poses.bmp", "artifacts/tumble-poses.bmp",
                              "artifacts/motion/frame-219.bmp"})
        EXPECT_EQ(fs::file_size(folder.path / sheet), bmp_bytes) << sheet;
    // Without --smooth, the first frame's label must read PIXEL at (166, 36) in that colour.
    EXPECT_TRUE(test::shows_text(folder.frame("artifacts/motion/frame-000.bmp"), "F2: PIXEL", 166,
                                 36, 0xFF00FF));
}

TEST(MotionPreview, SmoothTurnsPixelSyncOff) {
    const RunFolder folder("motion-smooth");
    // The flag comes before the mode, and it changes the same label to SMOOTH.
    const auto result = folder.run({"--smooth", "--motion-preview"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_TRUE(test::shows_text(folder.frame("artifacts/motion/frame-000.bmp"), "F2: SMOOTH", 166,
                                 36, 0xFF00FF));
}

TEST(DeathPreview, SixCasesWithTheirMotionFramesAndStills) {
    const RunFolder folder("death");
    const auto result = folder.run({"--death-preview"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out,
              "Wrote death reactions, shell cards and checkpoint returns to artifacts/death.\n");
    EXPECT_EQ(result.err, "");

    std::set<std::string> expected;
    // Every fourth tick from 0 to 588 gives 148 motion frames.
    for (int t = 0; t <= 588; t += 4) expected.insert(numbered("motion-", t));
    // Two cases at every seventh tick to 588 give 85 frames each.
    for (const char* name : {"splash", "splash-2d"})
        for (int t = 0; t <= 588; t += 7)
            expected.insert(numbered(std::string(name) + "-motion-", t));
    // Every seventh tick to 777 gives 112 frames.
    for (int t = 0; t <= 777; t += 7) expected.insert(numbered("splash-last-shell-motion-", t));
    // The last shell's cases run to 777 ticks, the others to 588.
    for (const char* name : {"enemy", "splash", "splash-2d", "air"})
        for (const int t : {21, 84, 189, 357, 462, 588})
            expected.insert(numbered(std::string(name) + "-", t));
    for (const char* name : {"splash-last-shell", "last-shell"})
        for (const int t : {21, 84, 189, 357, 462, 672, 777})
            expected.insert(numbered(std::string(name) + "-", t));
    // 148 + 170 + 112 + 4 × 6 + 2 × 7 = 468. This pins the expected set's own size, so a slip in
    // the loops above shows here.
    EXPECT_EQ(expected.size(), 468u);
    EXPECT_EQ(folder.files("artifacts/death"), expected);

    // Golden frames: the enemy's card over the frozen bramble hollow, the cove
    // splash at its height, and the last shell's card in the coal cellar.
    EXPECT_TRUE(folder.is_golden("artifacts/death/enemy-189.bmp", 18140711612320603823u));
    // Tick 49 lies on the every-seventh grid of the splash motion frames.
    EXPECT_TRUE(folder.is_golden("artifacts/death/splash-motion-049.bmp", 5052288681328427260u));
    EXPECT_TRUE(folder.is_golden("artifacts/death/last-shell-189.bmp", 6826155276030260154u));
}

TEST(HoistPreview, RidesUpAndJumpsBothGaps) {
    const RunFolder folder("hoist");
    const auto result = folder.run({"--hoist-preview"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out,
              "Recorded boarding, riding and both gap jumps to the upper cellar exit.\n");
    EXPECT_EQ(result.err, "");
    // Frames every eighth tick, numbered from 000 without a gap.
    const std::set<std::string> files = folder.files("artifacts/hoist");
    // The frame count is not pinned, only a floor. Whatever the count, the names must run 000 to
    // count − 1 with no gap.
    ASSERT_GE(files.size(), 60u);
    std::set<std::string> expected;
    for (int n = 0; n < static_cast<int>(files.size()); ++n) expected.insert(numbered("frame-", n));
    EXPECT_EQ(files, expected);
    EXPECT_TRUE(folder.is_golden("artifacts/hoist/frame-040.bmp", 7359799497831668093u));
}

TEST(SnorkelPreview, PoseSheetAndUnderwaterFrameWithoutASummary) {
    const RunFolder plain("snorkel");
    const auto result = plain.run({"--snorkel-preview"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    // The pose sheet is checked by size only; the underwater frame is checked by its labels and
    // its golden hash.
    EXPECT_EQ(fs::file_size(plain.path / "artifacts/snorkel-poses.bmp"), bmp_bytes);
    const Framebuffer underwater = plain.frame("artifacts/snorkel-underwater.bmp");
    EXPECT_TRUE(test::shows_text(underwater, "SNORKEL", 15, 36, 0xFFFF00));
    EXPECT_TRUE(test::shows_text(underwater, "15/30  F1 MAP", 280, 36, 0x00FFFF));
    EXPECT_TRUE(plain.is_golden("artifacts/snorkel-underwater.bmp", 10208365037340216775u));

    // After the boss demo it is the demo's game that dives; its duel and story
    // flags leave nothing to see in the coral garden, so the frame is the same.
    const RunFolder demo("snorkel-demo");
    // A second folder runs the boss demo first. Equal pixel hashes show that the demo's state
    // leaves the coral garden frame unchanged.
    ASSERT_EQ(demo.run({"--boss-demo", "--snorkel-preview"}).exit_code, 0);
    EXPECT_EQ(demo.hash("artifacts/snorkel-underwater.bmp"),
              plain.hash("artifacts/snorkel-underwater.bmp"));
}

TEST(Snapshot, TheOrchardAsTheGameStarts) {
    const RunFolder folder("snapshot");
    // The snapshot is written under the given name, relative to the run folder.
    const auto result = folder.run({"--snapshot", "orchard.bmp"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "Wrote orchard.bmp\n");
    EXPECT_TRUE(folder.is_golden("orchard.bmp", 12670520254088458035u));
}

TEST(PlayPreviews, AFailedWriteEndsTheRunWithItsError) {
    for (const char* mode :
         {"--motion-preview", "--death-preview", "--hoist-preview", "--snorkel-preview"}) {
        SCOPED_TRACE(mode);
        const RunFolder folder(std::string("blocked") + mode);
        // A plain file named artifacts takes the place of the folder, so each mode's first write
        // must fail.
        std::ofstream(folder.path / "artifacts") << "a file where the folder should be";
        const auto result = folder.run({mode});
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.out, "");
        // rfind at position 0 is a starts-with test. Only the error prefix is pinned, because the
        // four modes write different files.
        EXPECT_EQ(result.err.rfind("Error: \"", 0), 0u) << result.err;
    }
}

}  // namespace
}  // namespace pelko
