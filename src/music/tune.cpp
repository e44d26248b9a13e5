// The tune's player: three square-wave voices read from the register table.
#include "music/tune.hpp"

#include <algorithm>
#include <cmath>

namespace pelko {

float next_music_sample(MusicPlayer& player, const TuneTable& table, float sample_rate,
                        uint8_t volume) {
    const uint64_t r = player.row;
    const uint8_t* frame = table.data() + tune_header_bytes + r * tune_frame_bytes;
    const double rate = sample_rate;

    float sum = 0.0f;
    for (uint32_t voice = 0; voice < 3; ++voice) {
        const uint32_t low = frame[tone_period_low + 2 * voice];
        const uint32_t high = frame[tone_period_low + 2 * voice + 1] & 0x0Fu;
        const uint32_t period = std::max(low + 256u * high, 1u);
        // The phase runs on while the voice is off, as on the chip.
        double& phase = player.phase[voice];
        phase += chip_clock / (16.0 * period * rate);
        phase -= std::floor(phase);
        if ((frame[mixer_register] & (1u << voice)) == 0) {
            const float level = amplitude_levels[frame[amplitude_register + voice] & 0x0Fu];
            sum += phase < 0.5 ? level : -level;
        }
    }

    // A one-pole glide with a 10 ms time constant, so volume changes never click.
    const float target = float(std::min<uint8_t>(volume, 100)) / 100.0f * 0.15f;
    player.gain += std::min(1.0f / (sample_rate * 0.01f), 1.0f) * (target - player.gain);

    player.tick += tune_frame_rate / rate;
    if (player.tick >= 1.0) {
        player.tick -= 1.0;
        player.row += 1;
        if (player.row == tune_frame_count) {
            player.row = 0;
            player.phase = {};
        }
    }

    // Each pass of the loop fades in over its first second and out over its last two.
    const float fade_in = std::min(float(r) / 50.0f, 1.0f);
    const float fade_out = std::min(float(tune_frame_count - 1 - r) / 100.0f, 1.0f);
    return sum / 3.0f * player.gain * fade_in * fade_out;
}

float next_music_sample(MusicPlayer& player, float sample_rate, uint8_t volume) {
    return next_music_sample(player, tune, sample_rate, volume);
}

}  // namespace pelko
