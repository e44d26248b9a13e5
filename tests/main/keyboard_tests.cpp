// SPDX-License-Identifier: MIT
// Keyboard state: the newest held direction wins, lost and unknown releases,
// auto-repeat, and the jump latch against the keyboard and the pad.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "main/keyboard.hpp"
#include "shell_driver.hpp"

namespace pelko {
namespace {

using testing::ShellDriver;

// One press or release, and the facing expected once the events queued by it have been handled.
struct Step {
    bool press;  // else release
    Key key;
    Facing direction;  // expected after the step
};

struct DirectionCase {
    const char* name;
    std::vector<Step> steps;
};

// Held direction keys form a list with the newest last; a release removes its key, and the facing
// falls back to the newest key still held.
TEST(HeldDirections, NewestHeldKeyWins) {
    const std::array<DirectionCase, 4> cases{{
        {.name = "a second axis overrides, then hands back",
         .steps = {{true, Key::Right, Facing::Right},
                   {true, Key::Up, Facing::Back},
                   {false, Key::Up, Facing::Right},
                   {false, Key::Right, Facing::None}}},
        {.name = "two keys of one direction",
         .steps = {{true, Key::A, Facing::Left},
                   {true, Key::Left, Facing::Left},
                   {false, Key::Left, Facing::Left},
                   {false, Key::A, Facing::None}}},
        {.name = "a lost release keeps one entry, moved to the end",
         .steps = {{true, Key::Right, Facing::Right},
                   {true, Key::S, Facing::Front},
                   {true, Key::Right, Facing::Right},
                   {false, Key::Right, Facing::Front},
                   {false, Key::S, Facing::None}}},
        {.name = "releases of keys never recorded are harmless",
         .steps = {{false, Key::Down, Facing::None},
                   {true, Key::W, Facing::Back},
                   {false, Key::Space, Facing::Back},
                   {false, static_cast<Key>(0x7fff'ffff), Facing::Back},
                   {false, Key::D, Facing::Back}}},
    }};
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellDriver run;
        // The facing is checked after every step, so a case fails at the first step that goes
        // wrong, not only at its end.
        for (const Step& step : c.steps) {
            step.press ? run.down(step.key) : run.up(step.key);
            run.events_only();
            EXPECT_EQ(run.direction(), step.direction);
        }
    }
}

TEST(HeldDirections, AutoRepeatAndKeysWithoutCodeAreIgnored) {
    ShellDriver run;
    // An auto-repeated P must not pause, a key without a code must do nothing, and a repeated
    // Right must not join the held list.
    run.events.push_back({.kind = EventKind::KeyDown, .key = Key::P, .repeat = true});
    run.events.push_back({.kind = EventKind::KeyDown, .key = Key::Unknown});
    run.events.push_back({.kind = EventKind::KeyDown, .key = Key::Right, .repeat = true});
    run.events_only();
    EXPECT_FALSE(run.shell.paused);
    EXPECT_TRUE(run.shell.keyboard.held_directions.empty());
}

// The pad's direction counts only while the held list is empty; one held key overrides it.
TEST(HeldDirections, PadDirectionStandsInOnlyWhenNoKeyIsHeld) {
    KeyboardState keyboard;
    const PadLevels pad{.direction = Facing::Front};
    EXPECT_EQ(build_actions(keyboard, {}, pad).direction, Facing::Front);
    hold_direction(keyboard, Key::Left);
    EXPECT_EQ(build_actions(keyboard, {}, pad).direction, Facing::Left);
}

TEST(JumpLatch, KeyboardAndPadLevels) {
    struct Case {
        const char* name;
        bool latch;
        KeyLevels keys;
        PadLevels pad;
        bool jump_held;
        bool latch_after;
    };
    // Space jumps only while the latch is clear; Enter jumps only together with pad A; releasing
    // everything clears the latch; pad B keeps it set; a pad waiting for neutral lets it go.
    const std::array<Case, 10> cases{{
        {"space, no latch", false, {.space = true}, {}, true, false},
        {"space, latched", true, {.space = true}, {}, false, true},
        {"space and pad A, latched: the pad is ignored",
         true,
         {.space = true},
         {.a = true},
         false,
         true},
        {"enter alone", false, {.enter = true}, {}, false, false},
        {"enter with pad A", false, {.enter = true}, {.a = true}, true, false},
        {"enter, latched", true, {.enter = true}, {.a = true}, false, true},
        {"all up clears the latch", true, {}, {}, false, false},
        {"pad B holds the latch", true, {}, {.b = true}, false, true},
        {"a pad waiting for neutral lets the latch go",
         true,
         {},
         {.a = true, .waiting_for_neutral = true},
         false,
         false},
        {"pad A, no latch", false, {}, {.a = true}, true, false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardState keyboard;
        keyboard.jump_latch = c.latch;
        EXPECT_EQ(build_actions(keyboard, c.keys, c.pad).jump_held, c.jump_held);
        EXPECT_EQ(keyboard.jump_latch, c.latch_after);
    }
}

// Any sequence of events and time steps is handled, and the shell's
// invariants hold after every pass.
TEST(BadInput, RandomEventSequencesKeepTheShellConsistent) {
    // Twenty-three named keys plus one raw cast value, so that the shell also meets a key it has
    // no use for.
    const std::array<Key, 24> keys{
        Key::Return, Key::Space,       Key::Escape,      Key::Tab,
        Key::H,      Key::M,           Key::P,           Key::R,
        Key::C,      Key::F1,          Key::F2,          Key::F3,
        Key::Left,   Key::Right,       Key::Up,          Key::Down,
        Key::W,      Key::A,           Key::S,           Key::D,
        Key::Plus,   Key::KeypadMinus, Key::KeypadEnter, static_cast<Key>(0x4000'1234)};
    // A fixed seed makes every run replay the same sequence, so a failure can be reproduced.
    std::mt19937 random(20261213);
    ShellDriver run(/*show_title=*/true);
    int quits = 0;
    for (int pass = 0; pass < 4000; ++pass) {
        const int count = static_cast<int>(random() % 4);
        for (int i = 0; i < count; ++i) {
            // The roll picks 45% presses, 40% releases, 5% focus lost, 3% focus gained, 3% repeats
            // and 4% other events.
            const unsigned roll = random() % 100;
            const Key key = keys[random() % keys.size()];
            if (roll < 45) {
                run.down(key);
            } else if (roll < 85) {
                run.up(key);
            } else if (roll < 90) {
                run.event(EventKind::FocusLost);
            } else if (roll < 93) {
                run.event(EventKind::FocusGained);
            } else if (roll < 96) {
                run.events.push_back({.kind = EventKind::KeyDown, .key = key, .repeat = true});
            } else {
                run.event(EventKind::Other);  // mouse, resize, anything else
            }
        }
        // About one pass in 200 forces the game to finish, so the ending screen is reached and its
        // clock runs.
        if (random() % 200 == 0) run.shell.game.finished = true;
        // Raw values 0..129 give steps of -0.01 to 0.119 seconds; the ten values 0..9 come out
        // negative and are clamped to 0, so passes of zero length are tried too.
        const float step = static_cast<float>(random() % 130) / 1000.0f - 0.01f;
        if (!run.pass(step < 0.0f ? 0.0f : step)) ++quits;  // Esc may quit; play on
        const Shell& shell = run.shell;
        // An ending clock exists exactly while the ending screen is shown, and the tick
        // accumulator stays below one tick after every pass.
        ASSERT_EQ(shell.ending_time.has_value(), shell.screen == Screen::Ending);
        ASSERT_GE(shell.story_page, 0);
        ASSERT_LT(shell.story_page, story_chapters);
        ASSERT_LE(shell.audio->music_volume.load(), max_music_volume);
        ASSERT_LE(shell.audio->muted.load(), 1);
        ASSERT_LT(shell.tick_accumulator, tick_seconds);
        ASSERT_LE(shell.ending_time.value_or(0.0f), ending_clock_stop);
        const auto& held = shell.keyboard.held_directions;
        // Every held key must map to a facing, and no key may appear twice, whatever mix of lost
        // releases and focus changes came before.
        for (std::size_t i = 0; i < held.size(); ++i) {
            ASSERT_NE(direction_of(held[i]), Facing::None);
            for (std::size_t j = i + 1; j < held.size(); ++j) ASSERT_NE(held[i], held[j]);
        }
        // Drawing every 97th pass runs the renderer on the odd states that random input reaches,
        // without drawing all 4000 passes.
        if (pass % 97 == 0) draw_screen(run.shell);
    }
    // The sequence must have quit at least once and run at least one tick, so neither path went
    // untested.
    EXPECT_GT(quits, 0);
    EXPECT_GT(run.ticks.size(), 0u);
}

}  // namespace
}  // namespace pelko
