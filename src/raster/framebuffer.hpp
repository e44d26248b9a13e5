// SPDX-License-Identifier: MIT
// Framebuffer: the 384x256 colour and depth planes, the write modes (depth,
// standing, spare, checkerboard, measure with the figure mask it counts over),
// the pixel write rule and the BMP export; knows nothing of scenes and keeps
// no cache (the caches are records of their own, owned beside it).
#pragma once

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

inline constexpr int mask_size = 24;  // the hero mask is 24 x 24 sprite cells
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
    bool holds(int32_t px, int32_t py) const {
        const int64_t column = int64_t{px} - x, row = int64_t{py} - y;
        if (column < 0 || column >= mask_size || row < 0 || row >= mask_size) return false;
        const auto cell = static_cast<uint32_t>(row * mask_size + column);
        return ((bits[cell / 64] >> (cell % 64)) & 1u) != 0;
    }
};

// An onlooker told where the drawing of each figure of a scene begins and
// ends, so that it can tell which pixels each one drew. Figures are named by
// numbers the scene drawing gives them (0 for the scenery between them).
// Only tests set one; the game draws with none.
class FigureWatch {
  public:
    virtual void begin(uint32_t figure) = 0;
    virtual void end() = 0;

  protected:
    ~FigureWatch() = default;
};

// Invariants: pixels and depth always hold screen_pixels entries; mask_rows <= 24.
// A routine that sets a write mode (draw_depth, feet_row, spare, dither,
// measure) for its own drawing puts it back before it returns (it sets them
// through a DrawModes guard), so every routine starts from plain drawing
// unless its caller set them for it.
struct Framebuffer {
    Framebuffer();

    bool mask_active = false;
    int32_t mask_x = 0;  // screen column of mask column 0
    int32_t mask_y = 0;  // screen row of mask row 0
    float mask_depth = 0.0f;
    std::array<uint8_t, mask_size * mask_size> hero_mask{};  // 0 empty, 1 outline, 2 body
    int32_t mask_rows = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, index y * 384 + x
    std::vector<float> depth;      // larger is nearer; -inf when clear
    std::optional<float> draw_depth;
    // Standing mode (with draw_depth): the unrounded screen row of the feet of
    // the figure being drawn. See ground_rise.
    std::optional<float> feet_row;
    // Spare mode: these pixels keep what they hold, whatever is drawn over them.
    const SpareMask* spare = nullptr;
    uint64_t covered = 0;  // hero body cells an object would hide (measure mode)
    // Which mask cells `covered` has counted, so that a cell drawn over twice
    // (where two faces of a block meet) counts once. Stale whenever `covered`
    // is 0: the next count starts it afresh, so setting `covered` to 0 is all
    // a caller does to begin a new measure.
    std::array<uint64_t, mask_size * mask_size / 64> covered_cells{};
    bool dither = false;           // write only pixels with (x + y) even
    bool measure = false;          // count into `covered` instead of writing
    FigureWatch* watch = nullptr;  // told of each figure drawn, when set
};

// Brackets the drawing of one figure (or of scenery, figure 0) for the
// framebuffer's watch, if it has one.
class Watched {
  public:
    Watched(Framebuffer& fb, uint32_t figure) : watch_(fb.watch) {
        if (watch_ != nullptr) [[unlikely]]
            watch_->begin(figure);
    }
    ~Watched() {
        if (watch_ != nullptr) [[unlikely]]
            watch_->end();
    }
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;

  private:
    FigureWatch* watch_;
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
// - spare(mask): the mask's pixels are left as they are (a figure no label
//   may cover); the other pixels are drawn by the rest of the rule.
// - dither(on): only pixels with (x + y) even are written.
// - measure(on): nothing is written; hero body cells drawn over in front of
//   him are counted instead.
class DrawModes {
  public:
    explicit DrawModes(Framebuffer& fb)
        : fb_(fb),
          depth_(fb.draw_depth),
          feet_row_(fb.feet_row),
          spare_(fb.spare),
          dither_(fb.dither),
          measure_(fb.measure) {}
    ~DrawModes() {
        fb_.draw_depth = depth_;
        fb_.feet_row = feet_row_;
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
    // `mask` must outlive the guard.
    void spare(const SpareMask& mask) { fb_.spare = &mask; }
    void dither(bool on) { fb_.dither = on; }
    void measure(bool on) { fb_.measure = on; }

  private:
    Framebuffer& fb_;
    std::optional<float> depth_;
    std::optional<float> feet_row_;
    const SpareMask* spare_;
    bool dither_;
    bool measure_;
};

void clear_scene(Framebuffer& fb);
void clear_screen(Framebuffer& fb);
// cells: 24 x 24 row-major; rows <= 24.
void set_hero_mask(Framebuffer& fb, const uint8_t* cells, int32_t rows, int32_t x, int32_t y,
                   float depth);
// A drawn pixel is kept unless the stored depth is nearer by more than this.
inline constexpr float depth_tolerance = 0.0001f;

// Measure mode's half of the pixel write rule: counts a hero body cell the
// pixel would hide, once however often it is drawn over.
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
    // 2. Clip to the screen.
    if (x < 0 || y < 0 || x >= screen_width || y >= screen_height) return;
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

// The pixel write rule over a run of one row, columns first..last inclusive,
// all on the screen (0 <= first, last <= 383, 0 <= y <= 255); colour_at(x)
// gives each pixel's colour. The same as calling plot for each column in turn,
// with the per-pixel state checks taken once for the run.
template <class ColourAt>
inline void plot_run(Framebuffer& fb, int32_t y, int32_t first, int32_t last, ColourAt colour_at) {
    if (fb.measure || fb.spare != nullptr) {  // counting and sparing stay with plot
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
// no depth to test, no checkerboard, nothing spared and no counting over the
// hero mask.
inline bool plain_writes(const Framebuffer& fb) {
    return !fb.measure && !fb.dither && !fb.draw_depth && fb.spare == nullptr;
}

// Writes the colour plane as a 24-bit bottom-up BMP, creating missing parent
// folders. Returns the first I/O error's text, or nothing on success; a failed
// write leaves whatever it had written.
Status save_bmp(const Framebuffer& fb, const std::string& path);

}  // namespace pelko
