// SPDX-License-Identifier: MIT
#include "gamepad/virtual_pad.hpp"

#include <array>

namespace pelko {

namespace {

// Copies the library's error text, empty when it gives none, so it can be returned as a Status.
std::string library_error() {
    const char* text = SDL_GetError();
    return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

std::string virtual_pad_mapping(const std::string& guid) {
    return guid +
           ",Pelko virtual test pad,a:b0,b:b1,x:b2,y:b3,back:b4,start:b6,leftstick:b7,"
           "rightstick:b8,leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,"
           "dpright:b14,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,";
}

Status attach_virtual_pad(VirtualPad& pad) {
    // Six axes and fifteen buttons, so every a0..a5 and b0..b14 the mapping names exists on the
    // device.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, virtual_pad_axes,
                                                virtual_pad_buttons, 0);
    if (index < 0) return library_error();
    // attached is set before the open so that release_virtual_pad detaches the device even when a
    // later step fails.
    pad.device_index = index;
    pad.attached = true;
    pad.joystick = SDL_JoystickOpen(index);
    if (pad.joystick == nullptr) return library_error();
    std::array<char, 33> guid{};  // 32 hex digits and the terminator
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(pad.joystick), guid.data(),
                              static_cast<int>(guid.size()));
    // The mapping is registered under the device's own GUID string, read just above.
    if (SDL_GameControllerAddMapping(virtual_pad_mapping(guid.data()).c_str()) < 0) {
        return library_error();
    }
    return success();
}

Status open_virtual_pad(VirtualPad& pad, Gamepad& gamepad) {
    SDL_GameController* controller = SDL_GameControllerOpen(pad.device_index);
    if (controller == nullptr) return library_error();
    make_active(gamepad, controller);
    return success();
}

Status release_virtual_pad(VirtualPad& pad) {
    // attached is cleared before the detach, so a failed detach is not tried again by a second
    // call.
    if (pad.joystick != nullptr) SDL_JoystickClose(pad.joystick);
    pad.joystick = nullptr;
    if (!pad.attached) return success();
    pad.attached = false;
    if (SDL_JoystickDetachVirtual(pad.device_index) != 0) return library_error();
    return success();
}

}  // namespace pelko
