// SPDX-License-Identifier: MIT
// Room geometry and placements as tables, and the pure queries over them.
//
// Sections: blocks; ledges and the hoist; holes and stepping stones;
// ground height; start coins and objects. Creatures and flame jets live in
// creatures.cpp.
#include "world/geometry.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "world/story_flags.hpp"

namespace pelko {

namespace {

// --------------------------------------------------------------------- blocks

// What a story flag does to a block once it is set.
enum class OnFlag : uint8_t { Stays, Vanishes, Shallows };

struct BlockRow {
    RoomId room = 0;
    Block block{};
    std::optional<StoryFlag> flag = std::nullopt;
    OnFlag on_flag = OnFlag::Stays;
    float shallow_d = 0.0f;  // the block's depth once `flag` is set, for OnFlag::Shallows
};

// Grouped by scene in id order. Scenes 5, 21, 23, 27 and 28 have none.
constexpr std::array block_table{
    BlockRow{.room = 0, .block = {.x = 9, .z = 2, .w = 2, .d = 2, .top = 0.3f}},
    BlockRow{.room = 0, .block = {.x = 11, .z = 2, .w = 2, .d = 2, .top = 0.6f}},
    BlockRow{.room = 0, .block = {.x = 13, .z = 2, .w = 2, .d = 2, .top = 1.2f}},
    BlockRow{.room = 1, .block = {.x = 3, .z = 0.8f, .w = 3, .d = 2.5f, .top = 1.1f}},
    BlockRow{.room = 2, .block = {.x = 12, .z = 1, .w = 3.5f, .d = 2.5f, .top = 4.0f}},
    // The well: shallower once its lid is prised (WellOpened).
    BlockRow{.room = 3,
             .block = {.x = 7.8f, .z = 1.8f, .w = 2.4f, .d = 1.7f, .top = 1.0f},
             .flag = StoryFlag::WellOpened,
             .on_flag = OnFlag::Shallows,
             .shallow_d = 1.1f},
    // The shutter of the high passage: gone once the fire is quenched (FireQuenched).
    BlockRow{.room = 4,
             .block = {.x = 16.4f, .z = 5.0f, .w = 0.8f, .d = 2.0f, .top = 6.0f},
             .flag = StoryFlag::FireQuenched,
             .on_flag = OnFlag::Vanishes},
    BlockRow{.room = 6, .block = {.x = 2, .z = 1, .w = 3, .d = 2, .top = 2.0f}},
    BlockRow{.room = 6, .block = {.x = 12, .z = 1, .w = 3, .d = 2, .top = 2.5f}},
    BlockRow{.room = 7, .block = {.x = 7.5f, .z = 2, .w = 3, .d = 2, .top = 1.8f}},
    BlockRow{.room = 7, .block = {.x = 2, .z = 2, .w = 2, .d = 2, .top = 0.6f}},
    BlockRow{.room = 8, .block = {.x = 8, .z = 1, .w = 2, .d = 3, .top = 2.8f}},
    BlockRow{.room = 8, .block = {.x = 13, .z = 2, .w = 2, .d = 2, .top = 0.6f}},
    BlockRow{.room = 9, .block = {.x = 7, .z = 1, .w = 4, .d = 3, .top = 2.0f}},
    BlockRow{.room = 9, .block = {.x = 2, .z = 2, .w = 2, .d = 2, .top = 0.3f}},
    BlockRow{.room = 10, .block = {.x = 3, .z = 1, .w = 2, .d = 3, .top = 0.6f}},
    BlockRow{.room = 10, .block = {.x = 12, .z = 2, .w = 3, .d = 2, .top = 1.2f}},
    BlockRow{.room = 11, .block = {.x = 7.5f, .z = 2, .w = 3, .d = 2, .top = 0.6f}},
    BlockRow{.room = 11, .block = {.x = 13, .z = 1, .w = 2, .d = 3, .top = 0.9f}},
    BlockRow{.room = 12, .block = {.x = 2, .z = 1, .w = 3, .d = 2, .top = 0.6f}},
    BlockRow{.room = 12, .block = {.x = 12, .z = 1, .w = 3, .d = 3, .top = 1.2f}},
    BlockRow{.room = 13, .block = {.x = 3, .z = 1, .w = 2, .d = 2, .top = 0.3f}},
    BlockRow{.room = 13, .block = {.x = 5, .z = 1, .w = 2, .d = 2, .top = 0.6f}},
    BlockRow{.room = 13, .block = {.x = 7, .z = 1, .w = 2, .d = 2, .top = 0.9f}},
    BlockRow{.room = 14, .block = {.x = 2, .z = 1, .w = 3, .d = 3, .top = 0.6f}},
    BlockRow{.room = 14, .block = {.x = 12, .z = 2, .w = 3, .d = 2, .top = 1.2f}},
    BlockRow{.room = 15, .block = {.x = 7, .z = 1.5f, .w = 5, .d = 2.5f, .top = 1.2f}},
    BlockRow{.room = 15, .block = {.x = 2, .z = 2, .w = 2, .d = 2, .top = 0.6f}},
    BlockRow{.room = 16, .block = {.x = 7.5f, .z = 2, .w = 3, .d = 2, .top = 0.9f}},
    BlockRow{.room = 16, .block = {.x = 2, .z = 1, .w = 2, .d = 3, .top = 1.5f}},
    BlockRow{.room = 17, .block = {.x = 2, .z = 2, .w = 2, .d = 2, .top = 0.6f}},
    BlockRow{.room = 17, .block = {.x = 12, .z = 1, .w = 3, .d = 3, .top = 1.8f}},
    BlockRow{.room = 18, .block = {.x = 7.5f, .z = 1, .w = 3, .d = 3, .top = 1.5f}},
    BlockRow{.room = 18, .block = {.x = 13, .z = 1, .w = 2, .d = 3, .top = 2.0f}},
    BlockRow{.room = 19, .block = {.x = 2, .z = 1, .w = 3, .d = 2, .top = 0.6f}},
    BlockRow{.room = 19, .block = {.x = 12, .z = 1, .w = 2, .d = 2, .top = 0.6f}},
    BlockRow{.room = 19, .block = {.x = 14, .z = 1, .w = 2, .d = 2, .top = 1.2f}},
    BlockRow{.room = 20, .block = {.x = 7.5f, .z = 2, .w = 3, .d = 2, .top = 1.1f}},
    BlockRow{.room = 20, .block = {.x = 13, .z = 1, .w = 2, .d = 2, .top = 0.6f}},
    BlockRow{.room = 22, .block = {.x = 2, .z = 1, .w = 3, .d = 3, .top = 1.5f}},
    BlockRow{.room = 22, .block = {.x = 12, .z = 1, .w = 3, .d = 3, .top = 2.0f}},
    BlockRow{.room = 24, .block = {.x = 7, .z = 1, .w = 4, .d = 3, .top = 2.8f}},
    BlockRow{.room = 24, .block = {.x = 2, .z = 1, .w = 2, .d = 3, .top = 0.6f}},
    BlockRow{.room = 25, .block = {.x = 2, .z = 1, .w = 2, .d = 3, .top = 3.0f}},
    BlockRow{.room = 25, .block = {.x = 7.5f, .z = 2, .w = 3, .d = 2, .top = 0.9f}},
    BlockRow{.room = 25, .block = {.x = 13, .z = 1, .w = 2, .d = 3, .top = 2.0f}},
    BlockRow{.room = 26, .block = {.x = 2, .z = 1, .w = 3, .d = 2, .top = 0.6f}},
    BlockRow{.room = 26, .block = {.x = 12, .z = 2, .w = 3, .d = 2, .top = 1.2f}},
    BlockRow{.room = 29, .block = {.x = 2, .z = 1, .w = 2, .d = 3, .top = 3.0f}},
    BlockRow{.room = 29, .block = {.x = 13, .z = 1, .w = 2, .d = 3, .top = 3.0f}},
};

constexpr bool blocks_valid() {
    std::array<int, room_count> per_room{};
    RoomId last = 0;
    for (const BlockRow& row : block_table) {
        if (row.room >= room_count || row.room < last) return false;  // grouped in id order
        last = row.room;
        if (++per_room[row.room] > 3) return false;               // solids() holds three
        if (is_side_on(row.room) && row.room != 4) return false;  // only the mine's shutter
        if (!row.flag.has_value() != (row.on_flag == OnFlag::Stays)) return false;
        const Block& b = row.block;
        if (b.w <= 0 || b.d <= 0 || b.top <= 0 || b.x < 0 || b.x + b.w > 18 || b.z < 0 ||
            b.z + b.d > 10)
            return false;
    }
    return true;
}
static_assert(blocks_valid(), "blocks grouped by scene, at most three, inside the scene");

// ------------------------------------------------------- ledges and the hoist

struct LedgeRow {
    RoomId room = 0;
    Ledge ledge{};
};

// Side-on scenes only, grouped by scene. Scene 21's hoist is not here: ledges()
// puts it first with its height at the time asked.
constexpr std::array ledge_table{
    LedgeRow{.room = 4, .ledge = {.x = 3.0f, .w = 4.0f, .top = 1.2f}},
    LedgeRow{.room = 4, .ledge = {.x = 7.0f, .w = 5.0f, .top = 2.4f}},
    LedgeRow{.room = 4, .ledge = {.x = 12.0f, .w = 5.0f, .top = 3.6f}},
    LedgeRow{.room = 5, .ledge = {.x = 0.8f, .w = 2.2f, .top = 3.6f}},
    LedgeRow{.room = 5, .ledge = {.x = 3.0f, .w = 3.0f, .top = 2.4f}},
    LedgeRow{.room = 5, .ledge = {.x = 4.0f, .w = 2.0f, .top = 0.6f}},
    LedgeRow{.room = 5, .ledge = {.x = 7.0f, .w = 2.0f, .top = 1.2f}},
    LedgeRow{.room = 5, .ledge = {.x = 10.0f, .w = 2.0f, .top = 1.8f}},
    LedgeRow{.room = 5, .ledge = {.x = 13.0f, .w = 3.0f, .top = 2.4f}},
    LedgeRow{.room = 21, .ledge = {.x = 3.0f, .w = 2.0f, .top = 1.2f}},
    LedgeRow{.room = 21, .ledge = {.x = 9.5f, .w = 2.5f, .top = 2.4f}},
    LedgeRow{.room = 21, .ledge = {.x = 13.5f, .w = 3.5f, .top = 3.6f}},
    LedgeRow{.room = 23, .ledge = {.x = 3.0f, .w = 2.3f, .top = 0.9f}},
    LedgeRow{.room = 23, .ledge = {.x = 6.2f, .w = 2.3f, .top = 1.8f}},
    LedgeRow{.room = 23, .ledge = {.x = 9.4f, .w = 2.3f, .top = 2.7f}},
    LedgeRow{.room = 23, .ledge = {.x = 12.6f, .w = 3.4f, .top = 3.6f}},
    // The lighthouse and the tower stairs share one frame of ledges.
    LedgeRow{.room = 27, .ledge = {.x = 0.8f, .w = 2.2f, .top = 3.6f}},
    LedgeRow{.room = 27, .ledge = {.x = 15.0f, .w = 2.2f, .top = 3.6f}},
    LedgeRow{.room = 27, .ledge = {.x = 3.0f, .w = 2.0f, .top = 2.4f}},
    LedgeRow{.room = 27, .ledge = {.x = 3.0f, .w = 4.0f, .top = 1.2f}},
    LedgeRow{.room = 27, .ledge = {.x = 7.0f, .w = 4.0f, .top = 2.4f}},
    LedgeRow{.room = 27, .ledge = {.x = 11.0f, .w = 5.0f, .top = 3.6f}},
    LedgeRow{.room = 27, .ledge = {.x = 6.0f, .w = 3.0f, .top = 4.8f}},
    LedgeRow{.room = 28, .ledge = {.x = 0.8f, .w = 2.2f, .top = 3.6f}},
    LedgeRow{.room = 28, .ledge = {.x = 15.0f, .w = 2.2f, .top = 3.6f}},
    LedgeRow{.room = 28, .ledge = {.x = 3.0f, .w = 2.0f, .top = 2.4f}},
    LedgeRow{.room = 28, .ledge = {.x = 3.0f, .w = 4.0f, .top = 1.2f}},
    LedgeRow{.room = 28, .ledge = {.x = 7.0f, .w = 4.0f, .top = 2.4f}},
    LedgeRow{.room = 28, .ledge = {.x = 11.0f, .w = 5.0f, .top = 3.6f}},
    LedgeRow{.room = 28, .ledge = {.x = 6.0f, .w = 3.0f, .top = 4.8f}},
};

constexpr bool ledges_valid() {
    std::array<std::size_t, room_count> per_room{};
    per_room[hoist_room] = 1;
    RoomId last = 0;
    for (const LedgeRow& row : ledge_table) {
        if (row.room >= room_count || row.room < last || !is_side_on(row.room)) return false;
        last = row.room;
        if (++per_room[row.room] > 7) return false;  // ledges() holds seven
    }
    return true;
}
static_assert(ledges_valid(), "ledges of side-on scenes only, grouped, at most seven a scene");

// ------------------------------------------------- holes and stepping stones

constexpr float hole_depth = -4.0f;  // the floor height in a hole: the hero drops out

// A strip of the floor, across the whole depth of the scene, that is open.
struct HoleRow {
    RoomId room = 0;
    float x_min = 0, x_max = 0;  // open for x_min < x < x_max
};
constexpr std::array hole_table{
    HoleRow{.room = 1, .x_min = 8.8f, .x_max = 11.8f},   // the broken crossing
    HoleRow{.room = 5, .x_min = 6.5f, .x_max = 11.5f},   // the stream
    HoleRow{.room = 26, .x_min = 6.5f, .x_max = 11.5f},  // the cove's water
};

// The plank holds the hero for 4.3 <= z < 6.7: its far edge, z + d, comes
// out one float past 6.7 in single precision, so the edge is kept as written.
constexpr float plank_z_min = crossing_plank.z, plank_z_max = 6.7f;
static_assert(crossing_plank.z + crossing_plank.d - plank_z_max > 0.0f &&
              crossing_plank.z + crossing_plank.d - plank_z_max < 1e-6f);

// The pale stones across the water (x, z, w, d): the two of the stream in
// scene 5, and the same two plus the landing at the back exit in scene 26.
constexpr std::array<Stone, 2> stream_stones{{
    {.x = 7.3f, .z = 5.0f, .w = 1.4f, .d = 2.0f},
    {.x = 9.6f, .z = 5.0f, .w = 1.4f, .d = 2.0f},
}};
constexpr std::array<Stone, 3> cove_stones{{
    {.x = 7.3f, .z = 5.0f, .w = 1.4f, .d = 2.0f},
    {.x = 9.6f, .z = 5.0f, .w = 1.4f, .d = 2.0f},
    // The landing spans the whole width a hero can arrive on at the back exit
    // (x 7.5..10.5), also when he comes down the lighthouse's door.
    {.x = 7.5f, .z = 0.0f, .w = 3.0f, .d = 1.5f},
}};

// Surfaces catch the hero within this much of their edges and their top.
constexpr float tolerance = 0.001f;

bool on_stone(const Stone& s, float x, float z) {
    return x >= s.x - tolerance && x <= s.x + s.w + tolerance && z >= s.z - tolerance &&
           z <= s.z + s.d + tolerance;
}

bool in_hole(RoomId room, float x, float z, bool bridge_mended) {
    for (const HoleRow& hole : hole_table) {
        if (hole.room != room || !(x > hole.x_min && x < hole.x_max)) continue;
        if (room == crossing_room) return !(bridge_mended && z >= plank_z_min && z < plank_z_max);
        for (const Stone& stone : stepping_stones(room))
            if (on_stone(stone, x, z)) return false;
        return true;
    }
    return false;
}

// -------------------------------------------------- start coins and objects

constexpr std::array<Coin, room_count> coin_table = [] {
    std::array<Coin, room_count> table{};
    for (RoomId room = 0; room < room_count; ++room) {
        Pos pos{15.5f, 0.0f, 8.0f};
        if (room == 0) pos = {14.0f, 1.2f, 3.0f};
        if (room == 4 || room == 21 || room == 23 || room == 27) pos = {15.5f, 3.6f, side_on_z};
        if (room == 5) pos = {14.0f, 2.4f, side_on_z};
        if (room == 28) pos = {7.5f, 4.8f, side_on_z};
        table[room] = {.room = room, .pos = pos};
    }
    return table;
}();

constexpr std::array<FloorObject, 8> object_table{{
    {.room = 0, .pos = {6.0f, 0.0f, 6.0f}, .item = Item::Crowbar},
    {.room = 3, .pos = {4.0f, 0.0f, 6.0f}, .item = Item::Bucket},
    {.room = 1, .pos = {4.5f, 1.1f, 2.0f}, .item = Item::Oil},
    {.room = 5, .pos = {11.0f, 1.8f, side_on_z}, .item = Item::Rope},
    {.room = 11, .pos = {5.0f, 0.0f, 6.0f}, .item = Item::Mushroom},
    {.room = 19, .pos = {5.0f, 0.0f, 6.0f}, .item = Item::Spade},
    {.room = 21, .pos = {10.0f, 2.4f, side_on_z}, .item = Item::Coal},
    {.room = 26, .pos = {14.0f, 0.0f, 6.0f}, .item = Item::Sail},
}};

}  // namespace

SmallList<Block, 3> solids(RoomId room, uint32_t story_flags) {
    SmallList<Block, 3> result;
    for (const BlockRow& row : block_table) {
        if (row.room != room) continue;
        Block block = row.block;
        const bool flagged = row.flag && flag_set(story_flags, *row.flag);
        if (flagged && row.on_flag == OnFlag::Vanishes) continue;
        if (flagged && row.on_flag == OnFlag::Shallows) block.d = row.shallow_d;
        result.push_back(block);
    }
    return result;
}

float hoist_height(float clock) {
    float p = std::fmod(clock, 8.0f);  // seconds into the 8-second ride, 0 <= p < 8
    if (p < 0.0f) p += 8.0f;
    if (p < 1.0f) return 0.4f;                             // waits at the bottom
    if (p < 4.0f) return 0.4f + (p - 1.0f) * 2.0f / 3.0f;  // rises 2.0 in 3 s
    if (p < 5.0f) return 2.4f;                             // waits at the top
    return 2.4f - (p - 5.0f) * 2.0f / 3.0f;                // sinks 2.0 in 3 s
}

SmallList<Ledge, 7> ledges(RoomId room, float clock) {
    SmallList<Ledge, 7> result;
    if (room == hoist_room)
        result.push_back({.x = hoist_x, .w = hoist_w, .top = hoist_height(clock)});
    for (const LedgeRow& row : ledge_table)
        if (row.room == room) result.push_back(row.ledge);
    return result;
}

std::optional<FloorHole> floor_hole(RoomId room) {
    for (const HoleRow& hole : hole_table)
        if (hole.room == room) return FloorHole{.x_min = hole.x_min, .x_max = hole.x_max};
    return std::nullopt;
}

std::span<const Stone> stepping_stones(RoomId room) {
    if (room == 5) return stream_stones;
    if (room == 26) return cove_stones;
    return {};
}

float ground_height(RoomId room, float x, float z, float y, uint32_t story_flags,
                    bool bridge_mended, float clock) {
    float height = in_hole(room, x, z, bridge_mended) ? hole_depth : 0.0f;
    const float reach = y + tolerance;
    for (const Block& b : solids(room, story_flags)) {
        const bool under = x >= b.x - tolerance && x <= b.x + b.w + tolerance &&
                           z >= b.z - tolerance && z <= b.z + b.d + tolerance;
        if (under && b.top <= reach) height = std::max(height, b.top);
    }
    if (is_side_on(room)) {
        for (const Ledge& ledge : ledges(room, clock))
            if (x >= ledge.x && x <= ledge.x + ledge.w && ledge.top <= reach)
                height = std::max(height, ledge.top);
    }
    return height;
}

std::span<const Coin> start_coins() {
    return coin_table;
}
std::span<const FloorObject> start_objects() {
    return object_table;
}

}  // namespace pelko
