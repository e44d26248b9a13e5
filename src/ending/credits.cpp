// SPDX-License-Identifier: MIT
// The credits roll, 18 s to 52.9 s: the makers and tools of this game rising
// up the screen while Pelko and Lirra stroll along the bottom.
#include <array>

#include "raster/projection.hpp"
#include "ending/ending_parts.hpp"

namespace pelko {

namespace {

using ending::cyan, ending::white, ending::yellow;

constexpr std::array<CreditRow, credit_row_count> rows{{
    {"PELKO / MARROWIND", yellow},
    {"AN EGG'S ADVENTURE IN DEPTH", white},
    {"", white},
    {"STORY AND WORLD", cyan},
    {"STORY AND THIRTY SCENES: THE MARROWIND TEAM", white},
    {"THE PUZZLE CHAIN: THE MARROWIND TEAM", white},
    {"", white},
    {"PIXEL ART AND ANIMATION", cyan},
    {"PELKO'S POSES: THE MARROWIND TEAM", white},
    {"SCENES AND CREATURES: THE MARROWIND TEAM", white},
    {"TITLE ART: THE MARROWIND TEAM", white},
    {"", white},
    {"MUSIC AND SOUND", cyan},
    {"THE MARROWIND TUNE: THE MARROWIND TEAM", white},
    {"TWELVE SOUND EFFECTS: THE MARROWIND TEAM", white},
    {"", white},
    {"PROGRAMMING", cyan},
    {"ENGINE AND SIMULATION: THE MARROWIND TEAM", white},
    {"SOFTWARE RENDERER: THE MARROWIND TEAM", white},
    {"TESTS: THE MARROWIND TEAM", white},
    {"", white},
    {"MARROWIND", cyan},
    {"MADE BY", cyan},
    {"THE MARROWIND TEAM", yellow},
    {"", white},
    {"THIRTY SCENES. TWENTY-SIX PUZZLES. THIRTY GOLD COINS.", white},
    {"BUILT WITH SDL2/CMAKE/G++/FMT/GOOGLETEST/GOOGLE BENCHMARK", white},
    {"", white},
    {"FOR THE PLAYERS OF 8-BIT HOME COMPUTERS", cyan},
    {"AND FOR EVERY NEW PLAYER", white},
    {"", white},
    {"THANK YOU FOR PLAYING", yellow},
}};

// Every line fits between the side rules (12..371) and is written in capitals.
constexpr bool fits_and_shouts(std::string_view text) {
    if (text.size() > 60) return false;
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') return false;
    }
    return true;
}
static_assert([] {
    for (const CreditRow& row : rows) {
        if (!fits_and_shouts(row.text)) return false;
    }
    return true;
}());

}  // namespace

const std::array<CreditRow, credit_row_count>& credit_rows() {
    return rows;
}

int32_t credit_row_y(float t, int row) {
    return 210 - trunc_pixel(18.0f * (t - credits_start_time)) + 14 * row;
}

namespace ending {

void draw_credits(Framebuffer& fb, float t) {
    centred_text(fb, "MARROWIND / CREDITS", 14, yellow);
    for (int k = 0; k < credit_row_count; ++k) {
        const int32_t y = credit_row_y(t, k);
        if (y < credits_top || y > credits_bottom || rows[k].text.empty()) continue;
        centred_text(fb, rows[k].text, y, rows[k].colour);
    }
    // The pair strolls right 6 pixels a second, all the way through the roll:
    // 209 pixels by its end, so Lirra stops short of the right edge.
    const int32_t stroll = trunc_pixel(6.0f * (t - credits_start_time));
    draw_egg(fb, 95 + stroll, 217, Egg::Pelko, Facing::Right, t);
    draw_egg(fb, 140 + stroll, 217, Egg::Lirra, Facing::Right, t);
}

}  // namespace ending

}  // namespace pelko
