// SPDX-License-Identifier: MIT
// The marks of a side-on scene painted over its geometry: the exits with their
// doors and labels, the objects and coins lying there, the rings over the
// puzzles still to solve and the caption.
#include <array>
#include <string_view>

#include "draw/actors.hpp"
#include "draw/side_on_parts.hpp"
#include "raster/font.hpp"
#include "raster/palette.hpp"
#include "raster/primitives.hpp"
#include "sim/puzzles.hpp"
#include "world/rooms.hpp"

namespace pelko {

namespace {
using namespace palette;

// Where each side-on scene marks its exits: the side arrows' text corners and
// the doors' bottom centres (the door spot's projection). A scene draws only
// the exits it has.
struct ExitPlaces {
    RoomId room;
    ScreenPoint left, right, up_door, down_door;
};
constexpr std::array<ExitPlaces, 6> exit_places{{
    {.room = 4, .left = {13, 179}, .right = {350, 100}, .up_door = {309, 117}, .down_door = {}},
    {.room = 5, .left = {13, 100}, .right = {350, 179}, .up_door = {291, 144}, .down_door = {}},
    {.room = 21,
     .left = {13, 179},
     .right = {350, 179},
     .up_door = {309, 117},
     .down_door = {57, 196}},
    {.room = 23, .left = {13, 179}, .right = {350, 179}, .up_door = {300, 117}, .down_door = {}},
    {.room = 27,
     .left = {13, 179},
     .right = {350, 100},
     .up_door = {291, 117},
     .down_door = {57, 196}},
    {.room = 28,
     .left = {13, 100},
     .right = {350, 179},
     .up_door = {291, 117},
     .down_door = {57, 196}},
}};

const ExitPlaces* places_of(RoomId room) {
    for (const ExitPlaces& places : exit_places)
        if (places.room == room) return &places;
    return nullptr;
}

// The exits' words stand in the backdrop's band: each gets a black plate one
// pixel beyond it all round (two on the right), as the exit labels of the
// depth scenes do, so that it reads against trees, waves and rocks.
void draw_exit_text(Framebuffer& fb, std::string_view text, int32_t x, int32_t y, uint32_t colour) {
    fill_rect(fb, x - 1, y - 1, glyph_advance * static_cast<int32_t>(text.size()) + 2,
              glyph_height + 2, black);
    draw_text(fb, text, x, y, colour);
}

// An arched door, its threshold centred at (dx, dy): the up doors stand on the
// top ledges, the down doors on the floor at the left. Labelled with its way
// and destination, "^25" or "V21".
void draw_door(Framebuffer& fb, const Exit& exit, ScreenPoint at, uint32_t colour) {
    const int32_t dx = at.x, dy = at.y;
    fill_ellipse(fb, dx, dy - 24, 8, 7, colour);
    fill_rect(fb, dx - 8, dy - 24, 17, 24, colour);
    fill_ellipse(fb, dx, dy - 24, 5, 4, black);
    fill_rect(fb, dx - 5, dy - 24, 11, 24, black);
    plot(fb, dx + 3, dy - 10, yellow);  // the knob
    const unsigned number = static_cast<unsigned>(exit.to + 1);
    const std::array<char, 3> label{exit.dir == Facing::Back ? '^' : 'V',
                                    static_cast<char>('0' + number / 10 % 10),
                                    static_cast<char>('0' + number % 10)};
    draw_exit_text(fb, {label.data(), label.size()}, dx - 8, dy - 41, colour);
}
}  // namespace

void draw_side_on_exits(Framebuffer& fb, const RenderSnapshot& snapshot) {
    const ExitPlaces* places = places_of(snapshot.room);
    if (places == nullptr) return;
    const bool lantern = snapshot_has(snapshot, Item::Lantern);
    for (const Exit& exit : exits()) {
        if (exit.from != snapshot.room) continue;
        // The belfry, whose exits close for the duel, is a depth scene: no side-on
        // exit closes for it.
        const uint32_t colour = exit_locked(exit, snapshot.story_flags, lantern) ? magenta : cyan;
        switch (exit.dir) {
            case Facing::Left:
                draw_exit_text(fb, "<", places->left.x, places->left.y, colour);
                if (is_high_exit(exit)) draw_exit_text(fb, "JUMP", 13, 89, colour);
                break;
            case Facing::Right:
                draw_exit_text(fb, ">", places->right.x, places->right.y, colour);
                if (is_high_exit(exit)) draw_exit_text(fb, "JUMP", 338, 89, colour);
                break;
            case Facing::Back:
                draw_door(fb, exit, places->up_door, colour);
                break;
            case Facing::Front:
                draw_door(fb, exit, places->down_door, colour);
                break;
            case Facing::None:
                break;
        }
    }
}

void draw_side_on_pickups(Framebuffer& fb, const RenderSnapshot& snapshot) {
    for (const FloorObject& object : snapshot.floor_objects) {
        if (object.room != snapshot.room) continue;
        const ScreenPoint at = project_side_on(object.pos.x, object.pos.y);
        draw_item_icon(fb, object.item, at.x, at.y - 4);
    }
    // Side-on coins face the viewer and do not turn.
    for (const Coin& coin : snapshot.coins) {
        if (coin.room != snapshot.room) continue;
        const ScreenPoint at = project_side_on(coin.pos.x, coin.pos.y);
        fill_ellipse(fb, at.x, at.y - 7, 4, 6, yellow);
        fill_ellipse(fb, at.x, at.y - 7, 2, 4, black);
    }
}

void draw_side_on_hints(Framebuffer& fb, const RenderSnapshot& snapshot) {
    for (const Puzzle& puzzle : puzzles()) {
        if (puzzle.scene != snapshot.room || snapshot_flag(snapshot, puzzle.number)) continue;
        const ScreenPoint at = project_side_on(puzzle.site.x, puzzle.site.y);
        const int32_t sx = at.x, sy = at.y;
        fill_ellipse(fb, sx, sy - 17, 8, 9, yellow);
        fill_ellipse(fb, sx, sy - 17, 6, 7, black);
        // A small hook in the ring: up seven rows, right three, one down.
        for (int32_t y = sy - 23; y <= sy - 17; ++y) plot(fb, sx, y, white);
        for (int32_t x = sx + 1; x <= sx + 3; ++x) plot(fb, x, sy - 17, white);
        plot(fb, sx + 4, sy - 16, white);
        draw_text(fb, "?", sx - 2, sy - 34, white);
    }
}

void draw_side_on_caption(Framebuffer& fb) {
    fill_rect(fb, 12, 47, 170, 11, black);
    draw_text(fb, "CLASSIC 2D / UP-DOWN AT DOORS", 14, 49, cyan);
}

}  // namespace pelko
