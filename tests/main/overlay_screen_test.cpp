// SPDX-License-Identifier: MIT
// The map and the journal as the shell shows them: drawn over the play frame
// of the pass, the journal at the page the arrows or the pad have turned to;
// and the play frame's use cue naming the key of the controls in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw/frame_memory.hpp"
#include "draw/overlays.hpp"
#include "draw/pad_hint.hpp"
#include "draw/play_frame.hpp"
#include "raster/font.hpp"
#include "shell_driver.hpp"
#include "title/title.hpp"

namespace pelko {
namespace {

using testing::ShellDriver;

// The frame the shell should show: the play frame with `overlay` drawn over it.
template <class Overlay>
std::vector<uint32_t> play_frame_with(const Game& game, Overlay overlay) {
    Framebuffer fb;
    FrameMemory memory;
    draw_play_frame(fb, memory, game);
    overlay(fb);
    return fb.pixels;
}

TEST(Overlays, TheMapAndTheTurnedJournalPageAreDrawnOverPlay) {
    ShellDriver run;
    run.shell.game.story_flags =
        flag_bit(StoryFlag::FireQuenched);  // so that the first page differs from a new game's
    run.tap(Key::F1).events_only();
    draw_screen(run.shell);
    EXPECT_EQ(run.shell.framebuffer->pixels, play_frame_with(run.shell.game, [&](Framebuffer& fb) {
                  draw_world_map(fb, run.shell.game);
              }));

    run.tap(Key::F3).tap(Key::Left).events_only();  // back from the first page to the last
    draw_screen(run.shell);
    EXPECT_EQ(run.shell.framebuffer->pixels, play_frame_with(run.shell.game, [&](Framebuffer& fb) {
                  draw_journal(fb, run.shell.game, 2);
              }));

    run.tap(Key::Right).tap(Key::Right).events_only();
    draw_screen(run.shell);
    EXPECT_EQ(run.shell.framebuffer->pixels, play_frame_with(run.shell.game, [&](Framebuffer& fb) {
                  draw_journal(fb, run.shell.game, 1);
              }));

    run.tap(Key::Escape).events_only();
    draw_screen(run.shell);
    EXPECT_EQ(run.shell.framebuffer->pixels, play_frame_with(run.shell.game, [](Framebuffer&) {}));
}

// The title's controls page: the keyboard's guide without a pad; with one,
// the pad's guide over the title alone, not a pixel of the keyboard's left
// showing around it.
TEST(Overlays, TheTitlesControlsPageShowsTheGuideOfTheControlsInUse) {
    ShellDriver run(true);
    run.tap(Key::H).events_only();
    ASSERT_EQ(run.shell.overlay, Overlay::Help);
    const AudioCells& audio = *run.shell.audio;
    const auto title = [&](bool guide) {
        Framebuffer fb;
        draw_title(fb, run.shell.title_time, guide, audio.music_volume.load(),
                   audio.muted.load() != 0);
        return fb.pixels;
    };
    const std::vector<uint32_t> keyboard_page = title(true);
    const std::vector<uint32_t> bare_title = title(false);

    draw_screen(run.shell);
    EXPECT_EQ(run.shell.framebuffer->pixels, keyboard_page);

    run.shell.pad_in_use = true;
    draw_screen(run.shell);
    draw_pad_hint(*run.shell.framebuffer, pad_context(run.shell));
    Framebuffer pad_page;
    pad_page.pixels = bare_title;
    draw_pad_hint(pad_page, PadContext::TitleControls);

    int keyboard_guide = 0, left_showing = 0;
    for (std::size_t i = 0; i < bare_title.size(); ++i) {
        if (keyboard_page[i] == bare_title[i]) continue;
        ++keyboard_guide;
        if (run.shell.framebuffer->pixels[i] != pad_page.pixels[i]) ++left_showing;
    }
    EXPECT_GT(keyboard_guide, 1000);
    EXPECT_EQ(left_showing, 0) << "pixels of the keyboard's guide under the pad's";
    EXPECT_EQ(run.shell.framebuffer->pixels, pad_page.pixels);
}

TEST(Overlays, ThePadTurnsJournalPagesOncePerPush) {
    ShellDriver run;
    turn_story_page_by_pad(run.shell, Facing::None, Facing::Right);  // journal closed
    EXPECT_EQ(run.shell.story_page, 0);

    run.tap(Key::F3).events_only();
    turn_story_page_by_pad(run.shell, Facing::None, Facing::Right);
    EXPECT_EQ(run.shell.story_page, 1);
    turn_story_page_by_pad(run.shell, Facing::Right, Facing::Right);  // still held
    EXPECT_EQ(run.shell.story_page, 1);
    turn_story_page_by_pad(run.shell, Facing::Right, Facing::Back);
    turn_story_page_by_pad(run.shell, Facing::Back, Facing::Front);
    turn_story_page_by_pad(run.shell, Facing::Front, Facing::None);
    EXPECT_EQ(run.shell.story_page, 1);
    turn_story_page_by_pad(run.shell, Facing::None, Facing::Left);
    turn_story_page_by_pad(run.shell, Facing::Right, Facing::Left);
    EXPECT_EQ(run.shell.story_page, 2);  // 1, 0, then round to the last page
}

// The play frame's use cue names the key of the controls in use: Enter, or
// the pad's B button while a pad is in use, as the pause panel names P or START.
TEST(Overlays, TheUseCueNamesTheKeyOfTheControlsInUse) {
    ShellDriver run;
    Game& game = run.shell.game;
    const auto crowbar = std::find_if(game.floor_objects.begin(), game.floor_objects.end(),
                                      [](const FloorObject& o) { return o.item == Item::Crowbar; });
    ASSERT_NE(crowbar, game.floor_objects.end());
    game.room = crowbar->room;
    game.hero.pos = crowbar->pos;
    game.message_timer = 0.0f;
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "keyboard");
        run.shell.pad_in_use = pad;
        std::vector<DrawnText> texts;
        {
            const TextRecord record(texts);
            draw_screen(run.shell);
        }
        const std::string line = pad ? "PAD B: TAKE CROWBAR" : "ENTER: TAKE CROWBAR";
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const DrawnText& t) { return t.text == line; }));
    }
}

}  // namespace
}  // namespace pelko
