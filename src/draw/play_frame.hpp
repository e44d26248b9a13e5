// SPDX-License-Identifier: MIT
// The play frame: the render snapshot with the pixel-sync hold, the composed
// scene (or its cached copy while the hero is down), the lost-shell sequence
// and the help, pause and finished panels over it; which overlay the player
// has open over play.
#pragma once

#include <cstdint>
#include <string_view>

#include "draw/enter_cue.hpp"
#include "draw/render_snapshot.hpp"
#include "raster/framebuffer.hpp"
#include "sim/game.hpp"

namespace pelko {

struct FrameMemory;  // frame_memory.hpp

// The drawing copy of the game for this frame; updates the sync hold.
RenderSnapshot make_render_snapshot(FrameMemory& memory, const Game& game);
RenderSnapshot clone_snapshot(const RenderSnapshot& snapshot);

// What the player has open over play, one at a time. Help is the controls
// panel the play frame draws; the map (F1) and the journal (F3) are pages
// drawn over the whole frame (overlays.hpp). On the title screen Help is its
// controls page.
enum class Overlay : uint8_t { None = 0, Help = 1, Map = 2, Journal = 3 };

// What the play frame shows over the game besides the game's own finished
// panel: the overlay on top, the pause, and the key the use cue names (Enter,
// or the pad's B while a pad is in use).
struct PlayView {
    Overlay overlay = Overlay::None;
    bool paused = false;
    UseKey use_key = UseKey::Enter;
};

// The frame of play; with the default view, plain play with nothing open.
void draw_play_frame(Framebuffer& fb, FrameMemory& memory, const Game& game, PlayView view = {});

// The control that resumes a paused game, named on the pause panel.
enum class ResumeControl : uint8_t { Keyboard = 0, Pad = 1 };
// The pause panel's line under its heading, "PRESS P TO GO ON" or with a pad
// "PRESS START TO GO ON", over whatever stood in its row. The play frame
// draws the keyboard's; the pad's hint line draws the pad's over it.
void draw_resume_line(Framebuffer& fb, ResumeControl control);

// A question put to the player over the finished frame, in yellow in the
// message bar's place (the bar itself shows the game's own messages in white).
void draw_question_line(Framebuffer& fb, std::string_view text);

}  // namespace pelko
