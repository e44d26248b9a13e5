// SPDX-License-Identifier: MIT
// The game controller in use, through the media library's game controller
// layer: opening the first usable one, following devices coming and going and
// window focus, and reading it once per pass into the plain PadState. Knows
// nothing of screens: the shell gives it the pad context and acts on its results.
#pragma once

#include <SDL.h>

#include <optional>

#include "gamepad/pad_state.hpp"

namespace pelko {

struct Gamepad {
    // False when the controller subsystem did not start: then nothing ever changes.
    bool subsystem = false;
    SDL_GameController* active = nullptr;  // owned; null when no controller is in use
    PadState state;
};

// Opens the first joystick index that is a game controller and opens, prints
// "Gamepad connected: {name}" to standard error, makes it the active one
// (closing any previous one) and resets. Indices that fail to open are skipped.
void open_first(Gamepad& gamepad);

// Makes `controller` the active one (closing any previous one) and resets; no message.
void make_active(Gamepad& gamepad, SDL_GameController* controller);

// Device and focus events; returns whether the active controller was unplugged.
bool handle_event(Gamepad& gamepad, const SDL_Event& event);

// Reads the active controller once; the newly pressed buttons in order.
PadPresses poll(Gamepad& gamepad);

// The active controller's button as the library reads it now; none without one.
std::optional<bool> read_button(const Gamepad& gamepad, PadButton button);

// Closes the active controller.
void close_gamepad(Gamepad& gamepad);

}  // namespace pelko
