// SPDX-License-Identifier: MIT
// The marks of a side-on scene painted over its geometry: the exits with their
// doors and labels, the objects and coins lying there, the rings over the
// puzzles still to solve and the caption.
#include <array>
#include <optional>
#include <string_view>

#include "draw/actors.hpp"
#include "draw/figures.hpp"
#include "draw/scene.hpp"
#include "draw/scene_looks.hpp"
#include "draw/side_on_parts.hpp"
#include "raster/font.hpp"
#include "raster/palette.hpp"
#include "raster/primitives.hpp"
#include "sim/puzzles.hpp"
#include "world/rooms.hpp"

namespace pelko {

namespace {
using namespace palette;

// Where the scene marks its side exits (its look row says); none off the table.
const SideOnMarks* places_of(RoomId room) {
    const std::optional<SideOnMarks>& marks = scene_look(room).side_on_marks;
    return marks ? &*marks : nullptr;
}

// A door's threshold on the screen: the bottom centre of its arch, where the
// world's door spot projects. A scene without that door gets none.
std::optional<ScreenPoint> door_point(RoomId room, Facing dir) {
    const std::optional<Door> door = find_door(room, dir);
    if (!door) return std::nullopt;
    return project_side_on(door->x, door->y);
}

// The exits' words stand in the backdrop's band: each gets a black plate one
// pixel beyond it all round (two on the right), as the exit labels of the
// depth scenes do, so that it reads against trees, waves and rocks.
void draw_exit_text(MarkBoard& board, std::string_view text, int32_t x, int32_t y,
                    uint32_t colour) {
    board.draw(text, x, y, colour);
}

// An arched door, its threshold centred at (dx, dy): the up doors stand on the
// top ledges, the down doors on the floor at the left.
void draw_door(Framebuffer& fb, ScreenPoint at, uint32_t colour) {
    const int32_t dx = at.x, dy = at.y;
    fill_ellipse(fb, dx, dy - 24, 8, 7, colour);
    fill_rect(fb, dx - 8, dy - 24, 17, 24, colour);
    fill_ellipse(fb, dx, dy - 24, 5, 4, black);
    fill_rect(fb, dx - 5, dy - 24, 11, 24, black);
    plot(fb, dx + 3, dy - 10, yellow);  // the knob
}

// A door's label above its arch: its way and destination, "^25" or "V21".
void draw_door_label(MarkBoard& board, const Exit& exit, ScreenPoint at, int32_t label_dx,
                     uint32_t colour) {
    const unsigned number = static_cast<unsigned>(exit.to + 1);
    const std::array<char, 3> label{exit.dir == Facing::Back ? '^' : 'V',
                                    static_cast<char>('0' + number / 10 % 10),
                                    static_cast<char>('0' + number % 10)};
    draw_exit_text(board, {label.data(), label.size()}, at.x + label_dx, at.y - 41, colour);
}

// Every exit of the scene with its colour: magenta while it is locked. The
// belfry, whose exits close for the duel, is a depth scene: no side-on exit
// closes for it.
template <class Each>
void for_each_exit(const RenderSnapshot& snapshot, Each each) {
    const bool lantern = snapshot_has(snapshot, Item::Lantern);
    for (const Exit& exit : exits()) {
        if (exit.from != snapshot.room) continue;
        each(exit, exit_locked(exit, snapshot.story_flags, lantern) ? magenta : cyan);
    }
}
}  // namespace

void draw_side_on_exits(Framebuffer& fb, const RenderSnapshot& snapshot) {
    const SideOnMarks* places = places_of(snapshot.room);
    if (places == nullptr) return;
    for_each_exit(snapshot, [&](const Exit& exit, uint32_t colour) {
        if (const auto door = door_point(snapshot.room, exit.dir)) draw_door(fb, *door, colour);
    });
}

void draw_side_on_exit_labels(Framebuffer& fb, const RenderSnapshot& snapshot) {
    MarkBoard board(fb, snapshot);
    put_side_on_exit_labels(board, snapshot);
}

void put_side_on_exit_labels(MarkBoard& board, const RenderSnapshot& snapshot) {
    const SideOnMarks* places = places_of(snapshot.room);
    if (places == nullptr) return;
    for_each_exit(snapshot, [&](const Exit& exit, uint32_t colour) {
        switch (exit.dir) {
            // A high exit's arrow shares one plate with the "JUMP" over it, so
            // that no tree or rock shows between the two.
            case Facing::Left:
                if (is_high_exit(exit)) {
                    board.draw({"JUMP", 13, 89}, {"<", places->left.x, places->left.y}, colour);
                } else {
                    draw_exit_text(board, "<", places->left.x, places->left.y, colour);
                }
                break;
            case Facing::Right:
                if (is_high_exit(exit)) {
                    board.draw({"JUMP", 338, 89}, {">", places->right.x, places->right.y}, colour);
                } else {
                    draw_exit_text(board, ">", places->right.x, places->right.y, colour);
                }
                break;
            case Facing::Back:
                if (const auto door = door_point(snapshot.room, exit.dir))
                    draw_door_label(board, exit, *door, places->up_label_dx, colour);
                break;
            case Facing::Front:
                if (const auto door = door_point(snapshot.room, exit.dir))
                    draw_door_label(board, exit, *door, -8, colour);
                break;
            case Facing::None:
                break;
        }
    });
}

void draw_side_on_pickups(Framebuffer& fb, const RenderSnapshot& snapshot) {
    uint16_t place = 0;
    for (const FloorObject& object : snapshot.floor_objects) {
        if (object.room != snapshot.room) continue;
        const Watched watched(
            snapshot.watch,
            figure_number(FigureKind::Object, static_cast<uint8_t>(object.item), place++));
        const ScreenPoint at = project_side_on(object.pos.x, object.pos.y);
        draw_item_icon(fb, object.item, at.x, at.y - 4);
    }
    // Side-on coins face the viewer and do not turn. Several lie on a door's
    // threshold: a black rim parts the coin from the door's jamb, and the mark
    // down its middle, the one every coin of the depth scenes shows, tells it
    // from a door number.
    for (const Coin& coin : snapshot.coins) {
        if (coin.room != snapshot.room) continue;
        const Watched watched(snapshot.watch, figure_number(FigureKind::Coin, 0, place++));
        const ScreenPoint at = project_side_on(coin.pos.x, coin.pos.y);
        {
            // The rim is a gap cut in what lies behind, in the scene's own
            // dark: not part of the coin's outline.
            const Watched gap(snapshot.watch, 0);
            fill_ellipse(fb, at.x, at.y - 7, 5, 7, black);
        }
        fill_ellipse(fb, at.x, at.y - 7, 4, 6, yellow);
        fill_ellipse(fb, at.x, at.y - 7, 2, 4, black);
        for (int32_t row = at.y - 9; row <= at.y - 5; ++row) plot(fb, at.x, row, yellow);
    }
}

// How far a hint ring is lifted: one whose spot is a door's threshold would
// hang over the door's arch and its question mark over the door's label, so
// it goes up to stand just above the label's plate instead.
int32_t hint_lift(RoomId room, ScreenPoint at) {
    constexpr int32_t above_label = 36;
    for (const Exit& exit : exits()) {
        if (exit.dir != Facing::Back && exit.dir != Facing::Front) continue;
        if (exit.from != room) continue;
        const std::optional<ScreenPoint> door = door_point(room, exit.dir);
        if (door && door->y == at.y && door->x - 16 <= at.x && at.x <= door->x + 16)
            return above_label;
    }
    return 0;
}

void draw_side_on_hints(Framebuffer& fb, const RenderSnapshot& snapshot) {
    MarkBoard board(fb, snapshot);
    put_side_on_hints(board, snapshot);
}

void put_side_on_hints(MarkBoard& board, const RenderSnapshot& snapshot) {
    Framebuffer& fb = board.frame();
    for (const Puzzle& puzzle : puzzles()) {
        if (puzzle.scene != snapshot.room || snapshot_flag(snapshot, puzzle.flag)) continue;
        const ScreenPoint at = project_side_on(puzzle.site.x, puzzle.site.y);
        const int32_t sx = at.x, sy = at.y - hint_lift(snapshot.room, at);
        fill_ellipse(fb, sx, sy - 17, 8, 9, yellow);
        fill_ellipse(fb, sx, sy - 17, 6, 7, black);
        // A small hook in the ring: up seven rows, right three, one down.
        for (int32_t y = sy - 23; y <= sy - 17; ++y) plot(fb, sx, y, white);
        for (int32_t x = sx + 1; x <= sx + 3; ++x) plot(fb, x, sy - 17, white);
        plot(fb, sx + 4, sy - 16, white);
        // On a plate, as every other mark is: it reads over the backdrop's art.
        board.draw("?", sx - 2, sy - 34, white);
    }
}

// The caption lies in the floor's lower courses, on the whole band the
// message bar writes on, so that it stands on one even strip from wall to
// wall and not half on the bricks: every side-on backdrop paints the band
// under the info bar, and a plate there would cut its roofs, trees, labels
// and the lighthouse. A message covers the caption while it shows.
void draw_side_on_caption(Framebuffer& fb) {
    fill_rect(fb, message_band.x, message_band.y, message_band.w, message_band.h, black);
    draw_text(fb, "CLASSIC 2D / UP-DOWN AT DOORS", message_band.x + 2, message_band.y + 2, cyan);
}

}  // namespace pelko
