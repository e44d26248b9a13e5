// SPDX-License-Identifier: MIT
// The scene lines, the exit table and its order, doors, reverse exits and
// the open test of an exit.
#include "world/rooms.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pelko {
namespace {

// Maps a side to the one-letter code used in the tables and trace labels below. None, and any
// value not listed, falls through to '?', which no table entry uses, so a stray side shows up as a
// mismatch.
char side_letter(Facing dir) {
    switch (dir) {
        case Facing::Left:
            return 'L';
        case Facing::Right:
            return 'R';
        case Facing::Back:
            return 'B';
        case Facing::Front:
            return 'F';
        case Facing::None:
            break;
    }
    return '?';
}

// Reverses side_letter for the listed_order tokens. Any other letter gives Facing::None, which no
// exit in the table has, so a malformed token fails the direction check instead of passing.
Facing side_of(char letter) {
    switch (letter) {
        case 'L':
            return Facing::Left;
        case 'R':
            return Facing::Right;
        case 'B':
            return Facing::Back;
        case 'F':
            return Facing::Front;
    }
    return Facing::None;
}

// Spot checks of the three text lookups by scene index. An empty first-visit line means the scene
// has none, and the loop pins the shared fallback guidance line for the listed scenes.
TEST(Rooms, LinesOfTheScenes) {
    EXPECT_EQ(room_name(0), "THE ORCHARD");
    EXPECT_EQ(room_name(22), "LET SLEEPING DRAGONS LIE");
    EXPECT_EQ(room_name(29), "THE SILENT BELFRY");
    EXPECT_EQ(first_visit_line(0), "");
    EXPECT_EQ(first_visit_line(1), "");
    EXPECT_EQ(first_visit_line(2), "LIRRA'S RIBBON HANGS FROM THE LOCKED TOWER DOOR.");
    EXPECT_EQ(first_visit_line(27), "THE STORM STRIKES: THREE, THREE, FIVE. WATCH THE CLOUD.");
    EXPECT_EQ(first_visit_line(28), "");
    EXPECT_EQ(guidance_line(0), "A WELL TO THE NORTH. THE VILLAGE TO THE WEST.");
    EXPECT_EQ(guidance_line(21), "RIDE THE HOIST. JUMP TO THE COAL WHEN IT RISES.");
    for (RoomId room : {7, 8, 9, 10, 14, 15, 16, 18, 20, 22, 24, 25, 28, 29}) {
        // Tags any failure with the room index, since the loop body alone cannot say which
        // iteration failed.
        SCOPED_TRACE(room);
        EXPECT_EQ(guidance_line(room), "FOLLOW THE EXITS. F1 SHOWS THE WORLD MAP.");
    }
}

TEST(Rooms, EveryNameIsDistinctAndEveryLineUpperCase) {
    std::set<std::string_view> names;
    // Walks every index below room_count. insert's second member is false on a duplicate, so two
    // scenes with the same name fail here.
    for (RoomId room = 0; room < room_count; ++room) {
        SCOPED_TRACE(room);
        EXPECT_FALSE(room_name(room).empty());
        EXPECT_TRUE(names.insert(room_name(room)).second);
        // Checks all three lines of a scene, char by char, for ASCII lowercase letters only. Empty
        // lines pass trivially.
        for (std::string_view line : {room_name(room), first_visit_line(room), guidance_line(room)})
            for (char c : line) EXPECT_FALSE(c >= 'a' && c <= 'z') << line;
    }
    // Index room_count is one past the last scene and must give an empty name rather than fail.
    EXPECT_EQ(room_name(room_count), "");  // out of range asks for nothing
}

// The table's own order: when several rows match, the earlier wins.
constexpr const char* listed_order =
    "0R 1L 1R 2L 0B 3F 3R 4L 4R 5L 0L 6R 6L 7R 6F 8B 6B 9F 7B 10F 9L 10R 10B 11F 5B 11R 2R "
    "12L 12R 26L 12F 13B 13R 14L 14R 15L 14F 16B 16R 17L 15B 18F 17B 18R 17F 3B 19F 19R 20L "
    "4B 20F 20B 21F 9B 22F 22R 23L 23B 25F 25R 24L 21B 24F 26B 27F 27B 24R 2B 28F 28B 29F 27R";

// Each token is a scene number followed by a side letter. For example "26L" splits into substr(0,
// 2) = "26", read by stoul, and back() = 'L', mapped by side_of. The size is checked both before
// and after the walk, so extra rows or extra tokens both fail.
TEST(Exits, TableHasSeventyTwoExitsInTheListedOrder) {
    ASSERT_EQ(exits().size(), 72u);
    std::istringstream tokens(listed_order);
    std::string token;
    std::size_t i = 0;
    while (tokens >> token) {
        // Stops before exits()[i] could index past the table when the string holds more than 72
        // tokens.
        ASSERT_LT(i, exits().size());
        const Exit& e = exits()[i];
        SCOPED_TRACE(token);
        EXPECT_EQ(e.from, std::stoul(token.substr(0, token.size() - 1)));
        EXPECT_EQ(e.dir, side_of(token.back()));
        ++i;
    }
    EXPECT_EQ(i, 72u);
}

// Each scene-side pair may appear only once, so find_exit never has two rows to choose from. Every
// destination must also be a valid scene index.
TEST(Exits, NoTwoShareSceneAndSide) {
    std::set<std::pair<RoomId, Facing>> seen;
    for (const Exit& e : exits()) {
        SCOPED_TRACE(std::to_string(e.from) + side_letter(e.dir));
        EXPECT_TRUE(seen.insert({e.from, e.dir}).second);
        EXPECT_LT(e.to, room_count);
    }
}

// Each scene's exits, side + destination + [gate], as the scene-by-scene view
// of the valley lists them (independent of the table's own order).
TEST(Exits, EachSceneLeadsWhereItShould) {
    // Within a scene, the tokens follow the table's row order, because the loop below appends
    // matching rows as it meets them. For example, scene 0 has rows 0R, 0B, 0L, which gives "R1 B3
    // L6".
    const std::vector<std::string> by_scene = {
        "R1 B3 L6",
        "L0 R2",
        "L1 R12 B28[3]",
        "F0 R4 B19[0]",
        "L3 R5[25] B20",
        "L4[25] B11[7]",
        "R0 L7 F8 B9",
        "R6 B10",
        "B6",
        "F6 L10 B22",
        "F7 R9 B11[7]",
        "F10 R5[25]",
        "L2 R26 F13",
        "B12 R14",
        "L13 R15 F16",
        "L14 B18",
        "B14 R17",
        "L16 B18 F12[15]",
        "F15 R17",
        "F3 R20",
        "L19[0] F4 B21",
        "F20 B24[11]",
        "F9 R23[10]",
        "L22 B25",
        "L25[17] F21 R27[14]",
        "F23[10] R24",
        "L12 B27[14]",
        "F26 B24[20] R28[20]",
        "F2 B29[21]",
        "F28",
    };
    // One row per scene, so changing room_count needs a matching change to this list.
    ASSERT_EQ(by_scene.size(), room_count);
    for (RoomId room = 0; room < room_count; ++room) {
        std::string listed;
        for (const Exit& e : exits()) {
            if (e.from != room) continue;
            if (!listed.empty()) listed += ' ';
            listed += side_letter(e.dir) + std::to_string(e.to);
            // The cast prints the gate as digits. For example, scene 2's back exit builds
            // "B28[3]".
            if (e.gate) listed += '[' + std::to_string(static_cast<int>(*e.gate)) + ']';
        }
        EXPECT_EQ(listed, by_scene[room]) << "scene " << room;
    }
}

// find_exit returns a pointer into the table itself. 6F is the fifteenth token of listed_order, so
// its row is at index 14. A missing side, Facing::None and an out-of-range scene all give null.
TEST(Exits, FindExit) {
    const Exit* e = find_exit(6, Facing::Front);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->to, 8u);
    EXPECT_EQ(e, &exits()[14]);
    EXPECT_EQ(find_exit(8, Facing::Left), nullptr);
    EXPECT_EQ(find_exit(28, Facing::Left), nullptr);
    EXPECT_EQ(find_exit(29, Facing::Back), nullptr);
    EXPECT_EQ(find_exit(0, Facing::None), nullptr);
    EXPECT_EQ(find_exit(room_count, Facing::Right), nullptr);
}

// A reverse exit starts at the original exit's destination and leads back to its origin. The 5B
// and 11R pair shows the reverse need not use the opposite side.
TEST(Exits, ReverseExit) {
    struct Case {
        RoomId from;
        Facing dir;
        bool has_reverse;
        RoomId back_from;  // the reverse exit, when there is one
        Facing back_dir;
    };
    const Case cases[] = {
        {0, Facing::Right, true, 1, Facing::Left},   // straight across
        {8, Facing::Back, true, 6, Facing::Front},   // down and up
        {5, Facing::Back, true, 11, Facing::Right},  // up a door, back by a side: any side
        {11, Facing::Right, true, 5, Facing::Back},  // and the other way
        {18, Facing::Right, true, 17, Facing::Back}, {24, Facing::Right, true, 27, Facing::Back},
        {17, Facing::Front, false, 0, Facing::None},  // the vent: no way back down
        {27, Facing::Right, false, 0, Facing::None},  // over the gap into the tower stairs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + side_letter(c.dir));
        const Exit* e = find_exit(c.from, c.dir);
        ASSERT_NE(e, nullptr);
        const Exit* back = reverse_exit(*e);
        // Comparing against has_reverse catches both a missing reverse and an unexpected one. 17F
        // leads to 12, whose exits go to 2, 26 and 13 only, so it has none. 27R leads to 28, whose
        // exits go to 2 and 29, so it has none either.
        ASSERT_EQ(back != nullptr, c.has_reverse);
        if (!back) continue;
        EXPECT_EQ(back->from, c.back_from);
        EXPECT_EQ(back->dir, c.back_dir);
        // The reverse must land on the scene the original exit left.
        EXPECT_EQ(back->to, c.from);
    }
}

// Only back and front exits from scenes that is_side_on reports are checked, and each must have a
// door. The total of nine matches the nine spots listed in the Spots test.
TEST(Doors, EverySideOnUpOrDownExitHasADoor) {
    for (const Exit& e : exits()) {
        if (!is_side_on(e.from) || (e.dir != Facing::Back && e.dir != Facing::Front)) continue;
        SCOPED_TRACE(std::to_string(e.from) + side_letter(e.dir));
        EXPECT_TRUE(find_door(e.from, e.dir).has_value());
    }
    EXPECT_EQ(doors().size(), 9u);
}

TEST(Doors, Spots) {
    struct Case {
        RoomId room;
        Facing dir;
        float x, y;
    };
    // All these positions are compared exactly. Front doors sit at x 1.5, y 0.0. Back doors sit at
    // y 3.6, except 5B at 2.4.
    const Case cases[] = {
        {4, Facing::Back, 15.5f, 3.6f},  {5, Facing::Back, 14.5f, 2.4f},
        {21, Facing::Back, 15.5f, 3.6f}, {21, Facing::Front, 1.5f, 0.0f},
        {23, Facing::Back, 15.0f, 3.6f}, {27, Facing::Back, 14.5f, 3.6f},
        {27, Facing::Front, 1.5f, 0.0f}, {28, Facing::Back, 14.5f, 3.6f},
        {28, Facing::Front, 1.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.room) + side_letter(c.dir));
        const auto door = find_door(c.room, c.dir);
        ASSERT_TRUE(door.has_value());
        EXPECT_EQ(door->x, c.x);
        EXPECT_EQ(door->y, c.y);
    }
    // Sides with no door: the front sides of scenes 4, 5 and 23, a depth scene, and a left/right
    // side.
    EXPECT_FALSE(find_door(4, Facing::Front).has_value());
    EXPECT_FALSE(find_door(5, Facing::Front).has_value());
    EXPECT_FALSE(find_door(23, Facing::Front).has_value());
    EXPECT_FALSE(find_door(0, Facing::Back).has_value());  // depth scenes have none
    EXPECT_FALSE(find_door(4, Facing::Right).has_value());
}

TEST(Doors, StandingOnADoor) {
    const Door door = *find_door(4, Facing::Back);  // x 15.5, y 3.6
    // These cases bracket the tolerance. In x, anything less than 1.0 from 15.5 counts: 14.6 and
    // 16.4 pass, 14.5 and 16.5 fail. In y, 0.3 below passes, while 0.4 below or 0.4 above fails.
    EXPECT_TRUE(on_door(door, 15.5f, 3.6f));
    EXPECT_TRUE(on_door(door, 15.0f, 3.6f));
    EXPECT_TRUE(on_door(door, 14.6f, 3.6f));
    EXPECT_TRUE(on_door(door, 16.4f, 3.3f));
    EXPECT_FALSE(on_door(door, 14.5f, 3.6f));  // 1.0 away is too far
    EXPECT_FALSE(on_door(door, 16.5f, 3.6f));
    EXPECT_FALSE(on_door(door, 15.5f, 3.2f));
    EXPECT_FALSE(on_door(door, 15.5f, 4.0f));
    EXPECT_FALSE(on_door(door, 10.0f, 2.4f));  // the ledge below
}

// Exactly three exits are high: 4R, 5L and 27R. 11R has the same destination and gate as 4R yet is
// not high, so the test rests on more than destination and gate.
TEST(Exits, HighExitsCrossTheScreenGap) {
    const auto high = [](RoomId from, Facing dir) { return is_high_exit(*find_exit(from, dir)); };
    EXPECT_TRUE(high(4, Facing::Right));
    EXPECT_TRUE(high(27, Facing::Right));
    EXPECT_TRUE(high(5, Facing::Left));
    EXPECT_FALSE(high(4, Facing::Left));
    EXPECT_FALSE(high(4, Facing::Back));
    EXPECT_FALSE(high(11, Facing::Right));  // also leads to 5 and has gate 25, but on the ground
    EXPECT_FALSE(high(27, Facing::Front));
    EXPECT_FALSE(high(0, Facing::Right));
    int count = 0;
    // A bool adds as 0 or 1, so count ends as the number of high exits.
    for (const Exit& e : exits()) count += is_high_exit(e);
    EXPECT_EQ(count, 3);  // scene 28 has no left exit
}

// The story_flags bit for index n. n must stay below 32 for the shift to be defined on a 32-bit
// unsigned.
constexpr uint32_t flag(int n) {
    return 1u << n;
}

// A gap jump needs airborne set and y strictly inside 3.75 to 5.6. 3.76 and 5.59 pass, while the
// bounds themselves fail. With flag 25 set, exit_open agrees with is_gap_jump for every case.
TEST(Exits, GapJumpBand) {
    const Exit& gap = *find_exit(4, Facing::Right);
    struct Case {
        bool airborne;
        float y;
        bool jump;
    };
    const Case cases[] = {
        {true, 4.0f, true},   {true, 3.76f, true},  {true, 5.59f, true},
        {true, 3.75f, false}, {true, 5.6f, false},  {true, 3.0f, false},
        {true, 6.0f, false},  {false, 4.0f, false}, {false, 3.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "airborne " << c.airborne << " y " << c.y);
        // Fields left out of the designated initializer take their defaults.
        const ExitContext context{.story_flags = flag(25), .airborne = c.airborne, .y = c.y};
        EXPECT_EQ(is_gap_jump(gap, context), c.jump);
        EXPECT_EQ(exit_open(gap, context), c.jump);
    }
    // An ordinary exit is never a gap jump, whatever the height.
    EXPECT_FALSE(is_gap_jump(*find_exit(0, Facing::Right), {.airborne = true, .y = 4.0f}));
}

TEST(Exits, OpenTest) {
    // Airborne at y 4.5, which lies inside the gap band, with no story flags set.
    const ExitContext gap_jump{.airborne = true, .y = 4.5f};
    struct Case {
        const char* name;
        RoomId from;
        Facing dir;
        ExitContext context;
        bool open;
    };
    // Copies the context and replaces its whole flag word, rather than adding bits to it.
    const auto with = [](ExitContext c, uint32_t flags) {
        c.story_flags = flags;
        return c;
    };
    // In these cases gate n opens only with bit n. 20B and 24F, both into 21, need a lantern,
    // while leaving 21 by its front does not. duel_running closes 29F but not 28F. 27R needs flag
    // 20, flag 3 and a gap jump, so the last case fails: it walks at y 3.6 without being airborne.
    const Case cases[] = {
        {"plain exit", 0, Facing::Right, {}, true},
        {"plain exit in mid-air", 0, Facing::Right, {.airborne = true, .y = 1.0f}, true},
        {"gate 0 closed", 3, Facing::Back, {}, false},
        {"gate 0 open", 3, Facing::Back, {.story_flags = flag(0)}, true},
        {"another flag does not open gate 0", 3, Facing::Back, {.story_flags = flag(1)}, false},
        {"vent gate 15", 17, Facing::Front, {.story_flags = flag(15)}, true},
        {"tower door without flag 3", 2, Facing::Back, {}, false},
        {"tower door with flag 3", 2, Facing::Back, {.story_flags = flag(3)}, true},
        {"into the cellar without a lantern", 20, Facing::Back, {}, false},
        {"into the cellar with a lantern", 20, Facing::Back, {.has_lantern = true}, true},
        {"down into the cellar without a lantern", 24, Facing::Front, {}, false},
        {"out of the cellar needs no lantern", 21, Facing::Front, {}, true},
        {"cellar up door gate 11", 21, Facing::Back, {.story_flags = flag(11)}, true},
        {"belfry during the duel", 29, Facing::Front, {.duel_running = true}, false},
        {"belfry after the duel", 29, Facing::Front, {}, true},
        {"a duel elsewhere closes nothing", 28, Facing::Front, {.duel_running = true}, true},
        {"gap 4 to 5, fire burning", 4, Facing::Right, gap_jump, false},
        {"gap 4 to 5, fire quenched", 4, Facing::Right, with(gap_jump, flag(25)), true},
        {"gap 5 to 4, fire quenched", 5, Facing::Left, with(gap_jump, flag(25)), true},
        {"lighthouse gap, gate 20 only", 27, Facing::Right, with(gap_jump, flag(20)), false},
        {"lighthouse gap, gate 20 and flag 3", 27, Facing::Right,
         with(gap_jump, flag(20) | flag(3)), true},
        {"lighthouse gap, flag 3 only", 27, Facing::Right, with(gap_jump, flag(3)), false},
        {"lighthouse up door needs only gate 20",
         27,
         Facing::Back,
         {.story_flags = flag(20)},
         true},
        {"lighthouse gap walked, all flags",
         27,
         Facing::Right,
         {.story_flags = flag(20) | flag(3), .y = 3.6f},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The exit is asserted present before it is dereferenced, so a missing row stops the test
        // instead of crashing it.
        const Exit* e = find_exit(c.from, c.dir);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(exit_open(*e, c.context), c.open);
    }
}

}  // namespace
}  // namespace pelko
