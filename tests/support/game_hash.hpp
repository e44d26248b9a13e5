// SPDX-License-Identifier: MIT
// A hash of the whole Game, field by field: floats by their bit pattern, lists
// element by element. Two games with the same hash are the same to the bit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sim/game.hpp"

namespace pelko::test {

uint64_t hash_game(const Game& game);

// The size of Game when hash_game was last brought up to date with its fields,
// with 64-bit pointers and with 32-bit ones (WebAssembly), where its strings and
// lists are smaller; a test compares it with sizeof(Game) so that a new field
// is not left out.
inline constexpr std::size_t hashed_game_size = sizeof(void*) == 8 ? 288 : 216;

}  // namespace pelko::test
