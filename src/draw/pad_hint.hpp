// The gamepad's hint line at the foot of the screen and its controls guide,
// drawn over the finished frame while a controller is in use. Knows the pad
// contexts only as their numbers; nothing of controllers or the media library.
#pragma once

#include <cstdint>

#include "raster/framebuffer.hpp"

namespace pelko {

// context: 0 title, 1 title controls page, 2 play, 3 help, 4 paused, 5 map,
// 6 journal, 7 ending with the credits to come, 8 ending done; any other
// value draws nothing.
void draw_pad_hint(Framebuffer& fb, uint8_t context);

}  // namespace pelko
