// SPDX-License-Identifier: MIT
// Side-on scenes (4, 5, 21, 23, 27, 28): everything between the status strips,
// painted back to front in the flat side-on projection without depth.
#pragma once

#include "raster/framebuffer.hpp"
#include "draw/render_snapshot.hpp"

namespace pelko {

void draw_side_on_scene(Framebuffer& fb, const RenderSnapshot& snapshot);

}  // namespace pelko
