// SPDX-License-Identifier: MIT
// Sections: the sky band of the hills (hills, birds by day, moon and firs in
// the night woods); the landmarks and props of scenes 0, 1, 2, 3, 5, 10, 11,
// 22 and 23, one function each, picked by the scene look table.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "draw/scene_art/groups.hpp"
#include "draw/scene_art/scene_art.hpp"
#include "draw/scene_looks.hpp"
#include "raster/font.hpp"
#include "raster/primitives.hpp"
#include "world/maths.hpp"

namespace pelko {
namespace {

// ---- The sky band ----

// Six blue hills along the floor's back edge; their peaks stand 35, 43 or 51
// rows high, in an order that shifts with the scene.
void draw_hills(Framebuffer& fb, RoomId room) {
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t right = i == 5 ? 390 : 70 + 64 * i;
        const std::array<ScreenPoint, 3> hill{
            {{15 + 64 * i, 103}, {38 + 64 * i, 68 - 8 * s3(room, i)}, {right, 103}}};
        fill_polygon(fb, hill, Ink::Blue, Speckle::On);
    }
}

// Three gulls gliding over the hills by day: each a shallow white "v".
void draw_day_birds(Framebuffer& fb) {
    constexpr std::array<ScreenPoint, 3> birds{{{44, 55}, {149, 63}, {254, 55}}};
    for (const auto [x, y] : birds) {
        for (int32_t i = 0; i < 3; ++i) {
            plot(fb, x + 2 * i, y + i, Ink::White);
            plot(fb, x + 1 + 2 * i, y + i, Ink::White);
        }
        plot(fb, x + 6, y + 3, Ink::White);
        for (int32_t i = 0; i < 3; ++i) {
            plot(fb, x + 6 + 2 * i, y + 3 - i, Ink::White);
            plot(fb, x + 7 + 2 * i, y + 3 - i, Ink::White);
        }
        plot(fb, x + 12, y, Ink::White);
    }
}

void draw_crescent_moon(Framebuffer& fb) {
    fill_ellipse(fb, 305, 54, 11, 11, Ink::Yellow);
    fill_ellipse(fb, 310, 51, 10, 10, Ink::Black);
}

// Eight dark firs in front of the hills, their tips at three heights.
void draw_fir_trees(Framebuffer& fb) {
    constexpr std::array<ScreenPoint, 8> tips{
        {{18, 44}, {64, 51}, {110, 58}, {156, 44}, {202, 51}, {248, 58}, {294, 44}, {340, 51}}};
    for (const auto [x, top] : tips) {
        fill_rect(fb, x, 70, 4, 35, Ink::DimGreen);
        const std::array<ScreenPoint, 3> crown{{{x - 17, 88}, {x + 2, top}, {x + 20, 88}}};
        fill_polygon(fb, crown, Ink::DimGreen, Speckle::On);
    }
}

// ---- Shared small things ----

// A butterfly centred on its body at (x, y): wings flap between 4 and 2
// pixels wide seven times a second.
void draw_butterfly(Framebuffer& fb, int32_t x, int32_t y, Ink wings, float clock) {
    const int32_t m = trunc_pixel(7.0f * clock) % 2 == 0 ? 4 : 2;
    fill_ellipse(fb, x - 3, y, m, 2, wings);
    fill_ellipse(fb, x + 3, y, m, 2, wings);
    for (int32_t row = y - 2; row <= y + 3; ++row) plot(fb, x, row, Ink::White);
}

// Four round petals around a yellow heart.
void draw_flower_head(Framebuffer& fb, int32_t x, int32_t y, Ink petals) {
    fill_ellipse(fb, x - 3, y, 2, 2, petals);
    fill_ellipse(fb, x + 3, y, 2, 2, petals);
    fill_ellipse(fb, x, y - 3, 2, 2, petals);
    fill_ellipse(fb, x, y + 3, 2, 2, petals);
    plot(fb, x, y, Ink::Yellow);
}

}  // namespace

namespace hills {

// ---- Scene 0: the orchard ----

// Two apples hanging in the sky band above the orchard trees.
void draw_orchard_apples(Framebuffer& fb, const RenderSnapshot&) {
    for (const int32_t x : {91, 232}) {
        fill_ellipse(fb, x, 81, 3, 3, Ink::Red);
        plot(fb, x, 77, Ink::Green);
        plot(fb, x + 1, 76, Ink::Green);
    }
}

void draw_apple_cart(Framebuffer& fb, const RenderSnapshot&) {
    constexpr std::array<ScreenPoint, 4> cart{{{63, 89}, {98, 89}, {94, 104}, {67, 104}}};
    fill_polygon(fb, cart, Ink::Yellow, Speckle::Off);
    for (const int32_t row : {92, 96, 100}) {
        for (int32_t column = 65; column <= 96; ++column) plot(fb, column, row, Ink::Red);
    }
    for (const int32_t x : {70, 79, 88}) {
        fill_ellipse(fb, x, 86, 4, 4, Ink::Red);
        plot(fb, x, 82, Ink::Green);
        plot(fb, x + 1, 81, Ink::Green);
        plot(fb, x + 2, 80, Ink::Green);
    }
}

// Flutters nine pixels either side of the cart, bobbing a pixel.
void draw_orchard_butterfly(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t w = trunc_pixel(9.0f * sin_of(s.clock));
    draw_butterfly(fb, 111 + w, 73 + bob(s.clock), Ink::Magenta, s.clock);
}

// ---- Scene 1: the broken crossing ----

namespace {

// A low sun beside the house; its six rays turn 0.3 radians a second. Each ray
// is 12 pixels long, starting two pixels clear of the disc, and only its part
// above the floor's back edge (row 104) shows: the sun is setting, and below
// that row the channel would show the rays through its gap.
void draw_turning_sun(Framebuffer& fb, float clock) {
    fill_ellipse(fb, 180, 93, 12, 12, Ink::Yellow);
    for (int32_t k = 0; k < 6; ++k) {
        const float a = 0.3f * clock + static_cast<float>(k) * std::numbers::pi_v<float> / 3.0f;
        const float c = cos_of(a), s = sin_of(a);
        const int32_t x0 = 180 + trunc_pixel(14.0f * c), y0 = 93 + trunc_pixel(14.0f * s);
        const int32_t x1 = 180 + trunc_pixel(26.0f * c), y1 = 93 + trunc_pixel(26.0f * s);
        // The points of draw_line from (x0, y0) to (x1, y1), kept above row 104.
        const int32_t n = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
        for (int32_t i = 0; i <= n; ++i) {
            const int32_t y = y0 + (i * (y1 - y0)) / n;
            if (y < 104) plot(fb, x0 + (i * (x1 - x0)) / n, y, Ink::Yellow);
        }
    }
}

}  // namespace

// The ferry house under its setting sun.
void draw_ferry_house(Framebuffer& fb, const RenderSnapshot& s) {
    draw_house(fb, 135, 102, 40, 21, Ink::Cyan);
    draw_turning_sun(fb, s.clock);
}

// The warning on its post, left of the third tree: its trunk rises through
// columns 280 .. 287, and a sign behind it could not be read.
void draw_gap_sign(Framebuffer& fb, const RenderSnapshot&) {
    for (int32_t row = 80; row <= 105; ++row) plot(fb, 260, row, Ink::Yellow);
    fill_rect(fb, 243, 73, 36, 16, Ink::Red);
    draw_text(fb, "GAP", 252, 77, Ink::White);
}

// Three furrows of the far field, each climbing five rows over 50 columns.
void draw_field_furrows(Framebuffer& fb, const RenderSnapshot&) {
    for (const int32_t start : {95, 98, 101}) {
        for (int32_t k = 0; k < 50; ++k) plot(fb, 65 + k, start + (-5 * k) / 49, Ink::Yellow);
    }
}

void draw_leaping_fish(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t y = 67 + bob(s.clock);
    fill_ellipse(fb, 109, y, 7, 3, Ink::Cyan);
    for (int32_t column = 103; column <= 114; ++column) plot(fb, column, y, Ink::White);
}

// ---- Scene 2: the bell tower ----

// The stopped tower clock on its beam: it runs again, at 0.4 radians a second,
// once the clockmaker has repaired the drive (DriveRepaired).
void draw_tower_clock(Framebuffer& fb, const RenderSnapshot& s) {
    const float angle = snapshot_flag(s, StoryFlag::DriveRepaired) ? 0.4f * s.clock : 0.4f;
    draw_wheel(fb, 90, 75, 17, angle, Ink::Cyan);
    const int32_t swing = 90 + 4 * bob(s.clock);
    draw_line(fb, 90, 93, swing, 105, Ink::Yellow);
    fill_ellipse(fb, swing, 103, 4, 3, Ink::Yellow);
    fill_rect(fb, 57, 96, 63, 6, Ink::Red);
}

// ---- Scene 3: the well ----

void draw_well_roof(Framebuffer& fb, const RenderSnapshot&) {
    fill_rect(fb, 145, 78, 3, 24, Ink::Red);
    fill_rect(fb, 202, 78, 3, 24, Ink::Red);
    constexpr std::array<ScreenPoint, 3> roof{{{136, 78}, {174, 57}, {215, 78}}};
    fill_polygon(fb, roof, Ink::Yellow, Speckle::On);
    for (int32_t row = 78; row <= 100; ++row) plot(fb, 174, row, Ink::White);
}

// The winch turns and the bucket rides up and down once the lid is off.
void draw_well_winch(Framebuffer& fb, const RenderSnapshot& s) {
    const float angle = s.well_opened ? 0.4f * s.clock : 0.0f;
    draw_wheel(fb, 174, 78, 6, angle, Ink::Yellow);
    const int32_t u = s.well_opened ? 91 + trunc_pixel(5.0f * sin_of(s.clock)) : 95;
    draw_line(fb, 180, 78, 180, u, Ink::White);
    const std::array<ScreenPoint, 4> bucket{{{174, u}, {186, u}, {184, u + 8}, {176, u + 8}}};
    fill_polygon(fb, bucket, Ink::Cyan, Speckle::Off);
    for (int32_t column = 174; column <= 186; ++column) plot(fb, column, u, Ink::White);
}

// ---- Scene 5: above the treetops (side-on) ----

// A tree house on one red stilt, with a stair and rail down to the right.
void draw_stilt_house(Framebuffer& fb, const RenderSnapshot&) {
    draw_house(fb, 127, 83, 57, 23, Ink::Yellow);
    fill_rect(fb, 150, 83, 5, 23, Ink::Red);
    for (int32_t i = 158; i <= 186; ++i) plot(fb, i, 83 + (22 * (i - 158)) / 28, Ink::Yellow);
    constexpr std::array<ScreenPoint, 5> steps{
        {{157, 85}, {161, 88}, {165, 91}, {169, 94}, {173, 97}}};
    for (const auto [x, y] : steps) {
        for (int32_t column = x; column < x + 8; ++column) plot(fb, column, y, Ink::Yellow);
    }
    for (int32_t column = 177; column <= 184; ++column) plot(fb, column, 100, Ink::Yellow);
}

// A cradle slung from a branch, rocking with the bob.
void draw_hanging_cradle(Framebuffer& fb, const RenderSnapshot& s) {
    for (int32_t column = 240; column <= 292; ++column) plot(fb, column, 75, Ink::Yellow);
    const int32_t f = bob(s.clock);
    const std::array<ScreenPoint, 4> cradle{{{241, 76}, {289, 76}, {277, 86 + f}, {254, 86 + f}}};
    fill_polygon(fb, cradle, Ink::Cyan, Speckle::On);
}

// A nest of straw with two eggs in it.
void draw_nest(Framebuffer& fb, const RenderSnapshot&) {
    fill_ellipse(fb, 86, 91, 15, 5, Ink::Yellow);
    fill_ellipse(fb, 82, 87, 3, 4, Ink::White);
    fill_ellipse(fb, 90, 87, 3, 4, Ink::White);
}

// ---- Scene 10: bramble hollow ----

// Thirteen thorny green stems, each zigzagging up from the floor's edge with
// a thorn at every bend.
void draw_bramble(Framebuffer& fb, const RenderSnapshot&) {
    for (int32_t k = 0; k < 13; ++k) {
        const int32_t x = 100 + 9 * k;
        constexpr std::array<ScreenPoint, 5> bends{{{0, 103}, {7, 99}, {0, 95}, {7, 91}, {3, 88}}};
        for (size_t i = 0; i + 1 < bends.size(); ++i) {
            draw_line(fb, x + bends[i].x, bends[i].y, x + bends[i + 1].x, bends[i + 1].y,
                      Ink::Green);
        }
        plot(fb, x - 1, 99, Ink::Green);
        plot(fb, x + 8, 97, Ink::Green);
        plot(fb, x - 1, 91, Ink::Green);
        plot(fb, x + 8, 93, Ink::Green);
    }
}

// A red tree stump with a green sprout climbing out of it to the right.
void draw_sprouting_stump(Framebuffer& fb, const RenderSnapshot&) {
    fill_rect(fb, 267, 82, 8, 16, Ink::Red);
    fill_rect(fb, 265, 97, 20, 5, Ink::Red);
    draw_line(fb, 270, 85, 281, 75, Ink::Green);
}

// Five fireflies drifting three pixels either way; one in three glows yellow,
// the glow passing along them three times a second.
void draw_fireflies(Framebuffer& fb, const RenderSnapshot& s) {
    constexpr std::array<ScreenPoint, 5> spots{{{65, 65}, {76, 74}, {87, 83}, {98, 65}, {109, 74}}};
    const int32_t r = trunc_pixel(3.0f * sin_of(s.clock));
    const int32_t f = bob(s.clock);
    const int32_t v = trunc_pixel(3.0f * s.clock);
    for (int32_t k = 0; k < 5; ++k) {
        const Ink glow = (v + k) % 3 == 0 ? Ink::Yellow : Ink::Green;
        plot(fb, spots[k].x + r, spots[k].y + f, glow);
    }
}

// ---- Scene 11: the moonlit grove ----

// Three toadstools: a magenta dome over its shaded underside (the lower half
// of the cap blacked out), on a white stem. The stem goes on last so that it
// reaches up into the shade to the cap: under the shade it would stand
// apart from its cap, seven rows below it.
void draw_giant_mushrooms(Framebuffer& fb, const RenderSnapshot&) {
    constexpr std::array<ScreenPoint, 3> caps{{{100, 86}, {179, 82}, {249, 90}}};
    for (const auto [x, y] : caps) {
        fill_ellipse(fb, x + 2, y, 12, 6, Ink::Magenta);
        fill_rect(fb, x - 10, y, 24, 7, Ink::Black);
        fill_rect(fb, x, y, 4, 13, Ink::White);
        plot(fb, x - 5, y - 3, Ink::White);
        plot(fb, x + 1, y - 5, Ink::White);
        plot(fb, x + 2, y - 2, Ink::White);
        plot(fb, x + 8, y - 3, Ink::White);
    }
}

void draw_grove_moon(Framebuffer& fb, const RenderSnapshot&) {
    fill_ellipse(fb, 306, 65, 13, 13, Ink::White);
    fill_ellipse(fb, 301, 61, 12, 12, Ink::Black);
}

// Three moonflowers on stems of ten pixels (the head's own pixel the top one,
// so the stem ends on row 105 at the lowest). The petals are cyan for 2π
// seconds, then magenta for 2π seconds.
void draw_moonflowers(Framebuffer& fb, const RenderSnapshot& s) {
    const Ink petals = sin_of(0.5f * s.clock) > 0.0f ? Ink::Cyan : Ink::Magenta;
    constexpr std::array<ScreenPoint, 3> heads{{{65, 92}, {278, 96}, {301, 91}}};
    for (const auto [x, y] : heads) {
        for (int32_t row = y; row <= y + 9; ++row) plot(fb, x, row, Ink::Green);
        draw_flower_head(fb, x, y, petals);
    }
}

void draw_grove_butterfly(Framebuffer& fb, const RenderSnapshot& s) {
    draw_butterfly(fb, 120 + 3 * bob(s.clock), 65, Ink::Cyan, s.clock);
}

// ---- Scene 22: let sleeping dragons lie ----

void draw_dragon_rocks(Framebuffer& fb, const RenderSnapshot&) {
    constexpr std::array<ScreenPoint, 5> rocks{
        {{114, 104}, {154, 62}, {177, 91}, {222, 49}, {247, 104}}};
    fill_polygon(fb, rocks, Ink::Blue, Speckle::On);
}

// A fallen knight's shield, red with a yellow saltire, lying at the foot of
// the rocks between the second tree's trunk and the dragon; further left the
// first block and the first tree's crown would hide it.
void draw_knight_shield(Framebuffer& fb, const RenderSnapshot&) {
    constexpr std::array<ScreenPoint, 5> shield{
        {{140, 74}, {164, 74}, {162, 96}, {152, 104}, {142, 96}}};
    fill_polygon(fb, shield, Ink::Red, Speckle::Off);
    for (int32_t i = 0; i <= 16; ++i) {
        plot(fb, 144 + i, 80 + i, Ink::Yellow);
        plot(fb, 160 - i, 80 + i, Ink::Yellow);
    }
}

// Awake, the dragon's red eye glows in the taller rock, clear of the second
// block and of the third tree; asleep (DragonAsleep) a "Z" drifts up beside
// it fifteen rows and starts again, four rows a second.
void draw_dragon_eye_or_snore(Framebuffer& fb, const RenderSnapshot& s) {
    if (snapshot_flag(s, StoryFlag::DragonAsleep)) {
        draw_text(fb, "Z", 201, 66 - trunc_pixel(4.0f * s.clock) % 15, Ink::Cyan);
        return;
    }
    const int32_t y = 70 + bob(s.clock);
    fill_ellipse(fb, 213, y, 8, 4, Ink::Red);
    fill_ellipse(fb, 213, y, 6, 2, Ink::Black);
}

// ---- Scene 23: the hanging gardens (side-on) ----

// Vines hanging from the top of the band, a red flower at each tip, the
// flowers strung together in a garland.
void draw_hanging_vines(Framebuffer& fb, const RenderSnapshot&) {
    constexpr std::array<ScreenPoint, 7> flowers{
        {{106, 69}, {130, 77}, {154, 85}, {178, 69}, {202, 77}, {226, 85}, {250, 69}}};
    for (const auto [x, y] : flowers) draw_line(fb, x, 36, x, y - 3, Ink::Green);
    for (size_t i = 0; i + 1 < flowers.size(); ++i) {
        draw_line(fb, flowers[i].x, flowers[i].y, flowers[i + 1].x, flowers[i + 1].y, Ink::Green);
    }
    for (const auto [x, y] : flowers) fill_ellipse(fb, x, y, 8, 3, Ink::Red);
}

// A garden trellis with a vine winding up each bar and three flowers on it.
void draw_trellis(Framebuffer& fb, const RenderSnapshot&) {
    for (const int32_t x : {59, 69, 79, 89}) {
        for (int32_t row = 65; row <= 102; ++row) plot(fb, x, row, Ink::Yellow);
    }
    for (const int32_t row : {78, 94}) {
        for (int32_t column = 55; column <= 94; ++column) plot(fb, column, row, Ink::Yellow);
    }
    // The vine crosses its bar every six rows, with a leaf out at each swing.
    constexpr std::array<int32_t, 6> sway{-1, -2, -1, 1, 2, 1};
    for (const int32_t x : {59, 69, 79, 89}) {
        for (int32_t row = 67; row <= 102; ++row) {
            const int32_t offset = sway[static_cast<size_t>(row % 6)];
            plot(fb, x + offset, row, Ink::Green);
            if (row % 6 == 1) plot(fb, x + 2 * offset, row - 1, Ink::Green);
        }
    }
    draw_flower_head(fb, 62, 75, Ink::Magenta);
    draw_flower_head(fb, 79, 88, Ink::Magenta);
    draw_flower_head(fb, 92, 68, Ink::Magenta);
}

// It flutters left of the up door, clear of the door's label plate (column 291 on).
void draw_garden_butterfly(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t w = trunc_pixel(7.0f * sin_of(s.clock));
    draw_butterfly(fb, 275 + w, 72 + bob(s.clock), Ink::Cyan, s.clock);
}

}  // namespace hills

// The hills by day carry three gulls; the night woods a crescent moon and
// firs. A scene that hangs its own moon among its props (the moonlit grove)
// gets no crescent beside it.
void draw_hills_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot) {
    const SceneLook& look = scene_look(snapshot.room);
    draw_hills(fb, snapshot.room);
    if (look.sky == Sky::Day) {
        draw_day_birds(fb);
        return;
    }
    if (std::find(look.props.begin(), look.props.end(), hills::draw_grove_moon) == look.props.end())
        draw_crescent_moon(fb);
    draw_fir_trees(fb);
}

}  // namespace pelko
