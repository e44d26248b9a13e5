// SPDX-License-Identifier: MIT
// Projection: world positions to screen points for the depth scenes (seen from
// the front and slightly above) and the side-on scenes, and the float-to-pixel
// conversions every shape uses. Knows nothing of what is drawn.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "world/types.hpp"

namespace pelko {

struct ScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// Float to pixel: toward zero, saturating at the 32-bit limits; NaN gives 0.
inline int32_t trunc_pixel(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
// Float to pixel, to the nearest integer with halves away from zero; saturating.
inline int32_t round_pixel(float v) {
    return trunc_pixel(std::round(v));
}
// base + offset, held at the 32-bit limits instead of wrapping.
inline int32_t add_pixel(int64_t base, int64_t offset) {
    const int64_t sum = base + offset;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

// Depth scenes: one world unit is 16 pixels across; each unit of depth moves a
// point 5 pixels right and 8 down; each unit of height 16 up.
inline ScreenPoint project_depth(float x, float y, float z) {
    return {add_pixel(23, trunc_pixel(16.0f * x + 5.0f * z)),
            add_pixel(104, trunc_pixel(8.0f * z - 16.0f * y))};
}
// The screen row of height y at depth z of a depth scene before project_depth
// truncates it: where a figure's feet stand between two rows.
inline float depth_row(float y, float z) {
    return 104.0f + (8.0f * z - 16.0f * y);
}
// Side-on scenes: 18 pixels per unit across, 22 per unit of height; depth
// does not move the point.
inline ScreenPoint project_side_on(float x, float y) {
    return {add_pixel(30, trunc_pixel(18.0f * x)),
            add_pixel(196, -int64_t{trunc_pixel(22.0f * y)})};
}

ScreenPoint project(Pos position, RoomId room);

}  // namespace pelko
