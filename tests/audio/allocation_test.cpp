// The mixer runs on a real-time thread: filling a buffer must never allocate. This test
// executable counts every allocation through a replaced global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "audio/mixer.hpp"

namespace {
std::atomic<uint64_t> allocations{0};
}

[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
// The nothrow forms too (std::stable_sort's buffer uses them): every form
// allocates with malloc here, so that every delete below may free.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace pelko {
namespace {

TEST(MixerAllocation, TheCounterSeesAllocations) {
    const uint64_t before = allocations.load();
    auto* p = new std::vector<int>(10);
    delete p;
    EXPECT_GE(allocations.load() - before, 1u);
}

TEST(MixerAllocation, FillingBuffersNeverAllocates) {
    auto [sender, receiver] = make_cue_channel();
    auto cells = std::make_shared<AudioCells>();
    Mixer mixer = make_mixer(std::move(receiver), cells, 2, 48'000.0f);
    std::vector<float> f(4096);
    std::vector<int16_t> s(4096);
    std::vector<uint16_t> u(4096);

    const uint64_t before = allocations.load();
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
    EXPECT_EQ(allocations.load() - before, 0u);
}

}  // namespace
}  // namespace pelko
