// SPDX-License-Identifier: MIT
// Scene composition: one complete play frame of the current scene (status
// strips, floor, the depth-sorted draw list with the see-through occlusion,
// markers, satchel strip, message and info bars). Side-on scenes hand their
// middle to the side-on drawing. Reads only the snapshot; never changes the game.
#pragma once

#include "raster/framebuffer.hpp"
#include "draw/render_snapshot.hpp"

namespace pelko {

struct FrameMemory;  // frame_memory.hpp

void compose_scene(Framebuffer& fb, FrameMemory& memory, const RenderSnapshot& snapshot);

}  // namespace pelko
