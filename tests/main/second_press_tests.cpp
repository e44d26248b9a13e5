// SPDX-License-Identifier: MIT
// The second-press rule: in play, Esc with nothing left to close and R ask
// first and act on a second press within two seconds; any other key
// withdraws the question. The title and the ending act on one press.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "draw/play_frame.hpp"
#include "main/second_press.hpp"
#include "shell_driver.hpp"
#include "support/screen_probe.hpp"

namespace pelko {
namespace {

using testing::ShellDriver;

// The question is drawn in yellow; game messages in the bar are white.
constexpr uint32_t yellow = 0xFFFF00;
constexpr uint32_t white = 0xFFFFFF;

// ---- The rule, time in and decision out ----

TEST(SecondPress, DecisionsByTimeAndKey) {
    struct Case {
        const char* what;
        SecondPress before;
        Guarded pressed;
        double at;
        bool act;
        SecondPress after;
    };
    // Builds the state that a quit question asked at time t leaves behind.
    const auto quit_asked_at = [](double t) {
        return SecondPress{.asked = Guarded::Quit, .asked_at = t};
    };
    const SecondPress quit_at_10 = quit_asked_at(10.0);
    // The window includes its end: 2.0 s after the question a second press acts, while 2.01 s asks
    // again, stamped with the new time. A different guarded key replaces the question with its
    // own, and an unguarded key withdraws it; acting also leaves nothing asked.
    const std::array<Case, 10> cases{{
        {"nothing asked: the first press asks", {}, Guarded::Quit, 0.0, false, quit_asked_at(0.0)},
        {"both presses in one pass", quit_at_10, Guarded::Quit, 10.0, true, {}},
        {"second press after 1.99 s", quit_at_10, Guarded::Quit, 11.99, true, {}},
        {"second press at exactly 2 s", quit_at_10, Guarded::Quit, 12.0, true, {}},
        {"second press after 2.01 s asks again", quit_at_10, Guarded::Quit, 12.01, false,
         quit_asked_at(12.01)},
        {"R twice starts over",
         {.asked = Guarded::StartOver, .asked_at = 3.0},
         Guarded::StartOver,
         4.5,
         true,
         {}},
        {"R after Esc asks about R",
         quit_at_10,
         Guarded::StartOver,
         10.5,
         false,
         {.asked = Guarded::StartOver, .asked_at = 10.5}},
        {"Esc after R asks about Esc",
         {.asked = Guarded::StartOver, .asked_at = 10.0},
         Guarded::Quit,
         10.5,
         false,
         quit_asked_at(10.5)},
        {"any other key withdraws", quit_at_10, Guarded::None, 10.5, false, {}},
        {"any other key with nothing asked", {}, Guarded::None, 10.5, false, {}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // key_pressed depends only on the state, the key and the time, so the rule is checked here
        // without a shell.
        const PressDecision decision = key_pressed(c.before, c.pressed, c.at);
        EXPECT_EQ(decision.act, c.act);
        EXPECT_EQ(static_cast<int>(decision.next.asked), static_cast<int>(c.after.asked));
        EXPECT_EQ(decision.next.asked_at, c.after.asked_at);
    }
}

TEST(SecondPress, TheQuestionStandsForTwoSeconds) {
    struct Case {
        SecondPress state;
        double now;
        Guarded shown;
    };
    // The question stands while no more than 2 s have passed since it was asked, so at 12.01 s the
    // quit question asked at 10 s is gone. An empty state shows nothing, and its text is empty.
    const std::array<Case, 6> cases{{
        {{.asked = Guarded::Quit, .asked_at = 10.0}, 10.0, Guarded::Quit},
        {{.asked = Guarded::Quit, .asked_at = 10.0}, 12.0, Guarded::Quit},
        {{.asked = Guarded::Quit, .asked_at = 10.0}, 12.01, Guarded::None},
        {{.asked = Guarded::StartOver, .asked_at = 0.0}, 1.5, Guarded::StartOver},
        {{.asked = Guarded::StartOver, .asked_at = 0.0}, 30.0, Guarded::None},
        {{}, 0.0, Guarded::None},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(static_cast<int>(standing_question(c.state, c.now)), static_cast<int>(c.shown));
    }
    EXPECT_EQ(question_text(Guarded::Quit), "ESC AGAIN TO QUIT");
    EXPECT_EQ(question_text(Guarded::StartOver), "R AGAIN TO START OVER");
    EXPECT_EQ(question_text(Guarded::None), "");
}

// ---- In the shell ----

TEST(SecondPressInPlay, OneEscKeepsPlayingTwoQuit) {
    ShellDriver run;
    run.tap(Key::Escape);
    EXPECT_TRUE(run.pass());
    EXPECT_EQ(static_cast<int>(standing_question(run.shell.second_press, run.shell.real_time)),
              static_cast<int>(Guarded::Quit));
    // The question was asked during the first pass, and 30 passes of 0.05 s put the second press
    // about 1.5 s after it, inside the window.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(run.pass(0.05f));  // 1.5 s on
    run.tap(Key::Escape);
    EXPECT_FALSE(run.pass());
}

TEST(SecondPressInPlay, ALateOrInterruptedSecondPressOnlyAsksAgain) {
    ShellDriver run;
    run.tap(Key::Escape);
    ASSERT_TRUE(run.pass());
    // 25 passes of 0.1 s put the next Esc 2.5 s after the first, so it only asks again.
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(run.pass(0.1f));  // 2.5 s: the question lapsed
    run.tap(Key::Escape);
    EXPECT_TRUE(run.pass());
    // Tab withdraws that question, so this Esc asks once more, and only the Esc after it quits.
    run.tap(Key::Tab).tap(Key::Escape);  // another key in between
    EXPECT_TRUE(run.pass());
    run.tap(Key::Escape);  // the second press after the one before
    EXPECT_FALSE(run.pass());
}

// An Esc spent on closing help asks nothing, so it is only the next two Escs, in one pass, that
// quit.
TEST(SecondPressInPlay, EscThatClosesAPageDoesNotAsk) {
    ShellDriver run;
    run.tap(Key::H).tap(Key::Escape);  // closes help
    EXPECT_TRUE(run.pass());
    EXPECT_EQ(run.shell.overlay, Overlay::None);
    EXPECT_EQ(static_cast<int>(run.shell.second_press.asked), static_cast<int>(Guarded::None));
    run.tap(Key::Escape).tap(Key::Escape);
    EXPECT_FALSE(run.pass());
}

TEST(SecondPressInPlay, OneRKeepsTheGameTwoStartOver) {
    ShellDriver run;
    run.shell.game.room = 7;
    run.shell.game.lifo = true;
    run.tap(Key::R);
    ASSERT_TRUE(run.pass());
    // The first R only asks: the game keeps its room.
    EXPECT_EQ(run.shell.game.room, 7u);
    EXPECT_EQ(static_cast<int>(standing_question(run.shell.second_press, run.shell.real_time)),
              static_cast<int>(Guarded::StartOver));
    run.tap(Key::R);
    ASSERT_TRUE(run.pass());
    // The second R starts over at room 0, keeps the satchel order and leaves no question standing.
    EXPECT_EQ(run.shell.game.room, 0u);
    EXPECT_TRUE(run.shell.game.lifo);
    EXPECT_EQ(static_cast<int>(run.shell.second_press.asked), static_cast<int>(Guarded::None));

    // R, then Esc, then R: each asks, nothing is done.
    run.shell.game.room = 9;
    // Each key replaces the other's question, so neither R gets its second press and the room
    // stays 9.
    run.tap(Key::R).tap(Key::Escape).tap(Key::R);
    ASSERT_TRUE(run.pass());
    EXPECT_EQ(run.shell.game.room, 9u);
}

TEST(SecondPressInPlay, TheTitleAndTheEndingActOnOnePress) {
    ShellDriver title(/*show_title=*/true);
    title.tap(Key::Escape);
    EXPECT_FALSE(title.pass());

    ShellDriver ending;
    ending.shell.game.finished = true;
    ending.pass();
    ASSERT_EQ(ending.shell.screen, Screen::Ending);
    ending.tap(Key::R).pass();
    EXPECT_EQ(ending.shell.screen, Screen::Play);
}

TEST(SecondPressInPlay, TheQuestionIsDrawnInYellowUntilItLapses) {
    ShellDriver run;
    const std::string question = "ESC AGAIN TO QUIT";
    const auto shown = [&] {
        draw_screen(run.shell);
        // Draws the frame and looks for the whole question, centred on row 206, in yellow.
        return test::find_text(*run.shell.framebuffer, question, centred_x(question), 206, yellow)
            .all();
    };
    EXPECT_FALSE(shown());
    run.tap(Key::Escape).pass();
    EXPECT_TRUE(shown());
    // The question is stamped when the pass's events run, before its 1/60 s step, so after this
    // pass about 1.92 s have passed and it still shows; after 0.2 s more, about 2.12 s, it has
    // lapsed.
    run.pass(1.9f);
    EXPECT_TRUE(shown());
    run.pass(0.2f);
    EXPECT_FALSE(shown());

    // Over the map too, which an R press leaves open.
    run.tap(Key::F1).tap(Key::R).pass();
    ASSERT_EQ(run.shell.overlay, Overlay::Map);
    const std::string start_over = "R AGAIN TO START OVER";
    draw_screen(run.shell);
    EXPECT_TRUE(
        test::find_text(*run.shell.framebuffer, start_over, centred_x(start_over), 206, yellow)
            .all());
}

// The simulation goes on under the question: it asks through the shell, not
// the game's messages. The message it covers is closed.
TEST(SecondPressInPlay, AskingLeavesTheTicksAloneAndClosesTheMessage) {
    ShellDriver asked;
    ShellDriver plain;
    asked.tap(Key::Escape);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(asked.pass());
        plain.pass();
    }
    // The asked driver and the plain one give the same ticks and messages, and the asked one has
    // its message timer at 0.
    EXPECT_EQ(asked.ticks, plain.ticks);
    EXPECT_EQ(asked.shell.game.message, plain.shell.game.message);
    EXPECT_EQ(asked.shell.game.message_timer, 0.0f);
}

// When the question lapses the bar does not bring back the message that stood
// before it; a message the game gives after the question shows as ever.
TEST(SecondPressInPlay, ALapsedQuestionBringsBackNoOlderMessage) {
    for (const Key key : {Key::Escape, Key::R}) {
        SCOPED_TRACE(static_cast<int32_t>(key));
        ShellDriver run;
        // With simulate set, the ticks advance the real game, so its own message bar is what gets
        // drawn.
        run.simulate = true;
        Game& game = run.shell.game;
        game.grace_timer = 100.0f;
        game.set_message("TAKEN: ROPE");
        run.pass();
        run.tap(key).pass();
        for (int i = 0; i < 22; ++i) run.pass(0.1f);  // 2.2 s: the question lapsed
        ASSERT_EQ(static_cast<int>(standing_question(run.shell.second_press, run.shell.real_time)),
                  static_cast<int>(Guarded::None));
        const auto bar_shows = [&](const std::string& text) {
            draw_screen(run.shell);
            return test::find_text(*run.shell.framebuffer, text, centred_x(text), 206, white).all();
        };
        // After the lapse the bar stays empty instead of showing the message from before the
        // question.
        EXPECT_FALSE(bar_shows("TAKEN: ROPE"));
        game.set_message("PUT DOWN: ROPE");
        // A message given after the lapse is drawn in the bar in white as usual.
        EXPECT_TRUE(bar_shows("PUT DOWN: ROPE"));
    }
}

}  // namespace
}  // namespace pelko
