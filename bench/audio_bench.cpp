// SPDX-License-Identifier: MIT
// Synthesis speed of the tune and the effects, as a multiple of real time at 44.1 kHz
// (the "x_realtime" counter: 1 means just fast enough for the device).
#include <benchmark/benchmark.h>

#include <vector>

#include "audio/effects.hpp"
#include "audio/mixer.hpp"
#include "music/tune.hpp"

namespace {

constexpr float rate = 44'100.0f;
constexpr int block = 4096;

void report_realtime(benchmark::State& state, int64_t samples) {
    state.SetItemsProcessed(samples);
    state.counters["x_realtime"] =
        benchmark::Counter(double(samples) / rate, benchmark::Counter::kIsRate);
}

void BM_MusicSamples(benchmark::State& state) {
    pelko::MusicPlayer player;
    int64_t samples = 0;
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < block; ++i) sum += pelko::next_music_sample(player, rate, 30);
        benchmark::DoNotOptimize(sum);
        samples += block;
    }
    report_realtime(state, samples);
}
BENCHMARK(BM_MusicSamples);

// The same samples a block at a time, as the mixer and the WAV export take them.
void BM_MusicBlock(benchmark::State& state) {
    pelko::MusicPlayer player;
    std::vector<float> out(block);
    int64_t samples = 0;
    for (auto _ : state) {
        pelko::fill_music(player, rate, 30, std::span(out));
        benchmark::DoNotOptimize(out.data());
        samples += block;
    }
    report_realtime(state, samples);
}
BENCHMARK(BM_MusicBlock);

// One effect replayed back to back; the argument is the cue.
void BM_EffectSamples(benchmark::State& state) {
    const auto cue = pelko::SoundCue(state.range(0));
    pelko::EffectVoice voice;
    int64_t samples = 0;
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < block; ++i) {
            if (voice.remaining <= 0.0f) pelko::start_effect(voice, cue);
            sum += pelko::next_effect_sample(voice, rate);
        }
        benchmark::DoNotOptimize(sum);
        samples += block;
    }
    report_realtime(state, samples);
}
BENCHMARK(BM_EffectSamples)->DenseRange(0, pelko::sound_cue_count - 1);

// The whole callback: music and one effect sounding throughout (the
// argument is its cue), stereo 16-bit output.
void BM_MixerBufferStereo16(benchmark::State& state) {
    const auto cue = pelko::SoundCue(state.range(0));
    auto [sender, receiver] = pelko::make_cue_channel();
    auto cells = std::make_shared<pelko::AudioCells>();
    pelko::Mixer mixer = pelko::make_mixer(std::move(receiver), cells, 2, rate);
    std::vector<int16_t> buffer(2 * block);
    int64_t frames = 0;
    for (auto _ : state) {
        if (mixer.effect.remaining <= 0.0f) pelko::send_cue(sender, cue);
        pelko::mix_buffer(mixer, std::span(buffer));
        benchmark::DoNotOptimize(buffer.data());
        frames += block;
    }
    report_realtime(state, frames);
}
BENCHMARK(BM_MixerBufferStereo16)->DenseRange(0, pelko::sound_cue_count - 1);

}  // namespace
