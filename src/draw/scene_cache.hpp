// SPDX-License-Identifier: MIT
// SceneCache: a composed scene kept for reuse while the hero is down, with the
// key it was made for. A plain record kept in FrameMemory.
#pragma once

#include <cstdint>
#include <vector>

#include "world/types.hpp"

namespace pelko {

struct SceneCache {
    std::vector<uint32_t> pixels;
    RoomId room = 0;
    uint32_t falls = 0;
    bool rising = false;
};

}  // namespace pelko
