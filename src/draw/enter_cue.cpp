// SPDX-License-Identifier: MIT
// Sections: the cue's words; where its marker stands; drawing the marker and the line.
#include "draw/enter_cue.hpp"

#include <algorithm>

#include "draw/actor_art.hpp"
#include "draw/depth_lifts.hpp"
#include "draw/scene_looks.hpp"
#include "draw/scene_parts.hpp"
#include "draw/side_on_parts.hpp"
#include "raster/font.hpp"
#include "raster/palette.hpp"
#include "raster/primitives.hpp"
#include "raster/projection.hpp"
#include "sim/puzzles.hpp"

namespace pelko {

namespace {

using namespace palette;

CueLine& add(CueLine& line, std::string_view text) {
    const std::size_t n = std::min(text.size(), line.chars.size() - line.size);
    std::copy_n(text.begin(), n, line.chars.begin() + static_cast<std::ptrdiff_t>(line.size));
    line.size += n;
    return line;
}

// The message bar's row: its black strip and the text one row inside it.
constexpr int32_t bar_x = 12, bar_y = 204, bar_width = 360, bar_height = 11, text_y = 206;

}  // namespace

// ---- The cue's words ----

CueLine enter_cue_text(const RenderSnapshot& s, UseKey key) {
    CueLine line;
    const EnterAction& action = s.enter;
    std::string_view verb;
    switch (action.kind) {
        case EnterKind::Take:
            verb = "TAKE ";
            break;
        case EnterKind::Use:
            verb = "USE ";
            break;
        case EnterKind::Drop:
            verb = "DROP ";
            break;
        case EnterKind::Ring:
            verb = "RING THE BELL";
            break;
        case EnterKind::Hint:
            verb = "HINT";
            break;
        case EnterKind::None:
        case EnterKind::Keep:
        case EnterKind::Tell:
            return line;
    }
    add(line, key == UseKey::PadB ? "PAD B: " : "ENTER: ");
    add(line, verb);
    if (action.kind == EnterKind::Ring || action.kind == EnterKind::Hint) return line;
    add(line, item_name(action.item));
    // A full satchel makes room: the selected object is left where the new one lay.
    if (action.kind == EnterKind::Take && s.satchel.full()) {
        const std::size_t selected = s.lifo ? s.satchel.size() - 1 : 0;
        add(add(line, ", LEAVE "), item_name(s.satchel[selected]));
    }
    return line;
}

// ---- Where the marker stands ----

namespace {

// The bell hangs at its fixed screen place (draw_bell): crown, lip and
// clapper. The lower corners stand below its label, which starts one column
// right of the box.
constexpr CueBox bell_box{.left = 183, .top = 106, .right = 205, .bottom = 131};

// Around the object's rimmed disc in a depth scene (13 x 9 about six rows
// above where it lies) or its icon in a side-on one.
CueBox object_box(const RenderSnapshot& s, const FloorObject& object) {
    const ScreenPoint at = project(object.pos, s.room);
    return {.left = add_pixel(at.x, -14),
            .top = add_pixel(at.y, -16),
            .right = add_pixel(at.x, 14),
            .bottom = add_pixel(at.y, 4)};
}

// Around the puzzle's hint mark: the "?" on its plate in a depth scene, the
// ring with its "?" in a side-on one. The belfry shows no hint marks; its
// puzzles are the bell's.
CueBox puzzle_box(const RenderSnapshot& s, const Puzzle& puzzle) {
    if (s.room == belfry_room) return bell_box;
    if (is_side_on(s.room)) {
        const ScreenPoint at = project_side_on(puzzle.site.x, puzzle.site.y);
        const int32_t sy = add_pixel(at.y, -int64_t{hint_lift(s.room, at)});
        return {.left = add_pixel(at.x, -11),
                .top = add_pixel(sy, -36),
                .right = add_pixel(at.x, 11),
                .bottom = add_pixel(sy, -6)};
    }
    const std::optional<ScreenPoint> moved = scene_look(s.room).hint;
    const ScreenPoint p = project(puzzle.site, s.room);
    const int32_t x = moved ? moved->x : add_pixel(p.x, -2);
    const int32_t y = moved ? moved->y : add_pixel(p.y, -31);
    return {.left = add_pixel(x, -3),
            .top = add_pixel(y, -3),
            .right = add_pixel(x, glyph_advance + 1),
            .bottom = add_pixel(y, glyph_height + 2)};
}

bool shown(EnterKind kind) {
    return kind == EnterKind::Take || kind == EnterKind::Use || kind == EnterKind::Drop ||
           kind == EnterKind::Ring || kind == EnterKind::Hint;
}

}  // namespace

std::optional<CueBox> enter_cue_box(const RenderSnapshot& s) {
    const EnterAction& action = s.enter;
    if (!shown(action.kind)) return std::nullopt;
    switch (action.target) {
        case EnterTarget::Object:
            if (action.object >= s.floor_objects.size()) return std::nullopt;
            return object_box(s, s.floor_objects[action.object]);
        case EnterTarget::Puzzle:
            if (!action.puzzle) return std::nullopt;
            return puzzle_box(s, puzzle_for(*action.puzzle));
        case EnterTarget::Bell:
            return bell_box;
        case EnterTarget::None:
            break;
    }
    return std::nullopt;
}

// ---- Drawing the marker and the line ----

namespace {

// One corner: arms of four pixels from (x, y) along dx and dy, each inside a
// black band one pixel wider all round, so that it reads on any ground
// (the yellow ones of the sand as well as the black of the mine).
void draw_corner(Framebuffer& fb, int32_t x, int32_t y, int32_t dx, int32_t dy, uint32_t colour) {
    for (int32_t i = -1; i <= 4; ++i) {
        for (int32_t side = -1; side <= 1; ++side) {
            plot(fb, x + dx * i, y + side, black);
            plot(fb, x + side, y + dy * i, black);
        }
    }
    for (int32_t i = 0; i <= 3; ++i) {
        plot(fb, x + dx * i, y, colour);
        plot(fb, x, y + dy * i, colour);
    }
}

}  // namespace

void draw_enter_marker(Framebuffer& fb, const RenderSnapshot& s) {
    if (s.life != LifeState::Alive || s.finished) return;
    const std::optional<CueBox> box = enter_cue_box(s);
    if (!box || !actor_art::in_reach(box->left, box->top)) return;
    const uint32_t colour = (trunc_pixel(4.0f * s.clock) & 1) == 0 ? yellow : white;
    const SparingHero hero(fb, s);
    DrawModes modes(fb);
    if (s.enter.target == EnterTarget::Object && !is_side_on(s.room)) {
        const Pos at = s.floor_objects[s.enter.object].pos;
        modes.depth(at.z + lift::lying);
        modes.stand(actor_art::feet_row(at.y, at.z));
    }
    draw_corner(fb, box->left, box->top, 1, 1, colour);
    draw_corner(fb, box->right, box->top, -1, 1, colour);
    draw_corner(fb, box->left, box->bottom, 1, -1, colour);
    draw_corner(fb, box->right, box->bottom, -1, -1, colour);
}

void draw_enter_line(Framebuffer& fb, const RenderSnapshot& s, UseKey key) {
    if (s.life != LifeState::Alive || s.finished || s.message_timer > 0.0f) return;
    const CueLine line = enter_cue_text(s, key);
    if (line.size == 0) return;
    fill_rect(fb, bar_x, bar_y, bar_width, bar_height, black);
    draw_text(fb, line.view(), centred_x(line.view()), text_y, green);
}

}  // namespace pelko
