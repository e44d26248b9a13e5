// SPDX-License-Identifier: MIT
// Pelko and Lirra at double size, as the ending draws them.
#include <array>
#include <cmath>

#include "raster/primitives.hpp"
#include "ending/ending_parts.hpp"
#include "sprites/hero.hpp"

namespace pelko {

namespace {

// A new game's hero, standing on the ground.
const HeroLook& start_look() {
    static const HeroLook look = [] {
        HeroLook l = hero_look(Game{});
        l.on_ground = true;
        return l;
    }();
    return look;
}

}  // namespace

void draw_egg(Framebuffer& fb, int32_t x, int32_t y, Egg egg, Facing facing, float time) {
    HeroLook look = start_look();
    if (facing == Facing::None) {
        look.facing = Facing::Front;
    } else {
        // In the middle of a step: an eight-frame walk at 8 frames a second.
        look.facing = facing;
        look.step_dir = facing;
        const float frames = std::floor(8.0f * time);
        look.walk_frame = static_cast<uint8_t>(((trunc_pixel(frames) % 8) + 8) % 8);
    }
    const HeroSprite sprite = select_hero_sprite(look);
    const int32_t n = sprite.height;
    const int32_t top = y - 2 * n;
    const int32_t left = x - 24;
    if (plain_writes(fb) && left >= 0 && left + 2 * sprite_size <= screen_width && top >= 0 &&
        top + 2 * n <= screen_height) {
        // All on the screen with nothing to test: each cell's four pixels
        // are written straight into the two rows.
        uint32_t* row = fb.pixels.data() + top * screen_width + left;
        for (int32_t i = 0; i < n; ++i, row += 2 * screen_width) {
            for (int32_t j = 0; j < sprite_size; ++j) {
                const uint8_t cell = sprite.at(i, j);
                if (cell == cell_empty) continue;
                const uint32_t colour = cell == cell_outline ? ending::black : ending::white;
                row[2 * j] = row[2 * j + 1] = colour;
                row[screen_width + 2 * j] = row[screen_width + 2 * j + 1] = colour;
            }
        }
    } else {
        for (int32_t i = 0; i < n; ++i) {
            for (int32_t j = 0; j < sprite_size; ++j) {
                const uint8_t cell = sprite.at(i, j);
                if (cell == cell_empty) continue;
                fill_rect(fb, left + 2 * j, top + 2 * i, 2, 2,
                          cell == cell_outline ? ending::black : ending::white);
            }
        }
    }
    if (egg == Egg::Lirra) {
        // A bow tied over the left of her crown: two wings and a knot.
        const std::array<ScreenPoint, 3> left{
            {{x - 9, top + 6}, {x - 18, top + 1}, {x - 18, top + 11}}};
        const std::array<ScreenPoint, 3> right{
            {{x - 9, top + 6}, {x - 1, top + 1}, {x - 1, top + 11}}};
        fill_polygon(fb, left, ending::magenta, Speckle::Off);
        fill_polygon(fb, right, ending::magenta, Speckle::Off);
        fill_rect(fb, x - 11, top + 4, 4, 4, ending::yellow);
    }
}

}  // namespace pelko
