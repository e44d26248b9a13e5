// The windowed run: start-up in a fixed order, the main loop one pass per
// displayed frame, and the release of everything in reverse order.
#include "main/window.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include <SDL.h>

#include "audio/output.hpp"
#include "main/frame_timing.hpp"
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

Status main_loop(Shell& shell, Display& display, AudioOutput& audio) {
    std::vector<ShellEvent> events;
    Clock::time_point last_time = Clock::now();
    Clock::time_point last_present = last_time;
    for (;;) {
        // 1. Every pending event, in arrival order.
        events.clear();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) events.push_back(translate_event(event));

        // 2-5. The gamepad: its events, its poll, the journal pages it turns and
        // the key presses it stands in for, appended to `events`.
        const PadLevels pad{};

        // 6. Screens, overlays and the keyboard.
        const EventsOutcome outcome = handle_events(shell, events);
        if (outcome.quit) return success();

        // 7. The time step.
        const Clock::time_point now = Clock::now();
        const int64_t elapsed = nanoseconds_between(last_time, now);
        const float step = frame_step(elapsed);
        last_time = now;

        // 8-12. Title clock, actions, ticks, the entry into the ending, the ending clock.
        PassTrace trace;
        advance(shell, step, read_key_levels(), pad, traced_tick(trace));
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
        draw_screen(shell);

        // 15. The gamepad hint line goes here when a controller is active.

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
    }
}

}  // namespace

Status run_windowed(WindowedStart& start) {
    // The scripted checks drive this window once they exist; until then a
    // check that cannot run must not pass by quitting normally.
    for (const auto& [selected, option] :
         {std::pair{start.options.smoke_test, "--smoke-test"},
          std::pair{start.options.gamepad_smoke_test, "--gamepad-smoke-test"},
          std::pair{start.options.ending_smoke_test, "--ending-smoke-test"}}) {
        if (selected) {
            return std::string(option) + " is not built yet in this version of the game";
        }
    }

    Display display;
    AudioOutput audio;  // without an output the game runs silent and every cue is dropped
    Teardown teardown;  // declared after what it releases, so it runs first

    // 1. The media library and its video subsystem.
    if (SDL_Init(0) != 0) return sdl_error();
    teardown.then_release([] { SDL_Quit(); });
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return sdl_error();
    teardown.then_release([] { SDL_QuitSubSystem(SDL_INIT_VIDEO); });

    // 2-3. The scale-quality hint, the window, the renderer and the texture.
    teardown.then_release([&display] { release_display(display); });
    if (Status error = create_display(display)) return error;

    // 4. The audio side; it never fails the run.
    audio = start_audio();
    teardown.then_release([&audio] { release_audio(audio); });

    // 5-8. The game controller subsystem and the first controller.

    // 9. The event queue reader.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return sdl_error();
    teardown.then_release([] { SDL_QuitSubSystem(SDL_INIT_EVENTS); });

    // 10. The loop.
    Shell shell = start_shell(std::move(start), audio.cells);
    return main_loop(shell, display, audio);
}

}  // namespace pelko
