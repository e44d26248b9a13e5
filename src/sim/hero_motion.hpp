// SPDX-License-Identifier: MIT
// HeroMotion: the hero's motion fields, from step_target to jump_buffered, as
// one record: the game holds it, and the drawing snapshot and the pixel-sync
// hold copy it whole. Knows nothing of scenes or drawing.
#pragma once

#include <cstdint>

#include "world/types.hpp"

namespace pelko {

// Invariants (in the game): step_dir is None whenever on_ground is false;
// rolling implies on_ground; walk_frame < 8.
struct HeroMotion {
    Pos step_target{};  // meaningful only while step_dir is not None
    Facing step_dir = Facing::None;
    uint8_t walk_frame = 0;  // 0..7
    Pos pos;                 // the hero's feet
    float vy = 0.0f;         // units per second, up positive
    float tumble = 0.0f;     // radians, grows while airborne or rolling
    float walk_distance = 0.0f;
    uint8_t steer_window = 0;  // ticks
    Facing travel_dir = Facing::None;
    Facing jump_dir = Facing::None;
    Facing facing = Facing::Right;
    bool on_ground = true;
    bool rolling = false;
    bool jump_buffered = false;
    friend bool operator==(const HeroMotion&, const HeroMotion&) = default;
};

}  // namespace pelko
