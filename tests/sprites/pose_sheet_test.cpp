// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "sprites/hero.hpp"
#include "sprites/pose_sheet.hpp"
#include "support/pixel_hash.hpp"

namespace pelko {
namespace {

int count_colour(const Framebuffer& fb, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                 uint32_t colour) {
    int n = 0;
    for (int32_t y = std::max(y0, 0); y <= std::min(y1, screen_height - 1); ++y) {
        for (int32_t x = std::max(x0, 0); x <= std::min(x1, screen_width - 1); ++x) {
            n += fb.pixels[y * screen_width + x] == colour;
        }
    }
    return n;
}

// The sheets are written next to the tests so that the art can be looked at.
// Each file must hold exactly the sheet as drawn, and the sheets stay as they
// were when last looked at: a change to any pose moves the golden hash.
TEST(PoseSheet, WritesTheThreeSheetsAsLookedAt) {
    struct Case {
        PoseSheet kind;
        const char* file;
        uint64_t golden;
    };
    constexpr std::array<Case, 3> cases{{
        {PoseSheet::Walk, "walk-poses.bmp", 0xD302F347EE807822ull},
        {PoseSheet::Tumble, "tumble-poses.bmp", 0xBC71D936B53BA1FFull},
        {PoseSheet::Snorkel, "snorkel-poses.bmp", 0x049048F2351938E0ull},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Framebuffer fb = draw_pose_sheet(c.kind);
        ASSERT_EQ(save_bmp(fb, c.file), std::nullopt);
        EXPECT_EQ(test::bmp_pixel_hash(c.file), test::pixel_hash(fb));
        EXPECT_TRUE(test::frame_is_golden(fb, c.golden, c.file));
    }
}

TEST(PoseSheet, DirectionSheetsDrawAHeroAboveEachLine) {
    for (PoseSheet kind : {PoseSheet::Walk, PoseSheet::Tumble}) {
        const Framebuffer fb = draw_pose_sheet(kind);
        // Headings and labels in their colours.
        EXPECT_GT(count_colour(fb, 0, 10, 383, 16, 0x00FFFF), 100);
        EXPECT_GT(count_colour(fb, 5, 45, 34, 51, 0xFFFF00), 10);
        for (int r = 0; r < 4; ++r) {
            for (int p = 0; p < 8; ++p) {
                SCOPED_TRACE(testing::Message() << "row " << r << " pose " << p);
                const int32_t x = 66 + 42 * p, y = 46 * r + 57;
                // The hero stands on y: his cells fill rows y - 24 .. y - 1.
                EXPECT_GT(count_colour(fb, x - 12, y - 24, x + 11, y - 1, 0xFFFFFF), 40);
                // The blue line two rows below the feet, where no hero reaches.
                EXPECT_EQ(count_colour(fb, 54 + 42 * p, y + 2, 78 + 42 * p, y + 2, 0x0000CD), 25);
                EXPECT_GT(count_colour(fb, 64 + 42 * p, y + 7, 69 + 42 * p, y + 13, 0x00FF00), 3);
            }
        }
    }
}

TEST(PoseSheet, SnorkelSheetWearsGogglesInEveryPose) {
    const Framebuffer fb = draw_pose_sheet(PoseSheet::Snorkel);
    for (int r = 0; r < 4; ++r) {
        for (int j = 0; j < 6; ++j) {
            SCOPED_TRACE(testing::Message() << "row " << r << " pose " << j);
            const int32_t x = 86 + 49 * j, y = 48 * r + 64;
            // Seen edge-on (a quarter turn) the goggles squash to a line, so only a few cells.
            EXPECT_GT(count_colour(fb, x - 20, y - 45, x + 20, y + 8, 0xFFFF00), 3);
            EXPECT_GT(count_colour(fb, x - 12, y - 24, x + 11, y - 1, 0xFFFFFF), 20);
        }
    }
}

}  // namespace
}  // namespace pelko
