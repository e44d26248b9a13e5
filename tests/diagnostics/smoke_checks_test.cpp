// SPDX-License-Identifier: MIT
// The smoke checks' scripts against a stand-in for the shell, without a
// window: the input each step asks for, the pass each verdict comes at, the
// time-outs, and the failure of a run that stops before its verdict.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "diagnostics/smoke.hpp"
#include "diagnostics/smoke_input.hpp"

namespace pelko {
namespace {

// What the main loop does after each present: count the frame, run the checks,
// apply the map request. The view is otherwise set by the test.
struct ScriptRun {
    // Only the selection is set; all other check state starts at its defaults.
    explicit ScriptRun(SmokeSelection selected) { checks.selected = selected; }

    SmokeChecks checks;
    SmokeView view;
    Game game;
    Framebuffer fb;
    std::ostringstream out;

    // As in the main loop, frame_count is counted before the checks run, so the pass just run has
    // index frame_count − 1. A requested overlay is stored in the view, so the next pass sees it.
    SmokePass step() {
        ++view.frame_count;
        SmokePass pass = run_smoke_checks(checks, view, game, fb, out);
        if (pass.overlay) view.overlay = *pass.overlay;
        return pass;
    }
    uint64_t pass_index() const { return view.frame_count - 1; }
};

// Compares every field, so a field left unset in an expected input must also be at its default in
// the actual one.
bool same(const SmokeInput& a, const SmokeInput& b) {
    return a.kind == b.kind && a.key == b.key && a.shift == b.shift && a.x == b.x && a.y == b.y &&
           a.button == b.button && a.pressed == b.pressed;
}

// If the sizes differ, the ASSERT returns from this helper only; the calling test goes on.
void expect_inputs(const SmokePass& pass, const std::vector<SmokeInput>& expected) {
    ASSERT_EQ(pass.inputs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(same(pass.inputs[i], expected[i])) << "input " << i;
    }
}

// Runs the smoke test's script to just after the kill at pass 19, the shell
// playing along: the title until the Space press is handled, the map as asked.
void run_to_the_kill(ScriptRun& run) {
    using enum SmokeInputKind;
    run.view.title_showing = true;
    for (uint64_t index = 0; index <= 19; ++index) {
        if (index == 5) run.view.title_showing = false;  // the Space press is handled in pass 5
        const SmokePass pass = run.step();
        // A verdict holds an inner optional: null means a pass, text means a failure. value_or("")
        // prints the failure text, or nothing for a pass.
        ASSERT_FALSE(pass.verdict)
            << "pass " << run.pass_index() << ": " << pass.verdict->value_or("");
        switch (run.pass_index()) {
            case 4:
                expect_inputs(pass, {{.kind = KeyDown, .key = SmokeKey::Space},
                                     {.kind = ResizeWindow, .x = 1300, .y = 900}});
                break;
            case 9:
                // By pass 9 the map has opened, because the overlay requested by an earlier pass
                // was applied to the view.
                expect_inputs(
                    pass, {{.kind = KeyDown, .key = SmokeKey::LeftShift, .shift = ShiftHeld::Left},
                           {.kind = Click, .x = 308, .y = 160},
                           {.kind = KeyUp, .key = SmokeKey::LeftShift}});
                EXPECT_EQ(run.view.overlay, Overlay::Map);
                break;
            case 11:
                EXPECT_EQ(run.view.overlay, Overlay::None);
                break;
            case 13:
                // The test never moves the hero, so room 1 at (8.0, 5.5) must come from the checks
                // acting on the game.
                expect_inputs(
                    pass, {{.kind = KeyDown, .key = SmokeKey::Return, .shift = ShiftHeld::Right}});
                EXPECT_EQ(run.game.room, 1u);
                EXPECT_EQ(run.game.hero.pos.x, 8.0f);
                EXPECT_EQ(run.game.hero.pos.z, 5.5f);
                break;
            case 16:
                expect_inputs(
                    pass,
                    {{.kind = KeyDown, .key = SmokeKey::RightShift, .shift = ShiftHeld::Right},
                     {.kind = Click, .x = 308, .y = 69},
                     {.kind = KeyUp, .key = SmokeKey::RightShift}});
                break;
            // Every other pass up to 19 asks for no input.
            default:
                EXPECT_TRUE(pass.inputs.empty());
        }
    }
    // The test never touches life, so the hero's death at pass 19 comes from the checks
    // themselves.
    EXPECT_NE(run.game.life, LifeState::Alive);
}

TEST(SmokeTestScript, PassesOnTheFirstPassFrom59WithTheHeroBack) {
    ScriptRun run({.smoke_test = true});
    run_to_the_kill(run);
    // The hero is back long before pass 59, but the verdict waits for it.
    run.game.life = LifeState::Alive;
    run.game.falls = 1;
    run.game.shells = 2;
    while (run.pass_index() < 58) ASSERT_FALSE(run.step().verdict);
    EXPECT_EQ(run.out.str(), "");
    const SmokePass last = run.step();
    ASSERT_TRUE(last.verdict);
    // The outer optional is set and the inner one is null, so the run passed, and only then is the
    // summary written.
    EXPECT_EQ(*last.verdict, std::nullopt);
    EXPECT_EQ(run.out.str(),
              "SDL title/start, rendering, audio, resized map warp and the full death/checkpoint "
              "sequence passed.\n");
}

TEST(SmokeTestScript, AHeroThatNeverComesBackFailsAfter3000Passes) {
    ScriptRun run({.smoke_test = true});
    run_to_the_kill(run);
    while (run.view.frame_count < 3000) ASSERT_FALSE(run.step().verdict);
    const SmokePass last = run.step();
    ASSERT_TRUE(last.verdict);
    EXPECT_EQ(*last.verdict, "Smoke test timed out at pass 3000, after its step at pass 19");
    EXPECT_EQ(run.out.str(), "");
}

TEST(SmokeTestScript, WrongCountsAfterTheComebackFail) {
    ScriptRun run({.smoke_test = true});
    run_to_the_kill(run);
    run.game.life = LifeState::Alive;
    // Three shells means the comeback cost no shell, and with falls still at zero the death check
    // fails.
    run.game.shells = 3;  // back without the shell lost
    while (run.pass_index() < 58) run.step();
    const SmokePass last = run.step();
    ASSERT_TRUE(last.verdict);
    EXPECT_EQ(*last.verdict, "Death/checkpoint smoke check failed");
}

// The title is never shown, so the check fails at pass 4, where the Space press would be due.
TEST(SmokeTestScript, WithoutTheTitleItFailsAtPass4) {
    ScriptRun run({.smoke_test = true});
    for (int i = 0; i < 4; ++i) ASSERT_FALSE(run.step().verdict);
    const SmokePass fourth = run.step();
    EXPECT_EQ(run.pass_index(), 4u);
    ASSERT_TRUE(fourth.verdict);
    EXPECT_EQ(*fourth.verdict, "Title screen must hold the adventure until Start");
}

TEST(SmokeChecksStopped, NamesEachSelectedCheckAndHowFarItGot) {
    SmokeChecks checks;
    checks.selected = {.smoke_test = true};
    // With no step recorded, the text reads "before its first step".
    EXPECT_EQ(smoke_quit_text(checks, 3),
              "Smoke test stopped before its verdict: the window was closed at pass 3, before its "
              "first step");
    checks.selected = {.smoke_test = true, .ending = true, .gamepad = true};
    checks.smoke_last_step = 19;
    checks.ending_stage = 2;
    checks.gamepad_stage = 3;
    // The texts are joined by "; " in the order gamepad, ending, smoke, whatever order the
    // selection lists them in.
    EXPECT_EQ(smoke_quit_text(checks, 120),
              "Gamepad check stopped before its verdict: the window was closed at pass 120, at "
              "stage 3; Ending smoke test stopped before its verdict: the window was closed at "
              "pass 120, at stage 2; Smoke test stopped before its verdict: the window was closed "
              "at pass 120, after its step at pass 19");
}

TEST(SmokeChecksTimeOut, TheEndingAfter900AndTheGamepadAfter1500Frames) {
    ScriptRun ending({.ending = true});
    ending.view.ending_showing = true;
    ending.view.ending_time = 0.0f;
    ending.view.frame_count = 899;  // past the scripted passes, in the ending at 0 s
    // Setting frame_count to 899 makes this pass index 899, which is still within time. The next
    // pass, 900, times out. The gamepad check below does the same at 1500.
    ASSERT_FALSE(ending.step().verdict);
    const SmokePass late = ending.step();
    ASSERT_TRUE(late.verdict);
    EXPECT_EQ(*late.verdict, "Ending smoke test timed out");

    ScriptRun pad({.gamepad = true});
    pad.checks.gamepad_stage = 4;
    pad.view.frame_count = 1499;
    ASSERT_FALSE(pad.step().verdict);
    const SmokePass timed_out = pad.step();
    ASSERT_TRUE(timed_out.verdict);
    EXPECT_EQ(*timed_out.verdict, "Gamepad check timed out at stage 4");
}

TEST(GamepadCheckScript, AFailedStartReportsThePad) {
    ScriptRun run({.gamepad = true});
    run.view.title_showing = true;
    // The verdict at pass 8 spells out each pad field. raw_a prints as Some(true) when set and
    // None when empty.
    run.view.pad = {.focused = true, .waiting_for_neutral = true, .a_held = false, .raw_a = true};
    for (int i = 0; i < 8; ++i) ASSERT_FALSE(run.step().verdict);
    const SmokePass eighth = run.step();
    ASSERT_TRUE(eighth.verdict);
    EXPECT_EQ(*eighth.verdict,
              "Gamepad Start failed: title=true, standing=true, held=false, focused=true, "
              "neutral=true, raw_a=Some(true)");
    run.view.pad.raw_a.reset();
    // Setting frame_count back to 8 runs pass 8 again with raw_a empty.
    run.view.frame_count = 8;
    EXPECT_NE(run.step().verdict->value_or("").find("raw_a=None"), std::string::npos);
}

TEST(GamepadCheckScript, HeldJumpsCountTo3SecondsAndAtLeast2AndAHalfAfterThePress) {
    struct Case {
        const char* name;
        float press_clock;  // play time when A is pressed at pass 33
        // The deadline is the later of 3.0 s and the press clock plus 2.5 s: 0.45 + 2.5 = 2.95
        // gives 3.0, and 2.7 + 2.5 gives 5.2.
        float deadline;     // take-offs are counted until the clock passes this
    };
    const std::array<Case, 2> cases{{
        {"60 passes a second", 0.45f, 3.0f},
        {"a slow machine, 0.1 s of play a pass", 2.7f, 5.2f},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptRun run({.gamepad = true});
        run.view.frame_count = 33;  // the next step is pass 33
        run.game.clock = c.press_clock;
        expect_inputs(
            run.step(),
            {{.kind = SmokeInputKind::PadButton, .button = PadButton::A, .pressed = true}});
        // A positive vertical speed is seen as a take-off. Here only one happens before the
        // deadline, so the held jump fails.
        run.game.hero.vy = 2.0f;  // one take-off
        run.step();
        run.game.hero.vy = 0.0f;
        run.view.frame_count = 40;
        run.game.clock = c.deadline;
        // At the deadline exactly, counting goes on; 0.01 s past it, the verdict comes.
        ASSERT_FALSE(run.step().verdict);  // still counting
        run.game.clock = c.deadline + 0.01f;
        const SmokePass pass = run.step();
        ASSERT_TRUE(pass.verdict);
        EXPECT_EQ(*pass.verdict, "Held gamepad jump did not repeat");
    }
}

TEST(GamepadCheckScript, TwoTakeOffsPassOnToTheMap) {
    ScriptRun run({.gamepad = true});
    run.view.frame_count = 40;
    // Speeds 2, −1, 0 and 3 give two take-offs, because the speed rises above zero twice.
    for (const float vy : {2.0f, -1.0f, 0.0f, 3.0f}) {
        run.game.hero.vy = vy;
        ASSERT_FALSE(run.step().verdict);
    }
    // At 3.1 s, past the 3-second deadline, the check releases A, presses Y for the map and moves
    // to stage 1.
    run.game.clock = 3.1f;
    const SmokePass pass = run.step();
    EXPECT_FALSE(pass.verdict);
    expect_inputs(pass,
                  {{.kind = SmokeInputKind::PadButton, .button = PadButton::A},
                   {.kind = SmokeInputKind::PadButton, .button = PadButton::Y, .pressed = true}});
    EXPECT_EQ(run.checks.gamepad_stage, 1);
}

TEST(WindowPoint, LogicalPointsScaleByTheWholeFactorAndCentre) {
    // The factor is 3 and the bar is 74 pixels: 308 × 3 + 74 = 998, and 160 × 3 + 66 = 546.
    const SDL_Point resized = window_point(1300, 900, 308, 160);
    EXPECT_EQ(resized.x, 998);  // 74-pixel bar, factor 3
    EXPECT_EQ(resized.y, 546);  // 66-pixel bar
    EXPECT_EQ(window_point(1300, 900, 308, 69).y, 273);
    // At 700 by 500 the factor is 1: x is 308 plus a 158-pixel bar, and y is 160 plus 122.
    const SDL_Point small = window_point(700, 500, 308, 160);
    EXPECT_EQ(small.x, 466);
    EXPECT_EQ(small.y, 282);
    // The window is smaller than one logical screen at factor 1, so the bars are negative and
    // logical (0, 0) lands outside the window.
    const SDL_Point tiny = window_point(300, 200, 0, 0);  // never below factor 1
    EXPECT_EQ(tiny.x, -42);
    EXPECT_EQ(tiny.y, -28);
}

}  // namespace
}  // namespace pelko
