// SPDX-License-Identifier: MIT
// The browser's side of the shell, kept apart from the browser's calls: the
// page hands in key events, focus changes, the gamepad's reading and the time
// step, and one pass of the main loop runs as the desktop's does (the pad's
// presses, the screens' keys, the ticks, the cues, the screen and the pad's
// hint) ending in an RGBA picture for the canvas. The mixer fills the page's
// audio buffers from the same cue channel and cells.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "audio/audio.hpp"
#include "audio/mixer.hpp"
#include "gamepad/pad_state.hpp"
#include "main/command_line.hpp"
#include "main/shell.hpp"

namespace pelko {

struct WebPlatform {
    Shell shell;
    Decision start;  // what the page's address asked for; a quit starts over with it
    std::vector<ShellEvent> events;  // since the last pass, in arrival order
    KeyLevels keys;                  // Space and the main Enter as held now
    bool pad_connected = false;
    PadState pad;
    PadReading pad_reading;  // the latest reading of the pad in use
    CueSender cues;
    std::optional<CueReceiver> waiting_receiver;  // the mixer's end, until sound starts
    std::optional<Mixer> mixer;                   // made once the page's audio runs
    std::vector<uint32_t> rgba;                   // the canvas picture: R, G, B, 255 per pixel
};

// The game a page address's options start (the same words as the desktop's
// command line: "--room N", "--boss-demo", "--ending-demo", "--lifo",
// "--smooth"); an error when they ask for no game to play.
struct WebStart {
    std::unique_ptr<WebPlatform> platform;
    Status error;
};
WebStart start_web(std::span<const std::string> args);

// A key went down or up; `repeat` for the browser's auto-repeat.
void web_key(WebPlatform& web, bool down, Key key, bool repeat, bool alt);
// The page lost or regained the keyboard (another window, a hidden tab):
// what is held is let go, and losing it pauses play as on the desktop.
void web_focus(WebPlatform& web, bool focused);
// The pad in use and its reading; a pad that goes away pauses play.
void web_pad(WebPlatform& web, bool connected, const PadReading& reading);

// What a pass asks of the page.
enum WebRequest : uint32_t {
    web_request_none = 0,
    web_request_fullscreen = 1,  // Alt+Enter: the page's full screen on or off
    web_request_restarted = 2,   // the game was quit and starts over at its title
};

// One pass of `step` seconds (the capped frame step, or a fixed number of
// ticks); `real_time` is the page's clock in seconds for the second-press rule.
uint32_t web_pass(WebPlatform& web, float step, double real_time);

// The sound starts at the page's rate; until then the cues are dropped.
void web_start_sound(WebPlatform& web, float sample_rate);
// Fills a mono buffer from the mixer; silence before the sound started.
void web_mix(WebPlatform& web, std::span<float> buffer);

// The colour plane (0x00RRGGBB) as canvas pixels, R G B 255 in memory order.
void copy_rgba(std::span<const uint32_t> pixels, std::span<uint32_t> rgba);

}  // namespace pelko
