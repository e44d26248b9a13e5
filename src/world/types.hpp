// SPDX-License-Identifier: MIT
// Shared small types of the whole game: positions, facings, scene ids, items,
// sound cues and the per-tick input record. Knows nothing of any subsystem.
#pragma once

#include <cstdint>
#include <string_view>

namespace pelko {

// A position in world units: x across a scene 0 (left) .. 18 (right), z in
// depth 0 (back wall) .. 10 (front edge), y height above the floor, up positive.
struct Pos {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    friend bool operator==(const Pos&, const Pos&) = default;
};
// The floor of a depth scene: x 0 .. 18, z 0 .. 10.
inline constexpr float scene_width = 18.0f, scene_depth = 10.0f;

// Which way the hero faces or travels. In side-on scenes Back is up and Front
// is down. Fields that may hold "no direction" use None (the byte 255).
enum class Facing : uint8_t { Left = 0, Right = 1, Back = 2, Front = 3, None = 255 };

inline constexpr float step_x(Facing f) {
    return f == Facing::Left ? -1.0f : f == Facing::Right ? 1.0f : 0.0f;
}
inline constexpr float step_z(Facing f) {
    return f == Facing::Back ? -1.0f : f == Facing::Front ? 1.0f : 0.0f;
}
inline constexpr Facing opposite(Facing f) {
    switch (f) {
        case Facing::Left:
            return Facing::Right;
        case Facing::Right:
            return Facing::Left;
        case Facing::Back:
            return Facing::Front;
        case Facing::Front:
            return Facing::Back;
        case Facing::None:
            break;
    }
    return Facing::None;
}
std::string_view facing_name(Facing f);  // "Left", "Right", "Back", "Front", "None"

// Scene ids 0..29.
using RoomId = uint64_t;
inline constexpr RoomId room_count = 30;
// The scenes the code singles out by number.
inline constexpr RoomId crossing_room = 1;     // the broken crossing, mended by the plank
inline constexpr RoomId treetops_room = 5;     // above the treetops: a stream under the ledges
inline constexpr RoomId cellar_room = 21;      // the coal cellar: dark, with the hoist
inline constexpr RoomId cove_room = 26;        // smuggler's cove: the stream, the rain
inline constexpr RoomId lighthouse_room = 27;  // the dark lighthouse: the storm
inline constexpr RoomId tower_stairs_room = 28;
inline constexpr RoomId belfry_room = 29;  // the silent belfry: the duel
inline constexpr bool is_side_on(RoomId room) {
    return room == 4 || room == 5 || room == 21 || room == 23 || room == 27 || room == 28;
}
// The one depth at which everything in a side-on scene stands: the hero, the
// creatures, the flame jets, the objects and the coins.
inline constexpr float side_on_z = 6.0f;
inline constexpr bool is_underwater(RoomId room) {
    return room >= 13 && room <= 18;
}

// The twenty-six kinds of object Pelko can carry.
enum class Item : uint8_t {
    Crowbar = 0,
    Oil,
    Plank,
    Key,
    Rope,
    Snorkel,
    Sail,
    Flour,
    Bread,
    Shears,
    Moonflower,
    Mushroom,
    Potion,
    Lantern,
    Coal,
    CopperKey,
    Spade,
    Pearl,
    Cog,
    Lens,
    Clapper,
    Crystal,
    Clockwork,
    BellRope,
    Bucket,
    Water,
};
inline constexpr int item_count = 26;
std::string_view item_name(Item item);     // display name, e.g. "OIL CAN"
std::string_view item_variant(Item item);  // the enum value's own name, e.g. "Oil"

// One sound effect, raised by the simulation and played by the audio side.
enum class SoundCue : uint8_t {
    Jump = 0,
    Land,
    TumbleLand,
    Take,
    Drop,
    Solve,
    LoseShell,
    Rise,
    Coin,
    Fanfare,
    Rumble,
    Bell,
};
inline constexpr int sound_cue_count = 12;

// The input of one tick, built by the shell from keys or a pad.
struct Actions {
    bool jump_pressed = false;  // the jump control went down since the last batch of ticks
    bool jump_held = false;
    bool use_pressed = false;
    bool rotate_pressed = false;
    Facing direction = Facing::None;  // the most recent held direction, or None
    friend bool operator==(const Actions&, const Actions&) = default;
};

}  // namespace pelko
