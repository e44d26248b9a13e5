// SPDX-License-Identifier: MIT
// What the smoke checks share among themselves: the ending clock marks they
// wait for and the test of a hero standing still.
#pragma once

#include "sim/game.hpp"

namespace pelko {

// Ending clock marks, seconds since the ending began.
inline constexpr float credits_start_time = 18.0f;
inline constexpr float credits_end_time = 476.0f / 9.0f;  // 52.888889

// Alive, on the ground, not rolling and not in the middle of a step.
bool hero_settled(const Game& game);

}  // namespace pelko
