// SPDX-License-Identifier: MIT
// The lower half of the title: the hills, the brick bell tower, cottages, the
// sea inlet, the tree with its spider, Pelko standing large and the golden bell.
#include <array>

#include "raster/primitives.hpp"
#include "sim/game.hpp"
#include "sprites/hero.hpp"
#include "title/title_parts.hpp"

namespace pelko::title {

namespace {

template <std::size_t N>
void polygon(Framebuffer& fb, const std::array<ScreenPoint, N>& points, uint32_t colour,
             Speckle speckle) {
    fill_polygon(fb, points, colour, speckle);
}

// The spider's left legs as (x, rows below the body's centre), from the body
// outwards; the right legs mirror them about x = 84.
struct LegPixel {
    int32_t x, dy;
};
constexpr std::array<LegPixel, 24> left_legs{{
    // upper leg
    {82, 0},
    {81, -1},
    {80, -2},
    {79, -3},
    {78, -4},
    {77, -5},
    {76, -4},
    {75, -3},
    // middle leg
    {82, 0},
    {81, 0},
    {80, 0},
    {79, 0},
    {78, 0},
    {77, -1},
    {76, 0},
    {75, 1},
    // lower leg
    {82, 0},
    {81, 0},
    {80, 1},
    {79, 1},
    {78, 2},
    {77, 3},
    {76, 4},
    {75, 5},
}};

}  // namespace

void hills(Framebuffer& fb) {
    polygon(fb,
            std::array<ScreenPoint, 10>{{{12, 175},
                                         {58, 127},
                                         {103, 174},
                                         {151, 139},
                                         {194, 176},
                                         {245, 144},
                                         {293, 179},
                                         {371, 140},
                                         {371, 194},
                                         {12, 194}}},
            blue, Speckle::On);
}

void tower_roof(Framebuffer& fb) {
    polygon(fb, std::array<ScreenPoint, 3>{{{264, 140}, {285, 113}, {306, 140}}}, magenta,
            Speckle::On);
}

// Magenta walls round a black inside with blue brickwork: five mortar rows,
// each course below one of them jointed every 12 pixels, alternate courses
// shifted by half a brick; an arched window with the bell rope, and a door.
void bell_tower(Framebuffer& fb) {
    fill_rect(fb, 267, 141, 36, 44, magenta);
    fill_rect(fb, 269, 143, 32, 41, black);
    constexpr std::array<int32_t, 5> mortar_rows{146, 154, 162, 170, 178};
    constexpr int32_t inside_bottom = 183;
    for (std::size_t course = 0; course < mortar_rows.size(); ++course) {
        const int32_t row = mortar_rows[course];
        for (int32_t x = 269; x <= 300; ++x) plot(fb, x, row, blue);
        const int32_t next =
            course + 1 < mortar_rows.size() ? mortar_rows[course + 1] - 1 : inside_bottom;
        const int32_t first_joint = course % 2 == 0 ? 270 : 276;
        for (int32_t x = first_joint; x <= first_joint + 24; x += 12) {
            for (int32_t y = row + 1; y <= next; ++y) plot(fb, x, y, blue);
        }
    }
    fill_ellipse(fb, 285, 153, 8, 10, magenta);
    fill_rect(fb, 277, 153, 17, 14, magenta);
    fill_ellipse(fb, 285, 154, 6, 8, black);
    fill_rect(fb, 279, 154, 13, 13, black);
    for (int32_t y = 146; y <= 153; ++y) plot(fb, 285, y, cyan);
    fill_rect(fb, 281, 170, 8, 14, black);
}

void cottages(Framebuffer& fb) {
    for (const int32_t x : {251, 306, 326}) {
        fill_rect(fb, x, 173, 15, 13, blue);
        polygon(fb, std::array<ScreenPoint, 3>{{{x - 3, 173}, {x + 7, 161}, {x + 18, 173}}},
                magenta, Speckle::On);
        fill_rect(fb, x + 6, 177, 3, 5, yellow);
    }
}

void rock(Framebuffer& fb) {
    polygon(fb,
            std::array<ScreenPoint, 6>{
                {{214, 175}, {228, 175}, {227, 184}, {245, 194}, {211, 194}, {215, 184}}},
            blue, Speckle::Off);
}

// Nine short strokes two rows apart; each row drifts at its own period of
// 7 to 15 steps, so the water never repeats as a block.
void sea_shimmer(Framebuffer& fb, const TitleClock& clock) {
    for (int32_t r = 0; r <= 8; ++r) {
        const int32_t x0 = 216 + static_cast<int32_t>((clock.water_step + 7 * r) % (7 + r));
        for (int32_t x = x0; x <= x0 + 3; ++x) plot(fb, x, 178 + 2 * r, cyan);
    }
}

void grass_and_tree(Framebuffer& fb) {
    polygon(fb,
            std::array<ScreenPoint, 6>{
                {{12, 178}, {73, 171}, {128, 184}, {201, 180}, {216, 194}, {12, 194}}},
            green, Speckle::On);
    polygon(
        fb,
        std::array<ScreenPoint, 5>{{{229, 182}, {307, 178}, {371, 181}, {371, 194}, {245, 194}}},
        green, Speckle::On);
    polygon(fb,
            std::array<ScreenPoint, 19>{{{37, 190},
                                         {42, 151},
                                         {30, 132},
                                         {19, 126},
                                         {19, 122},
                                         {36, 128},
                                         {46, 140},
                                         {48, 119},
                                         {42, 110},
                                         {45, 106},
                                         {54, 116},
                                         {54, 132},
                                         {65, 122},
                                         {90, 122},
                                         {90, 125},
                                         {67, 127},
                                         {54, 144},
                                         {55, 175},
                                         {64, 190}}},
            red, Speckle::On);
}

// Hangs from the tree's right branch on a thread that pays out and winds in.
void spider(Framebuffer& fb, const TitleClock& clock) {
    const int32_t y = 144 + clock.spider_drop;
    draw_line(fb, 84, 125, 84, 142 + clock.spider_drop, white);
    for (const LegPixel leg : left_legs) {
        plot(fb, leg.x, y + leg.dy, magenta);
        plot(fb, 168 - leg.x, y + leg.dy, magenta);
    }
    fill_ellipse(fb, 84, y, 4, 4, magenta);
    plot(fb, 82, y - 1, white);
    plot(fb, 85, y - 1, white);
}

// Pelko as a new game starts him, turned to the viewer, each sprite cell a
// 3 x 3 block; his feet end on row 187, just above his shadow.
void hero_with_shadow(Framebuffer& fb) {
    fill_ellipse(fb, 161, 190, 38, 4, black);
    static const HeroLook start_look = [] {
        HeroLook look = hero_look(Game{});
        look.facing = Facing::Front;
        look.on_ground = true;
        return look;
    }();
    const HeroSprite sprite = select_hero_sprite(start_look);
    const int32_t n = sprite.height;
    for (int32_t r = 0; r < n; ++r) {
        for (int32_t c = 0; c < sprite_size; ++c) {
            const uint8_t cell = sprite.at(r, c);
            if (cell == cell_empty) continue;
            fill_rect(fb, 125 + 3 * c, 188 + 3 * (r - n), 3, 3,
                      cell == cell_outline ? black : white);
        }
    }
}

void golden_bell(Framebuffer& fb, const TitleClock& clock) {
    const int32_t s = clock.bell_swing;
    fill_ellipse(fb, 224, 127 + s, 4, 4, yellow);
    fill_ellipse(fb, 224, 137 + s, 11, 11, yellow);
    polygon(fb,
            std::array<ScreenPoint, 4>{
                {{213, 135 + s}, {235, 135 + s}, {237, 149 + s}, {211, 149 + s}}},
            yellow, Speckle::Off);
    fill_rect(fb, 208, 149 + s, 33, 4, yellow);
    fill_rect(fb, 211, 154 + s, 27, 2, red);
    fill_ellipse(fb, 224, 157 + s, 3, 3, yellow);
    for (int32_t y = 132; y <= 138; ++y) plot(fb, 217, y + s, white);
    for (int32_t y = 139; y <= 144; ++y) plot(fb, 216, y + s, white);
    plot(fb, 215, 145 + s, white);
    for (int32_t y = 139; y <= 146; ++y) plot(fb, 234, y + s, red);
    plot(fb, 235, 147 + s, red);
}

// Three glints round the bell; one at a time flares for half a second.
void bell_twinkles(Framebuffer& fb, const TitleClock& clock) {
    struct Twinkle {
        int32_t x, y;
        int64_t turn;  // flares while (F div 6) mod 3 equals this
    };
    constexpr std::array<Twinkle, 3> twinkles{{{205, 124, 0}, {246, 138, 2}, {203, 161, 1}}};
    for (const Twinkle& t : twinkles) {
        if ((clock.frame / 6) % 3 == t.turn) {
            plus_sign(fb, t.x, t.y, cyan);
        } else {
            plot(fb, t.x, t.y, cyan);
        }
    }
}

}  // namespace pelko::title
