// SPDX-License-Identifier: MIT
// The map and the journal as the shell shows them: drawn over the play frame
// of the pass, the journal at the page the arrows or the pad have turned to.
#include <gtest/gtest.h>

#include "draw/overlays.hpp"
#include "draw/frame_memory.hpp"
#include "draw/play_frame.hpp"
#include "shell_driver.hpp"

namespace pelko {
namespace {

using testing::ShellDriver;

// The frame the shell should show: the play frame with `overlay` drawn over it.
template <class Overlay>
std::vector<uint32_t> play_frame_with(const Game& game, Overlay overlay) {
    Framebuffer fb;
    FrameMemory memory;
    draw_play_frame(fb, memory, game, false, false);
    overlay(fb);
    return fb.pixels;
}

TEST(Overlays, TheMapAndTheTurnedJournalPageAreDrawnOverPlay) {
    ShellDriver run;
    run.shell.game.story_flags = 1u << 25;  // so that the first page differs from a new game's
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

}  // namespace
}  // namespace pelko
