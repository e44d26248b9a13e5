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
#include "world/file_writer.hpp"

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
    out.put_u32(36 + data_bytes);
    out.put("WAVE", 4);
    out.put("fmt ", 4);
    out.put_u32(16);
    out.put_u16(1);  // integer PCM
    out.put_u16(channels);
    out.put_u32(preview_sample_rate);
    out.put_u32(preview_sample_rate * channels * bits / 8);
    out.put_u16(channels * bits / 8);
    out.put_u16(bits);
    out.put("data", 4);
    out.put_u32(data_bytes);

    MusicPlayer player;
    for (uint32_t i = 0; i < preview_samples && !out.failed(); ++i) {
        const float x = next_music_sample(player, float(preview_sample_rate), preview_volume);
        out.put_u16(static_cast<uint16_t>(wav_sample(x)));
    }
    return out.finish();
}

}  // namespace pelko
