// SPDX-License-Identifier: MIT
// The belfry duel and the storm coast drawn from live state: the duel's floor
// markings, the wizard with his wards, the duel's status bar, and the rain,
// storm cloud and lightning. Each does nothing outside its scenes.
#pragma once

#include "raster/framebuffer.hpp"
#include "draw/render_snapshot.hpp"

namespace pelko {

void draw_boss_floor(Framebuffer& fb, const RenderSnapshot& snapshot);  // scene 29
void draw_wizard(Framebuffer& fb, const RenderSnapshot& snapshot);      // scene 29
void draw_boss_bar(Framebuffer& fb, const RenderSnapshot& snapshot);    // scene 29
void draw_weather(Framebuffer& fb, const RenderSnapshot& snapshot);     // scenes 26 and 27

}  // namespace pelko
