// SPDX-License-Identifier: MIT
// The depth scenes as a player meets them, composed for a fresh arrival (the
// hero where a warp puts him): the vent's smoke leaves no sliver between the
// info bar and the border.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "draw/frame_test_util.hpp"
#include "sim/start_states.hpp"
#include "world/geometry.hpp"

namespace pelko {
namespace {

constexpr uint32_t smoke_blue = 0x0000CD;

// A fresh arrival in `room`, as the campaign preview stages it.
Game arrival(RoomId room, float clock, uint32_t flags = 0) {
    Game game;
    warp_to_room(game, room);
    game.message_timer = 0.0f;
    game.clock = clock;
    game.story_flags = flags;
    if (is_underwater(room)) game.satchel.push_back(Item::Snorkel);
    return game;
}

// Row 33 lies between the border's dashed inner line and the info bar. Over a
// whole cycle of the vent's smoke (36 steps of 1/14 s) no puff shows there.
TEST(Landmarks, VentSmokeLeavesNoSliverAboveTheInfoBar) {
    for (int32_t u = 0; u < 36; ++u) {
        SCOPED_TRACE(u);
        const float clock = (static_cast<float>(u) + 0.5f) / 14.0f;
        const Framebuffer fb = test::composed(arrival(17, clock));
        std::size_t smoke = 0;
        for (int32_t x = 9; x <= 374; ++x) smoke += test::pixel(fb, x, 33) == smoke_blue;
        EXPECT_EQ(smoke, 0u);
    }
}

}  // namespace
}  // namespace pelko
