// SPDX-License-Identifier: MIT
// Probes for full-screen pages: where a text would put its pixels, and whether
// a frame shows it there in a given colour; and a fresh working folder for
// runs of the real binary that write files relative to it, with the names of
// the frames a screen preview writes there.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "raster/font.hpp"
#include "raster/framebuffer.hpp"

namespace pelko::test {

// Every pixel `text` sets when written with its first cell at (x, y).
inline std::vector<std::pair<int32_t, int32_t>> text_pixels(std::string_view text, int32_t x,
                                                            int32_t y) {
    Framebuffer scratch;
    draw_text(scratch, text, x, y, 1);
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t py = 0; py < screen_height; ++py) {
        for (int32_t px = 0; px < screen_width; ++px) {
            if (scratch.pixels[py * screen_width + px] != 0) out.emplace_back(px, py);
        }
    }
    return out;
}

// How many of the text's pixels the frame shows in `colour`, out of how many.
struct TextMatch {
    std::size_t matching = 0, total = 0;
    bool all() const { return total > 0 && matching == total; }
    bool none() const { return matching == 0; }
};
inline TextMatch find_text(const Framebuffer& fb, std::string_view text, int32_t x, int32_t y,
                           uint32_t colour) {
    TextMatch match;
    for (const auto& [px, py] : text_pixels(text, x, y)) {
        ++match.total;
        if (fb.pixels[py * screen_width + px] == colour) ++match.matching;
    }
    return match;
}

// A new empty folder under the system's temporary folder, removed at the end.
struct ScratchFolder {
    std::filesystem::path path;
    explicit ScratchFolder(std::string_view name) {
        path = std::filesystem::temp_directory_path() /
               (std::string(name) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// The name a screen preview gives its frame n, e.g. "frame-007.bmp".
inline std::string preview_frame_name(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%03d.bmp", n);
    return name;
}

}  // namespace pelko::test
