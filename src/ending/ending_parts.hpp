// The ending's pages, shared by the files of this folder only.
#pragma once

#include <cstdint>
#include <string>

#include "draw/framebuffer.hpp"
#include "ending/ending.hpp"
#include "sim/game.hpp"

namespace pelko::ending {

inline constexpr uint32_t black = 0x000000;
inline constexpr uint32_t blue = 0x0000CD;
inline constexpr uint32_t red = 0xFF0000;
inline constexpr uint32_t yellow = 0xFFFF00;
inline constexpr uint32_t green = 0x00FF00;
inline constexpr uint32_t cyan = 0x00FFFF;
inline constexpr uint32_t magenta = 0xFF00FF;
inline constexpr uint32_t white = 0xFFFFFF;

void centred_text(Framebuffer& fb, std::string_view text, int32_t y, uint32_t colour);
// The magenta heart over the reunited pair, its top edge on row `top`.
void heart(Framebuffer& fb, int32_t top);

// Each page at drawing time t (seconds since the ending began).
void draw_rescue(Framebuffer& fb, float t);
void draw_credits(Framebuffer& fb, float t);
void draw_results(Framebuffer& fb, const Game& game);

}  // namespace pelko::ending
