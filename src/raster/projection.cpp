// SPDX-License-Identifier: MIT
#include "raster/projection.hpp"

namespace pelko {

// Picks the screen projection by room: side-on rooms drop depth z, other rooms use the depth-scene
// projection.
ScreenPoint project(Pos position, RoomId room) {
    if (is_side_on(room)) return project_side_on(position.x, position.y);
    return project_depth(position.x, position.y, position.z);
}

}  // namespace pelko
