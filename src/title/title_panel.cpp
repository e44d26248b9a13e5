// SPDX-License-Identifier: MIT
// The writing over the title picture: the bottom panel and the controls page.
#include <array>
#include <string_view>

#include "raster/font.hpp"
#include "raster/primitives.hpp"
#include "title/title_parts.hpp"

namespace pelko::title {

namespace {

struct GuideLine {
    int32_t y;
    std::string_view text;  // the runs of spaces line up the right-hand column
    uint32_t colour;
};
constexpr std::array<GuideLine, 6> guide_lines{{
    {.y = 112, .text = "ARROWS / WASD    MOVE", .colour = white},
    {.y = 125, .text = "SPACE            JUMP", .colour = white},
    {.y = 138, .text = "ENTER            TAKE / USE / DROP", .colour = white},
    {.y = 151, .text = "TAB              ROTATE SATCHEL", .colour = white},
    {.y = 164, .text = "F1 MAP  F2 PIXELS  F3 STORY  F11 FULL SCREEN", .colour = cyan},
    {.y = 177, .text = "P PAUSE   H CLOSE THIS GUIDE", .colour = cyan},
}};

}  // namespace

// The start prompt is lit 18 frames of every 24: 1.5 s yellow, 0.5 s white.
void bottom_panel(Framebuffer& fb, const TitleClock& clock, int music_volume, bool muted) {
    fill_rect(fb, 13, 197, 358, 48, black);
    draw_text(fb, "BREAK THE SPELL. BRING LIRRA HOME.", 90, 198, cyan);
    for (int32_t x = 69; x <= 315; ++x) plot(fb, x, 211, blue);
    draw_text(fb, "PRESS SPACE OR ENTER TO BEGIN", 105, 217,
              clock.frame % 24 < 18 ? yellow : white);
    draw_text(fb, "H: CONTROLS", 25, 234, white);
    draw_text(fb, music_setting_text(music_volume, muted), 143, 234, cyan);
    draw_text(fb, "-/+ VOL  M MUTE", 264, 234, white);
}

void controls_guide(Framebuffer& fb) {
    fill_rect(fb, 47, 103, 290, 91, black);
    for (int32_t x = 47; x <= 337; ++x) {
        plot(fb, x, 103, cyan);
        plot(fb, x, 194, cyan);
    }
    for (const GuideLine& line : guide_lines) draw_text(fb, line.text, 63, line.y, line.colour);
}

}  // namespace pelko::title
