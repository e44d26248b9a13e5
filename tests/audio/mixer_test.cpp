// SPDX-License-Identifier: MIT
// The cue channel, the cells and the mixer loop, without a device.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "audio/mixer.hpp"

namespace pelko {
namespace {

constexpr float rate = 44'100.0f;

// Thirty-three cues sent into a 32-slot ring: the 33rd (cue 32 % 12) has no room.
TEST(CueChannel, HoldsThirtyTwoCuesAndDropsTheRest) {
    auto [sender, receiver] = make_cue_channel();
    for (int i = 0; i < 33; ++i) send_cue(sender, SoundCue(i % sound_cue_count));
    for (int i = 0; i < 32; ++i) {
        const auto cue = take_cue(receiver);
        ASSERT_TRUE(cue.has_value()) << i;
        EXPECT_EQ(*cue, SoundCue(i % sound_cue_count)) << "oldest first";
    }
    EXPECT_FALSE(take_cue(receiver).has_value());  // the 33rd was dropped
    // Room again once the receiver has caught up, across the ring's wrap.
    for (int round = 0; round < 3; ++round) {
        send_cue(sender, SoundCue::Bell);
        EXPECT_EQ(take_cue(receiver), SoundCue::Bell);
    }
}

TEST(CueChannel, CuesAreDroppedOnceTheReceiverIsGone) {
    auto [sender, receiver] = make_cue_channel();
    // Keeps the shared channel alive after close so its sent count can still be read.
    const auto channel = sender.channel;
    receiver.close();
    send_cue(sender, SoundCue::Jump);
    EXPECT_EQ(channel->sent.load(), 0u);
    send_cue(CueSender{}, SoundCue::Jump);  // no channel at all: nothing happens
}

// One mixer and the sender end of its channel. The cells are shared with the mixer through the
// shared_ptr, so a test can change volume, ducking or mute between buffers.
struct Rig {
    CueSender sender;
    std::shared_ptr<AudioCells> cells = std::make_shared<AudioCells>();
    Mixer mixer;

    explicit Rig(uint32_t channels = 1) {
        auto ends = make_cue_channel();
        sender = std::move(ends.sender);
        mixer = make_mixer(std::move(ends.receiver), cells, channels, rate);
    }
    // `samples` counts values, not frames: with two channels, 2 values make one frame.
    std::vector<float> mix(size_t samples) {
        std::vector<float> out(samples);
        mix_buffer(mixer, std::span(out));
        return out;
    }
};

TEST(Mixer, StartsWithASilentEffectAndFullDuckGain) {
    Rig rig;
    EXPECT_EQ(rig.mixer.effect.remaining, 0.0f);
    EXPECT_EQ(rig.mixer.effect.frequency, 440.0f);
    EXPECT_EQ(rig.mixer.effect.cue, SoundCue::Land);
    EXPECT_EQ(rig.mixer.effect.noise_state, 0x12345678u);
    EXPECT_EQ(rig.mixer.duck_gain, 1.0f);
    EXPECT_EQ(rig.mixer.music.row, 0u);
}

TEST(Mixer, OfTwoCuesInOneBufferOnlyTheSecondIsHeard) {
    // Music at volume 0 adds exactly nothing, so the output can be compared bit for bit with a
    // lone effect voice.
    Rig rig;
    rig.cells->music_volume = 0;  // effects only
    send_cue(rig.sender, SoundCue::Jump);
    // Both cues are taken before any sample is played, so the coin replaces the jump while the
    // phase is still 0, like the fresh coin voice it is compared with.
    send_cue(rig.sender, SoundCue::Coin);
    const auto out = rig.mix(4000);
    EffectVoice coin;
    start_effect(coin, SoundCue::Coin);
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_EQ(out[i], next_effect_sample(coin, rate)) << i;
    }
    EXPECT_EQ(rig.mixer.effect.cue, SoundCue::Coin);
}

TEST(Mixer, EffectsIgnoreTheVolumeAndTheDucking) {
    Rig rig;
    rig.cells->music_volume = 0;
    rig.cells->music_ducked = 1;
    send_cue(rig.sender, SoundCue::Rumble);
    const auto out = rig.mix(20'000);
    EffectVoice rumble;
    start_effect(rumble, SoundCue::Rumble);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], next_effect_sample(rumble, rate));
}

TEST(Mixer, DuckingGlidesTheMusicDownToOneFifth) {
    Rig plain;
    Rig ducked;
    plain.mix(44'100 * 2);  // past the fade-in
    ducked.mix(44'100 * 2);
    ducked.cells->music_ducked = 1;
    // From the plain loop below, each frame closes 1/(rate × 0.04) of the gap to the target. That
    // is a 0.04 s time constant: 44,100 / 25 = 1764 frames.
    plain.mix(44'100 / 25);  // one time constant
    ducked.mix(44'100 / 25);
    // After one time constant the gain is 0.2 + 0.8 × e⁻¹ ≈ 0.494.
    EXPECT_NEAR(ducked.mixer.duck_gain, 0.2f + 0.8f * std::exp(-1.0f), 0.01f);
    const auto full = plain.mix(44'100);
    const auto low = ducked.mix(44'100);
    EXPECT_NEAR(ducked.mixer.duck_gain, 0.2f, 1e-4f);
    // Only the second half is compared: by then, more than 12 time constants in, the gain is 0.2
    // to well within 1e-6 of the signal.
    for (size_t i = 22'050; i < full.size(); ++i) ASSERT_NEAR(low[i], full[i] * 0.2f, 1e-6f);
    ducked.cells->music_ducked = 0;
    ducked.mix(44'100);
    EXPECT_NEAR(ducked.mixer.duck_gain, 1.0f, 1e-4f);
}

TEST(Mixer, MutedBuffersAreSilenceOfEachTypeAndTheMusicRunsOn) {
    Rig muted;
    Rig reference;
    muted.mix(44'100);
    reference.mix(44'100);
    muted.cells->muted = 1;
    send_cue(muted.sender, SoundCue::Fanfare);
    send_cue(reference.sender, SoundCue::Fanfare);

    // Filled with 1s first, so that each buffer shows every value being written.
    std::vector<float> f(1000, 1.0f);
    std::vector<int16_t> s(1000, 1);
    std::vector<uint16_t> u(1000, 1);
    mix_buffer(muted.mixer, std::span(f));
    mix_buffer(muted.mixer, std::span(s));
    mix_buffer(muted.mixer, std::span(u));
    for (size_t i = 0; i < 1000; ++i) {
        ASSERT_EQ(f[i], 0.0f);
        ASSERT_EQ(s[i], 0);
        // Unsigned silence is the midpoint, 32768, not 0.
        ASSERT_EQ(u[i], 32768);
    }
    // Three muted buffers of 1000 played 3000 samples, so the reference plays 3000 too and both
    // mixers stand at the same point.
    reference.mix(3000);

    // Unmuted: the music and the fanfare that began while muted carry on in step.
    muted.cells->muted = 0;
    const auto after = muted.mix(5000);
    const auto expected = reference.mix(5000);
    EXPECT_EQ(after, expected);
    EXPECT_GT(std::abs(after[100]), 0.0f);
}

TEST(Mixer, EveryChannelOfAFrameGetsTheSameValue) {
    for (const uint32_t channels : {1u, 2u, 6u}) {
        SCOPED_TRACE(channels);
        Rig mono(1);
        Rig many(channels);
        send_cue(mono.sender, SoundCue::Bell);
        send_cue(many.sender, SoundCue::Bell);
        mono.mix(44'100);
        // The same 44,100 frames in both rigs, so both bells are at the same point when the
        // compared buffers begin.
        many.mix(44'100 * channels);
        const size_t frames = 1001;
        const auto one = mono.mix(frames);
        // A buffer that ends inside a frame: the short last frame is filled too.
        const auto out = many.mix(frames * channels - (channels > 1 ? 1 : 0));
        // Sample i belongs to frame i / channels. With 2 channels the buffer holds 2001 values,
        // and the last frame has only one.
        for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], one[i / channels]) << i;
    }
}

TEST(Mixer, IntegerBuffersHoldTheFloatValueScaledAndTruncated) {
    Rig as_float;
    Rig as_signed;
    Rig as_unsigned;
    for (Rig* rig : {&as_float, &as_signed, &as_unsigned}) {
        rig->cells->music_volume = 100;
        send_cue(rig->sender, SoundCue::Solve);
    }
    std::vector<float> f(60'000);
    std::vector<int16_t> s(60'000);
    std::vector<uint16_t> u(60'000);
    mix_buffer(as_float.mixer, std::span(f));
    mix_buffer(as_signed.mixer, std::span(s));
    mix_buffer(as_unsigned.mixer, std::span(u));
    int loud = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        // For example 0.5 gives 16384 signed and 16384 + 32768 = 49152 unsigned. Truncation, not
        // rounding, so −0.6 of a step gives 0.
        const int expected = int(std::trunc(f[i] * 32768.0f));
        ASSERT_EQ(s[i], expected) << i;
        ASSERT_EQ(int(u[i]), expected + 32768) << i;
        if (std::abs(expected) > 2000) ++loud;
    }
    // More than 1000 samples past ±2000 show that the comparison covered loud values, not just
    // near-silence.
    EXPECT_GT(loud, 1000);
}

}  // namespace
}  // namespace pelko

namespace pelko {
namespace {

// The mixer's loop written out plainly, one frame at a time.
struct PlainMixer {
    MusicPlayer music;
    EffectVoice effect;
    // Starts at full gain, like make_mixer's mixer.
    float duck_gain = 1.0f;

    template <typename Sample>
    void mix(const AudioCells& cells, uint32_t channels, std::span<Sample> buffer) {
        // A frame is `channels` values, so `at` steps one frame at a time. A buffer whose length
        // is not a multiple ends with a short frame, and the next buffer starts a fresh frame.
        for (size_t at = 0; at < buffer.size(); at += channels) {
            // The effect and the music are played even when muted, which keeps both in step.
            const float e = next_effect_sample(effect, rate);
            const float target = cells.music_ducked != 0 ? 0.2f : 1.0f;
            // At 44.1 kHz the step is 1/1764 of the gap. The min caps the step at the whole gap
            // once rate × 0.04 falls below 1, below 25 Hz.
            duck_gain += std::min(1.0f / (rate * 0.04f), 1.0f) * (target - duck_gain);
            const float m = next_music_sample(music, rate, cells.music_volume) * duck_gain;
            const float value = e + m;
            // Kept to the int16 range before either integer form is made.
            const float scaled = std::clamp(value * 32768.0f, -32768.0f, 32767.0f);
            Sample sample{};
            if constexpr (std::is_same_v<Sample, float>) {
                sample = cells.muted != 0 ? 0.0f : value;
            } else if constexpr (std::is_same_v<Sample, int16_t>) {
                sample = cells.muted != 0 ? int16_t{0} : int16_t(scaled);
            } else {
                // Shifts the signed value up by 32768: −32768 becomes 0, 0 becomes 32768 and 32767
                // becomes 65535.
                sample = uint16_t((cells.muted != 0 ? 0 : int32_t(int16_t(scaled))) + 32768);
            }
            for (size_t c = at; c < std::min(at + channels, buffer.size()); ++c) buffer[c] = sample;
        }
    }
};

// The mixer against the plain loop, to the bit, for every sample type and
// several channel counts, over buffers of odd lengths with cues (the bell
// among them), ducking, mute and volume changing between them.
TEST(Mixer, ChunkedMixingMatchesThePlainLoopToTheBit) {
    for (const uint32_t channels : {1u, 2u, 3u}) {
        SCOPED_TRACE(channels);
        Rig rig(channels);
        PlainMixer plain;
        for (int round = 0; round < 60; ++round) {
            // Steps through the cues five at a time. Five and twelve share no factor, so all
            // twelve come up.
            const auto cue = SoundCue((round * 5) % sound_cue_count);
            // No cue one round in four. Some rounds send two cues, where the second replaces the
            // first before any sample plays.
            if (round % 4 != 3) {
                send_cue(rig.sender, cue);
                start_effect(plain.effect, cue);
            }
            if (round % 6 == 0) {
                send_cue(rig.sender, SoundCue::Bell);
                start_effect(plain.effect, SoundCue::Bell);
            }
            rig.cells->music_ducked = round % 9 < 4 ? 1 : 0;
            rig.cells->muted = round % 13 == 5 ? 1 : 0;
            rig.cells->music_volume = uint8_t((round * 37) % 130);
            // Lengths from 257 up to over 6300, e.g. 257 + 1011 + 8 = 1276 in round 8. With 3
            // channels that is 425 frames and one short frame.
            const size_t length = 257 + 1011 * size_t(round % 7) + size_t(round);
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << length);
            switch (round % 3) {
                case 0: {
                    std::vector<float> got(length), expected(length);
                    mix_buffer(rig.mixer, std::span(got));
                    plain.mix(*rig.cells, channels, std::span(expected));
                    // memcmp demands identical bits, so even a 0.0 against a −0.0 would fail.
                    ASSERT_EQ(0, std::memcmp(got.data(), expected.data(), length * sizeof(float)));
                    break;
                }
                case 1: {
                    std::vector<int16_t> got(length), expected(length);
                    mix_buffer(rig.mixer, std::span(got));
                    plain.mix(*rig.cells, channels, std::span(expected));
                    ASSERT_EQ(got, expected);
                    break;
                }
                default: {
                    std::vector<uint16_t> got(length), expected(length);
                    mix_buffer(rig.mixer, std::span(got));
                    plain.mix(*rig.cells, channels, std::span(expected));
                    ASSERT_EQ(got, expected);
                    break;
                }
            }
        }
    }
}

}  // namespace
}  // namespace pelko
