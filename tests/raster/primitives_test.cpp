// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <vector>

#include "raster/face_memo.hpp"
#include "raster/primitives.hpp"
#include "support/raster_probe.hpp"

namespace pelko {
namespace {

using test::at;
using test::lit;
using test::Pixel;
using test::reference_ellipse;

constexpr uint32_t white = 0xFFFFFF;

// The line as a plain loop over every one of its points, for comparison.
std::set<Pixel> reference_line(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    std::set<Pixel> out;
    int64_t n = std::max(std::llabs(x1 - x0), std::llabs(y1 - y0));
    if (n <= 1) n = 1;
    for (int64_t i = 0; i <= n; ++i) {
        const int64_t x = x0 + i * (x1 - x0) / n, y = y0 + i * (y1 - y0) / n;
        if (x >= 0 && y >= 0 && x < screen_width && y < screen_height) out.insert({x, y});
    }
    return out;
}

TEST(FillRect, ClipsToTheScreen) {
    Framebuffer fb;
    fill_rect(fb, -5, -5, 10, 10, white);
    std::set<Pixel> expected;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) expected.insert({x, y});
    EXPECT_EQ(lit(fb), expected);

    Framebuffer edge;
    fill_rect(edge, 380, 254, 100, 100, white);
    EXPECT_EQ(lit(edge).size(), 4u * 2u);
    fill_rect(edge, std::numeric_limits<int32_t>::max() - 1, 0, 100, 100, white);
    EXPECT_EQ(lit(edge).size(), 8u);
}

TEST(FillRect, EmptyForZeroOrNegativeSize) {
    Framebuffer fb;
    fill_rect(fb, 10, 10, 0, 5, white);
    fill_rect(fb, 10, 10, 5, 0, white);
    fill_rect(fb, 10, 10, -3, 5, white);
    fill_rect(fb, 10, 10, 5, -3, white);
    EXPECT_TRUE(lit(fb).empty());
}

TEST(RectOutline, LightsTheBorderOnlyAndClipsToTheScreen) {
    Framebuffer fb;
    draw_rect_outline(fb, 2, 3, 6, 5, white);
    std::set<Pixel> expected;
    for (int x = 2; x <= 6; ++x) expected.insert({{x, 3}, {x, 5}});
    for (int y = 3; y <= 5; ++y) expected.insert({{2, y}, {6, y}});
    EXPECT_EQ(lit(fb), expected);

    Framebuffer edge;
    draw_rect_outline(edge, -1, 250, 383, 260, white);  // left and bottom sides off the screen
    EXPECT_EQ(lit(edge).size(), 384u + 5u);             // the top row, and the right side below it
}

TEST(FillRect, HonoursDitherDepthAndMeasure) {
    Framebuffer fb;
    fb.dither = true;
    fill_rect(fb, 0, 0, 2, 2, white);
    EXPECT_EQ(lit(fb), (std::set<Pixel>{{0, 0}, {1, 1}}));

    Framebuffer deep;
    deep.draw_depth = 5.0f;
    fill_rect(deep, 0, 0, 4, 1, 0xFF0000);
    deep.draw_depth = 1.0f;
    fill_rect(deep, 2, 0, 4, 1, 0x00FF00);  // behind: only the uncovered columns change
    EXPECT_EQ(at(deep, 1, 0), 0xFF0000u);
    EXPECT_EQ(at(deep, 3, 0), 0xFF0000u);
    EXPECT_EQ(at(deep, 4, 0), 0x00FF00u);

    Framebuffer measuring;
    FigureMask figure{.x = 100, .y = 50, .rows = 10, .depth = 2.0f};
    figure.cells.fill(2);
    CoverCount count{.figure = &figure};
    measuring.measure = &count;
    measuring.draw_depth = 3.0f;
    fill_rect(measuring, 90, 40, 20, 15, white);  // covers mask columns 0..9, rows 0..4
    EXPECT_EQ(count.covered, 50u);
    EXPECT_TRUE(lit(measuring).empty());
}

TEST(DrawLine, StepsAndTruncates) {
    Framebuffer fb;
    draw_line(fb, 0, 0, 3, 1, white);
    EXPECT_EQ(lit(fb), (std::set<Pixel>{{0, 0}, {1, 0}, {2, 0}, {3, 1}}));

    // A point to itself is written twice, but hides one pixel: it counts once.
    Framebuffer measuring;
    FigureMask figure{.rows = 24, .depth = 0.0f};
    figure.cells.fill(2);
    CoverCount count{.figure = &figure};
    measuring.measure = &count;
    measuring.draw_depth = 1.0f;
    draw_line(measuring, 5, 5, 5, 5, white);
    EXPECT_EQ(count.covered, 1u);
    draw_line(measuring, 0, 0, 1, 1, white);  // n is 1: two points
    EXPECT_EQ(count.covered, 3u);
}

TEST(DrawLine, MatchesThePlainLoopWhereverItStarts) {
    struct Case {
        int32_t x0, y0, x1, y1;
    };
    constexpr std::array<Case, 10> cases{{
        {-1000, -300, 1400, 700},
        {1400, 700, -1000, -300},
        {383, 0, 0, 255},
        {-50, 128, 500, 128},
        {200, -40, 200, 300},
        {-700, 900, 900, -700},
        {10, 10, 10, 10},
        {-5, -5, -1, -1},
        {384, 10, 1000, 40},
        {-3000, 17, 3001, 19},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
        Framebuffer fb;
        draw_line(fb, c.x0, c.y0, c.x1, c.y1, white);
        EXPECT_EQ(lit(fb), reference_line(c.x0, c.y0, c.x1, c.y1));
    }
}

TEST(DrawLine, AcrossTheWholeIntegerRangeDrawsOnlyTheVisibleRun) {
    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    Framebuffer fb;
    draw_line(fb, min, 7, max, 7, white);
    const std::set<Pixel> pixels = lit(fb);
    EXPECT_EQ(pixels.size(), 384u);
    EXPECT_TRUE(pixels.count({0, 7}) && pixels.count({383, 7}));

    Framebuffer diagonal;
    draw_line(diagonal, min, min, max, max, white);
    EXPECT_EQ(lit(diagonal).size(), 256u);  // the main diagonal (i, i)
    EXPECT_TRUE(lit(diagonal).count({255, 255}));
}

TEST(FillEllipse, DegenerateAndNegativeRadii) {
    Framebuffer fb;
    fill_ellipse(fb, 10, 10, 0, 3, white);
    std::set<Pixel> column;
    for (int y = 7; y <= 13; ++y) column.insert({10, y});
    EXPECT_EQ(lit(fb), column);

    Framebuffer row;
    fill_ellipse(row, 10, 10, 4, 0, white);
    EXPECT_EQ(lit(row).size(), 9u);

    Framebuffer none;
    fill_ellipse(none, 10, 10, -1, 3, white);
    fill_ellipse(none, 10, 10, 3, -1, white);
    EXPECT_TRUE(lit(none).empty());

    Framebuffer dot;
    fill_ellipse(dot, 0, 0, 0, 0, white);
    EXPECT_EQ(lit(dot), (std::set<Pixel>{{0, 0}}));
}

TEST(FillEllipse, MatchesTheInequalityPixelForPixel) {
    struct Case {
        int32_t cx, cy, rx, ry;
    };
    constexpr std::array<Case, 8> cases{{
        {50, 50, 7, 4},
        {50, 50, 2, 2},
        {100, 80, 12, 8},
        {0, 0, 30, 17},
        {380, 250, 9, 13},
        {200, 128, 150, 90},
        {-20, 100, 25, 6},
        {190, 120, 1, 5},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cx << "," << c.cy << " r " << c.rx << "," << c.ry);
        Framebuffer fb;
        fill_ellipse(fb, c.cx, c.cy, c.rx, c.ry, white);
        EXPECT_EQ(lit(fb), reference_ellipse(c.cx, c.cy, c.rx, c.ry));
    }
}

TEST(FillEllipse, HugeRadiiFillTheScreenWithoutOverflow) {
    Framebuffer fb;
    fill_ellipse(fb, 192, 128, 2000000000, 2000000000, white);
    EXPECT_EQ(lit(fb).size(), size_t{screen_pixels});
}

TEST(FillPolygon, TopRowFilledBottomVertexRowEmpty) {
    Framebuffer fb;
    const std::array<ScreenPoint, 3> triangle{{{10, 10}, {20, 10}, {15, 20}}};
    fill_polygon(fb, triangle, white, Speckle::Off);
    const std::set<Pixel> pixels = lit(fb);
    for (int x = 10; x <= 20; ++x) EXPECT_TRUE(pixels.count({x, 10})) << x;
    for (int x = 0; x < screen_width; ++x) EXPECT_FALSE(pixels.count({x, 20})) << x;
    EXPECT_TRUE(pixels.count({15, 19}));
    // Row 15: the edge from (20, 10) crosses at 20 + (-5 * 5) / 10 = 18 and the
    // edge from (15, 20) at 15 + (-5 * -5) / -10 = 13, both truncating toward zero.
    for (int x = 0; x < screen_width; ++x)
        EXPECT_EQ(pixels.count({x, 15}) == 1, x >= 13 && x <= 18);
}

TEST(FillPolygon, EvenOddManyCrossingsAndClipping) {
    // A comb of 15 teeth hanging from a bar: 30 crossings on the rows of the
    // teeth, more than the short insertion list holds.
    std::vector<ScreenPoint> comb{{0, 100}};
    for (int t = 0; t < 15; ++t) {
        comb.push_back({10 * t, 150});
        comb.push_back({10 * t + 5, 150});
        comb.push_back({10 * t + 5, 110});
        comb.push_back({10 * t + 10, 110});
    }
    comb.push_back({150, 100});
    Framebuffer fb;
    fill_polygon(fb, comb, white, Speckle::Off);
    for (int t = 0; t < 15; ++t) {
        SCOPED_TRACE(t);
        EXPECT_NE(at(fb, 10 * t + 2, 130), 0u);  // inside a tooth
        EXPECT_EQ(at(fb, 10 * t + 7, 130), 0u);  // in a gap
        EXPECT_NE(at(fb, 10 * t + 7, 105), 0u);  // in the bar
    }

    // A square crossing the screen's corner is clipped and draws only its visible part.
    Framebuffer corner;
    const std::array<ScreenPoint, 4> square{{{-10, -10}, {5, -10}, {5, 5}, {-10, 5}}};
    fill_polygon(corner, square, white, Speckle::Off);
    EXPECT_EQ(lit(corner).size(), 6u * 5u);  // rows 0..4, columns 0..5
}

// The scramble behind every speck, at a few points worked out by hand from its
// definition (multipliers 0x165667B1 and 0x27D4EB2F, a shift of 13, then 0x4BF19F61).
TEST(SpeckleHash, MatchesTheDesignedScramble) {
    struct Case {
        uint32_t a, b, hash;
    };
    constexpr std::array<Case, 8> cases{{
        {0, 0, 0x00000000u},
        {1, 0, 0x8214F3C2u},
        {0, 1, 0xC4AD6088u},
        {5, 7, 0x069805CFu},
        {100, 200, 0x17DD6A05u},
        {383, 255, 0xE78B1D65u},
        {0xFFFFFFFFu, 3, 0x00290478u},
        {12345, 67890, 0x7D1C01D9u},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "," << c.b);
        EXPECT_EQ(speckle_hash(c.a, c.b), c.hash);
    }
}

TEST(FillPolygon, SpecklesFollowTheScreenHash) {
    Framebuffer fb;
    const std::array<ScreenPoint, 4> block{{{0, 40}, {200, 40}, {200, 140}, {0, 140}}};
    fill_polygon(fb, block, white, Speckle::On);
    int black = 0, total = 0;
    for (int y = 40; y < 140; ++y) {
        for (int x = 0; x <= 200; ++x) {
            const bool speck = speckle_hash(x, y) < 0x50000000u;
            EXPECT_EQ(at(fb, x, y), speck ? 0u : white) << x << "," << y;
            black += speck;
            ++total;
        }
    }
    EXPECT_NEAR(double(black) / total, 0.3125, 0.03);
}

// A floor face at height 0 covering x 0..8, z 0..8 as seen from the front.
Triangle floor_a() {
    return {Pos{0, 0, 0}, Pos{8, 0, 0}, Pos{8, 0, 8}};
}
Triangle floor_b() {
    return {Pos{0, 0, 0}, Pos{8, 0, 8}, Pos{0, 0, 8}};
}

TEST(FillFace, ClippedToThePlayArea) {
    struct Case {
        const char* name;
        float y;  // height of a small floor triangle at z 0..1
        size_t expected_min, expected_max;
    };
    // At z 0..1 a floor at height y covers screen rows 104 - 16y .. 112 - 16y.
    constexpr std::array<Case, 4> cases{{
        {"above row 33", 5.0f, 0, 0},     // rows 24..32
        {"below row 216", -7.5f, 0, 0},   // rows 224..232
        {"straddles 33", 4.7f, 1, 1000},  // rows 28.8..36.8
        {"inside", 2.0f, 1, 1000},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framebuffer fb;
        FaceMemo memo;
        fill_face(fb, memo, {Pos{1, c.y, 0}, Pos{6, c.y, 0}, Pos{6, c.y, 1}}, white,
                  FacePattern::Tiled, 0.0f);
        const std::set<Pixel> pixels = lit(fb);
        EXPECT_GE(pixels.size(), c.expected_min);
        EXPECT_LE(pixels.size(), c.expected_max);
        for (const Pixel& p : pixels) {
            EXPECT_GE(p.second, 33);
            EXPECT_LE(p.second, 216);
        }
        EXPECT_FALSE(fb.draw_depth.has_value());
    }
}

TEST(FillFace, EdgeOnFaceDrawsNothing) {
    Framebuffer fb;
    FaceMemo memo;
    // A vertical face seen exactly edge-on is impossible here, but a face whose
    // corners project onto one screen line is: all three at the same row.
    fill_face(fb, memo, {Pos{1, 0, 0}, Pos{3, 0, 0}, Pos{5, 0, 0}}, white, FacePattern::Tiled,
              0.0f);
    EXPECT_TRUE(lit(fb).empty());
}

TEST(FillFace, NeighbouringTrianglesLeaveNoGapAndCarryDepth) {
    Framebuffer fb;
    FaceMemo memo;
    fill_face(fb, memo, floor_a(), white, FacePattern::Tiled, 0.5f);
    fill_face(fb, memo, floor_b(), white, FacePattern::Tiled, 0.5f);
    // Every pixel strictly inside the floor's parallelogram is drawn.
    for (int row = 105; row < 168; ++row) {
        const float z = (row - 104) / 8.0f;
        const int left = 23 + int(5 * z) + 1, right = 23 + 128 + int(5 * z) - 1;
        for (int x = left; x <= right; ++x) {
            ASSERT_NE(at(fb, x, row), 0u) << x << "," << row;
            // Depth is the interpolated world z plus the bias.
            EXPECT_NEAR(fb.depth[row * screen_width + x], z + 0.5f, 0.07f) << x << "," << row;
        }
    }
    EXPECT_FALSE(fb.draw_depth.has_value());
}

TEST(FillFace, Patterns) {
    constexpr uint32_t colour = 0xFFFF00, dim = 0xCDCD00;
    // Row 104 is world z 0 (v = 0); there u = px - 23.
    {
        Framebuffer fb;
        FaceMemo memo;
        fill_face(fb, memo, floor_a(), colour, FacePattern::Tiled, 0.0f);
        fill_face(fb, memo, floor_b(), colour, FacePattern::Tiled, 0.0f);
        EXPECT_EQ(at(fb, 23 + 40, 104), dim);  // v = 0: a grid line
        // Row 112 is z 1 (v = 16, a grid line too); row 108 is z 0.5 (v = 8).
        EXPECT_EQ(at(fb, 23 + 2 + 16 * 3, 108), dim);  // u = 48
        EXPECT_EQ(at(fb, 23 + 2 + 16 * 3 + 5, 108), colour);
    }
    {
        // Pattern 4: a black checkerboard on the odd squares only.
        Framebuffer fb;
        FaceMemo memo;
        std::fill(fb.pixels.begin(), fb.pixels.end(), white);
        fill_face(fb, memo, floor_a(), 0xFF0000, FacePattern::Shadow, 0.0f);
        fill_face(fb, memo, floor_b(), 0xFF0000, FacePattern::Shadow, 0.0f);
        int black = 0;
        for (int y = 0; y < screen_height; ++y) {
            for (int x = 0; x < screen_width; ++x) {
                const uint32_t c = at(fb, x, y);
                if ((x + y) % 2 == 0)
                    EXPECT_EQ(c, white) << x << "," << y;
                else if (c != white) {
                    EXPECT_EQ(c, 0u);
                    ++black;
                }
            }
        }
        EXPECT_GT(black, 4000);
    }
    {
        // Bricks along x on a back wall at z 0: h = 104 - row; mortar rows every 6.
        Framebuffer fb;
        FaceMemo memo;
        const Triangle a{Pos{0, 0, 0}, Pos{8, 0, 0}, Pos{8, 4, 0}};
        const Triangle b{Pos{0, 0, 0}, Pos{8, 4, 0}, Pos{0, 4, 0}};
        fill_face(fb, memo, a, colour, FacePattern::BricksX, 0.0f);
        fill_face(fb, memo, b, colour, FacePattern::BricksX, 0.0f);
        for (int x = 30; x < 140; ++x) EXPECT_EQ(at(fb, x, 104 - 12), 0u) << x;  // h 12: mortar
        int coloured = 0;
        for (int x = 30; x < 140; ++x) coloured += at(fb, x, 104 - 9) == colour;  // h 9
        EXPECT_GT(coloured, 90);
        // Head joints: every 16 columns, shifted by 8 on alternate courses.
        EXPECT_EQ(at(fb, 23 + 32, 104 - 3), 0u);  // h 3, u 32
        EXPECT_EQ(at(fb, 23 + 24, 104 - 9), 0u);  // h 9, offset 8: u 24
        EXPECT_EQ(at(fb, 23 + 32, 104 - 9), colour);
        // Along z the same bricks come in the shade.
        Framebuffer side;
        const Triangle c{Pos{0, 0, 0}, Pos{0, 0, 8}, Pos{0, 4, 8}};
        fill_face(side, memo, c, colour, FacePattern::BricksZ, 0.0f);
        bool saw_dim = false;
        for (uint32_t p : side.pixels) {
            EXPECT_TRUE(p == 0 || p == dim);
            saw_dim |= p == dim;
        }
        EXPECT_TRUE(saw_dim);
    }
    {
        // Speckled: grid lines every 32 in the shade, black specks ~6 % between them.
        Framebuffer fb;
        FaceMemo memo;
        fill_face(fb, memo, floor_a(), colour, FacePattern::Speckled, 0.0f);
        fill_face(fb, memo, floor_b(), colour, FacePattern::Speckled, 0.0f);
        EXPECT_EQ(at(fb, 23 + 50, 104), dim);  // v = 0
        int black = 0, bright = 0;
        for (int y = 110; y < 160; ++y) {
            for (int x = 80; x < 140; ++x) {
                black += at(fb, x, y) == 0u;
                bright += at(fb, x, y) == colour;
            }
        }
        EXPECT_NEAR(double(black) / (black + bright), 0.0625, 0.03);
    }
}

TEST(FillFace, MeasureModeCountsWithItsOwnDepth) {
    Framebuffer fb;
    FaceMemo memo;
    // The mask sits on the floor's front part (z about 6); the floor is 0 .. 8 deep.
    FigureMask figure{.x = 100, .y = 150, .rows = 4, .depth = 5.0f};
    figure.cells.fill(2);
    CoverCount count{.figure = &figure};
    fb.measure = &count;
    fill_face(fb, memo, floor_a(), white, FacePattern::Tiled, 0.0f);
    fill_face(fb, memo, floor_b(), white, FacePattern::Tiled, 0.0f);
    EXPECT_GT(count.covered, 0u);
    EXPECT_TRUE(lit(fb).empty());
    EXPECT_FALSE(fb.draw_depth.has_value());
}

// Where two faces meet, the pixels of their shared edge are drawn by both;
// a hero body pixel there is still one pixel hidden, and counts once.
TEST(FillFace, MeasureModeCountsAPixelTwoFacesShareOnce) {
    const auto drawn_alone = [](const Triangle& face) {
        Framebuffer fb;
        FaceMemo memo;
        fill_face(fb, memo, face, white, FacePattern::Tiled, 0.0f);
        return lit(fb);
    };
    const std::set<Pixel> a = drawn_alone(floor_a()), b = drawn_alone(floor_b());
    std::vector<Pixel> shared;  // in row order
    for (const Pixel& p : a) {
        if (b.contains(p)) shared.push_back(p);
    }
    std::sort(shared.begin(), shared.end(), [](const Pixel& l, const Pixel& r) {
        return std::pair(l.second, l.first) < std::pair(r.second, r.first);
    });
    ASSERT_FALSE(shared.empty());
    // A mask window from the first shared pixel, and the shared pixels in it.
    const int32_t mask_x = shared[0].first - 2, mask_y = shared[0].second;
    std::vector<Pixel> in_window;
    for (const Pixel& p : shared) {
        if (p.first >= mask_x && p.first < mask_x + mask_size && p.second >= mask_y &&
            p.second < mask_y + mask_size) {
            in_window.push_back(p);
        }
    }
    ASSERT_GE(in_window.size(), 3u) << "the fixture needs three shared pixels under the mask";

    for (const std::size_t body : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        SCOPED_TRACE(testing::Message() << body << " body pixels on the shared edge");
        // Far behind the floor.
        FigureMask figure{.x = mask_x, .y = mask_y, .rows = mask_size, .depth = -1.0f};
        for (std::size_t i = 0; i < body; ++i) {
            figure.cells[(in_window[i].second - mask_y) * mask_size + in_window[i].first - mask_x] =
                2;
        }
        Framebuffer fb;
        FaceMemo memo;
        CoverCount count{.figure = &figure};
        fb.measure = &count;
        fill_face(fb, memo, floor_a(), white, FacePattern::Tiled, 0.0f);
        fill_face(fb, memo, floor_b(), white, FacePattern::Tiled, 0.0f);
        EXPECT_EQ(count.covered, body);
    }
}

TEST(DrawBox, FloorTileSpeckledTopAndSidesBelowZero) {
    constexpr uint32_t top = 0x00FF00, side = 0xFF0000;
    Framebuffer fb;
    FaceMemo memo;
    draw_box(fb, memo, Block{.x = 2, .z = 2, .w = 6, .d = 2, .top = 0}, top, side);
    EXPECT_FALSE(fb.draw_depth.has_value());
    // The top spans rows 120 (z 2) to 136 (z 4); the front face hangs from
    // row 136 (y 0) down to row 152 (y -1).
    int top_family = 0, side_family = 0, other = 0;
    for (int y = 121; y < 136; ++y) {
        for (int x = 80; x < 150; ++x) {  // clear of the side faces
            const uint32_t c = at(fb, x, y);
            top_family += c == top || c == shade(top) || c == 0;
            other += !(c == top || c == shade(top) || c == 0);
        }
    }
    for (int y = 138; y < 152; ++y) {
        for (int x = 23 + 32 + 22; x < 23 + 128 + 18; ++x) {
            const uint32_t c = at(fb, x, y);
            side_family += c == side || c == 0;
            other += !(c == side || c == 0);
        }
    }
    EXPECT_EQ(other, 0);
    EXPECT_GT(top_family, 500);
    EXPECT_GT(side_family, 500);
    EXPECT_EQ(at(fb, 23 + 32 + 20, 153), 0u);  // nothing below y -1 at the front
    EXPECT_EQ(at(fb, 23 + 32 + 20, 160), 0u);
    // The speckled top has specks (pattern 0) besides its shaded grid lines.
    bool speck = false;
    for (int x = 23 + 32 + 12; x < 23 + 120; ++x) speck |= at(fb, x, 128) == 0u;
    EXPECT_TRUE(speck);
}

TEST(DrawBox, OutlinesAndTheLitLip) {
    constexpr uint32_t top = 0x00FF00, side = 0xFF0000;
    Framebuffer fb;
    FaceMemo memo;
    const Block block{.x = 4, .z = 3, .w = 4, .d = 2, .top = 2};
    draw_box(fb, memo, block, top, side);
    // Front top edge: from (4, 2, 5) to (8, 2, 5), screen row 104 + 40 - 32 = 112,
    // columns 23 + 64 + 25 = 112 .. 176: the lip shows the top colour over the outline.
    for (int x = 112; x <= 176; ++x) EXPECT_EQ(at(fb, x, 112), top) << x;
    // Back top edge (z 3): row 96, columns 102 .. 166: black outline.
    for (int x = 102; x <= 166; ++x) EXPECT_EQ(at(fb, x, 96), 0u) << x;
    EXPECT_TRUE(lit(fb).count({130, 100}));  // the top is drawn between them
    // Left front vertical edge, from row 112 down to the floor at row 144.
    for (int y = 113; y <= 144; ++y) EXPECT_EQ(at(fb, 112, y), 0u) << y;
    EXPECT_FALSE(fb.draw_depth.has_value());
}

TEST(DrawLine3d, InterpolatesDepthAndAlwaysTests) {
    Framebuffer fb;
    fb.draw_depth.reset();
    draw_line3d(fb, Pos{0, 0, 0}, Pos{0, 0, 4}, white, 0.25f);  // (23,104) to (43,136)
    EXPECT_EQ(at(fb, 23, 104), white);
    EXPECT_FLOAT_EQ(fb.depth[104 * screen_width + 23], 0.25f);
    EXPECT_FLOAT_EQ(fb.depth[136 * screen_width + 43], 4.25f);
    EXPECT_FALSE(fb.draw_depth.has_value());

    // A nearer pixel keeps its colour against the line.
    Framebuffer near;
    near.draw_depth = 9.0f;
    plot(near, 33, 120, 0xFF0000);
    near.draw_depth.reset();
    draw_line3d(near, Pos{0, 0, 0}, Pos{0, 0, 4}, white, 0.0f);
    EXPECT_EQ(at(near, 33, 120), 0xFF0000u);
    EXPECT_EQ(at(near, 23, 104), white);
}

}  // namespace
}  // namespace pelko
