// SPDX-License-Identifier: MIT
// Side-on scenes (4, 5, 21, 23, 27, 28): everything between the status strips,
// painted back to front in the flat side-on projection without depth.
#pragma once

#include "draw/render_snapshot.hpp"
#include "raster/framebuffer.hpp"

namespace pelko {

struct FrameMemory;  // frame_memory.hpp

void draw_side_on_scene(Framebuffer& fb, FrameMemory& memory, const RenderSnapshot& snapshot);
// Over the scene and its weather: the exits' labels, the flame jets' warnings,
// the puzzle hints (none of them over the hero) and the caption.
void draw_side_on_marks(Framebuffer& fb, const RenderSnapshot& snapshot);

}  // namespace pelko
