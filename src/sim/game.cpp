// SPDX-License-Identifier: MIT
#include "sim/game.hpp"

#include <algorithm>

namespace pelko {

// Only the floor objects and coins are filled from the start lists; every other field keeps its
// member default.
Game::Game() {
    const auto objects = start_objects();
    floor_objects.assign(objects.begin(), objects.end());
    const auto start = start_coins();
    coins.assign(start.begin(), start.end());
}

void Game::set_message(std::string_view text) {
    message.assign(text);
    // Each new message replaces the last and shows for 5 s.
    message_timer = 5.0f;
}

bool satchel_has(const Game& game, Item item) {
    return std::find(game.satchel.begin(), game.satchel.end(), item) != game.satchel.end();
}

bool story_flag(const Game& game, StoryFlag flag) {
    return flag_set(game.story_flags, flag);
}

}  // namespace pelko
