// SPDX-License-Identifier: MIT
// The effect voice: sweeps, stepped tunes, the rumble's noise, the bell and cut-offs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "audio/effects.hpp"
#include "support/golden_sound.hpp"
#include "world/bit_cast.hpp"

namespace pelko {
namespace {

// The rate nearly every test here runs at; bell_samples builds its table at it, and one step below
// uses 48 kHz to leave that table's rate.
constexpr float rate = 44'100.0f;

EffectVoice started(SoundCue cue) {
    EffectVoice voice;
    start_effect(voice, cue);
    return voice;
}

// The pitch the next sample plays, read from how far it moves the phase.
float pitch_of_next_sample(EffectVoice& voice) {
    // Before each sample the phase lies in [0, 1); one sample moves it by pitch / rate. At 440 Hz
    // that is 440 / 44100, about 0.00998 of a cycle.
    const float before = voice.phase;
    next_effect_sample(voice, rate);
    float step = voice.phase - before;
    // The phase wrapped past 1 during this sample, so add back the lost cycle. This assumes less
    // than one cycle per sample, that is a pitch below the rate.
    if (step < 0.0f) step += 1.0f;
    return step * rate;
}

// Plays int(seconds * rate) samples, so 0.1 s is about 4410. Times are rounded down, and each
// pitch_of_next_sample call also uses up one sample.
void run_for(EffectVoice& voice, float seconds) {
    for (int i = 0; i < int(seconds * rate); ++i) next_effect_sample(voice, rate);
}

// Each cue starts the voice from its row of the sound design: pitch, length
// and sweep, written out here rather than read from the game's own table.
TEST(EffectVoice, EveryCueStartsFromItsDesignedRow) {
    // One expected row per cue: all twelve cues, in SoundCue order.
    struct Row {
        SoundCue cue;
        float frequency;  // Hz
        float duration;   // seconds
        float slope;      // Hz per second
    };
    constexpr std::array<Row, 12> design{{
        {SoundCue::Jump, 260.0f, 0.19f, 1900.0f},
        {SoundCue::Land, 110.0f, 0.07f, -700.0f},
        {SoundCue::TumbleLand, 170.0f, 0.22f, -400.0f},
        {SoundCue::Take, 740.0f, 0.12f, 1200.0f},
        {SoundCue::Drop, 370.0f, 0.09f, -1700.0f},
        {SoundCue::Solve, 520.0f, 0.6f, 950.0f},
        {SoundCue::LoseShell, 523.0f, 1.15f, 0.0f},
        {SoundCue::Rise, 260.0f, 0.4f, 900.0f},
        {SoundCue::Coin, 1100.0f, 0.15f, 1800.0f},
        {SoundCue::Fanfare, 523.0f, 4.2f, 0.0f},
        {SoundCue::Rumble, 75.0f, 0.7f, -45.0f},
        {SoundCue::Bell, 523.25f, 1.25f, 0.0f},
    }};
    for (const Row& row : design) {
        SCOPED_TRACE(int(row.cue));
        EffectVoice voice;
        // Set before the start so the test can show that start_effect leaves the phase alone.
        voice.phase = 0.25f;
        start_effect(voice, row.cue);
        EXPECT_EQ(voice.cue, row.cue);
        EXPECT_EQ(voice.frequency, row.frequency);
        EXPECT_EQ(voice.duration, row.duration);
        EXPECT_EQ(voice.remaining, row.duration);
        EXPECT_EQ(voice.slope, row.slope);
        EXPECT_EQ(voice.phase, 0.25f);  // a restart keeps the wave's phase
    }
}

TEST(EffectVoice, IsSilentUntilTheFirstCue) {
    // A fresh voice has nothing remaining, so each sample is 0 and the phase does not move.
    EffectVoice voice;
    for (int i = 0; i < 100; ++i) EXPECT_EQ(next_effect_sample(voice, rate), 0.0f);
    EXPECT_EQ(voice.phase, 0.0f);
}

TEST(EffectVoice, EveryCueLastsItsDurationStaysInRangeAndFadesOut) {
    // Walks the game's own table, so a cue added there is checked here too.
    for (const EffectSound& sound : effect_sounds) {
        SCOPED_TRACE(int(sound.cue));
        EffectVoice voice = started(sound.cue);
        std::vector<float> samples;
        // Capped at 500,000 samples so a voice that never ends fails instead of hanging; x starts
        // at 1 only so the loop has a value before the first sample.
        for (float x = 1.0f; samples.size() < 500'000;) {
            x = next_effect_sample(voice, rate);
            // The voice's end is taken as the first silent sample once the countdown is over. A
            // nonzero sample after the countdown is still counted.
            if (voice.remaining <= 0.0f && x == 0.0f) break;
            samples.push_back(x);
        }
        // `remaining` counts down in 32-bit floats: long effects drift by a few hundredths
        // of a percent.
        const double expected = sound.duration * 44'100.0;
        // Tolerance is the larger of 2 samples and 0.1%. The fanfare expects 4.2 × 44100 = 185,220
        // samples, so it may be 185 off.
        EXPECT_NEAR(double(samples.size()), expected, std::max(2.0, expected * 0.001));
        float first_peak = 0.0f;
        float last_peak = 0.0f;
        const size_t tenth = samples.size() / 10;
        for (size_t i = 0; i < samples.size(); ++i) {
            // No effect may go beyond 0.22 on its own, which leaves headroom when the music is
            // added.
            ASSERT_LE(std::abs(samples[i]), 0.22f);
            if (i < tenth) first_peak = std::max(first_peak, std::abs(samples[i]));
            if (i >= samples.size() - tenth) last_peak = std::max(last_peak, std::abs(samples[i]));
        }
        // The opening tenth must be audible, and the closing tenth must peak below 30% of it: the
        // sound fades rather than stopping at full level.
        EXPECT_GT(first_peak, 0.01f);
        EXPECT_LT(last_peak, first_peak * 0.3f);
        // Once finished, the voice stays silent.
        for (int i = 0; i < 10; ++i) EXPECT_EQ(next_effect_sample(voice, rate), 0.0f);
    }
}

struct Sweep {
    SoundCue cue;
    float start_hz;
    float end_hz;
};

TEST(EffectVoice, SweepsEndWhereTheSlopeLeadsThem) {
    // Each end is start + slope × duration. Jump: 260 + 1900 × 0.19 = 621. Drop: 370 − 1700 × 0.09
    // = 217. Rumble: 75 − 45 × 0.7 = 43.5. Coin: 1100 + 1800 × 0.15 = 1370.
    constexpr std::array<Sweep, 4> sweeps{{
        {.cue = SoundCue::Jump, .start_hz = 260.0f, .end_hz = 621.0f},
        {.cue = SoundCue::Drop, .start_hz = 370.0f, .end_hz = 217.0f},
        {.cue = SoundCue::Rumble, .start_hz = 75.0f, .end_hz = 43.5f},
        {.cue = SoundCue::Coin, .start_hz = 1100.0f, .end_hz = 1370.0f},
    }};
    for (const Sweep& sweep : sweeps) {
        SCOPED_TRACE(int(sweep.cue));
        EffectVoice voice = started(sweep.cue);
        // The first sample plays the start pitch, so the slope only applies after that sample's
        // phase step.
        EXPECT_NEAR(pitch_of_next_sample(voice), sweep.start_hz, 0.05f);
        float last = 0.0f;
        while (voice.remaining > 0.0f) last = pitch_of_next_sample(voice);
        EXPECT_NEAR(last, sweep.end_hz, 1.0f);
    }
}

TEST(EffectVoice, NoPitchBelow35Hz) {
    EffectVoice voice = started(SoundCue::Rumble);
    voice.frequency = 20.0f;
    voice.slope = -100.0f;
    // Played from 20 Hz falling at 100 Hz/s, every one of the 1000 samples still sounds at 35 Hz.
    for (int i = 0; i < 1000; ++i) ASSERT_NEAR(pitch_of_next_sample(voice), 35.0f, 0.05f);
    // After 1000 samples the stored frequency has fallen by about 100 × 1000 / 44100 ≈ 2.3 Hz, to
    // about 17.7; only the played pitch is held at the floor.
    EXPECT_LT(voice.frequency, 20.0f);  // the sweep itself goes on below
}

TEST(EffectVoice, LoseShellFallsInFourSteps) {
    EffectVoice voice = started(SoundCue::LoseShell);
    // Pairs of time in seconds and expected pitch. The last step begins by 0.7 s and holds until
    // the effect ends at 1.15 s.
    constexpr std::array<std::array<float, 2>, 5> checks{
        {{0.1f, 523.0f}, {0.3f, 392.0f}, {0.5f, 311.0f}, {0.7f, 130.0f}, {1.1f, 130.0f}}};
    float at = 0.0f;
    for (const auto& [time, hz] : checks) {
        // Plays only the time since the last check, so the checks follow one another along one
        // playthrough of the voice.
        run_for(voice, time - at);
        at = time;
        EXPECT_NEAR(pitch_of_next_sample(voice), hz, 0.05f) << "at " << time << " s";
    }
}

TEST(EffectVoice, FanfarePlaysEightNotesAndHoldsTheLast) {
    EffectVoice voice = started(SoundCue::Fanfare);
    // Each note lasts 0.4 s, so the eight notes fill 3.2 s of the 4.2 s fanfare and the last note
    // is held for the rest.
    constexpr std::array<float, 8> notes{523, 659, 784, 1047, 784, 880, 988, 1047};
    float at = 0.0f;
    for (size_t i = 0; i < notes.size(); ++i) {
        // The middle of note i: 0.2 s for the first, 3.0 s for the eighth, away from the changes
        // between notes.
        const float middle = 0.4f * float(i) + 0.2f;
        run_for(voice, middle - at);
        at = middle;
        EXPECT_NEAR(pitch_of_next_sample(voice), notes[i], 0.1f) << "note " << i;
    }
    // At 4.0 s, past the eight notes but before the 4.2 s end, the last note is still held.
    run_for(voice, 4.0f - at);
    EXPECT_NEAR(pitch_of_next_sample(voice), 1047.0f, 0.1f);
}

TEST(EffectVoice, ANewCueCutsTheFanfareOff) {
    EffectVoice voice = started(SoundCue::Fanfare);
    run_for(voice, 1.0f);
    // A restart replaces the countdown outright: remaining becomes the coin's 0.15 s, with no
    // trace of the fanfare's time left.
    start_effect(voice, SoundCue::Coin);
    EXPECT_FLOAT_EQ(voice.remaining, 0.15f);
    EXPECT_NEAR(pitch_of_next_sample(voice), 1100.0f, 0.1f);
    // Just over 7000 samples, more than the coin's 0.15 × 44100 = 6615, so the voice has gone
    // quiet and the fanfare does not come back.
    run_for(voice, 0.16f);
    EXPECT_EQ(next_effect_sample(voice, rate), 0.0f);
}

TEST(EffectVoice, RumbleNoiseIsXorshiftAndKeepsItsStateAcrossCues) {
    EffectVoice voice = started(SoundCue::Rumble);
    // Only the first rumble sample after the default start is needed to fix the noise state's next
    // value.
    next_effect_sample(voice, rate);
    EXPECT_EQ(voice.noise_state, 0x87985aa5u);
    run_for(voice, 0.1f);
    const uint32_t state = voice.noise_state;
    EXPECT_NE(voice.noise_level, 0.0f);
    // Restarting the rumble does not reseed the noise, so a second rumble carries on the first
    // one's sequence.
    start_effect(voice, SoundCue::Rumble);
    EXPECT_EQ(voice.noise_state, state);
    // Other cues leave the noise alone.
    start_effect(voice, SoundCue::Land);
    run_for(voice, 0.05f);
    EXPECT_EQ(voice.noise_state, state);
}

TEST(EffectVoice, BellRingsAt523Hz) {
    EffectVoice voice = started(SoundCue::Bell);
    run_for(voice, 0.5f);
    // By now the overtones have died down: count the fundamental's sign changes over 0.5 s.
    int crossings = 0;
    float previous = next_effect_sample(voice, rate);
    // 22,050 samples are half a second. A 523.25 Hz tone changes sign twice per cycle, so about
    // 523 crossings are expected, within 4.
    for (int i = 0; i < 22'050; ++i) {
        const float x = next_effect_sample(voice, rate);
        if ((x < 0.0f) != (previous < 0.0f)) ++crossings;
        previous = x;
    }
    EXPECT_NEAR(crossings, 2 * 523.25 * 0.5, 4.0);
}

TEST(EffectVoice, AByteOutsideTheCueListIsIgnored) {
    EffectVoice voice = started(SoundCue::Solve);
    run_for(voice, 0.1f);
    const EffectVoice before = voice;
    // 12 is the first value past the last cue (sound_cue_count); 255 is the largest byte.
    start_effect(voice, SoundCue(12));
    start_effect(voice, SoundCue(255));
    EXPECT_EQ(voice.cue, before.cue);
    EXPECT_EQ(voice.remaining, before.remaining);
    EXPECT_EQ(voice.frequency, before.frequency);
}

}  // namespace
}  // namespace pelko

namespace pelko {
namespace {

// Every field compared with exact ==: the two ways of playing must agree to the bit, not just
// closely.
bool same_voice(const EffectVoice& a, const EffectVoice& b) {
    return a.cue == b.cue && a.frequency == b.frequency && a.duration == b.duration &&
           a.slope == b.slope && a.remaining == b.remaining && a.phase == b.phase &&
           a.noise_state == b.noise_state && a.noise_level == b.noise_level;
}

// fill_effect, with the bell read from its table, against next_effect_sample
// one sample at a time: every cue, in runs of several lengths, with cues cutting
// in, a bell started part way or retuned by hand, and a rate the table was not
// made for.
TEST(EffectVoice, FilledRunsAndTheBellTableGiveEachSampleToTheBit) {
    // Built once at 44.1 kHz and passed to every fill_effect call, including those at 48 kHz and
    // the retuned bell.
    const BellSamples bell = bell_samples(rate);
    // The table must cover more than 1.2 s of samples, close to the bell's 1.25 s length.
    ASSERT_GT(bell.values.size(), size_t(1.2f * rate));
    struct Step {
        const char* name;
        void (*before)(EffectVoice&);
        float rate;
        size_t samples;
    };
    // Each step sets both voices up the same way and then plays the given number of samples at the
    // given rate.
    const std::array<Step, 8> steps{{
        {"a fresh bell", [](EffectVoice& v) { start_effect(v, SoundCue::Bell); }, rate, 70'000},
        {"a bell restarted", [](EffectVoice& v) { start_effect(v, SoundCue::Bell); }, rate, 9'000},
        {"a bell started part way",
         [](EffectVoice& v) {
             start_effect(v, SoundCue::Bell);
             // Starts the bell with 0.61 s left, so the table must be entered part way through
             // rather than at the bell's start.
             v.remaining = 0.61f;
         },
         rate, 30'000},
        {"a bell retuned by hand",
         [](EffectVoice& v) {
             start_effect(v, SoundCue::Bell);
             // A pitch and sweep that no longer match the bell's design; fill_effect must still
             // agree sample for sample.
             v.frequency = 30.0f;
             v.slope = 100.0f;
         },
         rate, 20'000},
        {"a bell at another rate", [](EffectVoice& v) { start_effect(v, SoundCue::Bell); },
         48'000.0f, 10'000},
        {"the rumble", [](EffectVoice& v) { start_effect(v, SoundCue::Rumble); }, rate, 40'000},
        {"the fanfare", [](EffectVoice& v) { start_effect(v, SoundCue::Fanfare); }, rate, 20'000},
        {"the lament", [](EffectVoice& v) { start_effect(v, SoundCue::LoseShell); }, rate, 60'000},
    }};
    // The two voices are never reset: each step begins from whatever state the step before left,
    // cursor included.
    EffectVoice single, filled;
    BellCursor cursor;
    std::vector<float> out;
    // A second round repeats every step from the state the first round left behind.
    for (int round = 0; round < 2; ++round) {
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << step.name << ", round " << round);
            step.before(single);
            step.before(filled);
            size_t done = 0;
            // Run lengths 1, 4, 13, 40, 121, … (each is 3 × previous + 1), with the last run cut
            // to what is left. Runs end at many different points within each sound.
            for (size_t run = 1; done < step.samples; run = run * 3 + 1) {
                out.resize(std::min(run, step.samples - done));
                fill_effect(filled, step.rate, bell, cursor, std::span(out));
                for (size_t i = 0; i < out.size(); ++i) {
                    ASSERT_EQ(out[i], next_effect_sample(single, step.rate)) << done + i;
                }
                // The whole voice state must also match after each run, so no run may leave a
                // field behind.
                ASSERT_TRUE(same_voice(single, filled)) << done;
                done += out.size();
            }
        }
        // Then every cue in turn cuts in on the one before, each played in a single 0.3 s run
        // (13,230 samples).
        for (uint8_t cue = 0; cue < sound_cue_count; ++cue) {
            start_effect(single, SoundCue(cue));
            start_effect(filled, SoundCue(cue));
            out.resize(size_t(rate * 0.3f));
            fill_effect(filled, rate, bell, cursor, std::span(out));
            for (size_t i = 0; i < out.size(); ++i) {
                ASSERT_EQ(out[i], next_effect_sample(single, rate)) << int(cue) << ":" << i;
            }
            ASSERT_TRUE(same_voice(single, filled)) << int(cue);
        }
    }
}

// Every sound as it was first made, sample for sample: the FNV-1a hash of the
// float bits of each cue played to its end at two rates, and of the phase it
// leaves for the next sound, from a phase an earlier sound left at 0.3. Faster
// synthesis must leave every one of them as it is; a sound that differs is
// kept as a WAV file to listen to.
TEST(EffectVoice, EverySoundIsTheSameToTheBit) {
    struct Golden {
        int cue;
        float rate;
        size_t samples;
        uint64_t hash;
    };
    // For each cue at 44.1 kHz and 22.05 kHz: the expected sample count and hash. Each 22.05 kHz
    // count is about half its 44.1 kHz one, e.g. 8379 and 4190 for the jump.
    constexpr std::array<Golden, 24> goldens{{
        {0, 44100, 8379, 0x170782eea138f310ull},   {1, 44100, 3088, 0xa286a05db7340070ull},
        {2, 44100, 9702, 0xde9b5b09f81416bfull},   {3, 44100, 5293, 0x3b857c6419ad44c2ull},
        {4, 44100, 3970, 0x92a729dae107e8beull},   {5, 44100, 26463, 0x2df1830e56e7cbc3ull},
        {6, 44100, 50746, 0xb0c52d7d4309b3eaull},  {7, 44100, 17639, 0xefcae6786999190aull},
        {8, 44100, 6616, 0x6b965ff3a862487eull},   {9, 44100, 185313, 0x68924d38b4c9ab32ull},
        {10, 44100, 30878, 0xb9cbbd601aef8060ull}, {11, 44100, 55161, 0x6eca8738673afbedull},
        {0, 22050, 4190, 0x8bad25f30817d8e3ull},   {1, 22050, 1544, 0x07765f62653f3c6eull},
        {2, 22050, 4852, 0xbd60134663390e89ull},   {3, 22050, 2646, 0x9e8f2bf9ec320c1aull},
        {4, 22050, 1985, 0xfb2625a070d15390ull},   {5, 22050, 13230, 0xa5cb2008efb80586ull},
        {6, 22050, 25359, 0x0cbe379f35dc6bd8ull},  {7, 22050, 8820, 0xeba89857651582bdull},
        {8, 22050, 3308, 0xfc6268373e6e3dccull},   {9, 22050, 92689, 0xf676dd37076913abull},
        {10, 22050, 15434, 0xfe2dbfff9a078bdbull}, {11, 22050, 27567, 0x147c594d6558ea22ull},
    }};
    // Folds in the float's four bytes, lowest first: XOR each one into the hash, then multiply.
    // The same float bits always give the same hash.
    const auto mix_in = [](uint64_t h, float value) {
        const auto bits = pelko::bit_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xFFu;
            h *= 0x100000001b3ull;
        }
        return h;
    };
    for (const Golden& g : goldens) {
        EffectVoice voice;
        // The 0.3 phase an earlier sound left behind.
        voice.phase = 0.3f;
        start_effect(voice, SoundCue(g.cue));
        uint64_t h = 0xcbf29ce484222325ull;
        std::vector<float> samples;
        // Unlike the duration test above, this stops as soon as the countdown ends; the jump's
        // 0.19 × 44100 gives exactly 8379 samples. Capped at 400,000 samples.
        while (voice.remaining > 0.0f && samples.size() < 400'000) {
            samples.push_back(next_effect_sample(voice, g.rate));
            h = mix_in(h, samples.back());
        }
        // The final phase is hashed too, because the next sound starts from it.
        h = mix_in(h, voice.phase);
        const std::string label =
            "cue-" + std::to_string(g.cue) + "-at-" + std::to_string(static_cast<int>(g.rate));
        EXPECT_EQ(samples.size(), g.samples) << label;
        EXPECT_TRUE(
            test::sound_is_golden(h, g.hash, samples, static_cast<uint32_t>(g.rate), label));
    }
}

}  // namespace
}  // namespace pelko
