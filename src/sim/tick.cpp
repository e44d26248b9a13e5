// SPDX-License-Identifier: MIT
// tick: the fixed order of the twenty steps of one 1/120 s tick, and the small
// steps that belong to no other file (side-on input, clock, timers, coins).
#include <algorithm>
#include <cmath>

#include "sim/game.hpp"
#include "sim/steps.hpp"

namespace pelko {

namespace {

// Step 3: in a side-on scene the hero stays at the side-on depth, and up/down become door
// requests.
void step_side_on_input(Game& game, TickContext& context) {
    context.walk_dir = context.actions.direction;
    if (!is_side_on(game.room)) return;
    game.hero.pos.z = side_on_z;
    if (context.walk_dir == Facing::Back || context.walk_dir == Facing::Front) {
        context.door_request = context.walk_dir;
        context.walk_dir = Facing::None;
    }
}

// Step 5.
void step_clock(Game& game, TickContext& context) {
    context.old_clock = game.clock;
    game.clock += tick_seconds;
}

// Step 7: every timer drops by one tick and stops at 0.
void step_timers(Game& game) {
    for (float* timer : {&game.grace_timer, &game.notice_cooldown, &game.message_timer}) {
        *timer = std::max(0.0f, *timer - tick_seconds);
    }
}

// Step 20: coins within 0.6 across and 0.9 in height are collected together.
void step_coins(Game& game) {
    const auto before = game.coins.size();
    std::erase_if(game.coins, [&](const Coin& coin) {
        if (coin.room != game.room) return false;
        const float dx = coin.pos.x - game.hero.pos.x;
        const float dz = coin.pos.z - game.hero.pos.z;
        return std::sqrt(dx * dx + dz * dz) <= 0.6f &&
               std::fabs(coin.pos.y - game.hero.pos.y) <= 0.9f;
    });
    const auto taken = before - game.coins.size();
    if (taken > 0) {
        game.coins_collected += static_cast<int32_t>(taken);
        game.push_cue(SoundCue::Coin);
    }
}

}  // namespace

void tick(Game& game, const Actions& actions) {
    if (game.finished) return;            // 1
    if (game.life != LifeState::Alive) {  // 2
        step_down_sequence(game);
        return;
    }
    TickContext context{.actions = actions};
    step_side_on_input(game, context);  // 3
    step_hoist(game);                   // 4
    step_clock(game, context);          // 5
    step_storm(game, context);          // 6
    step_timers(game);                  // 7
    step_rotate(game, context);         // 8
    step_use(game, context);            // 9
    if (game.finished) return;
    step_jump_and_walk(game, context);  // 10
    step_travel(game, context);         // 11
    step_vertical(game, context);       // 12
    if (step_fall_out(game)) return;    // 13
    step_exits(game, context);          // 14
    step_keep_inside(game);             // 15
    step_after_landing(game, context);  // 16
    if (step_air(game)) return;         // 17
    if (step_boss(game)) return;        // 18
    if (step_hazards(game)) return;     // 19
    step_coins(game);                   // 20
}

}  // namespace pelko
