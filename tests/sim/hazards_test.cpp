// SPDX-License-Identifier: MIT
// Losing shells: kill, the down sequence, falling out, air, lightning, flame jets and creatures.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "hero_driver.hpp"
#include "sim/hazards.hpp"
#include "world/geometry.hpp"

namespace pelko {
namespace {

using test::count_cue;
using test::hold;
using test::run;
using test::standing_in;
using test::ticks_until;

TEST(Kill, StopsTheHeroAndLeavesOnlyTheLoseShellCue) {
    Game game = standing_in(0, {5.0f, 0.0f, 6.0f});
    // The hero jumps first so that he is moving and airborne when he is hit. This shows that kill
    // clears both travel directions and leaves him where he was.
    tick(game, test::jump_press(Facing::Right));
    // A cue pushed before the blow must be gone afterwards. Kill leaves only LoseShell in the cue
    // list.
    game.push_cue(SoundCue::Coin);
    const Pos where = game.hero.pos;
    kill(game, DeathCause::Creature);
    EXPECT_EQ(game.cues, std::vector<SoundCue>{SoundCue::LoseShell});
    EXPECT_EQ(game.life, LifeState::Down);
    EXPECT_EQ(game.down_cause, DeathCause::Creature);
    EXPECT_EQ(game.down_ticks, 0);
    EXPECT_FALSE(game.down_final);
    // One shell is spent, leaving 2, and the fall count becomes 1.
    EXPECT_EQ(game.shells, 2u);
    EXPECT_EQ(game.falls, 1u);
    EXPECT_EQ(game.grace_timer, 2.5f);
    EXPECT_EQ(game.message_timer, 0.0f);
    EXPECT_EQ(game.hero.travel_dir, Facing::None);
    EXPECT_EQ(game.hero.step_dir, Facing::None);
    EXPECT_EQ(game.hero.pos, where);

    // A second blow while down, or any blow once the game is over, does nothing.
    const Game down = game;
    kill(game, DeathCause::Fall);
    EXPECT_EQ(game, down);
    Game finished = standing_in(0, {5.0f, 0.0f, 6.0f});
    finished.finished = true;
    const Game before = finished;
    kill(finished, DeathCause::Fall);
    EXPECT_EQ(finished, before);
}

TEST(DownSequence, PutsBackAtTheCheckpointAndReturnsControl) {
    // Each row gives the shells before the blow and the tick counts of the put-back and of
    // regained control. It also gives the shells afterwards and the message shown on recovery.
    struct Case {
        uint32_t shells;
        int put_back;
        int control;
        uint32_t shells_after;
        std::string_view message;
    };
    // Losing the last shell lengthens the sequence. The put-back comes at tick 630 instead of 441,
    // and control at 777 instead of 588, with the same 147 ticks between them. The shells are
    // refilled to 3.
    constexpr std::array<Case, 3> cases{{
        {3, 441, 588, 2, "BACK ON YOUR FEET! TAKE YOUR TIME."},
        {2, 441, 588, 1, "BACK ON YOUR FEET! TAKE YOUR TIME."},
        {1, 630, 777, 3, "THREE FRESH SHELLS. LIRRA IS STILL COUNTING ON YOU!"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shells);
        Game game = standing_in(7, {9.0f, 0.0f, 5.0f});
        game.shells = c.shells;
        game.checkpoint_room = 6;
        game.checkpoint_pos = {3.0f, 0.0f, 4.0f};
        game.clock = 12.0f;
        game.satchel.push_back(Item::Crowbar);
        game.air = 4.0f;
        kill(game, DeathCause::Creature);
        // Only a blow on the last shell is final, and while he is down that leaves 0 shells.
        EXPECT_EQ(game.down_final, c.shells == 1);
        if (c.shells == 1) {
            EXPECT_EQ(game.shells, 0u);
        }
        // The LoseShell cue is cleared so that the put-back tick can be checked to push only Rise.
        game.cues.clear();

        // After one tick short of the put-back he is still down in the old scene. The next tick
        // moves him to the checkpoint.
        run(game, {}, c.put_back - 1);
        EXPECT_EQ(game.life, LifeState::Down);
        EXPECT_EQ(game.room, 7u);
        tick(game, {});
        EXPECT_EQ(game.life, LifeState::Rising);
        EXPECT_EQ(game.room, 6u);
        EXPECT_EQ(game.hero.pos, game.checkpoint_pos);
        EXPECT_EQ(game.hero.facing, Facing::Right);
        // The put-back refills air from the 4.0 set above to the full 10.0, whatever scene he
        // lands in.
        EXPECT_EQ(game.air, 10.0f);
        EXPECT_EQ(game.shells, c.shells_after);
        EXPECT_EQ(game.cues, std::vector<SoundCue>{SoundCue::Rise});

        // The same split at the control tick: one tick short he is still rising, and the next tick
        // hands control back.
        run(game, {}, c.control - c.put_back - 1);
        EXPECT_EQ(game.life, LifeState::Rising);
        tick(game, {});
        EXPECT_EQ(game.life, LifeState::Alive);
        EXPECT_EQ(game.message, c.message);
        EXPECT_EQ(game.message_timer, 5.0f);
        // The clock and the timers stood still all the while.
        EXPECT_EQ(game.clock, 12.0f);
        EXPECT_EQ(game.grace_timer, 2.5f);
        // Nothing else changes over the sequence: the fall count stays 1 and the crowbar is still
        // carried.
        EXPECT_EQ(game.falls, 1u);
        EXPECT_EQ(game.satchel.size(), 1u);
    }
}

TEST(DownSequence, ADuelLostShellSendsTheBossBackToSeekingWithItsRings) {
    Game game = standing_in(29, {6.0f, 0.0f, 4.0f});
    game.checkpoint_room = 29;
    game.checkpoint_pos = {9.0f, 0.0f, 8.5f};
    // The boss is caught mid-strike with two rings already counted, aiming at the hero's position.
    game.boss = {.phase = BossPhase::Strike, .ticks = 50, .rings = 2, .target = {6.0f, 0.0f, 4.0f}};
    kill(game, DeathCause::Zap);
    // 441 ticks reach the put-back. At that moment the boss restarts at Seek with its tick count
    // reset, but its two rings are kept.
    run(game, {}, 441);
    EXPECT_EQ(game.life, LifeState::Rising);
    EXPECT_EQ(game.hero.pos, (Pos{9.0f, 0.0f, 8.5f}));
    EXPECT_EQ(game.boss.phase, BossPhase::Seek);
    EXPECT_EQ(game.boss.ticks, 0);
    EXPECT_EQ(game.boss.rings, 2);
}

TEST(DownSequence, ActionsHaveNoEffectWhileDown) {
    Game quiet = standing_in(0, {5.0f, 0.0f, 6.0f});
    kill(quiet, DeathCause::Fall);
    Game busy = quiet;
    // Four input patterns cover jumping, using, rotating, steering, and a bare direction. They are
    // cycled one per tick.
    const std::array<Actions, 4> inputs{{
        {.jump_pressed = true, .jump_held = true, .direction = Facing::Right},
        {.use_pressed = true, .rotate_pressed = true, .direction = Facing::Back},
        {.jump_held = true},
        {.direction = Facing::Left},
    }};
    for (int n = 0; n < 587; ++n) {  // control returns on tick 588
        tick(quiet, {});
        tick(busy, inputs[n % inputs.size()]);
        // Both games start equal. Staying equal after every tick shows that each input was ignored
        // while down or rising.
        ASSERT_EQ(busy, quiet) << "tick " << n;
    }
    EXPECT_EQ(busy.life, LifeState::Rising);
    // The first tick after the 587 quiet ones is tick 588, which hands back control even with a
    // jump pressed.
    tick(busy, inputs[0]);
    EXPECT_EQ(busy.life, LifeState::Alive);
}

TEST(Grace, DoesNotRunDownWhileRisingAndShieldsFromABurningJet) {
    // The cellar's jet at x 5.0 on the 1.2 ledge burns from 2.8 s to 4.0 s of every 4.8 s.
    Game game = standing_in(21, {5.0f, 1.2f, 6.0f});
    game.checkpoint_room = 21;
    game.checkpoint_pos = game.hero.pos;
    // Clock 2.9 falls inside the jet's burning stretch, so the kill matches what the jet does
    // there. The clock stands still while he is down, so he recovers into the same stretch.
    game.clock = 2.9f;
    kill(game, DeathCause::Flame);
    // After the 588 ticks of the down sequence he is alive again with the full 2.5 s of grace,
    // none of it spent while down or rising.
    run(game, {}, 588);
    ASSERT_EQ(game.life, LifeState::Alive);
    ASSERT_EQ(game.grace_timer, 2.5f);

    int burning_while_graced = 0;
    const int n = ticks_until(game, {}, [&] {
        // Counts the ticks he stands alive in the burning jet. More than 100 such ticks can only
        // pass while grace shields him.
        if (game.life == LifeState::Alive && flame_jets(21, game.clock)[0].state == 2) {
            ++burning_while_graced;
        }
        return game.life != LifeState::Alive;
    });
    EXPECT_GT(burning_while_graced, 100);
    EXPECT_GE(n, 300);  // 2.5 s of play
    // Once grace runs out the burning jet kills him again, and the new kill sets grace back to
    // 2.5.
    EXPECT_EQ(game.down_cause, DeathCause::Flame);
    EXPECT_EQ(flame_jets(21, game.clock)[0].state, 2);
    EXPECT_EQ(game.grace_timer, 2.5f);
}

TEST(Air, DrownsOnTheTwelveHundredAndFirstTickUnderWater) {
    Game game = standing_in(12, {9.0f, 0.0f, 9.7f});  // one tick from the kelp stair
    const int n = ticks_until(game, {}, [&] { return game.life != LifeState::Alive; });
    // 1201 ticks means he drowns on the twelve hundred and first tick, matching the test's name.
    EXPECT_EQ(n, 1201);
    EXPECT_EQ(game.room, 13u);
    EXPECT_EQ(game.down_cause, DeathCause::Drown);
    EXPECT_EQ(game.air, 0.0f);
    // Put back ashore with full breath (the kelp stair is never a checkpoint).
    run(game, {}, 441);
    EXPECT_EQ(game.room, 0u);
    // The put-back lands him in scene 0 with the air refilled to 10.
    EXPECT_EQ(game.air, 10.0f);
}

TEST(Air, ASnorkelRefillsItAtOnce) {
    Game game = standing_in(13, {9.0f, 0.0f, 1.0f});
    game.air = 5.0f;
    tick(game, {});
    // One tick under water without a snorkel uses up some air.
    EXPECT_LT(game.air, 5.0f);
    game.satchel.push_back(Item::Snorkel);
    tick(game, {});
    // Once a snorkel is carried, the next tick brings the air straight back to 10.
    EXPECT_EQ(game.air, 10.0f);
    // Ashore the breath is always full.
    Game ashore = standing_in(0, {3.0f, 0.0f, 6.0f});
    ashore.air = 1.0f;
    tick(ashore, {});
    EXPECT_EQ(ashore.air, 10.0f);
}

TEST(FallingOut, TheBrokenCrossingDropsToTheCheckpointWhereHeEntered) {
    // Starting near the right edge of scene 0 and walking right carries him into scene 1, the
    // broken crossing.
    Game game = standing_in(0, {17.5f, 0.0f, 6.0f});
    ticks_until(game, hold(Facing::Right), [&] { return game.room == 1; });
    float last_y = 0.0f;
    const int n = ticks_until(game, hold(Facing::Right), [&] {
        // Remembers his height on each tick he is still alive, to check the exact tick the fall
        // ends.
        if (game.life == LifeState::Alive) last_y = game.hero.pos.y;
        return game.life != LifeState::Alive;
    });
    // Guards against a run that never falls, which would otherwise pass the checks below on a
    // stale state.
    ASSERT_LT(n, 1000);
    EXPECT_EQ(game.down_cause, DeathCause::Fall);
    EXPECT_LT(game.hero.pos.y, -1.7f);
    EXPECT_GE(last_y, -1.7f);  // lost on the first tick below the limit
    // He is lost between x 8.8 and 11.8 in scene 1.
    EXPECT_GT(game.hero.pos.x, 8.8f);
    EXPECT_LT(game.hero.pos.x, 11.8f);
    run(game, {}, 441);
    EXPECT_EQ(game.room, 1u);
    // The put-back uses the point where he entered scene 1, at x 0.5.
    EXPECT_EQ(game.hero.pos, (Pos{0.5f, 0.0f, 6.0f}));
}

// The splash card's hint is true where the hero fell: every scene with water
// to fall into says what gets him over there. Stones only where the scene
// has stones; at the crossing, where no jump clears the gap, the plank.
TEST(FallingOut, EachSceneWithWaterHintsAtItsOwnWayOver) {
    std::vector<RoomId> watery;
    for (RoomId room = 0; room < room_count; ++room) {
        for (float x = 0.0f; x <= 18.0f; x += 0.25f) {
            // A scene counts as watery if the ground height is below zero at any sampled x along
            // the side-on depth line, sampled every 0.25 from 0 to 18.
            if (ground_height(room, x, side_on_z, 0.0f, 0, false, 0.0f) < 0.0f) {
                watery.push_back(room);
                break;
            }
        }
    }
    // Exactly three scenes have water to fall into, in scene order.
    EXPECT_EQ(watery, (std::vector<RoomId>{crossing_room, treetops_room, cove_room}));
    for (const RoomId room : watery) {
        SCOPED_TRACE(room);
        const std::string hint(death_hint(DeathCause::Fall, room));
        // A hint mentions stones exactly when the scene has stepping stones, and a plank only at
        // the crossing.
        EXPECT_EQ(hint.find("STONE") != std::string::npos, !stepping_stones(room).empty()) << hint;
        EXPECT_EQ(hint.find("PLANK") != std::string::npos, room == crossing_room) << hint;
        // This estimates 6 pixels per character. At most 280 pixels keeps the text inside the
        // 300-pixel card with some margin.
        EXPECT_LE(hint.size() * 6, 280u) << hint;  // inside the card, 300 pixels wide
    }
}

TEST(Lightning, FlashesThreeThreeFiveWithAThunderCueAtEachStart) {
    Game game = standing_in(27, {2.0f, 0.0f, 6.0f});
    // A large grace keeps a strike from ending the run, so every flash over the 1400 ticks shows
    // up as a Rumble cue.
    game.grace_timer = 100.0f;
    std::vector<float> rumbles;
    for (int n = 0; n < 1400; ++n) {
        game.cues.clear();
        tick(game, {});
        // Cues are cleared before each tick, so a Rumble here marks the tick on which a flash
        // began, recorded by its clock.
        if (test::count_cue(game, SoundCue::Rumble) > 0) rumbles.push_back(game.clock);
    }
    ASSERT_EQ(rumbles.size(), 3u);
    EXPECT_NEAR(rumbles[0], 3.0f, 0.01f);
    EXPECT_NEAR(rumbles[1], 6.0f, 0.01f);
    EXPECT_NEAR(rumbles[2], 11.0f, 0.01f);
    // The first flash is lit at 3.35 s but already over by 3.37 s.
    EXPECT_TRUE(lightning_flash(3.35f));
    EXPECT_FALSE(lightning_flash(3.37f));
}

TEST(Lightning, StrikesTheHeroOnTheSpotDuringAFlash) {
    struct Case {
        float clock;
        float x;
        bool struck;
    };
    constexpr std::array<Case, 3> cases{{
        {2.99f, 12.7f, true},   // the flash starts two ticks later
        {1.0f, 12.7f, false},   // no flash for two more seconds
        {2.99f, 13.3f, false},  // beside the spot
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clock << " " << c.x);
        // A height of 3.6 puts him on the ledge where lightning strikes, around x 12.7.
        Game game = standing_in(27, {c.x, 3.6f, 6.0f});
        game.clock = c.clock;
        // Four ticks carry the clock from 2.99 past the flash's start at 3.0.
        run(game, {}, 4);
        EXPECT_EQ(game.life != LifeState::Alive, c.struck);
        if (c.struck) {
            EXPECT_EQ(game.down_cause, DeathCause::Zap);
        }
    }
}

TEST(Creatures, APatrollerWalkingThroughTheHeroCostsAShell) {
    Game game = standing_in(7, {9.0f, 0.0f, 4.5f});
    // Standing still in scene 7, he is eventually reached by a patroller, so the loop ends on that
    // creature's blow.
    const int n = ticks_until(game, {}, [&] { return game.life != LifeState::Alive; });
    ASSERT_LT(n, 2000);
    EXPECT_EQ(game.down_cause, DeathCause::Creature);
    bool close = false;
    for (const Actor& actor : actors(7, game.clock)) {
        // At the tick of the loss, some actor in the scene must be within 0.6 of him in the
        // horizontal plane.
        close = close || std::hypot(actor.x - game.hero.pos.x, actor.z - game.hero.pos.z) < 0.6f;
    }
    EXPECT_TRUE(close);
}

}  // namespace
}  // namespace pelko
