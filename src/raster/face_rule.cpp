// SPDX-License-Identifier: MIT
// The face rule drawn plainly, one pixel at a time through plot
// (fill_face_per_pixel), and the block built of faces and 3-D lines.
#include "raster/face_rule.hpp"

#include <array>
#include <optional>

namespace pelko {

void fill_face_per_pixel(Framebuffer& fb, const Triangle& face, uint32_t colour,
                         FacePattern pattern, float bias) {
    const std::optional<FaceFrame> frame = frame_face(face);
    if (!frame) return;
    const FaceFrame& f = *frame;
    DrawModes modes(fb);  // every pixel at its own depth, standing on nothing
    modes.no_standing();
    const auto cross = [](double ax, double ay, double bx, double by) { return ax * by - ay * bx; };
    // The numerators grow by a whole number per column, so stepping them is
    // exact while they stay below 2^53.
    const double step0 = double(int64_t{f.p2.y} - f.p1.y), step1 = double(int64_t{f.p0.y} - f.p2.y);
    for (int32_t py = f.row_first; py <= f.row_last; ++py) {
        double n0 = cross(double(int64_t{f.column_first} - f.p1.x), double(int64_t{py} - f.p1.y),
                          double(int64_t{f.p2.x} - f.p1.x), step0);
        double n1 = cross(double(int64_t{f.column_first} - f.p2.x), double(int64_t{py} - f.p2.y),
                          double(int64_t{f.p0.x} - f.p2.x), step1);
        for (int32_t px = f.column_first; px <= f.column_last; ++px, n0 += step0, n1 += step1) {
            if (pattern == FacePattern::Shadow && ((px + py) & 1) == 0) continue;
            const FaceSample s =
                face_sample(face, f.g, static_cast<float>(n0), static_cast<float>(n1), bias,
                            [](float v) { return round_pixel(v); });
            if (!s.inside) continue;
            modes.depth(s.depth);
            plot(fb, px, py, face_colour(pattern, colour, s.u, s.v, s.h));
        }
    }
}

void draw_box(Framebuffer& fb, FaceMemo& memo, const Block& box, uint32_t top_colour,
              uint32_t side_colour) {
    const float x0 = box.x, x1 = box.x + box.w;
    const float z0 = box.z, z1 = box.z + box.d;
    const float top = box.top;
    const float bottom = top == 0.0f ? -1.0f : 0.0f;

    // A quad as two triangles: (a, b, c) and (a, c, d).
    const auto quad = [&](Pos a, Pos b, Pos c, Pos d, uint32_t colour, FacePattern pattern) {
        fill_face(fb, memo, {a, b, c}, colour, pattern, 0.0f);
        fill_face(fb, memo, {a, c, d}, colour, pattern, 0.0f);
    };
    quad({x0, bottom, z0}, {x0, bottom, z1}, {x0, top, z1}, {x0, top, z0}, side_colour,
         FacePattern::BricksZ);
    quad({x1, bottom, z0}, {x1, bottom, z1}, {x1, top, z1}, {x1, top, z0}, side_colour,
         FacePattern::BricksZ);
    quad({x0, bottom, z0}, {x1, bottom, z0}, {x1, top, z0}, {x0, top, z0}, side_colour,
         FacePattern::BricksX);
    quad({x0, bottom, z1}, {x1, bottom, z1}, {x1, top, z1}, {x0, top, z1}, side_colour,
         FacePattern::BricksX);
    quad({x0, top, z0}, {x1, top, z0}, {x1, top, z1}, {x0, top, z1}, top_colour,
         top != 0.0f ? FacePattern::Tiled : FacePattern::Speckled);

    constexpr float outline_bias = 0.015f;
    const std::array<Pos, 4> corners{{{x0, top, z0}, {x1, top, z0}, {x1, top, z1}, {x0, top, z1}}};
    for (size_t i = 0; i < corners.size(); ++i) {
        draw_line3d(fb, corners[i], corners[(i + 1) % corners.size()], 0u, outline_bias);
    }
    for (const Pos& corner : corners) {
        draw_line3d(fb, corner, {corner.x, bottom, corner.z}, 0u, outline_bias);
    }
    // The lit lip: the front top edge again in the top colour, over its outline.
    draw_line3d(fb, corners[3], corners[2], top_colour, outline_bias);
}

}  // namespace pelko
