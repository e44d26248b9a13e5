// The puzzle table and story progress.
#include "sim/puzzles.hpp"

namespace pelko {

std::span<const Puzzle> puzzles() { return {}; }
std::string_view puzzle_hint(uint8_t) { return {}; }
std::optional<uint8_t> current_puzzle(const Game&) { return std::nullopt; }
void solve(Game&, uint8_t) {}

}  // namespace pelko
