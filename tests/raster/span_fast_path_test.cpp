// SPDX-License-Identifier: MIT
// The fast paths of plain drawing (the row spans of the rectangle and the
// polygon, the glyph cells of the text) against the pixel write rule taken
// pixel by pixel: with a depth that every pixel passes, the slow path writes
// exactly the colours of the fast one.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "raster/font.hpp"
#include "raster/primitives.hpp"

namespace pelko {
namespace {

constexpr float always_passes = std::numeric_limits<float>::infinity();

// A small fixed scramble, so the shapes cover edges, corners and off-screen spans.
struct Scramble {
    uint32_t state = 12345;
    int32_t next(int32_t low, int32_t high) {
        state = state * 1664525u + 1013904223u;
        return low + static_cast<int32_t>((state >> 8) % uint32_t(high - low + 1));
    }
};

template <class Draw>
void expect_same_colours(Draw draw) {
    Framebuffer fast, slow;
    draw(fast);
    slow.draw_depth = always_passes;
    draw(slow);
    EXPECT_EQ(fast.pixels, slow.pixels);
    for (const float d : fast.depth) ASSERT_EQ(d, -std::numeric_limits<float>::infinity());
}

TEST(SpanFastPath, RectanglesMatchThePixelRule) {
    Scramble r;
    for (int i = 0; i < 300; ++i) {
        const int32_t x = r.next(-60, 420), y = r.next(-60, 300);
        const int32_t w = r.next(-5, 200), h = r.next(-5, 150);
        SCOPED_TRACE(testing::Message() << x << "," << y << " " << w << "x" << h);
        expect_same_colours([&](Framebuffer& fb) { fill_rect(fb, x, y, w, h, 0xFF00FF); });
    }
    expect_same_colours([](Framebuffer& fb) {
        fill_rect(fb, std::numeric_limits<int32_t>::min(), -10, std::numeric_limits<int32_t>::max(),
                  30, 0x00FFFF);
    });
}

TEST(SpanFastPath, PolygonsMatchThePixelRuleWithAndWithoutSpecks) {
    Scramble r;
    for (int i = 0; i < 200; ++i) {
        std::vector<ScreenPoint> points(static_cast<size_t>(r.next(3, 9)));
        for (ScreenPoint& p : points) p = {r.next(-80, 460), r.next(-80, 330)};
        for (const Speckle speckle : {Speckle::Off, Speckle::On}) {
            SCOPED_TRACE(testing::Message() << i << (speckle == Speckle::On ? " speckled" : ""));
            expect_same_colours(
                [&](Framebuffer& fb) { fill_polygon(fb, points, 0x00FF00, speckle); });
        }
    }
}

// Whole glyph cells on the screen are written straight into their rows; the
// cells at and past the edges go through plot. Every printable character,
// lower case included, at places on, across and off the edges.
TEST(SpanFastPath, TextMatchesPlottingItsGlyphPixels) {
    Scramble r;
    for (int i = 0; i < 400; ++i) {
        std::string text(static_cast<std::size_t>(r.next(1, 16)), ' ');
        for (char& c : text) c = static_cast<char>(r.next(32, 126));
        const int32_t x = r.next(-30, 400), y = r.next(-12, 264);
        SCOPED_TRACE(testing::Message() << '"' << text << "\" at " << x << "," << y);
        expect_same_colours([&](Framebuffer& fb) { draw_text(fb, text, x, y, 0xFFFF00); });
    }
}

}  // namespace
}  // namespace pelko
