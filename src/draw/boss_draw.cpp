// SPDX-License-Identifier: MIT
// The belfry duel drawn from the boss record: floor markings, Vorn, the bar.
//
// Sections: colours and fixed places; floor markings (runes, target mark,
// shock ring, floor wave, shadow); the wizard; the status bar with the bolt.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "draw/actors.hpp"
#include "draw/boss_draw.hpp"
#include "draw/scene_parts.hpp"
#include "raster/font.hpp"
#include "raster/palette.hpp"
#include "raster/primitives.hpp"
#include "raster/projection.hpp"
#include "sim/boss.hpp"
#include "world/maths.hpp"

namespace pelko {

namespace {

using namespace palette;

// The moon runes on the belfry floor, in the order they must be baited.
constexpr std::array<Pos, 3> runes{{
    {4.5f, 0.0f, 5.5f},
    {13.5f, 0.0f, 7.5f},
    {7.0f, 0.0f, 2.5f},
}};
constexpr float bell_x = 9.0f;  // the shock ring spreads from under the bell
constexpr float bell_z = 5.5f;

constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;

// A pixel relative to an anchor: a centre, or a column and a row above the hem.
struct PixelOffset {
    int16_t dx;
    int16_t dy;
};

bool in_belfry(const RenderSnapshot& s) {
    return s.room == belfry_room;
}

bool phase_is(const RenderSnapshot& s, BossPhase a, BossPhase b) {
    return s.boss.phase == a || s.boss.phase == b;
}

ScreenPoint target_point(const RenderSnapshot& s) {
    return project(s.boss.target, s.room);
}

// ---- Floor markings ----

// The rune's ring as pixel offsets from its centre: the upper arc left to
// right with two more pixels closing its right end, then the lower arc right
// to left (29 + 2 + 25 pixels).
// clang-format off
constexpr std::array<PixelOffset, 56> rune_ring{{
    {-14, 0}, {-13, 0}, {-12, 0}, {-11, -1}, {-10, -1}, {-9, -2}, {-8, -2}, {-7, -3},
    {-6, -3}, {-5, -3}, {-4, -4}, {-3, -4}, {-2, -5}, {-1, -5}, {0, -6}, {1, -6}, {2, -6},
    {3, -5}, {4, -5}, {5, -4}, {6, -4}, {7, -3}, {8, -3}, {9, -3}, {10, -2}, {11, -2},
    {12, -1}, {13, -1}, {14, 0},
    {13, 0}, {12, 0},
    {11, 1}, {10, 1}, {9, 2}, {8, 2}, {7, 3}, {6, 3}, {5, 3}, {4, 4}, {3, 4}, {2, 5}, {1, 5},
    {0, 6}, {-1, 6}, {-2, 6}, {-3, 5}, {-4, 5}, {-5, 4}, {-6, 4}, {-7, 3}, {-8, 3}, {-9, 3},
    {-10, 2}, {-11, 2}, {-12, 1}, {-13, 1},
}};
// clang-format on

// Used runes cyan, the one to bait now yellow, the rest (and all of them
// before the duel) magenta.
uint32_t rune_colour(const RenderSnapshot& s, int k) {
    if (k < s.boss.rings) return cyan;
    if (k == s.boss.rings && duel_running(s.boss.phase)) return yellow;
    return magenta;
}

void draw_rune(Framebuffer& fb, const RenderSnapshot& s, int k) {
    const ScreenPoint p = project(runes[k], s.room);
    const uint32_t c = rune_colour(s, k);
    const std::array<ScreenPoint, 4> diamond{
        {{p.x - 16, p.y}, {p.x, p.y - 7}, {p.x + 16, p.y}, {p.x, p.y + 7}}};
    fill_polygon(fb, diamond, black, Speckle::Off);
    for (const PixelOffset& r : rune_ring) plot(fb, p.x + r.dx, p.y + r.dy, c);
    draw_text(fb, std::to_string(k + 1), p.x - 2, p.y - 3, c);

    // The lure gauge fills over the 60 ticks the hero must stand on the rune.
    if (s.boss.phase == BossPhase::Seek && k == s.boss.rings) {
        fill_rect(fb, p.x - 12, p.y + 9, 24, 2, black);
        const int32_t filled = std::min(trunc_pixel(0.4f * static_cast<float>(s.boss.ticks)), 24);
        fill_rect(fb, p.x - 12, p.y + 9, filled, 2, yellow);
    }
}

// Where the bolt will fall: a black oval crossed by a red X with a white eye.
void draw_target_mark(Framebuffer& fb, const RenderSnapshot& s) {
    const ScreenPoint t = target_point(s);
    fill_ellipse(fb, t.x, t.y, 18, 8, black);
    for (int32_t i = 0; i <= 34; ++i) {
        const int32_t drop = 14 * i / 34;
        plot(fb, t.x - 17 + i, t.y - 7 + drop, red);
    }
    for (int32_t i = 0; i <= 34; ++i) {
        const int32_t rise = 14 * i / 34;
        plot(fb, t.x - 17 + i, t.y + 7 - rise, red);
    }
    fill_ellipse(fb, t.x, t.y, 3, 2, white);
}

// A ring spreading from under the bell after each chime, restarting every
// 100 ticks; only the parts over the floor are drawn.
void draw_shock_ring(Framebuffer& fb, const RenderSnapshot& s) {
    const float r = static_cast<float>(s.boss.ticks % 100) * 0.0625f;  // world units
    auto inside_floor = [](const Pos& p) {
        return p.x >= 0.1f && p.x < 17.9f && p.z >= 0.1f && p.z < 9.9f;
    };
    auto point = [&](int i) {
        const float theta = static_cast<float>(i) * two_pi / 48.0f;
        return Pos{bell_x + r * cos_of(theta), 0.02f, bell_z + r * sin_of(theta)};
    };
    Pos previous = point(0);
    for (int i = 1; i <= 48; ++i) {
        const Pos next = point(i);
        if (inside_floor(previous) && inside_floor(next)) {
            const ScreenPoint a = project(previous, s.room);
            const ScreenPoint b = project(next, s.room);
            draw_line(fb, a.x, a.y, b.x, b.y, cyan);
        }
        previous = next;
    }
}

// The wave rolls from the back wall (depth 0) to the front (depth 10) in 360
// ticks; its crest stands 0.7 units (11.2 pixels) over its foot. Unlike the
// flat markings it stands up from the floor, so it is drawn at its own depth:
// the pillars and Vorn behind it stay behind it, what stands in front covers it.
void draw_floor_wave(Framebuffer& fb, const RenderSnapshot& s) {
    const float depth = static_cast<float>(s.boss.ticks) / 360.0f * 10.0f;
    DrawModes modes(fb);
    modes.depth(depth);
    const int32_t base_row = project_depth(0.0f, 0.0f, depth).y;
    const int32_t crest_row = project_depth(0.0f, 0.7f, depth).y;
    for (int32_t o = 0; o <= 71; ++o) {  // 72 dashes a quarter of a unit apart
        const int32_t x0 = project_depth(0.25f * static_cast<float>(o), 0.0f, depth).x;
        const uint32_t crest = (o % 2 == 1) ? white : magenta;
        for (int32_t dx = 0; dx <= 4; ++dx) {
            plot(fb, x0 + dx, base_row, black);
            plot(fb, x0 + dx, crest_row, crest);
        }
        if (o % 3 == 0) {
            constexpr std::array<PixelOffset, 7> spray{
                {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 6}}};
            for (const PixelOffset& p : spray) plot(fb, x0 + p.dx, crest_row + p.dy, cyan);
        }
    }
}

// ---- The wizard ----

// The row Vorn's hem hovers at: a one-pixel bob every 0.4 s.
int32_t hover_row(int64_t s) {
    const int64_t u = ((s % 40) + 40) % 40;
    if (u < 10) return 120;
    if (u >= 20 && u < 30) return 122;
    return 121;
}

int64_t animation_step(float clock) {  // steps of 1/25 s
    return trunc_pixel(std::floor(25.0f * clock));
}

// Twenty-four sparks spiral out of him as the spell breaks.
void draw_vanish_spiral(Framebuffer& fb, const RenderSnapshot& s, int32_t g) {
    const float radius = static_cast<float>(s.boss.ticks / 5);
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) * two_pi / 24.0f;
        fill_rect(fb, 182 + trunc_pixel(radius * cos_of(a)),
                  g - 20 + trunc_pixel(0.6f * radius * sin_of(a)), 2, 2,
                  (i % 2 == 1) ? magenta : yellow);
    }
}

// The ward bubble around him.
void draw_ward_bubble(Framebuffer& fb, int32_t g) {
    fill_ellipse(fb, 182, g - 22, 26, 29, magenta);
    fill_ellipse(fb, 182, g - 22, 24, 27, black);
}

// One yellow ball for each ward still standing, in a row across his hat.
// They hang before the great yellow bell behind him and before his hat, so
// each is drawn last with a black rim, or it would sink into the bell.
void draw_ward_balls(Framebuffer& fb, const RenderSnapshot& s, int32_t g) {
    constexpr std::array<int32_t, 3> ball_x{165, 182, 199};  // the leftmost goes first
    for (int k = std::min<int>(s.boss.rings, 3); k < 3; ++k) {
        fill_ellipse(fb, ball_x[k], g - 48, 4, 4, black);
        fill_ellipse(fb, ball_x[k], g - 48, 3, 3, yellow);
    }
}

// Both arms thrown up as the chime hurts him.
void draw_reeling_arms(Framebuffer& fb, int32_t g, uint32_t robe) {
    // The left arm from elbow to hand: (column, row relative to the hem).
    constexpr std::array<PixelOffset, 21> left_arm{{
        {171, -18}, {171, -19}, {171, -20}, {170, -21}, {170, -22}, {170, -23}, {169, -24},
        {169, -25}, {168, -26}, {168, -27}, {168, -28}, {167, -29}, {167, -30}, {166, -31},
        {167, -31}, {168, -32}, {169, -32}, {170, -33}, {171, -33}, {172, -34}, {173, -35},
    }};
    for (const PixelOffset& p : left_arm) {
        plot(fb, p.dx, g + p.dy, robe);
        plot(fb, 364 - p.dx, g + p.dy, robe);  // the right arm mirrors the left
    }
    fill_rect(fb, 171, g - 37, 4, 6, white);
    fill_rect(fb, 189, g - 37, 4, 6, white);
}

// One arm reaching right to the staff.
void draw_staff_arm(Framebuffer& fb, int32_t g) {
    plot(fb, 195, g - 23, magenta);
    for (int32_t i = 0; i <= 3; ++i) {
        plot(fb, 196 + 3 * i, g - 23 - i, magenta);
        plot(fb, 197 + 3 * i, g - 23 - i, magenta);
        plot(fb, 198 + 3 * i, g - 24 - i, magenta);
    }
    plot(fb, 208, g - 27, magenta);
    plot(fb, 209, g - 28, magenta);
}

void draw_figure(Framebuffer& fb, const RenderSnapshot& s, int32_t g, int64_t step) {
    const bool reeling = s.boss.phase == BossPhase::Stagger;
    const uint32_t robe = (reeling && ((step % 4) + 4) % 4 < 2) ? white : magenta;  // 6.25 Hz

    const std::array<ScreenPoint, 4> robe_shape{{{176, g - 30}, {188, g - 30}, {200, g}, {163, g}}};
    fill_polygon(fb, robe_shape, robe, Speckle::Off);
    for (int32_t j = 0; j <= 21; ++j) {  // the folds, leaning out towards the hem
        plot(fb, 174 - 4 * j / 21, g - 22 + j, black);
        plot(fb, 187 + 5 * j / 21, g - 22 + j, black);
    }

    fill_rect(fb, 174, g - 39, 16, 13, white);  // face
    fill_rect(fb, 175, g - 37, 14, 4, black);   // shadow under the brim
    plot(fb, 178, g - 35, red);
    plot(fb, 186, g - 35, red);

    const std::array<ScreenPoint, 4> hat{
        {{169, g - 39}, {194, g - 39}, {184, g - 58}, {181, g - 47}}};
    fill_polygon(fb, hat, magenta, Speckle::Off);
    fill_rect(fb, 171, g - 41, 23, 2, yellow);

    const std::array<ScreenPoint, 3> beard{{{176, g - 28}, {188, g - 28}, {182, g - 15}}};
    fill_polygon(fb, beard, white, Speckle::Off);

    if (reeling) {
        draw_reeling_arms(fb, g, robe);
    } else {
        draw_staff_arm(fb, g);
    }

    for (int32_t y = g - 45; y <= g - 4; ++y) plot(fb, 210, y, yellow);
    fill_ellipse(fb, 210, g - 46, 4, 5, s.boss.phase == BossPhase::Aim ? yellow : cyan);
    plot(fb, 209, g - 48, white);
}

// ---- The status bar ----

// The bolt falls from under the bar onto the target, its zigzag flipping
// every 4 ticks; it stops at `end_row` (the target's row when it reaches it).
void draw_bolt_lines(Framebuffer& fb, const RenderSnapshot& s, int32_t end_row) {
    ScreenPoint t = target_point(s);
    t.y = end_row;
    const int32_t height = t.y - 63;
    const int32_t swing = (s.boss.ticks & 4) != 0 ? 6 : -6;
    std::array<ScreenPoint, 10> v{};
    for (int32_t k = 0; k <= 9; ++k) {
        int32_t x = t.x;
        if (k >= 1 && k <= 8) x = (k % 2 == 1) ? t.x + swing : t.x - swing;
        v[k] = {x, 63 + k * height / 9};
    }
    for (int k = 0; k < 9; ++k) {
        draw_line(fb, v[k].x, v[k].y, v[k + 1].x, v[k + 1].y, white);
        draw_line(fb, v[k].x + 1, v[k].y, v[k + 1].x + 1, v[k + 1].y, yellow);
    }
}

// A hero who stepped off the mark stands a little behind or beside it, where
// the bolt falling onto the mark would cross him as if it struck him. A bolt
// that misses him passes behind him: the pixels of his figure (the cells of
// his figure) are spared.
//
// Where the target lies on his figure, a bolt falling all the way would end
// on him as if it struck him: one he dodged stops short instead, a gap of
// three rows over his head.
void draw_bolt(Framebuffer& fb, const RenderSnapshot& s) {
    const ScreenPoint t = target_point(s);
    if (boss_hits(s.boss, s.hero.pos)) {
        draw_bolt_lines(fb, s, t.y);
        return;
    }
    constexpr int32_t gap = 3, reach = 7;  // rows over his head; columns either side of the mark
    int32_t end_row = t.y;
    if (hero_visible(s)) {
        const FigureMask hero = hero_figure(s);
        const int64_t top = int64_t{hero.y} - gap, bottom = int64_t{hero.y} + hero.used_rows();
        const bool across =
            int64_t{t.x} + reach >= hero.x && int64_t{t.x} - reach < int64_t{hero.x} + mask_size;
        if (across && t.y >= top && t.y <= bottom) end_row = add_pixel(top, -1);
    }
    if (end_row <= 63) return;
    const SparingHero hero(fb, s, HeroCells::Whole);
    draw_bolt_lines(fb, s, end_row);
}

// Where the bolt is locked: a "!" over the target between two dotted guides.
void draw_aim_marker(Framebuffer& fb, const RenderSnapshot& s) {
    const ScreenPoint t = target_point(s);
    draw_text(fb, "!", t.x - 2, t.y - 39, yellow);
    for (int32_t y = 64; y < t.y - 12; y += 6) {
        plot(fb, t.x - 12, y, yellow);
        plot(fb, t.x + 12, y, yellow);
    }
}

// The time left to ring: 97 pixels at the start of the opening, none after 600 ticks.
void draw_ring_timer(Framebuffer& fb, const RenderSnapshot& s) {
    draw_text(fb, "RING BELL", 194, 50, yellow);
    fill_rect(fb, 262, 50, 99, 6, magenta);
    const int32_t left = std::max(0, 600 - static_cast<int32_t>(s.boss.ticks));
    fill_rect(fb, 263, 51, left * 97 / 600, 4, cyan);
}

}  // namespace

void draw_boss_floor(Framebuffer& fb, const RenderSnapshot& snapshot) {
    if (!in_belfry(snapshot)) return;
    for (int k = 0; k < 3; ++k) draw_rune(fb, snapshot, k);
    if (phase_is(snapshot, BossPhase::Aim, BossPhase::Strike)) draw_target_mark(fb, snapshot);
    if (phase_is(snapshot, BossPhase::Stagger, BossPhase::Vanish)) draw_shock_ring(fb, snapshot);
    if (snapshot.boss.phase == BossPhase::Wave) draw_floor_wave(fb, snapshot);

    fill_ellipse(fb, 182, 128, 21, 5, black);  // Vorn's shadow
    for (int32_t i = 0; i <= 9; ++i) plot(fb, 164 + 4 * i, 128, cyan);
}

void draw_wizard(Framebuffer& fb, const RenderSnapshot& snapshot) {
    if (!in_belfry(snapshot) || snapshot.boss.phase == BossPhase::Done) return;
    const int64_t step = animation_step(snapshot.clock);
    const int32_t g = hover_row(step);

    if (snapshot.boss.phase == BossPhase::Vanish) {
        draw_vanish_spiral(fb, snapshot, g);
        if (snapshot.boss.ticks > 160) return;
        DrawModes ghost(fb);
        ghost.dither(true);  // a fading ghost
        draw_figure(fb, snapshot, g, step);
        return;
    }
    const bool warded = snapshot.boss.phase <= BossPhase::Wave;
    if (warded) draw_ward_bubble(fb, g);
    draw_figure(fb, snapshot, g, step);
    if (warded) draw_ward_balls(fb, snapshot, g);
}

void draw_boss_bar(Framebuffer& fb, const RenderSnapshot& snapshot) {
    if (!in_belfry(snapshot)) return;
    // From under the info bar down: the great bell's crown, which would peek
    // over the bar, hides under it and the bell hangs from the bar.
    fill_rect(fb, 12, 44, 360, 15, black);
    const int wards = 3 - static_cast<int>(snapshot.boss.rings);
    draw_text(fb, "VORN  WARDS: " + std::to_string(wards), 17, 50, magenta);

    switch (snapshot.boss.phase) {
        case BossPhase::Dormant:
        case BossPhase::Done:
            break;
        case BossPhase::Aim:
            draw_text(fb, "DODGE!", 241, 50, yellow);
            draw_aim_marker(fb, snapshot);
            break;
        case BossPhase::Wave:
            draw_text(fb, "JUMP THE WAVE!", 241, 50, yellow);
            break;
        case BossPhase::Open:
            draw_ring_timer(fb, snapshot);
            break;
        case BossPhase::Vanish:
            draw_text(fb, "SPELL BROKEN!", 241, 50, yellow);
            break;
        case BossPhase::Seek:
        case BossPhase::Strike:
        case BossPhase::Stagger:
            draw_text(fb, "LURE / JUMP / RING", 241, 50, yellow);
            break;
    }
    if (snapshot.boss.phase == BossPhase::Strike) draw_bolt(fb, snapshot);
}

}  // namespace pelko
