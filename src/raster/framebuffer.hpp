// SPDX-License-Identifier: MIT
// Framebuffer: the 384x256 colour and depth planes, the hero mask, the drawing
// state every primitive obeys (depth, checkerboard, measure mode), the pixel
// write rule and the BMP export; knows nothing of scenes and keeps no cache
// (the caches are records of their own, owned beside it).
#pragma once

#include <array>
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

// One line of text as draw_text was asked to draw it, for a page's text record.
struct DrawnText {
    std::string text;
    int32_t x = 0, y = 0;  // the top-left of its first character cell
    uint32_t colour = 0;
    bool dithered = false;  // drawn in a checkerboard pass, so only half of it shows
};

// Invariants: pixels and depth always hold screen_pixels entries; mask_rows <= 24.
// A routine that sets draw_depth, dither or measure for its own drawing puts
// them back before it returns (it sets them through a DrawModes guard), so
// every routine starts from plain drawing unless its caller set them for it.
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
    uint64_t covered = 0;  // hero body cells an object would hide (measure mode)
    // Which mask cells `covered` has counted, so that a cell drawn over twice
    // (where two faces of a block meet) counts once. Stale whenever `covered`
    // is 0: the next count starts it afresh, so setting `covered` to 0 is all
    // a caller does to begin a new measure.
    std::array<uint64_t, mask_size * mask_size / 64> covered_cells{};
    bool dither = false;   // write only pixels with (x + y) even
    bool measure = false;  // count into `covered` instead of writing
    // When set, draw_text notes here every text it draws (not in measure mode):
    // how the checks find what a page wrote. Left empty in play.
    std::vector<DrawnText>* text_record = nullptr;
};

// The drawing modes a routine sets for its own drawing (depth, checkerboard,
// measure), put back as they were found when the guard goes out of scope.
// Routines set the modes only through one (clear_scene and clear_screen make
// them plain at the start of a page), so a routine's own settings cannot
// outlive it, and a caller's pass (the scene composer's measuring or
// see-through pass) goes on after it unchanged.
class DrawModes {
  public:
    explicit DrawModes(Framebuffer& fb)
        : fb_(fb), depth_(fb.draw_depth), dither_(fb.dither), measure_(fb.measure) {}
    ~DrawModes() {
        fb_.draw_depth = depth_;
        fb_.dither = dither_;
        fb_.measure = measure_;
    }
    DrawModes(const DrawModes&) = delete;
    DrawModes& operator=(const DrawModes&) = delete;

    void depth(float d) { fb_.draw_depth = d; }
    void no_depth() { fb_.draw_depth.reset(); }
    void dither(bool on) { fb_.dither = on; }
    void measure(bool on) { fb_.measure = on; }

  private:
    Framebuffer& fb_;
    std::optional<float> depth_;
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

// One pixel through the pixel write rule.
inline void plot(Framebuffer& fb, int32_t x, int32_t y, uint32_t colour) {
    if (fb.measure) {
        measure_plot(fb, x, y);
        return;
    }
    if (x < 0 || y < 0 || x >= screen_width || y >= screen_height) return;
    if (fb.dither && ((x + y) & 1)) return;
    const int32_t index = y * screen_width + x;
    if (fb.draw_depth) {
        const float d = *fb.draw_depth;
        if (fb.depth[index] > d + depth_tolerance) return;
        fb.depth[index] = d;
    }
    fb.pixels[index] = colour;
}

// The pixel write rule over a run of one row, columns first..last inclusive,
// all on the screen (0 <= first, last <= 383, 0 <= y <= 255); colour_at(x)
// gives each pixel's colour. The same as calling plot for each column in turn,
// with the per-pixel state checks taken once for the run.
template <class ColourAt>
inline void plot_run(Framebuffer& fb, int32_t y, int32_t first, int32_t last, ColourAt colour_at) {
    if (fb.measure) {  // counting over the hero mask stays with plot
        for (int32_t x = first; x <= last; ++x) plot(fb, x, y, colour_at(x));
        return;
    }
    uint32_t* row = fb.pixels.data() + y * screen_width;
    if (!fb.dither) {  // every column: plain loops the compiler vectorises
        if (fb.draw_depth) {
            const float limit = *fb.draw_depth + depth_tolerance;
            const uint32_t d = bit_cast<uint32_t>(*fb.draw_depth);
            float* __restrict depth = fb.depth.data() + y * screen_width;
            uint32_t* __restrict pixels = row;
            for (int32_t x = first; x <= last; ++x) {
                const float stored = depth[x];
                const uint32_t pass = stored > limit ? 0u : ~0u;
                depth[x] = bit_cast<float>((d & pass) | (bit_cast<uint32_t>(stored) & ~pass));
                pixels[x] = (colour_at(x) & pass) | (pixels[x] & ~pass);
            }
        } else {
            uint32_t* __restrict pixels = row;
            for (int32_t x = first; x <= last; ++x) pixels[x] = colour_at(x);
        }
        return;
    }
    // With the checkerboard only the columns where x + y is even are written.
    const int32_t step = 2;
    if (fb.dither && ((first + y) & 1) != 0) ++first;
    if (fb.draw_depth) {
        const float d = *fb.draw_depth;
        float* depth = fb.depth.data() + y * screen_width;
        for (int32_t x = first; x <= last; x += step) {
            if (depth[x] > d + depth_tolerance) continue;
            depth[x] = d;
            row[x] = colour_at(x);
        }
    } else {
        for (int32_t x = first; x <= last; x += step) row[x] = colour_at(x);
    }
}

// True when a pixel's colour may be written straight into the colour plane:
// no depth to test, no checkerboard and no counting over the hero mask.
inline bool plain_writes(const Framebuffer& fb) {
    return !fb.measure && !fb.dither && !fb.draw_depth;
}

// Writes the colour plane as a 24-bit bottom-up BMP, creating missing parent
// folders. Returns the first I/O error's text, or nothing on success; a failed
// write leaves whatever it had written.
Status save_bmp(const Framebuffer& fb, const std::string& path);

}  // namespace pelko
