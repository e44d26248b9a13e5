// SPDX-License-Identifier: MIT
// Framebuffer: the 384x256 colour and depth planes, the drawing state every
// primitive obeys (depth, checkerboard, measure mode), the pixel write rule
// and the BMP export; knows nothing of scenes.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "sim/hero_motion.hpp"
#include "world/status.hpp"
#include "world/types.hpp"

namespace pelko {

inline constexpr int screen_width = 384;
inline constexpr int screen_height = 256;
inline constexpr int screen_pixels = screen_width * screen_height;

inline constexpr int mask_size = 24;  // the hero mask is 24 x 24 sprite cells

// What is drawn for one creature in one frame.
struct ActorSnapshot {
    float clock = 0.0f;  // seconds: the animation time the creature is drawn at
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float heading = 1.0f;            // +1 or -1
    uint8_t kind = 0;                // 0 ground patroller .. 6 bird
    std::array<uint8_t, 3> spare{};  // carried along, never read
    friend bool operator==(const ActorSnapshot&, const ActorSnapshot&) = default;
};

// The frame composer's memory of the last frame, so that pixel sync can draw
// what did not move by a whole pixel exactly as before.
struct SyncHold {
    int32_t valid = 0;  // 1 after the first frame of the current run of frames
    RoomId room = 0;    // scene of the last frame
    std::optional<HeroMotion> hero;
    float clock = 0.0f;                    // game clock seen at the last frame, seconds
    std::vector<ActorSnapshot> creatures;  // drawn in the last frame
};

// A composed scene kept for reuse while the hero is down, with the key it was made for.
struct SceneCache {
    std::vector<uint32_t> pixels;
    RoomId room = 0;
    uint32_t falls = 0;
    bool rising = false;
};

// What one large world face draws, worked out once and kept: for every pixel
// of its rows' spans the colour (bit 31 set where the face leaves the pixel
// alone) and the depth. Only the pixel write rule is left to do when the same
// face comes again, as the floor and the blocks of a scene do every frame.
struct FaceTrace {
    std::array<uint32_t, 12> key{};  // the corners, colour, pattern and bias, bit for bit
    int32_t row_first = 0;
    std::vector<int32_t> spans;  // per row: first column, last column, offset into the planes
    std::vector<uint32_t> colours;
    std::vector<float> depths;
    uint64_t last_use = 0;
};

// The faces drawn often enough to keep. A face is traced the second time it
// is seen, so a face that moves every frame costs nothing but a lookup.
struct FaceMemo {
    std::unordered_map<uint64_t, FaceTrace> traces;  // by a hash of the key
    std::array<uint64_t, 256> seen{};                // hashes of faces seen once, a ring
    uint32_t next_seen = 0;
    uint64_t uses = 0;
    int64_t pixels = 0;  // kept in all traces
};

// Invariants: pixels and depth always hold screen_pixels entries; mask_rows <= 24.
// A routine that sets draw_depth, dither or measure resets them before it returns.
struct Framebuffer {
    Framebuffer();

    SyncHold sync_hold;
    bool pixel_sync = true;
    bool mask_active = false;
    int32_t mask_x = 0;  // screen column of mask column 0
    int32_t mask_y = 0;  // screen row of mask row 0
    float mask_depth = 0.0f;
    std::array<uint8_t, mask_size * mask_size> hero_mask{};  // 0 empty, 1 outline, 2 body
    int32_t mask_rows = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, index y * 384 + x
    std::vector<float> depth;      // larger is nearer; -inf when clear
    std::optional<SceneCache> scene_cache;
    FaceMemo face_memo;  // a cache of fill_face: what it holds never changes a pixel
    std::optional<float> draw_depth;
    uint64_t covered = 0;  // hero body cells an object would hide (measure mode)
    bool dither = false;   // write only pixels with (x + y) even
    bool measure = false;  // count into `covered` instead of writing

    void set_pixel_sync(bool on);  // every change empties sync_hold
};

void clear_scene(Framebuffer& fb);
void clear_screen(Framebuffer& fb);
// cells: 24 x 24 row-major; rows <= 24.
void set_hero_mask(Framebuffer& fb, const uint8_t* cells, int32_t rows, int32_t x, int32_t y,
                   float depth);
// A drawn pixel is kept unless the stored depth is nearer by more than this.
inline constexpr float depth_tolerance = 0.0001f;

// Measure mode's half of the pixel write rule: counts a hero body cell the
// pixel would hide.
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
            const uint32_t d = std::bit_cast<uint32_t>(*fb.draw_depth);
            float* __restrict depth = fb.depth.data() + y * screen_width;
            uint32_t* __restrict pixels = row;
            for (int32_t x = first; x <= last; ++x) {
                const float stored = depth[x];
                const uint32_t pass = stored > limit ? 0u : ~0u;
                depth[x] =
                    std::bit_cast<float>((d & pass) | (std::bit_cast<uint32_t>(stored) & ~pass));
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
