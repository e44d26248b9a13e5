// SPDX-License-Identifier: MIT
#include "main/frame_timing.hpp"

#include <algorithm>

namespace pelko {

// Nanoseconds become seconds, then the cap applies: 250,000,000 ns gives 0.25 s, returned as 0.1.
// Zero or a clock that went backwards gives 0.
float frame_step(int64_t elapsed_nanoseconds) {
    if (elapsed_nanoseconds <= 0) return 0.0f;
    const double seconds = static_cast<double>(elapsed_nanoseconds) * 1e-9;
    return std::min(static_cast<float>(seconds), max_frame_step);
}

int64_t pacing_sleep_nanoseconds(int64_t frame_nanoseconds, int refresh_rate) {
    const int rate = refresh_rate > 0 ? refresh_rate : fallback_refresh_rate;
    // The period is an integer, 16,666,666 ns at 60 Hz. A present after 5 ms sleeps 11,666,666 ns,
    // and one after 9 ms does not sleep at all.
    const int64_t period = 1'000'000'000 / rate;
    const int64_t elapsed = std::max<int64_t>(frame_nanoseconds, 0);
    if (elapsed >= period / 2) return 0;
    return period - elapsed;
}

}  // namespace pelko
