// SPDX-License-Identifier: MIT
// The controller code against the media library's virtual joysticks (no
// window needed): which controller is opened, hot-plugging, unplugging the one
// in use or another, focus, the poll through the library and the virtual test pad.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "gamepad/gamepad.hpp"
#include "gamepad/virtual_pad.hpp"

namespace pelko {
namespace {

// Fixture that starts the library's game controller subsystem for each test. It owns one Gamepad
// and every joystick a test opens by hand, and releases both before shutting the library down.
class Controllers : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL_Init returns 0 on success; a failure stops the test here with the library's own
        // message.
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // A real controller on the test machine would be opened first.
        if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a real joystick is attached";
        // Set so that open_first and the pump may open controllers;
        // WithoutTheSubsystemNothingIsOpened clears it again to check that nothing is then opened.
        gamepad_.subsystem = true;
    }
    void TearDown() override {
        // The Gamepad's controller and the hand-opened joysticks are closed before SDL_Quit, while
        // the library that owns them is still running.
        close_gamepad(gamepad_);
        for (SDL_Joystick* joystick : opened_) SDL_JoystickClose(joystick);
        SDL_Quit();
    }

    // A virtual game controller; its index.
    int attach() {
        // The arguments ask for a virtual joystick of game controller type with 6 axes, 15 buttons
        // and no hats; the result is its device index, negative on failure.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        return index;
    }
    // Device indexes shift when a joystick is detached, so tests compare instance IDs, which stay
    // with one device.
    SDL_JoystickID instance_of(int index) { return SDL_JoystickGetDeviceInstanceID(index); }
    // Only valid while gamepad_.active is open; the tests check it is non-null before calling
    // this.
    SDL_JoystickID active_instance() {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad_.active));
    }
    // A second handle on a virtual joystick, through which a test sets its buttons and axes; it is
    // kept in opened_ so that TearDown closes it.
    SDL_Joystick* open_joystick(int index) {
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        opened_.push_back(joystick);
        return joystick;
    }

    // Offers every pending event; true when one reported the active pad unplugged.
    bool pump() {
        // handle_event stands on the left of the ||, so every pending event is still offered after
        // one has reported an unplug.
        bool unplugged = false;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) unplugged = handle_event(gamepad_, event) || unplugged;
        return unplugged;
    }

    Gamepad gamepad_;
    std::vector<SDL_Joystick*> opened_;
};

TEST_F(Controllers, TheFirstOfTwoIsOpenedAndRemovingTheOtherChangesNothing) {
    const int first = attach();
    const int second = attach();
    const SDL_JoystickID first_id = instance_of(first);
    const SDL_JoystickID second_id = instance_of(second);

    const std::string name = SDL_GameControllerNameForIndex(first);
    ::testing::internal::CaptureStderr();
    open_first(gamepad_);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Gamepad connected: " + name + "\n");
    ASSERT_NE(gamepad_.active, nullptr);
    EXPECT_EQ(active_instance(), first_id);
    EXPECT_TRUE(gamepad_.state.wait_for_neutral);
    // Drains the events already pending, so the next pump sees only what the detach below causes.
    pump();

    ASSERT_EQ(SDL_JoystickDetachVirtual(second), 0) << SDL_GetError();
    EXPECT_FALSE(pump());
    EXPECT_EQ(active_instance(), first_id);

    // Plugged in again while one is in use: still the first.
    attach();
    EXPECT_FALSE(pump());
    EXPECT_EQ(active_instance(), first_id);
    EXPECT_NE(second_id, first_id);
}

TEST_F(Controllers, UnpluggingThePadInUseReportsItAndOpensTheNextAtRest) {
    const int first = attach();
    const int second = attach();
    const std::string second_name = SDL_GameControllerNameForIndex(second);
    open_first(gamepad_);
    pump();
    // Cleared by hand so that the checks below show the unplug itself sets the wait again.
    gamepad_.state.wait_for_neutral = false;

    ::testing::internal::CaptureStderr();
    ASSERT_EQ(SDL_JoystickDetachVirtual(first), 0) << SDL_GetError();
    EXPECT_TRUE(pump());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Gamepad connected: " + second_name + "\n");
    ASSERT_NE(gamepad_.active, nullptr);
    // Detaching index 0 moved the remaining pad from index 1 down to index 0.
    EXPECT_EQ(active_instance(), instance_of(0));  // the other pad, now at index 0
    EXPECT_TRUE(gamepad_.state.wait_for_neutral);

    // Detaching the last pad still reports the unplug, and with no pad left to open, active stays
    // null.
    ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0) << SDL_GetError();
    EXPECT_TRUE(pump());
    EXPECT_EQ(gamepad_.active, nullptr);
}

TEST_F(Controllers, APadPluggedInWithNoneInUseIsOpened) {
    open_first(gamepad_);
    // With no pad attached, open_first opens nothing; the pad attached next is opened by the pump,
    // and that is not reported as an unplug.
    EXPECT_EQ(gamepad_.active, nullptr);
    const int index = attach();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(pump());
    ::testing::internal::GetCapturedStderr();
    ASSERT_NE(gamepad_.active, nullptr);
    EXPECT_EQ(active_instance(), instance_of(index));
}

TEST_F(Controllers, WithoutTheSubsystemNothingIsOpened) {
    attach();
    // Cleared after SetUp set it, so the attached pad is present but must stay closed, and the
    // wait for neutral never starts.
    gamepad_.subsystem = false;
    open_first(gamepad_);
    EXPECT_FALSE(pump());
    EXPECT_EQ(gamepad_.active, nullptr);
    EXPECT_FALSE(gamepad_.state.wait_for_neutral);
}

TEST_F(Controllers, ThePollReadsTheLibrarysButtonsAndStick) {
    const int index = attach();
    SDL_Joystick* joystick = open_joystick(index);
    open_first(gamepad_);
    pump();
    // The virtual pad starts at rest, so this first poll ends the wait and reports no press.
    EXPECT_TRUE(poll(gamepad_).empty());  // at rest: the wait ends
    EXPECT_FALSE(gamepad_.state.wait_for_neutral);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    // -20000 on the left stick's vertical axis is far past the stick's engage point and reads as
    // Facing::Back.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -20000);
    pump();
    const PadPresses pressed = poll(gamepad_);
    // X is set before A, but presses come out in the poll's fixed button order, so A comes first.
    EXPECT_EQ((std::vector<PadButton>(pressed.begin(), pressed.end())),
              (std::vector{PadButton::A, PadButton::X}));
    EXPECT_EQ(gamepad_.state.pad_direction, Facing::Back);
    EXPECT_EQ(read_button(gamepad_, PadButton::A), true);
    EXPECT_EQ(read_button(gamepad_, PadButton::B), false);
}

TEST_F(Controllers, FocusChangesRestThePadAndAnUnfocusedPadIsNotRead) {
    attach();
    open_first(gamepad_);
    pump();
    poll(gamepad_);

    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // A focus event is not an unplug: handle_event returns false, marks the pad unfocused and
    // starts the wait.
    EXPECT_FALSE(handle_event(gamepad_, lost));
    EXPECT_FALSE(gamepad_.state.focused);
    EXPECT_TRUE(gamepad_.state.wait_for_neutral);

    // The pad is at rest: a read would end the wait.
    pump();
    // While unfocused, the poll reads nothing, so even a pad at rest leaves the wait in place.
    EXPECT_TRUE(poll(gamepad_).empty());
    EXPECT_TRUE(gamepad_.state.wait_for_neutral);

    SDL_Event gained = lost;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    EXPECT_FALSE(handle_event(gamepad_, gained));
    EXPECT_TRUE(gamepad_.state.focused);
    // Once focus is back, the first poll of the pad at rest ends the wait.
    poll(gamepad_);
    EXPECT_FALSE(gamepad_.state.wait_for_neutral);
}

TEST_F(Controllers, TheVirtualTestPadBecomesThePadInUseAndItsReleaseUnplugsIt) {
    VirtualPad pad;
    // Each virtual pad call returns std::nullopt when it succeeds.
    ASSERT_EQ(attach_virtual_pad(pad), std::nullopt);
    EXPECT_TRUE(pad.attached);
    ASSERT_NE(pad.joystick, nullptr);
    open_first(gamepad_);  // prints its connection
    ASSERT_EQ(open_virtual_pad(pad, gamepad_), std::nullopt);
    EXPECT_EQ(active_instance(), SDL_JoystickInstanceID(pad.joystick));
    pump();
    // This poll ends the wait for neutral, so the Start press below counts as a new press.
    poll(gamepad_);

    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_START, 1);
    pump();
    const PadPresses pressed = poll(gamepad_);
    EXPECT_EQ((std::vector<PadButton>(pressed.begin(), pressed.end())),
              std::vector{PadButton::Start});

    // Releasing detaches the joystick, so the next pump sees the pad in use unplugged.
    EXPECT_EQ(release_virtual_pad(pad), std::nullopt);
    EXPECT_FALSE(pad.attached);
    EXPECT_TRUE(pump());
    EXPECT_EQ(gamepad_.active, nullptr);
    EXPECT_EQ(release_virtual_pad(pad), std::nullopt);  // a second release is harmless
}

// The mapping puts the given GUID first, then the pad's name, then each control bound to a button
// bN or an axis aN, each entry followed by a comma; b5 is not bound.
TEST(VirtualPadMapping, NamesEveryButtonAndAxis) {
    EXPECT_EQ(virtual_pad_mapping("0123456789abcdef0123456789abcdef"),
              "0123456789abcdef0123456789abcdef,Pelko virtual test pad,a:b0,b:b1,x:b2,y:b3,"
              "back:b4,start:b6,leftstick:b7,rightstick:b8,leftshoulder:b9,rightshoulder:b10,"
              "dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,leftx:a0,lefty:a1,rightx:a2,righty:a3,"
              "lefttrigger:a4,righttrigger:a5,");
}

}  // namespace
}  // namespace pelko
