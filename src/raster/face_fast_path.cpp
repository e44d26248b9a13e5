// SPDX-License-Identifier: MIT
// The fast path of fill_face: the face rule walked in row spans and blocks of
// pixels, and the memo that keeps what a face drew for the next time it comes.
// Sections: where the fast path applies and the row spans; the blocks; the face
// memo; measure mode; fill_face.
#include "raster/primitives.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <vector>

#include "raster/face_memo.hpp"
#include "raster/face_rule.hpp"
#include "world/bit_cast.hpp"

namespace pelko {

namespace {

// round_pixel for |v| <= 2^23, where a float's fraction is exact; larger
// values (and NaN) give 0, which the fast path only meets in pixels outside the
// face. Plain float and integer steps without a branch, so rows of it vectorise.
inline int32_t round_moderate(float v) {
    const int32_t bits = bit_cast<int32_t>(v);
    const int32_t keep = -static_cast<int32_t>((bits & 0x7FFFFFFF) <= 0x4B000000);  // |v| <= 2^23
    const float held = bit_cast<float>(bits & keep);
    const int32_t whole = static_cast<int32_t>(held);  // toward zero
    const float fraction = held - static_cast<float>(whole);
    return whole + (fraction >= 0.5f) - (fraction <= -0.5f);
}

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
        depths[i] = bit_cast<float>((bit_cast<uint32_t>(depth[i]) & pass) |
                                    (bit_cast<uint32_t>(stored) & ~pass));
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

using FaceKey = std::array<uint32_t, 12>;

FaceKey face_key(const Triangle& face, uint32_t colour, FacePattern pattern, float bias) {
    FaceKey key{};
    for (size_t i = 0; i < 3; ++i) {
        key[3 * i] = bit_cast<uint32_t>(face[i].x);
        key[3 * i + 1] = bit_cast<uint32_t>(face[i].y);
        key[3 * i + 2] = bit_cast<uint32_t>(face[i].z);
    }
    key[9] = colour;
    key[10] = static_cast<uint32_t>(pattern);
    key[11] = bit_cast<uint32_t>(bias);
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
        depths[i] = bit_cast<float>((bit_cast<uint32_t>(drawn[i]) & ~kept) |
                                    (bit_cast<uint32_t>(stored) & kept));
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
    while (!memo.traces.empty() && (memo.pixels + size > face_memo_pixel_budget ||
                                    memo.traces.size() >= face_memo_trace_limit)) {
        const auto oldest = std::min_element(
            memo.traces.begin(), memo.traces.end(),
            [](const auto& a, const auto& b) { return a.second.last_use < b.second.last_use; });
        memo.pixels -= static_cast<int64_t>(oldest->second.colours.size());
        memo.traces.erase(oldest);
    }
    memo.pixels += size;
    return &(memo.traces[hash] = std::move(trace));
}

// Measure mode: nothing is written, so only the pixels over the measured
// figure's window matter.
void measure_face(Framebuffer& fb, const Triangle& face, const FaceFrame& f, const FaceEdges& e,
                  uint32_t colour, FacePattern pattern, float bias) {
    const FigureMask* figure = fb.measure->figure;
    if (figure == nullptr) return;
    DrawModes modes(fb);  // every pixel at its own depth
    const int64_t row_first = std::max<int64_t>(f.row_first, figure->y);
    const int64_t row_last =
        std::min<int64_t>(f.row_last, int64_t{figure->y} + figure->used_rows() - 1);
    const int64_t column_first = std::max<int64_t>(f.column_first, figure->x);
    const int64_t column_last =
        std::min<int64_t>(f.column_last, int64_t{figure->x} + mask_size - 1);
    for (int64_t py = row_first; py <= row_last; ++py) {
        for (int64_t px = column_first; px <= column_last; ++px) {
            if (pattern == FacePattern::Shadow && ((px + py) & 1) == 0) continue;
            const FaceSample s = face_sample(face, f.g, static_cast<float>(e.n0(px, py)),
                                             static_cast<float>(e.n1(px, py)), bias,
                                             [](float v) { return round_moderate(v); });
            if (!s.inside) continue;
            modes.depth(s.depth);
            plot(fb, static_cast<int32_t>(px), static_cast<int32_t>(py),
                 face_colour(pattern, colour, s.u, s.v, s.h));
        }
    }
}

}  // namespace

void fill_face(Framebuffer& fb, FaceMemo& memo, const Triangle& face, uint32_t colour,
               FacePattern pattern, float bias) {
    const std::optional<FaceFrame> frame = frame_face(face);
    if (!frame) return;
    const FaceFrame& f = *frame;
    const FaceEdges edges = face_edges(f);
    if (f.row_first > f.row_last || f.column_first > f.column_last) return;
    // Kept pixels (spared, clipped) are the per-pixel rule's business; the
    // spans know only depth and checkerboard.
    if (!fast_face_applies(face, f, edges) || (keeps_pixels(fb) && !fb.measure)) {
        fill_face_per_pixel(fb, face, colour, pattern, bias);
        return;
    }
    if (fb.measure) {
        measure_face(fb, face, f, edges, colour, pattern, bias);
    } else if (!with_pattern(pattern, [&](auto constant) {
                   constexpr FacePattern p = decltype(constant)::value;
                   if (const FaceTrace* trace = memo_trace<p>(memo, face, f, edges, colour, bias)) {
                       apply_trace(fb, *trace);
                   } else {
                       fill_face_spans<p>(fb, face, f, edges, colour, bias);
                   }
               })) {
        fill_face_per_pixel(fb, face, colour, pattern, bias);
    }
}

}  // namespace pelko
