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
        for (int32_t x = 12; x <= 354; x += 19) row(fb, x, x + 10, y, 0x00FFFF);
    }
}

void draw_sun(Framebuffer& fb) {
    fill_ellipse(fb, 314, 54, 11, 11, 0xFFFF00);
}

void draw_sailing_boat(Framebuffer& fb) {
    const std::array<ScreenPoint, 4> hull{{{48, 88}, {83, 88}, {76, 96}, {55, 96}}};
    fill_polygon(fb, hull, 0xFF0000, Speckle::Off);
    column(fb, 64, 59, 88, 0xFFFFFF);
    const std::array<ScreenPoint, 3> sail{{{65, 60}, {83, 84}, {65, 84}}};
    fill_polygon(fb, sail, 0xFFFFFF, Speckle::On);
}

// Three posts of a jetty, each carrying its stretch of rail.
void draw_jetty(Framebuffer& fb) {
    for (const int32_t x : {125, 167, 213}) {
        column(fb, x, 91, 105, 0xCD0000);
        row(fb, x, x + 27, 93, 0xFFFF00);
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
        draw_line(fb, x, 76, x + 28, 99, 0xFFFFFF);
        draw_line(fb, x + 28, 76, x, 99, 0xFFFFFF);
    }
    row(fb, 203, 256, 74, 0xFFFF00);
}

// Three small nets drying on a line; their hems swing two pixels with the bob.
void draw_drying_nets(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t f = bob(s.clock);
    row(fb, 89, 139, 64, 0xFFFF00);
    for (const int32_t x : {96, 112, 128}) {
        const int32_t hem = x + 2 * f;  // middle of the hem, row 78
        draw_line(fb, x - 3, 65, hem - 4, 78, 0xFFFFFF);
        draw_line(fb, x + 3, 65, hem + 4, 78, 0xFFFFFF);
        draw_line(fb, x - 3, 65, hem + 4, 78, 0xFFFFFF);
        draw_line(fb, x + 3, 65, hem - 4, 78, 0xFFFFFF);
        row(fb, hem - 4, hem + 4, 78, 0xFFFFFF);
    }
}

// Two floats riding the swell; the line runs across each float so that it
// shows (a float drawn over it would hide it whole).
void draw_net_floats(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t f = bob(s.clock);
    fill_ellipse(fb, 285, 99 + f, 4, 5, 0xFF0000);
    fill_ellipse(fb, 311, 99 + f, 4, 5, 0xFF0000);
    row(fb, 281, 289, 99 + f, 0xFFFFFF);
    row(fb, 307, 315, 99 + f, 0xFFFFFF);
}

// ---- Scene 26: the storm quay ----

void draw_moored_boat(Framebuffer& fb, const RenderSnapshot&) {
    const std::array<ScreenPoint, 4> hull{{{132, 97}, {248, 97}, {236, 105}, {143, 105}}};
    fill_polygon(fb, hull, 0xFF0000, Speckle::Off);
    column(fb, 183, 51, 96, 0xFFFF00);
    // Rigging: a stay to each end of the deck and a yard across the mast.
    draw_line(fb, 183, 53, 138, 96, 0xFFFFFF);
    draw_line(fb, 183, 53, 242, 96, 0xFFFFFF);
    row(fb, 171, 195, 62, 0xFFFFFF);
}

// Three barrels stacked two and one, each with two hoops and three staves.
void draw_barrels(Framebuffer& fb, const RenderSnapshot&) {
    static constexpr std::array<ScreenPoint, 3> centres{{{83, 96}, {101, 95}, {92, 73}}};
    for (const ScreenPoint c : centres) {
        fill_ellipse(fb, c.x, c.y, 8, 12, 0xFF0000);
        row(fb, c.x - 7, c.x + 7, c.y - 7, 0xFFFF00);
        row(fb, c.x - 7, c.x + 7, c.y + 5, 0xFFFF00);
        for (const int32_t dx : {-4, 0, 4}) column(fb, c.x + dx, c.y - 10, c.y + 9, 0x000000);
    }
}

// A pennant whose free end flaps a pixel with the bob.
void draw_quay_flag(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t f = bob(s.clock);
    column(fb, 280, 63, 105, 0xFFFF00);
    const std::array<ScreenPoint, 5> flag{
        {{281, 64}, {307, 66 + f}, {299, 71}, {306, 76 + f}, {281, 75}}};
    fill_polygon(fb, flag, 0xFF00FF, Speckle::Off);
}

void draw_bottle(Framebuffer& fb, const RenderSnapshot&) {
    fill_rect(fb, 117, 94, 4, 9, 0x00FF00);
    fill_rect(fb, 118, 90, 2, 4, 0xFFFFFF);
}

// ---- Scene 27: the lighthouse coast ----

// The lighthouse; once its lens is back (story flag 20) two beams sweep from
// the lamp room, out to 158 pixels either side.
void draw_lighthouse(Framebuffer& fb, const RenderSnapshot& s) {
    fill_rect(fb, 157, 49, 27, 56, 0xFFFFFF);
    fill_rect(fb, 157, 63, 27, 8, 0xFF0000);
    fill_rect(fb, 157, 81, 27, 8, 0xFF0000);
    fill_rect(fb, 154, 42, 33, 8, 0xFFFF00);
    const std::array<ScreenPoint, 3> roof{{{150, 42}, {170, 32}, {192, 42}}};
    fill_polygon(fb, roof, 0xFF0000, Speckle::Off);
    if (snapshot_flag(s, StoryFlag::BeaconLit)) {
        const int32_t reach = 170 + trunc_pixel(158.0f * sin_of(s.clock));
        draw_line(fb, 170, 45, reach, 77, 0xFFFF00);
        draw_line(fb, 170, 45, reach, 83, 0xFFFF00);
    }
}

void draw_weather_vane(Framebuffer& fb, const RenderSnapshot&) {
    column(fb, 217, 59, 85, 0xFFFF00);
    row(fb, 203, 230, 67, 0xFFFF00);
    const std::array<ScreenPoint, 3> pointer{{{230, 67}, {223, 63}, {223, 71}}};
    fill_polygon(fb, pointer, 0xFFFF00, Speckle::Off);
    draw_text(fb, "N", 215, 50, 0xFFFFFF);
}

// A gull gliding, its wing tips beating a pixel with the bob.
void draw_gull(Framebuffer& fb, const RenderSnapshot& s) {
    const int32_t f = bob(s.clock);
    draw_line(fb, 89, 61 + f, 94, 64, 0xFFFFFF);
    draw_line(fb, 94, 64, 99, 61 + f, 0xFFFFFF);
}

// The lamp below the vane: cyan while the beacon is dark, yellow once it is
// lit (story flag 20).
void draw_vane_lamp(Framebuffer& fb, const RenderSnapshot& s) {
    fill_ellipse(fb, 203, 99, 10, 4, snapshot_flag(s, StoryFlag::BeaconLit) ? 0xFFFF00 : 0x00FFFF);
}

}  // namespace sea

void draw_sea_backdrop(Framebuffer& fb, const RenderSnapshot&) {
    draw_waves(fb);
    draw_sun(fb);
    draw_sailing_boat(fb);
    draw_jetty(fb);
}

}  // namespace pelko
