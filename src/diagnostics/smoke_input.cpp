// SPDX-License-Identifier: MIT
#include "diagnostics/smoke_input.hpp"

#include <algorithm>
#include <string>

namespace pelko {

namespace {

// The logical picture size window_point scales into the window.
constexpr int32_t logical_width = 384;
constexpr int32_t logical_height = 256;

// An empty string stands in when the library gives no text.
std::string library_error() {
    const char* text = SDL_GetError();
    return text != nullptr ? std::string(text) : std::string();
}

SDL_Keycode keycode(SmokeKey key) {
    switch (key) {
        case SmokeKey::Space:
            return SDLK_SPACE;
        case SmokeKey::Return:
            return SDLK_RETURN;
        case SmokeKey::P:
            return SDLK_p;
        case SmokeKey::C:
            return SDLK_c;
        case SmokeKey::LeftShift:
            return SDLK_LSHIFT;
        case SmokeKey::RightShift:
            return SDLK_RSHIFT;
    }
    // Reached only for a SmokeKey value outside the named ones.
    return SDLK_UNKNOWN;
}

Uint16 modifiers(ShiftHeld shift) {
    switch (shift) {
        case ShiftHeld::Left:
            return KMOD_LSHIFT;
        case ShiftHeld::Right:
            return KMOD_RSHIFT;
        case ShiftHeld::None:
            break;
    }
    return KMOD_NONE;
}

// SDL_PushEvent: 1 queued, 0 filtered out, negative on failure.
Status push(SDL_Event& event) {
    // Only a negative result fails: an event filtered out (0) still counts as success.
    if (SDL_PushEvent(&event) < 0) return library_error();
    return success();
}

Status push_key(SDL_Window* window, const SmokeInput& input) {
    // The event starts zeroed so every field not set here is zero; repeat 0 marks a fresh press
    // rather than auto-repeat.
    SDL_Event event{};
    const bool down = input.kind == SmokeInputKind::KeyDown;
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(window);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = 0;
    event.key.keysym.sym = keycode(input.key);
    // Only the Space press carries its scan code; the game reads key codes.
    if (input.key == SmokeKey::Space) event.key.keysym.scancode = SDL_SCANCODE_SPACE;
    // Modifiers go on the press only; a release carries none.
    if (down) event.key.keysym.mod = modifiers(input.shift);
    return push(event);
}

Status push_click(SDL_Window* window, const SmokeInput& input) {
    int w = 0;
    int h = 0;
    // The current window size is read at each click so the point follows the window as it now is.
    SDL_GetWindowSize(window, &w, &h);
    const SDL_Point at = window_point(w, h, input.x, input.y);
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = SDL_GetWindowID(window);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.clicks = 1;
    event.button.x = at.x;
    event.button.y = at.y;
    return push(event);
}

Status set_pad_button(VirtualPad* pad, const SmokeInput& input) {
    // Fails with a plain message when there is no pad or no joystick.
    if (pad == nullptr || pad->joystick == nullptr)
        return Status("The virtual test pad is not attached");
    if (SDL_JoystickSetVirtualButton(pad->joystick, static_cast<int>(input.button),
                                     input.pressed ? 1 : 0) != 0) {
        return library_error();
    }
    return success();
}

Status set_pad_stick(VirtualPad* pad, const SmokeInput& input) {
    if (pad == nullptr || pad->joystick == nullptr)
        return Status("The virtual test pad is not attached");
    // Values are clamped to the 16-bit axis range; the script's 26000 and 22000 pass unchanged, x
    // to axis 0 and y to axis 1.
    const auto axis_value = [](int32_t v) {
        return static_cast<Sint16>(std::clamp(v, -32768, 32767));
    };
    if (SDL_JoystickSetVirtualAxis(pad->joystick, 0, axis_value(input.x)) != 0 ||
        SDL_JoystickSetVirtualAxis(pad->joystick, 1, axis_value(input.y)) != 0) {
        return library_error();
    }
    return success();
}

}  // namespace

SDL_Point window_point(int32_t w, int32_t h, int32_t logical_x, int32_t logical_y) {
    // For 1300 x 900: scale min(3, 3) = 3, so logical (0, 0) maps to ((1300 - 1152) / 2, (900 -
    // 768) / 2) = (74, 66); a window smaller than the picture keeps scale 1 and gets negative
    // offsets.
    const int32_t scale = std::max(1, std::min(w / logical_width, h / logical_height));
    return {(w - logical_width * scale) / 2 + logical_x * scale,
            (h - logical_height * scale) / 2 + logical_y * scale};
}

Status perform(std::span<const SmokeInput> inputs, SmokeDevices& devices) {
    for (const SmokeInput& input : inputs) {
        Status result;
        switch (input.kind) {
            case SmokeInputKind::KeyDown:
            case SmokeInputKind::KeyUp:
                result = push_key(devices.window, input);
                break;
            case SmokeInputKind::Click:
                result = push_click(devices.window, input);
                break;
            case SmokeInputKind::ResizeWindow:
                // Resizing reports no failure, so result stays a success.
                SDL_SetWindowSize(devices.window, input.x, input.y);
                break;
            case SmokeInputKind::PadButton:
                result = set_pad_button(devices.pad, input);
                break;
            case SmokeInputKind::PadStick:
                result = set_pad_stick(devices.pad, input);
                break;
            case SmokeInputKind::DetachPad:
                // With no pad, detaching does nothing.
                if (devices.pad != nullptr) result = release_virtual_pad(*devices.pad);
                break;
        }
        // A Status that tests true is a failure: it ends the loop and the inputs after it are not
        // performed.
        if (result) return result;
    }
    return success();
}

}  // namespace pelko
