// SPDX-License-Identifier: MIT
// The page's entry points: the few functions the page's script calls, each a
// thin wrapper over web_platform.hpp. The page runs the loop (one pass per
// animation frame), hands in the browser's events and feeds the picture to its
// canvas and the mixer's samples to its audio graph.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "main/frame_timing.hpp"
#include "sim/game.hpp"
#include "web/browser_input.hpp"
#include "web/web_platform.hpp"

namespace {

std::unique_ptr<pelko::WebPlatform> web;
std::string start_error;
// Where the page writes the texts it hands in: the start's options (one to a
// line), or a key's code and key (each ended by a zero byte).
char text_buffer[256];
std::vector<float> sound_buffer;

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines{"pelko"};
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (!line.empty()) lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* pelko_text_buffer() {
    return text_buffer;
}

// Starts the game from the options in the text buffer; null, or the error text.
EMSCRIPTEN_KEEPALIVE const char* pelko_start() {
    text_buffer[sizeof text_buffer - 1] = '\0';
    const std::vector<std::string> args = split_lines(text_buffer);
    pelko::WebStart start = pelko::start_web(args);
    if (start.error) {
        start_error = *start.error;
        return start_error.c_str();
    }
    web = std::move(start.platform);
    return nullptr;
}

// A key from the text buffer (its code, then its key); returns whether the
// game uses it, so that the page keeps the browser's own use of it away.
EMSCRIPTEN_KEEPALIVE int pelko_key(int down, int repeat, int alt) {
    text_buffer[sizeof text_buffer - 1] = '\0';
    const std::string_view code(text_buffer);
    const std::size_t key_at = std::min(code.size() + 1, sizeof text_buffer - 1);
    const std::string_view key(text_buffer + key_at);
    const pelko::Key game_key = pelko::key_from_code(code, key);
    if (game_key == pelko::Key::Unknown || !web) return 0;
    pelko::web_key(*web, down != 0, game_key, repeat != 0, alt != 0);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void pelko_focus(int focused) {
    if (web) pelko::web_focus(*web, focused != 0);
}

EMSCRIPTEN_KEEPALIVE void pelko_pad(int connected, uint32_t pressed, float x, float y) {
    if (web) pelko::web_pad(*web, connected != 0, pelko::pad_reading_of(pressed, x, y));
}

// One pass following the clock: `elapsed` seconds since the last, capped as on the desktop.
EMSCRIPTEN_KEEPALIVE uint32_t pelko_frame(double elapsed, double real_time) {
    if (!web) return 0;
    const auto nanoseconds = static_cast<int64_t>(elapsed * 1e9);
    return pelko::web_pass(*web, pelko::frame_step(nanoseconds), real_time);
}

// One pass of exactly `ticks` ticks of play, whatever the clock says.
EMSCRIPTEN_KEEPALIVE uint32_t pelko_frame_ticks(int ticks, double real_time) {
    if (!web) return 0;
    return pelko::web_pass(*web, static_cast<float>(ticks) * pelko::tick_seconds, real_time);
}

EMSCRIPTEN_KEEPALIVE const uint32_t* pelko_pixels() {
    return web ? web->rgba.data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE void pelko_start_sound(float sample_rate) {
    if (web) pelko::web_start_sound(*web, sample_rate);
}

// `frames` mono samples of the mixer, in a buffer of the module's.
EMSCRIPTEN_KEEPALIVE const float* pelko_mix(int frames) {
    sound_buffer.resize(static_cast<std::size_t>(std::max(frames, 0)));
    if (web) pelko::web_mix(*web, sound_buffer);
    return sound_buffer.data();
}

// What the page's tests read of the game: 0 screen, 1 paused, 2 play clock,
// 3 scene, 4 frames drawn, 5 hero x, 6 hero z, 7 objects carried, 8 the pad
// in use, 9 a page over play (help, map or journal).
EMSCRIPTEN_KEEPALIVE double pelko_probe(int what) {
    if (!web) return -1.0;
    const pelko::Shell& shell = web->shell;
    switch (what) {
        case 0:
            return static_cast<double>(shell.screen);
        case 1:
            return shell.paused ? 1.0 : 0.0;
        case 2:
            return shell.game.clock;
        case 3:
            return shell.game.room;
        case 4:
            return static_cast<double>(shell.frame_count);
        case 5:
            return shell.game.hero.pos.x;
        case 6:
            return shell.game.hero.pos.z;
        case 7:
            return static_cast<double>(shell.game.satchel.size());
        case 8:
            return shell.pad_in_use ? 1.0 : 0.0;
        case 9:
            return shell.overlay != pelko::Overlay::None ? 1.0 : 0.0;
        default:
            return -1.0;
    }
}

}  // extern "C"
