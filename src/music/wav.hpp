// SPDX-License-Identifier: MIT
// The music preview: the tune's first twelve seconds as a mono 16-bit WAV file, rendered
// without any audio device.
#pragma once

#include <cstdint>
#include <string>

#include "world/status.hpp"

namespace pelko {

inline constexpr uint32_t preview_sample_rate = 44'100;  // Hz
inline constexpr uint32_t preview_samples = 529'200;     // 12 s
inline constexpr uint8_t preview_volume = 30;            // percent, the game's start volume
inline constexpr uint32_t wav_header_bytes = 44;
inline constexpr uint32_t preview_file_bytes = wav_header_bytes + 2 * preview_samples;

// One music sample (full scale +-1) as a 16-bit sample: scaled by 32,767,
// clamped to the 16-bit range and truncated toward zero.
int16_t wav_sample(float x);

// Writes the preview to `path`, truncating an existing file. The folder must exist: none
// is created. Returns the first I/O error; a partly written file stays on disk.
Status write_music_wav(const std::string& path);

}  // namespace pelko
