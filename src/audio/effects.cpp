// The effect voice: swept squares, two stepped tunes, a noisy rumble and a bell.
#include "audio/effects.hpp"

#include <algorithm>
#include <cmath>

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
    const int note = std::min(int(std::floor(elapsed / 0.4f)), 7);
    return fanfare_notes[std::max(note, 0)];
}

uint32_t xorshift(uint32_t x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

constexpr float bell_omega = 3287.6768f;  // 2 pi x 523.25 Hz, radians per second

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

float next_effect_sample(EffectVoice& voice, float sample_rate) {
    if (voice.remaining <= 0.0f) return 0.0f;

    const float elapsed = voice.duration - voice.remaining;
    float pitch = voice.frequency;
    if (voice.cue == SoundCue::LoseShell) pitch = lose_shell_pitch(elapsed);
    if (voice.cue == SoundCue::Fanfare) pitch = fanfare_pitch(elapsed);

    voice.phase += std::max(pitch, lowest_effect_pitch) / sample_rate;
    voice.phase -= std::trunc(voice.phase);
    voice.frequency = pitch + voice.slope / sample_rate;
    voice.remaining -= 1.0f / sample_rate;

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
        value = 0.065f * (std::sin(w) + 0.45f * std::sin(2.76f * w) * std::exp(-4.0f * t) +
                          0.2f * std::sin(5.4f * w) * std::exp(-7.0f * t));
    }
    return std::max(voice.remaining / voice.duration, 0.0f) * value;
}

}  // namespace pelko
