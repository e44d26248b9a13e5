// SPDX-License-Identifier: MIT
// The three one-byte cells the shell writes and the mixer reads on the audio
// thread. Plain atomics, no lock; any memory order is enough because each cell
// is a single byte read once per output frame.
#pragma once

#include <atomic>
#include <cstdint>

namespace pelko {

inline constexpr uint8_t start_music_volume = 30;  // percent

struct AudioCells {
    std::atomic<uint8_t> music_volume{start_music_volume};  // percent; above 100 counts as 100
    std::atomic<uint8_t> muted{0};                          // non-zero: the output is silence
    std::atomic<uint8_t> music_ducked{0};  // non-zero: the music is lowered to 20 %
};

}  // namespace pelko
