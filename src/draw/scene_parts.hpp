// The scene composer's inner pieces, shared by its two files and by its tests:
// the draw list with its kinds, keys, standing rule and order, the
// see-through occlusion test, the status strips and bars. Knows nothing of the
// play frame drawn around the scene.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "raster/framebuffer.hpp"
#include "raster/projection.hpp"
#include "draw/render_snapshot.hpp"

namespace pelko {

struct FrameMemory;  // frame_memory.hpp

// What an entry of the draw list is. Kinds 0 .. 6 are the creature kinds.
enum class DrawKind : uint8_t {
    Tree = 7,
    Block = 8,
    Object = 9,
    Coin = 10,
    Hero = 11,
    Resident = 13,
    Boss = 14,
    Bell = 15,
    End = 255,
};
inline constexpr uint8_t creature_kinds = creature_kind_count;  // kinds 0 .. 6

// One entry of the per-frame draw list. a .. e by kind: a block's x, z, width,
// depth and top; an object's or coin's x, y, z; a creature's clock, x, y, z
// and heading; a tree's x and z.
struct DrawItem {
    float key = 0.0f;  // front depth: items are drawn in ascending key
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f, e = 0.0f;
    uint8_t kind = static_cast<uint8_t>(DrawKind::End);
    std::array<uint8_t, 3> extra{};  // an object's Item; a creature's spare bytes
};

// Where the resident of kinds 13 stands, and the boss's and bell's keys.
inline constexpr Pos resident_spot{9.0f, 0.0f, 4.8f};
inline constexpr float boss_key = 3.05f;
inline constexpr float bell_key = 5.5f;

// The five tree spots (x, z) of the tree scenes.
inline constexpr std::array<std::array<float, 2>, 5> tree_spots{{
    {1.5f, 1.1f},
    {6.5f, 0.5f},
    {16.0f, 1.0f},
    {3.5f, 8.7f},
    {15.5f, 9.0f},
}};

// An upper bound on the draw list's length for this snapshot.
std::size_t draw_list_bound(const RenderSnapshot& snapshot);
// Builds the draw list into `out` (at least draw_list_bound entries) in build
// order and returns its length. Takes this frame's creature snapshots, which
// updates the sync hold.
std::size_t build_draw_list(FrameMemory& memory, const RenderSnapshot& snapshot,
                            std::span<DrawItem> out);
// A thing's key: z + 0.05, raised to a block's front + 0.1 when it stands on it.
float standing_key(const RenderSnapshot& snapshot, float x, float y, float z);
// Ascending key in the total order of floats (-0 before +0); stable.
void sort_draw_list(std::span<DrawItem> items);
// Whether an item may hide the hero standing at `hero_point` (his projected
// feet) at depth hero_z, and so gets a measuring pass before it is drawn.
bool can_hide_hero(const DrawItem& item, ScreenPoint hero_point, float hero_z);

// Draws one item with `draw`: first, when it may hide the hero, a measuring
// pass that counts the hero body pixels it would cover in front of him; then
// for real, as a checkerboard when that count is three or more. Each pass
// leaves the modes as it found them (plain drawing, between items).
template <class Draw>
void draw_in_passes(Framebuffer& fb, bool may_hide_hero, Draw&& draw) {
    fb.covered = 0;
    if (may_hide_hero) {
        DrawModes measuring(fb);
        measuring.measure(true);
        measuring.dither(false);
        draw();
    }
    DrawModes drawing(fb);
    drawing.measure(false);
    drawing.dither(fb.covered >= 3);
    draw();
}

// The strips and bars around the scene.
void draw_top_strips(Framebuffer& fb,
                     const RenderSnapshot& snapshot);                // steps: strip, name, border
void draw_markers(Framebuffer& fb, const RenderSnapshot& snapshot);  // exit labels, puzzle hints
// Satchel .. info bar; the info bar names the pixel sync mode.
void draw_bottom_strips(Framebuffer& fb, const RenderSnapshot& snapshot, bool pixel_sync);

// Integer to text as "{:0w}" writes it: zero-padded to `width` characters,
// the sign counted in the width. Returns the characters written into `out`.
std::size_t padded_number(char* out, std::size_t size, int64_t value, int width);

}  // namespace pelko
