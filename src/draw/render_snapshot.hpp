// RenderSnapshot: the per-frame copy of the game fields that drawing reads,
// under the same names as in Game. Taken once per frame by the play frame;
// with pixel sync on its hero motion fields come from the hold and its clock
// is floored to 1/50 s. Nothing that draws the play screen reads Game itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raster/framebuffer.hpp"
#include "sim/game.hpp"

namespace pelko {

struct RenderSnapshot {
    RoomId room = 0;
    SmallList<Item, satchel_capacity> satchel;
    bool lifo = false;
    std::vector<FloorObject> floor_objects;
    std::vector<Coin> coins;
    std::string message;
    float message_timer = 0.0f;  // seconds

    uint32_t story_flags = 0;
    bool well_opened = false;
    bool cart_moved = false;
    bool bridge_mended = false;
    uint32_t visited = 0;

    // The hero's motion fields (HeroMotion), possibly held by pixel sync.
    Pos step_target;
    Facing step_dir = Facing::None;
    uint8_t walk_frame = 0;
    Pos pos;
    float vy = 0.0f;
    float tumble = 0.0f;
    float walk_distance = 0.0f;
    uint8_t steer_window = 0;
    Facing travel_dir = Facing::None;
    Facing jump_dir = Facing::None;
    Facing facing = Facing::Right;
    bool on_ground = true;
    bool rolling = false;
    bool jump_buffered = false;

    Boss boss;
    float clock = 0.0f;  // seconds; floored to 1/50 s under pixel sync
    uint32_t shells = 0;
    uint32_t falls = 0;
    int32_t coins_collected = 0;
    float air = 0.0f;          // seconds of breath
    float grace_timer = 0.0f;  // seconds
    LifeState life = LifeState::Alive;
    uint16_t down_ticks = 0;
    DeathCause down_cause = DeathCause::Fall;
    bool down_final = false;
    bool finished = false;
};

inline HeroMotion hero_motion(const RenderSnapshot& s) {
    return {s.step_target, s.step_dir,      s.walk_frame,   s.pos,          s.vy,
            s.tumble,      s.walk_distance, s.steer_window, s.travel_dir,   s.jump_dir,
            s.facing,      s.on_ground,     s.rolling,      s.jump_buffered};
}

inline void set_hero_motion(RenderSnapshot& s, const HeroMotion& m) {
    s.step_target = m.step_target;
    s.step_dir = m.step_dir;
    s.walk_frame = m.walk_frame;
    s.pos = m.pos;
    s.vy = m.vy;
    s.tumble = m.tumble;
    s.walk_distance = m.walk_distance;
    s.steer_window = m.steer_window;
    s.travel_dir = m.travel_dir;
    s.jump_dir = m.jump_dir;
    s.facing = m.facing;
    s.on_ground = m.on_ground;
    s.rolling = m.rolling;
    s.jump_buffered = m.jump_buffered;
}

// The live game's copy, without any hold: what make_render_snapshot starts from.
RenderSnapshot copy_drawable_state(const Game& game);

// Whether a satchel holds an object anywhere in it.
inline bool snapshot_has(const RenderSnapshot& s, Item item) {
    for (const Item held : s.satchel)
        if (held == item) return true;
    return false;
}
// Whether puzzle `bit` is solved, i.e. its story flag is set.
inline bool snapshot_flag(const RenderSnapshot& s, unsigned bit) {
    return bit < 32 && (s.story_flags >> bit) & 1u;
}
inline bool snapshot_flag(const RenderSnapshot& s, StoryFlag flag) {
    return flag_set(s.story_flags, flag);
}

}  // namespace pelko
