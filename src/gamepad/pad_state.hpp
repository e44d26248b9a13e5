// SPDX-License-Identifier: MIT
// The gamepad's state between passes and what one poll makes of a reading:
// the held direction-pad list, the newly pressed buttons, the wait for the pad
// to come to rest and the left stick's direction with its hysteresis. Plain
// values only; the media library's readings come in through PadReading.
#pragma once

#include <array>
#include <cstdint>

#include "world/small_list.hpp"
#include "world/types.hpp"

namespace pelko {

// The media library's standard controller button numbers (the Guide button,
// 5, is never read).
enum class PadButton : uint8_t {
    A = 0,
    B = 1,
    X = 2,
    Y = 3,
    Back = 4,
    Start = 6,
    LeftStick = 7,
    RightStick = 8,
    LeftShoulder = 9,
    RightShoulder = 10,
    DpadUp = 11,
    DpadDown = 12,
    DpadLeft = 13,
    DpadRight = 14,
};

inline constexpr std::size_t pad_button_count = 14;

// The order in which a poll reads the buttons and reports new presses.
inline constexpr std::array<PadButton, pad_button_count> pad_buttons{
    PadButton::A,
    PadButton::B,
    PadButton::X,
    PadButton::Y,
    PadButton::Back,
    PadButton::Start,
    PadButton::LeftShoulder,
    PadButton::RightShoulder,
    PadButton::DpadUp,
    PadButton::DpadDown,
    PadButton::DpadLeft,
    PadButton::DpadRight,
    PadButton::LeftStick,
    PadButton::RightStick,
};

// Index of a button in pad_buttons.
constexpr std::size_t button_slot(PadButton button) {
    std::size_t slot = 0;
    while (slot < pad_buttons.size() && pad_buttons[slot] != button) ++slot;
    return slot;
}

// Up Back, down Front, left Left, right Right; None for every other button.
constexpr Facing dpad_direction(PadButton button) {
    switch (button) {
        case PadButton::DpadUp:
            return Facing::Back;
        case PadButton::DpadDown:
            return Facing::Front;
        case PadButton::DpadLeft:
            return Facing::Left;
        case PadButton::DpadRight:
            return Facing::Right;
        default:
            return Facing::None;
    }
}

// Stick readings are the library's -32768..32767, y growing downward.
inline constexpr int32_t stick_rest = 6999;         // |axis| at or below counts as at rest
inline constexpr int32_t stick_engage = 10000;      // from no direction
inline constexpr int32_t stick_hold = 7000;         // to keep a direction
inline constexpr int32_t stick_axis_switch = 4500;  // lead the other axis needs to take over

// One reading of the controller.
struct PadReading {
    int32_t x = 0;
    int32_t y = 0;
    std::array<bool, pad_button_count> buttons{};  // in the order of pad_buttons
};

struct PadState {
    bool focused = true;                           // the window has keyboard focus
    SmallList<Facing, 4> held_dpad;                // direction-pad directions held, oldest first
    std::array<bool, pad_button_count> buttons{};  // at the last poll, order of pad_buttons
    bool wait_for_neutral = false;                 // input ignored until the pad is at rest
    Facing stick_direction = Facing::None;
    Facing pad_direction = Facing::None;  // the newest held pad direction, else the stick's
};

using PadPresses = SmallList<PadButton, pad_button_count>;

// After a connection, a disconnection, a focus change or a pad press that
// worked a menu: nothing held, and the pad must come to rest before it counts.
void reset(PadState& pad);

// The left stick's direction for a reading, given the previous one: 10000 to
// engage, 7000 to hold, and a held axis gives way only to a lead of more than 4500.
Facing stick_direction(int32_t x, int32_t y, Facing previous);

// One poll of a focused, active controller: updates the state and returns the
// buttons newly pressed, in the order of pad_buttons (direction-pad buttons
// give directions instead).
PadPresses poll(PadState& pad, const PadReading& reading);

inline bool held(const PadState& pad, PadButton button) {
    return pad.buttons[button_slot(button)];
}

}  // namespace pelko
