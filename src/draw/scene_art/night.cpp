// SPDX-License-Identifier: MIT
// The night backdrops of the castle (scenes 25, 28, 29): a starry sky between
// two towers over a blue horizon, then each scene's landmark and props,
// picked by the scene look table. Sections: the night itself; the chapel
// (25); the clockwork stair (28); the belfry (29).
#include <array>

#include "draw/scene_art/groups.hpp"
#include "draw/scene_art/kit.hpp"
#include "draw/scene_art/scene_art.hpp"
#include "raster/font.hpp"
#include "raster/primitives.hpp"

namespace pelko {
namespace {

using art::column;
using art::row;

// ---- The night itself ----

// 34 stars scattered by the scene number; every fourth one yellow.
void draw_stars(Framebuffer& fb, RoomId room) {
    const int32_t s = static_cast<int32_t>(room);
    for (int32_t k = 0; k < 34; ++k) {
        plot(fb, art::wrap(23 * s + 67 * k, 351) + 15, (19 * k) % 57 + 38,
             k % 4 == 0 ? 0xFFFF00 : 0x0000CD);
    }
}

void draw_castle_towers(Framebuffer& fb) {
    draw_arch(fb, 35, 105, 27, 44, 0x00FFFF);
    draw_arch(fb, 286, 105, 27, 44, 0x00FFFF);
}

void draw_horizon(Framebuffer& fb) {
    row(fb, 13, 369, 105, 0x0000CD);
}

}  // namespace

namespace night {

// ---- Scene 25: the chapel ----

// The chapel door, with the moon socket over it: magenta while it stands
// empty, yellow once the crystal fills it with light (story flag 19).
void draw_chapel(Framebuffer& fb, const RenderSnapshot& s) {
    draw_arch(fb, 185, 104, 49, 45, 0xFFFFFF);
    const std::array<ScreenPoint, 4> window{{{174, 71}, {185, 52}, {196, 71}, {185, 86}}};
    fill_polygon(fb, window, snapshot_flag(s, StoryFlag::SocketLit) ? 0xFFFF00 : 0xFF00FF,
                 Speckle::On);
}

// Three windows in the wall between the tall block on the left and the door,
// where no block stands in front of them.
void draw_chapel_windows(Framebuffer& fb, const RenderSnapshot&) {
    struct Window {
        int32_t x;
        uint32_t colour;
    };
    static constexpr std::array<Window, 3> windows{{
        {.x = 113, .colour = 0x00FFFF},
        {.x = 129, .colour = 0xFF00FF},
        {.x = 145, .colour = 0xFFFF00},
    }};
    for (const Window& w : windows) {
        const std::array<ScreenPoint, 5> pane{
            {{w.x, 95}, {w.x, 72}, {w.x + 6, 64}, {w.x + 12, 72}, {w.x + 12, 95}}};
        fill_polygon(fb, pane, w.colour, Speckle::On);
        column(fb, w.x + 6, 69, 94, 0xFFFFFF);  // mullion
    }
}

// Three candles whose flames flicker a pixel with the bob.
void draw_candles(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t f = bob(s.clock);
    for (const int32_t x : {264, 277, 290}) {
        fill_rect(fb, x, 93, 3, 11, 0xFFFFFF);
        fill_ellipse(fb, x + 1, 89 + f, 1, 3, 0xFFFF00);
    }
}

// ---- Scene 28: the clockwork stair ----

// The gate's two gears: still until the clockwork is fitted (story flag 21),
// then turning against each other at half a radian a second.
void draw_gate_gears(Framebuffer& fb, const RenderSnapshot& s) {
    const float a = snapshot_flag(s, StoryFlag::StairGateOpen) ? s.clock / 2.0f : 0.0f;
    draw_wheel(fb, 185, 69, 19, a, 0x00FFFF);
    draw_wheel(fb, 216, 69, 12, -a, 0xFFFF00);
}

// Two counterweights on their ropes, bobbing five pixels in opposite directions.
// The right one hangs between the small gear and the tower, clear of the up
// door and its label, which stand in front of the tower.
void draw_counterweights(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t f = bob(s.clock);
    draw_line(fb, 89, 44, 89, 83 + 5 * f, 0xFFFFFF);
    fill_rect(fb, 83, 83 + 5 * f, 13, 18, 0xFFFF00);
    row(fb, 84, 94, 87 + 5 * f, 0x000000);
    draw_line(fb, 258, 44, 258, 83 - 5 * f, 0xFFFFFF);
    fill_rect(fb, 252, 83 - 5 * f, 13, 18, 0xFFFF00);
    row(fb, 253, 263, 87 - 5 * f, 0x000000);
}

// ---- Scene 29: the belfry ----

namespace {

// The great bell on its beam; its clapper is black while it is missing and
// white once fitted (story flag 22).
void draw_great_bell(Framebuffer& fb, const RenderSnapshot& s) {
    column(fb, 184, 34, 56, 0xFFFF00);  // rope
    fill_ellipse(fb, 184, 65, 21, 23, 0xFFFF00);
    fill_rect(fb, 157, 82, 54, 5, 0xFFFF00);  // beam
    column(fb, 184, 80, 97, snapshot_flag(s, StoryFlag::ClapperFitted) ? 0xFFFFFF : 0x000000);
}

// Lirra in her cage; once the spell breaks (story flag 23) the cage is gone
// and the bell's "DING!" rings out.
void draw_lirra(Framebuffer& fb, const RenderSnapshot& s) {
    fill_ellipse(fb, 310, 87, 7, 10, 0xFFFFFF);
    fill_ellipse(fb, 305, 99, 4, 2, 0xFF00FF);  // feet
    fill_ellipse(fb, 315, 99, 4, 2, 0xFF00FF);
    plot(fb, 308, 84, 0x000000);  // eyes
    plot(fb, 312, 84, 0x000000);
    row(fb, 308, 312, 90, 0x000000);  // mouth
    const std::array<ScreenPoint, 6> bow{
        {{303, 77}, {310, 81}, {317, 77}, {317, 84}, {310, 81}, {303, 84}}};
    fill_polygon(fb, bow, 0xFF00FF, Speckle::Off);
    if (snapshot_flag(s, StoryFlag::LirraFree)) {
        // Beside the bell, under the duel's bar and clear of the lamp's cord.
        draw_text(fb, "DING!", 132, 60, 0xFFFFFF);
        return;
    }
    for (const int32_t x : {298, 306, 314, 322}) column(fb, x, 69, 102, 0x00FFFF);
    row(fb, 298, 322, 69, 0x00FFFF);
}

}  // namespace

void draw_belfry(Framebuffer& fb, const RenderSnapshot& s) {
    draw_great_bell(fb, s);
    draw_lirra(fb, s);
}

// Three banners on poles, their free corners lifting a pixel with the bob.
void draw_banners(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t f = bob(s.clock);
    for (const int32_t x : {63, 86, 109}) column(fb, x, 48, 102, 0xFFFF00);
    struct Banner {
        int32_t x0;
        uint32_t colour;
    };
    static constexpr std::array<Banner, 3> banners{{
        {.x0 = 64, .colour = 0xFF0000},
        {.x0 = 87, .colour = 0x00FFFF},
        {.x0 = 110, .colour = 0xFF00FF},
    }};
    for (const Banner& b : banners) {
        const std::array<ScreenPoint, 5> cloth{
            {{b.x0, 51}, {b.x0 + 16, 53 + f}, {b.x0 + 16, 77 + f}, {b.x0 + 8, 73}, {b.x0, 77}}};
        fill_polygon(fb, cloth, b.colour, Speckle::Off);
        fill_ellipse(fb, b.x0 + 8, 63, 3, 4, 0xFFFF00);  // emblem
    }
}

// A lamp hanging on a line: cyan until the spell breaks, then yellow (story flag 23).
void draw_belfry_lamp(Framebuffer& fb, const RenderSnapshot& s) {
    column(fb, 233, 49, 98, 0xFFFFFF);
    fill_ellipse(fb, 233, 99, 4, 5, snapshot_flag(s, StoryFlag::LirraFree) ? 0xFFFF00 : 0x00FFFF);
}

}  // namespace night

void draw_night_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot) {
    draw_stars(fb, snapshot.room);
    draw_castle_towers(fb);
    draw_horizon(fb);
}

}  // namespace pelko
