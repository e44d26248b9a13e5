// SPDX-License-Identifier: MIT
// Rooms and exits: scene names and lines, the exit table with its gates, the
// doors of the side-on scenes and the open/closed test of an exit. Pure data
// and pure functions of plain values; knows nothing of the Game record.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "world/story_flags.hpp"
#include "world/types.hpp"

namespace pelko {

std::string_view room_name(RoomId room);
// The line shown on the first entry into a scene; empty when it has none.
std::string_view first_visit_line(RoomId room);
std::string_view guidance_line(RoomId room);

struct Exit {
    RoomId from = 0;
    RoomId to = 0;
    std::optional<StoryFlag> gate = std::nullopt;  // the story flag that must be set first, if any
    Facing dir = Facing::None;                     // the side of `from` the exit is on
};

inline constexpr std::size_t exit_count = 72;
std::span<const Exit> exits();  // all 72, in the table's fixed order

// The first exit in table order leaving `from` on side `dir`, or null.
const Exit* find_exit(RoomId from, Facing dir);
// The way back: same `to`/`from` with the opposite side, else any side; or null.
const Exit* reverse_exit(const Exit& exit);

// A door of a side-on scene: the spot to stand on (on the ground) to go up (Back) or down (Front).
// It is also where the hero arrives when he enters the scene from that side: coming down from
// above puts him on the up door, coming up from below on the down door.
struct Door {
    RoomId room = 0;
    Facing dir = Facing::None;
    float x = 0.0f;
    float y = 0.0f;
};
inline constexpr std::size_t door_count = 9;
std::span<const Door> doors();  // every door of the six side-on scenes
std::optional<Door> find_door(RoomId room, Facing dir);
// Standing on a door: less than 1.0 from it in x and less than 0.35 in y.
bool on_door(const Door& door, float x, float y);

// The right exit of scenes 4 and 27 and the left exit of 5 and 28 cross a gap
// at the top of the screen: only a jump between heights 3.75 and 5.6 takes them.
bool is_high_exit(const Exit& exit);
inline constexpr float gap_jump_min_y = 3.75f;
inline constexpr float gap_jump_max_y = 5.6f;

// What the open test needs to know about the hero and the story.
struct ExitContext {
    uint32_t story_flags = 0;
    bool has_lantern = false;   // a Lantern anywhere in the satchel
    bool duel_running = false;  // boss phase Seek..Vanish
    bool airborne = false;
    float y = 0.0f;
};
bool is_gap_jump(const Exit& exit, const ExitContext& context);
bool exit_open(const Exit& exit, const ExitContext& context);
// Closed whoever comes: a gate puzzle not yet solved, the cellar without a
// Lantern, or the lighthouse stair before the tower is opened. exit_open adds
// the duel and the high exits; the screens that mark exits draw these closed.
bool exit_locked(const Exit& exit, uint32_t story_flags, bool has_lantern);

}  // namespace pelko
