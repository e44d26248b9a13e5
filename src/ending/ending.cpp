// SPDX-License-Identifier: MIT
// The ending's frame: the starry backdrop and its rules, the page of the
// moment, the key line and the pause box.
#include "ending/ending.hpp"

#include <cmath>

#include "raster/font.hpp"
#include "raster/primitives.hpp"
#include "raster/projection.hpp"
#include "ending/ending_parts.hpp"

namespace pelko {

namespace ending {

void centred_text(Framebuffer& fb, std::string_view text, int32_t y, uint32_t colour) {
    draw_text(fb, text, centred_x(text), y, colour);
}

// Two lobes either side of column 192, 6 pixels apart, and a triangle spanning their outer edges
// (186..198) down to its point at column 192.
void heart(Framebuffer& fb, int32_t row) {
    fill_ellipse(fb, 189, row, 3, 3, magenta);
    fill_ellipse(fb, 195, row, 3, 3, magenta);
    const std::array<ScreenPoint, 3> point{{{186, row}, {198, row}, {192, row + 8}}};
    fill_polygon(fb, point, magenta, Speckle::Off);
}

namespace {

// 38 stars; one in seven shines white, the choice moving three times a second.
void stars_and_rules(Framebuffer& fb, float t) {
    // Star i shines white when (i + twinkle) is a multiple of 7: at t = 0 stars 0, 7, ..., 35
    // shine; from t = 1/3 it is 6, 13, ..., 34.
    const int64_t twinkle = trunc_pixel(3.0f * t);
    for (int32_t i = 0; i < 38; ++i) {
        const uint32_t colour = (i + twinkle) % 7 == 0 ? white : blue;
        // The multipliers scatter the stars over columns 16..365 and rows 40..191; star 1, for
        // example, lands at (87, 77).
        plot(fb, 16 + (71 * i) % 350, 40 + (37 * i) % 152, colour);
    }
    for (int32_t x = 12; x <= 371; ++x) {
        plot(fb, x, 30, cyan);
        plot(fb, x, 221, cyan);
    }
}

struct KeyLine {
    std::string_view text;
    int32_t x;
};
// Indexed by the EndingPhase value, so the order must stay Rescue, Credits, Results.
constexpr std::array<KeyLine, 3> key_lines{{
    {.text = "SPACE: CREDITS    P: PAUSE    M: MUTE", .x = 81},
    {.text = "SPACE: RESULTS    P: PAUSE    M: MUTE", .x = 81},
    {.text = "ENTER: TITLE   R: PLAY AGAIN   C: CREDITS", .x = 69},
}};

void pause_box(Framebuffer& fb) {
    // A black box over columns 139..244 and rows 116..138, with a cyan rule along its top row.
    fill_rect(fb, 139, 116, 106, 23, black);
    for (int32_t x = 139; x <= 245; ++x) plot(fb, x, 116, cyan);
    draw_text(fb, "PAUSED", 174, 124, yellow);
}

}  // namespace

}  // namespace ending

EndingPhase ending_phase(float ending_time) {
    if (ending_time < credits_start_time) return EndingPhase::Rescue;
    if (ending_time < results_start_time) return EndingPhase::Credits;
    return EndingPhase::Results;
}

// For example, 1.07 s gives floor(26.75) / 25 = 1.04 s.
float ending_drawing_time(float ending_time) {
    return std::floor(25.0f * ending_time) / 25.0f;
}

void draw_ending(Framebuffer& fb, const Game& game, float ending_time, bool paused) {
    using namespace ending;
    const float t = ending_drawing_time(ending_time);
    // The page comes from the raw clock and the animations from the stepped one, t.
    const EndingPhase phase = ending_phase(ending_time);
    // Stars and rules go down first so that each page paints over them.
    clear_screen(fb);
    stars_and_rules(fb, t);
    switch (phase) {
        case EndingPhase::Rescue:
            draw_rescue(fb, t);
            break;
        case EndingPhase::Credits:
            draw_credits(fb, t);
            break;
        case EndingPhase::Results:
            draw_results(fb, game);
            break;
    }
    const KeyLine& keys = key_lines[static_cast<std::size_t>(phase)];
    draw_text(fb, keys.text, keys.x, 237, cyan);
    // Drawn last, so the box sits over the page and the key line.
    if (paused) pause_box(fb);
}

}  // namespace pelko
