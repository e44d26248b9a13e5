// SPDX-License-Identifier: MIT
// What the browser reports of the keyboard and the gamepad, in the shell's own
// terms: a KeyboardEvent's code (and key) to the shell's key codes, and the
// Gamepad API's standard mapping to the controller's buttons and stick.
// Plain code: no browser calls, so it builds and runs anywhere.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "gamepad/pad_state.hpp"
#include "main/keys.hpp"

namespace pelko {

// The shell's key for a KeyboardEvent: by `code`, the key's place on the
// keyboard, so W A S D stay where they are on every layout; a "+" or "-"
// that sits elsewhere on the layout counts by its `key`. Key::Unknown for a
// key the game does not use (F11 among them: it stays the browser's).
Key key_from_code(std::string_view code, std::string_view key);

// The buttons of the Gamepad API's standard mapping, by index (0 A, 1 B,
// 2 X, 3 Y, 4 and 5 the shoulders, 8 Back, 9 Start, 10 and 11 the sticks,
// 12 to 15 the direction pad); the triggers (6, 7) and the Guide (16) mean
// nothing to the game.
inline constexpr std::size_t standard_button_count = 17;
std::optional<PadButton> pad_button_of_standard(std::size_t index);

// One reading of a standard-mapped pad: bit i of `pressed` is button i, the
// stick's axes are -1..1 with y growing downward, as the controller layer's.
PadReading pad_reading_of(uint32_t pressed, float stick_x, float stick_y);

}  // namespace pelko
