// SPDX-License-Identifier: MIT
// Pose sheets: every hero pose of one kind laid out on a fresh framebuffer,
// with labels, for looking at the art. Knows nothing of where it is saved.
#pragma once

#include <cstdint>

#include "raster/framebuffer.hpp"

namespace pelko {

enum class PoseSheet : uint8_t {
    Walk = 0,     // eight walking poses in each of the four directions
    Tumble = 1,   // eight eighths of a turn in each direction
    Snorkel = 2,  // goggles and snorkel: standing, launching and turning
};

Framebuffer draw_pose_sheet(PoseSheet kind);

}  // namespace pelko
