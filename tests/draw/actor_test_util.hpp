// SPDX-License-Identifier: MIT
// Helpers for the actor art tests: a frame on a background colour that no art
// uses, so that black shows, and rows and columns of it read as letters.
#pragma once

#include <cstdint>
#include <string>

#include "raster/framebuffer.hpp"
#include "support/raster_probe.hpp"

namespace pelko::test {

inline constexpr uint32_t background = 0x123456;  // outside the palette

inline Framebuffer blank_frame() {
    Framebuffer fb;
    fb.pixels.assign(screen_pixels, background);
    return fb;
}

// One letter per pixel: '.' background, K black, W white, R red, D dark red,
// Y yellow, C cyan, M magenta, G green, B blue, '?' anything else.
inline char colour_letter(uint32_t colour) {
    switch (colour) {
        case background:
            return '.';
        case 0x000000:
            return 'K';
        case 0xFFFFFF:
            return 'W';
        case 0xFF0000:
            return 'R';
        case 0xCD0000:
            return 'D';
        case 0xFFFF00:
            return 'Y';
        case 0x00FFFF:
            return 'C';
        case 0xFF00FF:
            return 'M';
        case 0x00FF00:
            return 'G';
        case 0x0000CD:
            return 'B';
    }
    return '?';
}

// Columns x0..x1 of row y, both ends included.
inline std::string colour_row(const Framebuffer& fb, int32_t y, int32_t x0, int32_t x1) {
    std::string out;
    for (int32_t x = x0; x <= x1; ++x) out += colour_letter(at(fb, x, y));
    return out;
}

// Rows y0..y1 of column x, both ends included.
inline std::string colour_column(const Framebuffer& fb, int32_t x, int32_t y0, int32_t y1) {
    std::string out;
    for (int32_t y = y0; y <= y1; ++y) out += colour_letter(at(fb, x, y));
    return out;
}

}  // namespace pelko::test
