// SPDX-License-Identifier: MIT
// Sections: card time and the dissolve; the sequence; the respawn banner; the
// last moments (hop, crack, ghost, sparkles, drowning ripples); the splash
// (sinking hero, sheets, droplets, rings, bubbles); the lost-shell card.
#include "draw/lost_shell.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>

#include "draw/play_frame.hpp"
#include "draw/scene.hpp"
#include "raster/font.hpp"
#include "raster/palette.hpp"
#include "raster/primitives.hpp"
#include "sim/hazards.hpp"
#include "sprites/hero.hpp"
#include "world/maths.hpp"

namespace pelko {

namespace {

using namespace palette;
constexpr float pi = std::numbers::pi_v<float>;

// Card times (units of 1.75 s) at which the pieces of the sequence change.
constexpr float respawn_time = 2.1f, final_respawn_time = 3.0f;
constexpr float dissolve_in_units = 0.65f, dissolve_out_units = 0.6f;
constexpr float fall_dissolve_start = 1.35f, other_dissolve_start = 1.15f;
constexpr float last_moments_end = 1.3f, ghost_from = 0.55f, card_from = 0.65f;
constexpr float splash_end = 1.5f, sinking_end = 1.15f, fall_card_from = 1.45f;

// The 4 x 4 ordered-dither matrix, row y mod 4, column x mod 4.
constexpr std::array<std::array<int32_t, 4>, 4> dither_matrix{{
    {0, 8, 2, 10},
    {12, 4, 14, 6},
    {3, 11, 1, 9},
    {15, 7, 13, 5},
}};

// The play area between the status strips, inclusive.
constexpr int32_t area_left = 12, area_right = 371, area_top = 45, area_bottom = 216;

int32_t centred(std::string_view text) {
    return centred_x(text);
}

}  // namespace

// ---- Card time and the dissolve ----

float card_time(uint16_t down_ticks, bool pixel_sync) {
    const float t = static_cast<float>(down_ticks) / 120.0f / 1.75f;
    return pixel_sync ? std::floor(t * 50.0f) / 50.0f : t;
}

int32_t dissolve_level(const RenderSnapshot& s, float t) {
    float p = 0.0f;
    if (s.life == LifeState::Rising) {
        // The new scene dissolves in during the 0.65 units after the respawn.
        p = 1.0f - (t - (s.down_final ? final_respawn_time : respawn_time)) / dissolve_in_units;
    } else if (s.life == LifeState::Down) {
        const float start =
            s.down_cause == DeathCause::Fall ? fall_dissolve_start : other_dissolve_start;
        p = (t - start) / dissolve_out_units;
    }
    return round_pixel(std::clamp(p, 0.0f, 1.0f) * 16.0f);
}

void draw_dissolve(Framebuffer& fb, int32_t level) {
    if (level <= 0) return;
    for (int32_t y = area_top; y <= area_bottom; ++y) {
        const auto& row = dither_matrix[static_cast<std::size_t>(y % 4)];
        uint32_t* pixels = fb.pixels.data() + y * screen_width;
        for (int32_t x = area_left; x <= area_right; ++x) {
            if (row[static_cast<std::size_t>(x % 4)] < level) pixels[x] = black;
        }
    }
}

// ---- The sequence ----

void draw_lost_shell_sequence(Framebuffer& fb, const RenderSnapshot& s, float t) {
    if (s.life == LifeState::Alive) return;
    draw_dissolve(fb, dissolve_level(s, t));
    if (s.life == LifeState::Rising) {
        draw_respawn_banner(fb, s);
        return;
    }
    if (s.down_cause == DeathCause::Fall) {
        if (t < splash_end) draw_splash(fb, s, t);
        if (t >= fall_card_from) draw_lost_shell_card(fb, s);
    } else {
        if (t < last_moments_end) draw_last_moments(fb, s, t);
        if (t >= card_from) draw_lost_shell_card(fb, s);
    }
}

// ---- The respawn banner ----

void draw_respawn_banner(Framebuffer& fb, const RenderSnapshot& s) {
    // Clear of the message band, where a side-on scene's caption stands: one
    // row of the scene between the banner's lowest row and the band.
    constexpr int32_t rows = 14, top = message_band.y - 1 - rows;
    fill_rect(fb, 50, top, 284, rows, black);
    if (s.down_final) {
        draw_text(fb, "THREE FRESH SHELLS. THE STORY CONTINUES.", 72, top + 4, cyan);
    } else {
        draw_text(fb, "BACK ON YOUR FEET!", 138, top + 4, cyan);
    }
}

// ---- The last moments ----

void draw_last_moments(Framebuffer& fb, const RenderSnapshot& s, float t) {
    const bool drown = s.down_cause == DeathCause::Drown;
    // A drowning hero sinks upright; any other turns once over the first half unit.
    RenderSnapshot dying = clone_snapshot(s);
    dying.hero.tumble = drown ? 0.0f : std::min(2.0f * t, 1.0f) * 2.0f * pi;
    dying.hero.on_ground = false;

    const ScreenPoint p = project(s.hero.pos, s.room);
    const int32_t sx = std::clamp(p.x, 28, 355);
    const int32_t sy = std::clamp(p.y, 85, 190);

    // A hop, then the ghost rises away.
    const float lift =
        t < ghost_from ? 14.0f * sin_of(pi * t / ghost_from) : 34.0f * (t - ghost_from);
    const int32_t y1 = sy - trunc_pixel(lift);

    {
        DrawModes modes(fb);
        modes.dither(t >= ghost_from);
        draw_hero(fb, dying, sx, y1);
    }

    if (!drown && t < ghost_from) {
        for (int32_t i = 0; i <= 6; ++i) plot(fb, sx - i / 2, y1 + i - 20, black);
        for (int32_t j = 0; j <= 5; ++j) plot(fb, sx + j - 3, y1 - 14 + j * 412 / 512, black);
    }

    // Six sparkles circle the hero on a widening flattened ring.
    const uint32_t sparkle = drown ? cyan : s.down_cause == DeathCause::Flame ? yellow : white;
    const int32_t y2 = y1 - 12;
    const float r = 16.0f * t + 13.0f;
    for (int32_t k = 0; k < 6; ++k) {
        const float a = static_cast<float>(k) * 2.0f * pi / 6.0f + 2.0f * t;
        const int32_t x = sx + trunc_pixel(cos_of(a) * r);
        const int32_t y = y2 + trunc_pixel(sin_of(a) * r * 0.55f);
        for (int32_t d = -2; d <= 2; ++d) plot(fb, x + d, y, sparkle);
        for (const int32_t d : {-2, -1, 1, 2}) plot(fb, x, y + d, sparkle);
    }

    if (drown) {
        const int32_t w = trunc_pixel(14.0f * t) + 8;
        draw_line(fb, sx - w, sy + 1, sx - w + (w - w / 2), sy + 2, cyan);
        draw_line(fb, sx + w / 2, sy + 2, sx + w, sy + 1, cyan);
    }
}

// ---- The splash ----

namespace {

// The hero sinking below the water line at row `line`: the rows under the
// line keep what they hold, so only his top shows.
void draw_sinking_hero(Framebuffer& fb, const RenderSnapshot& hero, int32_t sx, int32_t line,
                       int32_t feet) {
    DrawModes modes(fb);
    modes.clip_below(line);
    draw_hero(fb, hero, sx, feet);
}

void draw_ring_edges(Framebuffer& fb, int32_t cx, int32_t cy, int32_t r) {
    for (int32_t x = cx - r + 1; x <= cx + r - 1; ++x) {
        plot(fb, x, cy - r, cyan);
        plot(fb, x, cy + r, cyan);
    }
    for (int32_t y = cy - r + 1; y <= cy + r - 1; ++y) {
        plot(fb, cx - r, y, cyan);
        plot(fb, cx + r, y, cyan);
    }
    plot(fb, cx - 1, cy - r, white);
}

}  // namespace

void draw_splash(Framebuffer& fb, const RenderSnapshot& s, float t) {
    RenderSnapshot sinking = clone_snapshot(s);
    sinking.hero.on_ground = true;
    sinking.hero.tumble = 0.0f;
    sinking.hero.walk_frame = 0;

    // The water line: a little below the floor in depth scenes, the floor in side-on ones.
    Pos water = s.hero.pos;
    water.y = is_side_on(s.room) ? 0.0f : water_height;
    const ScreenPoint p = project(water, s.room);
    const int32_t sx = std::clamp(p.x, 30, 353);
    const int32_t sy = std::clamp(p.y, 90, 198);

    if (t < sinking_end) {
        // A little bob, then he sinks out of sight.
        float bob = t < 0.5f ? 3.0f * sin_of(-4.0f * pi * t) : 43.0f * (t - 0.5f);
        bob += 7.0f;
        draw_sinking_hero(fb, sinking, sx, sy, sy + round_pixel(bob));
    }

    if (t < 0.35f) {
        for (const int32_t d : {-1, 1}) {
            const int32_t spread = trunc_pixel(25.0f * t) + 5;
            const std::array<ScreenPoint, 4> sheet{{{sx + 3 * d, sy},
                                                    {sx + d * spread, sy - 13},
                                                    {sx + d * spread + 5 * d, sy - 7},
                                                    {sx + 15 * d, sy + 1}}};
            fill_polygon(fb, sheet, cyan, Speckle::Off);
            draw_line(fb, sx + 4 * d, sy - 1, sx + 4 * d + d * (spread - 4), sy - 12, white);
        }
    }

    if (t < 0.8f) {
        const float e = t / 0.8f;
        for (int32_t i = 0; i < 8; ++i) {
            const float a = static_cast<float>(4 * (i / 2));
            const float out = (a + 19.0f) * e + 4.0f;
            const int32_t dx = round_pixel(i % 2 == 0 ? -out : out);
            const int32_t dy = round_pixel(-4.0f - (a + 15.0f) * sin_of(pi * e));
            fill_rect(fb, sx + dx, sy + dy, 2, 3, cyan);
            plot(fb, sx + dx, sy + dy, white);
        }
    }

    for (const float delay : {0.0f, 0.25f, 0.5f}) {
        const float u = t - delay;
        if (u < 0.0f || u >= 1.1f) continue;
        const uint32_t colour = u < 0.2f ? white : cyan;
        const float rx = 25.0f * u + 8.0f, ry = 4.0f * u + 2.0f;
        const auto point = [&](int32_t k) {
            const float theta = static_cast<float>(k) * 2.0f * pi / 24.0f;
            return ScreenPoint{sx + round_pixel(cos_of(theta) * rx),
                               sy + round_pixel(sin_of(theta) * ry)};
        };
        // Four gaps break each ring into quarters.
        for (int32_t k = 0; k < 24; ++k) {
            if (k % 6 == 0) continue;
            const ScreenPoint from = point(k), to = point(k + 1);
            draw_line(fb, from.x, from.y, to.x, to.y, colour);
        }
    }

    if (t > 0.7f) {
        constexpr std::array<std::array<float, 2>, 3> bubbles{
            {{0.7f, -4.0f}, {0.9f, 5.0f}, {1.1f, 0.0f}}};
        for (const auto& [delay, offset] : bubbles) {
            const float u = t - delay;
            if (u < 0.0f || u >= 0.35f) continue;
            const int32_t r = u < 0.2f ? 2 : 3;
            draw_ring_edges(fb, sx + static_cast<int32_t>(offset), sy - 2 - round_pixel(15.0f * u),
                            r);
        }
    }
}

// ---- The lost-shell card ----

void draw_lost_shell_card(Framebuffer& fb, const RenderSnapshot& s) {
    // A side-on scene's caption lies under the card's foot: there the card
    // stands higher, its last line and lower edge clear of the caption.
    const int32_t up = is_side_on(s.room) ? 12 : 0;
    const auto row = [up](int32_t y) { return y - up; };
    fill_rect(fb, 42, row(125), 300, 80, black);
    draw_line(fb, 42, row(125), 342, row(125), cyan);
    draw_line(fb, 42, row(205), 342, row(205), cyan);

    const std::string_view title = s.down_final ? "OUT OF SHELLS!" : death_title(s.down_cause);
    draw_text(fb, title, centred(title), row(135), yellow);
    const std::string_view hint = death_hint(s.down_cause, s.room);
    draw_text(fb, hint, centred(hint), row(148), white);

    std::array<char, 32> left{};
    const int written = std::snprintf(left.data(), left.size(), "%u %s LEFT", s.shells,
                                      s.shells == 1 ? "SHELL" : "SHELLS");
    const std::string_view shells_left(left.data(), static_cast<std::size_t>(std::max(written, 0)));
    draw_text(fb, shells_left, centred(shells_left), row(160), cyan);

    // Lost shells are grey and cracked.
    constexpr std::array<std::array<int32_t, 2>, 12> crack{{{2, 174},
                                                            {2, 175},
                                                            {1, 176},
                                                            {0, 177},
                                                            {0, 178},
                                                            {-1, 179},
                                                            {-2, 180},
                                                            {-2, 181},
                                                            {-1, 182},
                                                            {0, 183},
                                                            {1, 184},
                                                            {2, 185}}};
    for (uint32_t i = 0; i < 3; ++i) {
        const int32_t cx = 168 + 24 * static_cast<int32_t>(i);
        const bool kept = i < s.shells;
        fill_ellipse(fb, cx, row(180), 6, 8, kept ? white : lost_shell_grey);
        if (!kept) {
            for (const auto& [dx, y] : crack) plot(fb, cx + dx, row(y), black);
        }
    }

    if (s.down_final) {
        draw_text(fb, "LIRRA STILL NEEDS YOU. THREE FRESH SHELLS...", 60, row(196), white);
    } else {
        draw_text(fb, "YOUR SATCHEL AND PUZZLE PROGRESS ARE SAFE.", 66, row(196), white);
    }
}

}  // namespace pelko
