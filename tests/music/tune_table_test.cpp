// SPDX-License-Identifier: MIT
// The generated register table: its layout and the shape of the music it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "music/tune.hpp"

namespace pelko {
namespace {

const uint8_t* frame(uint32_t row) {
    return tune.data() + tune_header_bytes + row * tune_frame_bytes;
}
uint32_t period(uint32_t row, int voice) {
    return frame(row)[2 * voice] + 256u * frame(row)[2 * voice + 1];
}
uint8_t level(uint32_t row, int voice) {
    return frame(row)[amplitude_register + voice];
}

TEST(TuneTable, HeaderHoldsATagAndTheFrameCount) {
    EXPECT_NE(tune[0], 0);
    for (int i = 0; i < 8; ++i) EXPECT_LT(tune[i], 0x80) << "tag byte " << i;
    EXPECT_EQ(tune[8] | tune[9] << 8 | tune[10] << 16 | uint32_t(tune[11]) << 24, tune_frame_count);
    for (int i = 12; i < 16; ++i) EXPECT_EQ(tune[i], 0);
}

TEST(TuneTable, EveryFrameUsesTheThreeTonesOnly) {
    for (uint32_t row = 0; row < tune_frame_count; ++row) {
        SCOPED_TRACE(row);
        const uint8_t* f = frame(row);
        ASSERT_EQ(f[mixer_register], tones_on_noise_off);
        ASSERT_EQ(f[6], 0);   // noise period
        ASSERT_EQ(f[11], 0);  // envelope
        ASSERT_EQ(f[12], 0);
        ASSERT_EQ(f[13], 0);
        ASSERT_EQ(f[14], 0);
        for (int v = 0; v < 3; ++v) {
            ASSERT_EQ(f[2 * v + 1] & 0xF0, 0);
            ASSERT_GE(period(row, v), shortest_period);
            ASSERT_LE(period(row, v), longest_period);
            ASSERT_LT(level(row, v), 16);
        }
    }
}

TEST(TuneTable, VoicesAAndCShareLoudnessAtSlightlyDifferentPitch) {
    for (uint32_t row = 0; row < tune_frame_count; ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(level(row, 0), level(row, 2));
        ASSERT_NE(period(row, 0), period(row, 2));
        // Within about 1 % (17 cents).
        ASSERT_LT(std::abs(int(period(row, 0)) - int(period(row, 2))),
                  int(period(row, 0)) / 100 + 2);
    }
}

TEST(TuneTable, TheMusicHasShape) {
    std::set<uint32_t> melody_pitches;
    std::set<uint32_t> bass_pitches;
    std::set<uint8_t> melody_levels;
    uint32_t bass_below_melody = 0;
    uint32_t both_sounding = 0;
    for (uint32_t row = 0; row < tune_frame_count; ++row) {
        if (level(row, 0) > 0) melody_pitches.insert(period(row, 0) / 8);  // ignore the vibrato
        if (level(row, 1) > 0) bass_pitches.insert(period(row, 1));
        melody_levels.insert(level(row, 0));
        if (level(row, 0) > 0 && level(row, 1) > 0) {
            ++both_sounding;
            if (period(row, 1) > period(row, 0)) ++bass_below_melody;
        }
    }
    EXPECT_GE(melody_pitches.size(), 12u);  // a melody, not a drone
    EXPECT_GE(bass_pitches.size(), 8u);     // a bass line that moves
    EXPECT_GE(melody_levels.size(), 5u);    // loudness changes
    EXPECT_GT(both_sounding, tune_frame_count / 2);
    EXPECT_GT(bass_below_melody, both_sounding * 9 / 10);  // voice B is the lower line
}

TEST(TuneTable, ThePhrasesReturn) {
    // A two-bar phrase (120 frames) of the melody that comes back at least three times.
    auto same_phrase = [](uint32_t a, uint32_t b) {
        for (uint32_t i = 0; i < 120; ++i) {
            if (period(a + i, 0) != period(b + i, 0) ||
                (level(a + i, 0) > 0) != (level(b + i, 0) > 0)) {
                return false;
            }
        }
        return true;
    };
    uint32_t best = 0;
    for (uint32_t start = 0; start + 120 <= tune_frame_count; start += 60) {
        uint32_t returns = 0;
        for (uint32_t other = start + 60; other + 120 <= tune_frame_count; other += 60) {
            if (same_phrase(start, other)) ++returns;
        }
        best = std::max(best, returns);
    }
    EXPECT_GE(best, 3u);
}

TEST(TuneTable, TheLoopJoinsQuietly) {
    // The last frames and the first frames end and begin on the home chord's notes: the
    // final melody note and the first bass note are both E.
    auto is_e = [](uint32_t p) {
        const double semitones = 12.0 * std::log2(chip_clock / 16.0 / p / 440.0) + 5.0;  // from E
        const double nearest = std::round(semitones);
        return std::abs(semitones - nearest) < 0.3 && (int(nearest) % 12 + 12) % 12 == 0;
    };
    EXPECT_TRUE(is_e(period(tune_frame_count - 10, 0)));
    EXPECT_TRUE(is_e(period(0, 1)));
    EXPECT_GT(level(0, 1), 0);
}

}  // namespace
}  // namespace pelko
