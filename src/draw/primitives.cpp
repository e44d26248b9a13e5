// Sections: clipping helpers; flat shapes (rectangle, line, ellipse, polygon);
// world shapes (face, box, 3-D line, ground shadow).
#include "draw/primitives.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace pelko {

namespace {

// Rows a face may cover: the play area between the status strips.
constexpr int32_t face_top_row = 33;
constexpr int32_t face_bottom_row = 216;

// The block of pixels the pixel write rule can still change: the screen, or
// the hero mask while measuring. Inclusive; empty when x0 > x1 or y0 > y1.
struct Region {
    int64_t x0, y0, x1, y1;
};

Region writable(const Framebuffer& fb) {
    if (!fb.measure) return {0, 0, screen_width - 1, screen_height - 1};
    if (!fb.mask_active) return {0, 0, -1, -1};
    return {fb.mask_x, fb.mask_y, int64_t{fb.mask_x} + mask_size - 1,
            int64_t{fb.mask_y} + fb.mask_rows - 1};
}

// Plain drawing: no depth test, no checkerboard, not measuring. Then the
// pixel write rule writes every on-screen pixel as it comes, so the row spans
// below fill the colour plane directly; any other state takes `plot` per pixel.
bool plain(const Framebuffer& fb) {
    return !fb.measure && !fb.dither && !fb.draw_depth;
}

// Smallest i in [0, n + 1] for which pred(i) holds; pred must be monotone
// (false, ..., false, true, ..., true) over [0, n].
template <class Pred>
int64_t first_true(int64_t n, Pred pred) {
    int64_t lo = 0, hi = n + 1;
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (pred(mid)) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

// The stepped line shared by the flat and the 3-D line: point i of n is
// (x0 + i * dx / n, y0 + i * dy / n), divisions truncating. Hands visit(i, x, y)
// only the points that can land in `region`, in order; the rest are skipped
// without walking them, so a line across the whole 32-bit range costs nothing.
template <class Visit>
void walk_line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Region& region, Visit visit) {
    const int64_t dx = x1 - x0, dy = y1 - y0;
    int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    if (n <= 1) n = 1;
    const auto at = [n](int64_t start, int64_t delta, int64_t i) {
        return start + static_cast<int64_t>(static_cast<__int128>(i) * delta / n);
    };
    // Each coordinate moves monotonically with i, so the points inside the
    // region's span of that coordinate form one run of i.
    const auto run = [&](int64_t start, int64_t delta, int64_t lo, int64_t hi, int64_t& a,
                         int64_t& b) {
        if (delta >= 0) {
            a = first_true(n, [&](int64_t i) { return at(start, delta, i) >= lo; });
            b = first_true(n, [&](int64_t i) { return at(start, delta, i) > hi; }) - 1;
        } else {
            a = first_true(n, [&](int64_t i) { return at(start, delta, i) <= hi; });
            b = first_true(n, [&](int64_t i) { return at(start, delta, i) < lo; }) - 1;
        }
    };
    int64_t ax, bx, ay, by;
    run(x0, dx, region.x0, region.x1, ax, bx);
    run(y0, dy, region.y0, region.y1, ay, by);
    const int64_t first = std::max(ax, ay), last = std::min(bx, by);
    for (int64_t i = first; i <= last; ++i) {
        visit(i, n, static_cast<int32_t>(at(x0, dx, i)), static_cast<int32_t>(at(y0, dy, i)));
    }
}

int64_t non_negative_mod(int64_t value, int64_t m) {
    const int64_t r = value % m;
    return r < 0 ? r + m : r;
}

uint32_t face_colour(FacePattern pattern, uint32_t colour, int32_t u, int32_t v, int32_t h) {
    switch (pattern) {
        case FacePattern::Speckled: {
            if (non_negative_mod(u, 32) != 0 && non_negative_mod(v, 32) != 0) {
                const uint32_t hash =
                    speckle_hash(static_cast<uint32_t>(u), static_cast<uint32_t>(v));
                return hash < 0x10000000u ? 0u : colour;
            }
            return shade(colour);
        }
        case FacePattern::Tiled:
            return non_negative_mod(u, 16) != 0 && non_negative_mod(v, 16) != 0 ? colour
                                                                                : shade(colour);
        case FacePattern::BricksX:
        case FacePattern::BricksZ: {
            const int64_t offset = non_negative_mod(h, 12) < 6 ? 0 : 8;
            const int64_t along = pattern == FacePattern::BricksX ? u : v;
            if (non_negative_mod(offset + along, 16) == 0 || non_negative_mod(h, 6) == 0) return 0u;
            return pattern == FacePattern::BricksX ? colour : shade(colour);
        }
        case FacePattern::Shadow:
            return 0u;
    }
    return colour;
}

}  // namespace

void fill_rect(Framebuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    const int64_t row_end = std::min<int64_t>(int64_t{y} + h, screen_height);
    const int64_t column_end = std::min<int64_t>(int64_t{x} + w, screen_width);
    if (plain(fb)) {
        const int64_t column_first = std::max(x, 0);
        if (column_first >= column_end) return;
        for (int64_t row = std::max(y, 0); row < row_end; ++row) {
            uint32_t* line = fb.pixels.data() + row * screen_width;
            std::fill(line + column_first, line + column_end, colour);
        }
        return;
    }
    for (int64_t row = std::max(y, 0); row < row_end; ++row) {
        for (int64_t column = std::max(x, 0); column < column_end; ++column) {
            plot(fb, static_cast<int32_t>(column), static_cast<int32_t>(row), colour);
        }
    }
}

void draw_line(Framebuffer& fb, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
    walk_line(x0, y0, x1, y1, writable(fb),
              [&](int64_t, int64_t, int32_t x, int32_t y) { plot(fb, x, y, colour); });
}

void fill_ellipse(Framebuffer& fb, int32_t cx, int32_t cy, int32_t rx, int32_t ry,
                  uint32_t colour) {
    if (rx < 0 || ry < 0) return;
    // Pixel (cx + dx, cy + dy) is inside when rx² dy² + ry² dx² <= rx² ry².
    // Each row is one run of dx, found directly; 128-bit products never overflow.
    const Region region = writable(fb);
    const int64_t row_first = std::max<int64_t>(int64_t{cy} - ry, region.y0);
    const int64_t row_last = std::min<int64_t>(int64_t{cy} + ry, region.y1);
    const unsigned __int128 rx2 = static_cast<unsigned __int128>(rx) * rx;
    const unsigned __int128 ry2 = static_cast<unsigned __int128>(ry) * ry;
    for (int64_t row = row_first; row <= row_last; ++row) {
        const int64_t dy = row - cy;
        int64_t half = rx;
        if (ry > 0) {
            // Largest dx >= 0 with ry² dx² <= rx² (ry² - dy²).
            const unsigned __int128 dy2 =
                static_cast<unsigned __int128>(static_cast<__int128>(dy) * dy);
            const unsigned __int128 limit = rx2 * (ry2 - dy2);
            half = static_cast<int64_t>(std::sqrt(static_cast<long double>(limit / ry2)));
            while (half > 0 && ry2 * static_cast<unsigned __int128>(half) * half > limit) --half;
            while (half < rx &&
                   ry2 * static_cast<unsigned __int128>(half + 1) * (half + 1) <= limit)
                ++half;
        }
        const int64_t column_first = std::max<int64_t>(int64_t{cx} - half, region.x0);
        const int64_t column_last = std::min<int64_t>(int64_t{cx} + half, region.x1);
        for (int64_t column = column_first; column <= column_last; ++column) {
            plot(fb, static_cast<int32_t>(column), static_cast<int32_t>(row), colour);
        }
    }
}

void fill_polygon(Framebuffer& fb, std::span<const ScreenPoint> points, uint32_t colour,
                  Speckle speckle) {
    if (points.empty()) return;
    int32_t top = points[0].y, bottom = points[0].y;
    for (const ScreenPoint& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, screen_height - 1);
    const bool plain_drawing = plain(fb);

    // One row's crossings: a short list sorted by insertion, a longer one
    // (only very ragged outlines) moved to the heap and sorted stably.
    constexpr size_t inline_crossings = 20;
    std::array<int64_t, inline_crossings> few{};
    std::vector<int64_t> many;
    for (int32_t y = top; y <= bottom; ++y) {
        size_t count = 0;
        many.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const ScreenPoint a = points[i];
            const ScreenPoint b = points[(i + 1) % points.size()];
            if (!((a.y <= y && y < b.y) || (b.y <= y && y < a.y))) continue;
            const int64_t x = a.x + static_cast<int64_t>(static_cast<__int128>(int64_t{b.x} - a.x) *
                                                         (int64_t{y} - a.y) / (int64_t{b.y} - a.y));
            if (count < inline_crossings) {
                size_t j = count;
                while (j > 0 && few[j - 1] > x) {
                    few[j] = few[j - 1];
                    --j;
                }
                few[j] = x;
            } else {
                if (count == inline_crossings) many.assign(few.begin(), few.end());
                many.push_back(x);
            }
            ++count;
        }
        if (count > inline_crossings) std::stable_sort(many.begin(), many.end());
        const int64_t* crossings = count > inline_crossings ? many.data() : few.data();
        for (size_t k = 0; k + 1 < count; k += 2) {
            const int64_t first = std::max<int64_t>(crossings[k], 0);
            const int64_t last = std::min<int64_t>(crossings[k + 1], screen_width - 1);
            if (plain_drawing) {
                uint32_t* line = fb.pixels.data() + int64_t{y} * screen_width;
                if (speckle == Speckle::Off) {
                    if (first <= last) std::fill(line + first, line + last + 1, colour);
                    continue;
                }
                for (int64_t x = first; x <= last; ++x) {
                    line[x] = speckle_hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) <
                                      0x50000000u
                                  ? 0u
                                  : colour;
                }
                continue;
            }
            for (int64_t x = first; x <= last; ++x) {
                const bool speck =
                    speckle == Speckle::On &&
                    speckle_hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) < 0x50000000u;
                plot(fb, static_cast<int32_t>(x), y, speck ? 0u : colour);
            }
        }
    }
}

void fill_face(Framebuffer& fb, const Triangle& face, uint32_t colour, FacePattern pattern,
               float bias) {
    const ScreenPoint p0 = project_depth(face[0].x, face[0].y, face[0].z);
    const ScreenPoint p1 = project_depth(face[1].x, face[1].y, face[1].z);
    const ScreenPoint p2 = project_depth(face[2].x, face[2].y, face[2].z);
    // Twice the signed screen area; the products are exact in double for any
    // face that reaches the screen.
    const auto cross = [](double ax, double ay, double bx, double by) { return ax * by - ay * bx; };
    const float g = static_cast<float>(double(int64_t{p1.y} - p0.y) * double(int64_t{p2.x} - p0.x) -
                                       double(int64_t{p1.x} - p0.x) * double(int64_t{p2.y} - p0.y));
    if (std::fabs(g) < 0.01f) return;  // edge-on

    const int32_t row_first = std::max({std::min({p0.y, p1.y, p2.y}), face_top_row});
    const int32_t row_last = std::min({std::max({p0.y, p1.y, p2.y}), face_bottom_row});
    const int32_t column_first = std::max(std::min({p0.x, p1.x, p2.x}), 0);
    const int32_t column_last = std::min(std::max({p0.x, p1.x, p2.x}), screen_width - 1);

    // w0 = ((px - P1.x)(P2.y - P1.y) - (py - P1.y)(P2.x - P1.x)) / G, and w1
    // likewise from P2 and P0: the weights of vertices 0 and 1. The numerators
    // grow by a whole number per column, so stepping them is exact.
    const double step0 = double(int64_t{p2.y} - p1.y), step1 = double(int64_t{p0.y} - p2.y);
    for (int32_t py = row_first; py <= row_last; ++py) {
        double n0 = cross(double(int64_t{column_first} - p1.x), double(int64_t{py} - p1.y),
                          double(int64_t{p2.x} - p1.x), step0);
        double n1 = cross(double(int64_t{column_first} - p2.x), double(int64_t{py} - p2.y),
                          double(int64_t{p0.x} - p2.x), step1);
        for (int32_t px = column_first; px <= column_last; ++px, n0 += step0, n1 += step1) {
            if (pattern == FacePattern::Shadow && ((px + py) & 1) == 0) continue;
            const float w0 = static_cast<float>(n0) / g;
            const float w1 = static_cast<float>(n1) / g;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < -0.001f || w1 < -0.001f || w2 < -0.001f) continue;

            const float wx = w0 * face[0].x + w1 * face[1].x + w2 * face[2].x;
            const float wy = w0 * face[0].y + w1 * face[1].y + w2 * face[2].y;
            const float wz = w0 * face[0].z + w1 * face[1].z + w2 * face[2].z;
            const int32_t u = round_pixel(16.0f * wx);
            const int32_t v = round_pixel(16.0f * wz);
            const int32_t h = round_pixel(16.0f * wy);
            fb.draw_depth = wz + bias;
            plot(fb, px, py, face_colour(pattern, colour, u, v, h));
        }
    }
    fb.draw_depth.reset();
}

void draw_box(Framebuffer& fb, const Block& box, uint32_t top_colour, uint32_t side_colour) {
    const float x0 = box.x, x1 = box.x + box.w;
    const float z0 = box.z, z1 = box.z + box.d;
    const float top = box.top;
    const float bottom = top == 0.0f ? -1.0f : 0.0f;

    // A quad as two triangles: (a, b, c) and (a, c, d).
    const auto quad = [&](Pos a, Pos b, Pos c, Pos d, uint32_t colour, FacePattern pattern) {
        fill_face(fb, {a, b, c}, colour, pattern, 0.0f);
        fill_face(fb, {a, c, d}, colour, pattern, 0.0f);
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

void draw_line3d(Framebuffer& fb, Pos from, Pos to, uint32_t colour, float bias) {
    const ScreenPoint a = project_depth(from.x, from.y, from.z);
    const ScreenPoint b = project_depth(to.x, to.y, to.z);
    walk_line(a.x, a.y, b.x, b.y, writable(fb), [&](int64_t i, int64_t n, int32_t x, int32_t y) {
        fb.draw_depth =
            from.z + static_cast<float>(i) * (to.z - from.z) / static_cast<float>(n) + bias;
        plot(fb, x, y, colour);
    });
    fb.draw_depth.reset();
}

void draw_ground_shadow(Framebuffer& fb, const Actor& actor, const GroundState& scene) {
    if (actor.kind != 1 && actor.kind != 3 && actor.kind != 5 && actor.kind != 6) return;
    const float g = ground_height(scene.room, actor.x, actor.z, actor.y, scene.story_flags,
                                  scene.bridge_mended, scene.clock);
    const bool side_on = is_side_on(scene.room);
    const ScreenPoint centre =
        side_on ? project_side_on(actor.x, g) : project_depth(actor.x, g, actor.z);
    // The blob shrinks as the creature rises: 7 pixels wide on the ground, 3 at the least.
    const int32_t rx = std::clamp(round_pixel(7.0f - std::max(actor.y - g, 0.0f)), 3, 7);
    fb.dither = true;
    if (side_on) {
        fb.draw_depth.reset();
    } else {
        fb.draw_depth = actor.z + 0.02f;
    }
    fill_ellipse(fb, centre.x, centre.y, rx, 2, 0u);
    fb.dither = false;
    fb.draw_depth.reset();
}

}  // namespace pelko
