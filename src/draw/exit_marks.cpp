// SPDX-License-Identifier: MIT
#include "draw/exit_marks.hpp"

namespace pelko {

namespace {
constexpr RoomId cellar = 21;
constexpr RoomId lighthouse = 27;
constexpr RoomId tower_stairs = 28;
}  // namespace

bool exit_drawn_closed(const Exit& exit, uint32_t story_flags, bool has_lantern) {
    // Gate numbers of 32 or more read as unset, which keeps the shift inside the 32-bit flag word
    // and draws such a gate closed.
    const auto gate_set = [&](unsigned bit) { return bit < 32 && ((story_flags >> bit) & 1u); };
    if (exit.gate != no_gate && !gate_set(exit.gate)) return true;
    // Any exit into the cellar counts, whichever room it leaves from.
    if (exit.to == cellar && !has_lantern) return true;
    return exit.from == lighthouse && exit.to == tower_stairs &&
           !flag_set(story_flags, StoryFlag::TowerUnlocked);
}

}  // namespace pelko
