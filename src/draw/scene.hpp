// SPDX-License-Identifier: MIT
// Scene composition: one complete play frame of the current scene (status
// strips, floor, the depth-sorted draw list with the see-through occlusion,
// markers, satchel strip, message and info bars). Side-on scenes hand their
// middle to the side-on drawing. Reads only the snapshot; never changes the game.
#pragma once

#include "draw/render_snapshot.hpp"
#include "raster/framebuffer.hpp"

namespace pelko {

struct FrameMemory;  // frame_memory.hpp

// The height of the water in a depth scene's open floor strip: a little
// below the floor, where the hero splashes in.
inline constexpr float water_height = -0.65f;

void compose_scene(Framebuffer& fb, FrameMemory& memory, const RenderSnapshot& snapshot);

}  // namespace pelko
