// SPDX-License-Identifier: MIT
// Sections: frame choice; the two run-time changes (half-turn, stepping feet);
// the blit; goggles, snorkel and bubble.
#include "sprites/hero.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "raster/palette.hpp"
#include "raster/primitives.hpp"
#include "world/maths.hpp"

namespace pelko {

namespace {

constexpr double full_turn = 2.0 * std::numbers::pi;

// Frames of the left and right turns, by eighth; eighth 0 is the standing walk frame.
constexpr std::array<int, 8> left_tumble{9, 25, 26, 27, 28, 29, 30, 31};
constexpr std::array<int, 8> right_tumble{17, 32, 33, 34, 35, 36, 37, 38};
constexpr int front_walk_first = 0;
constexpr int front_tumble_first = 1;  // frames 1..8, eighths 0..7
constexpr int left_walk_first = 9;
constexpr int right_walk_first = 17;
constexpr int upside_down_back = 5;  // upside down and faceless: the back when turned

// The last four rows (the feet) of a frame facing the viewer or away: one half
// of them stands a row higher, the halves swapping every two walk frames.
void step_feet(HeroSprite& sprite, uint8_t walk_frame) {
    const int h = sprite.height;
    const int first = h < 4 ? 0 : h - 4;
    const HeroSprite copy = sprite;
    for (int r = first; r < h; ++r) {
        for (int c = 0; c < sprite_size; ++c) sprite.at(r, c) = cell_empty;
    }
    // Walk frames 0, 1, 4, 5 lift the left half (columns 0..11), 2, 3, 6, 7 the right.
    const bool bit1 = (walk_frame >> 1) & 1;
    for (int r = first; r < h; ++r) {
        for (int c = 0; c < sprite_size; ++c) {
            const bool up = (c < sprite_size / 2) != bit1;
            const int target = up ? r - 1 : r;
            if (target >= 0) sprite.at(target, c) = copy.at(r, c);
        }
    }
}

struct Offset {
    int32_t x, y;
};

// Places the goggle and snorkel cells: turned with the egg in the side views,
// squashed in the front and back views as the egg turns end over end.
struct GogglePlacer {
    int32_t anchor_x, anchor_y;
    bool side_view;
    float cos_a, sin_a;

    Offset place(int32_t dx, int32_t dy) const {
        if (side_view) {
            return {anchor_x + round_pixel(float(dx) * cos_a - float(dy) * sin_a),
                    anchor_y + round_pixel(float(dy) * cos_a + float(dx) * sin_a)};
        }
        return {anchor_x + dx, anchor_y + round_pixel(float(dy) * cos_a)};
    }
    void block(Framebuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) const {
        for (int32_t j = 0; j < h; ++j) {
            for (int32_t i = 0; i < w; ++i) {
                const Offset at = place(x + i, y + j);
                plot(fb, at.x, at.y, colour);
            }
        }
    }
};

void draw_goggles(Framebuffer& fb, const HeroLook& look, int32_t x, int32_t y) {
    using namespace palette;
    const bool upright = look.on_ground && !look.rolling;
    const float angle =
        upright ? 0.0f : static_cast<float>(tumble_eighth(look.tumble) * full_turn / 8.0);
    const bool side_view = look.facing == Facing::Left || look.facing == Facing::Right;
    const float turn = look.facing == Facing::Left ? -angle : angle;
    const SinCos turned = sin_cos_of(side_view ? turn : angle);
    const GogglePlacer g{.anchor_x = x,
                         .anchor_y = y - 10,
                         .side_view = side_view,
                         .cos_a = turned.cos,
                         .sin_a = turned.sin};

    g.block(fb, -7, -7, 15, 2, black);  // strap

    const bool face_shown = side_view || (look.facing == Facing::Front && g.cos_a >= 0.0f) ||
                            (look.facing == Facing::Back && g.cos_a < 0.0f);
    if (face_shown) {
        std::array<int32_t, 2> lenses{-6, 1};
        size_t count = 2;
        if (look.facing == Facing::Left) {
            lenses[0] = -7;
            count = 1;
        } else if (look.facing == Facing::Right) {
            lenses[0] = 2;
            count = 1;
        }
        for (size_t i = 0; i < count; ++i) {
            const int32_t f = lenses[i];
            g.block(fb, f - 1, -9, 7, 7, black);  // rim
            g.block(fb, f, -8, 5, 5, yellow);     // frame
            g.block(fb, f + 1, -7, 3, 3, cyan);   // glass
            g.block(fb, f + 1, -7, 1, 1, white);  // glint
        }
        if (count == 2) g.block(fb, -1, -6, 2, 1, yellow);  // bridge
    }

    // The tube rises behind the head: on his left when he faces right or away.
    const bool tube_left = look.facing == Facing::Right || look.facing == Facing::Back;
    const int32_t outline_x = tube_left ? -8 : 6;
    const int32_t tube_x = tube_left ? -7 : 7;
    const int32_t mouth_x = tube_left ? -7 : 4;
    g.block(fb, outline_x, -13, 4, 16, black);
    g.block(fb, tube_x, -12, 2, 14, yellow);
    g.block(fb, outline_x, -14, 4, 3, red);  // tip
    g.block(fb, mouth_x, 0, 5, 2, yellow);   // mouthpiece

    // A bubble rises 15 rows from the tip, once every 1.25 s.
    const int32_t p = static_cast<int32_t>(trunc_pixel(look.clock * 12.0f) % 15 + 15) % 15;
    const Offset tip = g.place(tube_x, -15);
    const int32_t bx = tip.x + p / 5, by = tip.y - (p + 3);
    fill_ellipse(fb, bx, by, 2, 2, cyan);
    plot(fb, bx, by, black);
}

}  // namespace

int tumble_eighth(float tumble) {
    // An angle that is not a number of radians at all draws upright rather than
    // indexing past the frames.
    if (!std::isfinite(tumble)) return 0;
    double a = std::fmod(static_cast<double>(tumble), full_turn);
    if (a < 0.0) a += full_turn;
    return std::min(static_cast<int>(std::floor(a / full_turn * 8.0)), 7);
}

HeroSprite half_turn(const HeroSprite& sprite) {
    HeroSprite out;
    out.height = sprite.height;
    for (int r = 0; r < sprite.height; ++r) {
        for (int c = 0; c < sprite_size; ++c) {
            out.at(r, c) = sprite.at(sprite.height - 1 - r, sprite_size - 1 - c);
        }
    }
    return out;
}

HeroSprite select_hero_sprite(const HeroLook& look) {
    const bool tumbling = !look.on_ground || look.rolling;
    const int eighth = tumble_eighth(look.tumble);
    const bool stepping = look.step_dir != Facing::None;
    const int frame = stepping ? look.walk_frame % 8 : 0;

    HeroSprite sprite;
    switch (look.facing) {
        case Facing::Left:
            sprite = hero_frame(tumbling ? left_tumble[eighth] : left_walk_first + frame);
            break;
        case Facing::Right:
            sprite = hero_frame(tumbling ? right_tumble[eighth] : right_walk_first + frame);
            break;
        case Facing::Back:
            sprite = half_turn(hero_frame(tumbling ? front_tumble_first + (4 - eighth + 8) % 8
                                                   : upside_down_back));
            break;
        case Facing::Front:
        case Facing::None:
            sprite =
                hero_frame(tumbling ? front_tumble_first + eighth : front_walk_first + frame % 2);
            break;
    }
    const bool faces_along_depth = look.facing == Facing::Back || look.facing == Facing::Front;
    if (stepping && !tumbling && faces_along_depth) step_feet(sprite, look.walk_frame);
    return sprite;
}

void draw_hero(Framebuffer& fb, const HeroLook& look, int32_t x, int32_t y) {
    const HeroSprite sprite = select_hero_sprite(look);
    const int64_t left = int64_t{x} - sprite_size / 2;
    const int64_t top = int64_t{y} - sprite.height;
    for (int r = 0; r < sprite.height; ++r) {
        for (int c = 0; c < sprite_size; ++c) {
            const uint8_t cell = sprite.at(r, c);
            if (cell == cell_empty) continue;
            const int64_t px = left + c, py = top + r;
            if (px < INT32_MIN || px > INT32_MAX || py < INT32_MIN || py > INT32_MAX) continue;
            plot(fb, static_cast<int32_t>(px), static_cast<int32_t>(py),
                 cell == cell_outline ? 0x000000u : 0xFFFFFFu);
        }
    }
    if (is_underwater(look.room) && look.snorkel) draw_goggles(fb, look, x, y);
}

}  // namespace pelko
