// SPDX-License-Identifier: MIT
// Puzzle table lookups, current_puzzle and what solving a puzzle leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "sim/puzzles.hpp"

namespace pelko {
namespace {

// A game in a scene with an empty floor, so rewards are easy to find.
Game in_scene(RoomId room, Pos pos) {
    // Clearing floor_objects and message means any object or line a test finds after solve was put
    // there by solve itself.
    Game game;
    game.room = room;
    game.hero.pos = pos;
    game.floor_objects.clear();
    game.message.clear();
    return game;
}

// Every puzzle's hint and success line as the story has them, written out here
// rather than read from the game's own table.
struct PuzzleLines {
    StoryFlag flag;
    std::string_view hint;
    std::string_view success;
};
// Read by the first test to check puzzle_hint and puzzle_success flag by flag, and searched by
// lines_of for the expected success message; its order has no effect on those lookups.
constexpr std::array<PuzzleLines, 26> story_lines{{
    {StoryFlag::WellOpened, "A JAMMED LID. TRY SOMETHING TO PRISE IT.",
     "THE KEEPER'S KEY! KEEP THE CROWBAR FOR THE WRECK."},
    {StoryFlag::CartMoved, "RUSTY WHEELS NEED A LITTLE OIL.",
     "THE CART MOVES. ITS PLANK COULD MEND THE CROSSING."},
    {StoryFlag::BridgeMended, "A MISSING BRIDGE. FIND A LONG PLANK.",
     "CROSS ON THE PLANK. THE SEA LIES EAST."},
    {StoryFlag::TowerUnlocked, "THE TOWER DOOR NEEDS ITS BRASS KEY.",
     "THE TOWER OPENS. ITS CLOCK HAS STOPPED."},
    {StoryFlag::NetMended, "FINN: MEND MY NET. ROPE LIES ABOVE THE STREAM.",
     "FINN: TAKE MY SNORKEL. SEEK THE BELL'S LOST HEART."},
    {StoryFlag::MillTurning, "TORN MILL SAILS. SHIP'S CLOTH WOULD FIT.",
     "THE SAIL TURNS! TAKE THIS FLOUR TO MABB."},
    {StoryFlag::BreadBaked, "MABB: THE MILL IS STILL. I CANNOT BAKE WITHOUT FLOUR.",
     "MABB: A LOAF FOR THE BOAR. PLEASE FIND LIRRA."},
    {StoryFlag::BoarFed, "A HUNGRY BOAR GUARDS SOME GARDEN SHEARS.",
     "THE BOAR MUNCHES. THE SHEARS ARE YOURS."},
    {StoryFlag::MoonflowerCut, "THE MOONFLOWER IS TANGLED IN THORNS.",
     "A CLEAN CUT. THE MOONFLOWER IS FREE."},
    {StoryFlag::PotionBrewed, "HESTER: BRING A BLUE MUSHROOM FROM THE GROVE.",
     "HESTER: THIS DRAUGHT WILL QUIET VORN'S DRAGON."},
    {StoryFlag::DragonAsleep, "THE DRAGON GUARDS A LANTERN AND THE GARDEN.",
     "SNOOOORE. TAKE THE LANTERN. WALK QUIETLY."},
    {StoryFlag::ForgeLit, "THE FORGE IS COLD. COAL LIES IN THE CELLAR.",
     "A COPPER KEY, FIT FOR A SUNKEN LOCK."},
    {StoryFlag::PearlDug, "A PEARL IS BURIED UNDER THE CORAL SAND.",
     "THE SPADE UNCOVERS A PERFECT PEARL."},
    {StoryFlag::ChestOpened, "THE SHIP'S CHEST IS NAILED SHUT.",
     "INSIDE: A BRASS COG. THE CLOCKMAKER KNOWS."},
    {StoryFlag::LensTraded, "MERMAID: A PEARL FOR MY LOST LIGHTHOUSE LENS.",
     "A FAIR TRADE. TAKE THE LENS TO THE COAST."},
    {StoryFlag::VentCleared, "SILT BLOCKS A BUBBLE VENT. A SPADE MAY HELP.",
     "BUBBLES RISE! THE SOUTH EXIT RETURNS ASHORE."},
    {StoryFlag::ClapperFound, "A COPPER LOCK GUARDS MARROWIND CLAPPER.",
     "THE VAULT OPENS! THE LOST CLAPPER IS HERE."},
    {StoryFlag::CrystalGiven, "QUIMBY: LIRRA LOVED MOONFLOWERS. BRING ME ONE.",
     "QUIMBY: THIS CRYSTAL MAY FREE HER. TRY THE CHAPEL."},
    {StoryFlag::DriveRepaired, "TOCK: THE WRECK HOLDS MY CLOCK'S MISSING COG.",
     "TOCK: BEACON DRIVE REPAIRED! TAKE THE TOWER CLOCK."},
    {StoryFlag::SocketLit, "MOONLIGHT MUST FILL THE EMPTY STONE SOCKET.",
     "A ROPE OF LIGHT! VORN CANNOT CUT THIS ONE."},
    {StoryFlag::BeaconLit, "THE LIGHTHOUSE HAS LOST ITS FOCUSING LENS.",
     "THE BEAM REACHES THE CHAPEL. ITS ALTAR AWAKENS."},
    {StoryFlag::StairGateOpen, "THE CLOCKWORK STAIR GATE HAS STOPPED.",
     "TICK TOCK! THE WAY TO THE BELFRY IS OPEN."},
    {StoryFlag::ClapperFitted, "THE GREAT BELL HAS NO CLAPPER.",
     "LIRRA: THE SOUND HURTS HIM! TIE THE BELL ROPE."},
    {StoryFlag::LirraFree, "FIT CLAPPER, LIGHT BEACON, TIE ROPE. FACE VORN!",
     "LIRRA: YOU FOUND ME! THE VILLAGE WAKES TO THE BELL."},
    {StoryFlag::WaterDrawn, "AN OPEN WELL. LOWER AN EMPTY BUCKET.",
     "COLD WATER! SOMETHING TO QUENCH THE MINE FIRE."},
    {StoryFlag::FireQuenched, "FIRE BLOCKS THE HIGH PASSAGE. BRING WATER.",
     "HISSS! THE SHUTTER OPENS. KEEP THE BUCKET."},
}};

// For each of the 26 entries this checks the hint, the success line and that puzzle_for returns
// the table entry for that same flag.
TEST(PuzzleTable, HintAndSuccessLinesByFlag) {
    for (const PuzzleLines& lines : story_lines) {
        // On a failure the trace prints the flag's number, which names the puzzle whose line
        // differs.
        SCOPED_TRACE(static_cast<int>(lines.flag));
        EXPECT_EQ(puzzle_hint(lines.flag), lines.hint);
        EXPECT_EQ(puzzle_success(lines.flag), lines.success);
        EXPECT_EQ(puzzle_for(lines.flag).flag, lines.flag);
    }
    // A flag value past the named ones (bits 26..31) has no puzzle and no lines.
    const StoryFlag past_the_table = static_cast<StoryFlag>(story_flag_count);
    EXPECT_EQ(puzzle_hint(past_the_table), "");
    EXPECT_EQ(puzzle_hint(static_cast<StoryFlag>(UINT8_MAX)), "");
    EXPECT_EQ(puzzle_success(past_the_table), "");
}

// The lines written out above, by flag.
const PuzzleLines& lines_of(StoryFlag flag) {
    // A linear search; a flag missing from story_lines shows up as a failed EXPECT_NE.
    const auto* found = std::find_if(story_lines.begin(), story_lines.end(),
                                     [&](const PuzzleLines& l) { return l.flag == flag; });
    EXPECT_NE(found, story_lines.end());
    return *found;
}

// Every case solves from scene 0 at (3, 0, 6), yet each reward is placed in the puzzle's own
// scene. For example, WellOpened puts the key in room 3 at (9, 0, 4.5) while game.room is still 0.
// The two rewards at height 3.6 lie on a ledge rather than on the ground.
TEST(Solve, RewardLandsInFrontOfTheSiteOrOnTheLedge) {
    struct Case {
        StoryFlag flag;
        FloorObject reward;
    };
    const std::array cases{
        Case{StoryFlag::WellOpened, {.room = 3, .pos = {9.0f, 0.0f, 4.5f}, .item = Item::Key}},
        Case{StoryFlag::CrystalGiven,
             {.room = 23, .pos = {13.5f, 3.6f, 6.0f}, .item = Item::Crystal}},
        Case{StoryFlag::FireQuenched,
             {.room = 4, .pos = {15.5f, 3.6f, 6.0f}, .item = Item::Bucket}},
        Case{StoryFlag::CartMoved, {.room = 4, .pos = {9.0f, 0.0f, 6.0f}, .item = Item::Plank}},
        Case{StoryFlag::NetMended, {.room = 12, .pos = {9.0f, 0.0f, 6.2f}, .item = Item::Snorkel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flag));
        Game game = in_scene(0, {3.0f, 0.0f, 6.0f});
        // solve applies the flag directly, with no item, scene or reach check in the way.
        solve(game, c.flag);
        ASSERT_EQ(game.floor_objects.size(), 1u);
        // The FloorObject comparison covers room, position and item together.
        EXPECT_EQ(game.floor_objects[0], c.reward);
        EXPECT_TRUE(story_flag(game, c.flag));
        EXPECT_EQ(game.message, lines_of(c.flag).success);
        // An ordinary solve gives exactly one cue, Solve; the last puzzle gives Fanfare instead.
        EXPECT_EQ(game.cues, std::vector{SoundCue::Solve});
        EXPECT_FALSE(game.finished);
    }
}

// Besides story_flags, solve sets the bools well_opened, cart_moved and bridge_mended. Solving
// them out of order shows that each bool follows only its own flag.
TEST(Solve, MirrorsTheFirstThreeFlags) {
    Game game = in_scene(0, {});
    solve(game, StoryFlag::BridgeMended);
    EXPECT_FALSE(game.well_opened);
    EXPECT_FALSE(game.cart_moved);
    EXPECT_TRUE(game.bridge_mended);
    solve(game, StoryFlag::WellOpened);
    EXPECT_TRUE(game.well_opened);
    EXPECT_FALSE(game.cart_moved);
    solve(game, StoryFlag::CartMoved);
    EXPECT_TRUE(game.cart_moved);
    // Exact equality with the three-flag mask shows that no other story bit was set along the way.
    EXPECT_EQ(game.story_flags,
              flag_bits({StoryFlag::WellOpened, StoryFlag::CartMoved, StoryFlag::BridgeMended}));
}

// Freeing Lirra while the boss is in Vanish ends the game. It moves the boss to Done with rings at
// 3, plays Fanfare, and leaves no reward object on the floor.
TEST(Solve, TheLastPuzzleEndsTheGame) {
    Game game = in_scene(29, {9.0f, 0.0f, 6.0f});
    game.boss.phase = BossPhase::Vanish;
    solve(game, StoryFlag::LirraFree);
    EXPECT_TRUE(game.finished);
    EXPECT_EQ(game.boss.phase, BossPhase::Done);
    EXPECT_EQ(game.boss.rings, 3);
    EXPECT_EQ(game.cues, std::vector{SoundCue::Fanfare});
    EXPECT_TRUE(game.floor_objects.empty());
}

TEST(CurrentPuzzle, SiteInReachThenStandingPuzzle) {
    // The well: the lid comes first in table order even though the bucket's site is the same.
    Game game = in_scene(3, {9.0f, 0.0f, 4.5f});
    // The hero stands on the well's site, so its first unsolved puzzle is the one reported.
    EXPECT_EQ(current_puzzle(game), StoryFlag::WellOpened);
    game.hero.pos = {2.0f, 0.0f, 8.0f};
    // Away from the site, at (2, 0, 8), scene 3 still reports the lid.
    EXPECT_EQ(current_puzzle(game), StoryFlag::WellOpened);
    solve(game, StoryFlag::WellOpened);
    // Once the lid is solved, the next puzzle of the scene in table order takes over, still
    // without the hero standing at the site.
    EXPECT_EQ(current_puzzle(game), StoryFlag::WaterDrawn);
    solve(game, StoryFlag::WaterDrawn);
    // With both well puzzles solved, scene 3 has nothing left to report.
    EXPECT_EQ(current_puzzle(game), std::nullopt);

    // Scene 2 stands for the tower door until it opens.
    game = in_scene(2, {1.0f, 0.0f, 1.0f});
    EXPECT_EQ(current_puzzle(game), StoryFlag::TowerUnlocked);
    solve(game, StoryFlag::TowerUnlocked);
    EXPECT_EQ(current_puzzle(game), std::nullopt);

    // In a fresh game these scenes report no puzzle at (9, 0, 5.5); the u suffix keeps the list's
    // type unsigned, to match RoomId.
    for (RoomId room : {0u, 5u, 6u, 13u, 19u, 21u, 26u}) {
        SCOPED_TRACE(room);
        EXPECT_EQ(current_puzzle(in_scene(room, {9.0f, 0.0f, 5.5f})), std::nullopt);
    }
}

// Both comparisons are strict. A z offset of exactly 1.8 from the site is out of reach and 1.79 is
// in; a height of 1.35 is out and 1.34 is in.
TEST(SiteInReach, StrictlyBelowTheLimits) {
    const Puzzle& bell = puzzle_for(StoryFlag::LirraFree);  // site 9.0, 0.0, 5.5
    Game game = in_scene(29, {9.0f, 0.0f, 5.5f + 1.8f});
    EXPECT_FALSE(site_in_reach(game, bell));
    game.hero.pos.z = 5.5f + 1.79f;
    EXPECT_TRUE(site_in_reach(game, bell));
    // z stays at 5.5 + 1.79 here, so only the height decides the result.
    game.hero.pos.y = 1.35f;
    EXPECT_FALSE(site_in_reach(game, bell));
    game.hero.pos.y = 1.34f;
    EXPECT_TRUE(site_in_reach(game, bell));
}

}  // namespace
}  // namespace pelko
