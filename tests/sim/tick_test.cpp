// The tick as a whole: a finished game stands still, side-on depth, coins, and bit-identical
// replays.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>

#include "hero_driver.hpp"

namespace pelko {
namespace {

using test::count_cue;
using test::standing_in;

TEST(Tick, FinishedGameNeverChanges) {
    Game game = standing_in(0, {5.0f, 0.0f, 6.0f});
    game.finished = true;
    const Game before = game;
    const std::array<Actions, 3> inputs{{
        {.jump_pressed = true, .jump_held = true, .direction = Facing::Right},
        {.use_pressed = true, .rotate_pressed = true},
        {.direction = Facing::Front},
    }};
    for (int n = 0; n < 300; ++n) tick(game, inputs[n % inputs.size()]);
    EXPECT_EQ(game, before);
}

TEST(Tick, SideOnScenesKeepTheHeroAtDepthSix) {
    const std::array<Facing, 5> directions{Facing::None, Facing::Left, Facing::Right, Facing::Back,
                                           Facing::Front};
    for (const Facing dir : directions) {
        SCOPED_TRACE(facing_name(dir));
        Game game = standing_in(5, {2.0f, 3.6f, 2.0f});
        game.grace_timer = 100.0f;
        for (int n = 0; n < 60; ++n) {
            tick(game, test::hold(dir));
            ASSERT_EQ(game.pos.z, 6.0f);
        }
        // Up and down are door requests there, never walking.
        if (dir == Facing::Back || dir == Facing::Front) {
            EXPECT_EQ(game.pos.x, 2.0f);
        }
    }
}

TEST(Tick, TwoCoinsInOneTickCountTwiceWithOneCue) {
    Game game = standing_in(7, {4.0f, 0.0f, 8.0f});
    game.grace_timer = 10.0f;
    game.coins.push_back({.room = 7, .pos = {4.3f, 0.5f, 8.0f}});
    game.coins.push_back({.room = 7, .pos = {4.0f, 0.0f, 7.5f}});
    game.coins.push_back({.room = 7, .pos = {4.0f, 1.0f, 8.0f}});  // too high
    game.coins.push_back({.room = 8, .pos = {4.0f, 0.0f, 8.0f}});  // another scene
    const auto before = game.coins.size();
    tick(game, {});
    EXPECT_EQ(game.coins_collected, 2);
    EXPECT_EQ(game.coins.size(), before - 2);
    EXPECT_EQ(count_cue(game, SoundCue::Coin), 1);
}

// FNV-1a over the bytes of every field, floats by their bit patterns.
struct Hasher {
    uint64_t value = 14695981039346656037ull;
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
    void add(float v) { add(std::bit_cast<uint32_t>(v)); }
    void add(bool v) { add(static_cast<uint8_t>(v)); }
    void add(const Pos& p) {
        add(p.x);
        add(p.y);
        add(p.z);
    }
};

uint64_t hash_game(const Game& g) {
    Hasher h;
    h.add(g.room);
    h.add(g.pos);
    h.add(g.vy);
    h.add(g.tumble);
    h.add(g.on_ground);
    h.add(g.rolling);
    h.add(g.facing);
    h.add(g.travel_dir);
    h.add(g.step_target);
    h.add(g.step_dir);
    h.add(g.walk_frame);
    h.add(g.walk_distance);
    h.add(g.jump_buffered);
    h.add(g.jump_dir);
    h.add(g.steer_window);
    for (const Item item : g.satchel) h.add(item);
    for (const FloorObject& o : g.floor_objects) {
        h.add(o.room);
        h.add(o.pos);
        h.add(o.item);
    }
    for (const Coin& c : g.coins) {
        h.add(c.room);
        h.add(c.pos);
    }
    h.add(g.coins_collected);
    h.add(g.story_flags);
    h.add(g.visited);
    h.add(g.checkpoint_room);
    h.add(g.checkpoint_pos);
    h.add(g.shells);
    h.add(g.falls);
    h.add(g.life);
    h.add(g.down_ticks);
    h.add(g.down_cause);
    h.add(g.down_final);
    h.add(g.air);
    h.add(g.grace_timer);
    h.add(g.notice_cooldown);
    h.add(g.boss.phase);
    h.add(g.boss.ticks);
    h.add(g.boss.rings);
    h.add(g.boss.target);
    h.bytes(g.message.data(), g.message.size());
    h.add(g.message_timer);
    h.add(g.clock);
    for (const SoundCue cue : g.cues) h.add(cue);
    h.add(g.finished);
    return h.value;
}

// A fixed script of walking and jumping that wanders through several scenes.
Game play_script(int ticks) {
    Game game;
    uint64_t lcg = 7;
    Actions actions;
    for (int n = 0; n < ticks; ++n) {
        if (n % 120 == 0) {
            lcg = lcg * 6364136223846793005ull + 1442695040888963407ull;
            const auto pick = static_cast<unsigned>(lcg >> 33);
            constexpr std::array<Facing, 6> dirs{Facing::Right, Facing::Right, Facing::Left,
                                                 Facing::Back,  Facing::Front, Facing::None};
            actions.direction = dirs[pick % dirs.size()];
            actions.jump_held = (pick / 8) % 3 == 0;
            actions.jump_pressed = actions.jump_held;
        } else {
            actions.jump_pressed = false;
        }
        tick(game, actions);
        if (n % 120 == 0) game.cues.clear();  // as the shell drains them
    }
    return game;
}

TEST(Tick, ScriptedPlayReplaysBitForBit) {
    const Game first = play_script(6000);
    const Game second = play_script(6000);
    EXPECT_EQ(first, second);
    EXPECT_EQ(hash_game(first), hash_game(second));
    // The script does go places, so the comparison covers real motion.
    EXPECT_GE(std::popcount(first.visited), 2);
    EXPECT_GT(first.clock, 30.0f);
    EXPECT_NE(hash_game(first), hash_game(play_script(5999)));
}

}  // namespace
}  // namespace pelko
