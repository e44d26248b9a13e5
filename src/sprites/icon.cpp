// SPDX-License-Identifier: MIT
#include "sprites/icon.hpp"

#include <algorithm>

#include "sprites/hero.hpp"

namespace pelko {

namespace {

constexpr int icon_frame = 0;  // standing, facing front

// Row and column count from the view's first cell. Anything outside the view reads as empty, so
// the cells just past a cut edge count as background.
uint8_t frame_cell(const HeroSprite& frame, const IconView& view, int row, int column) {
    if (row < 0 || row >= view.rows || column < 0 || column >= view.columns) return cell_empty;
    return frame.at(view.first_row + row, view.first_column + column);
}

// Only body cells can change. A body cell becomes outline when it lies on the view's border or has
// an empty cell above, below, left or right of it, so white never touches transparent pixels.
uint8_t closed_cell(const HeroSprite& frame, const IconView& view, int row, int column) {
    const uint8_t cell = frame_cell(frame, view, row, column);
    if (cell != cell_body) return cell;
    const bool on_edge =
        row == 0 || row == view.rows - 1 || column == 0 || column == view.columns - 1;
    const bool beside_empty = frame_cell(frame, view, row - 1, column) == cell_empty ||
                              frame_cell(frame, view, row + 1, column) == cell_empty ||
                              frame_cell(frame, view, row, column - 1) == cell_empty ||
                              frame_cell(frame, view, row, column + 1) == cell_empty;
    return on_edge || beside_empty ? cell_outline : cell_body;
}

// This is the largest whole scale on both axes. For size 64 and the 24 x 21 figure it is min(2, 3)
// = 2.
int fitting_scale(const IconView& view, int size) {
    return std::min(size / view.columns, size / view.rows);
}

}  // namespace

// The full figure is used from size 24 up. At size 16 it is 16 / 24 = 0, so the 15 x 16 bust is
// used at scale 1, with left (16 - 15) / 2 = 0. At 64 the result is scale 2, left 8, top 11.
IconLayout icon_layout(int size) {
    const IconView view = fitting_scale(icon_figure, size) >= 1 ? icon_figure : icon_bust;
    const int scale = std::max(1, fitting_scale(view, size));
    return {.view = view,
            .scale = scale,
            .left = (size - view.columns * scale) / 2,
            .top = (size - view.rows * scale) / 2};
}

// This applies the same closing rule that make_icon draws with, so the two always agree cell by
// cell.
uint8_t icon_cell(const IconView& view, int row, int column) {
    return closed_cell(hero_frame(icon_frame), view, row, column);
}

Icon make_icon(int size) {
    // Every pixel starts as icon_clear, so cells that stay empty remain transparent.
    Icon icon{.size = size,
              .pixels = std::vector<uint32_t>(static_cast<std::size_t>(size) * size, icon_clear)};
    const IconLayout layout = icon_layout(size);
    const HeroSprite frame = hero_frame(icon_frame);
    for (int row = 0; row < layout.view.rows; ++row) {
        for (int column = 0; column < layout.view.columns; ++column) {
            const uint8_t cell = closed_cell(frame, layout.view, row, column);
            if (cell == cell_empty) continue;
            const uint32_t colour = cell == cell_outline ? icon_outline : icon_body;
            // One cell is a scale x scale block of pixels.
            for (int dy = 0; dy < layout.scale; ++dy) {
                const int y = layout.top + row * layout.scale + dy;
                const int x = layout.left + column * layout.scale;
                // Each pixel row of a cell's block is one run of scale pixels, written row-major
                // from (x, y).
                std::fill_n(icon.pixels.begin() + static_cast<std::ptrdiff_t>(y) * size + x,
                            layout.scale, colour);
            }
        }
    }
    return icon;
}

}  // namespace pelko
