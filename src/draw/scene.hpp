// SPDX-License-Identifier: MIT
// Scene composition: one complete play frame of the current scene (status
// strips, floor, the depth-sorted draw list with the see-through occlusion,
// markers, satchel strip, message and info bars). Side-on scenes hand their
// middle to the side-on drawing. Reads only the snapshot; never changes the game.
#pragma once

#include <cstdint>

#include "draw/render_snapshot.hpp"
#include "raster/framebuffer.hpp"

namespace pelko {

struct FrameMemory;  // frame_memory.hpp

// The height of the water in a depth scene's open floor strip: a little
// below the floor, where the hero splashes in.
inline constexpr float water_height = -0.65f;

// The band along the foot of the play area where a message shows, and where
// a side-on scene's caption stands on it when none does: columns 12 .. 371,
// rows 204 .. 214. What stands over the scene near its foot (the respawn
// banner) keeps a row of the scene between itself and the band.
struct ScreenBand {
    int32_t x = 0, y = 0, w = 0, h = 0;
};
inline constexpr ScreenBand message_band{.x = 12, .y = 204, .w = 360, .h = 11};

void compose_scene(Framebuffer& fb, FrameMemory& memory, const RenderSnapshot& snapshot);

}  // namespace pelko
