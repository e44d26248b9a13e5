// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "raster/projection.hpp"

namespace pelko {
namespace {

// Each case is checked in rooms 0, 13, 29, 30 and 1000, and all must give the same point. From the
// origin at (23, 104), one unit of x adds 16 to the screen x, one unit of y takes 16 from the
// screen y, and one unit of z adds 5 to x and 8 to y.
TEST(Projection, DepthSceneUnitPoints) {
    struct Case {
        Pos pos;
        ScreenPoint expected;
    };
    constexpr std::array<Case, 5> cases{{
        {{0, 0, 0}, {23, 104}},
        {{1, 0, 0}, {39, 104}},
        {{0, 1, 0}, {23, 88}},
        {{0, 0, 1}, {28, 112}},
        {{-0.03f, 0, 0}, {23, 104}},  // -0.48 truncates toward zero
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.x << "," << c.pos.y << "," << c.pos.z);
        for (RoomId room : {RoomId{0}, RoomId{13}, RoomId{29}, RoomId{30}, RoomId{1000}}) {
            EXPECT_EQ(project(c.pos, room), c.expected) << "room " << room;
        }
    }
}

TEST(Projection, SideOnScenesIgnoreDepth) {
    // In these rooms the origin is (30, 196), one unit of x adds 18 and one unit of y takes 22,
    // and z has no effect. So (1, 1) lands on 30 + 18 = 48 and 196 - 22 = 174.
    for (RoomId room : {4, 5, 21, 23, 27, 28}) {
        SCOPED_TRACE(room);
        EXPECT_EQ(project({1, 1, 5}, room), (ScreenPoint{48, 174}));
        EXPECT_EQ(project({1, 1, 0}, room), (ScreenPoint{48, 174}));
        EXPECT_EQ(project({0, 0, 0}, room), (ScreenPoint{30, 196}));
    }
}

TEST(Projection, ConversionsTruncateRoundAndSaturate) {
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(trunc_pixel(1.9f), 1);
    EXPECT_EQ(trunc_pixel(-1.9f), -1);
    // 2147483520 is the largest float below 2^31, so it still converts exactly; 2^31 itself is one
    // past the int32 range and saturates.
    EXPECT_EQ(trunc_pixel(2147483520.0f), 2147483520);
    EXPECT_EQ(trunc_pixel(2147483648.0f), max);
    EXPECT_EQ(trunc_pixel(1e20f), max);
    EXPECT_EQ(trunc_pixel(-1e20f), min);
    EXPECT_EQ(trunc_pixel(std::numeric_limits<float>::infinity()), max);
    EXPECT_EQ(trunc_pixel(std::nanf("")), 0);
    EXPECT_EQ(round_pixel(2.5f), 3);
    EXPECT_EQ(round_pixel(-2.5f), -3);
    EXPECT_EQ(round_pixel(2.49f), 2);
    // A point far off the world stays far off the screen instead of wrapping.
    EXPECT_EQ(project({1e12f, -1e12f, 0}, 0), (ScreenPoint{max, max}));
    // The offsets saturate before the origin is added, so x becomes 30 + min and y becomes 196 -
    // max. The sums are not clamped a second time.
    EXPECT_EQ(project({-1e12f, 1e12f, 0}, 4), (ScreenPoint{30 + min, 196 - max}));
}

}  // namespace
}  // namespace pelko
