// SPDX-License-Identifier: MIT
// The program's icon: Pelko standing, facing front (frame 0), scaled by a
// whole number into a square with a closed outline. The build writes it as
// PNG files for the desktop; the window is given the same pixels in memory.
// Knows nothing of files or of the window.
#pragma once

#include <cstdint>
#include <vector>

namespace pelko {

inline constexpr int smallest_icon = 16;  // pixels; the head and body fit at scale 1
inline constexpr int window_icon_size = 64;

// Pixel words 0xAARRGGBB: fully transparent, or opaque black or white.
inline constexpr uint32_t icon_clear = 0x00000000;
inline constexpr uint32_t icon_outline = 0xFF000000;
inline constexpr uint32_t icon_body = 0xFFFFFFFF;

// The cells of frame 0 that an icon shows: a rectangle of the frame.
struct IconView {
    int first_row = 0;
    int rows = 0;
    int first_column = 0;
    int columns = 0;
};
// The whole figure; where it does not fit even at scale 1, the head and body
// without the feet, cut where the arms join the body.
inline constexpr IconView icon_figure{.first_row = 0, .rows = 21, .first_column = 0, .columns = 24};
inline constexpr IconView icon_bust{.first_row = 0, .rows = 16, .first_column = 4, .columns = 15};

struct IconLayout {
    IconView view;
    int scale = 1;  // screen pixels per cell, a whole number
    int left = 0;   // where the view's first column starts
    int top = 0;    // where the view's first row starts
};

// The view and the largest whole scale at which it fits, centred.
IconLayout icon_layout(int size);

// One cell of the icon, 0 empty, 1 outline, 2 body: the frame's cell, except
// that a body cell on the view's edge or beside an empty cell is outline, so
// that the body never meets the background. Row and column count from the
// view's first.
uint8_t icon_cell(const IconView& view, int row, int column);

// size x size pixel words, row-major, row 0 at the top.
struct Icon {
    int size = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * size + x]; }
};

Icon make_icon(int size);  // smallest_icon <= size

}  // namespace pelko
