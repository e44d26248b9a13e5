// SPDX-License-Identifier: MIT
// Sections: the sky band of the village (a street of four houses under
// drifting clouds); the landmarks and props of scenes 6, 7, 8, 9 and 24, one
// function each, picked by the scene look table.
#include <array>
#include <numbers>

#include "draw/scene_art/groups.hpp"
#include "draw/scene_art/scene_art.hpp"
#include "raster/font.hpp"
#include "raster/primitives.hpp"
#include "world/maths.hpp"

namespace pelko {
namespace {

// ---- The sky band ----

// Four houses standing on row 105, cyan and yellow by turns; each is 27, 31 or
// 35 rows tall, the order shifting with the scene.
void draw_village_street(Framebuffer& fb, RoomId room) {
    draw_house(fb, 17, 105, 48, 27 + 4 * s3(room, 0), Ink::Cyan);
    draw_house(fb, 110, 105, 57, 27 + 4 * s3(room, 1), Ink::Yellow);
    draw_house(fb, 203, 105, 48, 27 + 4 * s3(room, 2), Ink::Cyan);
    draw_house(fb, 296, 105, 57, 27 + 4 * s3(room, 3), Ink::Yellow);
}

// Five small clouds drifting right a pixel three times a second, jumping back
// after seven steps.
void draw_drifting_clouds(Framebuffer& fb, float clock) {
    const int32_t d = trunc_pixel(3.0f * clock) % 7;
    constexpr std::array<ScreenPoint, 5> clouds{
        {{48, 51}, {112, 46}, {176, 41}, {240, 51}, {304, 46}}};
    for (const auto [x, y] : clouds) fill_ellipse(fb, x + d, y, 4, 2, Ink::DimWhite);
}

}  // namespace

namespace village {

// ---- Scene 6: the village green ----

// Bunting strung across the green under the village's name.
void draw_bunting(Framebuffer& fb, const RenderSnapshot&) {
    for (int32_t column = 129; column <= 263; ++column) plot(fb, column, 79, Ink::White);
    for (int32_t k = 0; k < 5; ++k) {
        fill_rect(fb, 137 + 23 * k, 80, 12, 9, k % 2 == 0 ? Ink::Magenta : Ink::Cyan);
    }
    draw_text(fb, "VILLAGE", 170, 61, Ink::White);
}

// A market stall: counter on two posts under a striped awning, three green
// cabbages for sale. It stands on the back edge of the first block's top
// (row 80): any lower, the block would hide all of it but the awning.
void draw_market_stall(Framebuffer& fb, const RenderSnapshot&) {
    constexpr int32_t lift = 24;
    fill_rect(fb, 66, 78 - lift, 3, 26, Ink::Red);
    fill_rect(fb, 108, 78 - lift, 3, 26, Ink::Red);
    fill_rect(fb, 63, 92 - lift, 51, 10, Ink::Yellow);
    for (const int32_t x : {62, 80, 98}) fill_rect(fb, x, 73 - lift, 9, 9, Ink::White);
    for (const int32_t x : {71, 89, 107}) fill_rect(fb, x, 73 - lift, 9, 9, Ink::Magenta);
    for (const int32_t x : {73, 85, 97}) fill_ellipse(fb, x, 89 - lift, 3, 3, Ink::Green);
}

// ---- Scene 7: the baker's oven ----

void draw_bakery(Framebuffer& fb, const RenderSnapshot&) {
    fill_rect(fb, 147, 63, 40, 42, Ink::Red);
    draw_arch(fb, 167, 104, 28, 16, Ink::Yellow);
    fill_ellipse(fb, 167, 97, 7, 6, Ink::Red);
    fill_rect(fb, 173, 48, 7, 15, Ink::Red);
}

// Three loaves cooling on a shelf, each scored with three short slashes.
void draw_bread_shelf(Framebuffer& fb, const RenderSnapshot&) {
    fill_rect(fb, 243, 93, 67, 4, Ink::Yellow);
    for (const int32_t x : {252, 274, 296}) {
        fill_ellipse(fb, x, 89, 8, 4, Ink::Yellow);
        for (const int32_t slash : {-4, 0, 4}) {
            plot(fb, x + slash - 1, 88, Ink::DimYellow);
            plot(fb, x + slash, 87, Ink::DimYellow);
            plot(fb, x + slash + 1, 86, Ink::DimYellow);
        }
    }
}

// Steam from the bakery chimney: four puffs rising and widening as they drift
// right, a new one every 9/7 s, each gone after 34 steps of 1/7 s.
void draw_chimney_steam(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t u = trunc_pixel(7.0f * s.clock);
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t c = (u + 9 * i) % 34;
        fill_ellipse(fb, 177 + c / 7, 47 - c / 3, 3 + c / 10, 2, Ink::White);
    }
}

// ---- Scene 8: the windless mill ----

// The windmill: a tapering tower and four sails, each a pair of lines. The
// sails stand at 0.3 radians until they get new cloth (MillTurning) and then
// turn at 1.1 radians a second. It stands right of the tall block (its right
// side reaches column 203), whose 2.8 units would hide the whole tower. The
// hub sits low enough on the tower that a sail standing straight up ends
// below the info bar.
void draw_windmill(Framebuffer& fb, const RenderSnapshot& s) {
    constexpr std::array<ScreenPoint, 4> tower{{{mill_hub.x - 17, 105},
                                                {mill_hub.x - 8, mill_hub.y - 12},
                                                {mill_hub.x + 8, mill_hub.y - 12},
                                                {mill_hub.x + 20, 105}}};
    fill_polygon(fb, tower, Ink::Yellow, Speckle::On);
    const float a = mill_sail_angle(s);
    for (int32_t k = 0; k < 4; ++k) {
        const float angle = a + static_cast<float>(k) * std::numbers::pi_v<float> / 2.0f;
        const int32_t dx = trunc_pixel(static_cast<float>(mill_sail_reach) * cos_of(angle));
        const int32_t dy = trunc_pixel(static_cast<float>(mill_sail_reach) * sin_of(angle));
        for (const int32_t hub : {mill_hub.x, mill_hub.x + 1})
            draw_line(fb, hub, mill_hub.y, hub + dx, mill_hub.y + dy, Ink::White);
    }
}

float mill_sail_angle(const RenderSnapshot& s) {
    return snapshot_flag(s, StoryFlag::MillTurning) ? 1.1f * s.clock : 0.3f;
}

// The water wheel beside the mill, still until the sails turn, then turning
// backwards at a radian a second; the mill race runs beneath it.
void draw_mill_wheel(Framebuffer& fb, const RenderSnapshot& s) {
    draw_wheel(fb, 80, 92, 12, snapshot_flag(s, StoryFlag::MillTurning) ? -s.clock : 0.0f,
               Ink::White);
    for (int32_t column = 68; column <= 100; ++column) {
        plot(fb, column, 103, column % 4 == 0 ? Ink::White : Ink::Cyan);
    }
    for (const int32_t column : {70, 76, 85, 91, 97}) plot(fb, column, 102, Ink::Cyan);
}

// Two sacks of flour, each tied at the neck.
void draw_flour_sacks(Framebuffer& fb, const RenderSnapshot&) {
    for (const int32_t x : {259, 278}) {
        fill_ellipse(fb, x, 95, 8, 10, Ink::Yellow);
        for (int32_t column = x - 3; column <= x + 3; ++column) plot(fb, column, 89, Ink::Black);
        plot(fb, x - 1, 87, Ink::Black);
        plot(fb, x + 1, 87, Ink::Black);
        plot(fb, x, 88, Ink::Black);
    }
}

// Once the mill grinds, flour sifts down beside the sacks in five falling
// specks, a row every 1/15 s over 27 rows.
void draw_flour_specks(Framebuffer& fb, const RenderSnapshot& s) {
    if (!snapshot_flag(s, StoryFlag::MillTurning)) return;
    const int32_t u = trunc_pixel(15.0f * s.clock);
    plot(fb, 237, u % 27 + 74, Ink::White);
    plot(fb, 238, (u + 5) % 27 + 74, Ink::White);
    plot(fb, 239, (u + 10) % 27 + 74, Ink::White);
    plot(fb, 237, (u + 15) % 27 + 74, Ink::White);
    plot(fb, 238, (u + 20) % 27 + 74, Ink::White);
}

// ---- Scene 9: the apothecary ----

// A shelf of seven stoppered bottles, magenta and cyan by turns.
void draw_bottle_shelf(Framebuffer& fb, const RenderSnapshot&) {
    fill_rect(fb, 160, 73, 74, 3, Ink::Yellow);
    for (int32_t k = 0; k < 7; ++k) {
        const int32_t x = 165 + 9 * k;
        fill_rect(fb, x, 65, 4, 8, k % 2 == 0 ? Ink::Magenta : Ink::Cyan);
        fill_rect(fb, x + 1, 63, 2, 2, Ink::White);
    }
}

// Hester's still: a round flask of magenta brew with a long neck, a brass
// pipe from the neck over to a cyan jar.
void draw_still(Framebuffer& fb, const RenderSnapshot&) {
    fill_rect(fb, 77, 65, 5, 14, Ink::Cyan);
    fill_ellipse(fb, 79, 85, 12, 11, Ink::Cyan);
    fill_ellipse(fb, 79, 85, 9, 8, Ink::Black);
    fill_rect(fb, 72, 85, 15, 7, Ink::Magenta);
    fill_rect(fb, 96, 92, 11, 10, Ink::Cyan);
    for (int32_t column = 80; column <= 100; ++column) plot(fb, column, 65, Ink::Yellow);
    for (int32_t row = 66; row <= 91; ++row) plot(fb, 100, row, Ink::Yellow);
}

// Bubbles rising through the brew, each ten rows in 1.25 s.
void draw_flask_bubbles(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t u = trunc_pixel(8.0f * s.clock);
    plot(fb, 75, 86 - u % 10, Ink::White);
    plot(fb, 79, 86 - (u + 3) % 10, Ink::White);
    plot(fb, 83, 86 - (u + 6) % 10, Ink::White);
}

// Three bunches of herbs hung to dry from a yellow pole, tips at row 82.
void draw_drying_herbs(Framebuffer& fb, const RenderSnapshot&) {
    for (int32_t column = 255; column <= 291; ++column) plot(fb, column, 66, Ink::Yellow);
    for (const int32_t x : {261, 273, 285}) {
        for (int32_t row = 67; row <= 71; ++row) plot(fb, x, row, Ink::Yellow);
        const std::array<ScreenPoint, 3> bunch{{{x - 4, 72}, {x + 4, 72}, {x, 82}}};
        fill_polygon(fb, bunch, Ink::Yellow, Speckle::On);
    }
}

// ---- Scene 24: the clockmaker ----

// The clock tower over Tock's shop, its hands at four o'clock. It takes the
// place of the last house of the street, right of the workshop block, which
// would hide all of it but the clock face.
void draw_clock_tower(Framebuffer& fb, const RenderSnapshot&) {
    constexpr int32_t shift = 142;
    constexpr int32_t cx = 183 + shift;
    draw_house(fb, 148 + shift, 105, 68, 38, Ink::Cyan);
    fill_ellipse(fb, cx, 57, 16, 16, Ink::Yellow);
    fill_ellipse(fb, cx, 57, 13, 13, Ink::Black);
    for (int32_t row = 57; row >= 47; --row) plot(fb, cx, row, Ink::White);
    draw_line(fb, cx, 57, cx + 7, 61, Ink::White);
}

// Tock's two meshing gears and the pendulum they drive: still until the
// beacon drive is repaired (DriveRepaired), then turning a radian a second.
void draw_clockwork_gears(Framebuffer& fb, const RenderSnapshot& s) {
    const float a = snapshot_flag(s, StoryFlag::DriveRepaired) ? s.clock : 0.0f;
    draw_wheel(fb, 76, 77, 12, a, Ink::Yellow);
    draw_wheel(fb, 100, 77, 10, -a, Ink::Cyan);
    const int32_t swing = 88 + trunc_pixel(9.0f * sin_of(a));
    draw_line(fb, 88, 83, swing, 103, Ink::White);
    fill_ellipse(fb, swing, 103, 5, 3, Ink::Yellow);
}

}  // namespace village

void draw_village_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot) {
    draw_village_street(fb, snapshot.room);
    draw_drifting_clouds(fb, snapshot.clock);
}

}  // namespace pelko
