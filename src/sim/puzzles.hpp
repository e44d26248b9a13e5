// SPDX-License-Identifier: MIT
// The twenty-six item puzzles: the table, which puzzle needs attention now,
// and what solving one does.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "sim/game.hpp"

namespace pelko {

inline constexpr int puzzle_count = story_flag_count;  // one puzzle per story flag

struct Puzzle {
    std::string_view hint;
    std::string_view success;
    RoomId scene = 0;
    Pos site;
    uint32_t prerequisites = 0;  // story flags (flag_bits) of the puzzles to solve first
    std::optional<Item> reward = std::nullopt;  // lands at the site when solved
    StoryFlag flag = StoryFlag::WellOpened;     // set when it is solved; its row in the table
    Item needs = Item::Crowbar;
    bool keeps = false;  // the object stays in the satchel
};

std::span<const Puzzle> puzzles();
// The puzzle that sets `flag`, one of the named flags.
const Puzzle& puzzle_for(StoryFlag flag);
std::string_view puzzle_hint(StoryFlag flag);     // empty for a flag outside the table
std::string_view puzzle_success(StoryFlag flag);  // empty for a flag outside the table
// Whether the puzzle's site is within 1.8 across (x, z) and 1.35 in height of the hero.
bool site_in_reach(const Game& game, const Puzzle& puzzle);
// The puzzle of the current scene that needs attention, if any.
std::optional<StoryFlag> current_puzzle(const Game& game);
// Does nothing for a flag outside the table.
void solve(Game& game, StoryFlag flag);

}  // namespace pelko
