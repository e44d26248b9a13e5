// SPDX-License-Identifier: MIT
// The tune: the register table the build generates from the score, and the player that
// turns it into samples; knows nothing of devices or files.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>

namespace pelko {

// The table: an 8-byte tag, the frame count, four zero bytes, then one 15-byte frame of
// sound-chip registers per 1/50 s.
inline constexpr uint32_t tune_frame_count = 6000;  // 120 s at 50 frames per second
inline constexpr uint32_t tune_frame_bytes = 15;
inline constexpr uint32_t tune_header_bytes = 16;
inline constexpr uint32_t tune_size = tune_header_bytes + tune_frame_count * tune_frame_bytes;
static_assert(tune_size == 90'016);

using TuneTable = std::array<uint8_t, tune_size>;

// Register bytes within a frame.
inline constexpr uint32_t tone_period_low = 0;     // + 2 x voice; the high byte follows it
inline constexpr uint32_t mixer_register = 7;      // bit v set = tone of voice v off
inline constexpr uint32_t amplitude_register = 8;  // + voice; level in the low nibble

inline constexpr double chip_clock =
    1'773'450.0;                                 // Hz; a tone of period P sounds at clock / (16 P)
inline constexpr double tune_frame_rate = 50.0;  // frames per second
inline constexpr uint8_t tones_on_noise_off = 0x38;
// The tune keeps its tone periods inside this range (about 374 Hz down to 30.5 Hz).
inline constexpr uint16_t shortest_period = 296;
inline constexpr uint16_t longest_period = 3632;

// The chip's logarithmic output level for each amplitude nibble.
inline constexpr std::array<float, 16> amplitude_levels{
    0.0f,    0.0047f, 0.0077f, 0.0109f, 0.0169f, 0.0252f, 0.0378f, 0.0555f,
    0.0797f, 0.1121f, 0.1585f, 0.2258f, 0.3162f, 0.4467f, 0.6309f, 1.0f,
};

// Built from src/music/tune.score at build time.
extern const TuneTable tune;

// What the samples of one row share: worked out once when the row, the table or
// the sample rate changes, not for every sample. Not part of the playback
// state: a player with an empty cache plays exactly the same samples.
struct MusicRowCache {
    const TuneTable* table = nullptr;  // the cache is empty while this is null
    uint64_t row = 0;
    float sample_rate = 0.0f;
    std::array<double, 3> step{};  // each voice's phase advance per sample
    // The voices' sum over 3 for each combination of halves of their cycles:
    // bit v of the index set when voice v is in its negative half.
    std::array<float, 8> third_of_sum{};
    float fade_in = 0.0f, fade_out = 0.0f;
    double tick_step = 0.0;  // 50 / sample rate
    float glide = 0.0f;      // the gain glide's share per sample
    uint8_t volume = 0;
    float target = 0.0f;  // the gain the glide heads for at `volume`
    // A gain the glide has been seen to leave unchanged: it stays there until
    // the target or the glide changes. NaN while none is known.
    float settled_gain = std::numeric_limits<float>::quiet_NaN();
};

// One playback of the tune; everything starts at zero.
struct MusicPlayer {
    uint64_t row = 0;               // current frame, 0..5999
    double tick = 0.0;              // fraction of the current frame elapsed, 0..1
    std::array<double, 3> phase{};  // voices A, B, C: position in the square-wave cycle, 0..1
    float gain = 0.0f;              // smoothed music gain
    MusicRowCache cache;
};

// One sample (about -0.15..0.15) of the tune at `volume` percent (above 100 counts as
// 100), advancing the player by 1 / sample_rate seconds.
float next_music_sample(MusicPlayer& player, float sample_rate, uint8_t volume);
// The same, playing another table of the same layout.
float next_music_sample(MusicPlayer& player, const TuneTable& table, float sample_rate,
                        uint8_t volume);

// Consecutive samples at one volume: the same as calling next_music_sample for
// each element of `out` in turn, to the bit, without the per-call work.
void fill_music(MusicPlayer& player, float sample_rate, uint8_t volume, std::span<float> out);
void fill_music(MusicPlayer& player, const TuneTable& table, float sample_rate, uint8_t volume,
                std::span<float> out);

}  // namespace pelko
