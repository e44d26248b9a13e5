// SPDX-License-Identifier: MIT
// The mine backdrops (scenes 4, 19, 20, 21): a ceiling of hanging rock over
// timber frames and a track of sleepers, then each scene's landmark and props,
// picked by the scene look table. Sections: the mine itself; the mine mouth
// (4); the quarry (19); the forge (20); the coal cellar (21).
#include <array>
#include <cmath>

#include "draw/scene_art/groups.hpp"
#include "draw/scene_art/kit.hpp"
#include "draw/scene_art/scene_art.hpp"
#include "raster/font.hpp"
#include "raster/primitives.hpp"
#include "world/maths.hpp"

namespace pelko {
namespace {

using art::column;
using art::row;
using art::wrap;

// ---- The mine itself ----

// Thirteen rocks hanging from the roof, their lengths varying from scene to
// scene; blue in the coal cellar, red elsewhere.
void draw_hanging_rocks(Framebuffer& fb, RoomId room) {
    const Ink colour = room == cellar_room ? Ink::Blue : Ink::Red;
    for (int32_t k = 0; k < 13; ++k) {
        const int32_t tip = 51 + 8 * static_cast<int32_t>((room + static_cast<RoomId>(k)) % 4);
        const std::array<ScreenPoint, 3> rock{
            {{12 + 28 * k, 35}, {34 + 28 * k, 35}, {23 + 28 * k, tip}}};
        fill_polygon(fb, rock, colour, Speckle::On);
    }
}

void draw_timber_frames(Framebuffer& fb) {
    for (const int32_t x : {25, 131, 282}) {
        fill_rect(fb, x + 12, 65, 5, 40, Ink::DimRed);  // upright
        fill_rect(fb, x, 63, 30, 4, Ink::DimRed);       // lintel
    }
}

void draw_sleepers(Framebuffer& fb) {
    for (int32_t k = 0; k < 19; ++k) row(fb, 16 + 19 * k, 28 + 19 * k, 98, Ink::DimYellow);
}

}  // namespace

namespace mine {

// ---- Scene 4: the mine mouth ----

void draw_mine_mouth(Framebuffer& fb, const RenderSnapshot&) {
    draw_arch(fb, 188, 103, 53, 34, Ink::DimRed);
    draw_text(fb, "MINE", 175, 83, Ink::Yellow);
}

// A lantern on a chain with a flame that bobs a pixel.
void draw_hanging_lantern(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t f = bob(s.clock);
    column(fb, 82, 45, 63, Ink::Yellow);
    fill_ellipse(fb, 82, 72, 10, 12, Ink::Yellow);
    fill_rect(fb, 72, 72, 21, 17, Ink::Yellow);
    fill_rect(fb, 74, 72, 17, 14, Ink::Black);
    column(fb, 82, 61, 88, Ink::Yellow);
    fill_ellipse(fb, 78, 77 + f, 3, 2, Ink::Cyan);
    plot(fb, 76, 76 + f, Ink::White);
}

void draw_ore_cart(Framebuffer& fb, const RenderSnapshot&) {
    const std::array<ScreenPoint, 4> body{{{258, 93}, {290, 88}, {288, 102}, {264, 104}}};
    fill_polygon(fb, body, Ink::Red, Speckle::Off);
    fill_ellipse(fb, 265, 104, 3, 3, Ink::White);
    fill_ellipse(fb, 286, 102, 3, 3, Ink::White);
}

// ---- Scene 19: the quarry ----

void draw_quarry_crane(Framebuffer& fb, const RenderSnapshot&) {
    column(fb, 216, 48, 103, Ink::Yellow);         // mast
    row(fb, 183, 258, 55, Ink::Yellow);            // jib
    draw_line(fb, 217, 71, 232, 56, Ink::Yellow);  // brace from the mast up to the jib
    column(fb, 250, 55, 87, Ink::White);           // rope
    fill_rect(fb, 243, 86, 15, 13, Ink::Cyan);     // the load
}

// A boulder with a stony face.
void draw_rock_face(Framebuffer& fb, const RenderSnapshot&) {
    const std::array<ScreenPoint, 4> rock{{{66, 71}, {98, 67}, {107, 103}, {63, 103}}};
    fill_polygon(fb, rock, Ink::Cyan, Speckle::On);
    fill_rect(fb, 72, 79, 7, 3, Ink::Black);
    fill_rect(fb, 87, 78, 7, 3, Ink::Black);
    draw_line(fb, 84, 83, 81, 92, Ink::Black);
    row(fb, 73, 95, 97, Ink::Black);
}

void draw_pick(Framebuffer& fb, const RenderSnapshot&) {
    draw_line(fb, 113, 105, 120, 85, Ink::White);
    fill_rect(fb, 116, 82, 10, 3, Ink::Yellow);
}

// ---- Scene 20: the forge ----

// The hearth, with seven sparks rising from it in a loop of 1.2 s, each a
// little further along than the one before.
void draw_forge(Framebuffer& fb, const RenderSnapshot& s) {
    fill_rect(fb, 155, 77, 42, 28, Ink::Red);
    fill_ellipse(fb, 176, 97, 13, 8, Ink::Yellow);
    fill_ellipse(fb, 176, 100, 8, 6, Ink::Red);
    for (int32_t k = 0; k < 7; ++k) {
        const int32_t rise = wrap(trunc_pixel(20.0f * s.clock + static_cast<float>(9 * k)), 24);
        plot(fb, 161 + 5 * k, 75 - rise, Ink::Yellow);
    }
}

void draw_anvil(Framebuffer& fb, const RenderSnapshot&) {
    const std::array<ScreenPoint, 8> anvil{
        {{238, 81}, {281, 81}, {272, 88}, {261, 88}, {266, 101}, {248, 101}, {253, 88}, {242, 88}}};
    fill_polygon(fb, anvil, Ink::Cyan, Speckle::Off);
}

// Bellows that swell and squeeze twice a turn of the clock's sine, blowing
// through a nozzle towards the hearth.
void draw_bellows(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t w = trunc_pixel(5.0f * std::fabs(sin_of(s.clock)));
    const std::array<ScreenPoint, 4> bag{{{107, 90}, {136, 85 - w}, {141, 92}, {136, 99 + w}}};
    fill_polygon(fb, bag, Ink::Yellow, Speckle::Off);
    row(fb, 138, 141, 91, Ink::White);
    row(fb, 142, 145, 92, Ink::White);
    row(fb, 146, 149, 93, Ink::White);
    row(fb, 150, 153, 94, Ink::White);
    plot(fb, 154, 95, Ink::White);
}

// ---- Scene 21: the coal cellar ----

void draw_coal_heaps(Framebuffer& fb, const RenderSnapshot&) {
    // Base from `left` to `right` on row 105, peak at (`peak_x`, `peak_y`).
    struct Heap {
        int32_t left, right, peak_x, peak_y;
    };
    static constexpr std::array<Heap, 7> heaps{{
        {.left = 14, .right = 58, .peak_x = 36, .peak_y = 87},
        {.left = 60, .right = 102, .peak_x = 81, .peak_y = 91},
        {.left = 104, .right = 152, .peak_x = 128, .peak_y = 84},
        {.left = 186, .right = 226, .peak_x = 206, .peak_y = 89},
        {.left = 228, .right = 262, .peak_x = 245, .peak_y = 92},
        {.left = 292, .right = 336, .peak_x = 314, .peak_y = 85},
        {.left = 330, .right = 370, .peak_x = 350, .peak_y = 90},
    }};
    for (const Heap& h : heaps) {
        const std::array<ScreenPoint, 3> heap{
            {{h.left, 105}, {h.peak_x, h.peak_y}, {h.right, 105}}};
        fill_polygon(fb, heap, Ink::Blue, Speckle::On);
    }
    draw_text(fb, "COAL", 160, 58, Ink::Cyan);
}

// The hopper over its cart, with four lumps falling from its spout, each
// landing once every 10/7 s.
void draw_coal_hopper(Framebuffer& fb, const RenderSnapshot& s) {
    const std::array<ScreenPoint, 4> hopper{{{249, 54}, {282, 54}, {272, 86}, {266, 86}}};
    fill_polygon(fb, hopper, Ink::Yellow, Speckle::On);
    fill_rect(fb, 259, 95, 26, 9, Ink::Red);
    const int32_t v = trunc_pixel(7.0f * s.clock);
    fill_rect(fb, 265, 86 + wrap(v, 10), 3, 3, Ink::Blue);
    fill_rect(fb, 268, 86 + wrap(v + 3, 10), 3, 3, Ink::Blue);
    fill_rect(fb, 271, 86 + wrap(v + 6, 10), 3, 3, Ink::Blue);
    fill_rect(fb, 265, 86 + wrap(v + 9, 10), 3, 3, Ink::Blue);
}

// The winch of the hoist, always turning (0.6 radians a second).
void draw_hoist_winch(Framebuffer& fb, const RenderSnapshot& s) {
    draw_wheel(fb, 108, 70, 9, 0.6f * s.clock, Ink::Cyan);
    column(fb, 108, 79, 102, Ink::White);
}

}  // namespace mine

void draw_mine_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot) {
    draw_hanging_rocks(fb, snapshot.room);
    draw_timber_frames(fb);
    draw_sleepers(fb);
}

}  // namespace pelko
