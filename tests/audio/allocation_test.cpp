// SPDX-License-Identifier: MIT
// The mixer runs on a real-time thread: filling a buffer must never allocate. This test
// executable counts every allocation (support/allocation_counter.cpp).
#include <gtest/gtest.h>

#include <vector>

#include "audio/mixer.hpp"
#include "support/allocation_counter.hpp"

namespace pelko {
namespace {

TEST(MixerAllocation, TheCounterSeesAllocations) {
    // Through a volatile, so that no compiler may leave out the pair of new
    // and delete (clang does where the pointer goes nowhere else).
    static std::vector<int>* volatile kept;
    const uint64_t before = test::allocations();
    kept = new std::vector<int>(10);
    delete kept;
    EXPECT_GE(test::allocations() - before, 1u);
}

TEST(MixerAllocation, FillingBuffersNeverAllocates) {
    auto [sender, receiver] = make_cue_channel();
    auto cells = std::make_shared<AudioCells>();
    Mixer mixer = make_mixer(std::move(receiver), cells, 2, 48'000.0f);
    std::vector<float> f(4096);
    std::vector<int16_t> s(4096);
    std::vector<uint16_t> u(4096);

    const uint64_t before = test::allocations();
    for (int round = 0; round < 200; ++round) {
        // Every kind of cue, several at once, ducking, mute and volume changes.
        send_cue(sender, SoundCue(round % sound_cue_count));
        if (round % 3 == 0) send_cue(sender, SoundCue::Rumble);
        if (round % 5 == 0) send_cue(sender, SoundCue::Bell);
        cells->music_ducked = round % 7 < 3;
        cells->muted = round % 11 == 0;
        cells->music_volume = uint8_t(round % 120);
        mix_buffer(mixer, std::span(f));
        mix_buffer(mixer, std::span(s));
        mix_buffer(mixer, std::span(u));
    }
    EXPECT_EQ(test::allocations() - before, 0u);
}

}  // namespace
}  // namespace pelko
