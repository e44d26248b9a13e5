// SPDX-License-Identifier: MIT
// The flat shapes (rectangle, outline, line, ellipse, polygon) and the world
// shape drawn like them (the 3-D line).
#include "raster/primitives.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace pelko {

namespace {

// The block of pixels the pixel write rule can still change: the screen down
// to the row clip, or the measured figure's window while measuring.
// Inclusive; empty when x0 > x1 or y0 > y1.
struct Region {
    int64_t x0, y0, x1, y1;
};

Region writable(const Framebuffer& fb) {
    if (!fb.measure) return {0, 0, screen_width - 1, fb.last_row};
    const FigureMask* figure = fb.measure->figure;
    if (figure == nullptr) return {0, 0, -1, -1};
    return {figure->x, figure->y, int64_t{figure->x} + mask_size - 1,
            int64_t{figure->y} + figure->used_rows() - 1};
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
        if (fb.measure) {  // the region is the figure's window, which may lie off the screen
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
// screen position is below 0x50000000. On a plain run (no depth, checkerboard,
// sparing or measuring) the hash's x * speckle_a is carried from column to column
// by addition, which wraps exactly as the product does, so that the row
// vectorises without a multiply for it.
void speckled_run(Framebuffer& fb, int32_t y, int32_t first, int32_t last, uint32_t colour) {
    constexpr uint32_t threshold = 0x50000000u;
    if (!plain_writes(fb)) {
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

void draw_line3d(Framebuffer& fb, Pos from, Pos to, uint32_t colour, float bias) {
    const ScreenPoint a = project_depth(from.x, from.y, from.z);
    const ScreenPoint b = project_depth(to.x, to.y, to.z);
    DrawModes modes(fb);  // every point at its own depth, standing on nothing
    modes.no_standing();
    walk_line(a.x, a.y, b.x, b.y, writable(fb), [&](int64_t i, int64_t n, int32_t x, int32_t y) {
        modes.depth(from.z + static_cast<float>(i) * (to.z - from.z) / static_cast<float>(n) +
                    bias);
        plot(fb, x, y, colour);
    });
}

}  // namespace pelko
