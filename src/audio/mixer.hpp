// SPDX-License-Identifier: MIT
// The mixer: the audio callback's own state and the loop that fills one device buffer with
// the music and the effect voice. Runs on the audio thread; allocates nothing, takes no lock.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "audio/audio.hpp"
#include "audio/effects.hpp"
#include "music/tune.hpp"

namespace pelko {

inline constexpr float ducked_music_gain = 0.2f;

struct Mixer {
    CueReceiver cues;
    std::shared_ptr<const AudioCells> cells;
    uint32_t channels = 2;  // samples per frame of the device buffer
    MusicPlayer music;
    EffectVoice effect;             // silent until the first cue
    float sample_rate = 44'100.0f;  // frames per second
    float duck_gain = 1.0f;         // smoothed gain of the ducking
    BellSamples bell;               // the bell at this sample rate, made with the mixer
    BellCursor bell_cursor;
};

// Makes the mixer and, before any buffer is filled, its table of the bell.
Mixer make_mixer(CueReceiver cues, std::shared_ptr<const AudioCells> cells, uint32_t channels,
                 float sample_rate);

// Fills one interleaved buffer: takes every waiting cue, then writes one mono value per
// frame into each of its channels. Silence is 0, 0.0 or 32768 by type.
void mix_buffer(Mixer& mixer, std::span<float> buffer);
void mix_buffer(Mixer& mixer, std::span<int16_t> buffer);
void mix_buffer(Mixer& mixer, std::span<uint16_t> buffer);

}  // namespace pelko
