// SPDX-License-Identifier: MIT
// The gamepad check: the virtual test pad starts the game, walks along one
// axis with the stick, holds A for repeated jumps, opens and closes the map,
// takes an object, rotates the satchel, pauses (saving the frame with the
// controls guide), resumes and is unplugged, which must pause the game.
#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "diagnostics/smoke.hpp"
#include "diagnostics/smoke_steps.hpp"
#include "sim/satchel.hpp"

namespace pelko {

namespace {

constexpr uint64_t scripted_stages_from = 36;  // frame_count at which the stages start
// Take-offs are counted until the clock passes 3 s. At 60 passes a second A is
// pressed at about 0.45 s, leaving some 2.5 s of held jumping; a slow machine
// (each pass up to 0.1 s of play) can reach 3 s before A is pressed at all, so
// the count also runs at least 2.5 s from the press.
constexpr float jump_repeat_time = 3.0f;  // seconds of play
constexpr float jump_hold_time = 2.5f;    // seconds of play after the press
constexpr const char* guide_picture = "artifacts/gamepad-controls.bmp";

SmokeInput button(PadButton which, bool pressed) {
    return {.kind = SmokeInputKind::PadButton, .button = which, .pressed = pressed};
}

SmokeInput stick(int32_t x, int32_t y) {
    return {.kind = SmokeInputKind::PadStick, .x = x, .y = y};
}

std::string optional_text(std::optional<bool> value) {
    if (!value) return "None";
    return *value ? "Some(true)" : "Some(false)";
}

bool selected_is(const Game& game, Item item) {
    const auto index = selected(game);
    return index && game.satchel[*index] == item;
}

// The fixed script of the first passes, while the pad is attached.
SmokePass scripted_pass(SmokeChecks& checks, const SmokeView& view, Game& game) {
    SmokePass pass;
    switch (view.frame_count - 1) {
        case 5:
            pass.inputs = {button(PadButton::A, true)};  // A begins on the title screen
            break;
        case 8:
            if (view.title_showing || !hero_settled(game)) {
                const bool held = view.pad.a_held && !view.pad.waiting_for_neutral;
                pass.verdict = Status(
                    fmt::format("Gamepad Start failed: title={}, standing={}, held={}, focused={}, "
                                "neutral={}, raw_a={}",
                                view.title_showing, hero_settled(game), held, view.pad.focused,
                                view.pad.waiting_for_neutral, optional_text(view.pad.raw_a)));
                break;
            }
            pass.inputs = {button(PadButton::A, false)};
            break;
        case 11:
            pass.inputs = {stick(26000, 22000)};  // the larger x wins: Right
            break;
        case 29:
            if (!(game.hero.pos.x > 3.0f) || game.hero.pos.z != 6.0f) {
                pass.verdict = Status("Gamepad cardinal movement failed");
                break;
            }
            pass.inputs = {stick(0, 0)};
            break;
        case 33:
            pass.inputs = {button(PadButton::A, true)};  // jump, and keep holding
            checks.jump_press_clock = game.clock;
            break;
        default:
            break;
    }
    return pass;
}

// One stage of the rest of the script; a stage waits until its condition holds.
SmokePass staged_pass(SmokeChecks& checks, const SmokeView& view, Game& game,
                      const Framebuffer& fb) {
    SmokePass pass;
    uint8_t& stage = checks.gamepad_stage;
    switch (stage) {
        case 0:
            if (game.clock <=
                std::max(jump_repeat_time, checks.jump_press_clock + jump_hold_time)) {
                break;
            }
            if (checks.take_offs < 2) {
                pass.verdict = Status("Held gamepad jump did not repeat");
                break;
            }
            pass.inputs = {button(PadButton::A, false), button(PadButton::Y, true)};  // map
            ++stage;
            break;
        case 1:
            if (view.overlay != Overlay::Map) break;
            pass.inputs = {button(PadButton::Y, false), button(PadButton::B, true)};  // close it
            ++stage;
            break;
        case 2:
            if (view.overlay == Overlay::Map) break;
            pass.inputs = {button(PadButton::B, false)};
            ++stage;
            break;
        case 3:
            game = Game{};
            game.hero.pos = {6.0f, 0.0f, 6.0f};          // beside the crowbar
            pass.inputs = {button(PadButton::B, true)};  // take
            ++stage;
            break;
        case 4:
            if (!satchel_has(game, Item::Crowbar)) break;
            pass.inputs = {button(PadButton::B, false)};
            ++stage;
            break;
        case 5:
            for (const Item item : {Item::Oil, Item::Rope}) {
                if (!game.satchel.full()) game.satchel.push_back(item);
            }
            pass.inputs = {button(PadButton::X, true)};  // rotate
            ++stage;
            break;
        case 6:
            if (!selected_is(game, Item::Oil)) break;
            pass.inputs = {button(PadButton::X, false), button(PadButton::Start, true)};  // pause
            ++stage;
            break;
        case 7:
            if (!view.paused) break;
            if (Status error = save_bmp(fb, guide_picture)) {
                pass.verdict = std::move(error);
                break;
            }
            pass.inputs = {button(PadButton::Start, false)};
            ++stage;
            break;
        case 8:
            pass.inputs = {button(PadButton::A, true)};  // resume
            ++stage;
            break;
        case 9:
            if (view.paused) break;
            pass.inputs = {button(PadButton::A, false)};
            ++stage;
            break;
        case 10:
            pass.inputs = {{.kind = SmokeInputKind::DetachPad}};  // reaches the game as an unplug
            checks.pad_attached = false;
            ++stage;
            break;
        default:
            break;
    }
    return pass;
}

}  // namespace

SmokePass gamepad_check_step(SmokeChecks& checks, const SmokeView& view, Game& game,
                             const Framebuffer& fb, std::ostream& out) {
    SmokePass pass;
    if (view.frame_count > gamepad_check_pass_limit) {
        pass.verdict =
            Status(fmt::format("Gamepad check timed out at stage {}", checks.gamepad_stage));
        return pass;
    }
    if (checks.last_vy <= 0.0f && game.hero.vy > 0.0f) ++checks.take_offs;
    checks.last_vy = game.hero.vy;

    if (checks.pad_attached) {
        pass = scripted_pass(checks, view, game);
        if (pass.verdict || view.frame_count < scripted_stages_from) return pass;
        SmokePass staged = staged_pass(checks, view, game, fb);
        pass.inputs.insert(pass.inputs.end(), staged.inputs.begin(), staged.inputs.end());
        pass.verdict = std::move(staged.verdict);
        return pass;
    }
    if (checks.gamepad_stage == 11 && view.paused) {
        out << "SDL virtual gamepad: start, cardinal stick, held jumps, pickup, satchel rotation, "
               "map/back, pause/resume and disconnect passed.\n";
        out.flush();
        pass.verdict = success();
    }
    return pass;
}

}  // namespace pelko
