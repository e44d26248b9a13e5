// SPDX-License-Identifier: MIT
#include "gamepad/gamepad.hpp"

#include <cstdio>
#include <cstdlib>

namespace pelko {

namespace {

// Returns the library's last error text, or an empty string when it gives none, so the result can
// always go to %s.
const char* library_error() {
    const char* text = SDL_GetError();
    return text != nullptr ? text : "";
}

}  // namespace

// Takes ownership of controller; the reset makes the new pad wait for rest, so buttons already
// held on it are not reported as presses.
void make_active(Gamepad& gamepad, SDL_GameController* controller) {
    // Opening a device that is already open hands back the same handle with one
    // more reference, so the old handle is let go only after the new one is held.
    SDL_GameController* previous = gamepad.active;
    gamepad.active = controller;
    if (previous != nullptr) SDL_GameControllerClose(previous);
    reset(gamepad.state);
}

// Stops at the first index that is a game controller and opens, so at most one controller is
// opened per call; when none qualifies, the current controller stays.
void open_first(Gamepad& gamepad) {
    if (!gamepad.subsystem) return;
    const int count = SDL_NumJoysticks();  // negative on failure: nothing to open
    for (int index = 0; index < count; ++index) {
        if (SDL_IsGameController(index) != SDL_TRUE) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(index);
        if (controller == nullptr) continue;
        const char* name = SDL_GameControllerName(controller);
        std::fprintf(stderr, "Gamepad connected: %s\n", name != nullptr ? name : "");
        make_active(gamepad, controller);
        return;
    }
}

bool handle_event(Gamepad& gamepad, const SDL_Event& event) {
    if (!gamepad.subsystem) return false;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Only fills an empty slot: a pad plugged in while one is already active is left
            // unopened.
            if (gamepad.active == nullptr) open_first(gamepad);
            return false;
        case SDL_CONTROLLERDEVICEREMOVED: {
            if (gamepad.active == nullptr) return false;
            // The event names a joystick instance id, so the active pad's own id is fetched to
            // compare against it.
            SDL_Joystick* joystick = SDL_GameControllerGetJoystick(gamepad.active);
            const SDL_JoystickID id = joystick != nullptr ? SDL_JoystickInstanceID(joystick) : -1;
            if (id < 0) {
                // Without the id there is no telling whether the pad in use went away.
                std::fprintf(stderr, "%s\n", library_error());
                std::abort();
            }
            if (id != event.cdevice.which) return false;
            // Closed and nulled before open_first so the search starts fresh; true is returned
            // even when another pad takes over at once.
            SDL_GameControllerClose(gamepad.active);
            gamepad.active = nullptr;
            reset(gamepad.state);
            open_first(gamepad);
            return true;
        }
        case SDL_WINDOWEVENT:
            // Gaining or losing focus drops everything held, and on return the pad must come to
            // rest first, so nothing pressed in the background fires.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                gamepad.state.focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                reset(gamepad.state);
            }
            return false;
        default:
            return false;
    }
}

PadPresses poll(Gamepad& gamepad) {
    if (!gamepad.state.focused || gamepad.active == nullptr) return {};
    PadReading reading;
    reading.x = SDL_GameControllerGetAxis(gamepad.active, SDL_CONTROLLER_AXIS_LEFTX);
    reading.y = SDL_GameControllerGetAxis(gamepad.active, SDL_CONTROLLER_AXIS_LEFTY);
    // Readings are stored in pad_buttons order; each PadButton's value is cast directly to the
    // library's button number.
    for (std::size_t i = 0; i < pad_button_count; ++i) {
        const auto button = static_cast<SDL_GameControllerButton>(pad_buttons[i]);
        reading.buttons[i] = SDL_GameControllerGetButton(gamepad.active, button) != 0;
    }
    return poll(gamepad.state, reading);
}

// Reads the live button regardless of focus or the wait for rest; nullopt means no controller,
// false means not pressed.
std::optional<bool> read_button(const Gamepad& gamepad, PadButton button) {
    if (gamepad.active == nullptr) return std::nullopt;
    return SDL_GameControllerGetButton(gamepad.active,
                                       static_cast<SDL_GameControllerButton>(button)) != 0;
}

// Leaves active null, so a second call does nothing; the PadState is not reset here.
void close_gamepad(Gamepad& gamepad) {
    if (gamepad.active != nullptr) SDL_GameControllerClose(gamepad.active);
    gamepad.active = nullptr;
}

// These pin each PadButton value to the library's constant, which the direct casts in poll and
// read_button depend on.
static_assert(static_cast<int>(PadButton::A) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(PadButton::B) == SDL_CONTROLLER_BUTTON_B);
static_assert(static_cast<int>(PadButton::X) == SDL_CONTROLLER_BUTTON_X);
static_assert(static_cast<int>(PadButton::Y) == SDL_CONTROLLER_BUTTON_Y);
static_assert(static_cast<int>(PadButton::Back) == SDL_CONTROLLER_BUTTON_BACK);
static_assert(static_cast<int>(PadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(PadButton::LeftStick) == SDL_CONTROLLER_BUTTON_LEFTSTICK);
static_assert(static_cast<int>(PadButton::RightStick) == SDL_CONTROLLER_BUTTON_RIGHTSTICK);
static_assert(static_cast<int>(PadButton::LeftShoulder) == SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
static_assert(static_cast<int>(PadButton::RightShoulder) == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
static_assert(static_cast<int>(PadButton::DpadUp) == SDL_CONTROLLER_BUTTON_DPAD_UP);
static_assert(static_cast<int>(PadButton::DpadDown) == SDL_CONTROLLER_BUTTON_DPAD_DOWN);
static_assert(static_cast<int>(PadButton::DpadLeft) == SDL_CONTROLLER_BUTTON_DPAD_LEFT);
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

}  // namespace pelko
