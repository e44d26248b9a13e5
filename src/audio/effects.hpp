// SPDX-License-Identifier: MIT
// The effect voice: synthesises the twelve sound cues one at a time; the latest cue wins.
// Knows nothing of devices, channels or the music.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "world/types.hpp"

namespace pelko {

enum class Waveform : uint8_t {
    Square,
    SteppedSquare,  // a square wave on a fixed sequence of pitches
    NoisySquare,    // a square wave mixed with low-passed noise
    Sines,          // three decaying sines
};

struct EffectSound {
    SoundCue cue;
    float frequency;  // Hz at the start
    float duration;   // seconds
    float slope;      // Hz per second
    Waveform waveform;
};

// clang-format off
inline constexpr std::array<EffectSound, sound_cue_count> effect_sounds{{
    {.cue = SoundCue::Jump,       .frequency = 260.0f,  .duration = 0.19f, .slope = 1900.0f, .waveform = Waveform::Square},
    {.cue = SoundCue::Land,       .frequency = 110.0f,  .duration = 0.07f, .slope = -700.0f, .waveform = Waveform::Square},
    {.cue = SoundCue::TumbleLand, .frequency = 170.0f,  .duration = 0.22f, .slope = -400.0f, .waveform = Waveform::Square},
    {.cue = SoundCue::Take,       .frequency = 740.0f,  .duration = 0.12f, .slope = 1200.0f, .waveform = Waveform::Square},
    {.cue = SoundCue::Drop,       .frequency = 370.0f,  .duration = 0.09f, .slope = -1700.0f, .waveform = Waveform::Square},
    {.cue = SoundCue::Solve,      .frequency = 520.0f,  .duration = 0.6f,  .slope = 950.0f,  .waveform = Waveform::Square},
    {.cue = SoundCue::LoseShell,  .frequency = 523.0f,  .duration = 1.15f, .slope = 0.0f,    .waveform = Waveform::SteppedSquare},
    {.cue = SoundCue::Rise,       .frequency = 260.0f,  .duration = 0.4f,  .slope = 900.0f,  .waveform = Waveform::Square},
    {.cue = SoundCue::Coin,       .frequency = 1100.0f, .duration = 0.15f, .slope = 1800.0f, .waveform = Waveform::Square},
    {.cue = SoundCue::Fanfare,    .frequency = 523.0f,  .duration = 4.2f,  .slope = 0.0f,    .waveform = Waveform::SteppedSquare},
    {.cue = SoundCue::Rumble,     .frequency = 75.0f,   .duration = 0.7f,  .slope = -45.0f,  .waveform = Waveform::NoisySquare},
    {.cue = SoundCue::Bell,       .frequency = 523.25f, .duration = 1.25f, .slope = 0.0f,    .waveform = Waveform::Sines},
}};
// clang-format on
static_assert(effect_sounds.size() == sound_cue_count);
static_assert([] {
    for (int i = 0; i < sound_cue_count; ++i) {
        if (int(effect_sounds[i].cue) != i) return false;
    }
    return true;
}());
static_assert(effect_sounds[int(SoundCue::LoseShell)].waveform == Waveform::SteppedSquare);
static_assert(effect_sounds[int(SoundCue::Fanfare)].waveform == Waveform::SteppedSquare);
static_assert(effect_sounds[int(SoundCue::Rumble)].waveform == Waveform::NoisySquare);
static_assert(effect_sounds[int(SoundCue::Bell)].waveform == Waveform::Sines);

inline constexpr float lowest_effect_pitch = 35.0f;  // Hz; a sweep below it plays at 35 Hz

struct EffectVoice {
    SoundCue cue = SoundCue::Land;
    float frequency = 440.0f;            // Hz, current
    float duration = 1.0f;               // seconds
    float slope = 0.0f;                  // Hz per second
    float remaining = 0.0f;              // seconds left; 0 or less = silent
    float phase = 0.0f;                  // position in the square-wave cycle, 0..1
    uint32_t noise_state = 0x12345678u;  // xorshift state
    float noise_level = 0.0f;            // low-passed noise
};

// Restarts the voice with the cue's sound. The phase and the noise carry over. A byte
// outside the cue list is ignored and the voice carries on as it was.
void start_effect(EffectVoice& voice, SoundCue cue);

// One sample (within about +-0.22), advancing the voice by 1 / sample_rate seconds.
float next_effect_sample(EffectVoice& voice, float sample_rate);

// A bell's samples from its start to its end at one sample rate, worked out
// once: its three sines and two exponentials are most of what the effect voice
// costs. Each sample depends only on the sample rate and how much of the bell
// is left, so a table of them gives next_effect_sample's results to the bit.
struct BellSamples {
    float sample_rate = 0.0f;
    std::vector<float> values;  // empty: the bell is worked out sample by sample
};
BellSamples bell_samples(float sample_rate);

// Where a playing bell is in its table: `step` samples in, with `remaining`
// seconds left as the voice counts them.
struct BellCursor {
    std::size_t step = 0;
    float remaining = -1.0f;
};

// Consecutive samples: the same as calling next_effect_sample for each element
// of `out` in turn, to the bit, with the bell read from `bell` while the voice
// holds a bell at the table's sample rate exactly where the cursor says.
void fill_effect(EffectVoice& voice, float sample_rate, const BellSamples& bell, BellCursor& cursor,
                 std::span<float> out);

}  // namespace pelko
