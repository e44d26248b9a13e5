// SPDX-License-Identifier: MIT
// Hero sprites: Pelko's 39 two-colour frames, the choice of frame for his
// state (facing, walking, tumbling), the half-turn and the stepping feet, the
// blit into the framebuffer and the goggles and snorkel he wears under water.
// Reads the hero's fields from any game-shaped state; knows nothing of scenes.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>

#include "raster/framebuffer.hpp"
#include "sim/hero_motion.hpp"
#include "world/types.hpp"

namespace pelko {

inline constexpr int sprite_size = 24;  // cells across and at most down
inline constexpr int hero_frame_count = 39;
inline constexpr int frame_bytes = 1 + sprite_size * sprite_size;  // height, then the cells

// Cell values of a frame.
inline constexpr uint8_t cell_empty = 0;    // not drawn
inline constexpr uint8_t cell_outline = 1;  // black
inline constexpr uint8_t cell_body = 2;     // white; what the hero mask counts

// One frame: rows 0 .. height - 1 of a 24 x 24 grid, row 0 at the top.
struct HeroSprite {
    int32_t height = 0;                                      // 0 .. 24
    std::array<uint8_t, sprite_size * sprite_size> cells{};  // row-major

    uint8_t at(int row, int column) const { return cells[row * sprite_size + column]; }
    uint8_t& at(int row, int column) { return cells[row * sprite_size + column]; }
};

// The hand-drawn sheet: each frame as its height byte and 576 cells.
const std::array<std::array<uint8_t, frame_bytes>, hero_frame_count>& hero_sheet();
HeroSprite hero_frame(int index);  // 0 <= index < 39

// What decides how the hero looks in one frame.
struct HeroLook {
    RoomId room = 0;
    bool snorkel = false;  // the satchel holds the Snorkel
    float clock = 0.0f;    // seconds; drives the snorkel's bubble
    Facing facing = Facing::Front;
    bool on_ground = true;
    bool rolling = false;
    float tumble = 0.0f;     // radians
    uint8_t walk_frame = 0;  // 0..7
    Facing step_dir = Facing::None;
};

// Anything that carries the game's hero fields under their names (the game
// itself, or the drawing snapshot of it).
template <class State>
concept HeroState = requires(const State& s) {
    { s.room } -> std::convertible_to<RoomId>;
    { s.clock } -> std::convertible_to<float>;
    { s.hero } -> std::convertible_to<const HeroMotion&>;
    s.satchel.begin();
    s.satchel.end();
};

template <HeroState State>
HeroLook hero_look(const State& s) {
    HeroLook look{.room = s.room,
                  .clock = s.clock,
                  .facing = s.hero.facing,
                  .on_ground = s.hero.on_ground,
                  .rolling = s.hero.rolling,
                  .tumble = s.hero.tumble,
                  .walk_frame = s.hero.walk_frame,
                  .step_dir = s.hero.step_dir};
    for (const Item item : s.satchel) look.snorkel = look.snorkel || item == Item::Snorkel;
    return look;
}

// Eighth of a turn, 0..7, of a tumble angle in radians (any sign).
int tumble_eighth(float tumble);
// Row r of the result is row h - 1 - r of the input, mirrored left to right.
HeroSprite half_turn(const HeroSprite& sprite);

HeroSprite select_hero_sprite(const HeroLook& look);
template <HeroState State>
HeroSprite select_hero_sprite(const State& s) {
    return select_hero_sprite(hero_look(s));
}

// Draws the selected frame with its bottom row just above row y (the feet
// line) and its 24 columns centred on x, through the pixel write rule, with
// the goggles and snorkel on top in the underwater scenes.
void draw_hero(Framebuffer& fb, const HeroLook& look, int32_t x, int32_t y);
template <HeroState State>
void draw_hero(Framebuffer& fb, const State& s, int32_t x, int32_t y) {
    draw_hero(fb, hero_look(s), x, y);
}

}  // namespace pelko
