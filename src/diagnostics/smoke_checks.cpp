// SPDX-License-Identifier: MIT
// The title/death/checkpoint smoke test and the ending check, the order in
// which the checks run within a pass, and the verdict of a run that was asked
// to quit before its checks were done.
#include <bit>
#include <string>

#include <fmt/format.h>

#include "diagnostics/smoke.hpp"
#include "diagnostics/smoke_steps.hpp"
#include "sim/hazards.hpp"
#include "sim/start_states.hpp"

namespace pelko {

namespace {

// Builders for SmokeInput values using designated initializers; each field not named keeps its
// default, so a key_down without a shift argument carries ShiftHeld::None and a key_up carries no
// shift at all.
SmokeInput key_down(SmokeKey key, ShiftHeld shift = ShiftHeld::None) {
    return {.kind = SmokeInputKind::KeyDown, .key = key, .shift = shift};
}

SmokeInput key_up(SmokeKey key) {
    return {.kind = SmokeInputKind::KeyUp, .key = key};
}

SmokeInput click(int32_t x, int32_t y) {
    return {.kind = SmokeInputKind::Click, .x = x, .y = y};
}

Status failed(std::string_view text) {
    return Status(std::string(text));
}

// ---- The smoke test: title, resize, no developer shortcuts, death and checkpoint ----

std::string smoke_progress(const SmokeChecks& checks) {
    // No scripted step has index 0, so a zero smoke_last_step means no step has run yet; this text
    // is used both by the timeout verdict and by smoke_quit_text.
    if (checks.smoke_last_step == 0) return "before its first step";
    return fmt::format("after its step at pass {}", checks.smoke_last_step);
}

// The final check is skipped before this pass; without it the hero, alive before the kill at pass
// 19, would be judged before dying at all.
constexpr uint64_t comeback_pass = 59;  // the hero is back from the pass-19 death well before this

SmokePass smoke_test_step(SmokeChecks& checks, const SmokeView& view, Game& game,
                          std::ostream& out) {
    SmokePass pass;
    // frame_count counts the pass just presented, so frame_count 5 gives index 4, the first
    // scripted step.
    const uint64_t index = view.frame_count - 1;
    // frame_count above 3000 means index 3000 or later; the timeout is checked before the script
    // so a check that never reaches its verdict still ends the run.
    if (view.frame_count > smoke_test_pass_limit) {
        pass.verdict = failed(
            fmt::format("Smoke test timed out at pass {}, {}", index, smoke_progress(checks)));
        return pass;
    }
    auto step_done = [&] { checks.smoke_last_step = index; };
    // Steps sit at fixed passes with gaps between them so the shell can act on queued input before
    // a later step reads the result: the Space and resize queued at 4 are judged at 7.
    switch (index) {
        case 4:
            // The game clock must still be exactly zero, showing that no play time ran while the
            // title was up.
            if (!view.title_showing || game.clock != 0.0f) {
                pass.verdict = failed("Title screen must hold the adventure until Start");
                return pass;
            }
            // At 1300 x 900 window_point picks scale 3 (1300/384 = 3, 900/256 = 3) and offsets
            // (74, 66), so the later click at (308, 160) lands at window point (998, 546).
            pass.inputs = {key_down(SmokeKey::Space),
                           {.kind = SmokeInputKind::ResizeWindow, .x = 1300, .y = 900}};
            step_done();
            return pass;
        case 7:
            if (view.title_showing || !hero_settled(game)) {
                pass.verdict = failed("Title Start must enter play without jumping");
                return pass;
            }
            step_done();
            return pass;
        case 9:
            // Neither the mouse nor Shift does anything in the game: a click on
            // the map must not warp the hero.
            pass.inputs = {key_down(SmokeKey::LeftShift, ShiftHeld::Left), click(308, 160),
                           key_up(SmokeKey::LeftShift)};
            // The overlay is set through the pass for the shell to apply, not by the click.
            pass.overlay = Overlay::Map;
            step_done();
            return pass;
        case 11:
            // After the Shift-click on the map the room, overlay, story flags and satchel must all
            // be unchanged.
            if (game.room != 0 || view.overlay != Overlay::Map || game.story_flags != 0 ||
                !game.satchel.empty()) {
                pass.verdict = failed("Map warp build-feature gating failed");
                return pass;
            }
            pass.overlay = Overlay::None;
            step_done();
            return pass;
        case 13:
            // The game is staged directly: moved to room 1 at a fixed position, then Right
            // Shift-Enter is pressed; at 15 the bridge must still be unmended and the satchel
            // empty.
            warp_to_room(game, 1);
            game.hero.pos = {8.0f, 0.0f, 5.5f};
            pass.inputs = {key_down(SmokeKey::Return, ShiftHeld::Right)};
            step_done();
            return pass;
        case 15:
            if (game.bridge_mended || !game.satchel.empty()) {
                pass.verdict = failed("Shift-Enter puzzle bypass build-feature gating failed");
                return pass;
            }
            step_done();
            return pass;
        case 16:
            // The Right Shift press, the click and the release are queued together in one pass; at
            // 18 the hero must still be in room 1 with the map open.
            pass.inputs = {key_down(SmokeKey::RightShift, ShiftHeld::Right), click(308, 69),
                           key_up(SmokeKey::RightShift)};
            pass.overlay = Overlay::Map;
            step_done();
            return pass;
        case 18:
            if (game.room != 1 || view.overlay != Overlay::Map) {
                pass.verdict = failed("Right Shift-click with queued release failed");
                return pass;
            }
            pass.overlay = Overlay::None;
            step_done();
            return pass;
        case 19:
            // The death is staged directly; the check at comeback_pass and after expects the hero
            // back alive afterwards.
            kill(game, DeathCause::Creature);
            step_done();
            return pass;
        default:
            break;
    }
    // Passes at which the hero is not alive keep waiting, up to the timeout; the first alive pass
    // from 59 on must show exactly one fall, two shells and a settled hero.
    if (index >= comeback_pass && game.life == LifeState::Alive) {
        if (game.falls != 1 || game.shells != 2 || !hero_settled(game)) {
            pass.verdict = failed("Death/checkpoint smoke check failed");
            return pass;
        }
        out << "SDL title/start, rendering, audio, resized map warp and the full "
               "death/checkpoint sequence passed.\n";
        out.flush();
        pass.verdict = success();
    }
    return pass;
}

// ---- The ending check: pause, skips, replayed credits, back to the title ----

SmokePass ending_check_step(SmokeChecks& checks, const SmokeView& view, const Game& game,
                            std::ostream& out) {
    SmokePass pass;
    const uint64_t index = view.frame_count - 1;
    // Unlike the smoke test, this timeout text names no pass or stage.
    if (view.frame_count > ending_check_pass_limit) {
        pass.verdict = failed("Ending smoke test timed out");
        return pass;
    }
    // ending_showing is checked first because ending_time is present only on the ending screen;
    // the time recorded here is compared at pass 7.
    if (index == 4) {
        if (!view.ending_showing) {
            pass.verdict = failed("Ending failed to start");
            return pass;
        }
        pass.inputs = {key_down(SmokeKey::P)};
        checks.ending_recorded = *view.ending_time;
        return pass;
    }
    if (index == 7) {
        // Comparing the optional with the float is true only when a time is present and equal, so
        // a missing time or any advance of the ending clock fails.
        if (!view.paused || view.ending_time != checks.ending_recorded || game.clock != 0.0f) {
            pass.verdict = failed("Ending pause must freeze both clocks");
            return pass;
        }
        pass.inputs = {key_down(SmokeKey::P)};
        return pass;
    }
    // Each stage sends at most one key and advances only when it sent one, so a stage waits on its
    // ending-time condition across passes.
    if (view.ending_showing) {
        const float t = *view.ending_time;
        uint8_t& stage = checks.ending_stage;
        switch (stage) {
            case 0:
                if (t > 1.1f) pass.inputs = {key_down(SmokeKey::Space)};  // to the credits
                break;
            case 1:
                if (t >= credits_start_time) {
                    pass.inputs = {key_down(SmokeKey::Space)};  // past the credits
                }
                break;
            case 2:
                if (t >= credits_end_time) pass.inputs = {key_down(SmokeKey::C)};  // credits again
                break;
            case 3:
                // After C replays the credits, Space is pressed only while the time is inside the
                // credits window, skipping the replay.
                if (t >= credits_start_time && t < credits_end_time) {
                    pass.inputs = {key_down(SmokeKey::Space)};
                }
                break;
            case 4:
                if (t >= credits_end_time) {
                    // After the replay exactly 26 story flags must be set and the game clock still
                    // zero.
                    if (std::popcount(game.story_flags) != 26 || game.clock != 0.0f) {
                        pass.verdict = failed("Credits changed campaign results");
                        return pass;
                    }
                    pass.inputs = {key_down(SmokeKey::Return)};  // back to the title
                }
                break;
            default:
                break;
        }
        // Stage 4 moves to 5 after Return; while the ending is still showing, this early return
        // keeps the success check below from running.
        if (!pass.inputs.empty()) ++stage;
        return pass;
    }
    if (checks.ending_stage == 5 && view.title_showing && !game.finished) {
        out << "SDL ending, pause, credits, skip, replay credits and return to title passed.\n";
        out.flush();
        pass.verdict = success();
    }
    return pass;
}

// Inputs are concatenated in call order and a later overlay request replaces an earlier one; the
// verdict is replaced outright, which loses nothing because run_smoke_checks returns as soon as a
// verdict appears.
void append(SmokePass& into, SmokePass&& from) {
    into.inputs.insert(into.inputs.end(), from.inputs.begin(), from.inputs.end());
    if (from.overlay) into.overlay = from.overlay;
    into.verdict = std::move(from.verdict);
}

}  // namespace

// Settled means alive, on the ground, not rolling and with no step direction.
bool hero_settled(const Game& game) {
    return game.life == LifeState::Alive && game.hero.on_ground && !game.hero.rolling &&
           game.hero.step_dir == Facing::None;
}

// The first verdict stops the checks after it for this pass; inputs gathered from earlier checks
// stay in the returned pass.
SmokePass run_smoke_checks(SmokeChecks& checks, const SmokeView& view, Game& game,
                           const Framebuffer& fb, std::ostream& out) {
    SmokePass pass;
    if (checks.selected.gamepad) {
        append(pass, gamepad_check_step(checks, view, game, fb, out));
        if (pass.verdict) return pass;
    }
    if (checks.selected.ending) {
        append(pass, ending_check_step(checks, view, game, out));
        if (pass.verdict) return pass;
    }
    if (checks.selected.smoke_test) append(pass, smoke_test_step(checks, view, game, out));
    return pass;
}

// One clause per selected check, joined by "; "; with no check selected the text is empty.
std::string smoke_quit_text(const SmokeChecks& checks, uint64_t frame_count) {
    // The quit arrives among the events of the pass whose index is frame_count.
    const std::string when = fmt::format("the window was closed at pass {}", frame_count);
    std::string text;
    auto clause = [&text](const std::string& part) {
        if (!text.empty()) text += "; ";
        text += part;
    };
    if (checks.selected.gamepad) {
        clause(fmt::format("Gamepad check stopped before its verdict: {}, at stage {}", when,
                           checks.gamepad_stage));
    }
    if (checks.selected.ending) {
        clause(fmt::format("Ending smoke test stopped before its verdict: {}, at stage {}", when,
                           checks.ending_stage));
    }
    if (checks.selected.smoke_test) {
        clause(fmt::format("Smoke test stopped before its verdict: {}, {}", when,
                           smoke_progress(checks)));
    }
    return text;
}

}  // namespace pelko
