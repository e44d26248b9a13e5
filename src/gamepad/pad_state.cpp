// SPDX-License-Identifier: MIT
#include "gamepad/pad_state.hpp"

#include <algorithm>
#include <cstdlib>

namespace pelko {

namespace {

// Removes every occurrence of direction, walking from the back so that erasing an entry never
// shifts one still to be checked.
void forget(SmallList<Facing, 4>& held, Facing direction) {
    for (std::size_t i = held.size(); i > 0; --i) {
        if (held[i - 1] == direction) held.erase_at(i - 1);
    }
}

bool horizontal(Facing f) {
    return f == Facing::Left || f == Facing::Right;
}

bool vertical(Facing f) {
    return f == Facing::Back || f == Facing::Front;
}

}  // namespace

// Sets wait_for_neutral, so polls report nothing until the stick and every button are at rest;
// focused is left as it was.
void reset(PadState& pad) {
    pad.held_dpad.clear();
    pad.buttons = {};
    pad.wait_for_neutral = true;
    pad.stick_direction = Facing::None;
    pad.pad_direction = Facing::None;
}

Facing stick_direction(int32_t x, int32_t y, Facing previous) {
    const int32_t ax = std::abs(x);  // x, y >= -32768: no overflow in 32 bits
    const int32_t ay = std::abs(y);
    // Engaging from no direction needs 10000 but keeping one needs only 7000: x = 8000 gives None
    // after None, yet stays Right after Right.
    const int32_t threshold = previous == Facing::None ? stick_engage : stick_hold;
    if (std::max(ax, ay) < threshold) return Facing::None;

    bool across;  // horizontal, else vertical
    // A held axis keeps the direction unless the other leads by more than 4500: with Right held
    // and x = 8000, y = 12000 stays Right, while y = 13000 turns Front.
    if (horizontal(previous) && ax >= stick_hold) {
        across = !(ay > ax + stick_axis_switch);
    } else if (vertical(previous) && ay >= stick_hold) {
        across = ax > ay + stick_axis_switch;
    } else {
        across = ax >= ay;  // a tie goes across
    }
    if (across) return x < 0 ? Facing::Left : Facing::Right;
    return y < 0 ? Facing::Back : Facing::Front;
}

PadPresses poll(PadState& pad, const PadReading& reading) {
    PadPresses pressed;
    if (!pad.focused) return pressed;  // a window in the background reads no pad
    if (pad.wait_for_neutral) {
        const bool at_rest = std::abs(reading.x) <= stick_rest &&
                             std::abs(reading.y) <= stick_rest &&
                             std::none_of(reading.buttons.begin(), reading.buttons.end(),
                                          [](bool down) { return down; });
        if (at_rest) pad.wait_for_neutral = false;
        return pressed;  // the pass that finds the pad at rest reports nothing either
    }

    for (std::size_t i = 0; i < pad_button_count; ++i) {
        const bool down = reading.buttons[i];
        const bool newly = down && !pad.buttons[i];
        const Facing direction = dpad_direction(pad_buttons[i]);
        if (direction != Facing::None) {
            // A released direction is dropped and a newly pressed one moved to the end, so
            // held_dpad stays oldest first with no duplicates; these buttons never appear among
            // the presses.
            if (!down || newly) forget(pad.held_dpad, direction);
            if (newly) pad.held_dpad.push_back(direction);
        } else if (newly) {
            pressed.push_back(pad_buttons[i]);
        }
    }
    pad.buttons = reading.buttons;

    pad.stick_direction = stick_direction(reading.x, reading.y, pad.stick_direction);
    // The newest held direction-pad direction wins over the stick; the stick counts only when none
    // is held.
    pad.pad_direction =
        pad.held_dpad.empty() ? pad.stick_direction : pad.held_dpad[pad.held_dpad.size() - 1];
    return pressed;
}

}  // namespace pelko
