// SPDX-License-Identifier: MIT
// Golden frames from the start of both previews, composed in process exactly
// as the binary composes them (in order, one framebuffer) up to the last one
// wanted, without the files. The frames were looked at; they hold other art
// of the scenes too. Later frames are checked on the binary's files.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "diagnostics/duel_previews.hpp"
#include "draw/frame_memory.hpp"
#include "draw/play_frame.hpp"
#include "support/pixel_hash.hpp"

namespace pelko {
namespace {

using Hashes = std::map<std::string, uint64_t>;
using Preview = Status (*)(std::ostream&, const PreviewFrameWriter&);

// Checks the frames of `wanted` against their golden hashes, composing every
// frame before them that shares their scene; the preview is stopped after the
// last one.
void expect_golden_frames(Preview preview, const Hashes& wanted,
                          const std::string& skip_prefix = "") {
    Framebuffer fb;
    FrameMemory memory;
    std::size_t seen = 0;
    std::ostringstream out;
    const Status verdict = preview(out, [&](const Game& game, const std::string& path) -> Status {
        if (!skip_prefix.empty() && path.starts_with(skip_prefix)) return success();
        draw_play_frame(fb, memory, game);
        if (const auto golden = wanted.find(path); golden != wanted.end()) {
            const std::string label = std::filesystem::path(path).replace_extension().string();
            EXPECT_TRUE(test::frame_is_golden(fb, golden->second, label));
            ++seen;
        }
        if (seen == wanted.size()) return "enough";
        return success();
    });
    EXPECT_EQ(verdict, "enough") << "the preview ended after " << seen << " of the frames wanted";
    EXPECT_EQ(out.str(), "");
}

TEST(DuelPreviewFrames, RainAndTheFirstFlashes) {
    const Hashes cove{{"artifacts/weather/room-27-012.bmp", 2927401097205653967u}};
    expect_golden_frames(&weather_preview, cove);
    // A new scene starts the pixel-sync hold afresh, so the cove's frames can be left out.
    const Hashes storm{
        {"artifacts/weather/room-28-000.bmp", 9480185945384126469u},   // flash, the mirrored bolt
        {"artifacts/weather/room-28-010.bmp", 10498598723008444583u},  // calm
        {"artifacts/weather/room-28-025.bmp", 7284408803237302017u},   // warning from beat 104
        {"artifacts/weather/room-28-036.bmp", 14344401998930434120u},  // flash at beat 150
    };
    expect_golden_frames(&weather_preview, storm, "artifacts/weather/room-27-");
}

TEST(DuelPreviewFrames, TheFirstRound) {
    const Hashes wanted{
        {"artifacts/boss/frame-0019.bmp", 6415121222547014979u},  // seek, the lure gauge filling
        {"artifacts/boss/frame-0024.bmp", 10585905863389166990u},  // aim: the target, "DODGE!"
        {"artifacts/boss/frame-0034.bmp", 7619751454843929219u},   // strike: the bolt
    };
    expect_golden_frames(&boss_preview, wanted);
}

}  // namespace
}  // namespace pelko
