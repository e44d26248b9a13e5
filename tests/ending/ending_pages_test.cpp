// SPDX-License-Identifier: MIT
// The ending's later pages: the credits roll at its edges, the results
// figures, the pause box, and golden frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "ending/ending.hpp"
#include "ending_probe.hpp"
#include "sim/start_states.hpp"
#include "sprites/hero.hpp"
#include "support/pixel_hash.hpp"
#include "support/screen_probe.hpp"

namespace pelko {
namespace {

using test::at, test::ending_at, test::expect_standing_egg;
using test::black, test::blue, test::yellow, test::cyan, test::magenta, test::white;

// The roll as the game has it, row by row: the opening line, "MARROWIND" and
// the closing thanks word for word, each row's colour, the spacers, and our
// own wording for who made the story, the art, the sound and the program and
// with which tools.
TEST(CreditsRoll, HasTheRowsColoursAndSpacersOfTheRoll) {
    const auto& rows = credit_rows();
    ASSERT_EQ(rows.size(), 32u);
    constexpr std::array<int, 8> spacers{2, 6, 11, 15, 20, 24, 27, 30};
    for (int k = 0; k < 32; ++k) {
        SCOPED_TRACE(k);
        const bool spacer = std::find(spacers.begin(), spacers.end(), k) != spacers.end();
        EXPECT_EQ(rows[k].text.empty(), spacer);
        for (const char ch : rows[k].text) {
            // Capitals, digits, spaces and the signs the font draws.
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(ch)) ||
                        std::isdigit(static_cast<unsigned char>(ch)) ||
                        std::string_view(" !'+-./:?").find(ch) != std::string_view::npos)
                << ch;
        }
        EXPECT_LE(rows[k].text.size(), 60u);  // within the side rules
    }
    struct Row {
        std::string_view text;
        uint32_t colour;  // of no account for a spacer, which draws nothing
    };
    constexpr std::array<Row, 32> roll{{
        {"PELKO / MARROWIND", yellow},
        {"AN EGG'S ADVENTURE IN DEPTH", white},
        {"", 0},
        {"STORY AND WORLD", cyan},
        {"STORY AND THIRTY SCENES: THE MARROWIND TEAM", white},
        {"THE PUZZLE CHAIN: THE MARROWIND TEAM", white},
        {"", 0},
        {"PIXEL ART AND ANIMATION", cyan},
        {"PELKO'S POSES: THE MARROWIND TEAM", white},
        {"SCENES AND CREATURES: THE MARROWIND TEAM", white},
        {"TITLE ART: THE MARROWIND TEAM", white},
        {"", 0},
        {"MUSIC AND SOUND", cyan},
        {"THE MARROWIND TUNE: THE MARROWIND TEAM", white},
        {"TWELVE SOUND EFFECTS: THE MARROWIND TEAM", white},
        {"", 0},
        {"PROGRAMMING", cyan},
        {"ENGINE AND SIMULATION: THE MARROWIND TEAM", white},
        {"SOFTWARE RENDERER: THE MARROWIND TEAM", white},
        {"TESTS: THE MARROWIND TEAM", white},
        {"", 0},
        {"MARROWIND", cyan},
        {"MADE BY", cyan},
        {"THE MARROWIND TEAM", yellow},
        {"", 0},
        {"THIRTY SCENES. TWENTY-SIX PUZZLES. THIRTY GOLD COINS.", white},
        {"BUILT WITH SDL2/CMAKE/G++/FMT/GOOGLETEST/GOOGLE BENCHMARK", white},
        {"", 0},
        {"FOR THE PLAYERS OF 8-BIT HOME COMPUTERS", cyan},
        {"AND FOR EVERY NEW PLAYER", white},
        {"", 0},
        {"THANK YOU FOR PLAYING", yellow},
    }};
    for (int k = 0; k < 32; ++k) {
        EXPECT_EQ(rows[k].text, roll[k].text) << "row " << k;
        if (!roll[k].text.empty()) {
            EXPECT_EQ(rows[k].colour, roll[k].colour) << "row " << k;
        }
    }
}

TEST(CreditsRoll, RowsShowOnlyBetweenRows42And158) {
    struct Case {
        float e;
        int row;
        int32_t y;
        bool shown;
    };
    // The roll's first row is at 210 - trunc(18 (t - 18)), each next 14 lower.
    constexpr std::array<Case, 6> cases{{
        {18.0f, 0, 210, false},   // where the roll enters
        {20.88f, 0, 159, false},  // 2.88 x 18 = 51.84
        {20.92f, 0, 158, true},   // 2.92 x 18 = 52.56
        {27.36f, 0, 42, true},    // 9.36 x 18 = 168.48
        {27.40f, 0, 41, false},   // 9.40 x 18 = 169.2
        {27.40f, 1, 55, true},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.e << " row " << c.row);
        const float t = ending_drawing_time(c.e);
        EXPECT_EQ(credit_row_y(t, c.row), c.y);
        const std::string_view text = credit_rows()[c.row].text;
        const auto match =
            test::find_text(ending_at(c.e), text, (384 - 6 * int32_t(text.size())) / 2, c.y,
                            credit_rows()[c.row].colour);
        EXPECT_EQ(c.shown ? match.all() : match.none(), true)
            << match.matching << "/" << match.total;
    }
}

TEST(CreditsRoll, TheRollHasRisenAwayBeforeTheResults) {
    // Row 31 leaves the top at 51.44 s; in the last steps of the roll only the
    // stars are left between the heading and the walkers.
    std::vector<bool> star(screen_pixels, false);
    for (int32_t i = 0; i < 38; ++i) {
        star[(40 + (37 * i) % 152) * screen_width + 16 + (71 * i) % 350] = true;
    }
    const Framebuffer fb = ending_at(52.84f);
    for (int32_t y = 31; y <= 165; ++y) {
        for (int32_t x = 0; x < screen_width; ++x) {
            if (!star[y * screen_width + x]) {
                EXPECT_EQ(at(fb, x, y), black) << x << "," << y;
            }
        }
    }
}

// The pair strolls right 6 pixels a second through the whole roll and never
// jumps back. Lirra's yellow knot (the only yellow below the roll) starts 11
// pixels left of her centre, so it tracks her exactly whatever her walk pose.
TEST(CreditsRoll, TheWalkersStrollOnWithoutJumpingBack) {
    const auto knot_column = [](const Framebuffer& fb) {
        for (int32_t x = 0; x < screen_width; ++x) {
            for (int32_t y = 166; y <= 220; ++y) {
                if (at(fb, x, y) == yellow) return x;
            }
        }
        return -1;
    };
    // Every drawing step of the roll, 18 s to 52.84 s, each taken mid-step.
    constexpr int steps = 872;
    int32_t previous = -1;
    for (int k = 0; k < steps; ++k) {
        SCOPED_TRACE(testing::Message() << "step " << k);
        const int32_t knot =
            knot_column(ending_at((450.0f + static_cast<float>(k) + 0.5f) / 25.0f));
        ASSERT_GE(knot, 0);
        if (k == 0) {
            EXPECT_EQ(knot, 140 - 11);
        } else {
            EXPECT_GE(knot, previous);
            EXPECT_LE(knot, previous + 1);  // 6 pixels a second is under one a step
        }
        previous = knot;
    }
    EXPECT_EQ(previous, 140 - 11 + 209);  // 6 x 34.84 s of walking by the last step
}

TEST(Results, FiguresOfTheGame) {
    struct Case {
        int32_t coins;
        uint32_t falls, story_flags, visited;
        std::string_view totals, progress, closing;
        int32_t closing_x;
    };
    const std::array<Case, 3> cases{{
        {7, 3, 0b111, 0b1011, "COINS 07/30    FALLS 3", "PUZZLES 3/26    SCENES 3/30",
         "THERE ARE STILL SECRETS IN THE VALLEY...", 72},
        {30, 0, 0x3FFFFFF, 0x3FFFFFFF, "COINS 30/30    FALLS 0", "PUZZLES 26/26    SCENES 30/30",
         "EVERY GOLD COIN. AN EGG-CELLENT ADVENTURE!", 66},
        {0, 12, 0, 1, "COINS 00/30    FALLS 12", "PUZZLES 0/26    SCENES 1/30",
         "THERE ARE STILL SECRETS IN THE VALLEY...", 72},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totals);
        Game game;
        game.coins_collected = c.coins;
        game.falls = c.falls;
        game.story_flags = c.story_flags;
        game.visited = c.visited;
        const ResultsText text = results_text(game);
        EXPECT_EQ(text.totals, c.totals);
        EXPECT_EQ(text.progress, c.progress);
        EXPECT_EQ(text.closing, c.closing);
        EXPECT_EQ(text.closing_x, c.closing_x);

        const Framebuffer fb = ending_at(60.0f, game);
        auto centred = [](std::string_view s) { return (384 - 6 * int32_t(s.size())) / 2; };
        EXPECT_TRUE(test::find_text(fb, c.totals, centred(c.totals), 162, yellow).all());
        EXPECT_TRUE(test::find_text(fb, c.progress, centred(c.progress), 177, cyan).all());
        EXPECT_TRUE(test::find_text(fb, c.closing, c.closing_x, 200, white).all());
    }
}

TEST(Results, PairStandsUnderTheirHeart) {
    const Framebuffer fb = ending_at(60.0f);
    expect_standing_egg(fb, 165, 145, false);
    expect_standing_egg(fb, 219, 145, true);
    EXPECT_EQ(at(fb, 192, 112), magenta);  // the heart's point
    EXPECT_EQ(at(fb, 189, 107), magenta);
    EXPECT_TRUE(test::find_text(fb, "LIRRA IS HOME. THE BELL IS WHOLE.", 93, 14, yellow).all());
    EXPECT_TRUE(test::find_text(fb, "THANK YOU FOR PLAYING", 129, 55, white).all());
    EXPECT_TRUE(test::find_text(fb, "PELKO / MARROWIND", 141, 73, cyan).all());
}

TEST(Ending, PauseOnlyAddsItsBox) {
    for (const float e : {3.0f, 9.5f, 30.0f, 60.0f}) {
        SCOPED_TRACE(e);
        const Framebuffer running = ending_at(e), paused = ending_at(e, Game{}, true);
        for (int32_t y = 0; y < screen_height; ++y) {
            for (int32_t x = 0; x < screen_width; ++x) {
                const bool in_box = x >= 139 && x <= 245 && y >= 116 && y <= 138;
                if (!in_box) {
                    ASSERT_EQ(at(paused, x, y), at(running, x, y)) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(at(paused, 139, 116), cyan);
        EXPECT_EQ(at(paused, 245, 116), cyan);
        EXPECT_EQ(at(paused, 244, 138), black);
        EXPECT_TRUE(test::find_text(paused, "PAUSED", 174, 124, yellow).all());
    }
}

// Frames looked at as pictures, from the ending demo's game.
TEST(Ending, GoldenFrames) {
    const Game game = ending_demo_state();
    struct Case {
        float e;
        bool paused;
        uint64_t hash;
    };
    const std::array<Case, 7> cases{{
        {0.0f, false, 11184303079996188067u},
        {5.0f, false, 15524839685774040700u},
        {8.5f, false, 3259881449695383878u},
        {11.5f, false, 3681795932522638574u},
        {15.0f, false, 2767204550764821895u},
        {30.0f, true, 14690947484002120432u},
        {60.0f, false, 923706245713412274u},
    }};
    for (const Case& c : cases) {
        const std::string label = "at-" + std::to_string(c.e) + (c.paused ? "-paused" : "");
        EXPECT_TRUE(test::frame_is_golden(ending_at(c.e, game, c.paused), c.hash, label));
    }
}

}  // namespace
}  // namespace pelko
