// SPDX-License-Identifier: MIT
// Performs the smoke checks' input through the media library: key presses,
// key releases and mouse clicks pushed to the game window's event queue, the
// window resized, and the virtual test pad's buttons, stick and unplugging.
#pragma once

#include <SDL.h>

#include <span>

#include "diagnostics/smoke.hpp"
#include "gamepad/virtual_pad.hpp"
#include "world/status.hpp"

namespace pelko {

struct SmokeDevices {
    SDL_Window* window = nullptr;
    VirtualPad* pad = nullptr;  // null unless the gamepad check runs
};

// Window coordinates of a logical point of the 384 x 256 picture in a window
// of w x h pixels, scaled by the largest whole factor that fits (at least 1) and centred.
SDL_Point window_point(int32_t w, int32_t h, int32_t logical_x, int32_t logical_y);

// In order; the first failure ends with the library's error text.
Status perform(std::span<const SmokeInput> inputs, SmokeDevices& devices);

}  // namespace pelko
