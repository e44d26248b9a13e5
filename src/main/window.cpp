// SPDX-License-Identifier: MIT
// The windowed run: start-up in a fixed order, the main loop one pass per
// displayed frame, and the release of everything in reverse order.
#include "main/window.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include <iostream>

#include <SDL.h>

#include "audio/output.hpp"
#include "diagnostics/smoke.hpp"
#include "diagnostics/smoke_input.hpp"
#include "draw/pad_hint.hpp"
#include "gamepad/gamepad.hpp"
#include "gamepad/virtual_pad.hpp"
#include "main/frame_timing.hpp"
#include "main/pad_bridge.hpp"
#include "main/pass_trace.hpp"
#include "main/platform.hpp"
#include "main/shell.hpp"

namespace pelko {

namespace {

using Clock = std::chrono::steady_clock;

int64_t nanoseconds_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(to - from).count();
}

// Release steps, run newest first when the run ends however it ends.
class Teardown {
  public:
    Teardown() = default;
    Teardown(const Teardown&) = delete;
    Teardown& operator=(const Teardown&) = delete;
    ~Teardown() {
        for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) (*step)();
    }
    void then_release(std::function<void()> step) { steps_.push_back(std::move(step)); }

  private:
    std::vector<std::function<void()>> steps_;
};

// What the scripted checks see of the shell after a pass has presented.
SmokeView smoke_view(const Shell& shell, const Gamepad& gamepad) {
    return {
        .frame_count = shell.frame_count,
        .title_showing = shell.screen == Screen::Title,
        .ending_showing = shell.screen == Screen::Ending,
        .paused = shell.paused,
        .overlay = shell.overlay,
        .ending_time = shell.ending_time,
        .pad = {.focused = gamepad.state.focused,
                .waiting_for_neutral = gamepad.state.wait_for_neutral,
                .a_held = held(gamepad.state, PadButton::A),
                .raw_a = read_button(gamepad, PadButton::A)},
    };
}

bool any_check(const SmokeChecks& checks) {
    return checks.selected.smoke_test || checks.selected.ending || checks.selected.gamepad;
}

// The devices the main loop works with besides the shell's own.
struct Devices {
    Display& display;
    AudioOutput& audio;
    Gamepad& gamepad;
    VirtualPad& virtual_pad;
};

Status main_loop(Shell& shell, Devices& devices, SmokeChecks& checks) {
    Display& display = devices.display;
    AudioOutput& audio = devices.audio;
    Gamepad& gamepad = devices.gamepad;
    SmokeDevices smoke_devices{.window = display.window, .pad = &devices.virtual_pad};
    std::vector<ShellEvent> events;
    const Clock::time_point opened = Clock::now();
    Clock::time_point last_time = opened;
    Clock::time_point last_present = last_time;
    for (;;) {
        shell.real_time = 1e-9 * static_cast<double>(nanoseconds_between(opened, Clock::now()));

        // 1-2. Every pending event, in arrival order, each offered to the gamepad.
        events.clear();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            events.push_back(translate_event(event));
            if (handle_event(gamepad, event)) on_pad_disconnected(shell);
        }

        // 3-5. The pad's poll, the journal pages it turns and the key presses
        // it stands in for, after the real events.
        const Facing pad_direction_before = gamepad.state.pad_direction;
        const PadPresses pressed = poll(gamepad);
        add_pad_presses(shell, pad_direction_before, gamepad.state, pressed, events);

        // 6. Screens, overlays and the keyboard. A check that is asked to quit
        // before its verdict has not passed.
        const EventsOutcome outcome = handle_events(shell, events);
        if (outcome.quit) {
            return any_check(checks) ? Status(smoke_quit_text(checks, shell.frame_count))
                                     : success();
        }
        if (outcome.reset_pad) reset(gamepad.state);
        if (outcome.toggle_fullscreen) toggle_fullscreen(display);

        // 7. The time step.
        const Clock::time_point now = Clock::now();
        const int64_t elapsed = nanoseconds_between(last_time, now);
        const float step = frame_step(elapsed);
        last_time = now;

        // 8-12. Title clock, actions, ticks, the entry into the ending, the ending clock.
        PassTrace trace;
        advance(shell, step, read_key_levels(), pad_levels(gamepad.state), traced_tick(trace));
        end_pass_trace(trace, elapsed);

        // 13. Ducking and the cues, in order.
        for (const SoundCue cue : take_cues(shell)) send_cue(audio, cue);
        report_audio_errors(audio);

        // A minimised window shows nothing: its passes neither draw nor present,
        // and sleep out the refresh period instead so that they do not spin.
        if (window_hidden(display)) {
            std::this_thread::sleep_for(std::chrono::nanoseconds(pacing_sleep_nanoseconds(
                nanoseconds_between(last_present, Clock::now()), refresh_rate(display))));
            last_present = Clock::now();
            continue;
        }

        // 14. The screen and its overlays.
        shell.pad_in_use = gamepad.active != nullptr;
        draw_screen(shell);

        // 15. The pad's hint line, while a controller is in use.
        if (shell.pad_in_use) draw_pad_hint(*shell.framebuffer, pad_context(shell));

        // 16. Present. The vertical-sync wait paces the loop; where the present
        // did not wait, sleep out the rest of the refresh period.
        if (Status error = present(display, *shell.framebuffer)) return error;
        const Clock::time_point presented = Clock::now();
        const int64_t rest = pacing_sleep_nanoseconds(nanoseconds_between(last_present, presented),
                                                      refresh_rate(display));
        if (rest > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(rest));
        last_present = Clock::now();

        // 17. The frame is counted; the scripted checks run after it.
        ++shell.frame_count;
        if (any_check(checks)) {
            SmokePass pass = run_smoke_checks(checks, smoke_view(shell, gamepad), shell.game,
                                              *shell.framebuffer, std::cout);
            if (pass.overlay) {
                shell.overlay = *pass.overlay;
                shell.help_beneath = false;
            }
            if (pass.verdict) return *pass.verdict;
            if (Status error = perform(pass.inputs, smoke_devices)) return error;
        }
    }
}

}  // namespace

Status run_windowed(WindowedStart& start) {
    Display display;
    AudioOutput audio;  // without an output the game runs silent and every cue is dropped
    VirtualPad virtual_pad;
    Gamepad gamepad;
    Teardown teardown;  // declared after what it releases, so it runs first

    // 1. The media library and its video subsystem.
    if (SDL_Init(0) != 0) return sdl_error();
    teardown.then_release([] { SDL_Quit(); });
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return sdl_error();
    teardown.then_release([] { SDL_QuitSubSystem(SDL_INIT_VIDEO); });
    // Without a usable display the library falls back to a driver that shows
    // nothing; the game would run unseen until killed.
    if (Status error = check_video_driver()) return error;

    // 2-3. The scale-quality hint, the window, the renderer and the texture.
    teardown.then_release([&display] { release_display(display); });
    if (Status error = create_display(display, start.options.fullscreen)) return error;

    // 4. The audio side; it never fails the run.
    audio = start_audio();
    teardown.then_release([&audio] { release_audio(audio); });

    // 5-6. The game controller subsystem; without it the game is played from
    // the keyboard. The gamepad check needs it, and pad events while the
    // window is in the background.
    const bool pad_check = start.options.gamepad_smoke_test;
    if (pad_check) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    gamepad.subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (gamepad.subsystem) {
        teardown.then_release([] { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); });
    } else if (pad_check) {
        return std::string("SDL controller subsystem unavailable");
    }

    // 7. The virtual test pad, before the first controller is looked for.
    const auto release_test_pad = [&virtual_pad] { release_virtual_pad(virtual_pad); };
    if (pad_check) {
        teardown.then_release(release_test_pad);
        if (Status error = attach_virtual_pad(virtual_pad)) return error;
    }

    // 8. The first usable controller; under the gamepad check the test pad is the one in use.
    teardown.then_release([&gamepad] { close_gamepad(gamepad); });
    open_first(gamepad);
    if (pad_check) {
        if (Status error = open_virtual_pad(virtual_pad, gamepad)) return error;
    }

    // 9. The event queue reader.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return sdl_error();
    teardown.then_release([] { SDL_QuitSubSystem(SDL_INIT_EVENTS); });
    if (pad_check) teardown.then_release(release_test_pad);  // at the end the test pad goes first

    // 10. The loop.
    SmokeChecks checks{.selected = {.smoke_test = start.options.smoke_test,
                                    .ending = start.options.ending_smoke_test,
                                    .gamepad = pad_check}};
    Shell shell = start_shell(std::move(start), audio.cells);
    Devices devices{
        .display = display, .audio = audio, .gamepad = gamepad, .virtual_pad = virtual_pad};
    return main_loop(shell, devices, checks);
}

}  // namespace pelko
