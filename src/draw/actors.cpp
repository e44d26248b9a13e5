// SPDX-License-Identifier: MIT
// The hero in a depth scene (ground shadow, blink, sprite), objects lying in
// a scene on their backing discs, and the turning gold coins. The creatures,
// the residents and the bell, and the icons, live in files of their own.
#include "draw/actors.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "draw/actor_art.hpp"
#include "sprites/hero.hpp"
#include "world/geometry.hpp"
#include "world/maths.hpp"

namespace pelko {

using namespace actor_art;

namespace actor_art {

GroundRows::GroundRows(Framebuffer& fb, int32_t column, float feet_row)
    : fb_(fb), feet_row_(feet_row) {
    if (fb.measure || !fb.draw_depth || !std::isfinite(feet_row)) return;
    // Feet far off the screen have no rows on it below them.
    if (feet_row < -static_cast<float>(ground_reach) - 1.0f || feet_row >= screen_height) return;
    depth_ = *fb.draw_depth;
    const int32_t first = static_cast<int32_t>(std::floor(feet_row)) + 1;
    top_ = std::max(first, 0);
    bottom_ = std::min(first + ground_reach - 1, screen_height - 1);
    left_ = static_cast<int32_t>(std::max<int64_t>(int64_t{column} - art_reach, 0));
    right_ = static_cast<int32_t>(std::min<int64_t>(int64_t{column} + art_reach, screen_width - 1));
    if (left_ > right_) bottom_ = top_ - 1;
    std::size_t k = 0;
    for (int32_t row = top_; row <= bottom_; ++row) {
        const float lower = rise(row);
        float* depth = fb.depth.data() + row * screen_width;
        for (int32_t x = left_; x <= right_; ++x, ++k) {
            kept_[k] = depth[x];
            depth[x] -= lower;
        }
    }
}

float GroundRows::rise(int32_t row) const {
    return (static_cast<float>(row) - feet_row_) / 8.0f;  // a row nearer is 1/8 unit of z
}

void GroundRows::settle() {
    std::size_t k = 0;
    for (int32_t row = top_; row <= bottom_; ++row) {
        const float ground = depth_ + rise(row);
        float* depth = fb_.depth.data() + row * screen_width;
        for (int32_t x = left_; x <= right_; ++x, ++k) {
            depth[x] = depth[x] == depth_ ? ground : kept_[k];  // drawn, or put back
        }
    }
}

}  // namespace actor_art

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
    DrawModes modes(fb);
    modes.depth(pos.z + 0.02f);
    draw_standing(fb, feet.x, feet_row(ground, pos.z), [&] {
        fill_ellipse(fb, feet.x, add_pixel(104, trunc_pixel(8.0f * pos.z - 16.0f * ground)), 8, 2,
                     black);
    });
    if (hero_visible(snapshot)) {
        modes.depth(pos.z + hero_depth_lift);
        draw_hero(fb, snapshot, feet.x, feet.y);
    }
}

void draw_object(Framebuffer& fb, Item item, float x, float y, float z, RoomId room) {
    const ScreenPoint at = project({x, y, z}, room);
    if (!in_reach(at.x, at.y)) return;
    if (is_side_on(room)) {
        draw_item_icon(fb, item, at.x, at.y - 4);
        return;
    }
    DrawModes modes(fb);
    modes.depth(z + 0.025f);
    draw_standing(fb, at.x, feet_row(y, z), [&] {
        fill_ellipse(fb, at.x, at.y - 6, 12, 8, black);
        draw_item_icon(fb, item, at.x, at.y - 4);
    });
}

int32_t coin_turn(float clock) {
    // The sine peaks at exactly 1 in float arithmetic for a few clocks near each
    // turn; held at 2 so that the gold never grows wider than at any other moment.
    return std::min(trunc_pixel(std::fabs(sin_of(3.0f * clock)) * 3.0f), 2);
}

void draw_coin(Framebuffer& fb, float x, float y, float z, RoomId room, float clock) {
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
    modes.depth(z + 0.025f);
    draw_standing(fb, cx, feet_row(y, z), [&] {
        fill_ellipse(fb, cx, cy, s + 4, 8, black);
        fill_ellipse(fb, cx, cy, s + 2, 6, yellow);
        fill_ellipse(fb, cx, cy, std::max(s, 1), 4, black);
        for (int32_t row = at.y - 9; row <= at.y - 5; ++row) plot(fb, cx, row, yellow);
    });
}

}  // namespace pelko
