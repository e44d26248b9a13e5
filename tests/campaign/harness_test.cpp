// SPDX-License-Identifier: MIT
// The state hash and the invariant checker must themselves catch what they are
// there to catch: a change to any field, a lost or doubled object, a stray coin.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "invariants.hpp"
#include "support/game_hash.hpp"

namespace pelko::campaign {
namespace {

using test::hash_game;
using test::hashed_game_size;

// The size check forces hash_game to be revisited whenever Game gains a field. The change list
// then alters one field at a time, and each change must move the hash away from that of a default
// Game. Entries for vectors edit contents as well as size (floor_objects changes the last
// element's z, while coins drops one), so the hash must cover elements and not only lengths.
TEST(StateHash, CoversEveryFieldOfTheGame) {
    EXPECT_EQ(sizeof(Game), hashed_game_size)
        << "Game changed size: add its new fields to hash_game and update hashed_game_size";

    // Pairs the label printed when an expectation fails with a mutation applied to a default Game.
    struct Change {
        const char* field;
        std::function<void(Game&)> apply;
    };
    // Each value is chosen to differ from what a default Game holds, so a hash that ignores the
    // field leaves it equal to base and the test reports that field by name.
    const std::vector<Change> changes{
        {"room", [](Game& g) { g.room = 1; }},
        {"pos.x", [](Game& g) { g.hero.pos.x += 0.5f; }},
        {"pos.y", [](Game& g) { g.hero.pos.y = 1.0f; }},
        {"pos.z", [](Game& g) { g.hero.pos.z = 2.0f; }},
        {"vy", [](Game& g) { g.hero.vy = -0.0f; }},  // the bits differ, the value compares equal
        {"tumble", [](Game& g) { g.hero.tumble = 1.0f; }},
        {"on_ground", [](Game& g) { g.hero.on_ground = false; }},
        {"rolling", [](Game& g) { g.hero.rolling = true; }},
        {"facing", [](Game& g) { g.hero.facing = Facing::Left; }},
        {"travel_dir", [](Game& g) { g.hero.travel_dir = Facing::Back; }},
        {"step_target", [](Game& g) { g.hero.step_target.x = 3.5f; }},
        {"step_dir", [](Game& g) { g.hero.step_dir = Facing::Front; }},
        {"walk_frame", [](Game& g) { g.hero.walk_frame = 3; }},
        {"walk_distance", [](Game& g) { g.hero.walk_distance = 0.1f; }},
        {"jump_buffered", [](Game& g) { g.hero.jump_buffered = true; }},
        {"jump_dir", [](Game& g) { g.hero.jump_dir = Facing::Right; }},
        {"steer_window", [](Game& g) { g.hero.steer_window = 15; }},
        {"satchel", [](Game& g) { g.satchel.push_back(Item::Crowbar); }},
        {"lifo", [](Game& g) { g.lifo = true; }},
        {"floor_objects", [](Game& g) { g.floor_objects.back().pos.z += 1.0f; }},
        {"coins", [](Game& g) { g.coins.pop_back(); }},
        {"coins_collected", [](Game& g) { g.coins_collected = 1; }},
        {"story_flags", [](Game& g) { g.story_flags = 1; }},
        {"well_opened", [](Game& g) { g.well_opened = true; }},
        {"cart_moved", [](Game& g) { g.cart_moved = true; }},
        {"bridge_mended", [](Game& g) { g.bridge_mended = true; }},
        {"visited", [](Game& g) { g.visited = 3; }},
        {"checkpoint_room", [](Game& g) { g.checkpoint_room = 2; }},
        {"checkpoint_pos", [](Game& g) { g.checkpoint_pos.z = 1.0f; }},
        {"shells", [](Game& g) { g.shells = 2; }},
        {"falls", [](Game& g) { g.falls = 1; }},
        {"life", [](Game& g) { g.life = LifeState::Down; }},
        {"down_ticks", [](Game& g) { g.down_ticks = 9; }},
        {"down_cause", [](Game& g) { g.down_cause = DeathCause::Zap; }},
        {"down_final", [](Game& g) { g.down_final = true; }},
        {"air", [](Game& g) { g.air = 9.0f; }},
        {"grace_timer", [](Game& g) { g.grace_timer = 1.0f; }},
        {"notice_cooldown", [](Game& g) { g.notice_cooldown = 2.0f; }},
        {"boss.phase", [](Game& g) { g.boss.phase = BossPhase::Seek; }},
        {"boss.ticks", [](Game& g) { g.boss.ticks = 5; }},
        {"boss.rings", [](Game& g) { g.boss.rings = 1; }},
        {"boss.target", [](Game& g) { g.boss.target.x = 4.5f; }},
        {"message", [](Game& g) { g.message += "."; }},
        {"message_timer", [](Game& g) { g.message_timer = 5.0f; }},
        {"clock", [](Game& g) { g.clock = tick_seconds; }},
        {"cues", [](Game& g) { g.push_cue(SoundCue::Jump); }},
        {"finished", [](Game& g) { g.finished = true; }},
    };
    // Hashing two fresh Games must give the same value, which shows the hash is deterministic, so
    // any difference below comes from the change alone.
    const uint64_t base = hash_game(Game{});
    EXPECT_EQ(hash_game(Game{}), base);
    for (const Change& change : changes) {
        // A fresh Game for each change keeps the mutations from stacking, so a missed field cannot
        // hide behind an earlier change that already moved the hash.
        Game game;
        change.apply(game);
        EXPECT_NE(hash_game(game), base) << change.field;
    }
}

// True when any message contains word as a substring, which lets the tests match a stable fragment
// instead of the whole formatted complaint.
bool mentions(const std::vector<std::string>& broken, const std::string& word) {
    for (const std::string& text : broken)
        if (text.find(word) != std::string::npos) return true;
    return false;
}

// A default Game must pass check_state with no complaints. For each item, expected_count must be 1
// where the item already lies once in the start state, and 0 for every other item.
TEST(Invariants, AFreshGameKeepsThemAll) {
    const Game game;
    EXPECT_EQ(check_state(game), std::vector<std::string>{});
    for (int i = 0; i < item_count; ++i) {
        const auto item = static_cast<Item>(i);
        const bool lies_at_start = actual_count(game, item) == 1;
        EXPECT_EQ(expected_count(game, item), lies_at_start ? 1 : 0) << item_variant(item);
    }
}

// Each game breaks one item's count: lost gives 0 found against 1 expected, doubled gives 2
// against 1, and invented gives 1 against 0.
TEST(Invariants, CatchALostADoubledAndAnInventedObject) {
    Game lost;
    lost.floor_objects.erase(lost.floor_objects.begin());  // the crowbar
    EXPECT_TRUE(mentions(check_state(lost), "Crowbar present 0 times, expected 1"));

    Game doubled;
    doubled.satchel.push_back(Item::Oil);  // and it still lies in scene 1
    EXPECT_TRUE(mentions(check_state(doubled), "Oil present 2 times"));

    Game invented;
    // With no puzzle flags set, the test expects Lens to have an expected count of 0, so one
    // placed on the floor is one too many.
    invented.floor_objects.push_back({.room = 2, .pos = {9.0f, 0.0f, 5.0f}, .item = Item::Lens});
    EXPECT_TRUE(mentions(check_state(invented), "Lens present 1 times, expected 0"));
}

TEST(Invariants, CatchCoinsThatVanishOutOfReachOrAreMiscounted) {
    const Game before;
    Game stolen = before;  // scene 1's coin, while the hero stands in scene 0
    // Erasing the coin and raising coins_collected keeps collected plus left equal to the start
    // total. Only check_tick's reach rule can therefore catch this removal.
    stolen.coins.erase(stolen.coins.begin() + 1);
    stolen.coins_collected = 1;
    EXPECT_TRUE(mentions(check_tick(before, stolen), "vanished out of reach"));

    Game miscounted = before;
    // Raising the count without removing a coin gives 1 + 30 = 31 against 30 start coins, which
    // breaks check_state's total.
    miscounted.coins_collected = 1;
    EXPECT_TRUE(mentions(check_state(miscounted), "1 coins collected and 30 left"));

    Game collected = before;  // the hero on scene 0's coin takes it
    // Putting the hero on the coin's spot places it within 0.6 horizontally and 0.9 vertically in
    // the same scene. Removing it with the count raised by one then passes every check.
    collected.hero.pos = {14.0f, 1.2f, 3.0f};
    collected.coins.erase(collected.coins.begin());
    collected.coins_collected = 1;
    EXPECT_EQ(check_tick(before, collected), std::vector<std::string>{});
}

// Each case breaks one of check_state's rules on a fresh Game and names a fragment of the
// complaint that must appear.
TEST(Invariants, CatchTheRecordsOwnRules) {
    struct Case {
        const char* what;
        std::function<void(Game&)> apply;
        const char* complaint;
    };
    // A fresh hero is alive, so no slack applies: 17.8 lies past x_max 17.75, and 0.2 lies before
    // z_min 0.25. NaN fails isfinite, and cart_moved set without its story flag breaks the mirror
    // rule.
    const std::vector<Case> cases{
        {"room 30", [](Game& g) { g.room = 30; }, "room 30 out of range"},
        {"step in the air",
         [](Game& g) {
             g.hero.on_ground = false;
             g.hero.step_dir = Facing::Right;
         },
         "walking step"},
        {"rolling in the air",
         [](Game& g) {
             g.hero.on_ground = false;
             g.hero.rolling = true;
         },
         "rolling while airborne"},
        {"walk frame 8", [](Game& g) { g.hero.walk_frame = 8; }, "walk_frame 8"},
        {"past the right edge", [](Game& g) { g.hero.pos.x = 17.8f; }, "outside the scene"},
        {"before the back wall", [](Game& g) { g.hero.pos.z = 0.2f; }, "outside the scene"},
        {"height not a number", [](Game& g) { g.hero.pos.y = std::nanf(""); }, "not finite"},
        {"cart mirror", [](Game& g) { g.cart_moved = true; }, "mirrors"},
    };
    // A fresh Game for each case ensures that the expected complaint comes from that case's change
    // alone.
    for (const Case& c : cases) {
        Game game;
        c.apply(game);
        EXPECT_TRUE(mentions(check_state(game), c.complaint)) << c.what;
    }
}

}  // namespace
}  // namespace pelko::campaign
