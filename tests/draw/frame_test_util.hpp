// SPDX-License-Identifier: MIT
// Helpers for the scene and play-frame tests: games placed in a scene or just
// after a lost shell, composed scenes to compare with, and whether a line of
// text stands at a place in a given colour.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "raster/font.hpp"
#include "raster/framebuffer.hpp"
#include "draw/frame_memory.hpp"
#include "draw/play_frame.hpp"
#include "draw/render_snapshot.hpp"
#include "draw/scene.hpp"
#include "sim/game.hpp"
#include "sim/hazards.hpp"

namespace pelko::test {

// A quiet game in `room`: no message, the hero at (x, 0, z).
inline Game quiet_game(RoomId room, float x = 3.0f, float z = 6.0f) {
    Game game;
    game.room = room;
    game.hero.pos = {x, 0.0f, z};
    game.message_timer = 0.0f;
    return game;
}

// A game in scene 10 that lost a shell to `cause` `ticks` ago, the hero at (8.5, 0, 6).
inline Game lost(DeathCause cause, uint16_t ticks, uint32_t shells_before = 3) {
    Game game = quiet_game(10, 8.5f, 6.0f);
    game.shells = shells_before;
    kill(game, cause);
    game.down_ticks = ticks;
    return game;
}

// The scene composed from the game's plain drawing copy.
inline Framebuffer composed(const Game& game, bool pixel_sync = true) {
    Framebuffer fb;
    FrameMemory memory;
    memory.pixel_sync = pixel_sync;
    compose_scene(fb, memory, copy_drawable_state(game));
    return fb;
}

// The scene composed from the snapshot a first play frame would take.
inline Framebuffer scene_of(const Game& game, bool pixel_sync) {
    Framebuffer fb;
    FrameMemory memory;
    memory.set_pixel_sync(pixel_sync);
    compose_scene(fb, memory, make_render_snapshot(memory, game));
    return fb;
}

inline uint32_t pixel(const Framebuffer& fb, int32_t x, int32_t y) {
    return fb.pixels[static_cast<std::size_t>(y * screen_width + x)];
}

inline bool rows_equal(const Framebuffer& a, const Framebuffer& b, int32_t from, int32_t to) {
    return std::equal(a.pixels.begin() + from * screen_width,
                      a.pixels.begin() + (to + 1) * screen_width,
                      b.pixels.begin() + from * screen_width);
}

// The left column of a centred line.
inline int32_t centre(std::string_view text) {
    return (384 - 6 * static_cast<int32_t>(text.size())) / 2;
}

// Whether `text` is written at (x, y) in `colour`: inside its cells every
// pixel the glyphs light has that colour and no other pixel has it.
inline bool shows_text(const Framebuffer& fb, std::string_view text, int32_t x, int32_t y,
                       uint32_t colour) {
    Framebuffer reference;
    draw_text(reference, text, x, y, 0xFFFFFF);
    const int32_t width = glyph_advance * static_cast<int32_t>(text.size());
    for (int32_t row = y; row < y + glyph_height; ++row) {
        for (int32_t column = x; column < x + width; ++column) {
            if (column < 0 || row < 0 || column >= screen_width || row >= screen_height) continue;
            const std::size_t i = static_cast<std::size_t>(row * screen_width + column);
            const bool lit = reference.pixels[i] != 0;
            if (lit != (fb.pixels[i] == colour)) return false;
        }
    }
    return true;
}

// Whether every pixel the glyphs of `text` light has `colour` (others unchecked).
inline bool text_lit(const Framebuffer& fb, std::string_view text, int32_t x, int32_t y,
                     uint32_t colour) {
    Framebuffer reference;
    draw_text(reference, text, x, y, 0xFFFFFF);
    for (std::size_t i = 0; i < reference.pixels.size(); ++i) {
        if (reference.pixels[i] != 0 && fb.pixels[i] != colour) return false;
    }
    return true;
}

}  // namespace pelko::test
