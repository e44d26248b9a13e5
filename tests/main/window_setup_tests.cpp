// What the window's start-up decides from the display: the size and place
// the window opens at.
#include <gtest/gtest.h>

#include <array>

#include "main/window_setup.hpp"

namespace pelko {
namespace {

TEST(FirstWindowArea, TheLargestWholeMultipleThatFitsUpToThree) {
    struct Case {
        const char* what;
        ScreenArea usable;
        ScreenArea window;
    };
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

}  // namespace
}  // namespace pelko
