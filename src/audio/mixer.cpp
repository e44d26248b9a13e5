// SPDX-License-Identifier: MIT
// The mixer: cues in, music and effect out, one mono value copied to every channel.
#include "audio/mixer.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace pelko {

namespace {

int16_t to_signed(float value) {
    return int16_t(std::clamp(value * 32768.0f, -32768.0f, 32767.0f));  // truncated
}

// A frame's value in each output format; a muted frame is the value 0.
float convert(float value, float*) {
    return value;
}
int16_t convert(float value, int16_t*) {
    return to_signed(value);
}
uint16_t convert(float value, uint16_t*) {
    return uint16_t(int32_t(to_signed(value)) + 32768);  // offset binary
}

// Frames are mixed in chunks: first every frame's effect sample, ducking and
// cells, in frame order, then the music for the chunk in runs of one volume,
// then the values. Each frame reads the three cells once, as it would alone.
constexpr size_t chunk_frames = 256;

struct Chunk {
    std::array<float, chunk_frames> effect, duck, music;
    std::array<uint8_t, chunk_frames> volume, muted;
};

template <typename Sample>
void mix_into(Mixer& mixer, std::span<Sample> buffer) {
    while (const auto cue = take_cue(mixer.cues)) start_effect(mixer.effect, *cue);
    const size_t channels = std::max<uint32_t>(mixer.channels, 1);
    const size_t frames = (buffer.size() + channels - 1) / channels;  // the last may be short
    // The ducking's one-pole glide: a 40 ms time constant.
    const float duck_glide = std::min(1.0f / (mixer.sample_rate * 0.04f), 1.0f);
    const AudioCells& cells = *mixer.cells;
    // A gain and target for which a glide step was seen to change nothing.
    float settled_gain = std::numeric_limits<float>::quiet_NaN(), settled_target = settled_gain;
    Chunk chunk;
    for (size_t first = 0; first < frames; first += chunk_frames) {
        const size_t count = std::min(chunk_frames, frames - first);
        // Both voices advance whether muted or not, so unmuting resumes the
        // music where it would have been.
        fill_effect(mixer.effect, mixer.sample_rate, mixer.bell, mixer.bell_cursor,
                    std::span(chunk.effect.data(), count));
        for (size_t f = 0; f < count; ++f) {
            const bool ducked = cells.music_ducked.load(std::memory_order_relaxed) != 0;
            const float target = ducked ? ducked_music_gain : 1.0f;
            // Once a step leaves the gain where it was, so does every later one
            // towards the same target (the step is a function of the gain alone).
            if (!(target == settled_target && mixer.duck_gain == settled_gain)) {
                const float before = mixer.duck_gain;
                mixer.duck_gain += duck_glide * (target - mixer.duck_gain);
                if (mixer.duck_gain == before) {
                    settled_gain = before;
                    settled_target = target;
                }
            }
            chunk.duck[f] = mixer.duck_gain;
            chunk.volume[f] = cells.music_volume.load(std::memory_order_relaxed);
            chunk.muted[f] = cells.muted.load(std::memory_order_relaxed) != 0 ? 1 : 0;
        }
        for (size_t f = 0; f < count;) {
            size_t end = f + 1;
            while (end < count && chunk.volume[end] == chunk.volume[f]) ++end;
            fill_music(mixer.music, mixer.sample_rate, chunk.volume[f],
                       std::span(chunk.music.data() + f, end - f));
            f = end;
        }
        const size_t whole = first + count == frames ? count - 1 : count;  // frames of all channels
        std::array<Sample, chunk_frames> samples;
        for (size_t f = 0; f < count; ++f) {  // plain selects, so that the loop vectorises
            const float value =
                chunk.muted[f] != 0 ? 0.0f : chunk.effect[f] + chunk.music[f] * chunk.duck[f];
            samples[f] = convert(value, static_cast<Sample*>(nullptr));
        }
        Sample* out = buffer.data() + first * channels;
        size_t f = 0;
        if (channels == 2) {
            for (; f < whole; ++f) {
                out[2 * f] = samples[f];
                out[2 * f + 1] = samples[f];
            }
        }
        for (; f < count; ++f) {
            const Sample sample = samples[f];
            const size_t at = (first + f) * channels;
            const size_t end = std::min(at + channels, buffer.size());  // the last may be short
            for (size_t c = at; c < end; ++c) buffer[c] = sample;
        }
    }
}

}  // namespace

Mixer make_mixer(CueReceiver cues, std::shared_ptr<const AudioCells> cells, uint32_t channels,
                 float sample_rate) {
    Mixer mixer;
    mixer.cues = std::move(cues);
    mixer.cells = std::move(cells);
    mixer.channels = channels;
    mixer.sample_rate = sample_rate;
    mixer.bell = bell_samples(sample_rate);
    return mixer;
}

void mix_buffer(Mixer& mixer, std::span<float> buffer) {
    mix_into(mixer, buffer);
}
void mix_buffer(Mixer& mixer, std::span<int16_t> buffer) {
    mix_into(mixer, buffer);
}
void mix_buffer(Mixer& mixer, std::span<uint16_t> buffer) {
    mix_into(mixer, buffer);
}

}  // namespace pelko
