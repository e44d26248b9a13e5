// SPDX-License-Identifier: MIT
// The boss duel in the belfry: a fixed state machine counted in ticks.
#include "sim/boss.hpp"

#include <array>
#include <cmath>

#include "sim/hazards.hpp"
#include "sim/puzzles.hpp"
#include "sim/steps.hpp"

namespace pelko {

namespace {

// The moon rune to bait the bolt on, by rings so far (0, 1, 2 or more).
constexpr std::array<Pos, 3> runes{{
    {4.5f, 0.0f, 5.5f},
    {13.5f, 0.0f, 7.5f},
    {7.0f, 0.0f, 2.5f},
}};

// Ringing counts only within 1.3 units of this spot horizontally and under 0.35 units up, and only
// while the phase is Open.
constexpr Pos bell_spot{9.0f, 0.0f, 5.5f};
// start_duel makes this the checkpoint, so a lost shell during the duel puts the hero back here,
// and put_back returns the duel to Seek.
constexpr Pos belfry_checkpoint{9.0f, 0.0f, 8.5f};
constexpr StoryFlag bell_puzzle = StoryFlag::LirraFree;

// Phase lengths in ticks: a phase ends on the tick its count reaches the value.
constexpr uint16_t seek_ticks = 60;  // consecutive, standing on the rune
constexpr uint16_t aim_ticks = 108;
constexpr uint16_t strike_ticks = 36;
// At 120 ticks a second, 360 ticks is 3 s; boss_hits moves the wave front by the same 360.
constexpr uint16_t wave_ticks = 360;  // the wave crosses z 0..10 in 3 s
// Five seconds to ring the bell; if it is not rung by then, the duel falls back to Seek and the
// bolt must be baited again.
constexpr uint16_t open_ticks = 600;
constexpr uint16_t stagger_ticks = 150;
constexpr uint16_t vanish_ticks = 240;

constexpr std::array<std::string_view, 9> phase_messages{{
    "FIT THE CLAPPER AND ROPE TO CHALLENGE VORN.",    // Dormant
    "BAIT HIS BOLT: WAIT ON THE GLOWING MOON RUNE!",  // Seek
    "BOLT LOCKED! MOVE OFF THE MARK NOW!",            // Aim
    "KEEP CLEAR! WATCH FOR THE FLOOR WAVE.",          // Strike
    "JUMP THE WAVE AS IT REACHES YOUR FEET!",         // Wave
    "SILENCE BROKEN! RING THE BELL TO HURT VORN!",    // Open
    "VORN: AARGH! THAT SOUND! MAKE IT STOP!",         // Stagger
    "THREE CHIMES! HIS SILENCE SPELL SHATTERS!",      // Vanish
    "THREE CHIMES! HIS SILENCE SPELL SHATTERS!",      // Done
}};
// Ties the table to the enum order, so phase_message can index by phase with no bounds check.
static_assert(phase_messages.size() == static_cast<std::size_t>(BossPhase::Done) + 1);

float horizontal_distance(const Pos& a, const Pos& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Resetting ticks here means each phase counts from zero; duel_tick increments before it checks,
// so the first tick of a phase already counts as 1.
void enter(Boss& boss, BossPhase phase) {
    boss.phase = phase;
    boss.ticks = 0;
}

// Rolling or being in the air breaks the bait, as does straying 0.65 units from the rune that the
// current ring count selects.
bool standing_on_rune(const Game& game) {
    return horizontal_distance(game.hero.pos, rune_for(game.boss.rings)) < 0.65f &&
           std::fabs(game.hero.pos.y) <= 0.15f && game.hero.on_ground && !game.hero.rolling;
}

void back_to_seek(Game& game) {
    enter(game.boss, BossPhase::Seek);
    game.set_message(phase_message(BossPhase::Seek));
}

}  // namespace

const Pos& rune_for(uint8_t rings) {
    // Ring counts past the table reuse the last rune, e.g. rings 5 gives index 2.
    return runes[rings < runes.size() ? rings : runes.size() - 1];
}

std::string_view phase_message(BossPhase phase) {
    return phase_messages[static_cast<std::size_t>(phase)];
}

void start_duel(Game& game) {
    enter(game.boss, BossPhase::Seek);
    game.checkpoint_room = belfry_room;
    game.checkpoint_pos = belfry_checkpoint;
    game.set_message("LIRRA: HIS WARDS SILENCE IT! BAIT A MOON RUNE.");
    game.push_cue(SoundCue::Rumble);
}

bool bell_rings(const Game& game) {
    return game.boss.phase == BossPhase::Open &&
           horizontal_distance(game.hero.pos, bell_spot) < 1.3f &&
           std::fabs(game.hero.pos.y) < 0.35f;
}

void duel_use(Game& game) {
    Boss& boss = game.boss;
    if (bell_rings(game)) {
        // Tested before the increment: rings 2 becomes 3 and goes to Vanish, while rings 0 or 1 go
        // to Stagger.
        const bool third_ring = boss.rings >= 2;
        ++boss.rings;
        enter(boss, third_ring ? BossPhase::Vanish : BossPhase::Stagger);
        game.push_cue(SoundCue::Bell);
    }
    // This runs even when the bell does not ring, so pressing use repeats the prompt for the
    // current phase.
    game.set_message(phase_message(boss.phase));
}

void duel_tick(Game& game) {
    Boss& boss = game.boss;
    ++boss.ticks;
    // Kept so the message below fires only on the tick a phase changes.
    const BossPhase before = boss.phase;
    switch (boss.phase) {
        case BossPhase::Seek:
            if (!standing_on_rune(game)) {
                // Stepping off restarts the count, so the 60 ticks (0.5 s) must be spent on the
                // rune without a break.
                boss.ticks = 0;
            } else if (boss.ticks >= seek_ticks) {
                // The bolt's aim is fixed here; Strike hits this spot wherever the hero has moved
                // since.
                boss.target = rune_for(boss.rings);
                enter(boss, BossPhase::Aim);
                game.push_cue(SoundCue::Take);
            }
            break;
        case BossPhase::Aim:
            if (boss.ticks >= aim_ticks) {
                enter(boss, BossPhase::Strike);
                game.push_cue(SoundCue::Rumble);
            }
            break;
        case BossPhase::Strike:
            if (boss.ticks >= strike_ticks) {
                enter(boss, BossPhase::Wave);
                game.set_message(phase_message(BossPhase::Wave));
            }
            break;
        case BossPhase::Wave:
            if (boss.ticks >= wave_ticks) {
                enter(boss, BossPhase::Open);
                game.push_cue(SoundCue::Rise);
            }
            break;
        case BossPhase::Open:
            if (boss.ticks >= open_ticks) back_to_seek(game);
            break;
        case BossPhase::Stagger:
            if (boss.ticks >= stagger_ticks) back_to_seek(game);
            break;
        case BossPhase::Vanish:
            if (boss.ticks >= vanish_ticks) {
                enter(boss, BossPhase::Done);
                solve(game, bell_puzzle);  // sets rings to 3, finishes the game
                return;
            }
            break;
        case BossPhase::Dormant:
        case BossPhase::Done:
            break;
    }
    // Only changes out of Seek, Aim and Wave are announced here; the Strike case sets its own
    // message, back_to_seek sets one, and Vanish returns before this point.
    const bool announces =
        before == BossPhase::Seek || before == BossPhase::Aim || before == BossPhase::Wave;
    if (announces && boss.phase != before) game.set_message(phase_message(boss.phase));
    // Checked after any change, so on the tick Aim turns into Strike the bolt can already hit;
    // nothing hits while grace_timer runs.
    if (game.grace_timer == 0.0f && boss_hits(boss, game.hero.pos)) kill(game, DeathCause::Zap);
}

bool boss_hits(const Boss& boss, const Pos& pos) {
    switch (boss.phase) {
        case BossPhase::Strike:
            // The height limit of 6 means jumping does not escape the bolt; only distance does.
            return horizontal_distance(pos, boss.target) < 0.9f && pos.y < 6.0f;
        case BossPhase::Wave: {
            // At tick 90 the front is at z 2.5; a hero within 0.32 units of it in z is hit unless
            // he is at least 0.8 units up.
            const float front = 10.0f * static_cast<float>(boss.ticks) / 360.0f;
            return std::fabs(pos.z - front) < 0.32f && pos.y < 0.8f;
        }
        default:
            return false;
    }
}

bool step_boss(Game& game) {
    if (game.room != belfry_room || !duel_running(game.boss.phase)) return false;
    duel_tick(game);
    // True when the tick ended the game or cost a shell.
    return game.finished || game.life != LifeState::Alive;
}

}  // namespace pelko
