// SPDX-License-Identifier: MIT
#include "web/web_platform.hpp"

#include <bit>

#include "draw/pad_hint.hpp"
#include "main/cli.hpp"
#include "main/pad_bridge.hpp"

namespace pelko {

namespace {

// copy_rgba builds 0xFFBBGGRR words so that, stored little-endian, their bytes fall in memory as
// R, G, B, 255, the order a canvas reads.
static_assert(std::endian::native == std::endian::little, "canvas words are built little-endian");

// The audio cells are handed in rather than made here, so a restarted shell shares them with the
// mixer, which was built from the shell's cells.
Shell fresh_shell(const Decision& decision, std::shared_ptr<AudioCells> cells) {
    FrameMemory memory;
    memory.set_pixel_sync(decision.pixel_sync);
    WindowedStart start{decision.options, start_game(decision), std::make_unique<Framebuffer>(),
                        std::move(memory)};
    return start_shell(std::move(start), std::move(cells));
}

// The page cannot close itself: a quit brings back the start of the run, with
// the sound's cells (volume and mute) as they are.
void start_over(WebPlatform& web) {
    // The real time is carried across the restart so the shell's clock does not fall back to zero.
    const double real_time = web.shell.real_time;
    web.shell = fresh_shell(web.start, web.shell.audio);
    web.shell.real_time = real_time;
    // Queued events and the pad's state are dropped so no press from the old run reaches the new
    // one.
    web.events.clear();
    reset(web.pad);
}

}  // namespace

// A --room refusal gets its own message, and any mode other than Windowed is refused. On success
// the cue receiver is held until web_start_sound builds the mixer.
WebStart start_web(std::span<const std::string> args) {
    const Decision decision = decide(args);
    if (decision.mode == Mode::RoomRefusal) return {nullptr, std::string("--room must be 0..29")};
    if (decision.mode != Mode::Windowed) {
        return {nullptr, std::string("the page plays the game; the other modes are the desktop's")};
    }
    auto web = std::make_unique<WebPlatform>();
    web->start = decision;
    web->shell = fresh_shell(decision, std::make_shared<AudioCells>());
    CueEnds ends = make_cue_channel();
    web->cues = std::move(ends.sender);
    web->waiting_receiver.emplace(std::move(ends.receiver));
    // Opaque black, so the canvas shows black until the first pass copies a picture in.
    web->rgba.assign(screen_pixels, 0xFF000000u);
    return {std::move(web), success()};
}

// Space and Enter are also kept as held levels for advance, besides the event queued for the next
// pass.
void web_key(WebPlatform& web, bool down, Key key, bool repeat, bool alt) {
    if (key == Key::Space) web.keys.space = down;
    if (key == Key::Return) web.keys.enter = down;
    web.events.push_back({.kind = down ? EventKind::KeyDown : EventKind::KeyUp,
                          .key = key,
                          .repeat = repeat,
                          .alt = alt});
}

// Losing focus clears the held keys, so a key released while the page is away does not stay
// pressed.
void web_focus(WebPlatform& web, bool focused) {
    if (!focused) web.keys = {};
    web.events.push_back({.kind = focused ? EventKind::FocusGained : EventKind::FocusLost});
    web.pad.focused = focused;
    reset(web.pad);
}

// The pad is reset only when its connection changes; a disconnected pad reads as all zero.
void web_pad(WebPlatform& web, bool connected, const PadReading& reading) {
    if (connected != web.pad_connected) {
        const bool lost = web.pad_connected;
        web.pad_connected = connected;
        reset(web.pad);
        if (lost) on_pad_disconnected(web.shell);
    }
    web.pad_reading = connected ? reading : PadReading{};
}

uint32_t web_pass(WebPlatform& web, float step, double real_time) {
    Shell& shell = web.shell;
    shell.real_time = real_time;
    uint32_t requests = web_request_none;

    // The pad's poll, the journal pages it turns and the key presses it
    // stands in for, after the page's own events.
    const Facing pad_direction_before = web.pad.pad_direction;
    PadPresses pressed;
    // While the pad is disconnected or the page unfocused, `pressed` stays empty, but
    // add_pad_presses still runs.
    if (web.pad_connected && web.pad.focused) pressed = poll(web.pad, web.pad_reading);
    add_pad_presses(shell, pad_direction_before, web.pad, pressed, web.events);

    const EventsOutcome outcome = handle_events(shell, web.events);
    web.events.clear();
    // A quit returns before advancing or drawing, so the canvas keeps the last picture until the
    // next pass.
    if (outcome.quit) {
        start_over(web);
        return web_request_restarted;
    }
    if (outcome.reset_pad) reset(web.pad);
    if (outcome.toggle_fullscreen) requests |= web_request_fullscreen;

    advance(shell, step, web.keys, web.pad_connected ? pad_levels(web.pad) : PadLevels{});

    // Until the page's sound runs there is no one to hear the cues.
    const std::vector<SoundCue> cues = take_cues(shell);
    // Cues are taken on every pass even before the sound starts, so they are dropped then instead
    // of piling up.
    if (web.mixer) {
        for (const SoundCue cue : cues) send_cue(web.cues, cue);
    }

    shell.pad_in_use = web.pad_connected;
    draw_screen(shell);
    if (shell.pad_in_use) draw_pad_hint(*shell.framebuffer, pad_context(shell));
    ++shell.frame_count;
    copy_rgba(shell.framebuffer->pixels, web.rgba);
    return requests;
}

void web_start_sound(WebPlatform& web, float sample_rate) {
    // Only the first call builds the mixer, which is mono, since the receiver is gone afterwards.
    if (web.mixer || !web.waiting_receiver) return;
    web.mixer.emplace(
        make_mixer(std::move(*web.waiting_receiver), web.shell.audio, 1, sample_rate));
    web.waiting_receiver.reset();
}

void web_mix(WebPlatform& web, std::span<float> buffer) {
    if (!web.mixer) {
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        return;
    }
    mix_buffer(*web.mixer, buffer);
}

// Copies as many words as the shorter span holds. For example, 0x00112233 becomes 0xFF332211,
// whose bytes are 11 22 33 FF.
void copy_rgba(std::span<const uint32_t> pixels, std::span<uint32_t> rgba) {
    const std::size_t count = std::min(pixels.size(), rgba.size());
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t word = pixels[i];
        // 0x00RRGGBB to the bytes R, G, B, 255.
        rgba[i] = 0xFF000000u | ((word & 0xFFu) << 16) | (word & 0xFF00u) | ((word >> 16) & 0xFFu);
    }
}

}  // namespace pelko
