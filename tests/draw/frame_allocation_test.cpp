// The scene is composed every frame: once a scene has been drawn a couple of
// times (the face and tree traces made), composing it again must not touch
// the heap at all. This suite counts every allocation through a replaced
// global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "draw/play_frame.hpp"
#include "draw/scene.hpp"
#include "sim/start_states.hpp"
#include "world/types.hpp"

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

TEST(FrameAllocation, TheCounterSeesAllocations) {
    const uint64_t before = allocations.load();
    auto* p = new std::vector<int>(10);
    delete p;
    EXPECT_GE(allocations.load() - before, 1u);
}

TEST(FrameAllocation, AWarmSceneComposesWithoutTouchingTheHeap) {
    for (RoomId index = 0; index <= room_count; ++index) {  // and the repaired crossing
        const RoomId room = index == room_count ? 1 : index;
        Game game;
        warp_to_room(game, room);
        game.bridge_mended = index == room_count;
        game.message_timer = 0.0f;
        game.clock = 2.0f;
        if (is_underwater(room)) game.satchel.push_back(Item::Snorkel);
        auto fb = std::make_unique<Framebuffer>();
        const RenderSnapshot snapshot = make_render_snapshot(*fb, game);
        for (int warm = 0; warm < 3; ++warm) compose_scene(*fb, snapshot);
        const uint64_t before = allocations.load();
        compose_scene(*fb, snapshot);
        EXPECT_EQ(allocations.load() - before, 0u) << "scene " << int(index);
    }
}

}  // namespace
}  // namespace pelko
