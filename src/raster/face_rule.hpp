// SPDX-License-Identifier: MIT
// The face rule: how a world triangle projects, which pixels belong to it and
// what colour and depth the rule gives each; shared by the plain walk and the
// fast path of fill_face, and by nothing outside the raster core.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "raster/primitives.hpp"

namespace pelko {

// A face's colour at one pixel from its world position in sixteenths of a unit
// (u = x, v = z, h = y); modulo is taken non-negative. Exact for every 32-bit
// u, v and h, and free of 64-bit work so that whole rows of it vectorise.
inline uint32_t face_colour(FacePattern pattern, uint32_t colour, int32_t u, int32_t v, int32_t h) {
    // 2^32 is a multiple of 32, so the low bits of the unsigned value are the
    // non-negative remainders modulo 16 and 32.
    const auto low_bits = [](int32_t value, uint32_t mask) {
        return static_cast<uint32_t>(value) & mask;
    };
    switch (pattern) {
        case FacePattern::Speckled: {
            if (low_bits(u, 31) != 0 && low_bits(v, 31) != 0) {
                const uint32_t hash =
                    speckle_hash(static_cast<uint32_t>(u), static_cast<uint32_t>(v));
                return hash < 0x10000000u ? 0u : colour;
            }
            return shade(colour);
        }
        case FacePattern::Tiled:
            return low_bits(u, 15) != 0 && low_bits(v, 15) != 0 ? colour : shade(colour);
        case FacePattern::BricksX:
        case FacePattern::BricksZ: {
            const int32_t course = h % 12;  // in -11 .. 11
            const uint32_t offset = (course < 0 ? course + 12 : course) < 6 ? 0u : 8u;
            const int32_t along = pattern == FacePattern::BricksX ? u : v;
            if (((static_cast<uint32_t>(along) + offset) & 15u) == 0 || h % 6 == 0) return 0u;
            return pattern == FacePattern::BricksX ? colour : shade(colour);
        }
        case FacePattern::Shadow:
            return 0u;
    }
    return colour;
}

// Rows a face may cover: the play area between the status strips.
inline constexpr int32_t face_top_row = 33;
inline constexpr int32_t face_bottom_row = 216;
// A pixel belongs to a face when every weight is at least this.
inline constexpr float face_edge_slack = -0.001f;

// What a face's projection fixes for all of its pixels.
struct FaceFrame {
    ScreenPoint p0, p1, p2;
    float g = 0.0f;  // twice the signed screen area
    int32_t row_first = 0, row_last = -1, column_first = 0, column_last = -1;  // inclusive
};

// Projects the face; nothing when it is edge-on.
inline std::optional<FaceFrame> frame_face(const Triangle& face) {
    FaceFrame f;
    f.p0 = project_depth(face[0].x, face[0].y, face[0].z);
    f.p1 = project_depth(face[1].x, face[1].y, face[1].z);
    f.p2 = project_depth(face[2].x, face[2].y, face[2].z);
    const ScreenPoint p0 = f.p0, p1 = f.p1, p2 = f.p2;
    // The products are exact in double for any face that reaches the screen.
    f.g = static_cast<float>(double(int64_t{p1.y} - p0.y) * double(int64_t{p2.x} - p0.x) -
                             double(int64_t{p1.x} - p0.x) * double(int64_t{p2.y} - p0.y));
    if (std::fabs(f.g) < 0.01f) return std::nullopt;  // edge-on
    f.row_first = std::max({std::min({p0.y, p1.y, p2.y}), face_top_row});
    f.row_last = std::min({std::max({p0.y, p1.y, p2.y}), face_bottom_row});
    f.column_first = std::max(std::min({p0.x, p1.x, p2.x}), 0);
    f.column_last = std::min(std::max({p0.x, p1.x, p2.x}), screen_width - 1);
    return f;
}

struct FaceSample {
    bool inside;
    float depth;  // world z plus the bias
    int32_t u, v, h;
};

// Which of u, v and h a pattern's colour reads (bit 0, 1, 2).
inline constexpr unsigned uses_all = 7;
constexpr unsigned uses(FacePattern pattern) {
    switch (pattern) {
        case FacePattern::Speckled:
        case FacePattern::Tiled:
            return 1 | 2;
        case FacePattern::BricksX:
            return 1 | 4;
        case FacePattern::BricksZ:
            return 2 | 4;
        case FacePattern::Shadow:
            return 0;
    }
    return uses_all;
}

// THE PER-PIXEL RULE of a face. n0 and n1 are the pixel's edge numerators
// (px - P1.x)(P2.y - P1.y) - (py - P1.y)(P2.x - P1.x) and the same from P2 and
// P0, whole numbers; w0 and w1 are the barycentric weights of vertices 0 and 1.
// `round` is round_pixel, or an equal rounding for the values the fast path
// meets. Of u, v and h only those in `wanted` are worked out (the others are 0).
template <unsigned wanted = uses_all, class Round>
inline FaceSample face_sample(const Triangle& face, float g, float n0, float n1, float bias,
                              Round round) {
    const float w0 = n0 / g;
    const float w1 = n1 / g;
    const float w2 = 1.0f - w0 - w1;
    const bool inside = !(w0 < face_edge_slack) & !(w1 < face_edge_slack) & !(w2 < face_edge_slack);
    const auto at = [&](float a, float b, float c) { return w0 * a + w1 * b + w2 * c; };
    const float wz = at(face[0].z, face[1].z, face[2].z);
    FaceSample s{inside, wz + bias, 0, 0, 0};
    if constexpr ((wanted & 1) != 0) s.u = round(16.0f * at(face[0].x, face[1].x, face[2].x));
    if constexpr ((wanted & 2) != 0) s.v = round(16.0f * wz);
    if constexpr ((wanted & 4) != 0) s.h = round(16.0f * at(face[0].y, face[1].y, face[2].y));
    return s;
}

}  // namespace pelko
