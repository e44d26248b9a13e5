// SPDX-License-Identifier: MIT
// The pad's poll from recorded readings, without the media library: the stick
// hysteresis, the direction pad over the stick, new presses and their order,
// and the wait for the pad to come to rest.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "gamepad/pad_state.hpp"

namespace pelko {
namespace {

// A pad that has come to rest and is being read.
PadState ready_pad() {
    PadState pad;
    pad.wait_for_neutral = false;
    return pad;
}

PadReading stick_at(int32_t x, int32_t y) {
    return {.x = x, .y = y};
}

PadReading with_buttons(std::initializer_list<PadButton> down, int32_t x = 0, int32_t y = 0) {
    PadReading reading{.x = x, .y = y};
    for (const PadButton button : down) reading.buttons[button_slot(button)] = true;
    return reading;
}

std::vector<PadButton> listed(const PadPresses& presses) {
    return {presses.begin(), presses.end()};
}

struct StickStep {
    int32_t x;
    int32_t y;
    Facing expected;
};

struct StickCase {
    const char* name;
    std::vector<StickStep> steps;  // polled in order from a pad at rest
};

TEST(Stick, EngagesAt10000HoldsTo7000AndAnAxisGivesWayOnlyToALeadAbove4500) {
    const std::array<StickCase, 8> cases{{
        {.name = "engage and release on one axis",
         .steps = {{8000, 0, Facing::None},
                   {10000, 0, Facing::Right},
                   {7500, 0, Facing::Right},
                   {7000, 0, Facing::Right},
                   {6999, 0, Facing::None}}},
        {.name = "held across until the other axis leads by more than 4500",
         .steps = {{12000, 0, Facing::Right},
                   {12000, 15000, Facing::Right},
                   {12000, 16500, Facing::Right},
                   {12000, 17000, Facing::Front}}},
        {.name = "held vertical on a diagonal",
         .steps = {{0, -12000, Facing::Back}, {-9000, -9000, Facing::Back}}},
        {.name = "a diagonal tie from rest goes across", .steps = {{-10000, -10000, Facing::Left}}},
        {.name = "vertical gives way to a lead above 4500",
         .steps = {{0, 12000, Facing::Front},
                   {16500, 12000, Facing::Front},
                   {16501, 12000, Facing::Right}}},
        {.name = "a held axis below 7000 no longer holds",
         .steps = {{12000, 0, Facing::Right}, {6000, 8000, Facing::Front}}},
        {.name = "below 10000 from rest is nothing, even on both axes",
         .steps = {{9999, -9999, Facing::None}, {-9999, 9999, Facing::None}}},
        {.name = "the extremes of the axes",
         .steps = {{-32768, 0, Facing::Left},
                   {0, 0, Facing::None},
                   {0, 32767, Facing::Front},
                   {0, -32768, Facing::Back}}},
    }};
    for (const StickCase& c : cases) {
        SCOPED_TRACE(c.name);
        PadState pad = ready_pad();
        for (const StickStep& step : c.steps) {
            SCOPED_TRACE(std::to_string(step.x) + ", " + std::to_string(step.y));
            EXPECT_TRUE(poll(pad, stick_at(step.x, step.y)).empty());
            EXPECT_EQ(pad.stick_direction, step.expected);
            EXPECT_EQ(pad.pad_direction, step.expected);
        }
    }
}

TEST(DirectionPad, TheNewestHeldPadDirectionWinsOverTheStick) {
    PadState pad = ready_pad();
    poll(pad, stick_at(20000, 0));
    ASSERT_EQ(pad.pad_direction, Facing::Right);

    // Pad up over the stick, then pad left over pad up.
    poll(pad, with_buttons({PadButton::DpadUp}, 20000, 0));
    EXPECT_EQ(pad.pad_direction, Facing::Back);
    EXPECT_EQ(pad.stick_direction, Facing::Right);  // the stick is still read
    poll(pad, with_buttons({PadButton::DpadUp, PadButton::DpadLeft}, 20000, 0));
    EXPECT_EQ(pad.pad_direction, Facing::Left);

    // Letting go hands back to what is still held, last to the stick.
    poll(pad, with_buttons({PadButton::DpadUp}, 20000, 0));
    EXPECT_EQ(pad.pad_direction, Facing::Back);
    poll(pad, stick_at(20000, 0));
    EXPECT_EQ(pad.pad_direction, Facing::Right);
    EXPECT_TRUE(pad.held_dpad.empty());
}

TEST(DirectionPad, PadButtonsAreDirectionsNotPresses) {
    PadState pad = ready_pad();
    const auto pressed = poll(pad, with_buttons({PadButton::DpadUp, PadButton::DpadDown,
                                                 PadButton::DpadLeft, PadButton::DpadRight}));
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(pad.held_dpad.size(), 4u);
}

TEST(Presses, NewButtonsComeInTheFixedOrderOncePerPress) {
    PadState pad = ready_pad();
    EXPECT_EQ(listed(poll(pad, with_buttons({PadButton::X, PadButton::A}))),
              (std::vector{PadButton::A, PadButton::X}));
    // Held buttons are not new; a newly added one is.
    EXPECT_EQ(listed(poll(pad, with_buttons({PadButton::X, PadButton::A, PadButton::Start}))),
              (std::vector{PadButton::Start}));
    EXPECT_TRUE(poll(pad, with_buttons({PadButton::X, PadButton::A, PadButton::Start})).empty());
    // Released and pressed again: new again.
    poll(pad, PadReading{});
    PadReading all;
    all.buttons.fill(true);
    EXPECT_EQ(listed(poll(pad, all)),
              (std::vector{PadButton::A, PadButton::B, PadButton::X, PadButton::Y, PadButton::Back,
                           PadButton::Start, PadButton::LeftShoulder, PadButton::RightShoulder,
                           PadButton::LeftStick, PadButton::RightStick}));
    EXPECT_TRUE(held(pad, PadButton::RightStick));
}

TEST(Neutral, AResetPadCountsNothingUntilStickAndButtonsAreAtRest) {
    PadState pad = ready_pad();
    poll(pad, with_buttons({PadButton::A, PadButton::DpadLeft}, 20000, 0));
    reset(pad);
    EXPECT_TRUE(pad.wait_for_neutral);
    EXPECT_EQ(pad.pad_direction, Facing::None);
    EXPECT_TRUE(pad.held_dpad.empty());
    EXPECT_FALSE(held(pad, PadButton::A));

    const std::array<PadReading, 4> not_at_rest{
        with_buttons({PadButton::A}),
        with_buttons({PadButton::RightStick}),
        stick_at(7000, 0),
        stick_at(0, -7000),
    };
    for (const PadReading& reading : not_at_rest) {
        EXPECT_TRUE(poll(pad, reading).empty());
        EXPECT_TRUE(pad.wait_for_neutral);
        EXPECT_FALSE(held(pad, PadButton::A));  // buttons are not taken while waiting
        EXPECT_EQ(pad.pad_direction, Facing::None);
    }
    // At rest within +-6999: the wait ends, and that poll still reports nothing.
    EXPECT_TRUE(poll(pad, stick_at(-6999, 6999)).empty());
    EXPECT_FALSE(pad.wait_for_neutral);
    EXPECT_EQ(listed(poll(pad, with_buttons({PadButton::A}))), std::vector{PadButton::A});
}

TEST(Neutral, AButtonHeldThroughTheWaitIsNewOnceTheWaitEnds) {
    // The wait ends with every button up, so a press after it is always new.
    PadState pad;
    reset(pad);
    poll(pad, with_buttons({PadButton::B}));
    poll(pad, PadReading{});
    EXPECT_EQ(listed(poll(pad, with_buttons({PadButton::B}))), std::vector{PadButton::B});
}

TEST(Focus, AnUnfocusedPadReadsNothingAndChangesNothing) {
    PadState pad = ready_pad();
    pad.focused = false;
    EXPECT_TRUE(poll(pad, with_buttons({PadButton::A}, 20000, 0)).empty());
    EXPECT_FALSE(held(pad, PadButton::A));
    EXPECT_EQ(pad.pad_direction, Facing::None);
}

}  // namespace
}  // namespace pelko
