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

inline constexpr int puzzle_count = 26;
inline constexpr uint8_t no_reward = 255;

struct Puzzle {
    std::string_view hint;
    std::string_view success;
    RoomId scene = 0;
    Pos site;
    uint32_t prerequisites = 0;  // story flags (flag_bits) of the puzzles to solve first
    uint8_t reward = no_reward;  // an Item value, or no_reward
    uint8_t number = 0;          // its story flag bit and its place in the table
    Item needs = Item::Crowbar;
    bool keeps = false;  // the object stays in the satchel
};

std::span<const Puzzle> puzzles();
std::string_view puzzle_hint(uint8_t number);     // empty for a number outside the table
std::string_view puzzle_success(uint8_t number);  // empty for a number outside the table
// Whether the puzzle's site is within 1.8 across (x, z) and 1.35 in height of the hero.
bool site_in_reach(const Game& game, const Puzzle& puzzle);
// The puzzle of the current scene that needs attention, if any.
std::optional<uint8_t> current_puzzle(const Game& game);
void solve(Game& game, uint8_t number);

}  // namespace pelko
