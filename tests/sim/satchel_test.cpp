// SPDX-License-Identifier: MIT
// The satchel: selection, rotation, and every case of the use action.
#include <gtest/gtest.h>

#include <initializer_list>

#include "sim/puzzles.hpp"
#include "sim/satchel.hpp"

namespace pelko {
namespace {

// A hero standing in a scene with the given satchel, nothing lying anywhere,
// no message and no cues, so each test sees only what the action did.
Game standing(RoomId room, Pos pos, std::initializer_list<Item> carried, bool lifo = false) {
    // Items are pushed in the order given, so the first one listed is at the front. lifo decides
    // which end counts as selected.
    Game game;
    game.room = room;
    game.hero.pos = pos;
    game.lifo = lifo;
    game.floor_objects.clear();
    for (Item item : carried) game.satchel.push_back(item);
    game.message.clear();
    // A zero timer means that the 5.0 later tests expect can only come from the action under test.
    game.message_timer = 0.0f;
    return game;
}

std::vector<Item> carried(const Game& game) {
    // Copying into a vector lets the tests compare the satchel against vector literals, whatever
    // container satchel is.
    return {game.satchel.begin(), game.satchel.end()};
}

// selected gives an index: nullopt when the satchel is empty, 0 (the front) normally, and the last
// index (1 with two items) under lifo.
TEST(Selected, FrontOrBackOrNone) {
    EXPECT_EQ(selected(standing(0, {}, {})), std::nullopt);
    EXPECT_EQ(selected(standing(0, {}, {Item::Oil, Item::Rope})), 0u);
    EXPECT_EQ(selected(standing(0, {}, {Item::Oil, Item::Rope}, true)), 1u);
}

TEST(Rotate, ThroughTheTick) {
    // Only the rotate edge is set; every other action keeps its default.
    const Actions rotate_edge{.rotate_pressed = true};

    Game empty = standing(0, {3.0f, 0.0f, 6.0f}, {});
    // With an empty satchel, rotating does nothing audible.
    tick(empty, rotate_edge);
    EXPECT_TRUE(empty.cues.empty());

    Game one = standing(0, {3.0f, 0.0f, 6.0f}, {Item::Oil});
    // A single item keeps its place, but the Take cue still plays.
    tick(one, rotate_edge);
    EXPECT_EQ(carried(one), std::vector{Item::Oil});
    EXPECT_EQ(one.cues, std::vector{SoundCue::Take});

    Game three = standing(0, {3.0f, 0.0f, 6.0f}, {Item::Crowbar, Item::Oil, Item::Rope});
    tick(three, rotate_edge);
    // Rotation moves the front item to the back: Crowbar, Oil, Rope becomes Oil, Rope, Crowbar.
    EXPECT_EQ(carried(three), (std::vector{Item::Oil, Item::Rope, Item::Crowbar}));
    EXPECT_EQ(three.cues, std::vector{SoundCue::Take});
}

// In scene 0 at (3.5, 0, 7) nothing is in reach, so use puts the selected end down at the hero's
// feet in the hero's room. It sets "PUT DOWN: " plus the item's name with a 5.0 timer and plays
// the Drop cue. The front is dropped normally and the back under lifo.
TEST(UseAction, PutsDownTheSelectedEnd) {
    for (bool lifo : {false, true}) {
        SCOPED_TRACE(lifo);
        Game game = standing(0, {3.5f, 0.0f, 7.0f}, {Item::Crowbar, Item::Oil, Item::Rope}, lifo);
        use_action(game);
        const Item dropped = lifo ? Item::Rope : Item::Crowbar;
        ASSERT_EQ(game.floor_objects.size(), 1u);
        EXPECT_EQ(game.floor_objects[0],
                  (FloorObject{.room = 0, .pos = {3.5f, 0.0f, 7.0f}, .item = dropped}));
        EXPECT_EQ(game.message, lifo ? "PUT DOWN: COIL OF ROPE" : "PUT DOWN: CROWBAR");
        EXPECT_EQ(game.message_timer, 5.0f);
        EXPECT_EQ(game.cues, std::vector{SoundCue::Drop});
        EXPECT_EQ(carried(game), lifo ? (std::vector{Item::Crowbar, Item::Oil})
                                      : (std::vector{Item::Oil, Item::Rope}));
    }
}

TEST(UseAction, TakingAFourthObjectSwapsWithTheSelectedOne) {
    for (bool lifo : {false, true}) {
        SCOPED_TRACE(lifo);
        const Pos feet{6.3f, 0.0f, 6.1f};
        Game game = standing(26, feet, {Item::Crowbar, Item::Oil, Item::Rope}, lifo);
        game.floor_objects = {
            {.room = 25, .pos = feet, .item = Item::Coal},                 // other scene
            {.room = 26, .pos = {7.3f, 0.0f, 6.1f}, .item = Item::Pearl},  // out of reach
            {.room = 26, .pos = {6.8f, 0.5f, 6.5f}, .item = Item::Sail},
            {.room = 26, .pos = {6.3f, 0.0f, 5.8f}, .item = Item::Lens},  // later in the list
        };
        use_action(game);
        const Item swapped = lifo ? Item::Rope : Item::Crowbar;
        // The taken Sail always joins at the back; the item removed is whichever end is selected.
        EXPECT_EQ(carried(game), lifo ? (std::vector{Item::Crowbar, Item::Oil, Item::Sail})
                                      : (std::vector{Item::Oil, Item::Rope, Item::Sail}));
        ASSERT_EQ(game.floor_objects.size(), 4u);
        // Removing Sail shifts Lens to index 2. The swapped-out item is appended at the hero's
        // feet, not at Sail's old spot.
        EXPECT_EQ(game.floor_objects[2].item, Item::Lens);
        EXPECT_EQ(game.floor_objects[3], (FloorObject{.room = 26, .pos = feet, .item = swapped}));
        EXPECT_EQ(game.message, "TAKEN: SAILCLOTH");
        EXPECT_EQ(game.cues, std::vector{SoundCue::Take});
    }
}

TEST(UseAction, EquipmentStaysWhereItIsNeeded) {
    // Under water with the snorkel selected and nothing in reach.
    Game game = standing(14, {4.0f, 0.0f, 7.0f}, {Item::Snorkel, Item::Pearl});
    // In scene 14 the snorkel cannot be put down: the message explains why, the satchel is
    // unchanged and no cue plays.
    use_action(game);
    EXPECT_EQ(game.message, "KEEP YOUR EQUIPMENT WHILE YOU ARE HERE.");
    EXPECT_EQ(carried(game), (std::vector{Item::Snorkel, Item::Pearl}));
    EXPECT_TRUE(game.cues.empty());
    // After rotating, Pearl is at the front and drops normally, while the snorkel stays.
    rotate(game);
    use_action(game);
    EXPECT_EQ(game.message, "PUT DOWN: PEARL");
    EXPECT_EQ(carried(game), std::vector{Item::Snorkel});

    // In the cellar a full satchel with the lantern selected takes nothing.
    game = standing(21, {8.0f, 0.0f, 6.0f}, {Item::Lantern, Item::Oil, Item::Rope});
    // The coal is 0.2 away and in reach, but taking it would swap out the selected lantern from
    // the full satchel, so nothing moves. This refusal uses a different line from the one in scene
    // 14.
    game.floor_objects = {{.room = 21, .pos = {8.2f, 0.0f, 6.0f}, .item = Item::Coal}};
    const auto lying = game.floor_objects;
    use_action(game);
    EXPECT_EQ(game.message, "KEEP YOUR EQUIPMENT. ROTATE ANOTHER ITEM FIRST.");
    EXPECT_EQ(game.floor_objects, lying);
    EXPECT_EQ(carried(game), (std::vector{Item::Lantern, Item::Oil, Item::Rope}));

    // The same objects are ordinary elsewhere.
    game = standing(12, {4.0f, 0.0f, 7.0f}, {Item::Snorkel});
    use_action(game);
    EXPECT_EQ(game.message, "PUT DOWN: SNORKEL");
    game = standing(13, {4.0f, 0.0f, 7.0f}, {Item::Lantern});
    use_action(game);
    EXPECT_EQ(game.message, "PUT DOWN: LANTERN");
}

TEST(UseAction, TheCrossingWantsThePlank) {
    Game game = standing(1, {8.0f, 0.0f, 5.5f}, {Item::Oil, Item::Plank});
    // Oil is selected at the crossing, so use shows the bridge's hint and changes nothing else.
    use_action(game);
    EXPECT_EQ(game.message, "A MISSING BRIDGE. FIND A LONG PLANK.");
    EXPECT_EQ(carried(game), (std::vector{Item::Oil, Item::Plank}));
    EXPECT_EQ(game.story_flags, 0u);

    rotate(game);
    // Clearing the cues drops rotate's Take cue, so the check below sees only the solve.
    game.cues.clear();
    use_action(game);
    EXPECT_EQ(game.message, "CROSS ON THE PLANK. THE SEA LIES EAST.");
    // The plank is used up by the bridge, unlike the crowbar in the next test.
    EXPECT_EQ(carried(game), std::vector{Item::Oil});
    EXPECT_TRUE(game.bridge_mended);
    EXPECT_EQ(game.cues, std::vector{SoundCue::Solve});
}

TEST(UseAction, TheCrowbarOutlivesTheLid) {
    Game game = standing(3, {9.0f, 0.0f, 3.8f}, {Item::Crowbar});
    // At z 3.8 the hero is in reach of the lid. The crowbar opens it and is kept.
    use_action(game);
    EXPECT_TRUE(game.well_opened);
    EXPECT_EQ(carried(game), std::vector{Item::Crowbar});
    // The key lies 0.7 in front of the lid, in reach: the next use takes it.
    use_action(game);
    EXPECT_EQ(game.message, "TAKEN: BRASS KEY");
    // The key is appended at the back, because the one-item satchel has room for it.
    EXPECT_EQ(carried(game), (std::vector{Item::Crowbar, Item::Key}));

    game.room = 15;
    game.hero.pos = {9.0f, 0.0f, 5.5f};
    // The crowbar is still at the front, so in scene 15 it opens the chest as well.
    use_action(game);
    EXPECT_EQ(game.message, "INSIDE: A BRASS COG. THE CLOCKMAKER KNOWS.");
    EXPECT_EQ(carried(game), (std::vector{Item::Crowbar, Item::Key}));
}

// Each case breaks one condition for acting. Comparing the whole Game shows that not even the
// message, the cues or the timers change.
TEST(UseAction, DoesNothingUnlessStandingAlive) {
    struct Case {
        const char* name;
        void (*set)(Game&);
    };
    const std::array cases{
        Case{"airborne", [](Game& g) { g.hero.on_ground = false; }},
        Case{"rolling", [](Game& g) { g.hero.rolling = true; }},
        Case{"down", [](Game& g) { g.life = LifeState::Down; }},
        Case{"rising", [](Game& g) { g.life = LifeState::Rising; }},
        Case{"finished", [](Game& g) { g.finished = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At the crossing with the plank and an object at the feet: every case would act.
        Game game = standing(1, {8.0f, 0.0f, 5.5f}, {Item::Plank});
        game.floor_objects = {{.room = 1, .pos = {8.0f, 0.0f, 5.5f}, .item = Item::Oil}};
        c.set(game);
        // The copy is taken after the breaking change, so only use_action's own effect is
        // compared.
        const Game before = game;
        use_action(game);
        EXPECT_EQ(game, before);
    }
}

TEST(UseAction, GuidesWithAnEmptySatchel) {
    // With nothing to use and nothing in reach, scene 0 gives a guiding line and no cue.
    Game game = standing(0, {12.0f, 0.0f, 8.0f}, {});
    use_action(game);
    EXPECT_EQ(game.message, "A WELL TO THE NORTH. THE VILLAGE TO THE WEST.");
    EXPECT_TRUE(game.cues.empty());

    // The tower door speaks from anywhere in its scene until it opens.
    game = standing(2, {1.0f, 0.0f, 9.0f}, {});
    use_action(game);
    EXPECT_EQ(game.message, "THE TOWER DOOR NEEDS ITS BRASS KEY.");
    // solve leaves its success line as the message, and the next use replaces it with the scene's
    // later guidance.
    solve(game, StoryFlag::TowerUnlocked);
    use_action(game);
    EXPECT_EQ(game.message, "RESTORE THE CLOCK, CLAPPER, ROPE AND BEACON.");
}

// Each item sits at its own site while its prerequisite flag is unset. The hint line shows, the
// item stays and no flag is set.
TEST(UseAction, PrerequisitesKeepTheObject) {
    struct Case {
        RoomId room;
        Pos site;
        Item item;
        const char* message;
    };
    const std::array cases{
        Case{
            27, {13.5f, 3.6f, 6.0f}, Item::Lens, "THE BEACON DRIVE NEEDS THE CLOCKMAKER'S REPAIR."},
        Case{25,
             {9.0f, 0.0f, 5.5f},
             Item::Crystal,
             "THE CRYSTAL NEEDS LIGHT FROM THE COAST BEACON."},
        Case{29, {9.0f, 0.0f, 5.5f}, Item::BellRope, "THE GREAT BELL HAS NO CLAPPER."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Game game = standing(c.room, c.site, {c.item});
        use_action(game);
        EXPECT_EQ(game.message, c.message);
        EXPECT_EQ(carried(game), std::vector{c.item});
        EXPECT_EQ(game.story_flags, 0u);
        // Away from the site an empty-handed hero hears the same line.
        game = standing(c.room, {c.site.x - 5.0f, c.site.y, c.site.z}, {});
        use_action(game);
        if (c.room != 29) {
            EXPECT_EQ(game.message, c.message);
        }
    }

    // The bell rope with the clapper fitted but the beacon dark: its own hint.
    Game game = standing(29, {9.0f, 0.0f, 5.5f}, {Item::BellRope});
    // With the clapper fitted but the beacon dark, the rope gets the final puzzle's hint rather
    // than the clapper's.
    solve(game, StoryFlag::ClapperFitted);
    use_action(game);
    EXPECT_EQ(game.message, "FIT CLAPPER, LIGHT BEACON, TIE ROPE. FACE VORN!");
    EXPECT_EQ(carried(game), std::vector{Item::BellRope});
}

TEST(UseAction, TheBucketWaitsForTheLid) {
    Game game = standing(3, {9.0f, 0.0f, 3.8f}, {Item::Bucket});
    // Before the lid is open, the bucket at the well only gets the lid's hint.
    use_action(game);
    EXPECT_EQ(game.message, "A JAMMED LID. TRY SOMETHING TO PRISE IT.");
    EXPECT_EQ(carried(game), std::vector{Item::Bucket});

    solve(game, StoryFlag::WellOpened);
    // Without this the next use would take the key lying in reach instead of using the bucket.
    game.floor_objects.clear();  // the key
    use_action(game);
    EXPECT_EQ(game.message, "COLD WATER! SOMETHING TO QUENCH THE MINE FIRE.");
    // The bucket leaves the satchel when the water is drawn.
    EXPECT_TRUE(carried(game).empty());
}

TEST(UseAction, QuenchingTheFireOpensTheShutterInTheSameTick) {
    // The hero stands at the fire's site on the ledge in room 4, with the water selected.
    Game game = standing(4, {15.5f, 3.6f, 6.0f}, {Item::Water});
    // solids is worked out from the room and story_flags, so the count reflects the flags at the
    // moment it is called.
    const auto blocks_before = solids(4, game.story_flags).size();
    tick(game, Actions{.use_pressed = true});
    EXPECT_TRUE(story_flag(game, StoryFlag::FireQuenched));
    // One block fewer right after the tick shows that the shutter opens in the same tick the fire
    // is put out.
    EXPECT_EQ(solids(4, game.story_flags).size() + 1, blocks_before);
    ASSERT_FALSE(game.floor_objects.empty());
    EXPECT_EQ(game.floor_objects.front(),
              (FloorObject{.room = 4, .pos = {15.5f, 3.6f, 6.0f}, .item = Item::Bucket}));
}

TEST(UseAction, TheRopeStartsTheDuelOrEndsTheGame) {
    Game game = standing(29, {9.0f, 0.0f, 5.5f}, {Item::BellRope});
    game.story_flags = flag_bits({StoryFlag::BeaconLit, StoryFlag::ClapperFitted});
    // With the beacon and the clapper done, the rope starts the duel (boss Seek) and is used up,
    // but Lirra is not yet free.
    use_action(game);
    EXPECT_EQ(game.boss.phase, BossPhase::Seek);
    EXPECT_TRUE(game.satchel.empty());
    EXPECT_FALSE(story_flag(game, StoryFlag::LirraFree));
    EXPECT_EQ(game.message, "LIRRA: HIS WARDS SILENCE IT! BAIT A MOON RUNE.");

    // During the duel the key belongs to the duel: nothing is taken or put down.
    game.satchel.push_back(Item::Oil);
    game.floor_objects = {{.room = 29, .pos = game.hero.pos, .item = Item::Coal}};
    const auto lying = game.floor_objects;
    // During the duel use only gives the duel's hint, even with an item carried and an object at
    // the feet.
    use_action(game);
    EXPECT_EQ(game.message, "BAIT HIS BOLT: WAIT ON THE GLOWING MOON RUNE!");
    EXPECT_EQ(game.floor_objects, lying);
    EXPECT_EQ(carried(game), std::vector{Item::Oil});

    game = standing(29, {9.0f, 0.0f, 5.5f}, {Item::BellRope});
    game.story_flags = flag_bits({StoryFlag::BeaconLit, StoryFlag::ClapperFitted});
    // Once the boss is Done, the same rope ends the game with the Fanfare cue.
    game.boss.phase = BossPhase::Done;
    use_action(game);
    EXPECT_TRUE(game.finished);
    EXPECT_TRUE(story_flag(game, StoryFlag::LirraFree));
    EXPECT_EQ(game.cues, std::vector{SoundCue::Fanfare});
}

}  // namespace
}  // namespace pelko
