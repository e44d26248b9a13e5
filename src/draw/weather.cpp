// SPDX-License-Identifier: MIT
// The storm coast: rain over the cove and the lighthouse, and over the
// lighthouse the storm cloud with its lightning and the "STORM: 3 3 5" label.
#include <array>
#include <cmath>
#include <cstdint>

#include "draw/boss_draw.hpp"
#include "raster/font.hpp"
#include "raster/palette.hpp"
#include "raster/primitives.hpp"
#include "raster/projection.hpp"
#include "sim/hazards.hpp"

namespace pelko {

namespace {

using namespace palette;
constexpr uint32_t dim_cyan = rgb(Ink::DimCyan);

constexpr int64_t warning_beats = 46;  // the cloud glows yellow from beat 104 before 150

enum class Storm : uint8_t { Calm, Warning, Flash };

int64_t floor_mod(int64_t a, int64_t m) {
    return ((a % m) + m) % m;
}

// The whole 1/50 s beats on the clock. Pixel sync hands the clock over
// already floored to a beat, as the float nearest k / 50, which can lie just
// below it, so multiplying it back up can give k - 1: the beat is therefore
// the last one whose start, written as the clock writes it, has been reached.
int64_t whole_beats(float clock) {
    int64_t beat = trunc_pixel(std::floor(storm_beats_per_second * clock));
    if (static_cast<float>(beat + 1) / storm_beats_per_second <= clock) ++beat;
    return beat;
}

// The storm's rhythm is the lightning's own, so the cloud flashes exactly when
// the bolt can strike.
Storm storm_at(int64_t beat) {
    const StormBeat b = storm_beat(beat);
    if (b.since_flash < storm_flash_beats) return Storm::Flash;
    if (b.to_next_flash <= warning_beats) return Storm::Warning;
    return Storm::Calm;
}

// Forty-six slanted drops, one in five a paler blue; every 1/25 s they fall
// 5 pixels and drift 2 to the left, wrapping inside the play area.
void draw_rain(Framebuffer& fb, int64_t step) {
    for (int64_t i = 0; i <= 45; ++i) {
        const int32_t x = static_cast<int32_t>(18 + floor_mod(71 * i - 2 * step, 344));
        const int32_t y = static_cast<int32_t>(65 + floor_mod(43 * i + 5 * step, 131));
        const uint32_t c = (i % 5 == 0) ? dim_cyan : blue;
        plot(fb, x, y, c);
        plot(fb, x, y + 1, c);
        plot(fb, x, y + 2, c);
        plot(fb, x - 1, y + 3, c);
        plot(fb, x - 1, y + 4, c);
        plot(fb, x - 2, y + 5, c);
    }
}

// The scorched spot on the high ledge under the cloud, with three marks that
// glow in the cloud's colour.
void draw_strike_spot(Framebuffer& fb, uint32_t glow) {
    for (int32_t x = 249; x <= 267; ++x) plot(fb, x, 118, black);
    for (int32_t i = 0; i <= 2; ++i) {
        const int32_t x = 249 + 7 * i;
        plot(fb, x, 120, glow);
        plot(fb, x + 1, 120, glow);
        plot(fb, x + 2, 119, glow);
        plot(fb, x + 3, 119, glow);
        plot(fb, x + 4, 118, glow);
    }
}

void draw_cloud(Framebuffer& fb, uint32_t colour) {
    fill_ellipse(fb, 245, 73, 13, 5, colour);
    fill_ellipse(fb, 258, 69, 15, 8, colour);
    fill_ellipse(fb, 274, 74, 14, 5, colour);
    fill_rect(fb, 237, 73, 45, 7, colour);
    // The dark belly the bolt drops from: shaded in a checkerboard down to the
    // cloud's lower edge, so that it reads as the cloud's underside, not a hole.
    DrawModes modes(fb);
    modes.dither(true);
    fill_rect(fb, 250, 74, 17, 6, black);
}

// The strip where the lightning will fall.
void draw_warning(Framebuffer& fb) {
    draw_text(fb, "!", 256, 86, yellow);
    for (int32_t y = 85; y <= 115; y += 5) {  // either side of the zigzag, clear of the ring
        plot(fb, 251, y, yellow);
        plot(fb, 265, y, yellow);
    }
}

// The zigzag from the cloud's belly to the ledge, mirrored on every other
// 1/25 s step so it flickers. Four columns either side of its middle and no
// more, so that it and its sparks stay clear of the hint ring beside the
// strike spot.
void draw_lightning(Framebuffer& fb, int64_t step) {
    constexpr std::array<int32_t, 7> zig_x{258, 262, 254, 262, 254, 262, 258};
    constexpr std::array<int32_t, 7> zig_y{79, 85, 91, 98, 104, 110, 117};
    const bool mirrored = step % 2 == 0;
    auto column = [&](std::size_t k) { return mirrored ? 516 - zig_x[k] : zig_x[k]; };
    // Yellow to the left, cyan to the right, and the white core last so that
    // where the three lines overlap the polyline itself stays white.
    struct Strand {
        int32_t offset;
        uint32_t colour;
    };
    constexpr std::array<Strand, 3> strands{{{-1, yellow}, {+1, cyan}, {0, white}}};
    for (const Strand& strand : strands) {
        for (std::size_t k = 0; k + 1 < zig_x.size(); ++k) {
            draw_line(fb, column(k) + strand.offset, zig_y[k], column(k + 1) + strand.offset,
                      zig_y[k + 1], strand.colour);
        }
    }

    // Sparks where it lands.
    draw_line(fb, 258, 115, 249, 112, yellow);
    draw_line(fb, 258, 115, 267, 112, yellow);
    for (int32_t j = 0; j <= 2; ++j) {
        plot(fb, 258 - 2 * j, 115 - j, yellow);
        plot(fb, 257 - 2 * j, 115 - j, yellow);
        plot(fb, 258 + 2 * j, 115 - j, yellow);
        plot(fb, 259 + 2 * j, 115 - j, yellow);
    }
    plot(fb, 253, 112, yellow);
    plot(fb, 263, 112, yellow);
}

void draw_storm(Framebuffer& fb, float clock, int64_t step) {
    const Storm storm = storm_at(trunc_pixel(std::floor(storm_beats_per_second * clock)));
    const uint32_t colour = storm == Storm::Flash ? white : storm == Storm::Warning ? yellow : blue;
    draw_strike_spot(fb, colour);
    draw_cloud(fb, colour);
    if (storm == Storm::Warning) draw_warning(fb);
    if (storm == Storm::Flash) draw_lightning(fb, step);

    // The label stands at the left of the sky, clear of the sun, the vane's "N"
    // and the lighthouse.
    fill_rect(fb, 12, 48, 76, 11, black);
    draw_text(fb, "STORM: 3 3 5", 14, 50, cyan);
}

}  // namespace

void draw_weather(Framebuffer& fb, const RenderSnapshot& snapshot) {
    if (snapshot.room != cove_room && snapshot.room != lighthouse_room) return;
    // Steps of 1/25 s: two whole beats each, carried as integers.
    const int64_t beat = whole_beats(snapshot.clock);
    const int64_t step = (beat - floor_mod(beat, 2)) / 2;
    draw_rain(fb, step);
    if (snapshot.room == lighthouse_room) draw_storm(fb, snapshot.clock, step);
}

}  // namespace pelko
