// SPDX-License-Identifier: MIT
// The lost-shell sequence drawn over a frozen scene: the dissolve out and back
// in, the hero's last moments (hop, crack, ghost and sparkles) or his splash
// into water, the lost-shell card and the respawn banner. Every frame is a
// pure function of the snapshot; knows nothing of how the scene was composed.
#pragma once

#include <cstdint>

#include "raster/framebuffer.hpp"
#include "draw/render_snapshot.hpp"

namespace pelko {

// Card units since the shell was lost (one unit is 1.75 s), stepped to
// 1/50 of a unit under pixel sync.
float card_time(uint16_t down_ticks, bool pixel_sync);
// How much of the play area the dissolve blacks out, 0 (nothing) .. 16 (all).
int32_t dissolve_level(const RenderSnapshot& snapshot, float t);
// Blacks the play-area pixels whose ordered-dither entry is below `level`.
void draw_dissolve(Framebuffer& fb, int32_t level);

// Everything over the scene while the hero is down or rising, at card time t.
void draw_lost_shell_sequence(Framebuffer& fb, const RenderSnapshot& snapshot, float t);

// The pieces, in the order the sequence draws them.
void draw_respawn_banner(Framebuffer& fb, const RenderSnapshot& snapshot);
void draw_last_moments(Framebuffer& fb, const RenderSnapshot& snapshot, float t);  // not a fall
void draw_splash(Framebuffer& fb, const RenderSnapshot& snapshot, float t);        // a fall
void draw_lost_shell_card(Framebuffer& fb, const RenderSnapshot& snapshot);

}  // namespace pelko
