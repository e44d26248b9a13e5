// SPDX-License-Identifier: MIT
// The scripted smoke checks that drive the windowed game, one step after each
// presented frame: what they see of the running shell (SmokeView), the input
// they ask for (SmokeInput) and their verdicts. Plain code: the shell fills
// the view and applies the overlay request, smoke_input performs the input
// through the media library. Knows nothing of the shell's own types.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "draw/play_frame.hpp"
#include "gamepad/pad_state.hpp"
#include "raster/framebuffer.hpp"
#include "sim/game.hpp"
#include "world/status.hpp"

namespace pelko {

struct SmokeSelection {
    bool smoke_test = false;
    bool ending = false;
    bool gamepad = false;
};

// The gamepad as the gamepad check reports it when it fails.
struct PadView {
    bool focused = true;
    bool waiting_for_neutral = false;
    bool a_held = false;        // as last polled
    std::optional<bool> raw_a;  // as the library reads it now; none without a controller
};

// The shell after a pass has presented its frame.
struct SmokeView {
    uint64_t frame_count = 0;  // frames presented, this one included: the pass index is one less
    bool title_showing = false;
    bool ending_showing = false;
    bool paused = false;
    Overlay overlay = Overlay::None;
    std::optional<float> ending_time;  // seconds; present only on the ending screen
    PadView pad;
};

enum class SmokeKey : uint8_t { Space, Return, P, C, LeftShift, RightShift };
enum class ShiftHeld : uint8_t { None, Left, Right };

enum class SmokeInputKind : uint8_t {
    KeyDown,       // key, shift: pushed to the window's event queue
    KeyUp,         // key
    Click,         // left button at the logical point (x, y) of the 384 x 256 picture
    ResizeWindow,  // to x by y window pixels
    PadButton,     // the virtual pad's button, pressed or not
    PadStick,      // the virtual pad's left stick to (x, y)
    DetachPad,     // close and detach the virtual pad: the game sees it unplugged
};

struct SmokeInput {
    SmokeInputKind kind = SmokeInputKind::KeyDown;
    SmokeKey key = SmokeKey::Space;
    ShiftHeld shift = ShiftHeld::None;
    int32_t x = 0;
    int32_t y = 0;
    PadButton button = PadButton::A;
    bool pressed = false;
};

// Stage counters and what the checks remember between passes.
struct SmokeChecks {
    SmokeSelection selected;
    uint64_t smoke_last_step = 0;  // pass index of the smoke test's last scripted step, 0 = none
    uint8_t ending_stage = 0;      // 0..5
    float ending_recorded = 0.0f;  // ending time at pass 4
    uint8_t gamepad_stage = 0;     // 0..11
    bool pad_attached = true;
    int take_offs = 0;  // passes in which the hero's vy rose above zero
    float last_vy = 0.0f;
    float jump_press_clock = 0.0f;  // the game clock when A was pressed to jump, seconds
};

struct SmokePass {
    std::optional<Status> verdict;   // present: the run ends with it
    std::vector<SmokeInput> inputs;  // to perform in order, when the run goes on
    std::optional<Overlay> overlay;  // the overlay as the checks set it
};

// Passes at which a check that cannot reach its verdict gives up.
inline constexpr uint64_t gamepad_check_pass_limit = 1500;
inline constexpr uint64_t ending_check_pass_limit = 900;
inline constexpr uint64_t smoke_test_pass_limit = 3000;

// One step of every selected check, in the order gamepad, ending, smoke test;
// a success prints the check's line to `out`. The checks may stage `game`.
SmokePass run_smoke_checks(SmokeChecks& checks, const SmokeView& view, Game& game,
                           const Framebuffer& fb, std::ostream& out);

// The run was asked to quit before a selected check reached its verdict: a
// failure that names each selected check and how far it got.
std::string smoke_quit_text(const SmokeChecks& checks, uint64_t frame_count);

// The steps of each check, called by run_smoke_checks.
SmokePass gamepad_check_step(SmokeChecks& checks, const SmokeView& view, Game& game,
                             const Framebuffer& fb, std::ostream& out);

}  // namespace pelko
