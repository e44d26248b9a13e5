// SPDX-License-Identifier: MIT
// Where the creatures are at a given clock, and which scenes have which.
#include <gtest/gtest.h>

#include <string>

#include "world/geometry.hpp"

namespace pelko {
namespace {

struct ActorCase {
    RoomId room;
    float clock;
    std::size_t index;
    float x, y, z;
    float heading;
    uint8_t kind;
};

// Worked from the movement formulas by hand (in double precision, rounded to
// five places): the phase o = 1.7 * scene + 0.7 * clock (0.55 under water) and
// G = 0.83 * o + 2.1. Scene 4 at clock 0, for example: o = 6.8, first x =
// 3.8 sin 6.8 + 9 = 10.87763; G = 7.744, patroller x = 2.1 sin G + 9.5 =
// 11.58731; o2 = 4.08, flyer x = 3.5 sin 4.08 + 10 = 7.17684, heading -1
// because cos 4.08 < 0; flyer y = 0.3 sin G + 4.3 = 4.59819.
// clang-format off
// scene, clock, creature, x, y, z, heading, kind
constexpr ActorCase actor_cases[] = {
    {4, 0.0f, 0, 10.87763f, 0.0f, 6.0f, +1, 0},
    {4, 0.0f, 1, 11.58731f, 2.4f, 6.0f, +1, 0},
    {4, 0.0f, 2, 7.17684f, 4.59819f, 6.0f, -1, 1},
    {4, 2.5f, 0, 11.91612f, 0.0f, 6.0f, -1, 0},
    {4, 2.5f, 1, 9.97523f, 2.4f, 6.0f, -1, 0},
    {4, 2.5f, 2, 6.80079f, 4.36789f, 6.0f, +1, 1},
    {5, 0.0f, 0, 12.03425f, 1.25965f, 6.0f, -1, 6},
    {5, 0.0f, 1, 4.79317f, 2.4f, 6.0f, -1, 4},
    {5, 0.0f, 2, 6.75965f, 4.37996f, 6.0f, +1, 6},
    {5, 0.0f, 3, 8.0f, 5.2f, 6.0f, +1, 5},
    {5, 2.5f, 0, 6.20815f, 1.74921f, 6.0f, -1, 6},
    {5, 2.5f, 1, 3.4818f, 2.4f, 6.0f, -1, 4},
    {5, 2.5f, 2, 9.53523f, 4.02231f, 6.0f, +1, 6},
    {5, 2.5f, 3, 8.0f, 1.82846f, 6.0f, +1, 5},
    {8, 0.0f, 0, 12.26481f, 1.71982f, 4.5f, +1, 6},
    {8, 0.0f, 1, 12.29515f, 2.51982f, 7.3f, +1, 6},
    {8, 2.5f, 0, 10.3314f, 1.33592f, 4.5f, -1, 6},
    {8, 2.5f, 1, 12.43211f, 2.13592f, 7.3f, -1, 6},
    {10, 0.0f, 0, 5.34669f, 0.0f, 4.27909f, -1, 4},
    {10, 0.0f, 1, 6.83455f, 0.0f, 7.3f, -1, 4},
    {10, 0.0f, 2, 6.0f, 5.2f, 5.5f, +1, 5},
    {10, 2.5f, 0, 8.62231f, 0.0f, 3.82985f, +1, 4},
    {10, 2.5f, 1, 4.82728f, 0.0f, 7.3f, +1, 4},
    {10, 2.5f, 2, 6.0f, 0.84688f, 5.5f, +1, 5},
    {11, 0.0f, 0, 8.90315f, 0.6f, 3.0f, +1, 4},
    {11, 0.0f, 1, 4.76098f, 0.0f, 7.3f, +1, 4},
    {11, 0.0f, 2, 6.0f, 5.2f, 5.5f, +1, 5},
    {11, 2.5f, 0, 9.64971f, 0.6f, 3.0f, -1, 4},
    {11, 2.5f, 1, 9.99935f, 0.0f, 7.3f, +1, 4},
    {11, 2.5f, 2, 6.0f, 0.84688f, 5.5f, +1, 5},
    {15, 0.0f, 0, 10.36442f, 0.40053f, 4.5f, +1, 3},
    {15, 0.0f, 1, 4.69694f, 1.20053f, 7.3f, -1, 3},
    {15, 2.5f, 0, 12.74428f, 0.24956f, 4.5f, -1, 3},
    {15, 2.5f, 1, 6.01087f, 1.04956f, 7.3f, +1, 3},
    {22, 0.0f, 0, 7.88025f, 1.35921f, 4.5f, +1, 1},
    {22, 0.0f, 1, 13.44586f, 2.15921f, 7.3f, -1, 1},
    {22, 2.5f, 0, 12.77271f, 1.55938f, 4.5f, +1, 1},
    {22, 2.5f, 1, 8.83362f, 2.35938f, 7.3f, -1, 1},
    {23, 0.0f, 0, 12.74528f, 0.0f, 6.0f, +1, 4},
    {23, 0.0f, 1, 6.51817f, 4.30136f, 6.0f, -1, 6},
    {23, 0.0f, 2, 10.5f, 5.2f, 6.0f, +1, 5},
    {23, 2.5f, 0, 8.96468f, 0.0f, 6.0f, -1, 4},
    {23, 2.5f, 1, 7.95858f, 4.00226f, 6.0f, +1, 6},
    {23, 2.5f, 2, 10.5f, 3.10879f, 6.0f, +1, 5},
    {26, 0.0f, 0, 3.82398f, 0.0f, 4.5f, +1, 2},
    {26, 0.0f, 1, 15.82778f, 0.0f, 7.3f, +1, 2},
    {26, 2.5f, 0, 4.88339f, 0.0f, 4.5f, -1, 2},
    {26, 2.5f, 1, 15.34969f, 0.0f, 7.3f, -1, 2},
    {27, 0.0f, 0, 12.57363f, 0.0f, 6.0f, -1, 2},
    {27, 0.0f, 1, 16.52011f, 3.6f, 6.0f, -1, 0},
    {27, 0.0f, 2, 12.34533f, 4.48005f, 6.0f, -1, 1},
    {27, 2.5f, 0, 7.09174f, 0.0f, 6.0f, -1, 2},
    {27, 2.5f, 1, 15.59358f, 3.6f, 6.0f, -1, 0},
    {27, 2.5f, 2, 8.91343f, 4.08296f, 6.0f, -1, 1},
};
// clang-format on

TEST(Creatures, PositionsFollowTheirMovement) {
    for (const ActorCase& c : actor_cases) {
        SCOPED_TRACE("scene " + std::to_string(c.room) + " clock " + std::to_string(c.clock) +
                     " creature " + std::to_string(c.index));
        const auto list = actors(c.room, c.clock);
        ASSERT_LT(c.index, list.size());
        const Actor& a = list[c.index];
        // 32-bit arithmetic on phases up to ~50 radians drifts a few 1e-6.
        EXPECT_NEAR(a.x, c.x, 1e-4f);
        EXPECT_NEAR(a.y, c.y, 1e-4f);
        EXPECT_NEAR(a.z, c.z, 1e-4f);
        EXPECT_EQ(a.heading, c.heading);
        EXPECT_EQ(static_cast<uint8_t>(a.kind), c.kind);
    }
}

TEST(Creatures, HowManyInEachScene) {
    for (RoomId room = 0; room < room_count; ++room) {
        SCOPED_TRACE(room);
        std::size_t expected = 2;  // depth scenes: two of one kind
        if (room <= 3 || room == 6 || room == 29) expected = 0;
        if (room == 10 || room == 11) expected = 3;  // plus the spider
        if (room == 4 || room == 21 || room == 27 || room == 28) expected = 3;
        if (room == 5) expected = 4;   // creature, ledge prowler, bird, spider
        if (room == 23) expected = 3;  // prowler, bird, spider
        EXPECT_EQ(actors(room, 0.0f).size(), expected);
        EXPECT_EQ(actors(room, 123.4f).size(), expected);
    }
    EXPECT_TRUE(actors(room_count, 0.0f).empty());
}

TEST(Creatures, SpidersDropAndClimbEveryFourSeconds) {
    struct Case {
        RoomId room;
        std::size_t index;
        float lowest;
    };
    const Case cases[] = {{5, 3, 1.25f}, {10, 2, 0.1f}, {11, 2, 0.1f}, {23, 2, 2.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        EXPECT_NEAR(actors(c.room, 0.0f)[c.index].y, 5.2f, 1e-5f);
        EXPECT_NEAR(actors(c.room, 2.0f)[c.index].y, c.lowest, 1e-5f);
        EXPECT_NEAR(actors(c.room, 1.0f)[c.index].y, (5.2f + c.lowest) / 2, 1e-5f);
        EXPECT_NEAR(actors(c.room, 4.0f)[c.index].y, 5.2f, 1e-5f);
        EXPECT_EQ(actors(c.room, 1.0f)[c.index].kind, CreatureKind::ThreadSpider);
        EXPECT_EQ(actors(c.room, 1.0f)[c.index].heading, 1.0f);
    }
}

TEST(Creatures, HeadingIsTheSignOfTheSwing) {
    // Over a long stretch every creature's heading agrees with the way its x moves.
    for (RoomId room = 0; room < room_count; ++room) {
        for (int tick = 0; tick < 2000; tick += 7) {
            const float t = tick / 120.0f;
            const auto now = actors(room, t), later = actors(room, t + 0.001f);
            for (std::size_t i = 0; i < now.size(); ++i) {
                const float dx = later[i].x - now[i].x;
                if (now[i].kind == CreatureKind::ThreadSpider || std::abs(dx) < 1e-5f) continue;
                EXPECT_EQ(now[i].heading, dx > 0 ? 1.0f : -1.0f)
                    << "scene " << room << " creature " << i << " clock " << t;
            }
        }
    }
}

}  // namespace
}  // namespace pelko
