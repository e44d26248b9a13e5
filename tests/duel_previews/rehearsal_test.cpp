// SPDX-License-Identifier: MIT
// The duel rehearsal's script and verdicts on staged games, and both previews
// with a writer that records instead of drawing: names, order, summary lines
// and the first failing write.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <vector>

#include "diagnostics/duel_previews.hpp"
#include "sim/start_states.hpp"

namespace pelko {
namespace {

// The belfry in `phase`, the hero standing at (x, z).
Game belfry(BossPhase phase, uint8_t rings, uint16_t ticks, float x, float z) {
    // Starts from the boss demo state and overwrites only the boss's phase, rings, ticks and
    // target and the hero's position, so every other field keeps the demo's values; the target is
    // the same (4.5, 0, 5.5) in every staged game.
    Game game = boss_demo_state();
    game.boss.phase = phase;
    game.boss.rings = rings;
    game.boss.ticks = ticks;
    game.boss.target = {4.5f, 0.0f, 5.5f};
    game.hero.pos = {x, 0.0f, z};
    return game;
}

TEST(DuelScript, ActionsByPhase) {
    struct Case {
        const char* name;
        Game game;
        Actions actions;
    };
    // Same spot as the "wave one unit behind" case, which expects a jump; clearing on_ground there
    // shows the script does not press jump again while the hero is already in the air.
    Game airborne = belfry(BossPhase::Wave, 0, 180, 4.5f, 6.0f);
    airborne.hero.on_ground = false;
    // A default-constructed Actions is the expected answer wherever the script should do nothing.
    const Actions stand{};
    // Of the four Wave positions along z (6.5, 6.0, 5.0, 4.0), only 6.0 expects a jump, so the
    // script jumps in a narrow window and not before or after it.
    const std::array cases{
        Case{"seek, first rune to the left",
             belfry(BossPhase::Seek, 0, 0, 9.0f, 5.5f),
             {.direction = Facing::Left}},
        Case{"seek, second rune to the right",
             belfry(BossPhase::Seek, 1, 0, 9.0f, 5.5f),
             {.direction = Facing::Right}},
        Case{"seek, x near enough: then z",
             belfry(BossPhase::Seek, 2, 0, 7.05f, 5.5f),
             {.direction = Facing::Back}},
        Case{"seek, on the third rune", belfry(BossPhase::Seek, 2, 5, 7.0f, 2.55f), stand},
        Case{"seek, past the third ring",
             belfry(BossPhase::Seek, 3, 0, 7.0f, 5.5f),
             {.direction = Facing::Back}},
        Case{"aim, off the mark towards the front",
             belfry(BossPhase::Aim, 0, 1, 4.5f, 5.5f),
             {.direction = Facing::Front}},
        Case{"aim, clear of the mark", belfry(BossPhase::Aim, 0, 50, 4.5f, 7.0f), stand},
        Case{"strike, stand still", belfry(BossPhase::Strike, 0, 3, 4.5f, 7.0f), stand},
        Case{"wave one unit behind",
             belfry(BossPhase::Wave, 0, 180, 4.5f, 6.0f),
             {.jump_pressed = true}},
        Case{"wave still far", belfry(BossPhase::Wave, 0, 180, 4.5f, 6.5f), stand},
        Case{"wave at the feet", belfry(BossPhase::Wave, 0, 180, 4.5f, 5.0f), stand},
        Case{"wave passed", belfry(BossPhase::Wave, 0, 180, 4.5f, 4.0f), stand},
        Case{"wave, already in the air", airborne, stand},
        Case{"open, walk to the bell",
             belfry(BossPhase::Open, 0, 10, 8.0f, 7.0f),
             {.direction = Facing::Right}},
        Case{"open, at the bell: ring",
             belfry(BossPhase::Open, 0, 10, 9.0f, 5.45f),
             {.use_pressed = true}},
        Case{"stagger", belfry(BossPhase::Stagger, 1, 10, 4.5f, 5.5f), stand},
        Case{"vanish", belfry(BossPhase::Vanish, 3, 10, 4.5f, 5.5f), stand},
        Case{"dormant", belfry(BossPhase::Dormant, 0, 0, 4.5f, 5.5f), stand},
        Case{"done", belfry(BossPhase::Done, 3, 0, 4.5f, 5.5f), stand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole Actions values are compared, so a field set that a case does not expect also
        // fails.
        EXPECT_EQ(duel_script_actions(c.game), c.actions);
    }
}

TEST(DuelRehearsal, WinsFromTheBossDemoWithoutAFall) {
    Game game = boss_demo_state();
    // Records each frame number handed to the callback, to check that they run 0, 1, 2 and so on
    // without gaps.
    std::vector<int> frames;
    // The rehearsal moves the game it is given, which is why finished, falls and the boss's phase
    // are read from game afterwards; 14400 is the tick limit.
    const Status verdict = rehearse_boss_duel(
        game,
        [&](const Game& now, int frame) {
            EXPECT_EQ(now.life, LifeState::Alive);
            frames.push_back(frame);
            return success();
        },
        14400);
    // An empty verdict marks a win; any text is a reason for stopping.
    EXPECT_EQ(verdict, std::nullopt);
    EXPECT_TRUE(game.finished);
    EXPECT_EQ(game.falls, 0u);
    EXPECT_EQ(game.boss.phase, BossPhase::Done);
    EXPECT_EQ(game.boss.rings, 3);
    ASSERT_FALSE(frames.empty());
    for (std::size_t i = 0; i < frames.size(); ++i) ASSERT_EQ(frames[i], static_cast<int>(i));
}

TEST(DuelRehearsal, AFailedFrameEndsItWithThatError) {
    Game game = boss_demo_state();
    int calls = 0;
    // The callback's error at frame 3 must come back unchanged and stop the run at once, so
    // exactly four calls, frames 0 to 3, are made.
    const Status verdict = rehearse_boss_duel(
        game,
        [&](const Game&, int frame) -> Status {
            ++calls;
            if (frame == 3) return "disk full";
            return success();
        },
        14400);
    EXPECT_EQ(verdict, "disk full");
    EXPECT_EQ(calls, 4);  // frames 0 to 3
}

// Standing on the mark in Strike: with grace_timer zeroed the hit lands on tick 1, and no frame is
// written at all, not even frame 0, because the hit is checked before that tick's frame.
TEST(DuelRehearsal, AHitEndsItBeforeTheFrameOfThatTick) {
    // Standing on the mark as the bolt falls: the script stands still in Strike.
    Game game = belfry(BossPhase::Strike, 0, 0, 4.5f, 5.5f);
    game.grace_timer = 0.0f;
    int calls = 0;
    const Status verdict = rehearse_boss_duel(
        game, [&](const Game&, int) { return ++calls, success(); }, 14400);
    EXPECT_EQ(verdict,
              "Boss rehearsal hit at Pos { x: 4.5, y: 0.0, z: 5.5 }, phase Strike, tick 1");
    EXPECT_EQ(calls, 0);
}

TEST(DuelRehearsal, TimesOutWhereItCannotWin) {
    struct Case {
        const char* name;
        Game game;
        int limit;
        const char* verdict;
    };
    // A default Game warped to room 29 keeps its boss Dormant with a zero target, as the expected
    // verdict text shows, so the duel never starts.
    Game dormant;  // the belfry, but the rope was never tied
    warp_to_room(dormant, 29);
    dormant.hero.pos = {9.0f, 0.0f, 5.5f};
    // Stagger with the hero standing still does not end within 50 ticks; the verdict shows ticks
    // 50, counted up from 0.
    Game reeling = belfry(BossPhase::Stagger, 2, 0, 9.0f, 5.5f);
    reeling.boss.target = {7.0f, 0.0f, 2.5f};
    const std::array cases{
        Case{"no duel", dormant, 300,
             "Boss rehearsal timed out: Boss { phase: Dormant, ticks: 0, rings: 0, target: Pos { "
             "x: 0.0, y: 0.0, z: 0.0 } } at Pos { x: 9.0, y: 0.0, z: 5.5 }"},
        Case{"out of ticks", reeling, 50,
             "Boss rehearsal timed out: Boss { phase: Stagger, ticks: 50, rings: 2, target: Pos { "
             "x: 7.0, y: 0.0, z: 2.5 } } at Pos { x: 9.0, y: 0.0, z: 5.5 }"},
    };
    // Taken by value because rehearse_boss_duel changes the game it is given, and the array is
    // const.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        int frames = 0;
        const Status verdict = rehearse_boss_duel(
            c.game, [&](const Game&, int) { return ++frames, success(); }, c.limit);
        EXPECT_EQ(verdict, c.verdict);
        // One frame every 10 ticks, rounded up: a limit of 300 gives 30 frames, and 50 gives 5.
        EXPECT_EQ(frames, (c.limit + 9) / 10);
    }
}

TEST(BossText, EveryPhaseByName) {
    // Relies on BossPhase values 0 to 8 being in this order; the expected text also shows floats
    // printed with one decimal, 13.5 and 0.0.
    const std::array<const char*, 9> names{"Dormant", "Seek",    "Aim",    "Strike", "Wave",
                                           "Open",    "Stagger", "Vanish", "Done"};
    for (uint8_t p = 0; p < names.size(); ++p) {
        Boss boss{.phase = static_cast<BossPhase>(p),
                  .ticks = 599,
                  .rings = 1,
                  .target = {13.5f, 0.0f, 7.5f}};
        EXPECT_EQ(boss_text(boss), std::string("Boss { phase: ") + names[p] +
                                       ", ticks: 599, rings: 1, target: Pos { x: 13.5, y: 0.0, "
                                       "z: 7.5 } }");
    }
}

// A writer that keeps what it was given instead of drawing.
struct Recorded {
    // paths and games grow together, one entry for each write that succeeded.
    std::vector<std::string> paths;
    std::vector<Game> games;
    // The write whose index equals fail_at fails before anything is recorded; -1 never matches, so
    // by default every write succeeds.
    int fail_at = -1;
    PreviewFrameWriter writer() {
        return [this](const Game& game, const std::string& path) -> Status {
            if (static_cast<int>(paths.size()) == fail_at) return "No space left on device";
            paths.push_back(path);
            games.push_back(game);
            return success();
        };
    }
};

TEST(WeatherPreview, OneStormCycleInEachScene) {
    Recorded rec;
    std::ostringstream out;
    EXPECT_EQ(weather_preview(out, rec.writer()), std::nullopt);
    EXPECT_EQ(out.str(),
              "Wrote cove rain and a complete 3-3-5 lightning cycle to artifacts/weather.\n");
    // 264 frames, 132 for each scene; the file names use room + 1, so room 26 is written as
    // room-27 and room 27 as room-28.
    ASSERT_EQ(rec.paths.size(), 264u);
    EXPECT_EQ(rec.paths[0], "artifacts/weather/room-27-000.bmp");
    EXPECT_EQ(rec.paths[131], "artifacts/weather/room-27-131.bmp");
    EXPECT_EQ(rec.paths[132], "artifacts/weather/room-28-000.bmp");
    EXPECT_EQ(rec.paths[263], "artifacts/weather/room-28-131.bmp");
    for (std::size_t i = 0; i < rec.games.size(); ++i) {
        SCOPED_TRACE(rec.paths[i]);
        const Game& g = rec.games[i];
        EXPECT_EQ(g.room, i < 132 ? 26u : 27u);
        // Exact float equality holds because the expected value repeats the same division: frame
        // 131 of each scene is at 131 / 12 seconds.
        EXPECT_EQ(g.clock, static_cast<float>(i % 132) / 12.0f);
        EXPECT_EQ(g.message_timer, 0.0f);
        // Each scene starts the hero at its own fixed spot and sets the checkpoint to that scene's
        // room.
        const Pos start = i < 132 ? Pos{3.0f, 0.0f, 6.0f} : Pos{11.5f, 3.6f, 6.0f};
        EXPECT_EQ(g.hero.pos, start);
        EXPECT_EQ(g.checkpoint_room, g.room);
    }
}

TEST(BossPreview, FourDigitFramesOfTheRehearsal) {
    Recorded rec;
    std::ostringstream out;
    EXPECT_EQ(boss_preview(out, rec.writer()), std::nullopt);
    EXPECT_EQ(out.str(),
              "Boss beaten with real movement: three dodges, jumps and bell rings; no falls. "
              "Frames in artifacts/boss.\n");
    // The boss names pad the frame number to four digits, for example 123 becomes frame-0123.
    ASSERT_GT(rec.paths.size(), 100u);
    EXPECT_EQ(rec.paths[0], "artifacts/boss/frame-0000.bmp");
    EXPECT_EQ(rec.paths[1], "artifacts/boss/frame-0001.bmp");
    EXPECT_EQ(rec.paths[123], "artifacts/boss/frame-0123.bmp");
    EXPECT_EQ(rec.games.front().boss.phase, BossPhase::Seek);
    EXPECT_EQ(rec.games.back().falls, 0u);
    // The last frame recorded is still in Vanish even though the duel is won, because the win
    // lands between frames.
    EXPECT_EQ(rec.games.back().boss.phase, BossPhase::Vanish);  // it finishes between frames
}

TEST(DuelPreviews, TheFirstFailedWriteEndsThePreviewWithoutASummary) {
    // Failing at the first write and at the sixth write must both give back the writer's message
    // and leave exactly fail_at paths recorded.
    for (int fail_at : {0, 5}) {
        SCOPED_TRACE(fail_at);
        for (const auto preview : {&weather_preview, &boss_preview}) {
            Recorded rec;
            rec.fail_at = fail_at;
            std::ostringstream out;
            EXPECT_EQ(preview(out, rec.writer()), "No space left on device");
            EXPECT_EQ(rec.paths.size(), static_cast<std::size_t>(fail_at));
            // The summary line is printed only after every write succeeds, so a failed write
            // leaves the output empty.
            EXPECT_EQ(out.str(), "");
        }
    }
}

}  // namespace
}  // namespace pelko
