// SPDX-License-Identifier: MIT
// Losing a shell: the one way every hazard, fall and the duel's strike hurt the
// hero; the texts of the death card; the lighthouse storm's rhythm.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "sim/game.hpp"

namespace pelko {

void kill(Game& game, DeathCause cause);

// The death card's title and hint, e.g. "SPLASH!" and "LINE UP WITH A STONE BEFORE YOU JUMP.".
// The hint is the scene's where the cause's own would not be true there: a
// splash at the crossing or in the treetops' stream, the duel's zap in the belfry.
std::string_view death_title(DeathCause cause);
std::string_view death_hint(DeathCause cause, RoomId room);

// The lighthouse storm's rhythm: 50 beats a second over an 11-second cycle;
// flashes begin at beats 0, 150 and 300 (three, three, then five seconds
// apart) and each lasts 18 beats.
inline constexpr float storm_beats_per_second = 50.0f;
inline constexpr int64_t storm_cycle_beats = 550;
inline constexpr std::array<int64_t, 3> storm_flash_starts{0, 150, 300};
inline constexpr int64_t storm_flash_beats = 18;

// Where a beat stands between two flashes.
struct StormBeat {
    int64_t since_flash;    // beats since the last flash began, 0..299
    int64_t to_next_flash;  // beats until the next one begins, 1..300
};
// `beat` counts from any start; it is taken modulo the cycle.
StormBeat storm_beat(int64_t beat);

// Whether a lightning flash is on at `clock` in the lighthouse.
bool lightning_flash(float clock);

}  // namespace pelko
