// Sections: clipping helpers; flat shapes (rectangle, line, ellipse, polygon);
// world shapes (face, box, 3-D line, ground shadow).
#include "raster/primitives.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

namespace pelko {

namespace {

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
    // i * delta fits 64 bits while n (which bounds i and |delta|) is below 2^31.
    const bool narrow = n <= std::numeric_limits<int32_t>::max();
    const auto at = [n, narrow](int64_t start, int64_t delta, int64_t i) {
        return start + (narrow ? i * delta / n
                               : static_cast<int64_t>(static_cast<__int128>(i) * delta / n));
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
    if (first > last) return;
    // From the first point on, each coordinate steps without dividing:
    // i * |delta| = q n + r with 0 <= r < n, and as i grows by one r grows by
    // |delta| <= n, carrying at most one into q. The coordinate is start + q
    // for a rising delta and start - q for a falling one (the quotient of a
    // product of one sign, truncated toward zero).
    struct Stepper {
        int64_t start, sign, size, q, r;
        int64_t value() const { return start + sign * q; }
        void step(int64_t n) {
            r += size;
            if (r >= n) {
                r -= n;
                ++q;
            }
        }
    };
    const auto stepper = [n, narrow, first](int64_t start, int64_t delta) {
        const int64_t size = std::llabs(delta);
        int64_t q, r;
        if (narrow) {
            q = first * size / n;
            r = first * size % n;
        } else {
            const __int128 product = static_cast<__int128>(first) * size;
            q = static_cast<int64_t>(product / n);
            r = static_cast<int64_t>(product % n);
        }
        return Stepper{start, delta < 0 ? -1 : 1, size, q, r};
    };
    Stepper sx = stepper(x0, dx), sy = stepper(y0, dy);
    for (int64_t i = first;; ++i) {
        visit(i, n, static_cast<int32_t>(sx.value()), static_cast<int32_t>(sy.value()));
        if (i == last) break;
        sx.step(n);
        sy.step(n);
    }
}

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
constexpr int32_t face_top_row = 33;
constexpr int32_t face_bottom_row = 216;
constexpr float face_edge_slack = -0.001f;  // a pixel belongs when every weight is at least this

// What a face's projection fixes for all of its pixels.
struct FaceFrame {
    ScreenPoint p0, p1, p2;
    float g = 0.0f;  // twice the signed screen area
    int32_t row_first = 0, row_last = -1, column_first = 0, column_last = -1;  // inclusive
};

// Projects the face; nothing when it is edge-on.
std::optional<FaceFrame> frame_face(const Triangle& face) {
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
constexpr unsigned uses_all = 7;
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

// round_pixel for |v| <= 2^23, where a float's fraction is exact; larger
// values (and NaN) give 0, which the fast path only meets in pixels outside the
// face. Plain float and integer steps without a branch, so rows of it vectorise.
inline int32_t round_moderate(float v) {
    const int32_t bits = std::bit_cast<int32_t>(v);
    const int32_t keep = -static_cast<int32_t>((bits & 0x7FFFFFFF) <= 0x4B000000);  // |v| <= 2^23
    const float held = std::bit_cast<float>(bits & keep);
    const int32_t whole = static_cast<int32_t>(held);  // toward zero
    const float fraction = held - static_cast<float>(whole);
    return whole + (fraction >= 0.5f) - (fraction <= -0.5f);
}

}  // namespace

void fill_rect(Framebuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    const int64_t row_end = std::min<int64_t>(int64_t{y} + h, screen_height);
    const int64_t column_end = std::min<int64_t>(int64_t{x} + w, screen_width);
    const int64_t column_first = std::max(x, 0);
    if (column_first >= column_end) return;
    for (int64_t row = std::max(y, 0); row < row_end; ++row) {
        plot_run(fb, static_cast<int32_t>(row), static_cast<int32_t>(column_first),
                 static_cast<int32_t>(column_end - 1), [colour](int32_t) { return colour; });
    }
}

void draw_rect_outline(Framebuffer& fb, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                       uint32_t colour) {
    for (int32_t x = x0; x <= x1; ++x) {
        plot(fb, x, y0, colour);
        plot(fb, x, y1, colour);
    }
    for (int32_t y = y0; y <= y1; ++y) {
        plot(fb, x0, y, colour);
        plot(fb, x1, y, colour);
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
        if (column_first > column_last) continue;
        if (fb.measure) {  // the region is the hero mask, which may lie off the screen
            for (int64_t column = column_first; column <= column_last; ++column) {
                plot(fb, static_cast<int32_t>(column), static_cast<int32_t>(row), colour);
            }
            continue;
        }
        plot_run(fb, static_cast<int32_t>(row), static_cast<int32_t>(column_first),
                 static_cast<int32_t>(column_last), [colour](int32_t) { return colour; });
    }
}

namespace {

// A run of a speckled polygon's row: black where the speckle hash of the
// screen position is below 0x50000000. On a plain run (no depth, checkerboard
// or measuring) the hash's x * speckle_a is carried from column to column
// by addition, which wraps exactly as the product does, so that the row
// vectorises without a multiply for it.
void speckled_run(Framebuffer& fb, int32_t y, int32_t first, int32_t last, uint32_t colour) {
    constexpr uint32_t threshold = 0x50000000u;
    if (fb.measure || fb.dither || fb.draw_depth) {
        plot_run(fb, y, first, last, [colour, y](int32_t x) {
            const bool speck =
                speckle_hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) < threshold;
            return speck ? 0u : colour;
        });
        return;
    }
    uint32_t* __restrict row = fb.pixels.data() + y * screen_width;
    const uint32_t along_y = static_cast<uint32_t>(y) * speckle_b;
    uint32_t along_x = static_cast<uint32_t>(first) * speckle_a;
    for (int32_t x = first; x <= last; ++x, along_x += speckle_a) {
        uint32_t t = along_x ^ along_y;
        t ^= t >> 13;
        row[x] = t * speckle_mix < threshold ? 0u : colour;
    }
}

}  // namespace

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
            const ScreenPoint b = points[i + 1 < points.size() ? i + 1 : 0];
            if (!((a.y <= y && y < b.y) || (b.y <= y && y < a.y))) continue;
            // (b.x - a.x)(y - a.y) fits 64 bits unless both run past 2^31.
            const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{y} - a.y;
            const int64_t x =
                a.x +
                (std::llabs(dx) <= std::numeric_limits<int32_t>::max() &&
                         std::llabs(dy) <= std::numeric_limits<int32_t>::max()
                     ? dx * dy / (int64_t{b.y} - a.y)
                     : static_cast<int64_t>(static_cast<__int128>(dx) * dy / (int64_t{b.y} - a.y)));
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
            if (first > last) continue;
            const auto x0 = static_cast<int32_t>(first), x1 = static_cast<int32_t>(last);
            if (speckle == Speckle::On) {
                speckled_run(fb, y, x0, x1, colour);
            } else {
                plot_run(fb, y, x0, x1, [colour](int32_t) { return colour; });
            }
        }
    }
}

void fill_face_per_pixel(Framebuffer& fb, const Triangle& face, uint32_t colour,
                         FacePattern pattern, float bias) {
    const std::optional<FaceFrame> frame = frame_face(face);
    if (!frame) return;
    const FaceFrame& f = *frame;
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
            fb.draw_depth = s.depth;
            plot(fb, px, py, face_colour(pattern, colour, s.u, s.v, s.h));
        }
    }
    fb.draw_depth.reset();
}

namespace {

// The fast path of fill_face: the same rule, walked in row spans.
//
// Where it applies (checked per face): every world coordinate within 2^14 and
// every edge numerator over the bounding box within 2^24. Then the numerators
// are exact in 32-bit integers and in float, the per-pixel rule's stepped
// doubles are exact too, and |16 x world| stays below 2^23 wherever a weight
// test can pass, so round_moderate equals round_pixel there.
//
// Row spans: the numerators are linear in the column, N = C + S px. Outside the
// columns where each real weight N / g is at least -0.0012 every pixel surely
// fails its float test against -0.001 (the float weights are within a few
// units in the last place of the real ones), so only the span between them is
// walked, with one column of slack for rounding; each pixel in it still takes
// the exact test.
constexpr float fast_face_coordinate_limit = 16384.0f;  // 2^14 world units
constexpr int64_t fast_face_numerator_limit = int64_t{1} << 24;
constexpr double span_weight_margin = -0.0012;

struct FaceEdges {
    int64_t a0, b0, c0;  // N0 = a0 px + b0 py + c0
    int64_t a1, b1, c1;  // N1 likewise
    int64_t n0(int64_t px, int64_t py) const { return a0 * px + b0 * py + c0; }
    int64_t n1(int64_t px, int64_t py) const { return a1 * px + b1 * py + c1; }
};

FaceEdges face_edges(const FaceFrame& f) {
    // N0 = (px - P1.x)(P2.y - P1.y) - (py - P1.y)(P2.x - P1.x), N1 from P2 and P0.
    const int64_t a0 = int64_t{f.p2.y} - f.p1.y, b0 = -(int64_t{f.p2.x} - f.p1.x);
    const int64_t a1 = int64_t{f.p0.y} - f.p2.y, b1 = -(int64_t{f.p0.x} - f.p2.x);
    return {a0, b0, -a0 * f.p1.x - b0 * f.p1.y, a1, b1, -a1 * f.p2.x - b1 * f.p2.y};
}

bool fast_face_applies(const Triangle& face, const FaceFrame& f, const FaceEdges& e) {
    for (const Pos& p : face) {
        for (const float c : {p.x, p.y, p.z}) {
            if (!(std::fabs(c) <= fast_face_coordinate_limit)) return false;  // also NaN
        }
    }
    for (const int64_t py : {f.row_first, f.row_last}) {
        for (const int64_t px : {f.column_first, f.column_last}) {
            if (std::llabs(e.n0(px, py)) > fast_face_numerator_limit ||
                std::llabs(e.n1(px, py)) > fast_face_numerator_limit)
                return false;
        }
    }
    return true;
}

// Narrows [first, last] to the columns where (c + s px) / g may reach the margin.
void narrow_span(double c, double s, double g, int64_t& first, int64_t& last) {
    const double sign = g > 0.0 ? 1.0 : -1.0;
    const double a = sign * c, b = sign * s, floor_value = span_weight_margin * std::fabs(g);
    // a + b px >= floor_value
    if (b == 0.0) {
        if (a < floor_value) last = first - 1;
        return;
    }
    const double bound = std::clamp((floor_value - a) / b, double(first) - 2.0, double(last) + 2.0);
    if (b > 0.0) {
        first = std::max(first, static_cast<int64_t>(std::floor(bound)) - 1);
    } else {
        last = std::min(last, static_cast<int64_t>(std::ceil(bound)) + 1);
    }
}

// The columns of row py that may hold pixels of the face: its bounding box
// narrowed by each of the three edges.
struct ColumnSpan {
    int64_t first, last;
};
ColumnSpan face_row_span(const FaceFrame& f, const FaceEdges& e, int32_t py) {
    const double g = f.g;
    ColumnSpan span{f.column_first, f.column_last};
    const double c0 = double(e.b0 * py + e.c0), c1 = double(e.b1 * py + e.c1);
    narrow_span(c0, double(e.a0), g, span.first, span.last);
    narrow_span(c1, double(e.a1), g, span.first, span.last);
    narrow_span(g - c0 - c1, -double(e.a0 + e.a1), g, span.first, span.last);
    return span;
}

// Calls visit with the pattern as a compile-time constant; false for a byte
// that names no pattern.
template <class Visit>
bool with_pattern(FacePattern pattern, Visit&& visit) {
    using P = FacePattern;
    switch (pattern) {
        case P::Speckled:
            visit(std::integral_constant<P, P::Speckled>{});
            return true;
        case P::Tiled:
            visit(std::integral_constant<P, P::Tiled>{});
            return true;
        case P::BricksX:
            visit(std::integral_constant<P, P::BricksX>{});
            return true;
        case P::BricksZ:
            visit(std::integral_constant<P, P::BricksZ>{});
            return true;
        case P::Shadow:
            visit(std::integral_constant<P, P::Shadow>{});
            return true;
    }
    return false;
}

constexpr int face_lanes = 8;  // pixels per block: a fixed count the compiler vectorises

// What stays fixed across the blocks of one face, passed by value so that the
// compiler keeps it in registers: the pixel stores cannot alias a copy.
struct FaceConstants {
    Triangle face;
    float g, bias;
    float step0, step1;  // the numerators' growth per column, exact in float
    uint32_t colour;
    int32_t dither;  // 1 when the checkerboard is on
};

// face_lanes pixels of one row from column px: the rule, the checkerboard,
// the depth test and the write, as selects by bit masks so that the whole
// block runs in vector registers. n0 and n1 are the numerators at px; lanes
// from `count` on lie past the span and write back what they read.
template <FacePattern pattern>
inline void face_block(const FaceConstants k, int32_t px, int32_t row_parity, float n0, float n1,
                       int32_t count, uint32_t* __restrict pixels, float* __restrict depths) {
    constexpr float depth_tolerance = 0.0001f;
    const auto round = [](float v) { return round_moderate(v); };
    std::array<float, face_lanes> depth;
    std::array<int32_t, face_lanes> u, v, h, inside;
    for (int i = 0; i < face_lanes; ++i) {
        // Whole numbers below 2^24 (span lanes), so the sums are exact.
        const float lane = static_cast<float>(i);
        const FaceSample s = face_sample<uses(pattern)>(k.face, k.g, n0 + lane * k.step0,
                                                        n1 + lane * k.step1, k.bias, round);
        inside[i] = -static_cast<int32_t>(s.inside);
        depth[i] = s.depth;
        u[i] = s.u;
        v[i] = s.v;
        h[i] = s.h;
    }
    // Masks are all ones (write) or zero (keep what is there).
    for (int i = 0; i < face_lanes; ++i) {
        const int32_t odd = (px + i + row_parity) & 1;
        const int32_t skipped = (odd & k.dither) | (pattern == FacePattern::Shadow ? odd ^ 1 : 0);
        const float stored = depths[i];
        const int32_t in_span = i < count ? -1 : 0;
        const int32_t nearer = stored > depth[i] + depth_tolerance ? 0 : -1;
        const auto pass = static_cast<uint32_t>(inside[i] & in_span & (skipped - 1) & nearer);
        const uint32_t c = face_colour(pattern, k.colour, u[i], v[i], h[i]);
        depths[i] = std::bit_cast<float>((std::bit_cast<uint32_t>(depth[i]) & pass) |
                                         (std::bit_cast<uint32_t>(stored) & ~pass));
        pixels[i] = (c & pass) | (pixels[i] & ~pass);
    }
}

template <FacePattern pattern>
void fill_face_spans(Framebuffer& fb, const Triangle& face, const FaceFrame& f, const FaceEdges& e,
                     uint32_t colour, float bias) {
    const FaceConstants k{.face = face,
                          .g = f.g,
                          .bias = bias,
                          .step0 = static_cast<float>(e.a0),
                          .step1 = static_cast<float>(e.a1),
                          .colour = colour,
                          .dither = fb.dither ? 1 : 0};
    for (int32_t py = f.row_first; py <= f.row_last; ++py) {
        const auto [first, last] = face_row_span(f, e, py);
        uint32_t* pixels = fb.pixels.data() + py * screen_width;
        float* depths = fb.depth.data() + py * screen_width;
        for (int64_t px = first; px <= last; px += face_lanes) {
            face_block<pattern>(k, static_cast<int32_t>(px), py & 1,
                                static_cast<float>(e.n0(px, py)), static_cast<float>(e.n1(px, py)),
                                static_cast<int32_t>(std::min<int64_t>(face_lanes, last - px + 1)),
                                pixels + px, depths + px);
        }
    }
}

// ---- The face memo ----
//
// A traced face holds, for each pixel the fast path would walk, what the
// per-pixel rule decides there: inside or not (bit 31 of the colour set when
// not, or when the shadow pattern skips the pixel), the colour and the depth.
// None of that depends on the planes or the drawing state, so applying the
// trace with the pixel write rule gives the very pixels and depths a fresh
// walk would.
constexpr uint32_t trace_skip = 0x80000000u;
constexpr int64_t memo_pixel_budget = 4 * screen_pixels;  // about 3 MB of traces
constexpr size_t memo_trace_limit = 4096;                 // and so many faces at most

using FaceKey = std::array<uint32_t, 12>;

FaceKey face_key(const Triangle& face, uint32_t colour, FacePattern pattern, float bias) {
    FaceKey key{};
    for (size_t i = 0; i < 3; ++i) {
        key[3 * i] = std::bit_cast<uint32_t>(face[i].x);
        key[3 * i + 1] = std::bit_cast<uint32_t>(face[i].y);
        key[3 * i + 2] = std::bit_cast<uint32_t>(face[i].z);
    }
    key[9] = colour;
    key[10] = static_cast<uint32_t>(pattern);
    key[11] = std::bit_cast<uint32_t>(bias);
    return key;
}

uint64_t key_hash(const FaceKey& key) {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (const uint32_t word : key) {
        h ^= word;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    return h;
}

// The fast path's walk of one face, recorded instead of written.
template <FacePattern pattern>
FaceTrace trace_face(const Triangle& face, const FaceFrame& f, const FaceEdges& e, uint32_t colour,
                     float bias) {
    FaceTrace t;
    t.row_first = f.row_first;
    const auto round = [](float v) { return round_moderate(v); };
    for (int32_t py = f.row_first; py <= f.row_last; ++py) {
        const auto [first, last] = face_row_span(f, e, py);
        t.spans.push_back(static_cast<int32_t>(first));
        t.spans.push_back(static_cast<int32_t>(last));
        t.spans.push_back(static_cast<int32_t>(t.colours.size()));
        for (int64_t px = first; px <= last; ++px) {
            const FaceSample s =
                face_sample<uses(pattern)>(face, f.g, static_cast<float>(e.n0(px, py)),
                                           static_cast<float>(e.n1(px, py)), bias, round);
            const bool skipped = pattern == FacePattern::Shadow && ((px + py) & 1) == 0;
            const uint32_t c = face_colour(pattern, colour, s.u, s.v, s.h);
            t.colours.push_back(s.inside && !skipped ? c : trace_skip);
            t.depths.push_back(s.depth);
        }
    }
    return t;
}

// The pixel write rule over `count` traced pixels of one row: the
// checkerboard (when `dithered`), the depth test and the write, as selects by
// bit masks so that whole blocks of a row run in vector registers.
template <bool dithered>
inline void apply_traced(uint32_t parity, int32_t count, const uint32_t* __restrict colours,
                         const float* __restrict drawn, uint32_t* __restrict pixels,
                         float* __restrict depths) {
    for (int32_t i = 0; i < count; ++i) {
        const float stored = depths[i];
        const uint32_t c = colours[i];
        // All ones where the pixel is kept: the face leaves it alone (bit 31
        // of its colour), the stored depth is nearer, or the checkerboard
        // skips it.
        uint32_t kept = static_cast<uint32_t>(static_cast<int32_t>(c) >> 31) |
                        (stored > drawn[i] + depth_tolerance ? ~0u : 0u);
        if constexpr (dithered) kept |= 0u - ((parity + static_cast<uint32_t>(i)) & 1u);
        depths[i] = std::bit_cast<float>((std::bit_cast<uint32_t>(drawn[i]) & ~kept) |
                                         (std::bit_cast<uint32_t>(stored) & kept));
        pixels[i] = (c & ~kept) | (pixels[i] & kept);
    }
}

template <bool dithered>
void apply_trace(Framebuffer& fb, const FaceTrace& t) {
    const size_t rows = t.spans.size() / 3;
    for (size_t r = 0; r < rows; ++r) {
        const int32_t py = t.row_first + static_cast<int32_t>(r);
        const int32_t first = t.spans[3 * r], last = t.spans[3 * r + 1];
        const int32_t offset = t.spans[3 * r + 2];
        const int32_t count = last - first + 1;
        const int32_t at = py * screen_width + first;
        int32_t done = 0;
        for (; done + face_lanes <= count; done += face_lanes) {
            apply_traced<dithered>(static_cast<uint32_t>(first + py + done), face_lanes,
                                   t.colours.data() + offset + done,
                                   t.depths.data() + offset + done, fb.pixels.data() + at + done,
                                   fb.depth.data() + at + done);
        }
        if (done < count) {
            apply_traced<dithered>(static_cast<uint32_t>(first + py + done), count - done,
                                   t.colours.data() + offset + done,
                                   t.depths.data() + offset + done, fb.pixels.data() + at + done,
                                   fb.depth.data() + at + done);
        }
    }
}

void apply_trace(Framebuffer& fb, const FaceTrace& t) {
    if (fb.dither) {
        apply_trace<true>(fb, t);
    } else {
        apply_trace<false>(fb, t);
    }
}

// The trace of a face seen before, made now if this is its second sighting;
// nothing for a face seen for the first time (or whose hash another holds).
template <FacePattern pattern>
const FaceTrace* memo_trace(FaceMemo& memo, const Triangle& face, const FaceFrame& f,
                            const FaceEdges& e, uint32_t colour, float bias) {
    const FaceKey key = face_key(face, colour, pattern, bias);
    const uint64_t hash = key_hash(key);
    ++memo.uses;
    if (const auto found = memo.traces.find(hash); found != memo.traces.end()) {
        if (found->second.key != key) return nullptr;
        found->second.last_use = memo.uses;
        return &found->second;
    }
    if (std::find(memo.seen.begin(), memo.seen.end(), hash) == memo.seen.end()) {
        memo.seen[memo.next_seen] = hash;
        memo.next_seen = (memo.next_seen + 1) % memo.seen.size();
        return nullptr;
    }
    FaceTrace trace = trace_face<pattern>(face, f, e, colour, bias);
    trace.key = key;
    trace.last_use = memo.uses;
    const auto size = static_cast<int64_t>(trace.colours.size());
    while (!memo.traces.empty() &&
           (memo.pixels + size > memo_pixel_budget || memo.traces.size() >= memo_trace_limit)) {
        const auto oldest = std::min_element(
            memo.traces.begin(), memo.traces.end(),
            [](const auto& a, const auto& b) { return a.second.last_use < b.second.last_use; });
        memo.pixels -= static_cast<int64_t>(oldest->second.colours.size());
        memo.traces.erase(oldest);
    }
    memo.pixels += size;
    return &(memo.traces[hash] = std::move(trace));
}

// Measure mode: nothing is written, so only the pixels over the hero mask matter.
void measure_face(Framebuffer& fb, const Triangle& face, const FaceFrame& f, const FaceEdges& e,
                  uint32_t colour, FacePattern pattern, float bias) {
    if (!fb.mask_active) return;
    const int64_t row_first = std::max<int64_t>(f.row_first, fb.mask_y);
    const int64_t row_last = std::min<int64_t>(f.row_last, int64_t{fb.mask_y} + fb.mask_rows - 1);
    const int64_t column_first = std::max<int64_t>(f.column_first, fb.mask_x);
    const int64_t column_last =
        std::min<int64_t>(f.column_last, int64_t{fb.mask_x} + mask_size - 1);
    for (int64_t py = row_first; py <= row_last; ++py) {
        for (int64_t px = column_first; px <= column_last; ++px) {
            if (pattern == FacePattern::Shadow && ((px + py) & 1) == 0) continue;
            const FaceSample s = face_sample(face, f.g, static_cast<float>(e.n0(px, py)),
                                             static_cast<float>(e.n1(px, py)), bias,
                                             [](float v) { return round_moderate(v); });
            if (!s.inside) continue;
            fb.draw_depth = s.depth;
            plot(fb, static_cast<int32_t>(px), static_cast<int32_t>(py),
                 face_colour(pattern, colour, s.u, s.v, s.h));
        }
    }
}

}  // namespace

void fill_face(Framebuffer& fb, const Triangle& face, uint32_t colour, FacePattern pattern,
               float bias) {
    const std::optional<FaceFrame> frame = frame_face(face);
    if (!frame) return;
    const FaceFrame& f = *frame;
    const FaceEdges edges = face_edges(f);
    if (f.row_first > f.row_last || f.column_first > f.column_last) {
        fb.draw_depth.reset();
        return;
    }
    if (!fast_face_applies(face, f, edges)) {
        fill_face_per_pixel(fb, face, colour, pattern, bias);
        return;
    }
    if (fb.measure) {
        measure_face(fb, face, f, edges, colour, pattern, bias);
    } else if (!with_pattern(pattern, [&](auto constant) {
                   constexpr FacePattern p = decltype(constant)::value;
                   if (const FaceTrace* trace =
                           memo_trace<p>(fb.face_memo, face, f, edges, colour, bias)) {
                       apply_trace(fb, *trace);
                   } else {
                       fill_face_spans<p>(fb, face, f, edges, colour, bias);
                   }
               })) {
        fill_face_per_pixel(fb, face, colour, pattern, bias);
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
