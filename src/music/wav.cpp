// SPDX-License-Identifier: MIT
// The music preview WAV: a canonical 44-byte RIFF header and 16-bit mono samples.
#include "music/wav.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include "music/tune.hpp"
#include "files/file_writer.hpp"

namespace pelko {

int16_t wav_sample(float x) {
    return static_cast<int16_t>(std::clamp(x * 32767.0f, -32768.0f, 32767.0f));
}

Status write_music_wav(const std::string& path) {
    constexpr uint32_t data_bytes = 2 * preview_samples;
    constexpr uint16_t channels = 1;
    constexpr uint16_t bits = 16;
    FileWriter out(path);
    out.put("RIFF", 4);
    // The RIFF size counts every byte after this field: the 36 remaining header bytes plus the
    // data, 36 + 1,058,400 = 1,058,436, which is the file size less 8.
    out.put_u32(36 + data_bytes);
    out.put("WAVE", 4);
    out.put("fmt ", 4);
    out.put_u32(16);
    out.put_u16(1);  // integer PCM
    out.put_u16(channels);
    out.put_u32(preview_sample_rate);
    // The byte rate is 44,100 × 1 × 16 / 8 = 88,200.
    out.put_u32(preview_sample_rate * channels * bits / 8);
    out.put_u16(channels * bits / 8);
    out.put_u16(bits);
    out.put("data", 4);
    out.put_u32(data_bytes);

    MusicPlayer player;
    constexpr uint32_t block = 4096;  // samples rendered and written at a time
    std::array<float, block> samples;
    std::array<uint8_t, 2 * block> bytes;
    // After a failed write the loop stops, and finish reports the error.
    for (uint32_t done = 0; done < preview_samples && !out.failed(); done += block) {
        // The last block is short: 529,200 − 129 × 4096 = 816 samples.
        const uint32_t count = std::min(block, preview_samples - done);
        fill_music(player, float(preview_sample_rate), preview_volume,
                   std::span(samples.data(), count));
        for (uint32_t i = 0; i < count; ++i) {
            // The cast to unsigned keeps the two's-complement bits, so −1 becomes 0xFFFF, written
            // low byte first.
            const auto word = static_cast<uint16_t>(wav_sample(samples[i]));  // little-endian
            bytes[2 * i] = uint8_t(word);
            bytes[2 * i + 1] = uint8_t(word >> 8);
        }
        out.put(bytes.data(), 2 * count);
    }
    return out.finish();
}

}  // namespace pelko
