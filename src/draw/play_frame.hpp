// SPDX-License-Identifier: MIT
// The play frame: the render snapshot with the pixel-sync hold, the composed
// scene (or its cached copy while the hero is down), the lost-shell sequence
// and the help, pause and finished overlays over it.
#pragma once

#include <string_view>

#include "raster/framebuffer.hpp"
#include "draw/render_snapshot.hpp"
#include "sim/game.hpp"

namespace pelko {

struct FrameMemory;  // frame_memory.hpp

// The drawing copy of the game for this frame; updates the sync hold.
RenderSnapshot make_render_snapshot(FrameMemory& memory, const Game& game);
RenderSnapshot clone_snapshot(const RenderSnapshot& snapshot);

void draw_play_frame(Framebuffer& fb, FrameMemory& memory, const Game& game, bool help_shown,
                     bool paused);

// A question put to the player over the finished frame, in yellow in the
// message bar's place (the bar itself shows the game's own messages in white).
void draw_question_line(Framebuffer& fb, std::string_view text);

}  // namespace pelko
