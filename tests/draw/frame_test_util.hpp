// Helpers for the scene and play-frame tests: a snapshot of a game placed in a
// scene, and whether a line of text stands at a place in a given colour.
#pragma once

#include <cstdint>
#include <string_view>

#include "draw/font.hpp"
#include "draw/framebuffer.hpp"
#include "draw/render_snapshot.hpp"
#include "sim/game.hpp"

namespace pelko::test {

// A quiet game in `room`: no message, the hero at (x, 0, z).
inline Game quiet_game(RoomId room, float x = 3.0f, float z = 6.0f) {
    Game game;
    game.room = room;
    game.pos = {x, 0.0f, z};
    game.message_timer = 0.0f;
    return game;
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

inline uint32_t pixel(const Framebuffer& fb, int32_t x, int32_t y) {
    return fb.pixels[static_cast<std::size_t>(y * screen_width + x)];
}

}  // namespace pelko::test
