// SPDX-License-Identifier: MIT
// The creatures and the flame jets: where each stands at a given clock.
//
// Every creature swings on a sine of its scene's phase o = 1.7 * scene + s * clock
// (s = 0.7, or 0.55 under water), so two scenes never move in step; the second
// creatures use the shifted phase G = 0.83 * o + 2.1. All arithmetic is 32-bit
// float, clock in seconds, positions in world units.
#include "world/geometry.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "world/maths.hpp"

namespace pelko {

namespace {

using enum CreatureKind;

constexpr std::optional<CreatureKind> no_creature = std::nullopt;

// The kind of the first (and, in depth scenes, the second) creature of each scene.
struct CreatureScene {
    RoomId room = 0;
    std::optional<CreatureKind> kind = no_creature;
};
constexpr std::array<CreatureScene, room_count> creature_scenes{{
    {.room = 0, .kind = no_creature},
    {.room = 1, .kind = no_creature},
    {.room = 2, .kind = no_creature},
    {.room = 3, .kind = no_creature},
    {.room = 4, .kind = GroundPatroller},
    {.room = 5, .kind = Bird},
    {.room = 6, .kind = no_creature},
    {.room = 7, .kind = GroundPatroller},
    {.room = 8, .kind = Bird},
    {.room = 9, .kind = Bird},
    {.room = 10, .kind = ThicketProwler},
    {.room = 11, .kind = ThicketProwler},
    {.room = 12, .kind = ShorePatroller},
    {.room = 13, .kind = Swimmer},
    {.room = 14, .kind = Swimmer},
    {.room = 15, .kind = Swimmer},
    {.room = 16, .kind = Swimmer},
    {.room = 17, .kind = Swimmer},
    {.room = 18, .kind = Swimmer},
    {.room = 19, .kind = GroundPatroller},
    {.room = 20, .kind = GroundPatroller},
    {.room = 21, .kind = GroundPatroller},
    {.room = 22, .kind = HoveringFlyer},
    {.room = 23, .kind = ThicketProwler},
    {.room = 24, .kind = GroundPatroller},
    {.room = 25, .kind = HoveringFlyer},
    {.room = 26, .kind = ShorePatroller},
    {.room = 27, .kind = ShorePatroller},
    {.room = 28, .kind = HoveringFlyer},
    {.room = 29, .kind = no_creature},
}};

// A creature pacing a ledge of a side-on scene, end to end less 0.4 at each end.
struct PatrolRow {
    RoomId room = 0;
    Ledge ledge{};
    CreatureKind kind = GroundPatroller;
};
constexpr std::array<PatrolRow, 5> patrol_table{{
    {.room = 4, .ledge = {.x = 7.0f, .w = 5.0f, .top = 2.4f}, .kind = GroundPatroller},
    {.room = 5, .ledge = {.x = 3.0f, .w = 3.0f, .top = 2.4f}, .kind = ThicketProwler},
    {.room = 21, .ledge = {.x = 9.5f, .w = 2.5f, .top = 2.4f}, .kind = GroundPatroller},
    {.room = 27, .ledge = {.x = 15.0f, .w = 2.2f, .top = 3.6f}, .kind = GroundPatroller},
    {.room = 28, .ledge = {.x = 15.0f, .w = 2.2f, .top = 3.6f}, .kind = GroundPatroller},
}};

// The flyer that crosses the top of every side-on screen.
struct HighFlyerRow {
    RoomId room = 0;
    CreatureKind kind = HoveringFlyer;
};
constexpr std::array<HighFlyerRow, 6> high_flyer_table{{
    {.room = 4, .kind = HoveringFlyer},
    {.room = 5, .kind = Bird},
    {.room = 21, .kind = HoveringFlyer},
    {.room = 23, .kind = Bird},
    {.room = 27, .kind = HoveringFlyer},
    {.room = 28, .kind = HoveringFlyer},
}};

// A spider on its thread: at the top (5.2) at clock 0, at `lowest` after 2 s,
// back at the top after 4 s. Its thread is tied at `tied`: above the treetops
// under the floor of the stilt house, whose wall the spider climbs at the top
// of its path, so that no thread runs down the wall.
struct SpiderRow {
    RoomId room = 0;
    float x = 0, z = 0, lowest = 0, tied = 5.8f;
};
constexpr std::array<SpiderRow, 4> spider_table{{
    {.room = 5, .x = 8.0f, .z = side_on_z, .lowest = 1.25f, .tied = 5.1f},
    {.room = 10, .x = 6.0f, .z = 5.5f, .lowest = 0.1f},
    {.room = 11, .x = 6.0f, .z = 5.5f, .lowest = 0.1f},
    {.room = 23, .x = 10.5f, .z = side_on_z, .lowest = 2.75f},
}};
constexpr float spider_top = 5.2f;
constexpr float spider_period = 4.0f;  // seconds
constexpr float two_pi = 6.2831855f;

constexpr bool creature_tables_valid() {
    for (RoomId room = 0; room < room_count; ++room)
        if (creature_scenes[room].room != room) return false;
    for (const PatrolRow& row : patrol_table)
        if (!is_side_on(row.room) || creature_scenes[row.room].kind == no_creature) return false;
    for (const HighFlyerRow& row : high_flyer_table)
        if (!is_side_on(row.room) || creature_scenes[row.room].kind == no_creature) return false;
    for (const SpiderRow& row : spider_table)
        if (creature_scenes[row.room].kind == no_creature) return false;
    return true;
}
static_assert(creature_tables_valid(), "one row per scene; extras only where a first creature is");

float heading_of(float cosine) {
    return cosine >= 0.0f ? 1.0f : -1.0f;
}

// Height of a creature of `kind` at phase o: flyers bob around 1.5, swimmers
// around 0.3, the rest keep to the ground.
float kind_height(CreatureKind kind, float o) {
    if (kind == HoveringFlyer || kind == Bird) return 0.25f * sin_of(2.0f * o) + 1.5f;
    if (kind == Swimmer) return 0.15f * sin_of(2.0f * o) + 0.3f;
    return 0.0f;
}

// The second creature of a depth scene flies or swims 0.8 higher than the first.
float second_lift(CreatureKind kind) {
    return kind == HoveringFlyer || kind == Swimmer || kind == Bird ? 0.8f : 0.0f;
}

// --------------------------------------------------------------- flame jets

struct JetRow {
    RoomId room = 0;
    float x = 0, y = 0;
    float offset = 0;  // seconds the jet's cycle runs ahead of the clock
};
constexpr std::array<JetRow, 6> jet_table{{
    {.room = 4, .x = 6.0f, .y = 0.0f, .offset = 0.0f},
    {.room = 21, .x = 5.0f, .y = 1.2f, .offset = 0.8f},
    {.room = 23, .x = 7.5f, .y = 1.8f, .offset = 1.6f},
    {.room = 27, .x = 5.0f, .y = 1.2f, .offset = 0.0f},
    {.room = 27, .x = 9.0f, .y = 2.4f, .offset = 2.4f},
    {.room = 28, .x = 9.0f, .y = 2.4f, .offset = 1.2f},
}};

constexpr bool jets_valid() {
    std::array<int, room_count> per_room{};
    for (const JetRow& jet : jet_table) {
        if (jet.room >= room_count || !is_side_on(jet.room)) return false;
        if (++per_room[jet.room] > 2) return false;  // flame_jets() holds two
        if (jet.offset < 0.0f || jet.offset >= 4.8f) return false;
    }
    return true;
}
static_assert(jets_valid(), "jets only in side-on scenes, at most two, offsets within a cycle");
// A jet counts in fiftieths of a second over a 4.8 s cycle: quiet for 140,
// warning for 40, burning for 60.
constexpr int64_t jet_cycle = 240, jet_quiet_until = 140, jet_warn_until = 180;

}  // namespace

SmallList<Actor, 5> actors(RoomId room, float clock) {
    SmallList<Actor, 5> result;
    if (room >= room_count) return result;
    if (creature_scenes[room].kind == no_creature) return result;
    const CreatureKind kind = *creature_scenes[room].kind;

    const float speed = is_underwater(room) ? 0.55f : 0.7f;  // radians per second
    const float o = 1.7f * static_cast<float>(room) + speed * clock;
    const float g = 0.83f * o + 2.1f;
    const bool side_on = is_side_on(room);

    // The first creature, across the middle of the scene.
    Actor first{.x = 3.8f * sin_of(o) + 9.0f,
                .y = kind_height(kind, o),
                .z = 4.5f,
                .heading = heading_of(cos_of(o)),
                .kind = kind};
    if (room == 26) first.x = 1.5f * sin_of(o) + 3.5f;  // the near bank, left of the water
    if (side_on) first.z = side_on_z;
    if (room == 10 || room == 11) first.z = 0.6f * sin_of(0.5f * o) + 3.8f;
    if (room == 11) {  // the grove's prowler paces the top of the low middle block
        first.x = 0.65f * sin_of(o) + 9.0f;
        first.y = 0.6f;
        first.z = 3.0f;
    }
    result.push_back(first);

    // The second creature of a depth scene, nearer the front.
    if (!side_on) {
        Actor second{.x = 4.5f * sin_of(g) + 9.0f,
                     .y = kind_height(kind, o) + second_lift(kind),
                     .z = 7.3f,
                     .heading = heading_of(cos_of(g)),
                     .kind = kind};
        if (room == 26) second.x = 1.5f * sin_of(g) + 14.5f;  // the far bank
        result.push_back(second);
    }

    for (const PatrolRow& row : patrol_table) {
        if (row.room != room) continue;
        const float half = row.ledge.w / 2.0f;
        result.push_back({.x = (half - 0.4f) * sin_of(g) + row.ledge.x + half,
                          .y = row.ledge.top,
                          .z = side_on_z,
                          .heading = heading_of(cos_of(g)),
                          .kind = row.kind});
    }

    for (const HighFlyerRow& row : high_flyer_table) {
        if (row.room != room) continue;
        const float o2 = 0.6f * o;
        result.push_back({.x = 3.5f * sin_of(o2) + 10.0f,
                          .y = 0.3f * sin_of(g) + 4.3f,
                          .z = side_on_z,
                          .heading = heading_of(cos_of(o2)),
                          .kind = row.kind});
    }

    for (const SpiderRow& row : spider_table) {
        if (row.room != room) continue;
        const float swing = (cos_of(clock * two_pi / spider_period) + 1.0f) / 2.0f;  // 1 .. 0
        result.push_back({.x = row.x,
                          .y = (spider_top - row.lowest) * swing + row.lowest,
                          .z = row.z,
                          .heading = 1.0f,
                          .kind = ThreadSpider});
    }
    return result;
}

float spider_thread_top(RoomId room) {
    for (const SpiderRow& row : spider_table) {
        if (row.room == room) return row.tied;
    }
    return SpiderRow{}.tied;
}

SmallList<FlameJet, 2> flame_jets(RoomId room, float clock) {
    SmallList<FlameJet, 2> result;
    for (const JetRow& jet : jet_table) {
        if (jet.room != room) continue;
        const auto ticks = static_cast<int64_t>(std::floor(clock * 50.0f));
        const auto offset = static_cast<int64_t>(jet.offset * 50.0f);  // truncated
        int64_t g = (ticks + offset) % jet_cycle;
        if (g < 0) g += jet_cycle;
        const uint8_t state = g < jet_quiet_until ? 0 : g < jet_warn_until ? 1 : 2;
        result.push_back({.x = jet.x, .y = jet.y, .z = side_on_z, .state = state});
    }
    return result;
}

}  // namespace pelko
