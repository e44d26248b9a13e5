// SPDX-License-Identifier: MIT
// The sea-bed backdrops (scenes 13 to 18): the surface rippling overhead,
// sand dunes, rising bubbles and swaying kelp, then each scene's landmark and
// props, picked by the scene look table. Sections: the sea bed itself; the
// sunken steps (13); the coral garden (14); the wreck (15); the grotto (16);
// the bubble vent (17); the vault (18).
#include <array>
#include <cmath>

#include "draw/scene_art/groups.hpp"
#include "draw/scene_art/kit.hpp"
#include "draw/scene_art/scene_art.hpp"
#include "raster/primitives.hpp"
#include "world/maths.hpp"

namespace pelko {
namespace {

using art::column;
using art::row;
using art::wrap;

// ---- The sea bed itself ----

// Two rippling lines of the surface, in segments of 8 pixels every 11 columns.
void draw_surface(Framebuffer& fb, float clock) {
    for (int32_t x = 12; x <= 369; x += 11) {
        const int32_t swell = trunc_pixel(2.0f * sin_of(0.15f * static_cast<float>(x) + clock));
        row(fb, x, x + 7, 39 + swell, Ink::Cyan);
        row(fb, x, x + 7, 42 + swell, Ink::Cyan);
    }
}

void draw_dunes(Framebuffer& fb, RoomId room) {
    for (int32_t k = 0; k < 6; ++k) {
        const std::array<ScreenPoint, 3> dune{
            {{19 + 61 * k, 105}, {31 + 61 * k, 66 + 7 * s3(room, k)}, {58 + 61 * k, 105}}};
        fill_polygon(fb, dune, Ink::Blue, Speckle::On);
    }
}

// Twenty bubbles, placed across the scene by its number, each rising 55 rows
// in 5.5 s; the even ones are a pixel wider.
void draw_rising_bubbles(Framebuffer& fb, RoomId room, float clock) {
    const int32_t s = static_cast<int32_t>(room);
    for (int32_t i = 0; i < 20; ++i) {
        const int32_t x = wrap(17 * s + 59 * i, 350) + 17;
        const int32_t y = 102 - wrap(trunc_pixel(static_cast<float>(13 * i) + 10.0f * clock), 55);
        fill_ellipse(fb, x, y, i % 2 == 0 ? 2 : 1, 2, Ink::Cyan);
        plot(fb, x, y, Ink::Black);
    }
}

// Thirteen strands of kelp, 24 rows tall and two pixels wide, each row swaying
// a few pixels either way a little ahead of the row below it.
void draw_kelp(Framebuffer& fb, float clock) {
    for (int32_t d = 0; d < 13; ++d) {
        for (int32_t k = 0; k < 24; ++k) {
            const float phase = 0.23f * static_cast<float>(k) + clock + static_cast<float>(d);
            const int32_t t = trunc_pixel(3.0f * sin_of(phase));
            plot(fb, 27 * d + 22 + t, 105 - k, Ink::Green);
            plot(fb, 27 * d + 23 + t, 105 - k, Ink::Green);
        }
    }
}

}  // namespace

namespace sea_bed {

// ---- Scene 13: the sunken steps ----

void draw_sunken_steps(Framebuffer& fb, const RenderSnapshot&) {
    row(fb, 73, 96, 103, Ink::Cyan);
    row(fb, 91, 114, 99, Ink::Cyan);
    row(fb, 109, 132, 95, Ink::Cyan);
    row(fb, 127, 150, 91, Ink::Cyan);
    row(fb, 145, 168, 87, Ink::Cyan);  // the ledge at the top
}

void draw_anchor(Framebuffer& fb, const RenderSnapshot&) {
    fill_ellipse(fb, 276, 69, 4, 4, Ink::White);  // ring
    column(fb, 276, 72, 98, Ink::White);          // shank
    row(fb, 265, 287, 82, Ink::White);            // stock
    draw_line(fb, 276, 98, 264, 90, Ink::White);  // arms
    draw_line(fb, 276, 98, 288, 90, Ink::White);
    column(fb, 264, 85, 90, Ink::White);  // flukes
    column(fb, 288, 85, 90, Ink::White);
}

// Sunlight dancing on the water: dashes drifting up to 8 pixels either way.
void draw_light_dashes(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t r = trunc_pixel(8.0f * sin_of(s.clock));
    for (const int32_t x : {59, 77, 95}) row(fb, x + r, x + 4 + r, 67, Ink::Cyan);
    for (const int32_t x : {68, 86}) row(fb, x + r, x + 4 + r, 72, Ink::Cyan);
}

// ---- Scene 14: the coral garden ----

// Three coral stalks, each with a branch, a few twigs and a blossom.
void draw_coral_stalks(Framebuffer& fb, const RenderSnapshot&) {
    for (const int32_t x : {75, 172, 281}) {
        column(fb, x, 78, 104, Ink::Magenta);
        for (int32_t i = 0; i < 12; ++i) plot(fb, x + 1 + i, 93 - i, Ink::Magenta);  // branch
        // Twigs: one up from the branch's end to the blossom, one on the
        // branch, two off the stalk's left side.
        column(fb, x + 11, 80, 81, Ink::Magenta);
        column(fb, x + 6, 85, 87, Ink::Magenta);
        for (int32_t i = 1; i <= 3; ++i) plot(fb, x - i, 87 - i, Ink::Magenta);
        for (int32_t i = 1; i <= 2; ++i) plot(fb, x - i, 98 - i, Ink::Magenta);
        fill_ellipse(fb, x + 10, 76, 3, 3, Ink::Red);
    }
}

// The giant clam, opening and closing twice a turn of the clock's sine.
void draw_clam(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t v = trunc_pixel(5.0f * std::fabs(sin_of(s.clock)));
    fill_ellipse(fb, 221, 99, 19, 5, Ink::Magenta);
    const std::array<ScreenPoint, 4> shell{{{202, 96}, {209, 80 - v}, {231, 80 - v}, {240, 96}}};
    fill_polygon(fb, shell, Ink::Cyan, Speckle::On);
    for (const int32_t d : {-15, -8, 0, 8, 15}) draw_line(fb, 221, 97, 221 + d, 81 - v, Ink::Blue);
    // The pearl goes on last: the ribs fan out from under it.
    fill_ellipse(fb, 221, 96, 4, 4, Ink::White);
}

// ---- Scene 15: the wreck ----

void draw_wreck(Framebuffer& fb, const RenderSnapshot&) {
    const std::array<ScreenPoint, 4> hull{{{97, 91}, {228, 83}, {206, 106}, {127, 105}}};
    fill_polygon(fb, hull, Ink::DimRed, Speckle::On);
    draw_line(fb, 159, 88, 156, 46, Ink::Yellow);  // the mast, listing
    draw_line(fb, 146, 53, 171, 47, Ink::Yellow);  // its yard
    const std::array<ScreenPoint, 3> sail{{{157, 50}, {197, 75}, {160, 78}}};
    fill_polygon(fb, sail, Ink::White, Speckle::On);
}

// The ship's wheel rocking gently (a tenth of a radian each way, once every 21 s).
void draw_ships_wheel(Framebuffer& fb, const RenderSnapshot& s) {
    draw_wheel(fb, 269, 86, 14, 0.1f * sin_of(0.3f * s.clock), Ink::Yellow);
    column(fb, 269, 100, 105, Ink::Yellow);
}

// A torn flag on a stay, with three small rigging marks where the stay ends.
void draw_torn_flag(Framebuffer& fb, const RenderSnapshot&) {
    for (const int32_t x : {135, 139, 143}) {
        plot(fb, x, 63, Ink::Yellow);
        plot(fb, x + 1, 64, Ink::Yellow);
        plot(fb, x, 65, Ink::Yellow);
    }
    for (int32_t k = 0; k <= 46; ++k) plot(fb, 87 + k, 57 + (7 * k) / 46, Ink::White);
    const std::array<ScreenPoint, 3> flag{{{89, 58}, {125, 64}, {102, 74}}};
    fill_polygon(fb, flag, Ink::White, Speckle::On);
}

// ---- Scene 16: the grotto ----

void draw_grotto(Framebuffer& fb, const RenderSnapshot&) {
    draw_arch(fb, 183, 104, 68, 34, Ink::Magenta);
    fill_ellipse(fb, 184, 61, 14, 8, Ink::Cyan);
}

// A fan of coral rays spreading up from its rock: one straight up, two at 45
// degrees, two between them, each of the slanted ones forking once. Fan and
// rock stand between the tall block (its right side reaches column 107) and
// the grotto's left pier (from column 149), where nothing in front hides them.
void draw_coral_fan(Framebuffer& fb, const RenderSnapshot&) {
    constexpr int32_t x = 126;  // the fan's foot
    column(fb, x, 75, 102, Ink::Magenta);
    draw_line(fb, x, 102, x - 18, 84, Ink::Magenta);
    draw_line(fb, x, 102, x + 18, 84, Ink::Magenta);
    draw_line(fb, x, 102, x - 9, 77, Ink::Magenta);
    draw_line(fb, x, 102, x + 9, 77, Ink::Magenta);
    draw_line(fb, x - 12, 90, x - 15, 80, Ink::Magenta);
    draw_line(fb, x + 12, 90, x + 15, 80, Ink::Magenta);
    draw_line(fb, x - 5, 88, x - 3, 81, Ink::Magenta);
    draw_line(fb, x + 5, 88, x + 3, 81, Ink::Magenta);
    fill_ellipse(fb, x, 103, 22, 3, Ink::Cyan);
}

void draw_pearl_string(Framebuffer& fb, const RenderSnapshot&) {
    static constexpr std::array<ScreenPoint, 9> pearls{{{254, 82},
                                                        {259, 85},
                                                        {264, 87},
                                                        {269, 89},
                                                        {274, 89},
                                                        {279, 89},
                                                        {284, 87},
                                                        {289, 84},
                                                        {294, 82}}};
    for (const ScreenPoint p : pearls) fill_ellipse(fb, p.x, p.y, 1, 2, Ink::White);
}

// ---- Scene 17: the bubble vent ----

// Nine bubbles in three columns, each rising 65 rows in 65/24 s: blue while
// silt chokes the vent, white once it is dug clear (VentCleared).
void draw_bubble_vent(Framebuffer& fb, const RenderSnapshot& s) {
    const Ink colour = snapshot_flag(s, StoryFlag::VentCleared) ? Ink::White : Ink::Blue;
    static constexpr std::array<int32_t, 3> columns{181, 187, 193};
    for (int32_t k = 0; k < 9; ++k) {
        const int32_t rise = wrap(trunc_pixel(24.0f * s.clock + static_cast<float>(9 * k)), 65);
        fill_ellipse(fb, columns[static_cast<size_t>(k % 3)], 103 - rise, 3, 4, colour);
    }
}

void draw_vent_chimney(Framebuffer& fb, const RenderSnapshot&) {
    const std::array<ScreenPoint, 4> chimney{{{73, 105}, {79, 70}, {96, 70}, {102, 105}}};
    fill_polygon(fb, chimney, Ink::Cyan, Speckle::On);
}

namespace {

// fill_ellipse, but only its rows from `top` down.
void fill_ellipse_from_row(Framebuffer& fb, int32_t cx, int32_t cy, int32_t rx, int32_t ry,
                           Ink colour, int32_t top) {
    for (int32_t dy = -ry; dy <= ry; ++dy) {
        if (cy + dy < top) continue;
        for (int32_t dx = -rx; dx <= rx; ++dx) {
            if (rx * rx * dy * dy + ry * ry * dx * dx <= rx * rx * ry * ry)
                plot(fb, cx + dx, cy + dy, colour);
        }
    }
}

}  // namespace

// Five puffs of smoke, each rising 36 rows in 36/14 s and swelling as it
// goes, their drift to the side swinging with the bob. The highest puffs rise
// into the info bar (rows 34 .. 43), which covers them: nothing of a puff is
// drawn above the bar's first row, so no sliver of one shows on row 33,
// between the bar and the scene's border.
void draw_vent_smoke(Framebuffer& fb, const RenderSnapshot& s) {
    constexpr int32_t info_bar_top = 34;
    const int32_t f = bob(s.clock);
    const int32_t u = trunc_pixel(14.0f * s.clock);
    for (int32_t j = 0; j < 5; ++j) {
        const int32_t q = wrap(u + 8 * j, 36);
        fill_ellipse_from_row(fb, 88 + (q / 8) * f, 69 - q, 3 + q / 10, 3, Ink::Blue, info_bar_top);
    }
}

void draw_chimney_rivets(Framebuffer& fb, const RenderSnapshot&) {
    static constexpr std::array<ScreenPoint, 6> rivets{
        {{84, 80}, {94, 76}, {84, 91}, {94, 87}, {84, 100}, {94, 96}}};
    for (const ScreenPoint p : rivets) fill_ellipse(fb, p.x, p.y, 2, 2, Ink::Black);
}

// ---- Scene 18: the vault ----

void draw_vault_door(Framebuffer& fb, const RenderSnapshot&) {
    draw_arch(fb, 183, 104, 59, 34, Ink::Cyan);
    fill_rect(fb, 164, 79, 38, 26, Ink::Blue);
    for (const int32_t x : {165, 172, 179, 186, 193, 200}) column(fb, x, 80, 103, Ink::Cyan);
    fill_ellipse(fb, 186, 92, 2, 3, Ink::Yellow);  // the lock
}

namespace {

// A trident on a blue panel, its shaft at column c.
void draw_trident(Framebuffer& fb, int32_t c) {
    column(fb, c, 68, 99, Ink::Yellow);  // shaft
    plot(fb, c, 64, Ink::Yellow);        // arrow head
    row(fb, c - 1, c + 1, 65, Ink::Yellow);
    row(fb, c - 2, c + 2, 66, Ink::Yellow);
    plot(fb, c, 67, Ink::Yellow);
    for (const int32_t x : {c - 8, c + 8}) {
        column(fb, x, 72, 81, Ink::Yellow);  // tine
        plot(fb, x - 1, 73, Ink::Yellow);    // its barbs
        plot(fb, x + 1, 73, Ink::Yellow);
    }
    row(fb, c - 8, c + 8, 81, Ink::Yellow);
}

}  // namespace

void draw_trident_panels(Framebuffer& fb, const RenderSnapshot&) {
    fill_rect(fb, 64, 61, 33, 43, Ink::Blue);
    draw_trident(fb, 80);
    fill_rect(fb, 267, 61, 33, 43, Ink::Blue);
    draw_trident(fb, 283);
}

void draw_spilled_coins(Framebuffer& fb, const RenderSnapshot&) {
    static constexpr std::array<ScreenPoint, 7> coins{
        {{112, 101}, {117, 98}, {122, 101}, {127, 98}, {132, 101}, {137, 98}, {142, 101}}};
    for (const ScreenPoint p : coins) fill_ellipse(fb, p.x, p.y, 2, 1, Ink::Yellow);
}

}  // namespace sea_bed

void draw_sea_bed_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot) {
    draw_surface(fb, snapshot.clock);
    draw_dunes(fb, snapshot.room);
    draw_rising_bubbles(fb, snapshot.room, snapshot.clock);
    draw_kelp(fb, snapshot.clock);
}

}  // namespace pelko
