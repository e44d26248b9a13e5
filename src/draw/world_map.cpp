// SPDX-License-Identifier: MIT
// The world map: a text panel of all thirty scenes over the play frame, the
// current scene's exits with the closed ones starred, and the two tallies.
// Texts are built in fixed buffers: the panel is drawn every frame it is open.
#include <array>
#include <bit>
#include <string_view>

#include "draw/overlays.hpp"
#include "draw/text_buffer.hpp"
#include "raster/font.hpp"
#include "raster/palette.hpp"
#include "raster/primitives.hpp"
#include "world/rooms.hpp"

namespace pelko {

namespace {
using namespace palette;

constexpr std::size_t label_name_length = 15;  // a name column is 122 pixels wide

void draw_centred(Framebuffer& fb, std::string_view text, int32_t y, uint32_t colour) {
    draw_text(fb, text, centred_x(text), y, colour);
}

// "06 ABOVE TREETOPS": the number counted from 1, then the name without any
// "THE ", cut to 15 characters.
void draw_scene_label(Framebuffer& fb, RoomId room, uint32_t colour) {
    TextBuffer<3 + label_name_length> label;
    label.append_two_digits(static_cast<unsigned>(room + 1));
    label.append(" ");
    const std::string_view name = room_name(room);
    constexpr std::string_view article = "THE ";
    for (std::size_t i = 0; i < name.size();) {
        if (name.substr(i, article.size()) == article) {
            i += article.size();
        } else {
            label.append(name.substr(i++, 1));
        }
    }
    const auto column = static_cast<int32_t>(room % 3);
    const auto row = static_cast<int32_t>(room / 3);
    draw_text(fb, label.view(), column * 122 + 14, row * 13 + 53, colour);
}

std::string_view side_word(Facing dir) {
    switch (dir) {
        case Facing::Left:
            return "LEFT";
        case Facing::Right:
            return "RIGHT";
        case Facing::Back:
            return "UP";
        case Facing::Front:
            return "DOWN";
        case Facing::None:
            break;
    }
    return "";
}

}  // namespace

void draw_world_map(Framebuffer& fb, const Game& game) {
    // Columns 9..374, rows 33..216: inside the frame's dashed inner border on
    // all four sides, so the border stays whole around the panel.
    fill_rect(fb, 9, 33, 366, 184, black);
    draw_centred(fb, "MARROWIND / 30 CONNECTED SCENES", 39, cyan);

    for (RoomId room = 0; room < room_count; ++room) {
        const bool visited = (game.visited >> room) & 1u;
        draw_scene_label(fb, room, room == game.room ? yellow : visited ? white : blue);
    }

    // The map shows the gates, the cellar's darkness, the locked tower stair
    // and the duel; not the height of the high side exits.
    const bool duel_locks = game.room == belfry_room && duel_running(game.boss.phase);
    const bool lantern = satchel_has(game, Item::Lantern);
    TextBuffer<64> line;
    for (const Exit& exit : exits()) {
        if (exit.from != game.room) continue;
        if (line.length > 0) line.append("  ");
        line.append(side_word(exit.dir));
        line.append(" ");
        line.append_two_digits(static_cast<unsigned>(exit.to + 1));
        if (duel_locks || exit_locked(exit, game.story_flags, lantern)) line.append("*");
    }
    draw_centred(fb, line.view(), 185, yellow);

    TextBuffer<32> tally;
    tally.append("VISITED ");
    tally.append_number(static_cast<unsigned>(std::popcount(game.visited)));
    tally.append("/30  PUZZLES ");
    tally.append_number(static_cast<unsigned>(std::popcount(game.story_flags)));
    tally.append("/26");
    draw_centred(fb, tally.view(), 198, green);

    draw_text(fb, "F1: RETURN", 162, 210, cyan);
}

}  // namespace pelko
