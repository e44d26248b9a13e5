// SPDX-License-Identifier: MIT
// Hero motion: steps, jumps, tumbling, landing, the hoist and blocking.
//
// Every value is a 32-bit float and every constant is per tick of 1/120 s, so
// that the same inputs give the same bits in every build.
#include "sim/motion.hpp"

#include <algorithm>
#include <cmath>

#include "sim/steps.hpp"
#include "world/geometry.hpp"

namespace pelko {

namespace {

struct MotionConstants {
    float walk_speed;   // units per tick, also in the air and while rolling
    float jump_speed;   // vy at take-off, units per second
    float gravity;      // taken off vy every airborne tick
    float tumble_rate;  // radians per airborne or rolling tick: one turn per flat jump
};
constexpr MotionConstants on_land{
    .walk_speed = 0.025f, .jump_speed = 7.8f, .gravity = 0.15833335f, .tumble_rate = 0.06377165f};
constexpr MotionConstants under_water{
    .walk_speed = 0.018f, .jump_speed = 5.46f, .gravity = 0.07125f, .tumble_rate = 0.04099606f};

const MotionConstants& constants(RoomId room) {
    return is_underwater(room) ? under_water : on_land;
}

constexpr float two_pi = 6.2831855f;
constexpr float block_margin = 0.23f;         // blocks stop the hero this far out
constexpr float step_up_ground = 0.32f;       // height he steps up while walking
constexpr float step_up_airborne = 0.02f;     // ... while airborne or rolling
constexpr float step_down_tolerance = 0.33f;  // lower than this below him is an edge
constexpr float upright_window = 0.3f;        // radians either side of a whole turn
constexpr float frame_length = 0.125f;        // walked distance per walking frame
constexpr float frame_threshold = 0.1249f;    // a hair short, so float drift never skips a frame
constexpr uint8_t steer_window_ticks = 15;
constexpr float reached_tolerance = 0.0001f;
constexpr float moved_tolerance = 0.00001f;
constexpr float hoist_left = hoist_x, hoist_right = hoist_x + hoist_w;
static_assert(hoist_right == 8.2f);

// A block stops motion in `dir` from `from` when, widened by the margin, it
// contains `point`, rises above `foot` and lies wholly ahead of `from`.
bool blocks(const Block& block, Facing dir, const Pos& from, float px, float pz, float foot) {
    const bool contains = px >= block.x - block_margin && px <= block.x + block.w + block_margin &&
                          pz >= block.z - block_margin && pz <= block.z + block.d + block_margin;
    if (!contains || !(block.top > foot)) return false;
    switch (dir) {
        case Facing::Right:
            return block.x > from.x;
        case Facing::Left:
            return block.x + block.w < from.x;
        case Facing::Front:
            return block.z > from.z;
        case Facing::Back:
            return block.z + block.d < from.z;
        case Facing::None:
            break;
    }
    return false;
}

bool blocked(const Game& game, Facing dir, float px, float pz, float foot) {
    for (const Block& block : solids(game.room, game.story_flags)) {
        if (blocks(block, dir, game.hero.pos, px, pz, foot)) return true;
    }
    return false;
}

float ground_at(const Game& game, float x, float z, float y) {
    return ground_height(game.room, x, z, y, game.story_flags, game.bridge_mended, game.clock);
}

// The next line of the half-unit grid from v in direction sign (+1 or -1).
float next_grid_line(float v, float sign) {
    if (sign > 0.0f) return (std::floor(2.0f * v + 0.001f) + 1.0f) / 2.0f;
    return (std::ceil(2.0f * v - 0.001f) - 1.0f) / 2.0f;
}

float distance_left(const Game& game, const Pos& target) {
    return std::fabs(target.x - game.hero.pos.x) + std::fabs(target.z - game.hero.pos.z);
}

}  // namespace

void start_step(Game& game, Facing dir) {
    Pos target = game.hero.pos;
    if (dir == Facing::Left || dir == Facing::Right) {
        target.x = next_grid_line(game.hero.pos.x, step_x(dir));
    } else {
        target.z = next_grid_line(game.hero.pos.z, step_z(dir));
    }
    // Look at four points along the way, following the floor from point to point.
    const float dx = target.x - game.hero.pos.x;
    const float dz = target.z - game.hero.pos.z;
    float foot = game.hero.pos.y;
    for (const float fraction : {0.25f, 0.5f, 0.75f, 1.0f}) {
        const float px = game.hero.pos.x + dx * fraction;
        const float pz = game.hero.pos.z + dz * fraction;
        if (blocked(game, dir, px, pz, foot + step_up_ground)) {
            game.hero.travel_dir = Facing::None;
            return;
        }
        foot = ground_at(game, px, pz, foot + step_up_ground);
    }
    game.hero.step_target = target;
    game.hero.step_dir = dir;
    game.hero.travel_dir = dir;
}

void move(Game& game, Facing dir, float distance) {
    const float nx = game.hero.pos.x + distance * step_x(dir);
    const float nz = game.hero.pos.z + distance * step_z(dir);
    const bool walking = game.hero.on_ground && !game.hero.rolling;
    const float foot = game.hero.pos.y + (walking ? step_up_ground : step_up_airborne);
    if (!blocked(game, dir, nx, nz, foot)) {
        game.hero.pos.x = nx;
        game.hero.pos.z = nz;
    }
    if (!game.hero.on_ground) return;
    const float ground = ground_at(game, game.hero.pos.x, game.hero.pos.z, foot);
    if (game.hero.pos.y - step_down_tolerance <= ground) {
        game.hero.pos.y = ground;
        return;
    }
    // Off an edge: he falls on in the same direction. A roll cut short by an
    // edge goes on as tumbling in the air and is judged again on landing.
    game.hero.on_ground = false;
    game.hero.rolling = false;
    game.hero.travel_dir = dir;
    game.hero.vy = 0.0f;
}

void start_jump(Game& game, Facing dir) {
    game.hero.travel_dir = dir;
    game.hero.jump_buffered = false;
    if (dir == Facing::None) {
        game.hero.steer_window = is_side_on(game.room) ? steer_window_ticks : 0;
    } else {
        game.hero.steer_window = 0;
        game.hero.facing = dir;
    }
    game.hero.on_ground = false;
    game.hero.vy = constants(game.room).jump_speed;
    game.hero.tumble = 0.0f;
    game.push_cue(SoundCue::Jump);
}

void stand_still(Game& game, Facing facing) {
    game.hero.step_dir = Facing::None;
    game.hero.walk_frame = 0;
    game.hero.vy = 0.0f;
    game.hero.tumble = 0.0f;
    game.hero.walk_distance = 0.0f;
    game.hero.steer_window = 0;
    game.hero.travel_dir = Facing::None;
    game.hero.jump_dir = Facing::None;
    game.hero.on_ground = true;
    game.hero.rolling = false;
    game.hero.jump_buffered = false;
    game.hero.facing = facing;
}

// Step 4: the hoist of scene 21 carries a hero standing on it.
void step_hoist(Game& game) {
    if (game.room != hoist_room || !game.hero.on_ground) return;
    if (game.hero.pos.x < hoist_left || game.hero.pos.x > hoist_right) return;
    const float before = hoist_height(game.clock);
    const float after = hoist_height(game.clock + tick_seconds);
    if (std::fabs(game.hero.pos.y - before) < 0.002f) game.hero.pos.y = after;
}

// Step 10: the jump control, the steer window of a straight-up side-on jump,
// and starting a step or a jump from standing.
void step_jump_and_walk(Game& game, TickContext& context) {
    const Facing d = context.walk_dir;
    if (game.hero.steer_window == 0 || game.hero.on_ground) {
        if (game.hero.on_ground && !game.hero.rolling && context.actions.jump_pressed) {
            game.hero.jump_buffered = true;
            game.hero.jump_dir = d != Facing::None ? d : game.hero.step_dir;
        }
    } else if ((d == Facing::Left || d == Facing::Right) && game.hero.travel_dir == Facing::None &&
               game.hero.vy > 0.0f) {
        game.hero.travel_dir = d;
        game.hero.facing = d;
        game.hero.steer_window = 0;
    } else {
        --game.hero.steer_window;
    }

    if (!game.hero.on_ground || game.hero.rolling || game.life != LifeState::Alive ||
        game.hero.step_dir != Facing::None) {
        return;
    }
    game.hero.travel_dir = Facing::None;
    if (d != Facing::None) game.hero.facing = d;
    if (!context.actions.jump_held && !game.hero.jump_buffered) {
        if (d != Facing::None) start_step(game, d);
    } else {
        start_jump(game, game.hero.jump_buffered ? game.hero.jump_dir : d);
    }
}

// Step 11: the step under way runs on towards its grid line; otherwise a hero
// in the air or rolling travels on at walking speed.
void step_travel(Game& game, TickContext& context) {
    const MotionConstants& c = constants(game.room);
    if (game.hero.step_dir == Facing::None) {
        if (game.hero.travel_dir != Facing::None) move(game, game.hero.travel_dir, c.walk_speed);
        return;
    }
    float speed = c.walk_speed;
    for (int pass = 0; pass < 2; ++pass) {
        const Facing dir = game.hero.step_dir;
        const Pos target = game.hero.step_target;
        game.hero.step_dir = Facing::None;

        const float distance = std::min(speed, distance_left(game, target));
        const Pos before = game.hero.pos;
        move(game, dir, distance);
        const float moved =
            std::fabs(game.hero.pos.x - before.x) + std::fabs(game.hero.pos.z - before.z);
        game.hero.walk_distance += moved;
        while (game.hero.walk_distance >= frame_threshold) {
            game.hero.walk_distance = std::max(0.0f, game.hero.walk_distance - frame_length);
            game.hero.walk_frame = static_cast<uint8_t>((game.hero.walk_frame + 1) % 8);
        }

        if (distance_left(game, target) < reached_tolerance) {
            if (game.hero.on_ground) {
                game.hero.travel_dir = Facing::None;
                if (context.walk_dir == dir && !context.actions.jump_held &&
                    !game.hero.jump_buffered) {
                    start_step(game, dir);
                }
            }
            speed -= distance;
            if (pass == 0 && speed >= moved_tolerance && game.hero.step_dir != Facing::None)
                continue;
            return;
        }
        if (game.hero.on_ground) {
            if (moved > moved_tolerance) {
                game.hero.step_dir = dir;
                game.hero.step_target = target;
            } else {
                game.hero.travel_dir = Facing::None;
            }
        }
        return;
    }
}

// Step 12: a roll runs on until the turn is whole; in the air, gravity,
// tumbling and the landing (on the hoist too in scene 21).
void step_vertical(Game& game, TickContext& context) {
    const MotionConstants& c = constants(game.room);
    if (game.hero.on_ground) {
        if (!game.hero.rolling) return;
        const float turns_before = std::floor(game.hero.tumble / two_pi);
        game.hero.tumble += c.tumble_rate;
        if (std::floor(game.hero.tumble / two_pi) > turns_before) {
            game.hero.rolling = false;
            game.hero.tumble = 0.0f;
            game.hero.travel_dir = Facing::None;
            context.landed = true;
        }
        return;
    }

    game.hero.vy -= c.gravity;
    const float old_y = game.hero.pos.y;
    const float new_y = old_y + game.hero.vy / 120.0f;
    game.hero.tumble += c.tumble_rate;
    float ground = ground_at(game, game.hero.pos.x, game.hero.pos.z, std::max(old_y, new_y));
    bool caught = false;
    if (game.room == hoist_room && game.hero.pos.x >= hoist_left &&
        game.hero.pos.x <= hoist_right) {
        const float hoist_now = hoist_height(game.clock);
        if (old_y >= hoist_height(context.old_clock) - 0.001f && hoist_now >= new_y &&
            hoist_now >= ground) {
            ground = hoist_now;
            caught = true;
        }
    }
    if (!(game.hero.vy <= 0.0f && (old_y >= ground || caught) && ground >= new_y)) {
        game.hero.pos.y = new_y;
        return;
    }

    game.hero.pos.y = ground;
    game.hero.vy = 0.0f;
    game.hero.on_ground = true;
    game.hero.steer_window = 0;
    const float angle = std::fmod(game.hero.tumble, two_pi);
    game.hero.rolling = angle > upright_window && angle < two_pi - upright_window;
    if (game.hero.rolling) {
        game.push_cue(SoundCue::TumbleLand);
        return;
    }
    game.push_cue(SoundCue::Land);
    game.hero.tumble = 0.0f;
    game.hero.travel_dir = Facing::None;
    context.landed = true;
}

// Step 15: the hero never leaves the walkable area; bumping its edge on foot
// ends the step.
void step_keep_inside(Game& game) {
    const float x = std::clamp(game.hero.pos.x, 0.25f, 17.75f);
    const float z = std::clamp(game.hero.pos.z, 0.25f, 9.75f);
    const bool changed = x != game.hero.pos.x || z != game.hero.pos.z;
    game.hero.pos.x = x;
    game.hero.pos.z = z;
    if (changed && game.hero.on_ground && !game.hero.rolling) {
        game.hero.step_dir = Facing::None;
        game.hero.travel_dir = Facing::None;
    }
}

// Step 16: after a landing, a held or buffered jump goes again at once; a held
// direction starts a step.
void step_after_landing(Game& game, TickContext& context) {
    if (!context.landed) return;
    const Facing d = context.walk_dir;
    game.hero.walk_frame = 0;
    game.hero.walk_distance = 0.0f;
    game.hero.travel_dir = Facing::None;
    if (d != Facing::None) game.hero.facing = d;
    if (context.actions.jump_held || game.hero.jump_buffered) {
        start_jump(game, game.hero.jump_buffered ? game.hero.jump_dir : d);
    } else if (d != Facing::None) {
        start_step(game, d);
    }
}

}  // namespace pelko
