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
             k % 4 == 0 ? Ink::Yellow : Ink::Blue);
    }
}

void draw_castle_towers(Framebuffer& fb) {
    draw_arch(fb, 35, 105, 27, 44, Ink::Cyan);
    draw_arch(fb, 286, 105, 27, 44, Ink::Cyan);
}

void draw_horizon(Framebuffer& fb) {
    row(fb, 13, 369, 105, Ink::Blue);
}

}  // namespace

namespace night {

// ---- Scene 25: the chapel ----

// The chapel door, with the moon socket over it: magenta while it stands
// empty, yellow once the crystal fills it with light (SocketLit).
void draw_chapel(Framebuffer& fb, const RenderSnapshot& s) {
    draw_arch(fb, 185, 104, 49, 45, Ink::White);
    const std::array<ScreenPoint, 4> window{{{174, 71}, {185, 52}, {196, 71}, {185, 86}}};
    fill_polygon(fb, window, snapshot_flag(s, StoryFlag::SocketLit) ? Ink::Yellow : Ink::Magenta,
                 Speckle::On);
}

// Three windows in the wall between the tall block on the left and the door,
// where no block stands in front of them.
void draw_chapel_windows(Framebuffer& fb, const RenderSnapshot&) {
    struct Window {
        int32_t x;
        Ink colour;
    };
    static constexpr std::array<Window, 3> windows{{
        {.x = 113, .colour = Ink::Cyan},
        {.x = 129, .colour = Ink::Magenta},
        {.x = 145, .colour = Ink::Yellow},
    }};
    for (const Window& w : windows) {
        const std::array<ScreenPoint, 5> pane{
            {{w.x, 95}, {w.x, 72}, {w.x + 6, 64}, {w.x + 12, 72}, {w.x + 12, 95}}};
        fill_polygon(fb, pane, w.colour, Speckle::On);
        column(fb, w.x + 6, 69, 94, Ink::White);  // mullion
    }
}

// Three candles whose flames flicker a pixel with the bob.
void draw_candles(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t f = bob(s.clock);
    for (const int32_t x : {264, 277, 290}) {
        fill_rect(fb, x, 93, 3, 11, Ink::White);
        fill_ellipse(fb, x + 1, 89 + f, 1, 3, Ink::Yellow);
    }
}

// ---- Scene 28: the clockwork stair ----

// The gate's two gears: still until the clockwork is fitted (StairGateOpen),
// then turning against each other at half a radian a second.
void draw_gate_gears(Framebuffer& fb, const RenderSnapshot& s) {
    const float a = snapshot_flag(s, StoryFlag::StairGateOpen) ? s.clock / 2.0f : 0.0f;
    draw_wheel(fb, 185, 69, 19, a, Ink::Cyan);
    draw_wheel(fb, 216, 69, 12, -a, Ink::Yellow);
}

// Two counterweights on their ropes, bobbing five pixels in opposite directions.
// The right one hangs between the small gear and the tower, clear of the up
// door and its label, which stand in front of the tower.
void draw_counterweights(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t f = bob(s.clock);
    draw_line(fb, 89, 44, 89, 83 + 5 * f, Ink::White);
    fill_rect(fb, 83, 83 + 5 * f, 13, 18, Ink::Yellow);
    row(fb, 84, 94, 87 + 5 * f, Ink::Black);
    draw_line(fb, 258, 44, 258, 83 - 5 * f, Ink::White);
    fill_rect(fb, 252, 83 - 5 * f, 13, 18, Ink::Yellow);
    row(fb, 253, 263, 87 - 5 * f, Ink::Black);
}

// ---- Scene 29: the belfry ----

namespace {

// The great bell on its beam; its clapper is black while it is missing and
// white once fitted (ClapperFitted).
void draw_great_bell(Framebuffer& fb, const RenderSnapshot& s) {
    column(fb, 184, 34, 56, Ink::Yellow);  // rope
    fill_ellipse(fb, 184, 65, 21, 23, Ink::Yellow);
    fill_rect(fb, 157, 82, 54, 5, Ink::Yellow);  // beam
    column(fb, 184, 80, 97, snapshot_flag(s, StoryFlag::ClapperFitted) ? Ink::White : Ink::Black);
}

// Lirra in her cage; once the spell breaks (LirraFree) the cage is gone
// and the bell's "DING!" rings out.
void draw_lirra(Framebuffer& fb, const RenderSnapshot& s) {
    fill_ellipse(fb, 310, 87, 7, 10, Ink::White);
    fill_ellipse(fb, 305, 99, 4, 2, Ink::Magenta);  // feet
    fill_ellipse(fb, 315, 99, 4, 2, Ink::Magenta);
    plot(fb, 308, 84, Ink::Black);  // eyes
    plot(fb, 312, 84, Ink::Black);
    row(fb, 308, 312, 90, Ink::Black);  // mouth
    const std::array<ScreenPoint, 6> bow{
        {{303, 77}, {310, 81}, {317, 77}, {317, 84}, {310, 81}, {303, 84}}};
    fill_polygon(fb, bow, Ink::Magenta, Speckle::Off);
    if (snapshot_flag(s, StoryFlag::LirraFree)) {
        // Beside the bell, under the duel's bar and clear of the lamp's cord.
        draw_text(fb, "DING!", 132, 60, Ink::White);
        return;
    }
    for (const int32_t x : {298, 306, 314, 322}) column(fb, x, 69, 102, Ink::Cyan);
    row(fb, 298, 322, 69, Ink::Cyan);
}

}  // namespace

void draw_belfry(Framebuffer& fb, const RenderSnapshot& s) {
    draw_great_bell(fb, s);
    draw_lirra(fb, s);
}

// Three banners on poles, their free corners lifting a pixel with the bob.
// Each hangs in a gap of the back wall where neither block hides it, under
// the duel's bar: between the castle's two left towers, right of the first
// block (short of the "DING!" and of the aim marker's guides over the first
// and third runes), and between Vorn's staff and the lamp.
void draw_banners(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t f = bob(s.clock);
    struct Banner {
        int32_t pole;  // the cloth hangs to its right
        Ink colour;
    };
    static constexpr std::array<Banner, 3> banners{{
        {.pole = 30, .colour = Ink::Magenta},
        {.pole = 112, .colour = Ink::Cyan},
        {.pole = 215, .colour = Ink::Red},
    }};
    constexpr int32_t top = 61, width = 12;
    for (const Banner& b : banners) {
        column(fb, b.pole, top, 102, Ink::Yellow);
        const int32_t x0 = b.pole + 1, x1 = x0 + width;
        const std::array<ScreenPoint, 5> cloth{{{x0, top + 1},
                                                {x1, top + 2 + f},
                                                {x1, top + 24 + f},
                                                {x0 + width / 2, top + 20},
                                                {x0, top + 24}}};
        fill_polygon(fb, cloth, b.colour, Speckle::Off);
        fill_ellipse(fb, x0 + width / 2, top + 11, 3, 4, Ink::Yellow);  // emblem
    }
}

// A lamp hanging on a line: cyan until the spell breaks, then yellow (LirraFree).
void draw_belfry_lamp(Framebuffer& fb, const RenderSnapshot& s) {
    column(fb, 233, 49, 98, Ink::White);
    fill_ellipse(fb, 233, 99, 4, 5,
                 snapshot_flag(s, StoryFlag::LirraFree) ? Ink::Yellow : Ink::Cyan);
}

}  // namespace night

void draw_night_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot) {
    draw_stars(fb, snapshot.room);
    draw_castle_towers(fb);
    draw_horizon(fb);
}

}  // namespace pelko
