// SPDX-License-Identifier: MIT
// The effect voice: swept squares, two stepped tunes, a noisy rumble and a bell.
#include "audio/effects.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "world/maths.hpp"

namespace pelko {

namespace {

// The lost-shell lament: four falling steps, in seconds from the start.
float lose_shell_pitch(float elapsed) {
    if (elapsed < 0.2f) return 523.0f;
    if (elapsed < 0.4f) return 392.0f;
    if (elapsed < 0.65f) return 311.0f;
    return 130.0f;
}

// Eight notes of 0.4 s; the last is held to the end at 4.2 s.
constexpr std::array<float, 8> fanfare_notes{523.0f, 659.0f, 784.0f, 1047.0f,
                                             784.0f, 880.0f, 988.0f, 1047.0f};

float fanfare_pitch(float elapsed) {
    // The note is floor(elapsed / 0.4) held within 0 to 7. Truncation agrees
    // with the floor above 0 and both give note 0 below it, so no floor call
    // (a library call per sample without SSE4.1).
    const float beats = elapsed / 0.4f;
    const int note = beats >= 7.0f ? 7 : beats > 0.0f ? int(beats) : 0;
    return fanfare_notes[note];
}

uint32_t xorshift(uint32_t x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

constexpr float bell_omega = 3287.6768f;  // 2 pi x 523.25 Hz, radians per second

// The phase less its whole part. A phase in (0, 1) has none, so the common
// step skips the truncation, whose float-integer round trip is slow without
// SSE4.1 and sits in the phase's chain from sample to sample.
inline float wrap_phase(float phase) {
    return phase > 0.0f && phase < 1.0f ? phase : phase - std::trunc(phase);
}

}  // namespace

void start_effect(EffectVoice& voice, SoundCue cue) {
    const auto index = static_cast<uint8_t>(cue);
    if (index >= sound_cue_count) return;
    const EffectSound& sound = effect_sounds[index];
    voice.cue = cue;
    voice.frequency = sound.frequency;
    voice.duration = sound.duration;
    voice.slope = sound.slope;
    voice.remaining = sound.duration;
}

namespace {

// The phase's step for a pitch, remembered for as long as the pitch holds
// (a stepped tune's note, or any sound without a sweep): the same quotient,
// without dividing again.
struct PhaseStep {
    float pitch = std::numeric_limits<float>::quiet_NaN();  // equal to no pitch
    float step = 0.0f;
    float of(float p, float sample_rate) {
        if (!(p == pitch)) {
            pitch = p;
            step = std::max(p, lowest_effect_pitch) / sample_rate;
        }
        return step;
    }
};

// Steps 2 to 4 of a sample: the pitch, the phase, the sweep and the clock.
// tick is 1 / sample_rate and sweep is slope / sample_rate.
inline void advance(EffectVoice& voice, float sample_rate, float tick, float sweep,
                    PhaseStep& steps) {
    const float elapsed = voice.duration - voice.remaining;
    float pitch = voice.frequency;
    if (voice.cue == SoundCue::LoseShell) pitch = lose_shell_pitch(elapsed);
    if (voice.cue == SoundCue::Fanfare) pitch = fanfare_pitch(elapsed);

    voice.phase += steps.of(pitch, sample_rate);
    voice.phase = wrap_phase(voice.phase);
    voice.frequency = pitch + sweep;
    voice.remaining -= tick;
}

// Steps 5 to 7: the waveform at the voice's new place, faded.
inline float waveform(EffectVoice& voice, float sample_rate) {
    const float square = voice.phase < 0.5f ? 0.075f : -0.075f;
    float value = square;
    if (voice.cue == SoundCue::Rumble) {
        voice.noise_state = xorshift(voice.noise_state);
        const float white = 2.0f * float(voice.noise_state) / 4294967296.0f - 1.0f;
        voice.noise_level += std::min(1500.0f / sample_rate, 1.0f) * (white - voice.noise_level);
        value = 0.2f * square + 0.2f * voice.noise_level;
    } else if (voice.cue == SoundCue::Bell) {
        const float t = voice.duration - voice.remaining;
        const float w = bell_omega * t;
        value = 0.065f * (sin_of(w) + 0.45f * sin_of(2.76f * w) * exp_of(-4.0f * t) +
                          0.2f * sin_of(5.4f * w) * exp_of(-7.0f * t));
    }
    return std::max(voice.remaining / voice.duration, 0.0f) * value;
}

constexpr float bell_duration = effect_sounds[int(SoundCue::Bell)].duration;
constexpr std::size_t longest_bell_table = std::size_t{1} << 20;  // samples

}  // namespace

float next_effect_sample(EffectVoice& voice, float sample_rate) {
    if (voice.remaining <= 0.0f) return 0.0f;
    PhaseStep steps;
    advance(voice, sample_rate, 1.0f / sample_rate, voice.slope / sample_rate, steps);
    return waveform(voice, sample_rate);
}

BellSamples bell_samples(float sample_rate) {
    BellSamples bell{.sample_rate = sample_rate, .values = {}};
    EffectVoice voice;
    start_effect(voice, SoundCue::Bell);
    std::vector<float> values;
    while (voice.remaining > 0.0f) {
        if (values.size() == longest_bell_table) return bell;  // a rate no device has
        values.push_back(next_effect_sample(voice, sample_rate));
    }
    bell.values = std::move(values);
    return bell;
}

void fill_effect(EffectVoice& voice, float sample_rate, const BellSamples& bell, BellCursor& cursor,
                 std::span<float> out) {
    // Nothing changes the slope or the rate between these samples, so their
    // quotients are the same every time.
    const float tick = 1.0f / sample_rate;
    const float sweep = voice.slope / sample_rate;
    const bool tabled_bell = voice.cue == SoundCue::Bell && voice.duration == bell_duration &&
                             sample_rate == bell.sample_rate;
    size_t i = 0;
    while (i < out.size()) {
        if (voice.remaining <= 0.0f) {
            out[i++] = 0.0f;
            continue;
        }
        if (tabled_bell) {
            // A bell at its very start is at step 0, however it got there.
            if (voice.remaining == bell_duration) cursor = {.step = 0, .remaining = bell_duration};
            // The same time left means the same sample: the table's entries were
            // made by this same voice arithmetic from a bell started afresh. Then
            // the voice runs along the table, its fields held in locals (advance
            // for a bell, whose pitch is its frequency).
            if (voice.remaining == cursor.remaining && cursor.step < bell.values.size()) {
                float phase = voice.phase, frequency = voice.frequency, remaining = voice.remaining;
                size_t step = cursor.step;
                const size_t run = std::min(out.size() - i, bell.values.size() - step);
                for (size_t k = 0; k < run; ++k) {
                    phase += std::max(frequency, lowest_effect_pitch) / sample_rate;
                    phase = wrap_phase(phase);
                    frequency = frequency + sweep;
                    remaining -= tick;
                    out[i + k] = bell.values[step + k];
                }
                voice.phase = phase;
                voice.frequency = frequency;
                voice.remaining = remaining;
                cursor = {.step = step + run, .remaining = remaining};
                i += run;
                continue;
            }
        }
        // Any other sound: the voice runs in a local copy, whose fields the
        // compiler keeps in registers, until it ends or the span is full (a
        // bell stops after one sample to look at its table again).
        EffectVoice v = voice;
        PhaseStep steps;
        do {
            advance(v, sample_rate, tick, sweep, steps);
            out[i++] = waveform(v, sample_rate);
        } while (i < out.size() && v.remaining > 0.0f && !tabled_bell);
        voice = v;
    }
}

}  // namespace pelko
