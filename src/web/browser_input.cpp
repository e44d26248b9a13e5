// SPDX-License-Identifier: MIT
#include "web/browser_input.hpp"

#include <algorithm>
#include <cmath>

namespace pelko {

namespace {

// Pairs a KeyboardEvent `code` with the shell's key; key_from_code scans these pairs in order and
// takes the first match.
struct CodeKey {
    std::string_view code;
    Key key;
};

// Keyed by the physical `code`, not the typed character, so a change of layout moves no key.
// "Minus" gives Key::Minus and "Equal" gives Key::Equals; the numpad's plus and minus have codes
// of their own.
constexpr auto code_keys = std::to_array<CodeKey>({
    {"ArrowLeft", Key::Left},
    {"ArrowRight", Key::Right},
    {"ArrowUp", Key::Up},
    {"ArrowDown", Key::Down},
    {"KeyW", Key::W},
    {"KeyA", Key::A},
    {"KeyS", Key::S},
    {"KeyD", Key::D},
    {"Space", Key::Space},
    {"Enter", Key::Return},
    {"NumpadEnter", Key::KeypadEnter},
    {"Tab", Key::Tab},
    {"Escape", Key::Escape},
    {"KeyH", Key::H},
    {"KeyP", Key::P},
    {"KeyM", Key::M},
    {"KeyR", Key::R},
    {"KeyC", Key::C},
    {"F1", Key::F1},
    {"F2", Key::F2},
    {"F3", Key::F3},
    {"Minus", Key::Minus},
    {"Equal", Key::Equals},
    {"NumpadAdd", Key::KeypadPlus},
    {"NumpadSubtract", Key::KeypadMinus},
    {"ShiftLeft", Key::LeftShift},
    {"ShiftRight", Key::RightShift},
});

// The standard mapping's button order, against the controller's buttons.
constexpr std::array<std::optional<PadButton>, standard_button_count> standard_buttons{
    PadButton::A,
    PadButton::B,
    PadButton::X,
    PadButton::Y,
    PadButton::LeftShoulder,
    PadButton::RightShoulder,
    std::nullopt,
    std::nullopt,
    PadButton::Back,
    PadButton::Start,
    PadButton::LeftStick,
    PadButton::RightStick,
    PadButton::DpadUp,
    PadButton::DpadDown,
    PadButton::DpadLeft,
    PadButton::DpadRight,
    std::nullopt,
};

// Maps -1..1 onto -32767..32767, rounding to nearest: 0.5 gives 16383.5, which rounds to 16384.
// Values past either end are clamped first, so 1.7 gives 32767. NaN or an infinity reads as a
// centred stick, 0.
int32_t axis_value(float axis) {
    if (!std::isfinite(axis)) return 0;
    const float scaled = std::clamp(axis, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int32_t>(std::lround(scaled));
}

}  // namespace

// The `key` fallback is tried only when no code matches. For example, code "BracketRight" typed as
// "+" gives Key::Plus.
Key key_from_code(std::string_view code, std::string_view key) {
    for (const CodeKey& entry : code_keys) {
        if (entry.code == code) return entry.key;
    }
    if (key == "+") return Key::Plus;
    if (key == "-") return Key::Minus;
    return Key::Unknown;
}

// Indices 17 and above give nullopt, the same as the unused triggers and Guide.
std::optional<PadButton> pad_button_of_standard(std::size_t index) {
    if (index >= standard_buttons.size()) return std::nullopt;
    return standard_buttons[index];
}

PadReading pad_reading_of(uint32_t pressed, float stick_x, float stick_y) {
    PadReading reading;
    reading.x = axis_value(stick_x);
    reading.y = axis_value(stick_y);
    // Only bits 0..16 of `pressed` are read. For example, pressed = 0x201 (bits 0 and 9) sets the
    // A and Start slots, while a set bit 6 is skipped because its entry is nullopt.
    for (std::size_t index = 0; index < standard_button_count; ++index) {
        const std::optional<PadButton> button = pad_button_of_standard(index);
        if (!button || (pressed & (1u << index)) == 0) continue;
        reading.buttons[button_slot(*button)] = true;
    }
    return reading;
}

}  // namespace pelko
