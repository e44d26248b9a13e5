// Sections: the group dispatch; the shape routines (arch, house, wheel); trees,
// ripples and block details.
#include "draw/scene_art.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "draw/primitives.hpp"
#include "draw/scene_art_groups.hpp"

namespace pelko {

namespace {
constexpr uint32_t black = 0x000000, white = 0xFFFFFF, red = 0xFF0000, yellow = 0xFFFF00;
}  // namespace

// ---- The group dispatch ----

BackdropGroup backdrop_group(RoomId room) {
    // Each room number maps to one of the six backdrop groups; any room not listed here, such as
    // 25, 28 or 29, falls through to Night.
    switch (room) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 5:
        case 10:
        case 11:
        case 22:
        case 23:
            return BackdropGroup::Hills;
        case 4:
        case 19:
        case 20:
        case 21:
            return BackdropGroup::Mine;
        case 6:
        case 7:
        case 8:
        case 9:
        case 24:
            return BackdropGroup::Village;
        case 12:
        case 26:
        case 27:
            return BackdropGroup::Sea;
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
            return BackdropGroup::SeaBed;
        default:
            return BackdropGroup::Night;
    }
}

// For example, clock 1.0 gives sin 1.7 ≈ 0.99, so 1, and clock 2.0 gives sin 3.4 ≈ -0.26, so 0.
// The cycle repeats every 2π/1.7 ≈ 3.7 units of clock.
int32_t bob(float clock) {
    return round_pixel(std::sin(1.7f * clock));
}

void draw_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot) {
    using DrawGroup = void (*)(Framebuffer&, const RenderSnapshot&);
    // The table is indexed by the BackdropGroup value, so its order must follow the enumerators:
    // Sea, the fourth, picks draw_sea_backdrop at index 3.
    static constexpr std::array<DrawGroup, 6> groups{
        draw_hills_backdrop, draw_mine_backdrop,    draw_village_backdrop,
        draw_sea_backdrop,   draw_sea_bed_backdrop, draw_night_backdrop,
    };
    groups[static_cast<size_t>(backdrop_group(snapshot.room))](fb, snapshot);
}

// ---- Shape routines ----

void draw_arch(Framebuffer& fb, int32_t cx, int32_t base, int32_t w, int32_t h, uint32_t c) {
    const int32_t half = w / 2;
    // The cap's height is about a third of the width in integer maths: w = 30 gives 5130 / 512 =
    // 10, with half = 15.
    const int32_t cap = (w * 171) / 512;
    fill_rect(fb, cx - half, base - h, w, h, c);
    fill_ellipse(fb, cx, base - h, half, cap, c);
    // The opening.
    fill_rect(fb, cx - half + 5, base - h, w - 10, h, black);
    fill_ellipse(fb, cx, base - h, half - 5, cap - 4, black);
    // Mortar notches every seven rows up both piers.
    for (int32_t i = 0; i < h / 7; ++i) {
        const int32_t r = base - 7 * i;
        for (int32_t j = 0; j < 5; ++j) {
            plot(fb, cx - half + j, r, black);
            plot(fb, cx + half - 4 + j, r, black);
        }
    }
}

void draw_house(Framebuffer& fb, int32_t x, int32_t base, int32_t w, int32_t h, uint32_t c) {
    const int32_t top = base - h;
    fill_rect(fb, x, top, w, h, c);
    // The roof overhangs the walls by four pixels on each side, and its apex is 17 rows above the
    // wall top at the centre.
    const std::array<ScreenPoint, 3> roof{{{x - 4, top}, {x + w / 2, top - 17}, {x + w + 4, top}}};
    fill_polygon(fb, roof, red, Speckle::On);
    // Windows start every 13 columns while they begin inside the wall, so w = 40 gives x + 4, x +
    // 17 and x + 30. Each window has a yellow bar down its middle column, spanning its eight rows.
    for (int32_t column = x + 4; column < x + w; column += 13) {
        fill_rect(fb, column, top + 5, 6, 8, black);
        for (int32_t row = top + 5; row <= top + 12; ++row) plot(fb, column + 3, row, yellow);
    }
    fill_rect(fb, x + w / 2 - 4, base - 14, 8, 14, black);
    // The top and base edges run from x to x + w inclusive, one pixel wider than the filled wall.
    for (int32_t column = x; column <= x + w; ++column) {
        plot(fb, column, top, black);
        plot(fb, column, base, black);
    }
}

void draw_wheel(Framebuffer& fb, int32_t cx, int32_t cy, int32_t r, float angle, uint32_t c) {
    fill_ellipse(fb, cx, cy, r, r, c);
    // The black inner disc leaves a two-pixel rim.
    fill_ellipse(fb, cx, cy, r - 2, r - 2, black);
    // Six spokes, π/3 apart starting at angle, each reach r from the centre.
    for (int k = 0; k < 6; ++k) {
        const float a = angle + static_cast<float>(k) * std::numbers::pi_v<float> / 3.0f;
        draw_line(fb, cx, cy, cx + trunc_pixel(static_cast<float>(r) * std::cos(a)),
                  cy + trunc_pixel(static_cast<float>(r) * std::sin(a)), c);
    }
    fill_rect(fb, cx - 1, cy - 1, 3, 3, white);
}

// ---- Trees, ripples and block details ----

bool has_trees(RoomId room) {
    // These rooms are a subset of the Hills group; rooms 5 and 23 are hills without trees.
    return room == 0 || room == 1 || room == 2 || room == 3 || room == 10 || room == 11 ||
           room == 22;
}

// Trees, ripples and details arrive with the scene-art work; until then they draw nothing.
void draw_tree(Framebuffer&, float, float) {}
void draw_ripples(Framebuffer&, RoomId, float) {}
void draw_block_details(Framebuffer&, const RenderSnapshot&, const Block&) {}

}  // namespace pelko
