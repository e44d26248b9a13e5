// SPDX-License-Identifier: MIT
// The tune's player: timing, the loop, the gain glide and the voice arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "music/tune.hpp"

namespace pelko {
namespace {

constexpr float rate = 44'100.0f;

uint8_t* frame_of(TuneTable& table, uint32_t row) {
    return table.data() + tune_header_bytes + row * tune_frame_bytes;
}

// A table whose every frame holds the same registers.
std::unique_ptr<TuneTable> steady_table(uint16_t period_a, uint8_t level_a, uint8_t mixer) {
    auto table = std::make_unique<TuneTable>();
    table->fill(0);
    for (uint32_t row = 0; row < tune_frame_count; ++row) {
        uint8_t* frame = frame_of(*table, row);
        frame[0] = uint8_t(period_a & 0xFF);
        frame[1] = uint8_t(period_a >> 8);
        frame[2] = frame[4] = 100;
        frame[mixer_register] = mixer;
        frame[amplitude_register] = level_a;
    }
    return table;
}

// The sixteen output levels of the sound chip, by amplitude nibble, as the
// tune was written for them: a lone voice at level n settles at +-level / 3
// times the gain of 0.15 at volume 100.
TEST(MusicPlayer, AmplitudeNibblesPlayTheChipsSixteenLevels) {
    constexpr std::array<float, 16> chip_levels{
        0.0f,    0.0047f, 0.0077f, 0.0109f, 0.0169f, 0.0252f, 0.0378f, 0.0555f,
        0.0797f, 0.1121f, 0.1585f, 0.2258f, 0.3162f, 0.4467f, 0.6309f, 1.0f};
    for (uint8_t level = 0; level < 16; ++level) {
        SCOPED_TRACE(int(level));
        const auto table = steady_table(1000, level, 0x3E);  // voice A alone
        MusicPlayer player;
        while (player.row < 60) next_music_sample(player, *table, rate, 100);  // past the fade-in
        const float sample = next_music_sample(player, *table, rate, 100);
        const float expected = chip_levels[level] / 3.0f * 0.15f;
        EXPECT_NEAR(std::abs(sample), expected, expected * 1e-4f);  // the gain glide's tail
    }
}

TEST(MusicPlayer, FirstSampleOfAFreshPlayerIsSilent) {
    MusicPlayer player;
    EXPECT_EQ(next_music_sample(player, rate, 100), 0.0f);
    EXPECT_EQ(player.row, 0u);
    EXPECT_GT(player.gain, 0.0f);  // the glide has begun
}

TEST(MusicPlayer, MovesOnOneFrameEvery882SamplesAt44100) {
    MusicPlayer player;
    uint64_t samples = 0;
    while (player.row == 0) {
        next_music_sample(player, rate, 30);
        ++samples;
    }
    // 882 steps of 50/44100 add up to 1 within rounding, so the row turns on step 882 or 883.
    EXPECT_GE(samples, 882u);
    EXPECT_LE(samples, 883u);
    while (player.row < 10) {
        next_music_sample(player, rate, 30);
        ++samples;
    }
    EXPECT_NEAR(double(samples), 10 * 882.0, 2.0);
}

TEST(MusicPlayer, LoopsBackToRowZeroWithPhasesZeroAfterTwoMinutes) {
    MusicPlayer player;
    uint64_t samples = 0;
    uint64_t last_row = 0;
    for (;;) {
        next_music_sample(player, rate, 30);
        ++samples;
        if (player.row < last_row) break;
        last_row = player.row;
    }
    EXPECT_EQ(last_row, tune_frame_count - 1);
    EXPECT_NEAR(double(samples), 120.0 * 44'100.0, 10.0);
    EXPECT_EQ(player.row, 0u);
    EXPECT_EQ(player.phase[0], 0.0);
    EXPECT_EQ(player.phase[1], 0.0);
    EXPECT_EQ(player.phase[2], 0.0);
}

TEST(MusicPlayer, OneVoiceAtFullLevelGivesPlusMinusOneTwentiethAtVolume100) {
    // Voice A at level 15 and period 1000 (about 111 Hz); B and C switched off.
    auto table = steady_table(1000, 15, tones_on_noise_off | 0b110);
    MusicPlayer player;
    player.row = 200;  // past the fade-in
    for (int i = 0; i < 4410; ++i) next_music_sample(player, *table, rate, 100);
    float high = 0.0f;
    float low = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        const float x = next_music_sample(player, *table, rate, 100);
        high = std::max(high, x);
        low = std::min(low, x);
        EXPECT_NEAR(std::abs(x), 0.05f, 1e-5f);
    }
    EXPECT_NEAR(high, 0.05f, 1e-5f);
    EXPECT_NEAR(low, -0.05f, 1e-5f);
}

TEST(MusicPlayer, PeriodZeroPlaysAsPeriodOne) {
    auto zero = steady_table(0, 15, tones_on_noise_off | 0b110);
    auto one = steady_table(1, 15, tones_on_noise_off | 0b110);
    MusicPlayer a;
    MusicPlayer b;
    a.row = b.row = 300;
    for (int i = 0; i < 2000; ++i) {
        const float x = next_music_sample(a, *zero, rate, 100);
        const float y = next_music_sample(b, *one, rate, 100);
        ASSERT_TRUE(std::isfinite(x));
        ASSERT_EQ(x, y) << "sample " << i;
    }
    EXPECT_EQ(a.phase[0], b.phase[0]);
}

TEST(MusicPlayer, PhasesRunOnWhileAVoiceIsSwitchedOff) {
    auto off = steady_table(500, 15, tones_on_noise_off | 0b111);
    MusicPlayer player;
    player.row = 300;
    for (int i = 0; i < 100; ++i) EXPECT_EQ(next_music_sample(player, *off, rate, 100), 0.0f);
    EXPECT_NEAR(player.phase[0], std::fmod(100 * chip_clock / (16.0 * 500 * 44'100.0), 1.0), 1e-9);
}

TEST(MusicPlayer, GainGlidesTowardsTheVolumeAndAwayWhenItDrops) {
    MusicPlayer player;
    for (int i = 0; i < 4410; ++i)
        next_music_sample(player, rate, 100);  // 0.1 s = 10 time constants
    EXPECT_NEAR(player.gain, 0.15f, 0.0001f);
    // Volume 0: after one time constant the gain has fallen by about 1 - 1/e, not all at once.
    for (int i = 0; i < 441; ++i) next_music_sample(player, rate, 0);
    EXPECT_NEAR(player.gain, 0.15f * std::exp(-1.0f), 0.002f);
    for (int i = 0; i < 4410; ++i) next_music_sample(player, rate, 0);
    EXPECT_LT(player.gain, 0.0001f);
}

TEST(MusicPlayer, VolumeAbove100CountsAs100) {
    MusicPlayer loud;
    MusicPlayer full;
    for (int i = 0; i < 50'000; ++i) {
        ASSERT_EQ(next_music_sample(loud, rate, 255), next_music_sample(full, rate, 100));
    }
}

TEST(MusicPlayer, FadesInOverTheFirstSecondAndOutOverTheLastTwo) {
    auto table = steady_table(1000, 15, tones_on_noise_off | 0b110);
    auto settled_peak = [&](uint64_t row) {
        MusicPlayer player;
        player.gain = 0.15f;  // settled at volume 100
        player.row = row;
        float peak = 0.0f;
        for (int i = 0; i < 800; ++i) {
            peak = std::max(peak, std::abs(next_music_sample(player, *table, rate, 100)));
        }
        return peak;
    };
    EXPECT_NEAR(settled_peak(25), 0.05f * 0.5f, 1e-5f);
    EXPECT_NEAR(settled_peak(50), 0.05f, 1e-5f);
    EXPECT_NEAR(settled_peak(5899), 0.05f, 1e-5f);
    EXPECT_NEAR(settled_peak(5949), 0.05f * 0.5f, 1e-5f);
    EXPECT_EQ(settled_peak(5999), 0.0f);
}

}  // namespace
}  // namespace pelko

namespace pelko {
namespace {

// The player's rules written out plainly, one sample at a time with every
// division and floor in place: what the cached and block players must match.
float plain_music_sample(MusicPlayer& player, const TuneTable& table, float sample_rate,
                         uint8_t volume) {
    const uint64_t r = player.row;
    const uint8_t* frame = table.data() + tune_header_bytes + r * tune_frame_bytes;
    float sum = 0.0f;
    for (uint32_t voice = 0; voice < 3; ++voice) {
        uint32_t period = frame[2 * voice] + 256u * (frame[2 * voice + 1] & 0x0Fu);
        if (period == 0) period = 1;
        double& phase = player.phase[voice];
        phase += chip_clock / (16.0 * period * double(sample_rate));
        phase -= std::floor(phase);
        if ((frame[mixer_register] & (1u << voice)) == 0) {
            const float level = amplitude_levels[frame[amplitude_register + voice] & 0x0Fu];
            sum += phase < 0.5 ? level : -level;
        }
    }
    const float target = float(std::min<uint8_t>(volume, 100)) / 100.0f * 0.15f;
    player.gain += std::min(1.0f / (sample_rate * 0.01f), 1.0f) * (target - player.gain);
    player.tick += 50.0 / double(sample_rate);
    if (player.tick >= 1.0) {
        player.tick -= 1.0;
        if (++player.row == tune_frame_count) {
            player.row = 0;
            player.phase = {};
        }
    }
    return sum / 3.0f * player.gain * std::min(float(r) / 50.0f, 1.0f) *
           std::min(float(tune_frame_count - 1 - r) / 100.0f, 1.0f);
}

bool same_state(const MusicPlayer& a, const MusicPlayer& b) {
    return a.row == b.row && a.tick == b.tick && a.phase == b.phase &&
           std::memcmp(&a.gain, &b.gain, sizeof a.gain) == 0;
}

// Both players against the plain rules, to the bit: across row changes and the
// loop's end, at several rates, with the volume changing, voices switching off
// and on, a period of 0, another table and a player moved by hand.
TEST(MusicPlayer, CachedAndBlockPlayersGiveThePlainRulesSamplesToTheBit) {
    auto mixed = std::make_unique<TuneTable>(tune);
    for (uint32_t row = 0; row < tune_frame_count; row += 7) {
        uint8_t* frame = frame_of(*mixed, row);
        frame[0] = frame[1] = 0;                          // period 0 now and then
        frame[mixer_register] = uint8_t(0x38 | row % 8);  // voices off in turn
    }
    struct Case {
        const char* name;
        const TuneTable* table;
        float rate;
        uint64_t start_row;
    };
    const std::array<Case, 5> cases{{
        {"the tune at 44.1 kHz", &tune, 44'100.0f, 0},
        {"the tune at 48 kHz over the loop", &tune, 48'000.0f, 5990},
        {"a mixed table at 22.05 kHz", mixed.get(), 22'050.0f, 100},
        {"a mixed table at 8 kHz", mixed.get(), 8'000.0f, 3000},
        {"a slow rate, rows every few samples", &tune, 200.0f, 5000},
    }};
    constexpr std::array<uint8_t, 6> volumes{30, 30, 100, 0, 255, 45};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MusicPlayer plain, single, block;
        plain.row = single.row = block.row = c.start_row;
        std::vector<float> out;
        for (size_t part = 0; part < volumes.size() * 2; ++part) {
            const uint8_t volume = volumes[part % volumes.size()];
            const size_t count = 1500 + 977 * part;
            out.resize(count);
            fill_music(block, *c.table, c.rate, volume, std::span(out));
            for (size_t i = 0; i < count; ++i) {
                const float expected = plain_music_sample(plain, *c.table, c.rate, volume);
                const float got = next_music_sample(single, *c.table, c.rate, volume);
                ASSERT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << part << ":" << i;
                ASSERT_EQ(std::memcmp(&expected, &out[i], sizeof got), 0) << part << ":" << i;
            }
            ASSERT_TRUE(same_state(plain, single));
            ASSERT_TRUE(same_state(plain, block));
        }
        // Moved by hand between calls: the caches must not hold on to the old row.
        plain.row = single.row = block.row = (c.start_row + 1234) % tune_frame_count;
        plain.gain = single.gain = block.gain = 0.07f;
        out.resize(3000);
        fill_music(block, *c.table, c.rate, 60, std::span(out));
        for (size_t i = 0; i < out.size(); ++i) {
            const float expected = plain_music_sample(plain, *c.table, c.rate, 60);
            ASSERT_EQ(expected, next_music_sample(single, *c.table, c.rate, 60)) << i;
            ASSERT_EQ(expected, out[i]) << i;
        }
    }
}

}  // namespace
}  // namespace pelko
