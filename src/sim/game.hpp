// SPDX-License-Identifier: MIT
// Game: the whole simulation state in one value, its start state, and the two
// helpers every simulation step uses to talk to the player. Never sees SDL,
// the wall clock or randomness.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/hero_motion.hpp"
#include "world/geometry.hpp"
#include "world/small_list.hpp"
#include "world/story_flags.hpp"
#include "world/types.hpp"

namespace pelko {

enum class LifeState : uint8_t { Down = 0, Rising = 1, Alive = 2 };
enum class DeathCause : uint8_t { Fall = 0, Drown = 1, Creature = 2, Flame = 3, Zap = 4 };

enum class BossPhase : uint8_t {
    Dormant = 0,
    Seek = 1,     // waiting for the hero to stand on a rune
    Aim = 2,      // the bolt is locked on the rune
    Strike = 3,   // the bolt strikes
    Wave = 4,     // the floor wave sweeps the belfry
    Open = 5,     // the wards are down: the bell can be rung
    Stagger = 6,  // Vorn reels after a ring
    Vanish = 7,   // the spell breaks
    Done = 8,
};
inline constexpr bool duel_running(BossPhase phase) {
    return phase >= BossPhase::Seek && phase <= BossPhase::Vanish;
}

struct Boss {
    BossPhase phase = BossPhase::Dormant;
    uint16_t ticks = 0;  // ticks spent in the phase
    uint8_t rings = 0;   // bell rings so far
    Pos target;          // the spot the bolt is locked on
    friend bool operator==(const Boss&, const Boss&) = default;
};

inline constexpr float tick_seconds = 1.0f / 120.0f;  // 0.008333334
inline constexpr int satchel_capacity = 3;

// Invariants: room < 30; the satchel holds at most three objects; the hero's
// motion keeps its own (hero_motion.hpp).
struct Game {
    Game();  // the start state

    RoomId room = 0;
    HeroMotion hero{.pos = {3.0f, 0.0f, 6.0f}};

    SmallList<Item, satchel_capacity> satchel;  // index 0 = front
    bool lifo = false;
    std::vector<FloorObject> floor_objects;  // in the order they were put down
    std::vector<Coin> coins;                 // not yet collected
    int32_t coins_collected = 0;

    uint32_t story_flags = 0;  // bit n = puzzle n solved, bits 0..25, named by StoryFlag
    // Copies of StoryFlag::WellOpened, CartMoved and BridgeMended, rewritten by
    // solve(). They stay fields of their own rather than reads of story_flags:
    // they are part of the game's state record, which replays and state hashes
    // compare field by field, and the crossing can be laid without its puzzle
    // (bridge_mended alone puts the plank in the floor and in the picture).
    bool well_opened = false;
    bool cart_moved = false;
    bool bridge_mended = false;
    uint32_t visited = 1;  // bit n = scene n entered

    RoomId checkpoint_room = 0;
    Pos checkpoint_pos{3.0f, 0.0f, 6.0f};
    uint32_t shells = 3;
    uint32_t falls = 0;  // shells lost so far, any cause
    LifeState life = LifeState::Alive;
    uint16_t down_ticks = 0;  // meaningful only while life is not Alive (so are the next two)
    DeathCause down_cause = DeathCause::Fall;
    bool down_final = false;
    float air = 10.0f;             // seconds of breath
    float grace_timer = 0.0f;      // seconds
    float notice_cooldown = 0.0f;  // seconds

    Boss boss;
    std::string message = "LIRRA: THE BELL'S SOUND HURTS VORN! FIND ME. F3";
    float message_timer = 7.0f;  // seconds; 0 = no message box
    float clock = 0.0f;          // seconds of live play
    std::vector<SoundCue> cues;  // raised since the shell last drained them
    bool finished = false;

    void set_message(std::string_view text);
    void push_cue(SoundCue cue) { cues.push_back(cue); }

    friend bool operator==(const Game&, const Game&) = default;
};

bool satchel_has(const Game& game, Item item);
// Whether the puzzle that sets `flag` is solved.
bool story_flag(const Game& game, StoryFlag flag);

// Advances the game by 1/120 s.
void tick(Game& game, const Actions& actions);

}  // namespace pelko
