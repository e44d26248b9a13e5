// SPDX-License-Identifier: MIT
// The palette's colours by the names the pictures draw with: the bright ones
// and the normal blue (bright blue is too pale for this game's night skies).
// Other shades are written where they are used.
#pragma once

#include <cstdint>

namespace pelko::palette {

inline constexpr uint32_t black = 0x000000;
inline constexpr uint32_t blue = 0x0000CD;
inline constexpr uint32_t red = 0xFF0000;
inline constexpr uint32_t yellow = 0xFFFF00;
inline constexpr uint32_t green = 0x00FF00;
inline constexpr uint32_t cyan = 0x00FFFF;
inline constexpr uint32_t magenta = 0xFF00FF;
inline constexpr uint32_t white = 0xFFFFFF;

}  // namespace pelko::palette
