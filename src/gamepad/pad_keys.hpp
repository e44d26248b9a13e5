// SPDX-License-Identifier: MIT
// Which key a pad button stands in for on each screen: the one table of
// buttons against pad contexts. Knows the keys only by name; the shell turns
// them into its own key codes.
#pragma once

#include <array>
#include <cstdint>

#include "gamepad/pad_state.hpp"
#include "world/pad_context.hpp"

namespace pelko {

enum class PadKey : uint8_t { None = 0, Return, Space, Escape, Tab, H, P, R, C, F1, F3 };

struct ButtonKeys {
    PadButton button;
    std::array<PadKey, pad_context_count> keys;  // indexed by PadContext
};

namespace pad_key_names {
inline constexpr PadKey no = PadKey::None, ret = PadKey::Return, spc = PadKey::Space,
                        esc = PadKey::Escape, tab = PadKey::Tab, h = PadKey::H, p = PadKey::P,
                        r = PadKey::R, c = PadKey::C, f1 = PadKey::F1, f3 = PadKey::F3;
}

// Columns: title, title controls, play, help, paused, map, story, ending, ending done.
// The direction-pad buttons give directions and appear nowhere here.
inline constexpr auto button_keys = [] {
    using namespace pad_key_names;
    return std::to_array<ButtonKeys>({
        {.button = PadButton::A, .keys = {ret, esc, spc, esc, p, esc, esc, spc, ret}},
        {.button = PadButton::B, .keys = {h, esc, ret, esc, p, esc, esc, esc, esc}},
        {.button = PadButton::X, .keys = {tab, tab, tab, tab, tab, tab, tab, tab, r}},
        {.button = PadButton::Y, .keys = {f1, f1, f1, f1, f1, f1, f1, c, c}},
        {.button = PadButton::Back, .keys = {h, esc, h, esc, p, esc, esc, h, h}},
        {.button = PadButton::LeftStick, .keys = {h, esc, h, esc, p, esc, esc, h, h}},
        {.button = PadButton::Start, .keys = {ret, esc, p, esc, p, esc, esc, p, p}},
        {.button = PadButton::LeftShoulder, .keys = {f3, f3, f3, f3, f3, f3, f3, f3, f3}},
        {.button = PadButton::RightShoulder, .keys = {tab, tab, tab, tab, tab, tab, tab, tab, tab}},
        {.button = PadButton::RightStick, .keys = {no, no, no, no, no, no, no, no, no}},
    });
}();

constexpr bool each_button_once() {
    for (std::size_t i = 0; i < button_keys.size(); ++i) {
        if (dpad_direction(button_keys[i].button) != Facing::None) return false;
        for (std::size_t j = i + 1; j < button_keys.size(); ++j) {
            if (button_keys[i].button == button_keys[j].button) return false;
        }
    }
    return button_keys.size() == pad_button_count - 4;  // every button but the four pad directions
}
static_assert(each_button_once());

constexpr PadKey button_key(PadButton button, PadContext context) {
    for (const ButtonKeys& row : button_keys) {
        if (row.button == button) return row.keys[static_cast<std::size_t>(context)];
    }
    return PadKey::None;
}

}  // namespace pelko
