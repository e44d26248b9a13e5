// SPDX-License-Identifier: MIT
// The self-test's scripted moves and the way its failure texts write numbers
// and positions. Drives a Game through tick() and use_action only.
#pragma once

#include <string>

#include "sim/game.hpp"
#include "world/status.hpp"

namespace pelko::self_test {

// Shortest text that reads back as the same float, with at least one
// fractional digit ("6.0", "4.5", "-0.0"); exponent form below 1e-4 or from 1e16 ("1e-7").
std::string float_text(float value);
// "Pos { x: 6.0, y: 0.0, z: 6.0 }"
std::string pos_text(const Pos& pos);
// Shortest text that reads back as the same float, without a forced fraction ("6", "4.5").
std::string short_float_text(float value);

// Nearest multiple of 0.5, halves away from zero (4.25 -> 4.5, -4.25 -> -4.5).
float snap_half(float value);

// Walks along x, then along z, to the snapped target, at most 1500 ticks for each axis.
Status walk_to(Game& game, float x, float z);
// Walks toward `dir` until the scene changes (at most 2000 ticks); it must become `expected`.
Status leave(Game& game, Facing dir, RoomId expected);
// Rotates the satchel (at most three times) until `item` is the selected object.
Status select(Game& game, Item item);

// The whole opening chapter on a fresh game; returns the verdict.
Status run_opening_chapter(Game& game);

}  // namespace pelko::self_test
