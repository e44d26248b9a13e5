// SPDX-License-Identifier: MIT
// The fast paths of plain drawing (the row spans of the rectangle and the
// polygon, the glyph cells of the text) against the pixel write rule taken
// pixel by pixel: with a depth that every pixel passes, the slow path writes
// exactly the colours of the fast one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "raster/face_memo.hpp"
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

// The row clip against drawing everything and putting the rows below the
// clip back as they were: every shape, fast path or not, leaves those rows
// alone and draws the rest as ever, with or without a depth.
TEST(SpanFastPath, RowClipLeavesTheRowsBelowItAsTheyWere) {
    Scramble r;
    FaceMemo clipped_faces, plain_faces;
    for (int i = 0; i < 300; ++i) {
        const int32_t clip = r.next(-5, 260);
        const bool deep = i % 2 == 1;
        const int32_t x = r.next(-40, 400), y = r.next(-40, 280);
        const int32_t w = r.next(1, 120), h = r.next(1, 90);
        std::string text(static_cast<std::size_t>(r.next(1, 12)), ' ');
        for (char& c : text) c = static_cast<char>(r.next(32, 126));
        const std::array<ScreenPoint, 4> quad{
            {{x, y}, {x + w, y + r.next(-20, 20)}, {x + w + r.next(-30, 30), y + h}, {x, y + h}}};
        const float z = static_cast<float>(r.next(0, 9));
        const Triangle face{Pos{float(r.next(-2, 18)), 0.0f, z},
                            Pos{float(r.next(-2, 18)), 0.0f, z + 2.0f},
                            Pos{float(r.next(-2, 18)), float(r.next(0, 4)), z + 1.0f}};
        const auto draw = [&](Framebuffer& fb, FaceMemo& faces) {
            DrawModes modes(fb);
            if (deep) modes.depth(4.0f);
            fill_rect(fb, x, y, w, h, 0xFF00FF);
            fill_polygon(fb, quad, 0x00FF00, i % 3 == 0 ? Speckle::On : Speckle::Off);
            fill_ellipse(fb, x + w / 2, y, w / 2, h / 2, 0x0000FF);
            draw_line(fb, x, y + h, x + w, y, 0xFFFFFF);
            draw_text(fb, text, x, y + h / 2, 0xFFFF00);
            fill_face(fb, faces, face, 0x00CDCD, FacePattern::Tiled, 0.0f);
        };
        SCOPED_TRACE(testing::Message() << i << ": clip below row " << clip);
        Framebuffer clipped, plain;
        for (size_t k = 0; k < plain.depth.size(); k += 1 + (k * 7) % 5) {
            plain.depth[k] = float(k % 9);
            plain.pixels[k] = uint32_t(k * 2654435761u) & 0xFFFFFF;
        }
        clipped = plain;
        const Framebuffer before = plain;
        {
            DrawModes modes(clipped);
            modes.clip_below(clip);
            draw(clipped, clipped_faces);
        }
        EXPECT_EQ(clipped.last_row, screen_height - 1);
        draw(plain, plain_faces);
        const auto first_kept = static_cast<std::size_t>(std::clamp(clip + 1, 0, screen_height));
        const std::size_t at = first_kept * screen_width;
        std::copy(before.pixels.begin() + at, before.pixels.end(), plain.pixels.begin() + at);
        std::copy(before.depth.begin() + at, before.depth.end(), plain.depth.begin() + at);
        ASSERT_EQ(clipped.pixels, plain.pixels);
        ASSERT_EQ(clipped.depth, plain.depth);
    }
}

}  // namespace
}  // namespace pelko
