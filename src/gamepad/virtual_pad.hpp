// SPDX-License-Identifier: MIT
// The virtual test pad the scripted gamepad check plays with: a virtual
// joystick of the game controller kind, given a standard mapping, attached
// before the first controller is opened and detached at the end of the run.
#pragma once

#include <SDL.h>

#include <string>

#include "gamepad/gamepad.hpp"
#include "world/status.hpp"

namespace pelko {

inline constexpr int virtual_pad_axes = 6;
inline constexpr int virtual_pad_buttons = 15;

struct VirtualPad {
    int device_index = -1;             // while attached
    SDL_Joystick* joystick = nullptr;  // opened to set its axes and buttons
    bool attached = false;
};

// The mapping the pad gets for its GUID in the library's 32-hex-digit form.
std::string virtual_pad_mapping(const std::string& guid);

// Attaches the device, opens it as a joystick and adds its mapping; on failure
// the library's error text (a failed attach opens nothing).
Status attach_virtual_pad(VirtualPad& pad);

// Opens the attached device as a game controller and makes it the active one.
Status open_virtual_pad(VirtualPad& pad, Gamepad& gamepad);

// Closes the joystick and detaches the device; harmless when already done.
Status release_virtual_pad(VirtualPad& pad);

}  // namespace pelko
