// SPDX-License-Identifier: MIT
// The pad's hint line and controls guide, pixel for pixel against the strip,
// panel, texts and places each context shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "raster/font.hpp"
#include "draw/pad_hint.hpp"
#include "raster/primitives.hpp"

namespace pelko {
namespace {

// Every pixel that draw_pad_hint does not paint must still hold this value after it runs.
constexpr uint32_t backdrop = 0x00CD00;  // a green frame to draw over

// One context's expected drawing: the hint text with its left x and top y, whether the controls
// guide is drawn over it, and whether the pause line is.
struct HintCase {
    std::string_view text;
    int32_t x;
    int32_t y;
    bool guide;
    bool resume = false;  // the pause panel's line names the pad's Start
};

void fill_backdrop(Framebuffer& fb) {
    std::fill(fb.pixels.begin(), fb.pixels.end(), backdrop);
}

// The guide is a black panel at x 36, y 78, 310 wide and 103 tall, with seven white lines spaced
// 13 rows apart starting at y 83, each at its own x.
void draw_expected_guide(Framebuffer& fb) {
    struct Line {
        std::string_view text;
        int32_t x;
    };
    const std::array<Line, 7> lines{{
        {"DPAD / LEFT STICK: ONE AXIS AT A TIME", 81},
        {"A / CROSS: JUMP (HOLD TO REPEAT)", 96},
        {"B / CIRCLE: TAKE / USE / DROP", 105},
        {"X / SQUARE OR RB: ROTATE SATCHEL", 96},
        {"Y / TRIANGLE: MAP   LB: STORY", 105},
        {"START: PAUSE   VIEW/BACK: HELP", 102},
        {"A / B: CLOSE THIS GUIDE", 123},
    }};
    fill_rect(fb, 36, 78, 310, 103, 0x000000);
    int32_t y = 83;
    for (const Line& line : lines) {
        draw_text(fb, line.text, line.x, y, 0xFFFFFF);
        y += 13;
    }
}

TEST(PadHint, EachContextDrawsItsLineAndTheGuideWhereItBelongs) {
    // The array index is the PadContext value, so the rows follow the enum's order; the play line
    // appears three times: plain, with the guide, and with both the guide and the pause line.
    const std::array<HintCase, 9> cases{{
        {"PAD A: BEGIN   B: CONTROLS", 114, 217, false},
        {"PAD A/B: CLOSE CONTROLS", 123, 217, true},
        {"A JUMP  B USE  X/RB ROTATE  Y MAP  START PAUSE", 54, 244, false},
        {"A JUMP  B USE  X/RB ROTATE  Y MAP  START PAUSE", 54, 244, true},
        {"A JUMP  B USE  X/RB ROTATE  Y MAP  START PAUSE", 54, 244, true, true},
        {"PAD A/B: CLOSE    Y: MAP    LB: STORY", 81, 244, false},
        {"DPAD / STICK: CHAPTER    A/B: CLOSE", 87, 244, false},
        {"A: CREDITS / NEXT  B: TITLE  START: PAUSE", 69, 237, false},
        {"A: TITLE    X: PLAY AGAIN    Y: CREDITS", 75, 237, false},
    }};
    for (std::size_t context = 0; context < cases.size(); ++context) {
        SCOPED_TRACE("context " + std::to_string(context));
        const HintCase& c = cases[context];
        Framebuffer expected;
        fill_backdrop(expected);
        // The strip starts one row above the text and is 10 rows tall: for y 244 it covers rows
        // 243 to 252, and x 12 to 371.
        fill_rect(expected, 12, c.y - 1, 360, 10, 0x000000);
        draw_text(expected, c.text, c.x, c.y, 0x00FFFF);
        if (c.guide) draw_expected_guide(expected);
        if (c.resume) {
            fill_rect(expected, 35, 70, 315, 8, 0x000000);
            draw_text(expected, "PRESS START TO GO ON", 132, 71, 0x00FF00);
        }

        Framebuffer fb;
        fill_backdrop(fb);
        draw_pad_hint(fb, static_cast<PadContext>(context));
        // Comparing whole frames also checks that nothing outside the strip, guide and pause line
        // was changed.
        EXPECT_TRUE(fb.pixels == expected.pixels);
    }
}

TEST(PadHint, TheStripIsBlackBehindTheTextAndTheRestIsUntouched) {
    // Pixels are stored row by row, 384 to a row, as the indexes below use.
    Framebuffer fb;
    fill_backdrop(fb);
    draw_pad_hint(fb, PadContext::Play);
    // The strip spans x 12..371 and y 243..252; the text starts at x 54.
    EXPECT_EQ(fb.pixels[243 * 384 + 12], 0x000000u);
    EXPECT_EQ(fb.pixels[252 * 384 + 371], 0x000000u);
    // One row above and below the strip, and one column left and right of it, keep the backdrop.
    EXPECT_EQ(fb.pixels[242 * 384 + 12], backdrop);
    EXPECT_EQ(fb.pixels[253 * 384 + 12], backdrop);
    EXPECT_EQ(fb.pixels[243 * 384 + 11], backdrop);
    EXPECT_EQ(fb.pixels[243 * 384 + 372], backdrop);
    // The panel of the guide is not drawn in plain play.
    EXPECT_EQ(fb.pixels[100 * 384 + 40], backdrop);
}

TEST(PadHint, AnUnknownContextDrawsNothing) {
    Framebuffer fb;
    fill_backdrop(fb);
    // 9 is one past the nine contexts tested above and 255 is far out of range; neither may draw
    // anything.
    draw_pad_hint(fb, static_cast<PadContext>(9));
    draw_pad_hint(fb, static_cast<PadContext>(255));
    // ASSERT stops at the first changed pixel instead of reporting every one.
    for (const uint32_t pixel : fb.pixels) ASSERT_EQ(pixel, backdrop);
}

}  // namespace
}  // namespace pelko
