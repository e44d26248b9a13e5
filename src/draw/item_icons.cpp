// SPDX-License-Identifier: MIT
// The 26 object icons, one function each, dispatched by Item. Every icon is
// drawn around its anchor (a, b), a point a little above where the object
// lies; the numbers are the art, in pixels from the anchor.
#include <array>

#include "draw/actor_art.hpp"
#include "draw/actors.hpp"
#include "raster/font.hpp"

namespace pelko {

namespace {

using namespace actor_art;
using Points3 = std::array<ScreenPoint, 3>;
using Points4 = std::array<ScreenPoint, 4>;
using Points5 = std::array<ScreenPoint, 5>;

void crowbar(Framebuffer& fb, int32_t a, int32_t b) {
    // A bar two pixels thick rising to the right, with its hook at the top.
    for (int32_t i = 0; i <= 9; ++i) {
        plot(fb, a - 5 + i, b + 2 - i, cyan);
        plot(fb, a - 4 + i, b + 2 - i, cyan);
    }
    dots(fb, cyan, {{a + 4, b - 7}, {a + 5, b - 6}, {a + 6, b - 5}, {a + 7, b - 4}});
}

void oil_can(Framebuffer& fb, int32_t a, int32_t b) {
    fill_rect(fb, a - 4, b - 5, 8, 8, red);
    fill_rect(fb, a - 2, b - 7, 4, 2, yellow);  // cap
    fill_rect(fb, a - 2, b - 2, 4, 2, white);   // label
    dots(fb, yellow,
         {{a + 3, b - 4},
          {a + 4, b - 4},
          {a + 5, b - 5},
          {a + 6, b - 6},
          {a + 7, b - 6},
          {a + 8, b - 7},
          {a + 9, b - 8}});  // spout
}

void plank(Framebuffer& fb, int32_t a, int32_t b) {
    const Points4 board{{{a - 11, b}, {a + 8, b - 6}, {a + 11, b - 2}, {a - 9, b + 4}}};
    fill_polygon(fb, board, yellow, Speckle::On);
}

void key(Framebuffer& fb, int32_t a, int32_t b) {
    fill_ellipse(fb, a - 3, b - 5, 3, 3, yellow);  // bow
    fill_ellipse(fb, a - 3, b - 5, 1, 1, black);
    fill_rect(fb, a + 3, b, 3, 3, yellow);  // bit, under the shank
    for (int32_t i = 0; i <= 6; ++i) plot(fb, a + i, b - 4 + i, yellow);
}

// Three coils and a loose end; the bell rope has magenta coils.
void coiled_rope(Framebuffer& fb, int32_t a, int32_t b, uint32_t coil) {
    for (int32_t i = 0; i <= 2; ++i) {
        fill_ellipse(fb, a - 2 + i, b - 2, 7 - i, 3, coil);
        fill_ellipse(fb, a - 2 + i, b - 2, 5 - i, 1, black);
    }
    dots(fb, yellow,
         {{a + 5, b - 1},
          {a + 5, b},
          {a + 6, b + 1},
          {a + 6, b + 2},
          {a + 7, b + 3},
          {a + 8, b + 4}});
}

void rope(Framebuffer& fb, int32_t a, int32_t b) {
    coiled_rope(fb, a, b, yellow);
}

void snorkel(Framebuffer& fb, int32_t a, int32_t b) {
    fill_rect(fb, a - 10, b - 6, 19, 3, black);  // strap
    fill_rect(fb, a - 9, b - 8, 7, 7, black);    // left lens
    fill_rect(fb, a - 8, b - 7, 5, 5, yellow);
    fill_rect(fb, a - 7, b - 6, 3, 3, cyan);
    plot(fb, a - 7, b - 6, white);
    fill_rect(fb, a - 2, b - 8, 7, 7, black);  // right lens
    fill_rect(fb, a - 1, b - 7, 5, 5, yellow);
    fill_rect(fb, a, b - 6, 3, 3, cyan);
    plot(fb, a, b - 6, white);
    // The bridge between the lenses, then the tube with its red tip.
    for (int32_t i = 0; i <= 3; ++i) plot(fb, a - 3 + i, b - 5, yellow);
    fill_rect(fb, a + 7, b - 14, 4, 17, black);
    fill_rect(fb, a + 8, b - 13, 2, 15, yellow);
    fill_rect(fb, a + 7, b - 15, 4, 3, red);
    fill_rect(fb, a + 4, b, 6, 2, yellow);  // mouthpiece
}

void sail(Framebuffer& fb, int32_t a, int32_t b) {
    const Points3 cloth{{{a - 7, b + 3}, {a - 3, b - 10}, {a + 8, b + 2}}};
    fill_polygon(fb, cloth, white, Speckle::Off);
    for (int32_t i = 0; i <= 12; ++i) plot(fb, a - 3, b - 10 + i, red);  // mast
    plot(fb, a - 2, b + 3, red);
}

void flour(Framebuffer& fb, int32_t a, int32_t b) {
    // A sack with its yellow tie above and a red letter on it.
    fill_rect(fb, a - 5, b - 6, 10, 10, white);
    for (int32_t i = 0; i <= 6; ++i) plot(fb, a - 3 + i, b - 8, yellow);
    draw_text(fb, "F", a - 2, b - 4, red);
}

void bread(Framebuffer& fb, int32_t a, int32_t b) {
    fill_ellipse(fb, a, b - 1, 8, 5, yellow);
    for (const int32_t shift : {0, 4, 8}) {  // three scores across the crust
        const int32_t x = a + shift;
        dots(fb, red, {{x - 4, b - 4}, {x - 4, b - 3}, {x - 5, b - 2}, {x - 5, b - 1}, {x - 6, b}});
    }
}

void shears(Framebuffer& fb, int32_t a, int32_t b) {
    fill_ellipse(fb, a - 3, b, 3, 3, cyan);  // finger rings
    fill_ellipse(fb, a - 3, b, 1, 1, black);
    fill_ellipse(fb, a + 3, b, 3, 3, cyan);
    fill_ellipse(fb, a + 3, b, 1, 1, black);
    dots(fb, white, {{a - 3, b - 2}, {a - 2, b - 3}});  // blade to the upper right
    for (int32_t i = 0; i <= 3; ++i) plot(fb, a - 1 + i, b - 4 - i, white);
    dots(fb, white, {{a + 3, b - 8}, {a + 4, b - 9}, {a + 5, b - 10}});
    dots(fb, white,
         {{a + 3, b - 2},
          {a + 2, b - 3},
          {a + 1, b - 4},
          {a, b - 5},
          {a - 1, b - 6},
          {a - 2, b - 7},
          {a - 3, b - 8},
          {a - 4, b - 9},
          {a - 5, b - 10}});  // blade to the upper left
}

void moonflower(Framebuffer& fb, int32_t a, int32_t b) {
    // A green stem, four white petals and a yellow heart.
    for (int32_t i = 0; i <= 11; ++i) plot(fb, a, b + 4 - i, green);
    fill_ellipse(fb, a - 3, b - 6, 3, 3, white);
    fill_ellipse(fb, a + 3, b - 6, 3, 3, white);
    fill_ellipse(fb, a, b - 9, 3, 3, white);
    fill_ellipse(fb, a, b - 3, 3, 3, white);
    fill_ellipse(fb, a, b - 6, 2, 2, yellow);
}

void mushroom(Framebuffer& fb, int32_t a, int32_t b) {
    fill_rect(fb, a - 2, b - 3, 4, 7, white);   // stalk
    fill_ellipse(fb, a, b - 5, 7, 4, cyan);     // cap
    fill_rect(fb, a - 7, b - 4, 14, 2, black);  // gills
    dots(fb, white, {{a - 3, b - 7}, {a + 2, b - 7}});
}

void potion(Framebuffer& fb, int32_t a, int32_t b) {
    fill_rect(fb, a - 2, b - 10, 4, 4, yellow);  // stopper
    fill_ellipse(fb, a, b - 1, 5, 6, magenta);
    for (int32_t i = 0; i <= 3; ++i) plot(fb, a - 2, b - 5 + i, white);  // gleam
    plot(fb, a - 3, b - 1, white);
}

void lantern(Framebuffer& fb, int32_t a, int32_t b) {
    fill_ellipse(fb, a, b - 8, 4, 4, yellow);  // handle
    fill_rect(fb, a - 5, b - 6, 10, 9, yellow);
    fill_rect(fb, a - 3, b - 4, 6, 5, black);  // window, with the wick lit inside
    dots(fb, white, {{a, b - 3}, {a, b - 2}, {a, b - 1}, {a, b}});
}

void coal(Framebuffer& fb, int32_t a, int32_t b) {
    const Points5 lump{{{a - 7, b}, {a - 4, b - 7}, {a + 3, b - 9}, {a + 7, b + 1}, {a, b + 4}}};
    fill_polygon(fb, lump, blue, Speckle::Off);
    for (int32_t i = 0; i <= 5; ++i) plot(fb, a - 3 + i, b - 6, white);  // glint
    plot(fb, a + 3, b - 7, white);
}

void copper_key(Framebuffer& fb, int32_t a, int32_t b) {
    fill_ellipse(fb, a - 3, b - 5, 3, 3, red);
    fill_ellipse(fb, a - 3, b - 5, 1, 1, black);
    plot(fb, a, b - 3, red);
    for (int32_t i = 0; i <= 6; ++i) plot(fb, a + 1 + i, b - 3 + i, red);
    fill_rect(fb, a + 4, b + 1, 3, 3, yellow);
}

void spade(Framebuffer& fb, int32_t a, int32_t b) {
    dots(fb, yellow, {{a - 5, b + 2}, {a - 5, b + 1}});  // shaft
    for (int32_t i = 0; i <= 4; ++i) plot(fb, a - 4 + i, b - i, yellow);
    for (int32_t i = 0; i <= 5; ++i) plot(fb, a + i, b - 5 - i, yellow);
    fill_ellipse(fb, a + 5, b - 10, 3, 2, yellow);  // grip
    const Points4 blade{{{a - 8, b}, {a - 3, b + 5}, {a + 1, b}, {a - 4, b - 4}}};
    fill_polygon(fb, blade, cyan, Speckle::Off);
}

void pearl(Framebuffer& fb, int32_t a, int32_t b) {
    fill_ellipse(fb, a, b - 2, 5, 5, white);
    plot(fb, a - 2, b - 4, cyan);
}

void cog(Framebuffer& fb, int32_t a, int32_t b) {
    fill_ellipse(fb, a, b - 3, 6, 6, yellow);
    fill_ellipse(fb, a, b - 3, 3, 3, black);     // hub
    fill_rect(fb, a - 1, b - 11, 3, 3, yellow);  // four teeth
    fill_rect(fb, a - 1, b + 3, 3, 3, yellow);
    fill_rect(fb, a - 8, b - 4, 3, 3, yellow);
    fill_rect(fb, a + 6, b - 4, 3, 3, yellow);
}

void lens(Framebuffer& fb, int32_t a, int32_t b) {
    fill_ellipse(fb, a, b - 3, 6, 6, cyan);  // rim
    fill_ellipse(fb, a, b - 3, 4, 4, black);
    dots(fb, white,
         {{a - 3, b - 5},
          {a - 2, b - 5},
          {a - 1, b - 5},
          {a, b - 6},
          {a + 1, b - 6},
          {a + 2, b - 7}});
}

void clapper(Framebuffer& fb, int32_t a, int32_t b) {
    for (int32_t i = 0; i <= 11; ++i) plot(fb, a, b - 10 + i, yellow);
    fill_ellipse(fb, a, b + 1, 4, 4, yellow);
}

void crystal(Framebuffer& fb, int32_t a, int32_t b) {
    const Points4 gem{{{a, b - 12}, {a + 5, b - 5}, {a, b + 4}, {a - 5, b - 5}}};
    fill_polygon(fb, gem, magenta, Speckle::Off);
    for (int32_t i = 0; i <= 13; ++i) plot(fb, a, b - 12 + i, white);  // facet edge
    plot(fb, a, b + 2, white);
}

void clockwork(Framebuffer& fb, int32_t a, int32_t b) {
    cog(fb, a, b);
    fill_rect(fb, a - 9, b - 12, 18, 2, cyan);  // the spring bar over the wheel
}

void bell_rope(Framebuffer& fb, int32_t a, int32_t b) {
    coiled_rope(fb, a, b, magenta);
}

// A pail with its handle; the filled one shows a cyan water line at the rim.
void pail(Framebuffer& fb, int32_t a, int32_t b, uint32_t rim) {
    fill_ellipse(fb, a, b - 8, 5, 6, white);  // handle
    fill_ellipse(fb, a, b - 8, 3, 4, black);
    const Points4 body{{{a - 7, b - 7}, {a + 7, b - 7}, {a + 5, b + 3}, {a - 5, b + 3}}};
    fill_polygon(fb, body, white, Speckle::Off);
    for (int32_t i = 0; i <= 9; ++i) plot(fb, a - 5 + i, b - 6, rim);
    plot(fb, a + 5, b - 6, rim);
}

void bucket(Framebuffer& fb, int32_t a, int32_t b) {
    pail(fb, a, b, black);
}

void water(Framebuffer& fb, int32_t a, int32_t b) {
    pail(fb, a, b, cyan);
}

using IconFn = void (*)(Framebuffer&, int32_t, int32_t);

constexpr std::array<IconFn, item_count> icons{
    crowbar,     // Crowbar
    oil_can,     // Oil
    plank,       // Plank
    key,         // Key
    rope,        // Rope
    snorkel,     // Snorkel
    sail,        // Sail
    flour,       // Flour
    bread,       // Bread
    shears,      // Shears
    moonflower,  // Moonflower
    mushroom,    // Mushroom
    potion,      // Potion
    lantern,     // Lantern
    coal,        // Coal
    copper_key,  // CopperKey
    spade,       // Spade
    pearl,       // Pearl
    cog,         // Cog
    lens,        // Lens
    clapper,     // Clapper
    crystal,     // Crystal
    clockwork,   // Clockwork
    bell_rope,   // BellRope
    bucket,      // Bucket
    water,       // Water
};
static_assert(icons.size() == item_count);

}  // namespace

void draw_item_icon(Framebuffer& fb, Item item, int32_t a, int32_t b) {
    const auto index = static_cast<std::size_t>(item);
    if (index >= icons.size() || !in_reach(a, b)) return;
    icons[index](fb, a, b);
}

}  // namespace pelko
