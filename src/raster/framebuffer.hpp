// SPDX-License-Identifier: MIT
// Framebuffer: the 384x256 colour and depth planes, the write modes (depth,
// standing, row clip, spare, checkerboard, measure), the pixel write rule and
// the BMP export. The masks the spare and measure modes go by are handed in
// by the drawing, which alone knows whose figure they are; knows nothing of
// scenes and keeps no cache (the caches are records of their own, owned
// beside it).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "world/bit_cast.hpp"
#include "world/status.hpp"

namespace pelko {

inline constexpr int screen_width = 384;
inline constexpr int screen_height = 256;
inline constexpr int screen_pixels = screen_width * screen_height;

inline constexpr int mask_size = 24;  // a mask covers a window of 24 x 24 pixels
static_assert(mask_size * mask_size % 64 == 0);

// Pixels a pass leaves alone: a window of 24 x 24 screen pixels with its
// top-left at (x, y), one bit a pixel, row-major. What the window holds (a
// figure that labels must not cover) is the drawing's business.
struct SpareMask {
    int32_t x = 0, y = 0;
    std::array<uint64_t, mask_size * mask_size / 64> bits{};

    void set(int32_t column, int32_t row) {  // 0 <= column, row < 24
        const auto cell = static_cast<uint32_t>(row * mask_size + column);
        bits[cell / 64] |= uint64_t{1} << (cell % 64);
    }
    bool holds_cell(int32_t column, int32_t row) const {  // 0 <= column, row < 24
        const auto cell = static_cast<uint32_t>(row * mask_size + column);
        return ((bits[cell / 64] >> (cell % 64)) & 1u) != 0;
    }
    bool holds(int32_t px, int32_t py) const {
        const int64_t column = int64_t{px} - x, row = int64_t{py} - y;
        if (column < 0 || column >= mask_size || row < 0 || row >= mask_size) return false;
        return holds_cell(static_cast<int32_t>(column), static_cast<int32_t>(row));
    }
};

// A figure whose cover the measure mode counts: a window of 24 x 24 cells,
// one a screen pixel, with its top-left at (x, y), of which the first `rows`
// rows (0 .. 24) are used; the figure stands at `depth`. Cells are row-major,
// 0 empty, 1 outline, 2 body. Whose figure it is is the drawing's business.
struct FigureMask {
    int32_t x = 0, y = 0;
    int32_t rows = 0;
    float depth = 0.0f;
    std::array<uint8_t, mask_size * mask_size> cells{};

    int32_t used_rows() const { return std::clamp(rows, 0, mask_size); }
};

// A measure's tally: the figure's body cells that what was drawn in measure
// mode would hide (drawn over in front of it), each counted once however
// often it is drawn over (where two faces of a block meet), and which of its
// outline cells it would hide, marked but not counted. A new measure starts
// from a new record.
struct CoverCount {
    const FigureMask* figure = nullptr;  // nothing is counted without one
    uint64_t covered = 0;
    std::array<uint64_t, mask_size * mask_size / 64> counted{};  // one bit a cell
    std::array<uint64_t, mask_size * mask_size / 64> outline{};  // one bit a cell

    bool outline_hidden(int32_t column, int32_t row) const {  // 0 <= column, row < 24
        const auto cell = static_cast<uint32_t>(row * mask_size + column);
        return ((outline[cell / 64] >> (cell % 64)) & 1u) != 0;
    }
};

// Invariants: pixels and depth always hold screen_pixels entries; last_row <
// screen_height. A routine that sets a write mode (draw_depth, feet_row,
// last_row, spare, dither, measure) for its own drawing puts it back before
// it returns (it sets them through a DrawModes guard), so every routine
// starts from plain drawing unless its caller set them for it.
struct Framebuffer {
    Framebuffer();

    std::vector<uint32_t> pixels;  // 0x00RRGGBB, index y * 384 + x
    std::vector<float> depth;      // larger is nearer; -inf when clear
    std::optional<float> draw_depth;
    // Standing mode (with draw_depth): the unrounded screen row of the feet of
    // the figure being drawn. See ground_rise.
    std::optional<float> feet_row;
    // Row clip: the rows below this one keep what they hold.
    int32_t last_row = screen_height - 1;
    // Spare mode: these pixels keep what they hold, whatever is drawn over them.
    const SpareMask* spare = nullptr;
    bool dither = false;  // write only pixels with (x + y) even
    // Measure mode: count into this tally instead of writing.
    CoverCount* measure = nullptr;
};

// The write modes a routine sets for its own drawing, put back as they were
// found when the guard goes out of scope. Routines set the modes only through
// one (clear_scene and clear_screen make them plain at the start of a page),
// so a routine's own settings cannot outlive it, and a caller's pass (the
// scene composer's measuring or see-through pass) goes on after it unchanged.
//
// The modes, each one step of the pixel write rule (plot, below):
// - depth(d): depth-tested drawing at depth d (larger is nearer); no_depth()
//   draws over everything and leaves the depth plane alone.
// - stand(feet_row): with a depth, the rows below a figure's feet lie on the
//   ground in front of them, so they are tested and stored at the ground's
//   depth there plus the figure's bias over the ground (ground_rise): they
//   beat the floor under them and still lose to what stands in front.
//   Constant along a row, so row spans stay plain vector loops. Ignored by
//   the world faces, which carry their own depth per pixel, and by measuring.
// - clip_below(row): the rows below `row` are left as they are (a figure
//   sinking under a water line); the rows above it are drawn by the rest of
//   the rule.
// - spare(mask): the mask's pixels are left as they are (a figure no label
//   may cover); the other pixels are drawn by the rest of the rule.
// - dither(on): only pixels with (x + y) even are written.
// - measure(count): nothing is written; the body cells of count's figure
//   drawn over in front of it are counted into `count` instead, and its
//   outline cells drawn over in front of it marked there.
class DrawModes {
  public:
    explicit DrawModes(Framebuffer& fb)
        : fb_(fb),
          depth_(fb.draw_depth),
          feet_row_(fb.feet_row),
          last_row_(fb.last_row),
          spare_(fb.spare),
          dither_(fb.dither),
          measure_(fb.measure) {}
    ~DrawModes() {
        fb_.draw_depth = depth_;
        fb_.feet_row = feet_row_;
        fb_.last_row = last_row_;
        fb_.spare = spare_;
        fb_.dither = dither_;
        fb_.measure = measure_;
    }
    DrawModes(const DrawModes&) = delete;
    DrawModes& operator=(const DrawModes&) = delete;

    void depth(float d) { fb_.draw_depth = d; }
    void no_depth() { fb_.draw_depth.reset(); }
    // Feet at a row that is not a number stand nowhere: plain depth drawing.
    void stand(float feet_row) {
        fb_.feet_row = std::isfinite(feet_row) ? std::optional<float>(feet_row) : std::nullopt;
    }
    void no_standing() { fb_.feet_row.reset(); }
    // Above the screen's first row every row is kept; at or past its last
    // row, none.
    void clip_below(int32_t row) { fb_.last_row = std::min(row, screen_height - 1); }
    // `mask` must outlive the guard.
    void spare(const SpareMask& mask) { fb_.spare = &mask; }
    void dither(bool on) { fb_.dither = on; }
    // `count` must outlive the guard.
    void measure(CoverCount& count) { fb_.measure = &count; }
    void no_measure() { fb_.measure = nullptr; }

  private:
    Framebuffer& fb_;
    std::optional<float> depth_;
    std::optional<float> feet_row_;
    int32_t last_row_;
    const SpareMask* spare_;
    bool dither_;
    CoverCount* measure_;
};

void clear_scene(Framebuffer& fb);
void clear_screen(Framebuffer& fb);
// A drawn pixel is kept unless the stored depth is nearer by more than this.
inline constexpr float depth_tolerance = 0.0001f;

// Measure mode's half of the pixel write rule: counts a body cell of the
// measured figure the pixel would hide, once however often it is drawn over.
void measure_plot(Framebuffer& fb, int32_t x, int32_t y);

// Standing mode: how much nearer than the figure's depth a row below its
// feet is drawn. The ground there is nearer than under the feet by an eighth
// of a unit a row (a row is 1/8 unit of z), and the figure keeps its bias
// over it. Zero on the feet's row and above.
inline float ground_rise(int32_t row, float feet_row) {
    return (static_cast<float>(row) - feet_row) / 8.0f;
}
// Whether row y lies below the feet of the figure standing in `fb`.
inline bool below_feet(const Framebuffer& fb, int32_t y) {
    return fb.feet_row && static_cast<float>(y) > *fb.feet_row;
}

// One pixel through the pixel write rule, step by step.
inline void plot(Framebuffer& fb, int32_t x, int32_t y, uint32_t colour) {
    // 1. Measuring: count, write nothing.
    if (fb.measure) {
        measure_plot(fb, x, y);
        return;
    }
    // 2. Clip to the screen and the row clip.
    if (x < 0 || y < 0 || x >= screen_width || y > fb.last_row) return;
    // 3. The checkerboard.
    if (fb.dither && ((x + y) & 1)) return;
    // 4. Spared pixels keep what they hold.
    if (fb.spare != nullptr && fb.spare->holds(x, y)) [[unlikely]]
        return;
    const int32_t index = y * screen_width + x;
    // 5. The depth test: a later draw wins ties and a nearly equal depth.
    if (fb.draw_depth) {
        const float d = *fb.draw_depth;
        if (below_feet(fb, y)) {
            const float rise = ground_rise(y, *fb.feet_row);
            if (fb.depth[index] - rise > d + depth_tolerance) return;
            fb.depth[index] = d + rise;
        } else {
            if (fb.depth[index] > d + depth_tolerance) return;
            fb.depth[index] = d;
        }
    }
    // 6. The colour.
    fb.pixels[index] = colour;
}

// Whether a mode keeps some pixels as they are (the row clip, sparing): the
// fast paths that write runs of pixels leave those modes to plot.
inline bool keeps_pixels(const Framebuffer& fb) {
    return fb.spare != nullptr || fb.last_row != screen_height - 1;
}

// The pixel write rule over a run of one row, columns first..last inclusive,
// all on the screen (0 <= first, last <= 383, 0 <= y <= 255); colour_at(x)
// gives each pixel's colour. The same as calling plot for each column in turn,
// with the per-pixel state checks taken once for the run.
template <class ColourAt>
inline void plot_run(Framebuffer& fb, int32_t y, int32_t first, int32_t last, ColourAt colour_at) {
    // Counting, sparing and the row clip stay with plot.
    if (fb.measure || keeps_pixels(fb)) {
        for (int32_t x = first; x <= last; ++x) plot(fb, x, y, colour_at(x));
        return;
    }
    uint32_t* row = fb.pixels.data() + y * screen_width;
    // Below a standing figure's feet the row is tested `rise` further back
    // and stored that much nearer: one constant for the whole row.
    const bool standing = fb.draw_depth && below_feet(fb, y);
    const float rise = standing ? ground_rise(y, *fb.feet_row) : 0.0f;
    if (!fb.dither) {  // every column: plain loops the compiler vectorises
        if (fb.draw_depth) {
            const float limit = *fb.draw_depth + depth_tolerance;
            float* __restrict depth = fb.depth.data() + y * screen_width;
            uint32_t* __restrict pixels = row;
            const auto run = [&](auto tested, uint32_t d) {
                for (int32_t x = first; x <= last; ++x) {
                    const float stored = depth[x];
                    const uint32_t pass = tested(stored) > limit ? 0u : ~0u;
                    depth[x] = bit_cast<float>((d & pass) | (bit_cast<uint32_t>(stored) & ~pass));
                    pixels[x] = (colour_at(x) & pass) | (pixels[x] & ~pass);
                }
            };
            if (standing) {
                run([rise](float stored) { return stored - rise; },
                    bit_cast<uint32_t>(*fb.draw_depth + rise));
            } else {
                run([](float stored) { return stored; }, bit_cast<uint32_t>(*fb.draw_depth));
            }
        } else {
            uint32_t* __restrict pixels = row;
            for (int32_t x = first; x <= last; ++x) pixels[x] = colour_at(x);
        }
        return;
    }
    // With the checkerboard only the columns where x + y is even are written.
    const int32_t step = 2;
    if (((first + y) & 1) != 0) ++first;
    if (fb.draw_depth) {
        const float d = *fb.draw_depth;
        const float stored_at = standing ? d + rise : d;
        float* depth = fb.depth.data() + y * screen_width;
        for (int32_t x = first; x <= last; x += step) {
            if (depth[x] - rise > d + depth_tolerance) continue;
            depth[x] = stored_at;
            row[x] = colour_at(x);
        }
    } else {
        for (int32_t x = first; x <= last; x += step) row[x] = colour_at(x);
    }
}

// True when a pixel's colour may be written straight into the colour plane:
// no depth to test, no checkerboard, nothing kept and no counting.
inline bool plain_writes(const Framebuffer& fb) {
    return !fb.measure && !fb.dither && !fb.draw_depth && !keeps_pixels(fb);
}

// Writes the colour plane as a 24-bit bottom-up BMP, creating missing parent
// folders. Returns the first I/O error's text, or nothing on success; a failed
// write leaves whatever it had written.
Status save_bmp(const Framebuffer& fb, const std::string& path);

}  // namespace pelko
