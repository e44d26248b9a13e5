// SPDX-License-Identifier: MIT
// The hero in a depth scene (ground shadow, blink, sprite), objects lying in
// a scene on their backing discs, and the turning gold coins. The creatures,
// the residents and the bell, and the icons, live in files of their own.
#include "draw/actors.hpp"

#include <algorithm>
#include <cmath>

#include "draw/actor_art.hpp"
#include "draw/depth_lifts.hpp"
#include "sprites/hero.hpp"
#include "world/geometry.hpp"
#include "world/maths.hpp"

namespace pelko {

using namespace actor_art;

bool hero_visible(const RenderSnapshot& snapshot) {
    switch (snapshot.life) {
        case LifeState::Down:
            return false;
        case LifeState::Rising:
            return true;
        case LifeState::Alive:
            break;
    }
    // While the grace timer runs he blinks: shown in the even twelfths of a second.
    return snapshot.grace_timer <= 0.0f || (trunc_pixel(12.0f * snapshot.clock) & 1) == 0;
}

void draw_scene_hero(Framebuffer& fb, const RenderSnapshot& snapshot) {
    if (snapshot.life == LifeState::Down) return;
    const Pos pos = snapshot.hero.pos;
    const ScreenPoint feet = project(pos, snapshot.room);
    const float ground = ground_height(snapshot.room, pos.x, pos.z, pos.y, snapshot.story_flags,
                                       snapshot.bridge_mended, snapshot.clock);
    // The shadow stays on the ground under him while he jumps, and shows while he blinks.
    // Wider than his feet and reaching a row below them, so that it shows
    // while he stands too, and the row he stands on (floor, block or stone)
    // can be read from it.
    DrawModes modes(fb);
    modes.depth(pos.z + lift::floor_mark);
    draw_standing(fb, feet_row(ground, pos.z), [&] {
        fill_ellipse(fb, feet.x, add_pixel(project_depth(pos.x, ground, pos.z).y, 1), 11, 2, black);
    });
    if (hero_visible(snapshot)) {
        modes.depth(pos.z + lift::figure);
        draw_standing(fb, feet_row(pos.y, pos.z), [&] { draw_hero(fb, snapshot, feet.x, feet.y); });
    }
}

void draw_object(Framebuffer& fb, Item item, float x, float y, float z, RoomId room, uint32_t rim) {
    const ScreenPoint at = project({x, y, z}, room);
    if (!in_reach(at.x, at.y)) return;
    if (is_side_on(room)) {
        draw_item_icon(fb, item, at.x, at.y - 4);
        return;
    }
    DrawModes modes(fb);
    modes.depth(z + lift::lying);
    draw_standing(fb, feet_row(y, z), [&] {
        // The rim is a lip round the black, so that no icon running to the
        // disc's edge runs into a rim of its own colour.
        fill_ellipse(fb, at.x, at.y - 6, 13, 9, rim);
        fill_ellipse(fb, at.x, at.y - 6, 12, 8, black);
        draw_item_icon(fb, item, at.x, at.y - 4);
    });
}

int32_t coin_turn(float clock) {
    // The sine peaks at exactly 1 in float arithmetic for a few clocks near each
    // turn; held at 2 so that the gold never grows wider than at any other moment.
    return std::min(trunc_pixel(std::fabs(sin_of(3.0f * clock)) * 3.0f), 2);
}

void draw_coin(Framebuffer& fb, float x, float y, float z, RoomId room, float clock, uint32_t rim) {
    const ScreenPoint at = project({x, y, z}, room);
    if (!in_reach(at.x, at.y)) return;
    const int32_t cx = at.x, cy = at.y - 7;
    if (is_side_on(room)) {  // flat screens show the coin face-on, not turning
        fill_ellipse(fb, cx, cy, 4, 6, yellow);
        fill_ellipse(fb, cx, cy, 2, 4, black);
        return;
    }
    const int32_t s = coin_turn(clock);  // 0 edge-on .. 2 face-on
    DrawModes modes(fb);
    modes.depth(z + lift::lying);
    draw_standing(fb, feet_row(y, z), [&] {
        fill_ellipse(fb, cx, cy, s + 4, 8, rim);
        fill_ellipse(fb, cx, cy, s + 3, 7, black);
        fill_ellipse(fb, cx, cy, s + 2, 6, yellow);
        fill_ellipse(fb, cx, cy, std::max(s, 1), 4, black);
        for (int32_t row = at.y - 9; row <= at.y - 5; ++row) plot(fb, cx, row, yellow);
    });
}

}  // namespace pelko
