// SPDX-License-Identifier: MIT
// The results page, from 52.9 s: the pair at home, the player's totals and
// the way back to the title.
#include <bit>
#include <cstdio>

#include "raster/font.hpp"
#include "ending/ending_parts.hpp"

namespace pelko {

ResultsText results_text(const Game& game) {
    constexpr int32_t all_coins = 30;
    char totals[64], progress[64];
    // Two fixed 64-byte buffers, filled by snprintf; 7 coins and 3 falls give "COINS 07/30
    // FALLS 3".
    std::snprintf(totals, sizeof totals, "COINS %02d/30    FALLS %u",
                  static_cast<int>(game.coins_collected), static_cast<unsigned>(game.falls));
    // Each solved puzzle and each seen scene is one set bit, so popcount gives the tallies.
    std::snprintf(progress, sizeof progress, "PUZZLES %d/26    SCENES %d/30",
                  std::popcount(game.story_flags), std::popcount(game.visited));
    // The praise needs exactly 30 coins; any other count gets the nudge.
    const bool every_coin = game.coins_collected == all_coins;
    return {.totals = totals,
            .progress = progress,
            .closing = every_coin ? "EVERY GOLD COIN. AN EGG-CELLENT ADVENTURE!"
                                  : "THERE ARE STILL SECRETS IN THE VALLEY...",
            .closing_x = every_coin ? 66 : 72};
}

namespace ending {

void draw_results(Framebuffer& fb, const Game& game) {
    draw_text(fb, "LIRRA IS HOME. THE BELL IS WHOLE.", 93, 14, yellow);
    draw_text(fb, "THANK YOU FOR PLAYING", 129, 55, white);
    centred_text(fb, "PELKO / MARROWIND", 73, cyan);
    // Both eggs stand on row 145, facing the viewer with no walk. Their centres, 165 and 219,
    // average to 192, the column the heart is centred on.
    draw_egg(fb, 165, 145, Egg::Pelko, Facing::None, 0.0f);
    draw_egg(fb, 219, 145, Egg::Lirra, Facing::None, 0.0f);
    heart(fb, 107);
    const ResultsText text = results_text(game);
    centred_text(fb, text.totals, 162, yellow);
    centred_text(fb, text.progress, 177, cyan);
    draw_text(fb, text.closing, text.closing_x, 200, white);
}

}  // namespace ending

}  // namespace pelko
