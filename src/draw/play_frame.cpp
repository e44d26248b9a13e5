// SPDX-License-Identifier: MIT
// Sections: the scene or its cached copy; the help, pause and finished
// overlays; the whole play frame.
#include "draw/play_frame.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

#include "draw/frame_memory.hpp"
#include "draw/lost_shell.hpp"
#include "draw/scene.hpp"
#include "raster/font.hpp"
#include "raster/palette.hpp"
#include "raster/primitives.hpp"

namespace pelko {

namespace {

using namespace palette;

// ---- The scene or its cached copy ----

bool cache_fits(const SceneCache& cache, const RenderSnapshot& s) {
    return cache.room == s.room && cache.falls == s.falls &&
           cache.rising == (s.life == LifeState::Rising);
}

// While the hero is down or rising the scene stands still under the sequence,
// so it is composed once per key and copied back on the frames after.
void draw_scene(Framebuffer& fb, FrameMemory& memory, const RenderSnapshot& s) {
    std::optional<SceneCache>& kept = memory.scene_cache;
    const bool alive = s.life == LifeState::Alive;
    if (!alive && kept && cache_fits(*kept, s)) {
        std::copy(kept->pixels.begin(), kept->pixels.end(), fb.pixels.begin());
        return;
    }
    compose_scene(fb, memory, s);
    if (alive) {
        kept.reset();
        return;
    }
    if (!kept) kept.emplace();
    SceneCache& cache = *kept;
    cache.pixels.assign(fb.pixels.begin(), fb.pixels.end());
    cache.room = s.room;
    cache.falls = s.falls;
    cache.rising = s.life == LifeState::Rising;
}

// ---- The help, pause and finished overlays ----

constexpr std::array<std::string_view, 8> controls{
    "ARROWS / WASD: ONE AXIS AT A TIME",   "SPACE: JUMP IN YOUR TRAVEL DIRECTION",
    "ENTER: TAKE / USE / DROP AN OBJECT",  "TAB: ROTATE THE THREE-OBJECT SATCHEL",
    "-/+: MUSIC VOLUME   M: MUTE ALL",     "F1: MAP  F2: PIXEL SYNC  F3: STORY",
    "H: HELP  P: PAUSE  F11: FULL SCREEN", "ESC: CLOSE  ESC TWICE: QUIT  R TWICE: START OVER",
};

// The pause panel's heading moves up to make room for the line under it that
// names the key to go on with; the pad's guide panel covers the rows from 78.
constexpr int32_t heading_y = 68, paused_heading_y = 61, resume_line_y = 71;

void draw_overlay(Framebuffer& fb, const RenderSnapshot& s, PlayView view) {
    fill_rect(fb, 34, 57, 316, 128, black);
    draw_line(fb, 34, 57, 350, 57, cyan);
    draw_line(fb, 34, 185, 350, 185, cyan);
    draw_line(fb, 34, 57, 34, 185, cyan);
    draw_line(fb, 350, 57, 350, 185, cyan);

    const std::string_view heading = s.finished    ? "MARROWIND RINGS AGAIN!"
                                     : view.paused ? "PAUSED"
                                                   : "A SPECTRUM ADVENTURE IN DEPTH";
    const bool resume_line = view.paused && view.overlay != Overlay::Help && !s.finished;
    draw_text(fb, heading, centred_x(heading), resume_line ? paused_heading_y : heading_y, yellow);
    if (resume_line) draw_resume_line(fb, ResumeControl::Keyboard);

    if (!s.finished) {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            draw_text(fb, controls[i], centred_x(controls[i]), 88 + 12 * static_cast<int32_t>(i),
                      white);
        }
        return;
    }
    std::array<char, 64> tally{};
    const int written = std::snprintf(tally.data(), tally.size(), "COINS %d/30    FALLS %u",
                                      s.coins_collected, s.falls);
    const std::string_view line(tally.data(), static_cast<std::size_t>(std::max(written, 0)));
    draw_text(fb, line, centred_x(line), 94, white);
    draw_text(fb, "VORN'S SPELL IS BROKEN. LIRRA IS FREE!", 78, 113, cyan);
    draw_text(fb, "PRESS R FOR ANOTHER ADVENTURE", 105, 132, green);
}

}  // namespace

// ---- The whole play frame ----

void draw_play_frame(Framebuffer& fb, FrameMemory& memory, const Game& game, PlayView view) {
    const RenderSnapshot s = make_render_snapshot(memory, game);
    draw_scene(fb, memory, s);
    if (view.overlay == Overlay::None && !view.paused) draw_enter_line(fb, s, view.use_key);
    if (s.life != LifeState::Alive) {
        draw_lost_shell_sequence(fb, s, card_time(s.down_ticks, memory.pixel_sync));
    }
    if (view.overlay == Overlay::Help || view.paused || s.finished) draw_overlay(fb, s, view);
}

void draw_resume_line(Framebuffer& fb, ResumeControl control) {
    const std::string_view text =
        control == ResumeControl::Pad ? "PRESS START TO GO ON" : "PRESS P TO GO ON";
    fill_rect(fb, 35, resume_line_y - 1, 315, glyph_height + 1, black);
    draw_text(fb, text, centred_x(text), resume_line_y, green);
}

void draw_question_line(Framebuffer& fb, std::string_view text) {
    fill_rect(fb, 12, 204, 360, 11, black);
    draw_text(fb, text, centred_x(text), 206, yellow);
}

}  // namespace pelko
