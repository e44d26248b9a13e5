// SPDX-License-Identifier: MIT
// Key codes the shell acts on. The values are the media library's own key
// codes (printable keys are their ASCII character, the others their scan code
// with bit 30 set), so the platform layer hands key codes through unchanged
// and any other value is simply a key the game does not use.
#pragma once

#include <cstdint>

namespace pelko {

inline constexpr int32_t scancode_key_bit = 1 << 30;

enum class Key : int32_t {
    Unknown = 0,  // a press without a key code
    Tab = '\t',
    Return = '\r',  // the main Enter key; the keypad Enter is another key
    Escape = 27,
    Space = ' ',
    Plus = '+',
    Minus = '-',
    Equals = '=',
    A = 'a',
    C = 'c',
    D = 'd',
    H = 'h',
    M = 'm',
    P = 'p',
    R = 'r',
    S = 's',
    W = 'w',
    F1 = 58 | scancode_key_bit,
    F2 = 59 | scancode_key_bit,
    F3 = 60 | scancode_key_bit,
    F11 = 68 | scancode_key_bit,
    Right = 79 | scancode_key_bit,
    Left = 80 | scancode_key_bit,
    Down = 81 | scancode_key_bit,
    Up = 82 | scancode_key_bit,
    KeypadMinus = 86 | scancode_key_bit,
    KeypadPlus = 87 | scancode_key_bit,
    KeypadEnter = 88 | scancode_key_bit,
    LeftShift = 225 | scancode_key_bit,
    RightShift = 229 | scancode_key_bit,
};

}  // namespace pelko
