// SPDX-License-Identifier: MIT
// Frame timing of the main loop: the time step a pass takes from the real
// clock, and the rest a pass sleeps when presenting did not wait for the
// display. The simulation speed never depends on either: it follows the tick
// accumulator alone.
#pragma once

#include <cstdint>

namespace pelko {

inline constexpr float max_frame_step = 0.1f;  // seconds; bounds catch-up after a stall to 12 ticks
// The most ticks one pass runs: the capped step's worth. The accumulator's
// float sums can otherwise let a capped step plus a leftover of a hair under
// one tick reach a thirteenth; what is left waits for the next pass, less than
// one tick of it.
inline constexpr int max_ticks_per_pass = 12;
inline constexpr int fallback_refresh_rate = 60;  // Hz, when the display does not tell

// Real time since the previous pass, in seconds: 0 when the clock went
// backwards, at most max_frame_step.
float frame_step(int64_t elapsed_nanoseconds);

// How long to sleep after a present that returned `frame_nanoseconds` after
// the previous one. A present that waited for the vertical refresh takes about
// one refresh period and needs no sleep; one that returned in under half the
// period did not wait (hidden or minimised window, a driver that ignores
// vertical sync), and the pass sleeps for the rest of the period so that it
// does not spin a core. refresh_rate 0 or below means unknown (60 Hz).
int64_t pacing_sleep_nanoseconds(int64_t frame_nanoseconds, int refresh_rate);

}  // namespace pelko
