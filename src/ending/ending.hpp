// SPDX-License-Identifier: MIT
// The ending: the rescue in the belfry, the credits roll and the results page,
// drawn from the game's totals, the ending clock and the pause flag. Keeps no
// state; knows nothing of keys or of the shell that advances the clock.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "raster/framebuffer.hpp"
#include "sim/game.hpp"
#include "world/types.hpp"

namespace pelko {

// Marks of the ending clock, seconds; the shell skips to the same marks.
inline constexpr float credits_start_time = 18.0f;
inline constexpr float results_start_time = 476.0f / 9.0f;  // 52.888889

enum class EndingPhase : uint8_t { Rescue = 0, Credits = 1, Results = 2 };

// The page an ending time shows. Decided on the unquantised clock so that the
// page and the shell's keys always agree: a skip to 52.888889 s lands on the
// results page, not on the last empty step of the roll.
EndingPhase ending_phase(float ending_time);
// The time every animation of the ending reads: the clock in steps of 1/25 s.
float ending_drawing_time(float ending_time);

// One line of the credits roll; an empty text is a spacer.
struct CreditRow {
    std::string_view text;
    uint32_t colour;
};
inline constexpr int credit_row_count = 32;
const std::array<CreditRow, credit_row_count>& credit_rows();
// Top row of credit line `row` at drawing time t (seconds): the roll enters at
// row 210 when the credits start and rises 18 pixels a second, 14 between lines.
int32_t credit_row_y(float t, int row);
// Lines are drawn only while their top row lies here, clear of heading and walkers.
inline constexpr int32_t credits_top = 42;
inline constexpr int32_t credits_bottom = 158;

// The results page's lines of figures, as the player's game gives them.
struct ResultsText {
    std::string totals;    // coins (two digits) and falls
    std::string progress;  // puzzles solved and scenes seen
    std::string closing;   // praise for every coin, else a nudge back to the valley
    int32_t closing_x = 0;
};
ResultsText results_text(const Game& game);

enum class Egg : uint8_t { Pelko = 0, Lirra = 1 };  // Lirra is Pelko's figure with a bow

// Pelko or Lirra at double size, 48 pixels wide centred on x, the lowest row
// ending on row y - 1. Facing::None stands turned to the viewer; any other
// facing walks that way, eight steps a second at `time` seconds.
void draw_egg(Framebuffer& fb, int32_t x, int32_t y, Egg egg, Facing facing, float time);

void draw_ending(Framebuffer& fb, const Game& game, float ending_time, bool paused);

}  // namespace pelko
