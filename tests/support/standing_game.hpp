// SPDX-License-Identifier: MIT
// Games set up for the use key's checks: the hero standing at a place with a
// given satchel, the start state's objects lying where they lie, no message.
#pragma once

#include <algorithm>
#include <initializer_list>

#include "sim/game.hpp"
#include "sim/puzzles.hpp"
#include "world/geometry.hpp"

namespace pelko::test {

inline Game standing(RoomId room, Pos pos, std::initializer_list<Item> carried) {
    Game game;
    game.room = room;
    game.hero.pos = pos;
    for (Item item : carried) game.satchel.push_back(item);
    game.message.clear();
    game.message_timer = 0.0f;
    return game;
}

// Where the start state lays `item`.
inline const FloorObject& start_object(Item item) {
    const auto objects = start_objects();
    return *std::find_if(objects.begin(), objects.end(),
                         [&](const FloorObject& o) { return o.item == item; });
}

// At the site of the puzzle that sets `flag`, in its scene.
inline Game at_puzzle(StoryFlag flag, std::initializer_list<Item> carried) {
    const Puzzle& puzzle = puzzle_for(flag);
    return standing(puzzle.scene, puzzle.site, carried);
}

}  // namespace pelko::test
