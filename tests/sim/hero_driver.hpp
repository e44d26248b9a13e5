// SPDX-License-Identifier: MIT
// Small helpers for driving a Game tick by tick in the simulation tests.
#pragma once

#include <algorithm>
#include <functional>

#include "sim/game.hpp"

namespace pelko::test {

inline Actions hold(Facing direction) {
    return Actions{.direction = direction};
}
inline Actions jump_press(Facing direction = Facing::None) {
    return Actions{.jump_pressed = true, .jump_held = true, .direction = direction};
}

// A game standing still in `room` at `pos`, with no message and no cues.
inline Game standing_in(RoomId room, Pos pos) {
    Game game;
    game.room = room;
    game.hero.pos = pos;
    game.message_timer = 0.0f;
    return game;
}

// Ticks with the same actions until `done` holds; returns the number of ticks
// run, or limit + 1 when it never held.
inline int ticks_until(Game& game, const Actions& actions, const std::function<bool()>& done,
                       int limit = 5000) {
    for (int n = 1; n <= limit; ++n) {
        tick(game, actions);
        if (done()) return n;
    }
    return limit + 1;
}

inline void run(Game& game, const Actions& actions, int ticks) {
    for (int n = 0; n < ticks; ++n) tick(game, actions);
}

inline int count_cue(const Game& game, SoundCue cue) {
    return static_cast<int>(std::count(game.cues.begin(), game.cues.end(), cue));
}

}  // namespace pelko::test
