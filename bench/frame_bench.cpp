// SPDX-License-Identifier: MIT
// The cost of whole frames as multiples of one copy of the colour plane: the
// play frame of the busiest depth scenes, with pixel sync on and off, and the
// frames of a lost shell (the cached scene under the sequence).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "draw/frame_memory.hpp"
#include "draw/play_frame.hpp"
#include "memcpy_ratio.hpp"
#include "sim/hazards.hpp"
#include "sim/start_states.hpp"

namespace pelko {
namespace {

BENCHMARK(BM_MemcpyColourPlane);

// The busiest depth scenes by the tables: the orchard (three blocks, five
// trees, a coin), bramble hollow (five trees, two blocks, the boar, the
// prowlers), the sleeping dragon's glade (five trees, two blocks, the dragon,
// the flyers), the belfry (the wizard, the bell, two tall blocks) and the
// ruined chapel (three blocks, the flyers). Add a scene here to measure it too.
constexpr std::array<RoomId, 5> busiest_scenes{0, 10, 22, 29, 25};

// A game in play in `room`: a full satchel, a message showing, creatures on the move.
Game busy_game(RoomId room) {
    Game game;
    warp_to_room(game, room);
    game.hero.pos = {7.0f, 0.0f, 6.5f};
    game.satchel.push_back(Item::Lantern);
    game.satchel.push_back(Item::Snorkel);
    game.satchel.push_back(Item::BellRope);
    game.set_message("A MESSAGE ACROSS THE BOTTOM OF THE PLAY AREA");
    game.clock = 2.0f;
    return game;
}

// range(0): the scene; range(1): pixel sync on (1) or off (0).
void BM_PlayFrame(benchmark::State& state) {
    const Game game = busy_game(static_cast<RoomId>(state.range(0)));
    auto fb = std::make_unique<Framebuffer>();
    FrameMemory memory;
    memory.set_pixel_sync(state.range(1) != 0);
    run_against_memcpy(state, [&] {
        draw_play_frame(*fb, memory, game);
        benchmark::DoNotOptimize(fb->pixels.data());
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_PlayFrame)->ArgNames({"scene", "sync"})->Apply([](benchmark::internal::Benchmark* b) {
    for (const RoomId room : busiest_scenes)
        for (const int64_t sync : {1, 0}) b->Args({static_cast<int64_t>(room), sync});
});

// The drawing copy alone, with its few per-frame allocations (the object and
// coin lists and the message), to weigh against the frame that uses it.
void BM_RenderSnapshot(benchmark::State& state) {
    const Game game = busy_game(0);
    FrameMemory memory;
    run_against_memcpy(state, [&] {
        RenderSnapshot s = make_render_snapshot(memory, game);
        benchmark::DoNotOptimize(s.floor_objects.data());
    });
}
BENCHMARK(BM_RenderSnapshot);

// Every scene as the campaign preview stages it (a fresh arrival, no message,
// the clock at 2 s, the snorkel under water), pixel sync on; scene 30 is the
// repaired crossing. Run them all to find the busiest play frame of the game.
void BM_CampaignScene(benchmark::State& state) {
    const auto index = static_cast<RoomId>(state.range(0));
    const RoomId room = index == room_count ? 1 : index;
    Game game;
    warp_to_room(game, room);
    game.message_timer = 0.0f;
    game.clock = 2.0f;
    if (is_underwater(room)) game.satchel.push_back(Item::Snorkel);
    game.bridge_mended = index == room_count;
    auto fb = std::make_unique<Framebuffer>();
    FrameMemory memory;
    run_against_memcpy(state, [&] {
        draw_play_frame(*fb, memory, game);
        benchmark::DoNotOptimize(fb->pixels.data());
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_CampaignScene)->ArgName("scene")->DenseRange(0, room_count);

// range(0): the DeathCause; range(1): ticks since the shell was lost. The
// scene is composed on the first frame and copied back from the cache after.
void BM_LostShellFrame(benchmark::State& state) {
    Game game = busy_game(10);
    kill(game, static_cast<DeathCause>(state.range(0)));
    game.down_ticks = static_cast<uint16_t>(state.range(1));
    auto fb = std::make_unique<Framebuffer>();
    FrameMemory memory;
    run_against_memcpy(state, [&] {
        draw_play_frame(*fb, memory, game);
        benchmark::DoNotOptimize(fb->pixels.data());
        benchmark::ClobberMemory();
    });
}
// A creature loss at its hop, then with the card over a half-dissolved scene;
// a fall at the height of its splash.
BENCHMARK(BM_LostShellFrame)
    ->ArgNames({"cause", "ticks"})
    ->Args({static_cast<int64_t>(DeathCause::Creature), 40})
    ->Args({static_cast<int64_t>(DeathCause::Creature), 305})
    ->Args({static_cast<int64_t>(DeathCause::Fall), 60});

}  // namespace
}  // namespace pelko
