// SPDX-License-Identifier: MIT
// An onlooker of the scene drawing, told where the drawing of each figure
// begins and ends, and the numbers the drawing gives its figures: what the
// figure is in the top byte, which one of its kind (the creature kind, the
// object) in the next, and its place in the drawing below.
#pragma once

#include <cstdint>

namespace pelko {

// Told where the drawing of each figure of a scene begins and ends, so that it
// can tell which pixels each one drew. Figure 0 is the scenery between them.
// A frame's snapshot carries one only when a check looks on; the game draws
// with none.
class FigureWatch {
  public:
    virtual void begin(uint32_t figure) = 0;
    virtual void end() = 0;

  protected:
    ~FigureWatch() = default;
};

// Brackets the drawing of one figure (or of scenery, figure 0) for a watch, if
// there is one.
class Watched {
  public:
    Watched(FigureWatch* watch, uint32_t figure) : watch_(watch) {
        if (watch_ != nullptr) [[unlikely]]
            watch_->begin(figure);
    }
    ~Watched() {
        if (watch_ != nullptr) [[unlikely]]
            watch_->end();
    }
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;

  private:
    FigureWatch* watch_;
};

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
