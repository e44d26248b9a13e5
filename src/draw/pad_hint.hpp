// SPDX-License-Identifier: MIT
// The gamepad's hint line at the foot of the screen and its controls guide,
// drawn over the finished frame while a controller is in use. Knows the pad
// contexts only by name; nothing of controllers or the media library.
#pragma once

#include <cstdint>

#include "raster/framebuffer.hpp"
#include "world/pad_context.hpp"

namespace pelko {

// A value outside the named contexts draws nothing.
void draw_pad_hint(Framebuffer& fb, PadContext context);

}  // namespace pelko
