// SPDX-License-Identifier: MIT
// Exit requests, the open check with its notices, and the crossing into the
// next scene: where the hero arrives, what motion he keeps, the checkpoint and
// the entry line.
#include <algorithm>
#include <string_view>

#include "sim/motion.hpp"
#include "sim/puzzles.hpp"
#include "sim/steps.hpp"
#include "world/rooms.hpp"

namespace pelko {

namespace {

constexpr float notice_seconds = 2.0f;  // between two blocked-exit notices
constexpr std::string_view unlock_tower_notice =
    "UNLOCK THE TOWER BELOW BEFORE USING ITS PASSAGES.";
constexpr std::string_view gap_notice = "CLIMB TO THE HIGH LEDGE AND JUMP THE SCREEN GAP.";
constexpr std::string_view dark_cellar_notice = "THE CELLAR IS PITCH BLACK. CARRY A LANTERN.";
constexpr std::string_view hold_breath_notice = "HOLD YOUR BREATH! FIND A SNORKEL ASHORE.";

// The side the hero asks to leave by, or None.
Facing exit_request(const Game& game, Facing door_request) {
    if (door_request != Facing::None && game.hero.on_ground && !game.hero.rolling &&
        is_side_on(game.room)) {
        const auto door = find_door(game.room, door_request);
        if (door && on_door(*door, game.hero.pos.x, game.hero.pos.y)) return door_request;
    }
    if (game.hero.pos.x > 17.7f) return Facing::Right;
    if (game.hero.pos.x < 0.3f) return Facing::Left;
    if (is_side_on(game.room)) return Facing::None;
    if (game.hero.pos.x >= 7.0f && game.hero.pos.x < 11.0f) {
        if (game.hero.pos.z < 0.35f) return Facing::Back;
        if (game.hero.pos.z > 9.65f) return Facing::Front;
    }
    return Facing::None;
}

ExitContext exit_context(const Game& game) {
    return {.story_flags = game.story_flags,
            .has_lantern = satchel_has(game, Item::Lantern),
            .duel_running = duel_running(game.boss.phase),
            .airborne = !game.hero.on_ground,
            .y = game.hero.pos.y};
}

// The notice for a closed exit, or empty when none applies (the belfry's exit
// during the duel has no gate and says nothing).
std::string_view closed_notice(const Game& game, const Exit& exit, const ExitContext& context) {
    const bool gate_closed = exit.gate && !story_flag(game, *exit.gate);
    const bool dark_cellar = exit.to == 21 && !context.has_lantern;
    const bool tower_locked = !story_flag(game, StoryFlag::TowerUnlocked);
    if (gate_closed || dark_cellar) {
        if (dark_cellar) return dark_cellar_notice;
        if (exit.to == 28 && tower_locked) return unlock_tower_notice;
        return puzzle_hint(*exit.gate);  // gate_closed: the gate is there
    }
    if (exit.from == 27 && exit.to == 28) return tower_locked ? unlock_tower_notice : gap_notice;
    if (is_high_exit(exit) && !is_gap_jump(exit, context)) return gap_notice;
    return {};
}

// Where the hero arrives in `exit.to`: x and z, and the side he comes in at.
struct Arrival {
    float x = 0.0f;
    float z = 0.0f;
    Facing side = Facing::None;
};

Arrival arrival(const Game& game, const Exit& exit) {
    const Exit* back = reverse_exit(exit);
    Arrival a{.x = game.hero.pos.x, .z = game.hero.pos.z, .side = opposite(exit.dir)};
    if (back != nullptr) {
        a.side = back->dir;
        // Coming in square to the way he left he keeps the coordinate along
        // the edge; at a corner he starts from the middle of the scene.
        if (back->dir != opposite(exit.dir)) {
            a.x = 9.0f;
            a.z = 5.0f;
        }
    }
    switch (a.side) {
        case Facing::Left:
            a.x = 0.5f;
            break;
        case Facing::Right:
            a.x = 17.5f;
            break;
        case Facing::Back:
            a.z = 0.5f;
            a.x = std::clamp(a.x, 7.5f, 10.5f);
            break;
        case Facing::Front:
            a.z = 9.5f;
            a.x = std::clamp(a.x, 7.5f, 10.5f);
            break;
        case Facing::None:
            break;
    }
    return a;
}

void cross(Game& game, const Exit& exit, bool gap_jump) {
    const RoomId to = exit.to;
    const Arrival a = arrival(game, exit);
    game.hero.pos.x = a.x;
    game.hero.pos.z = a.z;

    // The arrival height: on a door of a side-on scene when coming through
    // it, else the floor. Kept in flight for a gap jump and between two depth
    // scenes.
    float arrival_y = 0.0f;
    if (is_side_on(to)) {
        game.hero.pos.z = side_on_z;
        if (!gap_jump && (a.side == Facing::Back || a.side == Facing::Front)) {
            if (const auto door = find_door(to, a.side)) {
                game.hero.pos.x = door->x;
                arrival_y = door->y;
            }
        }
    }
    if ((is_side_on(game.room) || is_side_on(to)) && !gap_jump) {
        stand_still(game, exit.dir == Facing::Left ? Facing::Left : Facing::Right);
        game.hero.pos.y = arrival_y;
    }

    game.room = to;
    const uint32_t bit = 1u << to;
    const bool visited_before = (game.visited & bit) != 0;
    game.visited |= bit;
    game.hero.step_dir = Facing::None;

    if (is_underwater(to) && !satchel_has(game, Item::Snorkel)) {
        game.set_message(hold_breath_notice);
        return;
    }
    if (!is_underwater(to)) {
        game.checkpoint_room = to;
        if (gap_jump) {
            // The top ledge at the edge he flew in over.
            game.checkpoint_pos = {exit.dir == Facing::Left ? 16.5f : 1.5f, 3.6f, side_on_z};
        } else {
            game.checkpoint_pos = {game.hero.pos.x, arrival_y, game.hero.pos.z};
        }
        game.air = 10.0f;
    }
    const std::string_view first_line = first_visit_line(to);
    game.set_message(visited_before || first_line.empty() ? room_name(to) : first_line);
}

}  // namespace

// Step 14: an exit request crosses an open exit, or shows why it is closed.
void step_exits(Game& game, const TickContext& context) {
    if (game.life != LifeState::Alive) return;
    const Facing request = exit_request(game, context.door_request);
    if (request == Facing::None) return;
    const Exit* exit = find_exit(game.room, request);
    if (exit == nullptr) return;

    const ExitContext open_context = exit_context(game);
    if (exit_open(*exit, open_context)) {
        cross(game, *exit, is_gap_jump(*exit, open_context));
        return;
    }
    if (game.notice_cooldown > 0.0f) return;
    const std::string_view notice = closed_notice(game, *exit, open_context);
    if (notice.empty()) return;
    game.set_message(notice);
    game.notice_cooldown = notice_seconds;
}

}  // namespace pelko
