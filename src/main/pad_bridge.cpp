// SPDX-License-Identifier: MIT
#include "main/pad_bridge.hpp"

#include <array>

namespace pelko {

namespace {

// The table is indexed by PadKey's value, so its rows follow the enum's order. The first row, for
// None, maps to Key::Unknown.
constexpr auto pad_key_codes = std::to_array<Key>({
    Key::Unknown,  // None
    Key::Return,
    Key::Space,
    Key::Escape,
    Key::Tab,
    Key::H,
    Key::P,
    Key::R,
    Key::C,
    Key::F1,
    Key::F3,
});
// This catches a table one row short or one row long; a table in the wrong order still compiles.
static_assert(pad_key_codes.size() == static_cast<std::size_t>(PadKey::F3) + 1);

}  // namespace

Key key_for(PadKey key) {
    return pad_key_codes[static_cast<std::size_t>(key)];
}

PadLevels pad_levels(const PadState& pad) {
    return {
        .a = held(pad, PadButton::A),
        .b = held(pad, PadButton::B),
        .start = held(pad, PadButton::Start),
        .waiting_for_neutral = pad.wait_for_neutral,
        .direction = pad.pad_direction,
    };
}

void add_pad_presses(Shell& shell, Facing direction_before, const PadState& pad,
                     const PadPresses& pressed, std::vector<ShellEvent>& events) {
    // The page turn comes first. The screen's pad context is then read once and used for every
    // pressed button.
    turn_story_page_by_pad(shell, direction_before, pad.pad_direction);
    const PadContext context = pad_context(shell);
    for (const PadButton button : pressed) {
        const Key key = key_for(button_key(button, context));
        // A button that means nothing on this screen becomes Key::Unknown and adds no event.
        if (key == Key::Unknown) continue;
        events.push_back({.kind = EventKind::KeyDown, .key = key, .from_pad = true});
    }
}

}  // namespace pelko
