// SPDX-License-Identifier: MIT
// Drives the shell the way the main loop does, one pass at a time, from key
// events and time steps, and records the actions every tick received.
#pragma once

#include <memory>
#include <vector>

#include "main/shell.hpp"

namespace pelko::testing {

inline Shell make_shell(bool show_title) {
    WindowedStart start{
        .options = {.show_title = show_title},
        .game = Game{},
        .framebuffer = std::make_unique<Framebuffer>(),
        .frame_memory = FrameMemory{},
    };
    return start_shell(std::move(start), std::make_shared<AudioCells>());
}

struct ShellDriver {
    explicit ShellDriver(bool show_title = false) : shell(make_shell(show_title)) {}

    Shell shell;
    KeyLevels levels;                // what the keyboard holds now
    PadLevels pad;                   // what the gamepad gives
    std::vector<ShellEvent> events;  // queued for the next pass
    std::vector<Actions> ticks;      // every tick's actions, in order
    bool simulate = false;           // the ticks also advance the game
    EventsOutcome last;              // the outcome of the last pass's events

    // A press; `alt` holds an Alt key with it, as Alt+Enter.
    ShellDriver& down(Key key, bool alt = false) {
        events.push_back({.kind = EventKind::KeyDown, .key = key, .alt = alt});
        if (key == Key::Space) levels.space = true;
        if (key == Key::Return) levels.enter = true;
        return *this;
    }
    ShellDriver& up(Key key) {
        events.push_back({.kind = EventKind::KeyUp, .key = key});
        if (key == Key::Space) levels.space = false;
        if (key == Key::Return) levels.enter = false;
        return *this;
    }
    ShellDriver& tap(Key key) { return down(key).up(key); }
    ShellDriver& event(EventKind kind) {
        events.push_back({.kind = kind});
        return *this;
    }

    // One pass: the queued events, then `step` seconds of clocks and ticks;
    // the real time moves on by the step. Returns whether the run goes on.
    bool pass(float step = 1.0f / 60.0f) {
        last = handle_events(shell, events);
        events.clear();
        if (last.quit) return false;
        advance(shell, step, levels, pad, [this](Game& game, const Actions& actions) {
            ticks.push_back(actions);
            if (simulate) tick(game, actions);
        });
        shell.real_time += step;
        return true;
    }

    // Only the events of a pass, no time.
    bool events_only() {
        last = handle_events(shell, events);
        events.clear();
        return !last.quit;
    }

    Facing direction() { return build_actions(shell.keyboard, levels, pad).direction; }
};

}  // namespace pelko::testing
