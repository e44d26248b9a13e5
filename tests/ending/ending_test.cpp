// The ending: its clock and pages, the rescue's moments, the figures, the
// credits roll at its edges, the results figures and the pause box.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "ending/ending.hpp"
#include "sim/start_states.hpp"
#include "sprites/hero.hpp"
#include "support/pixel_hash.hpp"
#include "support/screen_probe.hpp"

namespace pelko {
namespace {

constexpr uint32_t black = 0x000000, blue = 0x0000CD, yellow = 0xFFFF00, cyan = 0x00FFFF,
                   magenta = 0xFF00FF, white = 0xFFFFFF;

uint32_t at(const Framebuffer& fb, int32_t x, int32_t y) {
    return fb.pixels[y * screen_width + x];
}

Framebuffer ending_at(float e, const Game& game = Game{}, bool paused = false) {
    Framebuffer fb;
    draw_ending(fb, game, e, paused);
    return fb;
}

TEST(EndingClock, PagesChangeAtTheShellsMarksAndAnimationStepsAt25PerSecond) {
    struct Case {
        float e;
        EndingPhase phase;
        float t;
    };
    const std::array<Case, 8> cases{{
        {0.0f, EndingPhase::Rescue, 0.0f},
        {0.039f, EndingPhase::Rescue, 0.0f},
        {0.04f, EndingPhase::Rescue, 0.04f},
        {17.99f, EndingPhase::Rescue, 17.96f},
        {18.0f, EndingPhase::Credits, 18.0f},
        {52.88f, EndingPhase::Credits, 52.88f},
        // Where Space skips to: the results page at once, though the step is still 52.88.
        {476.0f / 9.0f, EndingPhase::Results, 52.88f},
        {1556.0f / 9.0f, EndingPhase::Results, 172.88f},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        EXPECT_EQ(ending_phase(c.e), c.phase);
        EXPECT_NEAR(ending_drawing_time(c.e), c.t, 1e-4);
    }
}

TEST(Ending, HeadingCaptionAndKeyLineFollowTheMoment) {
    struct Case {
        float e;
        std::string_view heading, caption, keys;
        int32_t keys_x;
    };
    const std::array<Case, 7> cases{{
        {0.0f, "MARROWIND RINGS AGAIN!", "ITS VOICE CARRIES ACROSS THE VALLEY...",
         "SPACE: CREDITS    P: PAUSE    M: MUTE", 81},
        {5.99f, "MARROWIND RINGS AGAIN!", "ITS VOICE CARRIES ACROSS THE VALLEY...",
         "SPACE: CREDITS    P: PAUSE    M: MUTE", 81},
        {6.0f, "VORN'S SPELL IS BROKEN!", "LIRRA: I KNEW YOU WOULD COME!",
         "SPACE: CREDITS    P: PAUSE    M: MUTE", 81},
        {11.99f, "VORN'S SPELL IS BROKEN!", "LIRRA: I KNEW YOU WOULD COME!",
         "SPACE: CREDITS    P: PAUSE    M: MUTE", 81},
        {12.0f, "HOME AT LAST", "THE VALLEY WAKES. THE ADVENTURE LIVES ON.",
         "SPACE: CREDITS    P: PAUSE    M: MUTE", 81},
        {18.0f, "MARROWIND / CREDITS", "", "SPACE: RESULTS    P: PAUSE    M: MUTE", 81},
        {476.0f / 9.0f, "", "", "ENTER: TITLE   R: PLAY AGAIN   C: CREDITS", 69},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        const Framebuffer fb = ending_at(c.e);
        auto centred = [](std::string_view s) { return (384 - 6 * int32_t(s.size())) / 2; };
        if (!c.heading.empty()) {
            EXPECT_TRUE(test::find_text(fb, c.heading, centred(c.heading), 14, yellow).all());
        }
        if (!c.caption.empty()) {
            EXPECT_TRUE(test::find_text(fb, c.caption, centred(c.caption), 207, white).all());
        }
        EXPECT_TRUE(test::find_text(fb, c.keys, c.keys_x, 237, cyan).all());
    }
}

// Checks a standing figure turned to the viewer: frame 0 at double size,
// centred on x, its lowest row ending on row y - 1; cells under the bow skipped.
void expect_standing_egg(const Framebuffer& fb, int32_t x, int32_t y, bool bow) {
    const HeroSprite front = hero_frame(0);
    const int32_t top = y - 2 * front.height;
    for (int i = 0; i < front.height; ++i) {
        for (int j = 0; j < sprite_size; ++j) {
            const uint8_t cell = front.at(i, j);
            if (cell == cell_empty) continue;
            const int32_t px = x - 24 + 2 * j, py = top + 2 * i;
            if (bow && px >= x - 19 && px <= x - 1 && py >= top && py <= top + 11) continue;
            SCOPED_TRACE(testing::Message() << "figure at " << x << ", cell " << i << "," << j);
            EXPECT_EQ(at(fb, px, py), cell == cell_outline ? black : white);
            EXPECT_EQ(at(fb, px + 1, py + 1), cell == cell_outline ? black : white);
        }
    }
}

TEST(DrawEgg, StandingFigureIsFrameZeroAtDoubleSize) {
    Framebuffer fb;
    draw_egg(fb, 100, 120, Egg::Pelko, Facing::None, 3.7f);
    expect_standing_egg(fb, 100, 120, false);
    for (int32_t x = 0; x < screen_width; ++x)
        EXPECT_EQ(at(fb, x, 120), black);  // nothing on row y
}

TEST(DrawEgg, WalkingFiguresStepEightFramesASecond) {
    struct Case {
        Facing facing;
        float time;
        int frame;  // the sprite sheet's frame shown
    };
    constexpr std::array<Case, 4> cases{{{Facing::Right, 0.0f, 17},
                                         {Facing::Right, 0.3f, 19},  // floor(2.4) = 2
                                         {Facing::Left, 0.9f, 16},   // floor(7.2) = 7
                                         {Facing::Left, 1.0f, 9}}};  // 8 mod 8 = 0
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        Framebuffer fb;
        draw_egg(fb, 200, 100, Egg::Pelko, c.facing, c.time);
        const HeroSprite sprite = hero_frame(c.frame);
        const int32_t top = 100 - 2 * sprite.height;
        int mismatches = 0;
        for (int i = 0; i < sprite.height; ++i) {
            for (int j = 0; j < sprite_size; ++j) {
                const uint8_t cell = sprite.at(i, j);
                const uint32_t expected =
                    cell == cell_body ? white : black;  // empty cells leave the black page
                mismatches += at(fb, 200 - 24 + 2 * j, top + 2 * i) != expected;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(DrawEgg, LirrasBowSitsOnTheLeftOfHerCrown) {
    Framebuffer fb;
    draw_egg(fb, 150, 200, Egg::Lirra, Facing::None, 0.0f);
    const int32_t top = 200 - 42;  // the standing frame is 21 rows
    EXPECT_EQ(at(fb, 150 - 18, top + 1), magenta);
    EXPECT_EQ(at(fb, 150 - 18, top + 10), magenta);  // the bottom corner row stays open
    EXPECT_EQ(at(fb, 150 - 1, top + 6), magenta);
    for (int32_t y = top + 4; y < top + 8; ++y) {
        for (int32_t x = 150 - 11; x < 150 - 7; ++x) EXPECT_EQ(at(fb, x, y), yellow);
    }
    EXPECT_NE(at(fb, 150 - 19, top + 6), magenta);
    EXPECT_NE(at(fb, 150, top + 6), magenta);
    expect_standing_egg(fb, 150, 200, true);
}

TEST(Rescue, FiguresStartApartAndMeetAtEleven) {
    const Framebuffer start = ending_at(0.0f);
    expect_standing_egg(start, 90, 195, false);
    const Framebuffer met = ending_at(11.0f);
    expect_standing_egg(met, 164, 195, false);
    expect_standing_egg(met, 219, 195, true);
    // No heart yet at 11 s exactly; it shows once they have met.
    auto heart_pixels = [](const Framebuffer& fb) {
        int n = 0;
        for (int32_t y = 140; y <= 165; ++y) {
            for (int32_t x = 186; x <= 198; ++x) n += at(fb, x, y) == magenta;
        }
        return n;
    };
    EXPECT_EQ(heart_pixels(met), 0);
    EXPECT_GT(heart_pixels(ending_at(11.04f)), 40);
}

TEST(Rescue, HalfwayTheyWalkTowardsEachOther) {
    // At 8.52 s the walk is 0.504 done: Pelko at 90 + round(37.3), Lirra at
    // 292 - round(36.8), both in walk frame floor(8 x 8.52) mod 8 = 4.
    Framebuffer expected;
    draw_egg(expected, 127, 195, Egg::Pelko, Facing::Right, 8.52f);
    draw_egg(expected, 255, 195, Egg::Lirra, Facing::Left, 8.52f);
    const Framebuffer fb = ending_at(8.52f);
    int figure = 0, mismatches = 0;
    for (int32_t y = 150; y < 195; ++y) {
        for (int32_t x = 0; x < screen_width; ++x) {
            const uint32_t e = at(expected, x, y);
            if (e == 0) continue;  // only where the reference drew
            ++figure;
            mismatches += at(fb, x, y) != e;
        }
    }
    EXPECT_GT(figure, 500);
    EXPECT_EQ(mismatches, 0);
}

TEST(Rescue, CageStandsThenCrumblesBarByBarAndIsGoneAtSix) {
    constexpr std::array<int32_t, 6> columns{267, 277, 287, 297, 307, 317};
    constexpr std::array<int32_t, 6> offsets{3, 5, -1, 1, 3, 5};
    struct Case {
        float e;
        int level;  // rows of a bar stay where (y + offset) AND 7 >= level
    };
    constexpr std::array<Case, 4> cases{{{0.0f, 0}, {4.2f, 0}, {5.0f, 4}, {5.76f, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        const Framebuffer fb = ending_at(c.e);
        for (int32_t x = 264; x <= 320; ++x) EXPECT_EQ(at(fb, x, 136), magenta);
        for (std::size_t bar = 0; bar < columns.size(); ++bar) {
            for (int32_t y = 137; y <= 195; ++y) {
                const bool kept = ((y + offsets[bar]) & 7) >= c.level;
                // Where a bar row is gone, whatever lies behind shows: never the cage's magenta
                // except on the bow, which is magenta too.
                const bool on_bow = columns[bar] >= 274 && columns[bar] <= 291 && y <= 165;
                if (kept) {
                    EXPECT_EQ(at(fb, columns[bar], y), magenta) << columns[bar] << "," << y;
                } else if (!on_bow) {
                    EXPECT_NE(at(fb, columns[bar], y), magenta) << columns[bar] << "," << y;
                }
            }
        }
    }
    const Framebuffer gone = ending_at(6.0f);
    for (int32_t x = 264; x <= 320; ++x) EXPECT_NE(at(gone, x, 136), magenta);
    for (int32_t y = 137; y <= 195; ++y) {
        EXPECT_NE(at(gone, 267, y), magenta);  // the outer bars, clear of sparks and bow
        EXPECT_NE(at(gone, 317, y), magenta);
    }
}

TEST(Rescue, ValleyWakesGreenAtTwelve) {
    // A hill pixel left of the first cottage, clear of specks at both moments
    // only by chance; count colours over the hills instead.
    auto count = [](const Framebuffer& fb, uint32_t colour) {
        int n = 0;
        for (int32_t y = 141; y < 196; ++y) {
            for (int32_t x = 13; x < 25; ++x) n += at(fb, x, y) == colour;
        }
        return n;
    };
    const Framebuffer night = ending_at(11.96f), day = ending_at(12.0f);
    EXPECT_GT(count(night, blue), 50);
    EXPECT_EQ(count(night, 0x00FF00), 0);
    EXPECT_GT(count(day, 0x00FF00), 50);
    EXPECT_EQ(count(day, blue), 0);
    EXPECT_EQ(at(night, 26, 172), blue);  // a cottage wall
    EXPECT_EQ(at(day, 26, 172), cyan);
}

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
    EXPECT_EQ(rows[0].text, "PELKO / MARROWIND");
    EXPECT_EQ(rows[21].text, "MARROWIND");
    EXPECT_EQ(rows[31].text, "THANK YOU FOR PLAYING");
    EXPECT_EQ(rows[23].text, "THE MARROWIND TEAM");
    constexpr std::array<std::pair<int, uint32_t>, 17> colours{{{0, yellow},
                                                                {1, white},
                                                                {3, cyan},
                                                                {4, white},
                                                                {5, white},
                                                                {7, cyan},
                                                                {10, white},
                                                                {12, cyan},
                                                                {14, white},
                                                                {16, cyan},
                                                                {19, white},
                                                                {21, cyan},
                                                                {22, cyan},
                                                                {23, yellow},
                                                                {26, white},
                                                                {28, cyan},
                                                                {31, yellow}}};
    for (const auto& [k, colour] : colours) EXPECT_EQ(rows[k].colour, colour) << k;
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
        SCOPED_TRACE(c.e);
        EXPECT_EQ(test::pixel_hash(ending_at(c.e, game, c.paused)), c.hash);
    }
}

}  // namespace
}  // namespace pelko
