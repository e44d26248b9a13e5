// SPDX-License-Identifier: MIT
// RenderSnapshot: the per-frame copy of the game fields that drawing reads,
// under the same names as in Game. Taken once per frame by the play frame;
// with pixel sync on its hero motion fields come from the hold and its clock
// is floored to 1/50 s. Nothing that draws the play screen reads Game itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/game.hpp"
#include "sim/satchel.hpp"

namespace pelko {

class FigureWatch;  // figures.hpp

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

    HeroMotion hero;  // possibly held by pixel sync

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
    // What the use key would do in the live game (never held by pixel sync).
    EnterAction enter;
    // Told of each figure as the scene is drawn, when a check looks on; the
    // game's frames have none.
    FigureWatch* watch = nullptr;
};

// The live game's copy, without any hold: what make_render_snapshot starts from.
RenderSnapshot copy_drawable_state(const Game& game);

// Whether a satchel holds an object anywhere in it.
inline bool snapshot_has(const RenderSnapshot& s, Item item) {
    for (const Item held : s.satchel)
        if (held == item) return true;
    return false;
}
// Whether the puzzle that sets `flag` is solved.
inline bool snapshot_flag(const RenderSnapshot& s, StoryFlag flag) {
    return flag_set(s.story_flags, flag);
}

}  // namespace pelko
