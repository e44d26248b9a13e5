// SPDX-License-Identifier: MIT
// The pad driving the shell, pass by pass, from recorded readings and without
// the media library: the key each button stands in for on each screen, the
// rest a menu press imposes, the jump it must not give, and the unplugged pad.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "gamepad/pad_keys.hpp"
#include "main/pad_bridge.hpp"
#include "main/shell_driver.hpp"

namespace pelko {
namespace {

// The main loop's pad steps around the shell: poll, journal pages, synthetic
// keys after the real events, the rest after a menu press, and the pad's levels.
struct PadRun {
    explicit PadRun(bool show_title) : shell(testing::make_shell(show_title)) {
        pad.wait_for_neutral = false;  // a pad that has come to rest
    }

    Shell shell;
    PadState pad;
    PadReading reading;              // what the pad reads now
    std::vector<ShellEvent> events;  // the last pass's events, pad presses included
    std::vector<Actions> ticks;      // every tick's actions, in order

    PadRun& press(PadButton button) {
        reading.buttons[button_slot(button)] = true;
        return *this;
    }
    PadRun& release(PadButton button) {
        reading.buttons[button_slot(button)] = false;
        return *this;
    }

    bool pass(float step = 1.0f / 60.0f) {
        events.clear();
        const Facing before = pad.pad_direction;
        const PadPresses pressed = poll(pad, reading);
        add_pad_presses(shell, before, pad, pressed, events);
        const EventsOutcome outcome = handle_events(shell, events);
        if (outcome.quit) return false;
        if (outcome.reset_pad) reset(pad);
        advance(shell, step, KeyLevels{}, pad_levels(pad),
                [this](Game&, const Actions& actions) { ticks.push_back(actions); });
        return true;
    }

    std::vector<Key> pad_keys() const {
        std::vector<Key> keys;
        for (const ShellEvent& event : events) {
            if (event.from_pad && event.kind == EventKind::KeyDown) keys.push_back(event.key);
        }
        return keys;
    }
};

bool any_jump(const std::vector<Actions>& ticks) {
    for (const Actions& actions : ticks) {
        if (actions.jump_pressed || actions.jump_held) return true;
    }
    return false;
}

TEST(PadKeys, EveryButtonOnEveryScreen) {
    using enum Key;
    const Key no = Unknown;
    struct Row {
        PadButton button;
        std::array<Key, 9> keys;  // title, controls, play, help, paused, map, story, ending, done
    };
    const std::array<Row, 10> rows{{
        {PadButton::A, {Return, Escape, Space, Escape, P, Escape, Escape, Space, Return}},
        {PadButton::B, {H, Escape, Return, Escape, P, Escape, Escape, Escape, Escape}},
        {PadButton::X, {Tab, Tab, Tab, Tab, Tab, Tab, Tab, Tab, R}},
        {PadButton::Y, {F1, F1, F1, F1, F1, F1, F1, C, C}},
        {PadButton::Back, {H, Escape, H, Escape, P, Escape, Escape, H, H}},
        {PadButton::LeftStick, {H, Escape, H, Escape, P, Escape, Escape, H, H}},
        {PadButton::Start, {Return, Escape, P, Escape, P, Escape, Escape, P, P}},
        {PadButton::LeftShoulder, {F3, F3, F3, F3, F3, F3, F3, F3, F3}},
        {PadButton::RightShoulder, {Tab, Tab, Tab, Tab, Tab, Tab, Tab, Tab, Tab}},
        {PadButton::RightStick, {no, no, no, no, no, no, no, no, no}},
    }};
    for (const Row& row : rows) {
        for (std::size_t context = 0; context < row.keys.size(); ++context) {
            SCOPED_TRACE("button " + std::to_string(static_cast<int>(row.button)) + ", context " +
                         std::to_string(context));
            EXPECT_EQ(key_for(button_key(row.button, static_cast<PadContext>(context))),
                      row.keys[context]);
        }
    }
    for (const PadButton direction :
         {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft, PadButton::DpadRight}) {
        EXPECT_EQ(button_key(direction, PadContext::Play), PadKey::None);
    }
}

TEST(PadFlow, AHeldFromTheTitleStartsPlayWithoutJumping) {
    PadRun run(/*show_title=*/true);
    run.press(PadButton::A).pass();
    EXPECT_EQ(run.pad_keys(), std::vector{Key::Return});
    EXPECT_EQ(run.shell.screen, Screen::Play);
    EXPECT_TRUE(run.pad.wait_for_neutral);  // a menu press makes the pad rest

    for (int i = 0; i < 10; ++i) run.pass();  // A still held into play
    ASSERT_FALSE(run.ticks.empty());
    EXPECT_FALSE(any_jump(run.ticks));
    EXPECT_TRUE(run.pad.wait_for_neutral);

    run.release(PadButton::A).pass();  // at rest: the wait ends
    EXPECT_FALSE(run.pad.wait_for_neutral);
    run.ticks.clear();
    run.press(PadButton::A).pass();
    EXPECT_EQ(run.pad_keys(), std::vector{Key::Space});
    ASSERT_FALSE(run.ticks.empty());
    EXPECT_TRUE(run.ticks[0].jump_pressed);
    EXPECT_TRUE(run.ticks[0].jump_held);
    EXPECT_FALSE(run.pad.wait_for_neutral);  // in free play a press goes straight to the game
}

struct BCase {
    const char* name;
    bool show_title;
    std::function<void(Shell&)> setup;
    std::function<bool(const PadRun&)> after;  // what B must have done
    bool rests_pad;                            // pressed outside free play
};

TEST(PadFlow, BOnEachScreen) {
    const auto in_ending = [](float time) {
        return [time](Shell& shell) {
            shell.screen = Screen::Ending;
            shell.ending_time = time;
            shell.game.finished = true;
        };
    };
    const std::array<BCase, 9> cases{{
        {"title: the controls page", true, [](Shell&) {},
         [](const PadRun& r) {
             return r.shell.screen == Screen::Title && r.shell.overlay == Overlay::Help;
         },
         true},
        {"controls page: closed", true, [](Shell& s) { s.overlay = Overlay::Help; },
         [](const PadRun& r) {
             return r.shell.screen == Screen::Title && r.shell.overlay == Overlay::None;
         },
         true},
        {"play: take/use/drop", false, [](Shell&) {},
         [](const PadRun& r) { return !r.ticks.empty() && r.ticks[0].use_pressed; }, false},
        {"help: closed", false, [](Shell& s) { s.overlay = Overlay::Help; },
         [](const PadRun& r) { return r.shell.overlay == Overlay::None; }, true},
        {"paused: resumed", false, [](Shell& s) { s.paused = true; },
         [](const PadRun& r) { return !r.shell.paused; }, true},
        {"map: closed", false, [](Shell& s) { s.overlay = Overlay::Map; },
         [](const PadRun& r) { return r.shell.overlay == Overlay::None; }, true},
        {"journal: closed", false, [](Shell& s) { s.overlay = Overlay::Journal; },
         [](const PadRun& r) { return r.shell.overlay == Overlay::None; }, true},
        {"ending: back to the title", false, in_ending(30.0f),
         [](const PadRun& r) { return r.shell.screen == Screen::Title; }, true},
        {"ending done: back to the title", false, in_ending(60.0f),
         [](const PadRun& r) { return r.shell.screen == Screen::Title; }, true},
    }};
    for (const BCase& c : cases) {
        SCOPED_TRACE(c.name);
        PadRun run(c.show_title);
        c.setup(run.shell);
        run.press(PadButton::B).pass();
        EXPECT_TRUE(c.after(run));
        EXPECT_EQ(run.pad.wait_for_neutral, c.rests_pad);
    }
}

TEST(PadFlow, AAndXInOnePollBothActInThatPass) {
    PadRun run(/*show_title=*/false);
    run.press(PadButton::X).press(PadButton::A).pass();
    EXPECT_EQ(run.pad_keys(), (std::vector{Key::Space, Key::Tab}));
    ASSERT_FALSE(run.ticks.empty());
    EXPECT_TRUE(run.ticks[0].jump_pressed);
    EXPECT_TRUE(run.ticks[0].rotate_pressed);
}

TEST(PadFlow, PadPressesFollowTheRealEventsOfThePass) {
    PadRun run(/*show_title=*/false);
    run.events.push_back({.kind = EventKind::KeyDown, .key = Key::Tab});
    const Facing before = run.pad.pad_direction;
    run.press(PadButton::Y);
    add_pad_presses(run.shell, before, run.pad, poll(run.pad, run.reading), run.events);
    ASSERT_EQ(run.events.size(), 2u);
    EXPECT_FALSE(run.events[0].from_pad);
    EXPECT_EQ(run.events[1].key, Key::F1);
    EXPECT_TRUE(run.events[1].from_pad);
}

TEST(PadFlow, UnpluggedOnTheTitleThePauseEndsWhenPlayStarts) {
    PadRun run(/*show_title=*/true);
    // What the main loop does when the pad in use is unplugged.
    reset(run.pad);
    on_pad_disconnected(run.shell);
    EXPECT_TRUE(run.shell.paused);
    EXPECT_EQ(run.shell.game.message, "GAMEPAD DISCONNECTED. GAME PAUSED.");
    EXPECT_EQ(pad_context(run.shell), PadContext::Title);  // the title wins over pause

    run.pass();  // the next pad comes to rest
    run.press(PadButton::Start).pass();
    EXPECT_EQ(run.shell.screen, Screen::Play);
    EXPECT_FALSE(run.shell.paused);
}

TEST(PadFlow, ThePadDirectionTurnsJournalPagesOnChangeOnly) {
    PadRun run(/*show_title=*/false);
    run.shell.overlay = Overlay::Journal;
    run.press(PadButton::DpadRight).pass();
    EXPECT_EQ(run.shell.story_page, 1);
    run.pass();  // still held: no second turn
    EXPECT_EQ(run.shell.story_page, 1);
    run.release(PadButton::DpadRight).press(PadButton::DpadUp).pass();
    EXPECT_EQ(run.shell.story_page, 1);  // up and down turn nothing
    run.release(PadButton::DpadUp).pass();
    run.reading.x = -20000;  // the stick too
    run.pass();
    EXPECT_EQ(run.shell.story_page, 0);
    run.pass();
    EXPECT_EQ(run.shell.story_page, 0);
    run.reading.x = 0;
    run.pass();
    run.reading.x = -20000;
    run.pass();
    EXPECT_EQ(run.shell.story_page, 2);  // wraps round the three chapters
}

TEST(PadFlow, PadDirectionStandsInForTheKeyboardInPlay) {
    PadRun run(/*show_title=*/false);
    run.reading.x = 26000;
    run.reading.y = 22000;
    run.pass();
    ASSERT_FALSE(run.ticks.empty());
    EXPECT_EQ(run.ticks.back().direction, Facing::Right);
}

}  // namespace
}  // namespace pelko
