// SPDX-License-Identifier: MIT
// The belfry duel: baiting the bolt, the strike, the wave, the bell and the loss of a shell.
#include <gtest/gtest.h>

#include <bit>

#include "sim/boss.hpp"
#include "sim/puzzles.hpp"
#include "sim/satchel.hpp"
#include "sim/start_states.hpp"

namespace pelko {
namespace {

// The duel baits its bolt on the first rune for round 0 and on the second for round 1. From round
// 2 on it uses the third.
constexpr Pos first_rune{4.5f, 0.0f, 5.5f};
constexpr Pos second_rune{13.5f, 0.0f, 7.5f};
constexpr Pos third_rune{7.0f, 0.0f, 2.5f};
constexpr Pos bell{9.0f, 0.0f, 5.5f};

// The belfry just after the rope was tied, the hero standing at `pos`.
Game duel_at(Pos pos) {
    Game game;
    game.room = 29;
    // Sets the two story flags the duel's rooms carry once the rope is tied. The floor objects are
    // cleared so the scene holds only the duel.
    game.story_flags = flag_bits({StoryFlag::BeaconLit, StoryFlag::ClapperFitted});
    game.floor_objects.clear();
    start_duel(game);
    game.hero.pos = pos;
    // Clears the cues that start_duel left, so each test sees only the cues raised after setup.
    game.cues.clear();
    return game;
}

// Runs only duel_tick and never the full game tick. The hero therefore stays wherever the test put
// him.
void run(Game& game, int ticks) {
    for (int i = 0; i < ticks; ++i) duel_tick(game);
}

// The duel in `phase` with `rings` so far, hero at `pos`.
Game duel_in(BossPhase phase, uint8_t rings, Pos pos) {
    Game game = duel_at(pos);
    // The phase and rings are set over a fresh start_duel, so boss.ticks stays at 0 and the chosen
    // phase runs its whole length.
    game.boss.phase = phase;
    game.boss.rings = rings;
    return game;
}

TEST(StartDuel, SetsTheBelfryCheckpoint) {
    Game game;
    game.room = 29;
    start_duel(game);
    EXPECT_EQ(game.boss.phase, BossPhase::Seek);
    EXPECT_EQ(game.boss.ticks, 0);
    EXPECT_EQ(game.checkpoint_room, 29u);
    EXPECT_EQ(game.checkpoint_pos, (Pos{9.0f, 0.0f, 8.5f}));
    EXPECT_EQ(game.message, "LIRRA: HIS WARDS SILENCE IT! BAIT A MOON RUNE.");
    EXPECT_EQ(game.cues, std::vector{SoundCue::Rumble});
}

// The lock needs 60 ticks in a row; one tick off the rune sets the count back to 0.
TEST(Seek, SixtyConsecutiveTicksOnTheRuneLockTheBolt) {
    Game game = duel_at(first_rune);
    run(game, 59);
    EXPECT_EQ(game.boss.phase, BossPhase::Seek);
    // Moving 0.65 in x is enough to leave the rune.
    game.hero.pos.x += 0.65f;  // off the rune for one tick
    duel_tick(game);
    EXPECT_EQ(game.boss.ticks, 0);
    // An offset of 0.3 in x and z and a height of 0.1 still count as standing on the rune.
    game.hero.pos = {first_rune.x + 0.3f, 0.1f, first_rune.z + 0.3f};  // near enough
    run(game, 59);
    EXPECT_EQ(game.boss.phase, BossPhase::Seek);
    EXPECT_TRUE(game.cues.empty());
    duel_tick(game);
    EXPECT_EQ(game.boss.phase, BossPhase::Aim);
    EXPECT_EQ(game.boss.ticks, 0);
    EXPECT_EQ(game.boss.target, first_rune);
    EXPECT_EQ(game.cues, std::vector{SoundCue::Take});
    EXPECT_EQ(game.message, "BOLT LOCKED! MOVE OFF THE MARK NOW!");
}

TEST(Seek, OnlyAStandingHeroBaitsTheBolt) {
    struct Case {
        const char* name;
        void (*set)(Game&);
    };
    // Each case breaks one condition. Being in the air, rolling, standing 0.16 high, or standing
    // on a rune that is not this round's bait all keep the count at 0, even after 100 ticks.
    const std::array cases{
        Case{"airborne", [](Game& g) { g.hero.on_ground = false; }},
        Case{"rolling", [](Game& g) { g.hero.rolling = true; }},
        Case{"raised", [](Game& g) { g.hero.pos.y = 0.16f; }},
        Case{"other rune", [](Game& g) { g.hero.pos = second_rune; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game = duel_at(first_rune);
        c.set(game);
        run(game, 100);
        EXPECT_EQ(game.boss.phase, BossPhase::Seek);
        EXPECT_EQ(game.boss.ticks, 0);
    }
}

TEST(Strike, CostsAShellOnTheMark) {
    Game game = duel_in(BossPhase::Aim, 0, first_rune);
    game.boss.target = first_rune;
    // Aim lasts 108 ticks. After 107 the bolt has not fallen, and the 108th tick moves to Strike
    // and hits the hero still standing on the mark.
    run(game, 107);
    EXPECT_EQ(game.boss.phase, BossPhase::Aim);
    EXPECT_EQ(game.life, LifeState::Alive);
    duel_tick(game);
    EXPECT_EQ(game.boss.phase, BossPhase::Strike);
    EXPECT_EQ(game.life, LifeState::Down);
    EXPECT_EQ(game.down_cause, DeathCause::Zap);
    EXPECT_EQ(game.falls, 1u);
    EXPECT_EQ(game.cues, std::vector{SoundCue::LoseShell});
}

TEST(Strike, SparesAHeroWhoMovedOffOrIsInGrace) {
    // He stands 0.9 off the mark, which is just outside the bolt's reach shown in BossHits.
    Game game = duel_in(BossPhase::Aim, 0, {first_rune.x + 0.9f, 0.0f, first_rune.z});
    game.boss.target = first_rune;
    run(game, 108);
    EXPECT_EQ(game.boss.phase, BossPhase::Strike);
    EXPECT_EQ(game.message, "KEEP CLEAR! WATCH FOR THE FLOOR WAVE.");
    EXPECT_EQ(game.cues, std::vector{SoundCue::Rumble});
    // Strike lasts 36 ticks before the floor wave starts.
    run(game, 35);
    EXPECT_EQ(game.boss.phase, BossPhase::Strike);
    duel_tick(game);
    EXPECT_EQ(game.boss.phase, BossPhase::Wave);
    EXPECT_EQ(game.message, "JUMP THE WAVE AS IT REACHES YOUR FEET!");
    EXPECT_EQ(game.life, LifeState::Alive);

    game = duel_in(BossPhase::Strike, 0, first_rune);
    game.boss.target = first_rune;
    // Any grace time left spares the hero from the bolt even when he stands on the target.
    game.grace_timer = 0.5f;
    duel_tick(game);
    EXPECT_EQ(game.life, LifeState::Alive);
}

TEST(BossHits, BoltAndWave) {
    Boss boss{.phase = BossPhase::Strike, .ticks = 10, .rings = 0, .target = first_rune};
    // The bolt hits within 0.9 of the target across the floor and below a height of 6.0. Both
    // limits are strict: 0.89 and 5.9 hit, while 0.9 and 6.0 miss.
    EXPECT_TRUE(boss_hits(boss, {first_rune.x + 0.89f, 5.9f, first_rune.z}));
    EXPECT_FALSE(boss_hits(boss, {first_rune.x + 0.9f, 0.0f, first_rune.z}));
    EXPECT_FALSE(boss_hits(boss, {first_rune.x, 6.0f, first_rune.z}));

    boss.phase = BossPhase::Wave;
    boss.ticks = 180;  // the front at z 5.0
    // The wave hits below a height of 0.8 and within 0.32 of the front in z. At z 5.3 the gap is
    // 0.3, so it hits; at z 5.32 it is not.
    EXPECT_TRUE(boss_hits(boss, {2.0f, 0.79f, 5.3f}));
    EXPECT_FALSE(boss_hits(boss, {2.0f, 0.8f, 5.0f}));
    EXPECT_FALSE(boss_hits(boss, {2.0f, 0.0f, 5.32f}));

    // Only these four phases are checked here; none of them hits, even on the target itself.
    for (BossPhase phase : {BossPhase::Seek, BossPhase::Aim, BossPhase::Open, BossPhase::Done}) {
        boss.phase = phase;
        EXPECT_FALSE(boss_hits(boss, first_rune));
    }
}

TEST(Wave, HitsWhenTheFrontReachesTheFeet) {
    // Front at z = ticks / 36; at z 5.0 it is within 0.32 from tick 169.
    Game game = duel_in(BossPhase::Wave, 0, {2.0f, 0.0f, 5.0f});
    // After 168 ticks the front is at 168 / 36 = 4.667, which is 0.333 short of his feet and still
    // safe.
    run(game, 168);
    EXPECT_EQ(game.life, LifeState::Alive);
    duel_tick(game);
    EXPECT_EQ(game.life, LifeState::Down);
    EXPECT_EQ(game.down_cause, DeathCause::Zap);
}

TEST(Wave, AJumpOverTheFrontIsSafeAndTheWardsFall) {
    Game game = duel_in(BossPhase::Wave, 0, {2.0f, 0.0f, 5.0f});
    // In the air from tick 161 to 195 while the front passes z 5.0 (ticks 169 to 191).
    run(game, 160);
    game.hero.on_ground = false;
    game.hero.pos.y = 0.8f;
    // He is in the air for 35 ticks at a height of 0.8, the height the wave's hit test rejects.
    // After that he is back on the ground.
    run(game, 35);
    game.hero.on_ground = true;
    game.hero.pos.y = 0.0f;
    // The 160 + 35 + 164 = 359 ticks leave the wave one tick short of its end. It lasts 360 ticks
    // and then opens the wards with the Rise cue.
    run(game, 164);
    EXPECT_EQ(game.life, LifeState::Alive);
    EXPECT_EQ(game.boss.phase, BossPhase::Wave);
    duel_tick(game);
    EXPECT_EQ(game.boss.phase, BossPhase::Open);
    EXPECT_EQ(game.message, "SILENCE BROKEN! RING THE BELL TO HURT VORN!");
    EXPECT_EQ(game.cues, std::vector{SoundCue::Rise});
}

TEST(Open, RingingTheBellStaggersVornThenTheNextRune) {
    Game game = duel_in(BossPhase::Open, 0, {bell.x + 1.3f, 0.0f, bell.z});
    // At 1.3 from the bell, using it does nothing: no ring, no cue and no new message. At 1.2 it
    // rings, even with the hero raised 0.3.
    duel_use(game);  // too far from the bell
    EXPECT_EQ(game.boss.phase, BossPhase::Open);
    EXPECT_EQ(game.boss.rings, 0);
    EXPECT_EQ(game.message, "SILENCE BROKEN! RING THE BELL TO HURT VORN!");
    EXPECT_TRUE(game.cues.empty());

    game.hero.pos = {bell.x + 1.2f, 0.3f, bell.z};
    duel_use(game);
    EXPECT_EQ(game.boss.phase, BossPhase::Stagger);
    EXPECT_EQ(game.boss.rings, 1);
    EXPECT_EQ(game.message, "VORN: AARGH! THAT SOUND! MAKE IT STOP!");
    EXPECT_EQ(game.cues, std::vector{SoundCue::Bell});

    // Stagger lasts 150 ticks and then goes back to Seek.
    run(game, 149);
    EXPECT_EQ(game.boss.phase, BossPhase::Stagger);
    duel_tick(game);
    EXPECT_EQ(game.boss.phase, BossPhase::Seek);
    EXPECT_EQ(game.message, "BAIT HIS BOLT: WAIT ON THE GLOWING MOON RUNE!");

    // With one ring made, 100 ticks on the first rune bait nothing. 60 ticks on the second rune
    // lock the bolt there.
    game.hero.pos = first_rune;
    run(game, 100);
    EXPECT_EQ(game.boss.phase, BossPhase::Seek);
    game.hero.pos = second_rune;
    run(game, 60);
    EXPECT_EQ(game.boss.phase, BossPhase::Aim);
    EXPECT_EQ(game.boss.target, second_rune);
}

TEST(Open, WithoutARingTheWardsReturn) {
    Game game = duel_in(BossPhase::Open, 1, {2.0f, 0.0f, 2.0f});
    // The wards stay open for 600 ticks. If the bell is not rung the duel goes back to Seek, and
    // the rings made so far are kept.
    run(game, 599);
    EXPECT_EQ(game.boss.phase, BossPhase::Open);
    duel_tick(game);
    EXPECT_EQ(game.boss.phase, BossPhase::Seek);
    EXPECT_EQ(game.boss.rings, 1);
    EXPECT_EQ(game.message, "BAIT HIS BOLT: WAIT ON THE GLOWING MOON RUNE!");
}

TEST(Open, TheThirdRingBreaksTheSpell) {
    Game game = duel_in(BossPhase::Open, 2, bell);
    duel_use(game);
    EXPECT_EQ(game.boss.phase, BossPhase::Vanish);
    EXPECT_EQ(game.boss.rings, 3);
    EXPECT_EQ(game.message, "THREE CHIMES! HIS SILENCE SPELL SHATTERS!");
    // Vanish lasts 240 ticks. Its end sets finished, the Done phase and the LirraFree flag.
    run(game, 239);
    EXPECT_FALSE(game.finished);
    duel_tick(game);
    EXPECT_TRUE(game.finished);
    EXPECT_EQ(game.boss.phase, BossPhase::Done);
    EXPECT_TRUE(story_flag(game, StoryFlag::LirraFree));
    EXPECT_EQ(game.message, "LIRRA: YOU FOUND ME! THE VILLAGE WAKES TO THE BELL.");
    // The Bell cue from duel_use is still there because cues were not cleared in between, so both
    // cues appear in order.
    EXPECT_EQ(game.cues, (std::vector{SoundCue::Bell, SoundCue::Fanfare}));

    const Game done = game;
    // Once the duel is finished, a full tick that presses use and a direction changes nothing at
    // all in the game state.
    tick(game, Actions{.use_pressed = true, .direction = Facing::Left});
    EXPECT_EQ(game, done);
}

TEST(Duel, TheThirdRuneServesEveryLaterRound) {
    // Both the third round and any later ring count bait the bolt on the third rune.
    for (uint8_t rings : {2, 3}) {
        Game game = duel_in(BossPhase::Seek, rings, third_rune);
        run(game, 60);
        EXPECT_EQ(game.boss.target, third_rune);
    }
}

TEST(Duel, ALostShellDuringTheWaveResumesAtTheBelfryCheckpoint) {
    Game game = duel_in(BossPhase::Wave, 1, {12.0f, 0.0f, 4.0f});
    // At 140 ticks the front is at 140 / 36 = 3.89, just short of his z 4.0. He is caught within a
    // few ticks.
    game.boss.ticks = 140;  // the front is near z 4.0
    int ticks = 0;
    // Full game ticks run with no input, with caps on the count so the loop cannot run forever.
    // The first loop runs until he goes down; the second runs until he is standing again.
    while (game.life == LifeState::Alive && ticks < 200) {
        tick(game, Actions{});
        ++ticks;
    }
    ASSERT_EQ(game.life, LifeState::Down);
    while (game.life != LifeState::Alive && ticks < 2000) {
        tick(game, Actions{});
        ++ticks;
    }
    ASSERT_EQ(game.life, LifeState::Alive);
    EXPECT_EQ(game.room, 29u);
    // He comes back at the belfry checkpoint with the phase reset to Seek. The ring already made
    // survives the lost shell.
    EXPECT_EQ(game.hero.pos, (Pos{9.0f, 0.0f, 8.5f}));
    EXPECT_EQ(game.boss.phase, BossPhase::Seek);
    EXPECT_EQ(game.boss.rings, 1);
    EXPECT_EQ(game.shells, 2u);

    // The next bolt is baited on the second rune.
    game.hero.pos = second_rune;
    run(game, 60);
    EXPECT_EQ(game.boss.target, second_rune);
}

TEST(Duel, TheBossDemoStartsTheDuel) {
    const Game game = boss_demo_state();
    EXPECT_EQ(game.room, 29u);
    EXPECT_EQ(game.boss.phase, BossPhase::Seek);
    EXPECT_TRUE(game.satchel.empty());
    EXPECT_EQ(game.checkpoint_pos, (Pos{9.0f, 0.0f, 8.5f}));
    EXPECT_FALSE(game.finished);

    const Game ending = ending_demo_state();
    EXPECT_TRUE(ending.finished);
    // This mask has the low 30 bits set, one bit for each of rooms 0 to 29.
    EXPECT_EQ(ending.visited, 0x3FFFFFFFu);
    // The number of set bits equals story_flag_count, so every story flag is set.
    EXPECT_EQ(std::popcount(ending.story_flags), story_flag_count);
}

}  // namespace
}  // namespace pelko
