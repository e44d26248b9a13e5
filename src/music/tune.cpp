// SPDX-License-Identifier: MIT
// The tune's player: three square-wave voices read from the register table.
#include "music/tune.hpp"

#include <algorithm>
#include <cmath>

namespace pelko {

namespace {

float gain_target(uint8_t volume) {
    return float(std::min<uint8_t>(volume, 100)) / 100.0f * 0.15f;
}

// Fills the cache for the player's row: the per-row half of the step below.
void refresh_row(MusicPlayer& player, const TuneTable& table, float sample_rate, uint8_t volume) {
    MusicRowCache& cache = player.cache;
    const uint64_t r = player.row;
    const uint8_t* frame = table.data() + tune_header_bytes + r * tune_frame_bytes;
    const double rate = sample_rate;
    std::array<float, 3> level{};
    for (uint32_t voice = 0; voice < 3; ++voice) {
        const uint32_t low = frame[tone_period_low + 2 * voice];
        const uint32_t high = frame[tone_period_low + 2 * voice + 1] & 0x0Fu;
        const uint32_t period = std::max(low + 256u * high, 1u);
        cache.step[voice] = chip_clock / (16.0 * period * rate);
        // A voice whose tone is off adds nothing. Adding +-0 instead is the same:
        // the sum starts at +0 and so never becomes -0.
        const bool on = (frame[mixer_register] & (1u << voice)) == 0;
        level[voice] = on ? amplitude_levels[frame[amplitude_register + voice] & 0x0Fu] : 0.0f;
    }
    for (uint32_t halves = 0; halves < 8; ++halves) {
        float sum = 0.0f;
        for (uint32_t voice = 0; voice < 3; ++voice) {
            sum += (halves >> voice & 1u) == 0 ? level[voice] : -level[voice];
        }
        cache.third_of_sum[halves] = sum / 3.0f;
    }
    // Each pass of the loop fades in over its first second and out over its last two.
    cache.fade_in = std::min(float(r) / 50.0f, 1.0f);
    cache.fade_out = std::min(float(tune_frame_count - 1 - r) / 100.0f, 1.0f);
    cache.tick_step = tune_frame_rate / rate;
    // A one-pole glide with a 10 ms time constant, so volume changes never click.
    cache.glide = std::min(1.0f / (sample_rate * 0.01f), 1.0f);
    cache.volume = volume;
    cache.target = gain_target(volume);
    cache.settled_gain = std::numeric_limits<float>::quiet_NaN();
    cache.table = &table;
    cache.row = r;
    cache.sample_rate = sample_rate;
}

// Makes the cache fit the player's row, the table, the rate and the volume.
void prepare(MusicPlayer& player, const TuneTable& table, float sample_rate, uint8_t volume) {
    MusicRowCache& cache = player.cache;
    if (cache.table != &table || cache.row != player.row || !(cache.sample_rate == sample_rate)) {
        refresh_row(player, table, sample_rate, volume);
    }
    if (cache.volume != volume) {
        cache.volume = volume;
        cache.target = gain_target(volume);
        cache.settled_gain = std::numeric_limits<float>::quiet_NaN();
    }
}

// phase - floor(phase), which leaves a phase in (0, 1) as it is.
inline double wrap_phase(double phase) {
    return phase > 0.0 && phase < 1.0 ? phase : phase - std::floor(phase);
}

}  // namespace

// One sample: every voice's phase moves on (also while its tone is off, as on
// the chip) and adds +-level; the sum over 3, scaled by the glided gain and the
// fades, is the sample. The per-row work (periods, the eight possible sums,
// fades, the glide's share) comes from the cache, which a new row, table or
// sample rate refills.
float next_music_sample(MusicPlayer& player, const TuneTable& table, float sample_rate,
                        uint8_t volume) {
    prepare(player, table, sample_rate, volume);
    MusicRowCache& cache = player.cache;

    uint32_t halves = 0;
#pragma GCC unroll 3
    for (uint32_t voice = 0; voice < 3; ++voice) {
        double& phase = player.phase[voice];
        phase = wrap_phase(phase + cache.step[voice]);
        halves |= (phase < 0.5 ? 0u : 1u) << voice;  // +level in the first half, -level after
    }

    // Once a step of the glide leaves the gain as it was, every later step
    // with the same target and share does too (the float step is a function of
    // the gain alone), so the glide stops until one of them changes.
    if (player.gain != cache.settled_gain) {
        const float before = player.gain;
        player.gain += cache.glide * (cache.target - player.gain);
        if (player.gain == before) cache.settled_gain = before;
    }

    // The fades belong to the row the sample was read from.
    const float fade_in = cache.fade_in, fade_out = cache.fade_out;
    player.tick += cache.tick_step;
    if (player.tick >= 1.0) {
        player.tick -= 1.0;
        player.row += 1;
        if (player.row == tune_frame_count) {
            player.row = 0;
            player.phase = {};
        }
    }
    return cache.third_of_sum[halves] * player.gain * fade_in * fade_out;
}

float next_music_sample(MusicPlayer& player, float sample_rate, uint8_t volume) {
    return next_music_sample(player, tune, sample_rate, volume);
}

// next_music_sample's steps for a run of samples, with the player's state and
// the row's values held in locals (the stores to `out` cannot alias them)
// from one row change to the next.
void fill_music(MusicPlayer& player, const TuneTable& table, float sample_rate, uint8_t volume,
                std::span<float> out) {
    size_t i = 0;
    while (i < out.size()) {
        prepare(player, table, sample_rate, volume);
        const MusicRowCache& cache = player.cache;
        const std::array<double, 3> step = cache.step;
        const std::array<float, 8> third_of_sum = cache.third_of_sum;
        const float fade_in = cache.fade_in, fade_out = cache.fade_out;
        const float glide = cache.glide, target = cache.target;
        const double tick_step = cache.tick_step;
        float settled_gain = cache.settled_gain;
        std::array<double, 3> phase = player.phase;
        double tick = player.tick;
        float gain = player.gain;
        bool next_row = false;
        while (i < out.size() && !next_row) {
            phase[0] = wrap_phase(phase[0] + step[0]);
            phase[1] = wrap_phase(phase[1] + step[1]);
            phase[2] = wrap_phase(phase[2] + step[2]);
            const uint32_t halves = (phase[0] < 0.5 ? 0u : 1u) | (phase[1] < 0.5 ? 0u : 2u) |
                                    (phase[2] < 0.5 ? 0u : 4u);
            if (gain != settled_gain) {
                const float before = gain;
                gain += glide * (target - gain);
                if (gain == before) settled_gain = before;
            }
            tick += tick_step;
            if (tick >= 1.0) {
                tick -= 1.0;
                next_row = true;
            }
            out[i++] = third_of_sum[halves] * gain * fade_in * fade_out;
        }
        player.phase = phase;
        player.tick = tick;
        player.gain = gain;
        player.cache.settled_gain = settled_gain;
        if (next_row) {
            player.row += 1;
            if (player.row == tune_frame_count) {
                player.row = 0;
                player.phase = {};
            }
        }
    }
}

void fill_music(MusicPlayer& player, float sample_rate, uint8_t volume, std::span<float> out) {
    fill_music(player, tune, sample_rate, volume, out);
}

}  // namespace pelko
