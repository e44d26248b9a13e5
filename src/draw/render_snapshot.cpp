// SPDX-License-Identifier: MIT
// Sections: the live copy; the pixel-sync hold (make_render_snapshot); the deep copy.
#include "draw/render_snapshot.hpp"

#include <cmath>

#include "draw/frame_memory.hpp"
#include "draw/play_frame.hpp"
#include "raster/projection.hpp"
#include "sprites/hero.hpp"

namespace pelko {

RenderSnapshot copy_drawable_state(const Game& game) {
    RenderSnapshot s;
    s.room = game.room;
    s.satchel = game.satchel;
    s.lifo = game.lifo;
    s.floor_objects = game.floor_objects;
    s.coins = game.coins;
    s.message = game.message;
    s.message_timer = game.message_timer;
    s.story_flags = game.story_flags;
    s.well_opened = game.well_opened;
    s.cart_moved = game.cart_moved;
    s.bridge_mended = game.bridge_mended;
    s.visited = game.visited;
    s.hero = game.hero;
    s.boss = game.boss;
    s.clock = game.clock;
    s.shells = game.shells;
    s.falls = game.falls;
    s.coins_collected = game.coins_collected;
    s.air = game.air;
    s.grace_timer = game.grace_timer;
    s.life = game.life;
    s.down_ticks = game.down_ticks;
    s.down_cause = game.down_cause;
    s.down_final = game.down_final;
    s.finished = game.finished;
    s.enter = enter_action(game);
    return s;
}

namespace {

// The held pose stays while the hero has not visibly changed: same screen
// pixel, same facing and stance, a step neither begun nor ended, not just
// begun to rise, and, when rolling, the same eighth of a turn.
bool hold_still_fits(const HeroMotion& held, const HeroMotion& live, RoomId room) {
    if (project(held.pos, room) != project(live.pos, room)) return false;
    if (held.facing != live.facing || held.on_ground != live.on_ground ||
        held.rolling != live.rolling) {
        return false;
    }
    if ((held.step_dir == Facing::None) != (live.step_dir == Facing::None)) return false;
    if (live.vy > 0.0f && held.vy <= 0.0f) return false;
    return !live.rolling || tumble_eighth(held.tumble) == tumble_eighth(live.tumble);
}

}  // namespace

// ---- The pixel-sync hold ----

RenderSnapshot make_render_snapshot(FrameMemory& memory, const Game& game) {
    SyncHold& hold = memory.sync_hold;
    if (hold.valid == 0 || hold.room != game.room || game.clock < hold.clock) hold = SyncHold{};
    hold.valid = 1;
    hold.room = game.room;
    hold.clock = game.clock;

    RenderSnapshot s = copy_drawable_state(game);
    if (!memory.pixel_sync) return s;

    // Clock-driven animation steps at 50 Hz.
    s.clock = std::floor(game.clock * 50.0f) / 50.0f;
    if (!hold.hero || !hold_still_fits(*hold.hero, s.hero, game.room)) hold.hero = s.hero;
    s.hero = *hold.hero;
    return s;
}

// ---- The deep copy ----

RenderSnapshot clone_snapshot(const RenderSnapshot& snapshot) {
    // Every field is a value or an owning container, so a copy shares nothing.
    return snapshot;
}

}  // namespace pelko
