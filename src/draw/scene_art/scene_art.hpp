// SPDX-License-Identifier: MIT
// Scene art: the painted backdrop of every scene (the group's sky band, the
// scene's landmark with its label, its animated props), the trees of the
// draw list, the water ripples of the two channels and the details drawn with
// blocks. Drawn without depth behind the floor, except trees and details.
#pragma once

#include <cstdint>

#include "draw/render_snapshot.hpp"
#include "raster/framebuffer.hpp"
#include "raster/palette.hpp"
#include "world/geometry.hpp"

namespace pelko {

struct TreeTraces;  // tree_traces.hpp

// Layer 1 (the group), layer 2 (landmark and label) and layer 3 (props), in that order.
void draw_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot);

// Shape routines the backdrops share.
void draw_arch(Framebuffer& fb, int32_t cx, int32_t base, int32_t width, int32_t height, Ink ink);
void draw_house(Framebuffer& fb, int32_t x, int32_t base, int32_t width, int32_t height, Ink ink);
void draw_wheel(Framebuffer& fb, int32_t cx, int32_t cy, int32_t radius, float angle, Ink ink);

// One tree of the draw list standing at (x, 0, z), at draw depth z. The
// pixels a tree leaves are worked out once per spot and kept in `traces`.
void draw_tree(Framebuffer& fb, TreeTraces& traces, float x, float z);
// The same tree drawn shape by shape, as measuring needs it.
void draw_tree_shapes(Framebuffer& fb, float x, float z);
// The moving water of the channels of scenes 1 and 26.
void draw_ripples(Framebuffer& fb, RoomId room, float clock);
// The per-scene details drawn right after a block's box, in the same occlusion pass.
void draw_block_details(Framebuffer& fb, const RenderSnapshot& snapshot, const Block& block);

}  // namespace pelko
