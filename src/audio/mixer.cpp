// The mixer: cues in, music and effect out, one mono value copied to every channel.
#include "audio/mixer.hpp"

#include <algorithm>
#include <optional>

namespace pelko {

namespace {

// The next frame's value, or nothing when muted. Both voices advance either way, so
// unmuting resumes the music where it would have been.
std::optional<float> next_frame(Mixer& mixer) {
    const float effect = next_effect_sample(mixer.effect, mixer.sample_rate);
    const bool ducked = mixer.cells->music_ducked.load(std::memory_order_relaxed) != 0;
    const float target = ducked ? ducked_music_gain : 1.0f;
    // A one-pole glide with a 40 ms time constant.
    mixer.duck_gain +=
        std::min(1.0f / (mixer.sample_rate * 0.04f), 1.0f) * (target - mixer.duck_gain);
    const uint8_t volume = mixer.cells->music_volume.load(std::memory_order_relaxed);
    const float music = next_music_sample(mixer.music, mixer.sample_rate, volume) * mixer.duck_gain;
    if (mixer.cells->muted.load(std::memory_order_relaxed) != 0) return std::nullopt;
    return effect + music;
}

int16_t to_signed(float value) {
    return int16_t(std::clamp(value * 32768.0f, -32768.0f, 32767.0f));  // truncated
}

float convert(std::optional<float> value, float*) {
    return value.value_or(0.0f);
}
int16_t convert(std::optional<float> value, int16_t*) {
    return value ? to_signed(*value) : int16_t{0};
}
uint16_t convert(std::optional<float> value, uint16_t*) {
    return uint16_t(int32_t(value ? to_signed(*value) : int16_t{0}) + 32768);  // offset binary
}

template <typename Sample>
void mix_into(Mixer& mixer, std::span<Sample> buffer) {
    while (const auto cue = take_cue(mixer.cues)) start_effect(mixer.effect, *cue);
    const size_t channels = std::max<uint32_t>(mixer.channels, 1);
    for (size_t at = 0; at < buffer.size(); at += channels) {
        const Sample value = convert(next_frame(mixer), static_cast<Sample*>(nullptr));
        const size_t end = std::min(at + channels, buffer.size());  // the last frame may be short
        std::fill(buffer.begin() + at, buffer.begin() + end, value);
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
