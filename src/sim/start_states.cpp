// SPDX-License-Identifier: MIT
#include "sim/start_states.hpp"
#include "sim/motion.hpp"

#include "sim/satchel.hpp"

namespace pelko {

// Shells go back to 3 only when a hero who is not alive arrives with down_final set; otherwise the
// count stays. The checkpoint follows dry scenes only, so a warp under water keeps the last dry
// one.
void warp_to_room(Game& game, RoomId room) {
    if (game.life != LifeState::Alive && game.down_final) game.shells = 3;
    game.life = LifeState::Alive;
    game.room = room;
    game.hero.pos = {3.0f, 0.0f, 6.0f};
    stand_still(game, Facing::Right);

    // visited holds one bit per scene, so the room number must be below 32 for this shift.
    game.visited |= 1u << room;
    if (!is_underwater(room)) {
        game.checkpoint_room = room;
        game.checkpoint_pos = {3.0f, 0.0f, 6.0f};
    }
}

namespace {

// The warp runs first, so the flags, spot, satchel and phase set after it replace its defaults.
// use_action runs last, so enter_action sees all of them. A visited of 0 keeps the bit that the
// warp set.
Game belfry_state(uint32_t story_flags, uint32_t visited, BossPhase phase) {
    Game game;
    warp_to_room(game, 29);
    game.story_flags = story_flags;
    if (visited != 0) game.visited = visited;
    game.hero.pos = {9.0f, 0.0f, 5.5f};
    game.satchel.clear();
    game.satchel.push_back(Item::BellRope);
    game.boss.phase = phase;
    use_action(game);
    return game;
}

}  // namespace

Game boss_demo_state() {
    return belfry_state(flag_bits({StoryFlag::BeaconLit, StoryFlag::ClapperFitted}), 0,
                        BossPhase::Dormant);
}

Game ending_demo_state() {
    return belfry_state(all_story_flags & ~flag_bit(StoryFlag::LirraFree), 0x3FFFFFFFu,
                        BossPhase::Done);
}

}  // namespace pelko
