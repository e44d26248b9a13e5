// SPDX-License-Identifier: MIT
// The use key's query: for a table of situations it names what a press does,
// and over every scene, a grid of places and a few satchels, what a press
// then does to the game is exactly what the query said.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "sim/boss.hpp"
#include "sim/puzzles.hpp"
#include "sim/satchel.hpp"
#include "support/standing_game.hpp"
#include "world/geometry.hpp"
#include "world/rooms.hpp"

namespace pelko {

// Google Test finds this overload through the pelko namespace and uses it to print an EnterAction
// in failure messages. The enum fields are widened to int so they print as numbers rather than as
// raw bytes, and an absent puzzle prints as -1.
void PrintTo(const EnterAction& action, std::ostream* out) {
    *out << "{kind " << int{static_cast<uint8_t>(action.kind)} << ", item "
         << item_variant(action.item) << ", target " << int{static_cast<uint8_t>(action.target)}
         << ", object " << action.object << ", puzzle "
         << (action.puzzle ? static_cast<int>(*action.puzzle) : -1) << "}";
}

namespace {

using test::at_puzzle;
using test::standing;
using test::start_object;

// Where the start state lays `item`: its place in floor_objects.
uint32_t start_index(Item item) {
    // Searches a copy of the start objects for the first one carrying `item`. If no start object
    // carries it, the result equals the list's size, which is past the last valid index.
    const auto objects = start_objects();
    return static_cast<uint32_t>(
        std::find_if(objects.begin(), objects.end(),
                     [&](const FloorObject& o) { return o.item == item; }) -
        objects.begin());
}
// The game with only its message put back: what a press that only speaks leaves.
Game without_words(Game after, const Game& before) {
    // Copying back both the text and its timer lets a plain equality check against `before` ignore
    // only what the press said.
    after.message = before.message;
    after.message_timer = before.message_timer;
    return after;
}

// Presses the use key on a copy of `before` and checks that what happened is
// what enter_action said would happen, and nothing more.
void expect_press_follows_query(const Game& before) {
    // The query runs on the untouched `before`, and the press runs on a copy. That way each branch
    // below can build its expected game from the same starting state the query saw.
    const EnterAction action = enter_action(before);
    Game after = before;
    use_action(after);
    // This is the satchel slot the press would act on. It is read from `before` because the press
    // may remove that item from the satchel.
    const auto index = selected(before);
    switch (action.kind) {
        case EnterKind::None:
            // A press the query calls None must leave every field equal, including cues and the
            // message.
            EXPECT_EQ(after, before);
            return;
        case EnterKind::Take: {
            ASSERT_EQ(action.target, EnterTarget::Object);
            ASSERT_LT(action.object, before.floor_objects.size());
            const FloorObject& taken = before.floor_objects[action.object];
            EXPECT_EQ(taken.item, action.item);
            EXPECT_EQ(taken.room, before.room);
            Game expected = before;
            // The taken object is removed by index, so `action.object` must point into the floor
            // list as it was before the press.
            expected.floor_objects.erase(expected.floor_objects.begin() + action.object);
            // When the satchel is full, the selected item is first put down at the hero's feet and
            // removed from the satchel. Only then is the taken item appended, so it ends up last
            // in the satchel and the swapped item ends up last on the floor.
            if (before.satchel.full()) {
                expected.floor_objects.push_back(
                    {.room = before.room, .pos = before.hero.pos, .item = before.satchel[*index]});
                expected.satchel.erase_at(*index);
            }
            expected.satchel.push_back(action.item);
            expected.set_message("TAKEN: " + std::string(item_name(action.item)));
            expected.push_cue(SoundCue::Take);
            EXPECT_EQ(after, expected);
            return;
        }
        case EnterKind::Use: {
            ASSERT_EQ(action.target, EnterTarget::Puzzle);
            ASSERT_TRUE(action.puzzle.has_value());
            // The puzzle's own data decides what to check: the item it needs and whether it keeps
            // that item. For example, a puzzle that keeps its item leaves the satchel size
            // unchanged, and any other puzzle shrinks it by one.
            const Puzzle& puzzle = puzzle_for(*action.puzzle);
            EXPECT_EQ(action.item, puzzle.needs);
            EXPECT_EQ(before.satchel[*index], puzzle.needs);
            EXPECT_EQ(after.satchel.size(), before.satchel.size() - (puzzle.keeps ? 0 : 1));
            // Using the item for LirraFree while the boss is not Done starts the duel instead of
            // setting the flag. So in that case only the running duel is checked.
            if (puzzle.flag == StoryFlag::LirraFree && before.boss.phase != BossPhase::Done) {
                EXPECT_TRUE(duel_running(after.boss.phase));
            } else {
                EXPECT_TRUE(story_flag(after, puzzle.flag));
                EXPECT_EQ(after.message, puzzle.success);
            }
            return;
        }
        case EnterKind::Drop: {
            EXPECT_EQ(action.target, EnterTarget::None);
            ASSERT_TRUE(index.has_value());
            EXPECT_EQ(before.satchel[*index], action.item);
            Game expected = before;
            expected.satchel.erase_at(*index);
            expected.floor_objects.push_back(
                {.room = before.room, .pos = before.hero.pos, .item = action.item});
            expected.set_message("PUT DOWN: " + std::string(item_name(action.item)));
            expected.push_cue(SoundCue::Drop);
            EXPECT_EQ(after, expected);
            return;
        }
        case EnterKind::Ring:
            EXPECT_EQ(action.target, EnterTarget::Bell);
            // A ring adds exactly one to the count. Afterwards the cue list must be a single Bell.
            EXPECT_EQ(after.boss.rings, before.boss.rings + 1);
            EXPECT_EQ(after.cues, std::vector{SoundCue::Bell});
            return;
        case EnterKind::Hint:
        case EnterKind::Keep:
        case EnterKind::Tell:
            // Only words: the satchel, the floor and the story stay as they were.
            EXPECT_EQ(without_words(after, before), before);
            // Every words-only press shows a non-empty message for 5 seconds.
            EXPECT_FALSE(after.message.empty());
            EXPECT_EQ(after.message_timer, 5.0f);
            if (action.kind == EnterKind::Hint) {
                ASSERT_EQ(action.target, EnterTarget::Puzzle);
                ASSERT_TRUE(action.puzzle.has_value());
                // A Hint is only valid when the named puzzle's site is within the hero's reach.
                EXPECT_TRUE(site_in_reach(before, puzzle_for(*action.puzzle)));
            }
            if (action.kind == EnterKind::Keep) {
                // The Keep message must contain this phrase, whichever item is being kept.
                EXPECT_NE(after.message.find("KEEP YOUR EQUIPMENT"), std::string::npos);
            }
            return;
    }
    // Every case above returns. Control only reaches this line when the kind is none of the listed
    // enumerators.
    ADD_FAILURE() << "an enter kind outside the table";
}

// One row of the situation table. `what` labels the row in SCOPED_TRACE output, and `expected` is
// the exact EnterAction the query must return for `game`.
struct Case {
    const char* what;
    Game game;
    EnterAction expected;
};

std::vector<Case> situations() {
    std::vector<Case> cases;
    {
        // Standing on the oil's start room and position puts the oil at the hero's feet. The
        // expected object index comes from the same start list.
        const FloorObject& oil = start_object(Item::Oil);
        cases.push_back({"an object at the feet",
                         standing(oil.room, oil.pos, {}),
                         {.kind = EnterKind::Take,
                          .item = Item::Oil,
                          .target = EnterTarget::Object,
                          .object = start_index(Item::Oil)}});
        // The same spot with three items carried. The query still answers Take, so the press goes
        // through the full-satchel swap branch in expect_press_follows_query.
        cases.push_back({"an object at the feet of a full satchel",
                         standing(oil.room, oil.pos, {Item::Rope, Item::Spade, Item::Lens}),
                         {.kind = EnterKind::Take,
                          .item = Item::Oil,
                          .target = EnterTarget::Object,
                          .object = start_index(Item::Oil)}});
    }
    cases.push_back({"a resident with the wanted object",
                     at_puzzle(StoryFlag::NetMended, {Item::Rope, Item::Oil}),
                     {.kind = EnterKind::Use,
                      .item = Item::Rope,
                      .target = EnterTarget::Puzzle,
                      .puzzle = StoryFlag::NetMended}});
    {
        // Setting lifo changes which satchel item is selected. Rope is no longer the one a press
        // would hand over, so the same place and satchel now give a Hint about NetMended instead
        // of a Use.
        Game lifo = at_puzzle(StoryFlag::NetMended, {Item::Rope, Item::Oil});
        lifo.lifo = true;
        cases.push_back({"a resident, the wanted object not the selected one",
                         lifo,
                         {.kind = EnterKind::Hint,
                          .target = EnterTarget::Puzzle,
                          .puzzle = StoryFlag::NetMended}});
    }
    // WellOpened keeps the crowbar. The press check therefore expects the satchel to stay the same
    // size.
    cases.push_back({"a puzzle that keeps what it is given",
                     at_puzzle(StoryFlag::WellOpened, {Item::Crowbar}),
                     {.kind = EnterKind::Use,
                      .item = Item::Crowbar,
                      .target = EnterTarget::Puzzle,
                      .puzzle = StoryFlag::WellOpened}});
    // The crystal is carried and the hero is at the site, yet the answer is only a Hint.
    cases.push_back(
        {"a puzzle still waiting for an earlier one",
         at_puzzle(StoryFlag::SocketLit, {Item::Crystal}),
         {.kind = EnterKind::Hint, .target = EnterTarget::Puzzle, .puzzle = StoryFlag::SocketLit}});
    // At this spot in scene 0 nothing is in reach, so a carried item is simply put down. The
    // expected action has no target.
    cases.push_back({"an object with nothing to use it on",
                     standing(0, {3.0f, 0.0f, 6.0f}, {Item::Sail}),
                     {.kind = EnterKind::Drop, .item = Item::Sail}});
    // With an empty satchel and nothing in reach, the press can only tell the player something.
    cases.push_back(
        {"nothing at all", standing(0, {3.0f, 0.0f, 6.0f}, {}), {.kind = EnterKind::Tell}});
    // The NetMended puzzle is named from this spot in scene 12, but only as something to tell, not
    // to use.
    cases.push_back(
        {"a scene's puzzle from afar",
         standing(12, {2.0f, 0.0f, 8.0f}, {}),
         {.kind = EnterKind::Tell, .target = EnterTarget::Puzzle, .puzzle = StoryFlag::NetMended}});
    cases.push_back({"side-on: the cart with oil",
                     at_puzzle(StoryFlag::CartMoved, {Item::Oil}),
                     {.kind = EnterKind::Use,
                      .item = Item::Oil,
                      .target = EnterTarget::Puzzle,
                      .puzzle = StoryFlag::CartMoved}});
    {
        // At the coal's start place, carrying only the lantern, the coal is taken normally.
        const FloorObject& coal = start_object(Item::Coal);
        cases.push_back({"side-on: an object at the feet",
                         standing(coal.room, coal.pos, {Item::Lantern}),
                         {.kind = EnterKind::Take,
                          .item = Item::Coal,
                          .target = EnterTarget::Object,
                          .object = start_index(Item::Coal)}});
        // With three items carried, one of them the lantern, the query answers Keep. It still
        // names the coal's index, so the press only speaks and the coal stays on the floor.
        cases.push_back({"side-on: the lantern kept in the cellar",
                         standing(coal.room, coal.pos, {Item::Lantern, Item::Rope, Item::Spade}),
                         {.kind = EnterKind::Keep,
                          .item = Item::Lantern,
                          .target = EnterTarget::Object,
                          .object = start_index(Item::Coal)}});
    }
    // In scene 13 a lone snorkel is kept rather than dropped. The expected action has no target.
    cases.push_back({"the snorkel kept under water",
                     standing(13, {3.0f, 0.0f, 6.0f}, {Item::Snorkel}),
                     {.kind = EnterKind::Keep, .item = Item::Snorkel}});
    {
        Game jumping = standing(0, {3.0f, 0.0f, 6.0f}, {Item::Sail});
        // Leaving the ground makes the query return the default EnterAction. The press check then
        // demands that the whole game stays unchanged.
        jumping.hero.on_ground = false;
        cases.push_back({"in the air", jumping, {}});
    }
    {
        Game open = standing(belfry_room, puzzle_for(StoryFlag::ClapperFitted).site, {});
        open.story_flags = flag_bits({StoryFlag::BeaconLit, StoryFlag::ClapperFitted});
        open.boss.phase = BossPhase::Open;
        // This checks the setup itself, so a wrongly built duel state fails here rather than as a
        // puzzling mismatch in the case.
        EXPECT_TRUE(bell_rings(open));
        cases.push_back({"the duel: the wards down at the bell",
                         open,
                         {.kind = EnterKind::Ring, .target = EnterTarget::Bell}});
        Game seeking = open;
        seeking.boss.phase = BossPhase::Seek;
        // The same belfry place in the Seek phase only gives a Tell with no target.
        cases.push_back({"the duel: the wards up", seeking, {.kind = EnterKind::Tell}});
    }
    return cases;
}

TEST(EnterAction, NamesWhatThePressDoes) {
    for (const Case& c : situations()) {
        SCOPED_TRACE(c.what);
        // Each row is checked twice: the query must return exactly the expected action, and a real
        // press must do what that action says.
        EXPECT_EQ(enter_action(c.game), c.expected);
        expect_press_follows_query(c.game);
    }
}

TEST(EnterAction, ChangesNothing) {
    for (const Case& c : situations()) {
        SCOPED_TRACE(c.what);
        const Game before = c.game;
        (void)enter_action(c.game);
        EXPECT_EQ(c.game, before);
    }
}

// Every scene, a grid of places over its floor (and up its ledges in the
// side-on scenes), with an empty satchel, one object, the scene's own
// puzzles' wants and a full one: the press always does what the query says.
TEST(EnterAction, ThePressFollowsTheQueryEverywhere) {
    // Counts of each EnterKind seen in the sweep, indexed by the kind's numeric value.
    int kinds_seen[8]{};
    for (RoomId room = 0; room < room_count; ++room) {
        // Every scene is tried with an empty satchel, one item, and a three-item satchel.
        std::vector<std::vector<Item>> satchels{
            {}, {Item::Sail}, {Item::Snorkel, Item::Lantern, Item::Rope}};
        // For each puzzle set in this scene, a satchel holding what that puzzle needs plus a sail
        // is added. This lets Use and Hint answers appear during the sweep.
        for (const Puzzle& puzzle : puzzles())
            if (puzzle.scene == room) satchels.push_back({puzzle.needs, Item::Sail});
        for (float x = 0.5f; x < scene_width; x += 0.5f) {
            for (float depth = 0.5f; depth < scene_depth; depth += 0.5f) {
                // In side-on scenes the inner loop climbs in height at a fixed depth, starting on
                // the floor. For example, depth 1.0 gives y 0.5. Elsewhere it walks the floor in
                // depth at height 0.
                const Pos pos =
                    is_side_on(room) ? Pos{x, depth - 0.5f, side_on_z} : Pos{x, 0.0f, depth};
                for (const auto& carried : satchels) {
                    Game game = standing(room, pos, {});
                    // Items are pushed one by one onto an empty satchel, so the first listed item
                    // is pushed first.
                    for (Item item : carried) game.satchel.push_back(item);
                    const EnterAction action = enter_action(game);
                    ++kinds_seen[static_cast<int>(action.kind)];
                    SCOPED_TRACE(testing::Message() << "scene " << room << " at " << pos.x << ", "
                                                    << pos.y << ", " << pos.z);
                    expect_press_follows_query(game);
                    // The sweep stops at the first failure rather than repeating it across
                    // thousands of places.
                    if (testing::Test::HasFailure()) return;
                }
            }
        }
    }
    // The sweep reaches every kind but the ones that need the duel or the air.
    for (EnterKind kind : {EnterKind::Take, EnterKind::Use, EnterKind::Hint, EnterKind::Drop,
                           EnterKind::Keep, EnterKind::Tell}) {
        // The kind's number is streamed into the failure, so a kind the sweep never reached is
        // named.
        EXPECT_GT(kinds_seen[static_cast<int>(kind)], 0) << static_cast<int>(kind);
    }
}

}  // namespace
}  // namespace pelko
