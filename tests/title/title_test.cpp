// SPDX-License-Identifier: MIT
// The title screen: its clock, the prompt's blink, the music setting, the
// controls page, the logo and the standing hero, and that only what should
// move does.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "sprites/hero.hpp"
#include "support/pixel_hash.hpp"
#include "support/screen_probe.hpp"
#include "title/title.hpp"

namespace pelko {
namespace {

constexpr uint32_t black = 0x000000, blue = 0x0000CD, red = 0xFF0000, yellow = 0xFFFF00,
                   cyan = 0x00FFFF, white = 0xFFFFFF;

uint32_t at(const Framebuffer& fb, int32_t x, int32_t y) {
    return fb.pixels[y * screen_width + x];
}

Framebuffer title_at(float t, bool guide = false, int volume = 30, bool muted = false) {
    Framebuffer fb;
    draw_title(fb, t, guide, volume, muted);
    return fb;
}

TEST(TitleClock, StepsTwelveTimesASecondAndDerivesItsMotions) {
    struct Case {
        float t;
        int64_t frame;
        int32_t swing, drop;
        int64_t water;
    };
    // Values worked by hand: swing = 2 trunc(round(sin(1.8 Tq))), drop = trunc(8 sin(1.3 Tq) + 8).
    constexpr std::array<Case, 7> cases{{
        {.t = 0.0f, .frame = 0, .swing = 0, .drop = 8, .water = 0},
        {.t = 0.0833f, .frame = 0, .swing = 0, .drop = 8, .water = 0},  // just short of 1/12
        {.t = 0.5f, .frame = 6, .swing = 2, .drop = 12, .water = 3},    // sin 0.9 = 0.78
        {.t = 1.0f, .frame = 12, .swing = 2, .drop = 15, .water = 6},   // 8 sin 1.3 = 7.71
        {.t = 2.5f, .frame = 30, .swing = -2, .drop = 7, .water = 15},  // sin 4.5 = -0.98, sin 3.25
                                                                        // = -0.11
        {.t = 2.54f, .frame = 30, .swing = -2, .drop = 7, .water = 15},  // same step as 2.5
        {.t = 3.5f, .frame = 42, .swing = 0, .drop = 0, .water = 21},    // sin 6.3 = 0.017
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const TitleClock clock = title_clock(c.t);
        EXPECT_EQ(clock.frame, c.frame);
        EXPECT_FLOAT_EQ(clock.time, static_cast<float>(c.frame) / 12.0f);
        EXPECT_EQ(clock.bell_swing, c.swing);
        EXPECT_EQ(clock.spider_drop, c.drop);
        EXPECT_EQ(clock.water_step, c.water);
    }
}

TEST(TitleClock, EveryPreviewTimeLandsOnItsOwnStep) {
    // The preview draws step n at n / 12 s; a product computed in double would
    // fall just short of n for a third of them.
    for (int n = 0; n < 1000; ++n) {
        EXPECT_EQ(title_clock(static_cast<float>(n) / 12.0f).frame, n) << n;
    }
}

TEST(Title, StartPromptBlinksWhiteForTheLastQuarterOfEveryTwoSeconds) {
    struct Case {
        float t;
        uint32_t colour;
    };
    constexpr std::array<Case, 5> cases{{{0.0f, yellow},
                                         {17.0f / 12.0f, yellow},
                                         {1.5f, white},
                                         {23.0f / 12.0f, white},
                                         {2.0f, yellow}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(
            test::find_text(title_at(c.t), "PRESS SPACE OR ENTER TO BEGIN", 105, 217, c.colour)
                .all());
    }
}

TEST(Title, MusicSettingShowsOffWhenMutedElseThePercentage) {
    EXPECT_EQ(music_setting_text(100, true), "MUSIC OFF");
    EXPECT_EQ(music_setting_text(0, true), "MUSIC OFF");
    EXPECT_EQ(music_setting_text(100, false), "MUSIC 100%");
    EXPECT_EQ(music_setting_text(30, false), "MUSIC 30%");
    EXPECT_EQ(music_setting_text(0, false), "MUSIC 0%");

    EXPECT_TRUE(
        test::find_text(title_at(0.0f, false, 100, true), "MUSIC OFF", 143, 234, cyan).all());
    const Framebuffer loud = title_at(0.0f, false, 100, false);
    EXPECT_TRUE(test::find_text(loud, "MUSIC 100%", 143, 234, cyan).all());
    // Nothing else of the setting's line but those characters is lit.
    int lit = 0;
    for (int32_t y = 234; y < 241; ++y) {
        for (int32_t x = 143; x < 143 + 6 * 10; ++x) lit += at(loud, x, y) != black;
    }
    EXPECT_EQ(static_cast<std::size_t>(lit), test::text_pixels("MUSIC 100%", 143, 234).size());
}

TEST(Title, ControlsPageCoversOnlyItsBox) {
    const Framebuffer plain = title_at(0.75f);
    const Framebuffer guide = title_at(0.75f, true);
    for (int32_t y = 0; y < screen_height; ++y) {
        for (int32_t x = 0; x < screen_width; ++x) {
            const bool in_box = x >= 47 && x <= 337 && y >= 103 && y <= 194;
            if (!in_box) {
                ASSERT_EQ(at(guide, x, y), at(plain, x, y)) << x << "," << y;
            }
        }
    }
    for (int32_t x = 47; x <= 337; ++x) {
        EXPECT_EQ(at(guide, x, 103), cyan);
        EXPECT_EQ(at(guide, x, 194), cyan);
    }
    EXPECT_EQ(at(guide, 50, 150), black);  // the tree's trunk is hidden under the page
    EXPECT_TRUE(test::find_text(guide, "ARROWS / WASD    MOVE", 63, 112, white).all());
    EXPECT_TRUE(test::find_text(guide, "TAB              ROTATE SATCHEL", 63, 151, white).all());
    EXPECT_TRUE(
        test::find_text(guide, "F1 MAP  F2 PIXELS  F3 STORY  F11 FULL SCREEN", 63, 164, cyan)
            .all());
    EXPECT_TRUE(test::find_text(guide, "P PAUSE   H CLOSE THIS GUIDE", 63, 177, cyan).all());
}

TEST(Title, LogoLettersAreTheFontsGlyphsAsLeaningBlocks) {
    // Each set pixel of the glyphs of "PELKO" is an 8 x 8 block, leaning 2 px
    // per row. The K alone differs from the font: in its top three rows the
    // upper arm is two cells thick, each arm cell doubled to its left, so that
    // the arm's blocks touch.
    Framebuffer logo;
    draw_logo(logo, 40, 60, yellow);
    const std::string word = "PELKO";
    for (int k = 0; k < 5; ++k) {
        // The letter as the font writes it at (0, 0): glyph pixel (c, j) is pixel (c, j).
        const auto glyph = test::text_pixels(word.substr(k, 1), 0, 0);
        const auto in_font = [&glyph](int32_t c, int32_t j) {
            return std::find(glyph.begin(), glyph.end(), std::pair<int32_t, int32_t>{c, j}) !=
                   glyph.end();
        };
        for (int32_t j = 0; j < 7; ++j) {
            for (int32_t c = 0; c < 5; ++c) {
                const bool thick_arm = word[k] == 'K' && j <= 2 && c >= 1 && in_font(c + 1, j);
                const bool set = in_font(c, j) || thick_arm;
                const int32_t bx = 40 + 48 * k + 12 + 8 * c - 2 * j, by = 60 + 8 * j;
                SCOPED_TRACE(testing::Message() << word[k] << " " << c << "," << j);
                EXPECT_EQ(at(logo, bx, by) == yellow, set);
                EXPECT_EQ(at(logo, bx + 7, by + 7) == yellow, set);
            }
        }
    }
}

// The K is one piece: every yellow pixel between the L and the O joins its
// stem, so no block of its arms stands loose the way a one-cell arm leaning
// against the logo's slant would. Blocks touch along an edge, not a corner.
TEST(Title, TheLogosKIsOnePiece) {
    constexpr int32_t x0 = 40, y0 = 60;
    Framebuffer logo;
    draw_logo(logo, x0, y0, yellow);
    // The K is the fourth letter, 48 pixels a letter; its stem's lowest block
    // starts 12 pixels in, less the lean of six rows.
    const int32_t left = x0 + 48 * 3, right = x0 + 48 * 4;  // the O starts further right
    const int32_t seed_x = left + 12 - 2 * 6, seed_y = y0 + 8 * 6;
    ASSERT_EQ(at(logo, seed_x, seed_y), yellow);
    std::vector<bool> reached(logo.pixels.size(), false);
    std::vector<std::pair<int32_t, int32_t>> open{{seed_x, seed_y}};
    reached[static_cast<std::size_t>(seed_y * screen_width + seed_x)] = true;
    while (!open.empty()) {
        const auto [px, py] = open.back();
        open.pop_back();
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const int32_t nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= screen_width || ny >= screen_height) continue;
            const auto n = static_cast<std::size_t>(ny * screen_width + nx);
            if (reached[n] || logo.pixels[n] != yellow) continue;
            reached[n] = true;
            open.push_back({nx, ny});
        }
    }
    int loose = 0, joined = 0;
    for (int32_t y = 0; y < screen_height; ++y) {
        for (int32_t x = left; x < right - 2; ++x) {
            if (at(logo, x, y) != yellow) continue;
            const bool on = reached[static_cast<std::size_t>(y * screen_width + x)];
            joined += on ? 1 : 0;
            loose += on ? 0 : 1;
        }
    }
    EXPECT_GT(joined, 0);
    EXPECT_EQ(loose, 0);
}

TEST(Title, NoGlintAtTheStartAndABandAcrossTheFaceLater) {
    auto white_in_logo = [](const Framebuffer& fb) {
        int n = 0;
        for (int32_t y = 29; y <= 84; ++y) {
            for (int32_t x = 65; x <= 321; ++x) n += at(fb, x, y) == white;
        }
        return n;
    };
    EXPECT_EQ(white_in_logo(title_at(0.0f)), 0);
    // Step 50: the band's centre runs through x = 100 - y div 2, over the P.
    const Framebuffer fb = title_at(50.0f / 12.0f);
    EXPECT_GT(white_in_logo(fb), 0);
    for (int32_t y = 29; y <= 84; ++y) {
        for (int32_t x = 65; x <= 321; ++x) {
            const int32_t d = y / 2 + (x - 65) - 150 + 115;
            if (at(fb, x, y) == white) {
                EXPECT_LE(std::abs(d), 2) << x << "," << y;
            }
        }
    }
}

TEST(Title, HeroStandsLargeWithHisFeetOnRow187) {
    const Framebuffer fb = title_at(0.0f);
    const HeroSprite front = hero_frame(0);  // a new game's hero turned to the viewer
    ASSERT_EQ(front.height, 21);
    for (int r = 0; r < front.height; ++r) {
        for (int c = 0; c < sprite_size; ++c) {
            const uint8_t cell = front.at(r, c);
            if (cell == cell_empty) continue;
            const uint32_t colour = cell == cell_outline ? black : white;
            const int32_t x = 125 + 3 * c, y = 188 + 3 * (r - 21);
            SCOPED_TRACE(testing::Message() << r << "," << c);
            EXPECT_EQ(at(fb, x, y), colour);
            EXPECT_EQ(at(fb, x + 2, y + 2), colour);
        }
    }
}

// Everything but the stars, the glint, the sea, the spider, the bell with its
// twinkles and the prompt stays put through the whole six-second preview.
TEST(Title, OnlyTheAnimatedPartsMove) {
    std::vector<bool> may_move(screen_pixels, false);
    auto allow = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t x = x0; x <= x1; ++x) may_move[y * screen_width + x] = true;
        }
    };
    auto allow_plus = [&](int32_t x, int32_t y) {
        allow(x - 2, y, x + 2, y);
        allow(x, y - 2, x, y + 2);
    };
    for (int32_t i = 0; i < 34; ++i) allow_plus(18 + (71 * i) % 348, 99 + (29 * i) % 78);
    allow(65, 29, 321, 84);     // glint over the logo
    allow(216, 178, 233, 194);  // sea
    allow(75, 125, 93, 165);    // spider and thread
    allow(208, 121, 240, 162);  // bell
    allow_plus(205, 124);
    allow_plus(246, 138);
    allow_plus(203, 161);
    allow(105, 217, 278, 223);  // prompt

    const Framebuffer first = title_at(0.0f);
    for (int n = 1; n < 72; ++n) {
        const Framebuffer fb = title_at(static_cast<float>(n) / 12.0f);
        int stray = 0;
        for (int i = 0; i < screen_pixels; ++i)
            stray += !may_move[i] && fb.pixels[i] != first.pixels[i];
        EXPECT_EQ(stray, 0) << "step " << n;
    }
    // The frame and stripes in particular.
    EXPECT_EQ(at(first, 8, 8), blue);
    EXPECT_EQ(at(first, 375, 247), blue);
    EXPECT_EQ(at(first, 15, 9), red);
}

// Frames looked at as pictures; a change to any pixel shows here.
TEST(Title, GoldenFrames) {
    struct Case {
        float t;
        bool guide;
        int volume;
        bool muted;
        uint64_t hash;
    };
    const std::array<Case, 4> cases{{
        {0.0f, false, 30, false, 15213495496855965502u},
        {50.0f / 12.0f, false, 30, false, 10216888426346234859u},
        {1.5f, false, 100, true, 17638029981409293043u},
        {0.0f, true, 100, false, 7910501771763468171u},
    }};
    for (const Case& c : cases) {
        const std::string label = "at-" + std::to_string(c.t) + (c.guide ? "-guide" : "") +
                                  "-volume-" + std::to_string(c.volume) + (c.muted ? "-muted" : "");
        EXPECT_TRUE(
            test::frame_is_golden(title_at(c.t, c.guide, c.volume, c.muted), c.hash, label));
    }
}

}  // namespace
}  // namespace pelko
