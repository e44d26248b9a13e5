// SPDX-License-Identifier: MIT
// The desktop's side of the browser tests: plays a key script through the
// shell as the desktop's main loop does (events, the pass's ticks, the cues,
// the screen) and prints a hash of the picture wherever the script asks, for
// the browser test to compare with the canvas's after the same keys at the
// same ticks. With --bench it times frames of the page's own pass instead.
//
// The script, one step to a line ("#" starts a comment):
//   ticks N        ticks per frame from here on (the page's #ticks=N)
//   frames N       N passes
//   down CODE      a key press, by KeyboardEvent.code ("ArrowLeft", "Space")
//   up CODE        its release
//   hash NAME      print "hash NAME <fnv-1a of the RGBA picture> <where the hero is>"
//   pad connect | pad disconnect      a standard-mapped controller comes or goes
//   pad press B | pad release B       its button B (A B X Y LB RB Back Start Up Down Left Right)
//   pad stick X Y                     its left stick, each axis -1..1
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "draw/pad_hint.hpp"
#include "main/pad_bridge.hpp"
#include "main/shell.hpp"
#include "main/shell_driver.hpp"
#include "web/browser_input.hpp"
#include "web/web_platform.hpp"

namespace pelko {

namespace {

// FNV-1a, 32 bits, over the picture's bytes R, G, B, 255: what the page reads back from its canvas.
uint32_t picture_hash(const Framebuffer& fb) {
    uint32_t h = 0x811c9dc5u;
    for (const uint32_t word : fb.pixels) {
        const uint8_t bytes[4] = {static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8),
                                  static_cast<uint8_t>(word), 0xFF};
        for (const uint8_t byte : bytes) {
            h ^= byte;
            h *= 0x01000193u;
        }
    }
    return h;
}

// The Gamepad API's standard button numbers, by name.
std::optional<uint32_t> standard_index(const std::string& name) {
    static const std::pair<const char*, uint32_t> names[] = {
        {"A", 0},    {"B", 1},     {"X", 2},   {"Y", 3},     {"LB", 4},    {"RB", 5},
        {"Back", 8}, {"Start", 9}, {"Up", 12}, {"Down", 13}, {"Left", 14}, {"Right", 15},
    };
    for (const auto& [text, index] : names) {
        if (name == text) return index;
    }
    return std::nullopt;
}

// The controller as the desktop's controller code keeps it.
struct ScriptPad {
    bool connected = false;
    PadState state;
    uint32_t pressed = 0;
    float x = 0.0f;
    float y = 0.0f;
};

const char* screen_name(Screen screen) {
    switch (screen) {
        case Screen::Title:
            return "title";
        case Screen::Play:
            return "play";
        case Screen::Ending:
            return "ending";
    }
    return "?";
}

int play_script(std::istream& script) {
    Shell shell = testing::make_shell(/*show_title=*/true);
    std::vector<ShellEvent> events;
    KeyLevels levels;
    ScriptPad pad;
    int ticks = 1;
    std::string line;
    int line_number = 0;
    while (std::getline(script, line)) {
        ++line_number;
        if (const auto comment = line.find('#'); comment != std::string::npos) line.erase(comment);
        std::istringstream words(line);
        std::string verb;
        std::string argument;
        if (!(words >> verb)) continue;
        words >> argument;
        if (verb == "ticks") {
            ticks = std::stoi(argument);
        } else if (verb == "frames") {
            for (int frame = std::stoi(argument); frame > 0; --frame) {
                // One pass of the desktop's main loop, without the window.
                const float step = static_cast<float>(ticks) * tick_seconds;
                const Facing pad_direction_before = pad.state.pad_direction;
                PadPresses pressed;
                if (pad.connected) {
                    pressed = poll(pad.state, pad_reading_of(pad.pressed, pad.x, pad.y));
                }
                add_pad_presses(shell, pad_direction_before, pad.state, pressed, events);
                const EventsOutcome outcome = handle_events(shell, events);
                events.clear();
                if (outcome.quit) {
                    std::cerr << "line " << line_number << ": the script quit the game\n";
                    return 1;
                }
                if (outcome.reset_pad) reset(pad.state);
                advance(shell, step, levels, pad.connected ? pad_levels(pad.state) : PadLevels{});
                shell.real_time += step;
                (void)take_cues(shell);
                shell.pad_in_use = pad.connected;
                draw_screen(shell);
                if (shell.pad_in_use) draw_pad_hint(*shell.framebuffer, pad_context(shell));
                ++shell.frame_count;
            }
        } else if (verb == "down" || verb == "up") {
            const Key key = key_from_code(argument, "");
            if (key == Key::Unknown) {
                std::cerr << "line " << line_number << ": no game key has the code \"" << argument
                          << "\"\n";
                return 1;
            }
            const bool down = verb == "down";
            if (key == Key::Space) levels.space = down;
            if (key == Key::Return) levels.enter = down;
            events.push_back({.kind = down ? EventKind::KeyDown : EventKind::KeyUp, .key = key});
        } else if (verb == "pad") {
            std::string value;
            words >> value;
            if (argument == "connect" || argument == "disconnect") {
                const bool lost = pad.connected && argument == "disconnect";
                pad = ScriptPad{};
                pad.connected = argument == "connect";
                reset(pad.state);
                if (lost) on_pad_disconnected(shell);
            } else if ((argument == "press" || argument == "release") && standard_index(value)) {
                const uint32_t bit = 1u << *standard_index(value);
                pad.pressed = argument == "press" ? (pad.pressed | bit) : (pad.pressed & ~bit);
            } else if (argument == "stick") {
                std::string y;
                words >> y;
                pad.x = std::stof(value);
                pad.y = std::stof(y);
            } else {
                std::cerr << "line " << line_number << ": unknown pad step \"" << argument << " "
                          << value << "\"\n";
                return 1;
            }
        } else if (verb == "hash") {
            char text[160];
            std::snprintf(
                text, sizeof text, "hash %s %08x screen=%s room=%u x=%.2f z=%.2f carried=%zu\n",
                argument.c_str(), picture_hash(*shell.framebuffer), screen_name(shell.screen),
                static_cast<unsigned>(shell.game.room), static_cast<double>(shell.game.hero.pos.x),
                static_cast<double>(shell.game.hero.pos.z), shell.game.satchel.size());
            std::cout << text;
        } else {
            std::cerr << "line " << line_number << ": unknown step \"" << verb << "\"\n";
            return 1;
        }
    }
    return 0;
}

// The page's pass (ticks, drawing and the copy to RGBA; no canvas here), timed.
int bench(int frames, const std::string& room) {
    const std::vector<std::string> args{"pelko", "--room", room};
    WebStart start = start_web(args);
    if (start.error) {
        std::cerr << *start.error << "\n";
        return 1;
    }
    WebPlatform& web = *start.platform;
    const float step = 2.0f * tick_seconds;
    web_pass(web, step, 0.0);  // the first frame draws the scene from scratch
    // In blocks of ten frames, as the page times them: the best block is the
    // frame's own cost on a busy machine.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point began = Clock::now();
    double best = 1e9;
    for (int block = 0; block * 10 < frames; ++block) {
        const Clock::time_point block_began = Clock::now();
        for (int frame = 0; frame < 10; ++frame) web_pass(web, step, 0.0);
        const std::chrono::duration<double, std::milli> spent = Clock::now() - block_began;
        best = std::min(best, spent.count() / 10.0);
    }
    const std::chrono::duration<double, std::milli> spent = Clock::now() - began;
    std::printf("native %d frames %.3f ms %.4f ms/frame, best block %.4f ms/frame\n", frames,
                spent.count(), spent.count() / frames, best);
    return 0;
}

}  // namespace

}  // namespace pelko

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--bench") return pelko::bench(std::stoi(args[1]), args[2]);
    if (args.size() != 1) {
        std::cerr << "usage: web_script_driver SCRIPT | --bench FRAMES ROOM\n";
        return 2;
    }
    std::ifstream script(args[0]);
    if (!script) {
        std::cerr << "cannot read " << args[0] << "\n";
        return 1;
    }
    return pelko::play_script(script);
}
