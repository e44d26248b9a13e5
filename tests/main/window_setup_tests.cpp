// SPDX-License-Identifier: MIT
// What the window's start-up decides from the display: the size and place
// the window opens at, and the refusal of a video driver that shows nothing.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "main/window_setup.hpp"

namespace pelko {
namespace {

TEST(FirstWindowArea, TheLargestWholeMultipleThatFitsUpToThree) {
    struct Case {
        const char* what;
        ScreenArea usable;
        ScreenArea window;
    };
    // The picture is 384 by 256, the size of the last case, so a 1920 by 1050 area fits four whole
    // multiples in height. That is capped at three, giving 1152 by 768, centred at (1920 − 1152) /
    // 2 = 384 and (1050 − 768) / 2 = 141. The offsets are added to the area's own x and y, as the
    // side-panel and second-display cases show.
    const std::array<Case, 8> cases{{
        {"a large desktop", {0, 0, 1920, 1050}, {384, 141, 1152, 768}},
        {"exactly three times", {0, 0, 1152, 768}, {0, 0, 1152, 768}},
        {"a 1366 x 768 laptop under its panel", {0, 0, 1366, 738}, {299, 113, 768, 512}},
        {"a 1024 x 600 netbook", {0, 0, 1024, 600}, {128, 44, 768, 512}},
        {"a panel on the left", {64, 0, 1216, 1024}, {96, 128, 1152, 768}},
        {"a second display to the right", {1920, 0, 1280, 1024}, {1984, 128, 1152, 768}},
        {"a 640 x 480 screen", {0, 0, 640, 480}, {128, 112, 384, 256}},
        {"smaller than the picture: the picture's size at the area's corner",
         {0, 0, 320, 200},
         {0, 0, 384, 256}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenArea window = first_window_area(c.usable);
        EXPECT_EQ(window.x, c.window.x);
        EXPECT_EQ(window.y, c.window.y);
        EXPECT_EQ(window.width, c.window.width);
        EXPECT_EQ(window.height, c.window.height);
    }
}

// Drivers that show nothing are refused, unless the requested driver list names them. A request
// for another driver, such as offscreen when the driver is dummy, does not count.
TEST(UnseenDriver, RefusedUnlessAskedFor) {
    struct Case {
        const char* driver;
        const char* requested;  // SDL_VIDEODRIVER
        bool refused;
    };
    const std::array<Case, 9> cases{{
        {"x11", nullptr, false},
        {"wayland", nullptr, false},
        {"offscreen", nullptr, true},
        {"dummy", nullptr, true},
        {"evdev", nullptr, true},
        {"offscreen", "offscreen", false},
        {"offscreen", "x11,OffScreen", false},  // a list; names match in any case
        {"offscreen", "x11", true},
        {"dummy", "offscreen", true},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + " asked " + (c.requested ? c.requested : "(none)"));
        // The last two arguments are the DISPLAY and WAYLAND_DISPLAY values. Null here means
        // neither is set.
        EXPECT_EQ(unseen_driver_refusal(c.driver, c.requested, nullptr, nullptr).has_value(),
                  c.refused);
    }
}

TEST(UnseenDriver, TheRefusalNamesTheDisplaysAndTheWayOut) {
    // With null display values, each variable is named as "not set" in the message.
    EXPECT_EQ(unseen_driver_refusal("offscreen", nullptr, nullptr, nullptr),
              "No display to show the game on (DISPLAY not set, WAYLAND_DISPLAY not set): the "
              "media library fell back to its offscreen video driver, which shows nothing. "
              "SDL_VIDEODRIVER=offscreen runs the game unseen on purpose");
    // An empty request string still refuses, and set display values are quoted as they are.
    const auto dead = unseen_driver_refusal("dummy", "", ":99", "wayland-0");
    ASSERT_TRUE(dead.has_value());
    // Only the opening is pinned here. The rest of the message is left free.
    EXPECT_TRUE(dead->starts_with(
        "No display to show the game on (DISPLAY :99, WAYLAND_DISPLAY wayland-0): the media "
        "library fell back to its dummy video driver"))
        << *dead;
}

}  // namespace
}  // namespace pelko
