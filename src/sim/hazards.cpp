// SPDX-License-Identifier: MIT
// Hazards, deaths and checkpoints: kill, the down sequence, falling out, air,
// lightning, flame jets and creatures.
#include "sim/hazards.hpp"
#include "sim/motion.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "sim/steps.hpp"
#include "world/geometry.hpp"

namespace pelko {

namespace {

struct DeathText {
    DeathCause cause;
    std::string_view title;
    std::string_view hint;
};
constexpr std::array<DeathText, 5> death_texts{{
    {.cause = DeathCause::Fall,
     .title = "SPLASH!",
     .hint = "LINE UP WITH A STONE BEFORE YOU JUMP."},
    {.cause = DeathCause::Drown,
     .title = "GLUG... GLUG...",
     .hint = "CARRY THE FISHERMAN'S SNORKEL."},
    {.cause = DeathCause::Creature, .title = "OH CRUMBS!", .hint = "WATCH THE PATROL'S RHYTHM."},
    {.cause = DeathCause::Flame,
     .title = "A LITTLE TOO TOASTY!",
     .hint = "YELLOW WARNS. WAIT OR JUMP."},
    {.cause = DeathCause::Zap, .title = "ZAPPED!", .hint = "WATCH THE CLOUD. THREE, THREE, FIVE."},
}};
static_assert([] {
    for (std::size_t i = 0; i < death_texts.size(); ++i) {
        if (static_cast<std::size_t>(death_texts[i].cause) != i) return false;
    }
    return true;
}());

// Where the cause's own hint would mislead, the scene's: a splash at the
// crossing, which no jump clears and no stone helps across, and in the
// treetops' stream, crossed stone to stone or over the ledges above it; a zap
// in the belfry is Vorn's bolt or wave, not the storm's.
struct SceneHint {
    RoomId room;
    DeathCause cause;
    std::string_view hint;
};
constexpr std::array<SceneHint, 3> scene_hints{{
    {.room = crossing_room,
     .cause = DeathCause::Fall,
     .hint = "NO JUMP CLEARS THE GAP. CROSS ON A PLANK."},
    {.room = treetops_room,
     .cause = DeathCause::Fall,
     .hint = "HOP THE STONES, OR KEEP TO THE LEDGES."},
    {.room = belfry_room, .cause = DeathCause::Zap, .hint = "STEP OFF THE RUNE. JUMP THE WAVE."},
}};

// Ticks after the loss at which the hero is put back and gets control again;
// the last shell's sequence is longer, for the "three fresh shells" card.
constexpr uint16_t put_back_tick = 441, put_back_tick_final = 630;
constexpr uint16_t control_tick = 588, control_tick_final = 777;

constexpr float grace_seconds = 2.5f;
constexpr float full_air = 10.0f;  // seconds
constexpr float fall_limit_depth = -1.7f;
constexpr float fall_limit_side_on = -0.9f;

void put_back(Game& game) {
    if (duel_running(game.boss.phase)) {
        game.boss.phase = BossPhase::Seek;
        game.boss.ticks = 0;
    }
    game.room = game.checkpoint_room;
    game.hero.pos = game.checkpoint_pos;
    stand_still(game, Facing::Right);
    game.air = full_air;
    game.grace_timer = grace_seconds;
    if (game.down_final) game.shells = 3;
    game.push_cue(SoundCue::Rise);
    game.life = LifeState::Rising;
}

bool lightning_hits(const Game& game) {
    if (game.room != lightning_room || !lightning_flash(game.clock)) return false;
    return std::fabs(game.hero.pos.x - lightning_x) < lightning_x_tolerance &&
           std::fabs(game.hero.pos.z - lightning_z) < lightning_z_tolerance &&
           game.hero.pos.y > lightning_y_min && game.hero.pos.y < lightning_y_max;
}

bool flame_hits(const Game& game) {
    for (const FlameJet& jet : flame_jets(game.room, game.clock)) {
        if (jet.state == 2 && std::fabs(game.hero.pos.x - jet.x) < 0.48f &&
            std::fabs(game.hero.pos.z - jet.z) < 0.55f && game.hero.pos.y > jet.y - 1.0f &&
            game.hero.pos.y < jet.y + 0.85f) {
            return true;
        }
    }
    return false;
}

bool creature_hits(const Game& game) {
    for (const Actor& actor : actors(game.room, game.clock)) {
        const float dx = actor.x - game.hero.pos.x;
        const float dz = actor.z - game.hero.pos.z;
        if (std::sqrt(dx * dx + dz * dz) < 0.6f && std::fabs(actor.y - game.hero.pos.y) < 0.75f) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string_view death_title(DeathCause cause) {
    return death_texts[static_cast<std::size_t>(cause)].title;
}
std::string_view death_hint(DeathCause cause, RoomId room) {
    for (const SceneHint& scene : scene_hints) {
        if (scene.room == room && scene.cause == cause) return scene.hint;
    }
    return death_texts[static_cast<std::size_t>(cause)].hint;
}

static_assert(storm_flash_starts.front() == 0, "a cycle begins with a flash");

StormBeat storm_beat(int64_t beat) {
    const int64_t b = (beat % storm_cycle_beats + storm_cycle_beats) % storm_cycle_beats;
    std::size_t last = 0;
    while (last + 1 < storm_flash_starts.size() && b >= storm_flash_starts[last + 1]) ++last;
    const int64_t next =
        last + 1 < storm_flash_starts.size() ? storm_flash_starts[last + 1] : storm_cycle_beats;
    return {.since_flash = b - storm_flash_starts[last], .to_next_flash = next - b};
}

bool lightning_flash(float clock) {
    const auto beat = static_cast<int64_t>(std::floor(clock * storm_beats_per_second));
    return storm_beat(beat).since_flash < storm_flash_beats;
}

void kill(Game& game, DeathCause cause) {
    if (game.life != LifeState::Alive || game.finished) return;
    game.falls += 1;
    game.grace_timer = grace_seconds;
    game.down_final = game.shells <= 1;
    if (game.shells > 0) game.shells -= 1;

    game.hero.step_dir = Facing::None;
    game.hero.travel_dir = Facing::None;
    game.hero.jump_dir = Facing::None;
    game.hero.jump_buffered = false;
    game.hero.steer_window = 0;

    game.message_timer = 0.0f;
    game.down_ticks = 0;
    game.down_cause = cause;
    game.life = LifeState::Down;
    game.cues.clear();
    game.push_cue(SoundCue::LoseShell);
}

// Step 2: while the hero is down nothing else of the tick runs.
void step_down_sequence(Game& game) {
    game.down_ticks += 1;
    const uint16_t put_back_at = game.down_final ? put_back_tick_final : put_back_tick;
    const uint16_t control_at = game.down_final ? control_tick_final : control_tick;
    if (game.down_ticks == put_back_at) put_back(game);
    if (game.down_ticks < control_at) return;
    game.life = LifeState::Alive;
    game.set_message(game.down_final ? "THREE FRESH SHELLS. LIRRA IS STILL COUNTING ON YOU!"
                                     : "BACK ON YOUR FEET! TAKE YOUR TIME.");
}

// Step 6: the thunder is heard as each flash starts.
void step_storm(Game& game, const TickContext& context) {
    if (game.room != lightning_room) return;
    if (lightning_flash(game.clock) && !lightning_flash(context.old_clock)) {
        game.push_cue(SoundCue::Rumble);
    }
}

// Step 13.
bool step_fall_out(Game& game) {
    const float limit = is_side_on(game.room) ? fall_limit_side_on : fall_limit_depth;
    if (!(game.hero.pos.y < limit)) return false;
    kill(game, DeathCause::Fall);
    return true;
}

// Step 17: ashore or with a snorkel the breath is always full.
bool step_air(Game& game) {
    if (!is_underwater(game.room) || satchel_has(game, Item::Snorkel)) {
        game.air = full_air;
        return false;
    }
    game.air = std::max(0.0f, game.air - tick_seconds);
    if (game.air > 0.0f) return false;
    kill(game, DeathCause::Drown);
    return true;
}

// Step 19: lightning, flame jets, creatures; the first hit ends the tick.
bool step_hazards(Game& game) {
    if (game.life != LifeState::Alive || game.grace_timer != 0.0f) return false;
    DeathCause cause;
    if (lightning_hits(game)) {
        cause = DeathCause::Zap;
    } else if (flame_hits(game)) {
        cause = DeathCause::Flame;
    } else if (creature_hits(game)) {
        cause = DeathCause::Creature;
    } else {
        return false;
    }
    kill(game, cause);
    return true;
}

}  // namespace pelko
