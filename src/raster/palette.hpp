// SPDX-License-Identifier: MIT
// The palette: the fifteen inks the pictures draw with (black, seven bright
// colours and seven normal shades) with their 0x00RRGGBB values, the names the
// pictures use for the bright ones and the normal blue (bright blue is too
// pale for this game's night skies), and the two colours drawn outside the
// palette, each with its reason.
#pragma once

#include <array>
#include <cstdint>

namespace pelko {

// A colour of the palette. A normal shade is its bright colour with each lit
// channel at 0xCD instead of 0xFF (primitives.hpp: shade).
enum class Ink : uint8_t {
    Black = 0,
    Blue = 1,  // the normal blue: the pictures' blue
    Red = 2,
    Magenta = 3,
    Green = 4,
    Cyan = 5,
    Yellow = 6,
    White = 7,
    BrightBlue = 8,
    DimRed = 9,
    DimMagenta = 10,
    DimGreen = 11,
    DimCyan = 12,
    DimYellow = 13,
    DimWhite = 14,
};
inline constexpr int ink_count = 15;

inline constexpr std::array<uint32_t, ink_count> ink_values{
    0x000000, 0x0000CD, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0xFFFFFF,
    0x0000FF, 0xCD0000, 0xCD00CD, 0x00CD00, 0x00CDCD, 0xCDCD00, 0xCDCDCD,
};

// The ink's colour as the framebuffer holds it, 0x00RRGGBB.
inline constexpr uint32_t rgb(Ink ink) {
    return ink_values[static_cast<std::size_t>(ink)];
}

namespace palette {

inline constexpr uint32_t black = rgb(Ink::Black);
inline constexpr uint32_t blue = rgb(Ink::Blue);
inline constexpr uint32_t red = rgb(Ink::Red);
inline constexpr uint32_t yellow = rgb(Ink::Yellow);
inline constexpr uint32_t green = rgb(Ink::Green);
inline constexpr uint32_t cyan = rgb(Ink::Cyan);
inline constexpr uint32_t magenta = rgb(Ink::Magenta);
inline constexpr uint32_t white = rgb(Ink::White);

// Outside the palette on purpose. The satchel's three slots are dark slate
// boxes on the black strip: they show as slots without competing with the
// white and yellow names in them, which no palette colour but black does. The
// lost-shell card draws the shells lost as grey beside the white ones kept:
// the palette's nearest, the normal white, is too close to white to tell apart.
inline constexpr uint32_t satchel_slate = 0x15151F;
inline constexpr uint32_t lost_shell_grey = 0x555555;

}  // namespace palette

}  // namespace pelko
