// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "sprites/hero.hpp"
#include "sprites/icon.hpp"

namespace pelko {
namespace {

struct LayoutCase {
    int size;
    bool bust;  // the head and body only
    int scale, left, top;
};

// The figure is 24 x 21 cells, the bust 15 x 16.
constexpr std::array<LayoutCase, 6> theme_sizes{{
    {.size = 16, .bust = true, .scale = 1, .left = 0, .top = 0},
    {.size = 32, .bust = false, .scale = 1, .left = 4, .top = 5},
    {.size = 48, .bust = false, .scale = 2, .left = 0, .top = 3},
    {.size = 64, .bust = false, .scale = 2, .left = 8, .top = 11},
    {.size = 128, .bust = false, .scale = 5, .left = 4, .top = 11},
    {.size = 256, .bust = false, .scale = 10, .left = 8, .top = 23},
}};

TEST(Icon, LayoutAtEachThemeSize) {
    for (const LayoutCase& c : theme_sizes) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        const IconLayout layout = icon_layout(c.size);
        EXPECT_EQ(layout.view.columns, c.bust ? 15 : 24);
        EXPECT_EQ(layout.view.rows, c.bust ? 16 : 21);
        EXPECT_EQ(layout.view.first_column, c.bust ? 4 : 0);
        EXPECT_EQ(layout.scale, c.scale);
        EXPECT_EQ(layout.left, c.left);
        EXPECT_EQ(layout.top, c.top);
    }
}

TEST(Icon, FigureIsTheStandingFrameWhole) {
    EXPECT_EQ(icon_figure.rows, hero_frame(0).height);
    EXPECT_EQ(icon_figure.columns, sprite_size);
}

// Every pixel is clear, outline or body; each cell is one uniform block of
// scale x scale pixels in the cell's colour; nothing lies outside the view;
// and no body pixel touches the background or the image's edge.
TEST(Icon, WholeNumberScaleAndClosedOutlineAtEverySize) {
    for (const int size : {16, 17, 23, 24, 32, 48, 64, 100, 128, 256}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const Icon icon = make_icon(size);
        ASSERT_EQ(icon.size, size);
        ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size * size));
        const IconLayout layout = icon_layout(size);
        ASSERT_GE(layout.scale, 1);
        ASSERT_GE(layout.left, 0);
        ASSERT_GE(layout.top, 0);
        ASSERT_LE(layout.left * 2 + layout.view.columns * layout.scale, size);
        ASSERT_LE(layout.top * 2 + layout.view.rows * layout.scale, size);
        int body = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int column = x - layout.left, row = y - layout.top;
                uint32_t expected = icon_clear;
                if (column >= 0 && row >= 0 && column < layout.view.columns * layout.scale &&
                    row < layout.view.rows * layout.scale) {
                    const uint8_t cell =
                        icon_cell(layout.view, row / layout.scale, column / layout.scale);
                    expected = cell == cell_outline ? icon_outline
                               : cell == cell_body  ? icon_body
                                                    : icon_clear;
                }
                ASSERT_EQ(icon.at(x, y), expected) << x << "," << y;
                if (icon.at(x, y) != icon_body) continue;
                ++body;
                ASSERT_TRUE(x > 0 && y > 0 && x < size - 1 && y < size - 1) << x << "," << y;
                for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    ASSERT_NE(icon.at(x + dx, y + dy), icon_clear) << x << "," << y;
                }
            }
        }
        EXPECT_GT(body, 0);
    }
}

// Closing the outline only ever turns body cells into outline: the figure's
// left arm ends at the frame's edge and its soles on the feet line; the bust
// is cut along the arms' own outline.
TEST(Icon, OutlineClosedOnlyWhereTheBodyMeetsNothing) {
    const HeroSprite frame = hero_frame(0);
    struct ViewCase {
        const char* name;
        IconView view;
        int closed;  // body cells that become outline
    };
    for (const ViewCase& c :
         {ViewCase{"figure", icon_figure, 13}, ViewCase{"bust", icon_bust, 0}}) {
        SCOPED_TRACE(c.name);
        int closed = 0;
        for (int row = 0; row < c.view.rows; ++row) {
            for (int column = 0; column < c.view.columns; ++column) {
                const uint8_t drawn =
                    frame.at(c.view.first_row + row, c.view.first_column + column);
                const uint8_t shown = icon_cell(c.view, row, column);
                if (shown == drawn) continue;
                EXPECT_EQ(drawn, cell_body) << row << "," << column;
                EXPECT_EQ(shown, cell_outline) << row << "," << column;
                ++closed;
            }
        }
        EXPECT_EQ(closed, c.closed);
    }
    EXPECT_EQ(icon_cell(icon_figure, 11, 0), cell_outline);  // the tip of the left arm
    EXPECT_EQ(icon_cell(icon_figure, 11, 1), cell_body);     // the arm behind it
    EXPECT_EQ(icon_cell(icon_figure, 20, 8), cell_outline);  // a sole
    EXPECT_EQ(icon_cell(icon_figure, 19, 8), cell_body);     // the foot above it
    EXPECT_EQ(icon_cell(icon_figure, 4, 9), cell_outline);   // an eye
}

}  // namespace
}  // namespace pelko
