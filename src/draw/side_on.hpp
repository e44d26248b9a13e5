// SPDX-License-Identifier: MIT
// Side-on scenes (4, 5, 21, 23, 27, 28): everything between the status strips,
// painted back to front in the flat side-on projection without depth.
#pragma once

#include "raster/framebuffer.hpp"
#include "draw/render_snapshot.hpp"

namespace pelko {

struct FrameMemory;  // frame_memory.hpp

void draw_side_on_scene(Framebuffer& fb, FrameMemory& memory, const RenderSnapshot& snapshot);

}  // namespace pelko
