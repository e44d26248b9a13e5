// SPDX-License-Identifier: MIT
// The screen flow: title, play and ending, the overlays over play, and what
// the keys do on each screen.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "shell_driver.hpp"

namespace pelko {
namespace {

using testing::ShellDriver;

// A driver already in the ending, its clock at `time`.
ShellDriver in_ending(float time) {
    // One pass with the game marked finished is what moves the shell to the ending; the ending
    // clock is only set after that pass, so the pass itself cannot move it.
    ShellDriver run;
    run.shell.game.finished = true;
    run.pass();
    EXPECT_EQ(run.shell.screen, Screen::Ending);
    run.shell.ending_time = time;
    return run;
}

// The key is pressed and never released, so it is still held when play starts.
TEST(Title, EnterOrSpaceStartsPlayWithTheRiseCue) {
    for (const Key key : {Key::Return, Key::Space}) {
        SCOPED_TRACE(static_cast<int32_t>(key));
        ShellDriver run(/*show_title=*/true);
        run.shell.paused = true;  // e.g. a pad unplugged on the title screen
        run.shell.overlay = Overlay::Help;
        run.down(key).pass();  // still held after the pass
        EXPECT_EQ(run.shell.screen, Screen::Play);
        EXPECT_FALSE(run.shell.paused);
        EXPECT_EQ(run.shell.overlay, Overlay::None);
        // Play begins with the jump latched, so the held Enter or Space is not read as a jump by
        // the first tick. The only cue given is the rise cue.
        EXPECT_TRUE(run.shell.keyboard.jump_latch);
        EXPECT_EQ(take_cues(run.shell), std::vector<SoundCue>{SoundCue::Rise});
    }
}

TEST(Title, PlayKeysAreIgnoredAndTheClockRuns) {
    ShellDriver run(/*show_title=*/true);
    for (const Key key : {Key::Right, Key::A, Key::Tab, Key::P, Key::R, Key::F1, Key::F3, Key::C}) {
        // Each key is tapped and then pressed again and left down, so it is both pressed and held
        // during the pass.
        run.tap(key).down(key);
    }
    run.pass(0.25f);
    EXPECT_EQ(run.shell.screen, Screen::Title);
    EXPECT_TRUE(run.shell.keyboard.held_directions.empty());
    EXPECT_FALSE(run.shell.paused);
    EXPECT_EQ(run.shell.overlay, Overlay::None);
    // The title clock still moves on by the step.
    EXPECT_FLOAT_EQ(run.shell.title_time, 0.25f);
    // No tick runs on the title screen, so none of the held keys can reach the game.
    EXPECT_TRUE(run.ticks.empty());
}

// On the title Esc first closes the controls page; the next Esc quits at once, with no question
// asked, so the events return false.
TEST(Title, EscClosesTheControlsPageThenQuits) {
    ShellDriver run(/*show_title=*/true);
    run.tap(Key::H);
    EXPECT_TRUE(run.events_only());
    EXPECT_EQ(run.shell.overlay, Overlay::Help);
    run.tap(Key::Escape);
    EXPECT_TRUE(run.events_only());
    EXPECT_EQ(run.shell.overlay, Overlay::None);
    run.tap(Key::Escape);
    EXPECT_FALSE(run.events_only());
}

// Closing the map brings back no journal: the overlay becomes None, because the map replaced the
// journal rather than opening over it.
TEST(Play, EscClosesTheJournalThenTheMapThenQuits) {
    ShellDriver run;
    run.tap(Key::F3).tap(Key::F1);  // the map replaces the journal
    EXPECT_TRUE(run.events_only());
    EXPECT_EQ(run.shell.overlay, Overlay::Map);
    run.tap(Key::Escape);
    EXPECT_TRUE(run.events_only());
    EXPECT_EQ(run.shell.overlay, Overlay::None);
    // With nothing left to close, the first Esc only asks and the second quits.
    run.tap(Key::Escape).tap(Key::Escape);  // quitting takes a second press
    EXPECT_FALSE(run.events_only());
}

// H opens help, F1 puts the map over it, and the first Esc closes only the map, so help shows;
// help needs an Esc of its own.
TEST(Play, EscClosesHelpTogetherWithTheMap) {
    ShellDriver run;
    run.tap(Key::H).tap(Key::F1).tap(Key::Escape);
    EXPECT_TRUE(run.events_only());
    EXPECT_EQ(run.shell.overlay, Overlay::Help);
    run.tap(Key::Escape);
    EXPECT_TRUE(run.events_only());
    EXPECT_EQ(run.shell.overlay, Overlay::None);
}

// H pressed while the map is open keeps the map in front and places help beneath it.
TEST(Play, HelpOpenedUnderAPageShowsWhenThePageCloses) {
    ShellDriver run;
    run.tap(Key::F1).tap(Key::H);
    EXPECT_TRUE(run.events_only());
    EXPECT_EQ(run.shell.overlay, Overlay::Map);
    run.tap(Key::F3);  // the journal replaces the map; help stays under it
    EXPECT_TRUE(run.events_only());
    EXPECT_EQ(run.shell.overlay, Overlay::Journal);
    run.tap(Key::Escape);
    EXPECT_TRUE(run.events_only());
    EXPECT_EQ(run.shell.overlay, Overlay::Help);
    // With help beneath, H pressed under the map removes help there, so when F1 closes the map
    // nothing is left.
    run.tap(Key::F1).tap(Key::H).tap(Key::F1);  // H again under the map closes it there
    EXPECT_TRUE(run.events_only());
    EXPECT_EQ(run.shell.overlay, Overlay::None);
}

// P pauses; the Esc after it has nothing to close, so it only asks, and the game stays paused
// until the second Esc quits.
TEST(Play, EscWhileOnlyPausedAsksThenQuits) {
    ShellDriver run;
    run.tap(Key::P).tap(Key::Escape);
    EXPECT_TRUE(run.events_only());
    EXPECT_TRUE(run.shell.paused);
    run.tap(Key::Escape);
    EXPECT_FALSE(run.events_only());
}

// The quit event stops event handling: the P queued after it is never seen, and the pass returns
// before any time or tick.
TEST(Play, QuitRequestEndsTheRunAndLaterEventsAreNotHandled) {
    ShellDriver run;
    run.event(EventKind::Quit).tap(Key::P);
    EXPECT_FALSE(run.pass());
    EXPECT_FALSE(run.shell.paused);
}

// While the journal is open, arrows turn pages and none of them is held as a direction.
TEST(Play, ArrowsTurnTheJournalPagesInsteadOfMoving) {
    ShellDriver run;
    run.tap(Key::F3).tap(Key::Right);
    run.events_only();
    EXPECT_EQ(run.shell.story_page, 1);
    // Two Lefts from page 1 end on page 2, so turning back past the first page wraps round instead
    // of stopping there.
    run.tap(Key::Left).tap(Key::Left);
    run.events_only();
    EXPECT_EQ(run.shell.story_page, 2);
    EXPECT_TRUE(run.shell.keyboard.held_directions.empty());
    // D goes down while the journal is open and stays held; once F3 closes the journal, the held D
    // counts, and the tick walks right.
    run.down(Key::D).tap(Key::F3).pass(1.0f / 120.0f);  // D is held; the journal closes
    ASSERT_EQ(run.ticks.size(), 1u);
    EXPECT_EQ(run.ticks[0].direction, Facing::Right);
}

// Two R presses start over even while help is open. The new game keeps the satchel order but goes
// back to room 0, and the held Right still reaches the first tick of that game.
TEST(Play, ResetReplacesTheGameKeepingSatchelOrderAndInput) {
    ShellDriver run;
    run.shell.game.lifo = true;
    run.shell.game.clock = 42.0f;
    run.shell.game.room = 7;
    run.down(Key::Right).tap(Key::H).tap(Key::R).tap(Key::R).tap(Key::H).pass(1.0f / 120.0f);
    EXPECT_TRUE(run.shell.game.lifo);
    EXPECT_EQ(run.shell.game.room, 0u);
    ASSERT_EQ(run.ticks.size(), 1u);
    EXPECT_EQ(run.ticks[0].direction, Facing::Right);
}

// F2 flips pixel sync, drops the held sync snapshot (its flag and its creatures), and shows the
// new state for 5 seconds.
TEST(Play, PixelSyncToggleTellsTheNewState) {
    ShellDriver run;
    ASSERT_TRUE(run.shell.frame_memory.pixel_sync);
    run.shell.frame_memory.sync_hold.valid = 1;
    run.shell.frame_memory.sync_hold.creatures.push_back(ActorSnapshot{});
    run.tap(Key::F2).events_only();
    EXPECT_FALSE(run.shell.frame_memory.pixel_sync);
    EXPECT_EQ(run.shell.frame_memory.sync_hold.valid, 0);
    EXPECT_TRUE(run.shell.frame_memory.sync_hold.creatures.empty());
    EXPECT_EQ(run.shell.game.message, "SPECCY PIXEL SYNC: OFF");
    EXPECT_EQ(run.shell.game.message_timer, 5.0f);
    run.tap(Key::F2).events_only();
    EXPECT_EQ(run.shell.game.message, "SPECCY PIXEL SYNC: ON");

    // On the title F2 still flips pixel sync but leaves the message as it was.
    ShellDriver title(/*show_title=*/true);
    const std::string before = title.shell.game.message;
    title.tap(Key::F2).events_only();
    EXPECT_FALSE(title.shell.frame_memory.pixel_sync);
    EXPECT_EQ(title.shell.game.message, before);
}

// F11 and Alt+Enter only flip the full-screen flag of the pass's outcome; they change no screen,
// set no pending use, and do not move the ending clock.
TEST(FullScreen, F11AndAltEnterToggleOnEveryScreenAndDoNothingElse) {
    for (const Screen screen : {Screen::Title, Screen::Play, Screen::Ending}) {
        SCOPED_TRACE(static_cast<int>(screen));
        ShellDriver run(/*show_title=*/screen == Screen::Title);
        if (screen == Screen::Ending) {
            run.shell.game.finished = true;
            run.pass();
            run.shell.ending_time = 5.0f;  // where Enter would skip to the credits
        }
        ASSERT_EQ(run.shell.screen, screen);
        run.tap(Key::F11);
        EXPECT_TRUE(run.events_only());
        EXPECT_TRUE(run.last.toggle_fullscreen);
        // The release carries no Alt, and the Enter it ends must still not count as a plain Enter.
        run.down(Key::Return, /*alt=*/true).up(Key::Return);
        EXPECT_TRUE(run.events_only());
        EXPECT_TRUE(run.last.toggle_fullscreen);
        run.tap(Key::F11).tap(Key::F11);  // there and back within one pass
        EXPECT_TRUE(run.events_only());
        // Two toggles in one pass cancel out, so the outcome asks for no change.
        EXPECT_FALSE(run.last.toggle_fullscreen);

        EXPECT_EQ(run.shell.screen, screen);
        EXPECT_FALSE(run.shell.keyboard.pending_use);
        if (screen == Screen::Ending) {
            EXPECT_EQ(run.shell.ending_time, 5.0f);
        }
        // A plain Enter keeps its own meaning: on the title it starts play, in play it sets a
        // pending use, and in the ending at 5 s it skips to the start of the credits.
        run.tap(Key::Return);  // without Alt, Enter is itself again
        EXPECT_TRUE(run.events_only());
        EXPECT_FALSE(run.last.toggle_fullscreen);
        if (screen == Screen::Title) {
            EXPECT_EQ(run.shell.screen, Screen::Play);
        }
        if (screen == Screen::Play) {
            EXPECT_TRUE(run.shell.keyboard.pending_use);
        }
        if (screen == Screen::Ending) {
            EXPECT_EQ(run.shell.ending_time, credits_start);
        }
    }
}

// Plus, Equals and keypad plus add 5, and minus and keypad minus take 5, clamped to 0..100: 3
// minus 5 gives 0 and 97 plus 5 gives 100. A start of 200, already out of range, ends at 100 after
// either key, so the result is clamped after the step. In play each change shows "MUSIC VOLUME:
// N%".
TEST(Volume, StepsOfFiveWithinZeroToHundred) {
    struct Case {
        uint8_t start;
        Key key;
        uint8_t volume;
    };
    constexpr std::array<Case, 9> cases{{
        {.start = 30, .key = Key::Plus, .volume = 35},
        {.start = 30, .key = Key::Equals, .volume = 35},
        {.start = 30, .key = Key::KeypadPlus, .volume = 35},
        {.start = 30, .key = Key::Minus, .volume = 25},
        {.start = 30, .key = Key::KeypadMinus, .volume = 25},
        {.start = 3, .key = Key::Minus, .volume = 0},
        {.start = 97, .key = Key::Plus, .volume = 100},
        {.start = 200, .key = Key::Plus, .volume = 100},
        {.start = 200, .key = Key::Minus, .volume = 100},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.start) + " key " +
                     std::to_string(static_cast<int32_t>(c.key)));
        ShellDriver run;
        // The volume is an atomic cell in the audio cells the shell shares, so it is set and read
        // through the atomic.
        run.shell.audio->music_volume = c.start;
        run.tap(c.key).events_only();
        EXPECT_EQ(run.shell.audio->music_volume.load(), c.volume);
        EXPECT_EQ(run.shell.game.message, "MUSIC VOLUME: " + std::to_string(c.volume) + "%");
    }
}

// On the title the volume still steps by 5, but the message stays as it was; in the ending the
// minus key works too.
TEST(Volume, OnTheTitleAndInTheEndingWithoutMessage) {
    ShellDriver title(/*show_title=*/true);
    const std::string before = title.shell.game.message;
    title.tap(Key::Plus).events_only();
    EXPECT_EQ(title.shell.audio->music_volume.load(), 35);
    EXPECT_EQ(title.shell.game.message, before);

    ShellDriver ending = in_ending(10.0f);
    ending.tap(Key::Minus).events_only();
    EXPECT_EQ(ending.shell.audio->music_volume.load(), 25);
}

// M flips the shared mute cell between 1 and 0 on the title, in play and in the ending.
TEST(Mute, EachScreenFlipsTheCell) {
    for (const bool title : {true, false}) {
        ShellDriver run(title);
        run.tap(Key::M).events_only();
        EXPECT_EQ(run.shell.audio->muted.load(), 1);
        run.tap(Key::M).events_only();
        EXPECT_EQ(run.shell.audio->muted.load(), 0);
    }
    ShellDriver ending = in_ending(10.0f);
    ending.tap(Key::M).events_only();
    EXPECT_EQ(ending.shell.audio->muted.load(), 1);
}

TEST(Ending, IsEnteredWhenTheGameFinishesAndClosesTheOverlays) {
    ShellDriver run;
    // The map, help beneath it, pause and a held Left are all in place when the game finishes.
    run.tap(Key::F1).tap(Key::H).tap(Key::P).down(Key::Left).pass();
    run.shell.game.finished = true;
    run.pass(0.02f);
    EXPECT_EQ(run.shell.screen, Screen::Ending);
    EXPECT_EQ(run.shell.overlay, Overlay::None);
    EXPECT_FALSE(run.shell.help_beneath);
    EXPECT_TRUE(run.shell.paused);  // pause carries over and holds the ending clock
    // The ending clock stays at 0 through the 0.02 s pass because the carried-over pause holds it;
    // held directions are cleared on entry.
    EXPECT_EQ(run.shell.ending_time, 0.0f);
    EXPECT_TRUE(run.shell.keyboard.held_directions.empty());

    run.tap(Key::P).pass(0.02f);
    // Once P lifts the pause, the clock moves on by the pass's step.
    EXPECT_FLOAT_EQ(*run.shell.ending_time, 0.02f);
}

// Space skips forward only from 1 s on: at 0.5 s it does nothing, up to the credits it jumps to
// their start, within them to their end, and at 60 s it does nothing. Enter at 5 s goes to the
// credits, but at 60 s returns to the title. C at 100 s replays the credits, and Esc always
// returns to the title.
TEST(Ending, SkipsReplayAndReturn) {
    struct Case {
        float time;
        Key key;
        std::optional<float> after;  // none: back on the title screen
    };
    const std::array<Case, 9> cases{{
        {.time = 0.5f, .key = Key::Space, .after = 0.5f},
        {.time = 1.0f, .key = Key::Space, .after = credits_start},
        {.time = 5.0f, .key = Key::Space, .after = credits_start},
        {.time = 30.0f, .key = Key::Space, .after = credits_end},
        {.time = 60.0f, .key = Key::Space, .after = 60.0f},
        {.time = 5.0f, .key = Key::Return, .after = credits_start},
        {.time = 60.0f, .key = Key::Return, .after = std::nullopt},
        {.time = 100.0f, .key = Key::C, .after = credits_start},
        {.time = 10.0f, .key = Key::Escape, .after = std::nullopt},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.time) + " key " +
                     std::to_string(static_cast<int32_t>(c.key)));
        ShellDriver run = in_ending(c.time);
        run.tap(c.key);
        EXPECT_TRUE(run.events_only());
        if (c.after) {
            EXPECT_EQ(run.shell.screen, Screen::Ending);
            EXPECT_EQ(run.shell.ending_time, c.after);
        } else {
            EXPECT_EQ(run.shell.screen, Screen::Title);
            // Back on the title the ending clock is empty, not just reset.
            EXPECT_FALSE(run.shell.ending_time.has_value());
        }
    }
}

// 172.8 s plus 0.1 s would pass the stop, so the clock is clamped to it, 172.88889 s, and a
// further pass leaves it there.
TEST(Ending, ClockStopsAtTheEndOfTheResultsPage) {
    ShellDriver run = in_ending(172.8f);
    run.pass(0.1f);
    EXPECT_EQ(run.shell.ending_time, ending_clock_stop);
    EXPECT_FLOAT_EQ(ending_clock_stop, 172.88889f);
    run.pass(0.1f);
    EXPECT_EQ(run.shell.ending_time, ending_clock_stop);
}

TEST(Ending, EscRestartsTheTitleAnimationAndRStartsAFreshGameInPlay) {
    ShellDriver to_title;
    to_title.shell.title_time = 12.0f;
    to_title.shell.game.lifo = true;
    to_title.shell.game.finished = true;
    to_title.pass();
    // Esc from the ending restarts the title clock from 0: after one 0.25 s pass it reads 0.25,
    // not 12.25. The game is no longer finished, and the satchel order is kept.
    to_title.tap(Key::Escape).pass(0.25f);
    EXPECT_EQ(to_title.shell.screen, Screen::Title);
    EXPECT_FLOAT_EQ(to_title.shell.title_time, 0.25f);
    EXPECT_FALSE(to_title.shell.game.finished);
    EXPECT_TRUE(to_title.shell.game.lifo);

    ShellDriver to_play = in_ending(80.0f);
    to_play.shell.paused = true;
    // Clearing the recorded ticks leaves only the tick of the pass after R.
    to_play.ticks.clear();
    // R from the ending starts play on one press and lifts the pause.
    to_play.down(Key::Space).tap(Key::R).pass(1.0f / 120.0f);
    EXPECT_EQ(to_play.shell.screen, Screen::Play);
    EXPECT_FALSE(to_play.shell.paused);
    EXPECT_FALSE(to_play.shell.game.finished);
    ASSERT_EQ(to_play.ticks.size(), 1u);
    EXPECT_FALSE(to_play.ticks[0].jump_pressed);  // Space was pressed in the ending
    EXPECT_FALSE(to_play.ticks[0].jump_held);     // and is latched while held
}

TEST(Ending, PauseFreezesTheClockAndPlayKeysDoNothing) {
    ShellDriver run = in_ending(20.0f);
    // While the ending is paused, the clock does not move, H and F1 open nothing, F2 leaves pixel
    // sync on, and Right is not held.
    run.tap(Key::P).tap(Key::H).tap(Key::F1).tap(Key::F2).down(Key::Right).pass(0.1f);
    EXPECT_TRUE(run.shell.paused);
    EXPECT_EQ(run.shell.ending_time, 20.0f);
    EXPECT_EQ(run.shell.overlay, Overlay::None);
    EXPECT_TRUE(run.shell.frame_memory.pixel_sync);
    EXPECT_TRUE(run.shell.keyboard.held_directions.empty());
}

TEST(FocusLost, PausesAndForgetsHeldKeysOnAnyScreen) {
    ShellDriver run;
    // Losing focus pauses and forgets what was held; gaining it again lifts no pause, so the
    // paused pass runs no tick.
    run.down(Key::Right).tap(Key::Space).event(EventKind::FocusLost);
    run.event(EventKind::FocusGained).pass();
    EXPECT_TRUE(run.shell.paused);
    EXPECT_TRUE(run.ticks.empty());
    run.tap(Key::P).pass(1.0f / 120.0f);  // Right is still physically down, but not pressed again
    ASSERT_EQ(run.ticks.size(), 1u);
    // The tick after P carries no action at all: the Right that stayed down and the tapped Space
    // are both forgotten.
    EXPECT_EQ(run.ticks[0], Actions{});

    ShellDriver title(/*show_title=*/true);
    title.event(EventKind::FocusLost).pass();
    EXPECT_TRUE(title.shell.paused);
    // On the title the focus pause is lifted by starting play with Enter.
    title.tap(Key::Return).pass();
    EXPECT_FALSE(title.shell.paused);
}

TEST(Audio, CuesLeaveInOrderAndDuckingFollowsTheHero) {
    ShellDriver run(/*show_title=*/true);
    // Starting play from the title queues the rise cue.
    run.tap(Key::Space).pass();
    run.shell.game.push_cue(SoundCue::Take);
    run.shell.game.push_cue(SoundCue::Coin);
    run.shell.game.life = LifeState::Down;
    // take_cues hands over the queued cues in the order they were given and empties the queue. On
    // each call it also sets music ducking from the hero's life state: ducked while down, not
    // ducked once alive.
    EXPECT_EQ(take_cues(run.shell),
              (std::vector<SoundCue>{SoundCue::Rise, SoundCue::Take, SoundCue::Coin}));
    EXPECT_EQ(run.shell.audio->music_ducked.load(), 1);
    EXPECT_TRUE(take_cues(run.shell).empty());
    run.shell.game.life = LifeState::Alive;
    take_cues(run.shell);
    EXPECT_EQ(run.shell.audio->music_ducked.load(), 0);
}

// The help overlay wins over pause, and a page shown over help beneath it gives that page's
// context. The ending gives its own context until the clock reaches the end of the credits.
TEST(PadSeams, ContextFollowsScreensAndOverlaysInOrderOfPrecedence) {
    ShellDriver run(/*show_title=*/true);
    EXPECT_EQ(pad_context(run.shell), PadContext::Title);
    run.shell.overlay = Overlay::Help;
    EXPECT_EQ(pad_context(run.shell), PadContext::TitleControls);
    run.shell.screen = Screen::Play;
    run.shell.paused = true;
    EXPECT_EQ(pad_context(run.shell), PadContext::Help);  // help wins over pause
    run.shell.overlay = Overlay::None;
    EXPECT_EQ(pad_context(run.shell), PadContext::Paused);
    run.shell.overlay = Overlay::Map;
    EXPECT_EQ(pad_context(run.shell), PadContext::Map);
    run.shell.help_beneath = true;
    EXPECT_EQ(pad_context(run.shell), PadContext::Map);  // the page over help
    run.shell.overlay = Overlay::Journal;
    EXPECT_EQ(pad_context(run.shell), PadContext::Story);
    run.shell.overlay = Overlay::None;
    run.shell.help_beneath = run.shell.paused = false;
    EXPECT_EQ(pad_context(run.shell), PadContext::Play);
    ShellDriver ending = in_ending(52.0f);
    EXPECT_EQ(pad_context(ending.shell), PadContext::Ending);
    ending.shell.ending_time = credits_end;
    EXPECT_EQ(pad_context(ending.shell), PadContext::EndingDone);
}

TEST(PadSeams, APadPressOutsideFreePlaySetsTheLatchAndRestsThePad) {
    ShellDriver run(/*show_title=*/true);
    // A pad press that changes screens, here Enter starting play, also asks for the pad to be
    // reset in the pass's outcome.
    run.events.push_back({.kind = EventKind::KeyDown, .key = Key::Return, .from_pad = true});
    run.pass();
    EXPECT_TRUE(run.last.reset_pad);
    EXPECT_EQ(run.shell.screen, Screen::Play);
    run.ticks.clear();
    run.events.push_back({.kind = EventKind::KeyDown, .key = Key::Space, .from_pad = true});
    run.pass();
    // In free play a pad press is a play key: no pad reset, and the tick sees a jump press.
    EXPECT_FALSE(run.last.reset_pad);  // free play: straight to the play keys
    ASSERT_FALSE(run.ticks.empty());
    EXPECT_TRUE(run.ticks[0].jump_pressed);

    // A pad disconnect pauses play and says so in the message bar.
    on_pad_disconnected(run.shell);
    EXPECT_TRUE(run.shell.paused);
    EXPECT_EQ(run.shell.game.message, "GAMEPAD DISCONNECTED. GAME PAUSED.");
}

}  // namespace
}  // namespace pelko
