// SPDX-License-Identifier: MIT
// Blocks and their story changes, ledges and the hoist, holes and stones, and
// the ground height that ties them together.
#include "world/geometry.hpp"

#include <gtest/gtest.h>

#include <string>

#include "world/rooms.hpp"

namespace pelko {
namespace {

// Builds the story-flag mask with only bit n set, as ground_height and solids take it; flag(25),
// for example, is 0x02000000, and n must stay within 0..31 for the shift to be defined.
constexpr uint32_t flag(int n) {
    return 1u << n;
}

// One probe of ground_height: the point x, z in a scene, the height y it is asked from (blocks and
// ledges above y do not count), the story flags, whether the crossing's plank is in, and the clock
// that places the hoist.
struct GroundCase {
    const char* name;
    RoomId room;
    float x, z, y;
    uint32_t flags;
    bool bridge_mended;
    float clock;
    float expected;
};

TEST(Geometry, GroundHeight) {
    const GroundCase cases[] = {
        // The broken crossing: a hole across 8.8 < x < 11.8 until the plank
        // covers 4.3 <= z < 6.7.
        {"crossing before the plank", 1, 10.0f, 5.0f, 0.0f, 0, false, 0, -4.0f},
        {"crossing on the plank", 1, 10.0f, 5.0f, 0.0f, 0, true, 0, 0.0f},
        {"crossing beside the plank", 1, 10.0f, 3.0f, 0.0f, 0, true, 0, -4.0f},
        {"plank near edge is included", 1, 10.0f, 4.3f, 0.0f, 0, true, 0, 0.0f},
        {"plank far edge is not", 1, 10.0f, 6.7f, 0.0f, 0, true, 0, -4.0f},
        {"hole edge x 8.8 is floor", 1, 8.8f, 3.0f, 0.0f, 0, false, 0, 0.0f},
        {"hole just past 8.8", 1, 8.85f, 3.0f, 0.0f, 0, false, 0, -4.0f},
        {"hole edge x 11.8 is floor", 1, 11.8f, 3.0f, 0.0f, 0, false, 0, 0.0f},
        // The orchard's steps: a block counts only when it is not above y.
        {"orchard step asked at its top", 0, 12.0f, 3.0f, 0.6f, 0, false, 0, 0.6f},
        {"orchard step asked from above", 0, 12.0f, 3.0f, 1.0f, 0, false, 0, 0.6f},
        {"orchard step asked from the floor", 0, 12.0f, 3.0f, 0.0f, 0, false, 0, 0.0f},
        {"orchard shared edge takes the higher", 0, 11.0f, 3.0f, 1.0f, 0, false, 0, 0.6f},
        {"orchard tolerance past the edge", 0, 15.0005f, 3.0f, 2.0f, 0, false, 0, 1.2f},
        {"orchard beyond the tolerance", 0, 15.01f, 3.0f, 2.0f, 0, false, 0, 0.0f},
        {"orchard in front of the steps", 0, 12.0f, 4.01f, 2.0f, 0, false, 0, 0.0f},
        // The well's lid block shrinks from 1.7 to 1.1 deep (z 1.8 .. 3.5 -> 2.9).
        {"well lid shut", 3, 9.0f, 3.2f, 2.0f, 0, false, 0, 1.0f},
        {"well lid prised", 3, 9.0f, 3.2f, 2.0f, flag(0), false, 0, 0.0f},
        {"well lid prised, still on it", 3, 9.0f, 2.5f, 2.0f, flag(0), false, 0, 1.0f},
        // Ledges of side-on scenes, ends included, any z.
        {"mine top ledge", 4, 13.0f, 6.0f, 5.0f, 0, false, 0, 3.6f},
        {"mine under the top ledge", 4, 13.0f, 6.0f, 3.0f, 0, false, 0, 0.0f},
        {"mine where two ledges meet", 4, 12.0f, 6.0f, 3.0f, 0, false, 0, 2.4f},
        {"mine where two ledges meet, higher", 4, 12.0f, 6.0f, 4.0f, 0, false, 0, 3.6f},
        {"mine ledge end", 4, 7.0f, 1.0f, 1.5f, 0, false, 0, 1.2f},
        {"mine shutter while burning", 4, 16.8f, 6.0f, 6.5f, 0, false, 0, 6.0f},
        {"mine shutter gone", 4, 16.8f, 6.0f, 6.5f, flag(25), false, 0, 3.6f},
        {"depth scenes ignore ledges", 0, 13.0f, 6.0f, 5.0f, 0, false, 0, 0.0f},
        // The hoist of scene 21 at x 6.0 .. 8.2.
        {"hoist waiting low", 21, 7.0f, 6.0f, 2.0f, 0, false, 0.5f, 0.4f},
        {"hoist half way up", 21, 7.0f, 6.0f, 2.0f, 0, false, 2.5f, 1.4f},
        {"hoist above the hero", 21, 7.0f, 6.0f, 1.0f, 0, false, 4.5f, 0.0f},
        // Water with stepping stones (stones widened by 0.001).
        {"stream on a stone", 5, 8.0f, 6.0f, 0.0f, 0, false, 0, 0.0f},
        {"stream between stones", 5, 9.0f, 6.0f, 0.0f, 0, false, 0, -4.0f},
        {"stream stone edge widened", 5, 8.7005f, 6.0f, 0.0f, 0, false, 0, 0.0f},
        {"stream bank", 5, 6.5f, 6.0f, 0.0f, 0, false, 0, 0.0f},
        {"stream ledge above the water", 5, 7.5f, 6.0f, 2.0f, 0, false, 0, 1.2f},
        {"cove back landing", 26, 9.0f, 0.5f, 0.0f, 0, false, 0, 0.0f},
        {"cove open water", 26, 9.0f, 3.0f, 0.0f, 0, false, 0, -4.0f},
        {"cove stone", 26, 10.0f, 6.0f, 0.0f, 0, false, 0, 0.0f},
        {"no holes elsewhere", 12, 10.0f, 5.0f, 0.0f, 0, false, 0, 0.0f},
    };
    // EXPECT_FLOAT_EQ allows only four ulps, so each expected height must be the exact top of a
    // block, ledge or floor, with -4.0 for a hole or open water; the trace names whichever case
    // fails.
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(ground_height(c.room, c.x, c.z, c.y, c.flags, c.bridge_mended, c.clock),
                        c.expected);
    }
}

TEST(Geometry, HoistRidesEveryEightSeconds) {
    struct Case {
        float clock, height;
    };
    // 10.5 s and 806.5 s fall 2.5 s and 6.5 s into a later eight-second turn, so each should match
    // the height at that earlier clock.
    const Case cases[] = {
        {0.0f, 0.4f},        {0.5f, 0.4f}, {1.0f, 0.4f},  {2.5f, 1.4f},
        {4.0f, 2.4f},        {4.5f, 2.4f}, {5.0f, 2.4f},  {6.5f, 1.4f},
        {7.99f, 0.4066667f}, {8.5f, 0.4f}, {10.5f, 1.4f}, {806.5f, 1.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        EXPECT_NEAR(hoist_height(c.clock), c.height, 1e-5f);
        const auto list = ledges(21, c.clock);
        // Scene 21 keeps four ledges at every clock, and the hoist is always the first, 2.2 wide
        // from x 6.0, so it spans 6.0 to 8.2 as the ground cases take it.
        ASSERT_EQ(list.size(), 4u);
        EXPECT_EQ(list[0].x, 6.0f);  // the hoist comes first
        EXPECT_EQ(list[0].w, 2.2f);
        // Exact equality: the ledge's top must be hoist_height itself, not a separate computation
        // that could round differently.
        EXPECT_EQ(list[0].top, hoist_height(c.clock));
    }
}

TEST(Geometry, LedgesOfEachScene) {
    for (RoomId room = 0; room < room_count; ++room) {
        SCOPED_TRACE(room);
        // The ledge count for each side-on scene with ledges; every other scene, depth scenes
        // included, has none.
        const std::size_t expected = room == 4                  ? 3
                                     : room == 5                ? 6
                                     : room == 21               ? 4
                                     : room == 23               ? 4
                                     : room == 27 || room == 28 ? 7
                                                                : 0;
        EXPECT_EQ(ledges(room, 0.0f).size(), expected);
    }
    // The lighthouse and the tower stairs share one frame of ledges.
    const auto lighthouse = ledges(27, 0.0f), stairs = ledges(28, 3.0f);
    for (std::size_t i = 0; i < lighthouse.size(); ++i) {
        EXPECT_EQ(lighthouse[i].x, stairs[i].x);
        EXPECT_EQ(lighthouse[i].w, stairs[i].w);
        EXPECT_EQ(lighthouse[i].top, stairs[i].top);
    }
}

// The mine's shutter is scene 4's only block, with its top at 6.0; the ground cases show the same
// point reading 6.0 while it stands and 3.6 once it is gone.
TEST(Geometry, ShutterGoesWithFlag25) {
    ASSERT_EQ(solids(4, 0).size(), 1u);
    const Block shutter = solids(4, 0)[0];
    EXPECT_EQ(shutter.x, 16.4f);
    EXPECT_EQ(shutter.top, 6.0f);
    // ~flag(25) sets all 31 other bits, so only bit 25 may remove the shutter.
    EXPECT_EQ(solids(4, ~flag(25)).size(), 1u);  // every other flag leaves it
    EXPECT_TRUE(solids(4, flag(25)).empty());
    EXPECT_TRUE(solids(4, 0xFFFFFFFFu).empty());
}

// Flag 0 only shortens the well lid's depth: with z at 1.8 its back edge moves from 3.5 to 2.9,
// which is why the ground probe at z 3.2 drops to the floor while the one at z 2.5 stays on the
// lid.
TEST(Geometry, WellLidShallowsWithFlag0) {
    ASSERT_EQ(solids(3, 0).size(), 1u);
    EXPECT_EQ(solids(3, 0)[0].d, 1.7f);
    EXPECT_EQ(solids(3, ~flag(0))[0].d, 1.7f);
    ASSERT_EQ(solids(3, flag(0)).size(), 1u);
    const Block lid = solids(3, flag(0))[0];
    EXPECT_EQ(lid.d, 1.1f);
    EXPECT_EQ(lid.x, 7.8f);  // only the depth changes
    EXPECT_EQ(lid.z, 1.8f);
    EXPECT_EQ(lid.w, 2.4f);
    EXPECT_EQ(lid.top, 1.0f);
}

TEST(Geometry, BlocksPerScene) {
    for (RoomId room = 0; room < room_count; ++room) {
        SCOPED_TRACE(room);
        const auto blocks = solids(room, 0);
        // Scene 4's block count depends on flag 25 and is checked by the shutter test, so it is
        // left out here.
        if (room == 4) continue;  // the shutter, above
        const std::size_t expected = room == 0 || room == 13 || room == 19 || room == 25 ? 3
                                     : room == 1 || room == 2 || room == 3               ? 1
                                     : is_side_on(room)                                  ? 0
                                                                                         : 2;
        EXPECT_EQ(blocks.size(), expected);
        // Each block must sit inside the 18 by 10 floor of a scene.
        for (const Block& b : blocks) {  // every block sits inside the scene
            EXPECT_GE(b.x, 0.0f);
            EXPECT_LE(b.x + b.w, 18.0f);
            EXPECT_GE(b.z, 0.0f);
            EXPECT_LE(b.z + b.d, 10.0f);
        }
    }
    // One past the last scene gives no blocks rather than failing.
    EXPECT_EQ(solids(room_count, 0).size(), 0u);
}

// Only scenes 5 and 26 have stepping stones; scene 26's third stone, at z 0 with depth 1.5, is the
// landing the ground case "cove back landing" stands on at z 0.5.
TEST(Geometry, SteppingStones) {
    EXPECT_EQ(stepping_stones(5).size(), 2u);
    ASSERT_EQ(stepping_stones(26).size(), 3u);
    EXPECT_EQ(stepping_stones(26)[2].z, 0.0f);  // the landing at the back exit
    EXPECT_EQ(stepping_stones(26)[2].d, 1.5f);
    for (RoomId room = 0; room < room_count; ++room) {
        const bool has_stones = room == 5 || room == 26;
        EXPECT_EQ(stepping_stones(room).empty(), !has_stones) << room;
    }
}

TEST(Geometry, FlameJetCycle) {
    struct Case {
        RoomId room;
        float clock;
        std::size_t jet;
        uint8_t state;
    };
    // Scene 4's first jet runs state 0 until 2.8 s, 1 until 3.6 s, 2 until 4.8 s, then repeats
    // every 4.8 s: 7.8 s is 3.0 s into its second turn and 480 s is exactly 100 turns. The other
    // scenes' jets keep that cycle shifted by the offsets noted beside them.
    const Case cases[] = {
        {4, 0.0f, 0, 0},   {4, 2.79f, 0, 0}, {4, 2.8f, 0, 1},  {4, 3.0f, 0, 1},   {4, 3.59f, 0, 1},
        {4, 3.6f, 0, 2},   {4, 4.0f, 0, 2},  {4, 4.79f, 0, 2}, {4, 4.8f, 0, 0},   {4, 7.8f, 0, 1},
        {4, 480.0f, 0, 0}, {21, 0.0f, 0, 0}, {21, 2.0f, 0, 1}, {21, 1.99f, 0, 0},  // 0.8 s ahead
        {23, 1.2f, 0, 1},  {23, 2.0f, 0, 2},                                       // 1.6 s ahead
        {27, 0.0f, 0, 0},  {27, 0.0f, 1, 0}, {27, 0.4f, 1, 1}, {27, 1.2f, 1, 2},  {27, 2.4f, 1, 0},
        {28, 1.6f, 0, 1},  {28, 2.4f, 0, 2},  // 1.2 s ahead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.room) + " at " + std::to_string(c.clock));
        const auto jets = flame_jets(c.room, c.clock);
        ASSERT_LT(c.jet, jets.size());
        EXPECT_EQ(jets[c.jet].state, c.state);
        // Every jet checked lies at z 6.0, the depth line of the side-on scenes.
        EXPECT_EQ(jets[c.jet].z, 6.0f);
    }
    ASSERT_EQ(flame_jets(27, 0.0f).size(), 2u);
    EXPECT_EQ(flame_jets(27, 0.0f)[1].x, 9.0f);
    EXPECT_EQ(flame_jets(27, 0.0f)[1].y, 2.4f);
    // Only the five scenes listed have flame jets.
    for (RoomId room = 0; room < room_count; ++room) {
        const bool has_jets = room == 4 || room == 21 || room == 23 || room == 27 || room == 28;
        EXPECT_EQ(flame_jets(room, 1.0f).empty(), !has_jets) << room;
    }
}

TEST(Geometry, StartCoinsAndObjects) {
    // One starting coin per scene, each stored at the index of its own scene.
    ASSERT_EQ(start_coins().size(), room_count);
    for (RoomId room = 0; room < room_count; ++room) EXPECT_EQ(start_coins()[room].room, room);
    EXPECT_EQ(start_coins()[28].pos, (Pos{7.5f, 4.8f, 6.0f}));
    // Eight objects start in the world, beginning with the crowbar and ending with the sail.
    ASSERT_EQ(start_objects().size(), 8u);
    EXPECT_EQ(start_objects()[0].item, Item::Crowbar);
    EXPECT_EQ(start_objects()[7].item, Item::Sail);
}

}  // namespace
}  // namespace pelko
