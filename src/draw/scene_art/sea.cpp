// SPDX-License-Identifier: MIT
// The sea backdrops (scenes 12, 26, 27): rows of waves under the sun, a small
// boat and a jetty, then each scene's landmark and props, picked by the scene
// look table. Sections: the sea itself; the harbour (12); the storm quay
// (26); the lighthouse coast (27).
#include <array>

#include "draw/scene_art/groups.hpp"
#include "draw/scene_art/kit.hpp"
#include "draw/scene_art/scene_art.hpp"
#include "raster/font.hpp"
#include "raster/primitives.hpp"
#include "world/maths.hpp"

namespace pelko {
namespace {

using art::column;
using art::row;

// ---- The sea itself ----

void draw_waves(Framebuffer& fb) {
    for (const int32_t y : {77, 82, 87, 92, 97, 102}) {
        for (int32_t x = 12; x <= 354; x += 19) row(fb, x, x + 10, y, Ink::Cyan);
    }
}

void draw_sun(Framebuffer& fb) {
    fill_ellipse(fb, 314, 54, 11, 11, Ink::Yellow);
}

void draw_sailing_boat(Framebuffer& fb) {
    const std::array<ScreenPoint, 4> hull{{{48, 88}, {83, 88}, {76, 96}, {55, 96}}};
    fill_polygon(fb, hull, Ink::Red, Speckle::Off);
    column(fb, 64, 59, 88, Ink::White);
    const std::array<ScreenPoint, 3> sail{{{65, 60}, {83, 84}, {65, 84}}};
    fill_polygon(fb, sail, Ink::White, Speckle::On);
}

// Three posts of a jetty, each carrying its stretch of rail.
void draw_jetty(Framebuffer& fb) {
    for (const int32_t x : {125, 167, 213}) {
        column(fb, x, 91, 105, Ink::DimRed);
        row(fb, x, x + 27, 93, Ink::Yellow);
    }
}

}  // namespace

namespace sea {

// ---- Scene 12: the harbour ----

// Finn's torn net, hung from a yellow line: six pairs of crossing diagonals,
// each 28 columns wide, so that the mesh spans the line's 54 columns.
void draw_fishing_net(Framebuffer& fb, const RenderSnapshot&) {
    for (int32_t k = 0; k < 6; ++k) {
        const int32_t x = 203 + 5 * k;
        draw_line(fb, x, 76, x + 28, 99, Ink::White);
        draw_line(fb, x + 28, 76, x, 99, Ink::White);
    }
    row(fb, 203, 256, 74, Ink::Yellow);
}

// Three small nets drying on a line; their hems swing two pixels with the bob.
void draw_drying_nets(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t f = bob(s.clock);
    row(fb, 89, 139, 64, Ink::Yellow);
    for (const int32_t x : {96, 112, 128}) {
        const int32_t hem = x + 2 * f;  // middle of the hem, row 78
        draw_line(fb, x - 3, 65, hem - 4, 78, Ink::White);
        draw_line(fb, x + 3, 65, hem + 4, 78, Ink::White);
        draw_line(fb, x - 3, 65, hem + 4, 78, Ink::White);
        draw_line(fb, x + 3, 65, hem - 4, 78, Ink::White);
        row(fb, hem - 4, hem + 4, 78, Ink::White);
    }
}

// Two floats riding the swell; the line runs across each float so that it
// shows (a float drawn over it would hide it whole).
void draw_net_floats(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t f = bob(s.clock);
    fill_ellipse(fb, 285, 99 + f, 4, 5, Ink::Red);
    fill_ellipse(fb, 311, 99 + f, 4, 5, Ink::Red);
    row(fb, 281, 289, 99 + f, Ink::White);
    row(fb, 307, 315, 99 + f, Ink::White);
}

// ---- Scene 26: the storm quay ----

void draw_moored_boat(Framebuffer& fb, const RenderSnapshot&) {
    const std::array<ScreenPoint, 4> hull{{{132, 97}, {248, 97}, {236, 105}, {143, 105}}};
    fill_polygon(fb, hull, Ink::Red, Speckle::Off);
    column(fb, 183, 51, 96, Ink::Yellow);
    // Rigging: a stay to each end of the deck and a yard across the mast.
    draw_line(fb, 183, 53, 138, 96, Ink::White);
    draw_line(fb, 183, 53, 242, 96, Ink::White);
    row(fb, 171, 195, 62, Ink::White);
}

// Three barrels stacked two and one, each with two hoops and three staves.
void draw_barrels(Framebuffer& fb, const RenderSnapshot&) {
    static constexpr std::array<ScreenPoint, 3> centres{{{83, 96}, {101, 95}, {92, 73}}};
    for (const ScreenPoint c : centres) {
        fill_ellipse(fb, c.x, c.y, 8, 12, Ink::Red);
        row(fb, c.x - 7, c.x + 7, c.y - 7, Ink::Yellow);
        row(fb, c.x - 7, c.x + 7, c.y + 5, Ink::Yellow);
        for (const int32_t dx : {-4, 0, 4}) column(fb, c.x + dx, c.y - 10, c.y + 9, Ink::Black);
    }
}

// A pennant whose free end flaps a pixel with the bob.
void draw_quay_flag(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t f = bob(s.clock);
    column(fb, 280, 63, 105, Ink::Yellow);
    const std::array<ScreenPoint, 5> flag{
        {{281, 64}, {307, 66 + f}, {299, 71}, {306, 76 + f}, {281, 75}}};
    fill_polygon(fb, flag, Ink::Magenta, Speckle::Off);
}

void draw_bottle(Framebuffer& fb, const RenderSnapshot&) {
    fill_rect(fb, 117, 94, 4, 9, Ink::Green);
    fill_rect(fb, 118, 90, 2, 4, Ink::White);
}

// ---- Scene 27: the lighthouse coast ----

// The lighthouse; once its lens is back (BeaconLit) two beams sweep from
// the lamp room, out to 158 pixels either side.
void draw_lighthouse(Framebuffer& fb, const RenderSnapshot& s) {
    fill_rect(fb, 157, 49, 27, 56, Ink::White);
    fill_rect(fb, 157, 63, 27, 8, Ink::Red);
    fill_rect(fb, 157, 81, 27, 8, Ink::Red);
    fill_rect(fb, 154, 42, 33, 8, Ink::Yellow);
    const std::array<ScreenPoint, 3> roof{{{150, 42}, {170, 32}, {192, 42}}};
    fill_polygon(fb, roof, Ink::Red, Speckle::Off);
    if (snapshot_flag(s, StoryFlag::BeaconLit)) {
        const int32_t reach = 170 + trunc_pixel(158.0f * sin_of(s.clock));
        draw_line(fb, 170, 45, reach, 77, Ink::Yellow);
        draw_line(fb, 170, 45, reach, 83, Ink::Yellow);
    }
}

void draw_weather_vane(Framebuffer& fb, const RenderSnapshot&) {
    column(fb, 217, 59, 85, Ink::Yellow);
    row(fb, 203, 230, 67, Ink::Yellow);
    const std::array<ScreenPoint, 3> pointer{{{230, 67}, {223, 63}, {223, 71}}};
    fill_polygon(fb, pointer, Ink::Yellow, Speckle::Off);
    draw_text(fb, "N", 215, 50, Ink::White);
}

// A gull gliding, its wing tips beating a pixel with the bob.
void draw_gull(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t f = bob(s.clock);
    draw_line(fb, 89, 61 + f, 94, 64, Ink::White);
    draw_line(fb, 94, 64, 99, 61 + f, Ink::White);
}

// The lamp below the vane: cyan while the beacon is dark, yellow once it is
// lit (BeaconLit).
void draw_vane_lamp(Framebuffer& fb, const RenderSnapshot& s) {
    fill_ellipse(fb, 203, 99, 10, 4,
                 snapshot_flag(s, StoryFlag::BeaconLit) ? Ink::Yellow : Ink::Cyan);
}

}  // namespace sea

void draw_sea_backdrop(Framebuffer& fb, const RenderSnapshot&) {
    draw_waves(fb);
    draw_sun(fb);
    draw_sailing_boat(fb);
    draw_jetty(fb);
}

}  // namespace pelko
