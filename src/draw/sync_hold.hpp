// SPDX-License-Identifier: MIT
// SyncHold: the play frame's memory of the last frame, so that pixel sync can
// draw what did not move by a whole pixel exactly as before: the scene, the
// clock, the hero's motion and the creatures drawn. A plain record kept in
// FrameMemory; knows nothing of how it is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "sim/hero_motion.hpp"
#include "world/geometry.hpp"
#include "world/types.hpp"

namespace pelko {

// What is drawn for one creature in one frame.
struct ActorSnapshot {
    float clock = 0.0f;  // seconds: the animation time the creature is drawn at
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float heading = 1.0f;            // +1 or -1
    CreatureKind kind = CreatureKind::GroundPatroller;
    std::array<uint8_t, 3> spare{};  // carried along, never read
    friend bool operator==(const ActorSnapshot&, const ActorSnapshot&) = default;
};

struct SyncHold {
    int32_t valid = 0;  // 1 after the first frame of the current run of frames
    RoomId room = 0;    // scene of the last frame
    std::optional<HeroMotion> hero;
    float clock = 0.0f;                    // game clock seen at the last frame, seconds
    std::vector<ActorSnapshot> creatures;  // drawn in the last frame
};

}  // namespace pelko
