#include "draw/render_snapshot.hpp"

namespace pelko {

RenderSnapshot copy_drawable_state(const Game& game) {
    RenderSnapshot s;
    s.room = game.room;
    s.satchel = game.satchel;
    s.lifo = game.lifo;
    s.floor_objects = game.floor_objects;
    s.coins = game.coins;
    s.message = game.message;
    s.message_timer = game.message_timer;
    s.story_flags = game.story_flags;
    s.well_opened = game.well_opened;
    s.cart_moved = game.cart_moved;
    s.bridge_mended = game.bridge_mended;
    s.visited = game.visited;
    set_hero_motion(s, HeroMotion{game.step_target, game.step_dir, game.walk_frame, game.pos,
                                  game.vy, game.tumble, game.walk_distance, game.steer_window,
                                  game.travel_dir, game.jump_dir, game.facing, game.on_ground,
                                  game.rolling, game.jump_buffered});
    s.boss = game.boss;
    s.clock = game.clock;
    s.shells = game.shells;
    s.falls = game.falls;
    s.coins_collected = game.coins_collected;
    s.air = game.air;
    s.grace_timer = game.grace_timer;
    s.life = game.life;
    s.down_ticks = game.down_ticks;
    s.down_cause = game.down_cause;
    s.down_final = game.down_final;
    s.finished = game.finished;
    return s;
}

}  // namespace pelko
