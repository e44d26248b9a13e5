// SPDX-License-Identifier: MIT
// The rescue, 0 to 18 s: the bell rings again, Lirra's cage dissolves, the two
// walk to each other under a heart and the valley wakes.
#include <algorithm>
#include <array>
#include <string_view>

#include "ending/ending_parts.hpp"
#include "raster/primitives.hpp"
#include "raster/projection.hpp"
#include "world/maths.hpp"

namespace pelko::ending {

namespace {

// Moments of the rescue, seconds of drawing time.
constexpr float cage_starts_dissolving = 4.0f;
constexpr float spell_broken = 6.0f;  // cage gone, the walk begins
constexpr float sparkles_end = 10.0f;
constexpr float walk_ends = 11.0f;  // they turn to the viewer; the heart appears
constexpr float valley_wakes = 12.0f;

struct Words {
    float until;  // shown while t is below this
    std::string_view heading, caption;
};
constexpr std::array<Words, 3> words{{
    {.until = spell_broken,
     .heading = "MARROWIND RINGS AGAIN!",
     .caption = "ITS VOICE CARRIES ACROSS THE VALLEY..."},
    {.until = valley_wakes,
     .heading = "VORN'S SPELL IS BROKEN!",
     .caption = "LIRRA: I KNEW YOU WOULD COME!"},
    {.until = credits_start_time,
     .heading = "HOME AT LAST",
     .caption = "THE VALLEY WAKES. THE ADVENTURE LIVES ON."},
}};

const Words& words_at(float t) {
    for (const Words& w : words) {
        if (t < w.until) return w;
    }
    return words.back();
}

void valley(Framebuffer& fb, float t) {
    const bool awake = t >= valley_wakes;
    const std::array<ScreenPoint, 12> hills{{{13, 177},
                                             {48, 143},
                                             {82, 169},
                                             {115, 149},
                                             {158, 181},
                                             {227, 169},
                                             {264, 141},
                                             {305, 166},
                                             {345, 142},
                                             {371, 161},
                                             {371, 199},
                                             {13, 199}}};
    fill_polygon(fb, hills, awake ? green : blue, Speckle::On);
    for (const int32_t x : {25, 64, 280, 325}) {
        fill_rect(fb, x, 171, 24, 25, awake ? cyan : blue);
        const std::array<ScreenPoint, 3> roof{{{x - 3, 171}, {x + 12, 157}, {x + 27, 171}}};
        fill_polygon(fb, roof, red, Speckle::On);
        fill_rect(fb, x + 9, 182, 6, 14, black);
        fill_rect(fb, x + 3, 177, 3, 5, yellow);
    }
}

void belfry(Framebuffer& fb) {
    fill_rect(fb, 130, 66, 12, 130, red);
    fill_rect(fb, 242, 66, 12, 130, red);
    const std::array<ScreenPoint, 3> roof{{{120, 65}, {192, 37}, {264, 65}}};
    fill_polygon(fb, roof, magenta, Speckle::On);
    for (int32_t x = 137; x <= 247; ++x) plot(fb, x, 73, white);
}

// The bell swings wide until the spell breaks, gently after; the clapper lags
// so that it hangs almost still. While it rings wide, two sound rings spread
// from it at 16 pixels a second, starting over every 22 pixels.
void ringing_bell(Framebuffer& fb, float t) {
    const float amplitude = t < spell_broken ? 9.0f : 3.0f;  // pixels
    const float s = sin_of(4.0f * t) * amplitude;
    const int32_t u = round_pixel(s);
    draw_line(fb, 192, 74, 192 + u, 91, white);
    fill_ellipse(fb, 192 + u, 95, 14, 14, yellow);
    const std::array<ScreenPoint, 4> body{
        {{178 + u, 94}, {206 + u, 94}, {212 + u, 114}, {172 + u, 114}}};
    fill_polygon(fb, body, yellow, Speckle::Off);
    fill_rect(fb, 169 + u, 114, 47, 5, yellow);
    fill_rect(fb, 172 + u, 120, 41, 2, red);
    fill_ellipse(fb, 192 + u - trunc_pixel(s), 125, 4, 4, yellow);
    // The shine runs down the bell's left flank.
    struct Shine {
        int32_t x, first_row, last_row;
    };
    constexpr std::array<Shine, 5> shine{
        {{184, 89, 93}, {183, 94, 98}, {182, 99, 103}, {181, 104, 108}, {180, 109, 109}}};
    for (const Shine& stroke : shine) {
        for (int32_t y = stroke.first_row; y <= stroke.last_row; ++y) {
            plot(fb, stroke.x + u, y, white);
        }
    }

    if (t >= spell_broken) return;
    // How far each row of the left ring bows out to the left, rows 93..108.
    constexpr std::array<int32_t, 16> bow{0,  0,  0,  -1, -1, -2, -2, -3,
                                          -3, -3, -2, -2, -2, -1, -1, 0};
    const int32_t spread = trunc_pixel(16.0f * t) % 22;
    for (int32_t row = 0; row < 16; ++row) {
        plot(fb, 163 + u - spread + bow[row], 93 + row, cyan);
        plot(fb, 221 + u + spread - bow[row], 93 + row, cyan);
    }
}

void ground(Framebuffer& fb) {
    fill_rect(fb, 13, 196, 358, 6, yellow);
    fill_rect(fb, 13, 202, 358, 12, red);
    for (int32_t x = 13; x < 13 + 358; x += 16) {
        for (int32_t y = 203; y <= 213; ++y) plot(fb, x, y, black);
    }
}

// Pelko comes in from the left and Lirra from her cage on the right; they meet
// a little left of the middle.
void the_pair(Framebuffer& fb, float t) {
    const float w = std::clamp((t - spell_broken) / 5.0f, 0.0f, 1.0f);
    const bool walking = t > spell_broken && t < walk_ends;
    draw_egg(fb, 90 + round_pixel(74.0f * w), 195, Egg::Pelko,
             walking ? Facing::Right : Facing::None, t);
    draw_egg(fb, 292 - round_pixel(73.0f * w), 195, Egg::Lirra,
             walking ? Facing::Left : Facing::None, t);
}

// Six bars and a lid round Lirra. From 4 s the bars crumble: each bar loses
// the rows whose (y + offset) AND 7 falls below a level rising 4 a second,
// the offsets staggering the bars; the lid holds until the cage is gone at 6 s.
void cage(Framebuffer& fb, float t) {
    if (t >= spell_broken) return;
    const int32_t level = std::max(0, trunc_pixel(4.0f * (t - cage_starts_dissolving)));
    constexpr std::array<int32_t, 6> columns{267, 277, 287, 297, 307, 317};
    constexpr std::array<int32_t, 6> offsets{3, 5, -1, 1, 3, 5};
    for (std::size_t bar = 0; bar < columns.size(); ++bar) {
        for (int32_t y = 137; y <= 195; ++y) {
            if (((y + offsets[bar]) & 7) >= level) plot(fb, columns[bar], y, magenta);
        }
    }
    for (int32_t x = 264; x <= 320; ++x) plot(fb, x, 136, magenta);
}

// Eighteen sparks spiral out and up from where the cage stood.
void sparkles(Framebuffer& fb, float t) {
    if (t < spell_broken || t >= sparkles_end) return;
    const float d = t - spell_broken;
    const float radius = 17.0f * d + 8.0f;
    const int32_t rise = trunc_pixel(13.0f * d);
    for (int32_t m = 0; m < 18; ++m) {
        const int32_t x = 292 + trunc_pixel(radius * cos_of(2.4f * static_cast<float>(m)));
        const int32_t y = 158 - rise + (7 * m) % 25;
        plot(fb, x, y, m % 2 == 1 ? white : magenta);
    }
}

}  // namespace

void draw_rescue(Framebuffer& fb, float t) {
    const Words& w = words_at(t);
    centred_text(fb, w.heading, 14, yellow);
    valley(fb, t);
    belfry(fb);
    ringing_bell(fb, t);
    ground(fb);
    the_pair(fb, t);
    cage(fb, t);
    sparkles(fb, t);
    if (t > walk_ends) heart(fb, 153 - round_pixel(2.0f * sin_of(2.0f * t)));
    fill_rect(fb, 13, 203, 358, 13, black);
    centred_text(fb, w.caption, 207, white);
}

}  // namespace pelko::ending
