// SPDX-License-Identifier: MIT
// The previews of the full-screen pages: the title animation and the ending.
#include <cstdio>
#include <string>

#include "diagnostics/modes.hpp"
#include "ending/ending.hpp"
#include "sim/start_states.hpp"
#include "title/title.hpp"

namespace pelko {

namespace {

// "{folder}/frame-{n:03}.bmp"
std::string frame_path(const char* folder, int n) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%03d.bmp", n);
    return std::string(folder) + name;
}

}  // namespace

// Six seconds of the title, one file per animation step (12 a second), with
// the controls page closed and the music as a fresh run starts it.
Status run_title_preview(Framebuffer& fb, std::ostream& out) {
    constexpr int frames = 72;
    constexpr int start_volume = 30;  // percent
    for (int n = 0; n < frames; ++n) {
        draw_title(fb, static_cast<float>(n) / 12.0f, false, start_volume, false);
        if (Status error = save_bmp(fb, frame_path("artifacts/title", n))) return error;
    }
    out << "Wrote title animation to artifacts/title.\n";
    return success();
}

// The whole ending at 12 frames a second, from the rung bell to 1.9 s into
// the results page.
Status run_ending_preview(std::ostream& out) {
    constexpr int frames = 658;
    const Game game = ending_demo_state();
    Framebuffer fb;
    for (int n = 0; n < frames; ++n) {
        draw_ending(fb, game, static_cast<float>(n) / 12.0f, false);
        if (Status error = save_bmp(fb, frame_path("artifacts/ending", n))) return error;
    }
    out << "Wrote bell, rescue, reunion, scrolling credits and results to artifacts/ending.\n";
    return success();
}

}  // namespace pelko
