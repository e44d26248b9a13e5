// SPDX-License-Identifier: MIT
// What each key does on each screen: one table per screen, read by the screen
// flow. A key missing from a screen's table is ignored there.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "main/keys.hpp"

namespace pelko {

enum class Command : uint8_t {
    None = 0,
    Start,             // title: begin play
    CloseGuideOrQuit,  // title: close the controls page, else quit
    ToggleHelp,
    ToggleMute,
    VolumeUp,
    VolumeDown,
    TogglePixelSync,
    Skip,           // ending: forward to the credits or past them
    SkipOrTitle,    // ending: skip while the credits run, afterwards back to the title
    ReplayCredits,  // ending
    RestartToTitle,
    RestartToPlay,
    TogglePause,
    Move,  // play: a held direction, or a journal page while the journal is open
    Jump,
    Use,
    Rotate,
    ToggleMap,
    ToggleStory,
    Reset,               // play: a fresh game, same screen
    CloseOverlayOrQuit,  // play: close the newest overlay, else quit
};

struct KeyBinding {
    Key key;
    Command command;
};

inline constexpr auto title_keys = std::to_array<KeyBinding>({
    {.key = Key::Return, .command = Command::Start},
    {.key = Key::Space, .command = Command::Start},
    {.key = Key::Escape, .command = Command::CloseGuideOrQuit},
    {.key = Key::H, .command = Command::ToggleHelp},
    {.key = Key::M, .command = Command::ToggleMute},
    {.key = Key::Plus, .command = Command::VolumeUp},
    {.key = Key::Equals, .command = Command::VolumeUp},
    {.key = Key::KeypadPlus, .command = Command::VolumeUp},
    {.key = Key::Minus, .command = Command::VolumeDown},
    {.key = Key::KeypadMinus, .command = Command::VolumeDown},
    {.key = Key::F2, .command = Command::TogglePixelSync},
});

inline constexpr auto ending_keys = std::to_array<KeyBinding>({
    {.key = Key::Space, .command = Command::Skip},
    {.key = Key::Return, .command = Command::SkipOrTitle},
    {.key = Key::C, .command = Command::ReplayCredits},
    {.key = Key::Escape, .command = Command::RestartToTitle},
    {.key = Key::R, .command = Command::RestartToPlay},
    {.key = Key::P, .command = Command::TogglePause},
    {.key = Key::M, .command = Command::ToggleMute},
    {.key = Key::Plus, .command = Command::VolumeUp},
    {.key = Key::Equals, .command = Command::VolumeUp},
    {.key = Key::KeypadPlus, .command = Command::VolumeUp},
    {.key = Key::Minus, .command = Command::VolumeDown},
    {.key = Key::KeypadMinus, .command = Command::VolumeDown},
});

inline constexpr auto play_keys = std::to_array<KeyBinding>({
    {.key = Key::Left, .command = Command::Move},
    {.key = Key::Right, .command = Command::Move},
    {.key = Key::Up, .command = Command::Move},
    {.key = Key::Down, .command = Command::Move},
    {.key = Key::A, .command = Command::Move},
    {.key = Key::D, .command = Command::Move},
    {.key = Key::W, .command = Command::Move},
    {.key = Key::S, .command = Command::Move},
    {.key = Key::Space, .command = Command::Jump},
    {.key = Key::Return, .command = Command::Use},
    {.key = Key::Tab, .command = Command::Rotate},
    {.key = Key::H, .command = Command::ToggleHelp},
    {.key = Key::P, .command = Command::TogglePause},
    {.key = Key::F1, .command = Command::ToggleMap},
    {.key = Key::F3, .command = Command::ToggleStory},
    {.key = Key::F2, .command = Command::TogglePixelSync},
    {.key = Key::M, .command = Command::ToggleMute},
    {.key = Key::Plus, .command = Command::VolumeUp},
    {.key = Key::Equals, .command = Command::VolumeUp},
    {.key = Key::KeypadPlus, .command = Command::VolumeUp},
    {.key = Key::Minus, .command = Command::VolumeDown},
    {.key = Key::KeypadMinus, .command = Command::VolumeDown},
    {.key = Key::R, .command = Command::Reset},
    {.key = Key::Escape, .command = Command::CloseOverlayOrQuit},
});

constexpr bool each_key_once(std::span<const KeyBinding> table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            if (table[i].key == table[j].key) return false;
        }
        if (table[i].command == Command::None || table[i].key == Key::Unknown) return false;
    }
    return true;
}
static_assert(each_key_once(title_keys));
static_assert(each_key_once(ending_keys));
static_assert(each_key_once(play_keys));

constexpr Command command_for(std::span<const KeyBinding> table, Key key) {
    for (const KeyBinding& binding : table) {
        if (binding.key == key) return binding.command;
    }
    return Command::None;
}

}  // namespace pelko
