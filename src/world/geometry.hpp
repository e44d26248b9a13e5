// SPDX-License-Identifier: MIT
// Room geometry and placements: blocks, ledges and the hoist, holes and
// stepping stones, creatures, flame jets, the lightning spot, start coins and
// start objects. Pure functions of scene, story flags and clock.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "world/small_list.hpp"
#include "world/types.hpp"

namespace pelko {

// A solid block filling x..x+w, z..z+d from the floor up to `top`.
struct Block {
    float x, z, w, d, top;
};
// A ledge of a side-on scene: stand anywhere in x..x+w (ends included), any z.
struct Ledge {
    float x, w, top;
};
// A flat stone or plank on the water, its top at the floor's height: x..x+w, z..z+d.
struct Stone {
    float x, z, w, d;
};
// A strip of a scene's floor, across its whole depth, that is open (water or a
// gap) for x_min < x < x_max, but for the stones and the mended plank over it.
struct FloorHole {
    float x_min, x_max;
};
// Creature kinds, as they move. Every kind hurts the hero the same way.
enum class CreatureKind : uint8_t {
    GroundPatroller = 0,
    HoveringFlyer = 1,
    ShorePatroller = 2,
    Swimmer = 3,
    ThicketProwler = 4,
    ThreadSpider = 5,  // moves only up and down
    Bird = 6,
};
inline constexpr uint8_t creature_kind_count = 7;

// A creature. heading is +1 or -1, the sign of its horizontal speed.
struct Actor {
    float x, y, z;
    float heading;
    CreatureKind kind;
};
// A flame jet; state 0 quiet, 1 warning, 2 burning.
struct FlameJet {
    float x, y, z;
    uint8_t state;
};
// An object lying in a scene.
struct FloorObject {
    RoomId room = 0;
    Pos pos;
    Item item = Item::Crowbar;
    friend bool operator==(const FloorObject&, const FloorObject&) = default;
};
struct Coin {
    RoomId room = 0;
    Pos pos;
    friend bool operator==(const Coin&, const Coin&) = default;
};

SmallList<Block, 3> solids(RoomId room, uint32_t story_flags);
// Scene 21's hoist: a ledge at x 6.0 .. 8.2 that rides up and down every 8 seconds.
inline constexpr RoomId hoist_room = cellar_room;
inline constexpr float hoist_x = 6.0f, hoist_w = 2.2f;
float hoist_height(float clock);                       // 0.4 .. 2.4
SmallList<Ledge, 7> ledges(RoomId room, float clock);  // the hoist first in scene 21
std::span<const Stone> stepping_stones(RoomId room);
// The scene's open strip, if it has one (scenes 1, 5 and 26).
std::optional<FloorHole> floor_hole(RoomId room);
// The cart's plank across the crossing of scene 1 once it is mended: it rests
// 0.2 on each bank and holds the hero for 4.3 <= z < 6.7.
inline constexpr Stone crossing_plank{.x = 8.6f, .z = 4.3f, .w = 3.4f, .d = 2.4f};
// Height of the highest surface under (x, z) that is not above y; -4 in a hole.
float ground_height(RoomId room, float x, float z, float y, uint32_t story_flags,
                    bool bridge_mended, float clock);
SmallList<Actor, 5> actors(RoomId room, float clock);
SmallList<FlameJet, 2> flame_jets(RoomId room, float clock);
// The height a scene's hanging spider has its thread tied at; a spider above
// it shows no thread.
float spider_thread_top(RoomId room);

// Scene 27's lightning spot (its timing belongs to the hazards).
inline constexpr RoomId lightning_room = lighthouse_room;
inline constexpr float lightning_x = 12.7f, lightning_x_tolerance = 0.55f;
inline constexpr float lightning_z = side_on_z, lightning_z_tolerance = 0.6f;
inline constexpr float lightning_y_min = 2.7f, lightning_y_max = 7.0f;

std::span<const Coin> start_coins();           // thirty, one per scene, in scene order
std::span<const FloorObject> start_objects();  // eight, in their fixed order

}  // namespace pelko
