// SPDX-License-Identifier: MIT
#include "sprites/pose_sheet.hpp"

#include <algorithm>
#include <array>
#include <numbers>
#include <string>

#include "raster/font.hpp"
#include "raster/palette.hpp"
#include "raster/primitives.hpp"
#include "sim/game.hpp"
#include "sprites/hero.hpp"

namespace pelko {

namespace {

using namespace palette;
// This is one eighth of a full turn in radians, matching the eighths that tumble_eighth picks.
constexpr float eighth_turn = 2.0f * std::numbers::pi_v<float> / 8.0f;

struct SheetRow {
    Facing facing;
    const char* label;
};
// The order of this table sets the rows from top to bottom, and each row's facing drives all of
// its poses.
constexpr std::array<SheetRow, 4> rows{{
    {Facing::Right, "RIGHT"},
    {Facing::Left, "LEFT"},
    {Facing::Front, "FRONT"},
    {Facing::Back, "BACK"},
}};

// Eight poses a row: walking on the ground, or turning in the air.
void draw_direction_sheet(Framebuffer& fb, PoseSheet kind) {
    const bool walk = kind == PoseSheet::Walk;
    draw_text(fb, walk ? "DIRECTIONAL WALK / EIGHT POSES" : "DIRECTIONAL TUMBLES / EIGHT POSES",
              walk ? 102 : 93, 10, cyan);
    for (int r = 0; r < 4; ++r) {
        draw_text(fb, rows[r].label, 5, 46 * r + 45, yellow);
        for (int p = 0; p < 8; ++p) {
            // Each pose uses a fresh Game, so nothing carries over from the pose before it. Only
            // the fields that hero_look reads are set.
            Game game;
            game.hero.facing = rows[r].facing;
            game.hero.walk_frame = static_cast<uint8_t>(p);
            // The 0.001 nudge keeps pose p inside eighth p. Without it, float rounding could leave
            // the angle just under the boundary, and the frame would fall into eighth p - 1.
            game.hero.tumble = static_cast<float>(p) * eighth_turn + 0.001f;
            if (walk) {
                game.hero.on_ground = true;
                // A step direction makes the frame a stepping one, so walk_frame p picks walk pose
                // p, and the stepping feet apply in the front and back rows.
                game.hero.step_dir = rows[r].facing;
                game.hero.step_target = game.hero.pos;
            } else {
                // In the air with no step, the frame comes from the tumble eighth instead of
                // walk_frame.
                game.hero.on_ground = false;
                game.hero.step_dir = Facing::None;
            }
            // The line spans x 54 to 78, the 24 columns centred on 66 + 42p. It lies two rows
            // below y 57, and the sprite's bottom row sits at 56.
            draw_line(fb, 54 + 42 * p, 46 * r + 59, 54 + 42 * p + 24, 46 * r + 59, blue);
            draw_hero(fb, game, 66 + 42 * p, 46 * r + 57);
            draw_text(fb, std::to_string(p), 64 + 42 * p, 46 * r + 64, green);
        }
    }
    draw_text(fb, "SPECTRUM FRAMES / DEPTH AXIS ADAPTATION", 75, 239, white);
}

// Standing, then launching and turning through five eighths, in an underwater scene.
void draw_snorkel_sheet(Framebuffer& fb) {
    draw_text(fb, "GOGGLES + SNORKEL / FOUR DIRECTIONS", 87, 8, cyan);
    for (int r = 0; r < 4; ++r) {
        draw_text(fb, rows[r].label, 10, 48 * r + 49, white);
        for (int j = 0; j < 6; ++j) {
            Game game;
            // Goggles are drawn only in an underwater scene and only when the satchel holds the
            // Snorkel, so this sheet sets both.
            game.room = 14;
            game.satchel.push_back(Item::Snorkel);
            game.hero.facing = rows[r].facing;
            // Column 0 stands on the ground. Columns 1 to 5 are in the air at tumble eighths 0 to
            // 4, so column 1 shows the launch before any turn.
            game.hero.on_ground = j == 0;
            game.hero.tumble = static_cast<float>(std::max(j - 1, 0)) * eighth_turn;
            draw_hero(fb, game, 86 + 49 * j, 48 * r + 64);
        }
    }
    draw_text(fb, "STAND     LAUNCH / TURN / INVERT", 96, 240, yellow);
}

}  // namespace

Framebuffer draw_pose_sheet(PoseSheet kind) {
    Framebuffer fb;
    // Snorkel gets its own sheet. Every other kind goes to the direction sheet, where only Walk
    // draws the ground poses.
    if (kind == PoseSheet::Snorkel) {
        draw_snorkel_sheet(fb);
    } else {
        draw_direction_sheet(fb, kind);
    }
    return fb;
}

}  // namespace pelko
