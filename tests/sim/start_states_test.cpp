// SPDX-License-Identifier: MIT
// Warping to a scene: a fresh arrival at the start spot that keeps everything won so far.
#include <gtest/gtest.h>

#include <array>

#include "hero_driver.hpp"
#include "sim/hazards.hpp"
#include "sim/start_states.hpp"

namespace pelko {
namespace {

// A hero caught mid-jump and mid-step in scene 2, carrying something, with a message up.
Game busy_hero() {
    // Many hero fields are set to non-default values so the test can check that the warp resets
    // each of them.
    Game game;
    game.room = 2;
    game.hero.pos = {11.0f, 1.3f, 2.0f};
    game.hero.vy = -2.0f;
    game.hero.tumble = 1.0f;
    game.hero.on_ground = false;
    game.hero.facing = Facing::Left;
    game.hero.travel_dir = Facing::Left;
    game.hero.walk_frame = 5;
    game.hero.walk_distance = 0.1f;
    game.hero.jump_buffered = true;
    game.hero.jump_dir = Facing::Back;
    game.hero.steer_window = 7;
    game.satchel.push_back(Item::Rope);
    game.story_flags = flag_bits({StoryFlag::WellOpened, StoryFlag::TowerUnlocked});
    // The test later expects this message and a 5.0 timer to survive the warp unchanged.
    game.set_message("TAKEN: COIL OF ROPE");
    return game;
}

TEST(WarpToRoom, ArrivesStandingAtTheStartSpotAndKeepsTheRest) {
    struct Case {
        RoomId room;
        bool checkpoint_moves;
    };
    // Scene 7 and scene 27 move the checkpoint; scene 15 leaves it at room 0.
    constexpr std::array<Case, 3> cases{{{7, true}, {27, true}, {15, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        Game game = busy_hero();
        warp_to_room(game, c.room);
        EXPECT_EQ(game.room, c.room);
        EXPECT_EQ(game.hero.pos, (Pos{3.0f, 0.0f, 6.0f}));
        EXPECT_EQ(game.hero.vy, 0.0f);
        EXPECT_EQ(game.hero.tumble, 0.0f);
        EXPECT_TRUE(game.hero.on_ground);
        EXPECT_FALSE(game.hero.rolling);
        EXPECT_EQ(game.hero.facing, Facing::Right);
        EXPECT_EQ(game.hero.travel_dir, Facing::None);
        EXPECT_EQ(game.hero.step_dir, Facing::None);
        EXPECT_EQ(game.hero.walk_frame, 0);
        EXPECT_EQ(game.hero.walk_distance, 0.0f);
        EXPECT_FALSE(game.hero.jump_buffered);
        EXPECT_EQ(game.hero.jump_dir, Facing::None);
        EXPECT_EQ(game.hero.steer_window, 0);
        // Bit 0 stays set and the target scene's bit is added: room 7 gives 1 | 128 = 129. Scene 2
        // is not marked, because busy_hero set the room directly.
        EXPECT_EQ(game.visited, 1u | (1u << c.room));
        // Underwater scenes never become checkpoints.
        EXPECT_EQ(game.checkpoint_room, c.checkpoint_moves ? c.room : 0u);
        // The checkpoint position is the start spot even when the room stays 0.
        EXPECT_EQ(game.checkpoint_pos, (Pos{3.0f, 0.0f, 6.0f}));
        // What was won and said stays.
        ASSERT_EQ(game.satchel.size(), 1u);
        EXPECT_EQ(game.satchel[0], Item::Rope);
        EXPECT_EQ(game.story_flags, flag_bits({StoryFlag::WellOpened, StoryFlag::TowerUnlocked}));
        EXPECT_EQ(game.message, "TAKEN: COIL OF ROPE");
        EXPECT_EQ(game.message_timer, 5.0f);
    }
}

TEST(WarpToRoom, ADownHeroIsBackInControlWithFreshShellsOnlyAfterTheLastOne) {
    // Two shells drop to one. The last shell spent gives a fresh three.
    for (const uint32_t shells : {2u, 1u}) {
        SCOPED_TRACE(shells);
        Game game;
        game.shells = shells;
        // A fall puts the hero down; the warp then has to bring them back to Alive.
        kill(game, DeathCause::Fall);
        ASSERT_EQ(game.life, LifeState::Down);
        warp_to_room(game, 12);
        EXPECT_EQ(game.life, LifeState::Alive);
        EXPECT_EQ(game.shells, shells == 1 ? 3u : shells - 1);
        EXPECT_EQ(game.room, 12u);
    }
}

}  // namespace
}  // namespace pelko
