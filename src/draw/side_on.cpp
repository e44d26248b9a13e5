// SPDX-License-Identifier: MIT
// Sections: the scene colours; the order of drawing; the floor and the stream;
// the hoist and the ledges; the flame jets; the mine cart and the shutter.
// Exits, pickups, hints and the caption are in side_on_marks.cpp.
#include "draw/side_on.hpp"

#include <array>

#include "draw/actors.hpp"
#include "draw/figures.hpp"
#include "draw/scene_art/scene_art.hpp"
#include "draw/scene_parts.hpp"
#include "draw/side_on_parts.hpp"
#include "raster/font.hpp"
#include "raster/palette.hpp"
#include "raster/primitives.hpp"
#include "sprites/hero.hpp"

namespace pelko {

namespace {
using namespace palette;
constexpr Ink light_grey = Ink::DimWhite;

constexpr int32_t floor_row = 196;  // where world height 0 lands on screen
}  // namespace

// ---- The scene colours ----

SideOnColours side_on_colours(RoomId room) {
    // Only the six side-on scenes are drawn here; any other gets the first one's.
    constexpr RoomId first_side_on = 4;
    return scene_look(room).side_on_colours.value_or(*scene_look(first_side_on).side_on_colours);
}

// ---- The order of drawing ----

namespace {
void draw_mine_cart_and_shutter(Framebuffer& fb, const RenderSnapshot& snapshot);

void draw_side_on_creatures(Framebuffer& fb, FrameMemory& memory, const RenderSnapshot& snapshot) {
    uint16_t place = 0;
    for (const ActorSnapshot& actor : snapshot_actors(memory, snapshot.room, snapshot.clock)) {
        const Watched watched(
            snapshot.watch,
            figure_number(FigureKind::Creature, static_cast<uint8_t>(actor.kind), place++));
        draw_actor(fb, actor, snapshot.room, snapshot);
    }
}

void draw_side_on_hero(Framebuffer& fb, const RenderSnapshot& snapshot) {
    if (!hero_visible(snapshot)) return;
    const Watched watched(snapshot.watch, figure_number(FigureKind::Hero, 0, 0));
    const ScreenPoint at = project_side_on(snapshot.hero.pos.x, snapshot.hero.pos.y);
    draw_hero(fb, snapshot, at.x, at.y);
}
}  // namespace

void draw_side_on_scene(Framebuffer& fb, FrameMemory& memory, const RenderSnapshot& snapshot) {
    const RoomId room = snapshot.room;
    const SideOnColours colours = side_on_colours(room);
    draw_backdrop(fb, snapshot);
    draw_side_on_ground(fb, colours);
    draw_stream(fb, room, snapshot.clock);
    const auto scene_ledges = ledges(room, snapshot.clock);
    std::size_t first_ledge = 0;
    if (room == hoist_room && !scene_ledges.empty()) {
        draw_hoist(fb, scene_ledges[0].top);  // the hoist is always listed first
        first_ledge = 1;
    }
    for (std::size_t i = first_ledge; i < scene_ledges.size(); ++i)
        draw_ledge(fb, scene_ledges[i], colours);
    for (const FlameJet& jet : flame_jets(room, snapshot.clock)) draw_flame_jet(fb, jet);
    if (room == 4) draw_mine_cart_and_shutter(fb, snapshot);
    draw_side_on_exits(fb, snapshot);
    draw_side_on_pickups(fb, snapshot);
    draw_side_on_creatures(fb, memory, snapshot);
    draw_side_on_hero(fb, snapshot);
}

void draw_side_on_marks(Framebuffer& fb, const RenderSnapshot& snapshot) {
    {
        MarkBoard board(fb, snapshot);
        put_side_on_exit_labels(board, snapshot);
        for (const FlameJet& jet : flame_jets(snapshot.room, snapshot.clock)) {
            if (jet.state == 1) draw_flame_warning(fb, jet);
        }
        put_side_on_hints(board, snapshot);
    }
    draw_side_on_caption(fb);
}

// ---- The floor and the stream ----

void draw_side_on_ground(Framebuffer& fb, const SideOnColours& colours) {
    fill_rect(fb, 12, floor_row, 360, 19, colours.ground);
    draw_line(fb, 12, floor_row, 371, floor_row, colours.line);
    // Two courses of blocks 16 pixels long, the lower one offset by half a block.
    for (int32_t x = 12; x <= 371; ++x) {
        plot(fb, x, 202, black);
        plot(fb, x, 209, black);
    }
    for (int32_t k = 0; k <= 22; ++k) {
        for (int32_t y = 197; y <= 202; ++y) plot(fb, 12 + 16 * k, y, black);
        for (int32_t y = 203; y <= 209; ++y) plot(fb, 20 + 16 * k, y, black);
    }
}

void draw_stream(Framebuffer& fb, RoomId room, float clock) {
    if (room != 5) return;
    fill_rect(fb, 147, floor_row, 90, 20, blue);
    // The dashes creep one pixel right eight times a second and wrap every four steps.
    const int64_t steps = trunc_pixel(8.0f * clock);
    for (const int32_t y : {199, 204, 209, 214}) {
        const int32_t o = static_cast<int32_t>(((y + steps) % 4 + 4) % 4);
        for (int32_t k = 0; k <= 6; ++k) {
            const int32_t x0 = 149 + o + 13 * k;
            draw_line(fb, x0, y, x0 + 4, y, cyan);
        }
    }
    for (const Stone& stone : stepping_stones(room)) {
        const int32_t sx = project_side_on(stone.x, 0.0f).x;
        const int32_t w = round_pixel(18.0f * stone.w);
        fill_rect(fb, sx, floor_row, w, 7, light_grey);
        draw_line(fb, sx, floor_row, sx + w - 1, floor_row, white);
        draw_line(fb, sx + 4, 201, sx + w - 4, 201, black);
    }
}

// ---- The hoist and the ledges ----

void draw_hoist(Framebuffer& fb, float height) {
    const ScreenPoint corner = project_side_on(hoist_x, height);
    const int32_t sx = corner.x, sy = corner.y;
    const int32_t px = round_pixel(18.0f * hoist_w);  // 40 pixels
    for (const int32_t c : {sx + 4, sx + px - 5}) {
        draw_line(fb, c, 102, c, sy - 1, white);
        // Chain links every 5 rows down the cable, above the platform.
        if (sy - 1 >= 104)
            for (int32_t y = 103; y < sy - 1; y += 5) plot(fb, c + 1, y, cyan);
        fill_ellipse(fb, c, 103, 4, 4, cyan);
        fill_ellipse(fb, c, 103, 2, 2, black);
    }
    fill_rect(fb, sx, sy, px, 7, yellow);
    draw_line(fb, sx, sy, sx + px - 1, sy, white);
    for (int32_t x = sx + 2; x < sx + px - 3; x += 6)
        draw_line(fb, x, sy + 5, x + 4, sy + 1, black);
    draw_line(fb, sx, sy + 7, sx + px - 1, sy + 7, black);
}

void draw_ledge(Framebuffer& fb, const Ledge& ledge, const SideOnColours& colours) {
    const ScreenPoint corner = project_side_on(ledge.x, ledge.top);
    const int32_t sx = corner.x, sy = corner.y;
    const int32_t w = trunc_pixel(18.0f * ledge.w);
    fill_rect(fb, sx, sy, w, 6, colours.ground);
    draw_line(fb, sx, sy, sx + w - 1, sy, colours.ledge_top);
    for (int32_t x = sx + 7; x < sx + w; x += 9)
        for (int32_t y = sy + 1; y <= sy + 5; ++y) plot(fb, x, y, black);
    draw_line(fb, sx, sy + 6, sx + w - 1, sy + 6, black);
}

// ---- The flame jets ----

// The "!" over a jet about to burn.
void draw_flame_warning(Framebuffer& fb, const FlameJet& jet) {
    const ScreenPoint at = project_side_on(jet.x, jet.y);
    draw_text(fb, "!", at.x - 2, at.y - 12, yellow);
}

void draw_flame_jet(Framebuffer& fb, const FlameJet& jet) {
    constexpr std::array<uint32_t, 3> state_colours{cyan, yellow, red};  // quiet, warning, burning
    const ScreenPoint at = project_side_on(jet.x, jet.y);
    const int32_t sx = at.x, sy = at.y;
    fill_rect(fb, sx - 6, sy, 13, 3, black);
    draw_line(fb, sx - 5, sy, sx + 5, sy, state_colours[jet.state < 3 ? jet.state : 0]);
    if (jet.state != 2) return;
    // Three tongues, each leaning left as it rises: red 18 rows, yellow 13 inside it.
    for (const int32_t c : {sx - 4, sx, sx + 4}) {
        for (int32_t i = 0; i < 18; ++i) plot(fb, c + (-2 * i) / 17, sy - 1 - i, red);
        for (int32_t i = 0; i < 13; ++i) plot(fb, c + 1 - i / 6, sy - 1 - i, yellow);
    }
}

// ---- The mine cart and the shutter ----

namespace {
void draw_mine_cart_and_shutter(Framebuffer& fb, const RenderSnapshot& snapshot) {
    // The oiled cart has rolled right, leaving its plank behind.
    const int32_t x = snapshot.cart_moved ? 233 : 179;
    fill_rect(fb, x, 180, 26, 12, red);
    fill_ellipse(fb, x + 4, 193, 3, 3, white);
    fill_ellipse(fb, x + 22, 193, 3, 3, white);
    if (snapshot_flag(snapshot, StoryFlag::FireQuenched)) return;
    for (const int32_t column : {322, 326, 330, 334})
        for (int32_t y = 65; y <= 195; ++y) plot(fb, column, y, light_grey);
}
}  // namespace

}  // namespace pelko
