// SPDX-License-Identifier: MIT
// The closed look of an exit on the screens that mark exits (the labels of the
// depth scenes, the side-on doors and the world map): what every one of them
// shares. The belfry's rule differs from screen to screen and is the caller's.
#pragma once

#include <cstdint>

#include "world/rooms.hpp"

namespace pelko {

// A gate puzzle not yet solved, the cellar without a Lantern, or the
// lighthouse stair before the tower is opened.
bool exit_drawn_closed(const Exit& exit, uint32_t story_flags, bool has_lantern);

}  // namespace pelko
