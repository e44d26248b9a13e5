// SPDX-License-Identifier: MIT
// The numbers the scene drawing gives its figures when a FigureWatch looks
// on: what the figure is in the top byte, which one of its kind (the creature
// kind, the object) in the next, and its place in the drawing below.
#pragma once

#include <cstdint>

namespace pelko {

enum class FigureKind : uint8_t { Scenery = 0, Creature, Resident, Object, Coin, Hero };

constexpr uint32_t figure_number(FigureKind kind, uint8_t which, uint16_t place) {
    return uint32_t{static_cast<uint8_t>(kind)} << 24 | uint32_t{which} << 16 | place;
}
constexpr FigureKind figure_kind(uint32_t number) {
    return static_cast<FigureKind>(number >> 24);
}
constexpr uint8_t figure_which(uint32_t number) {
    return static_cast<uint8_t>(number >> 16);
}

}  // namespace pelko
