// SPDX-License-Identifier: MIT
// The title screen: the night illustration, the logo, the bottom panel and the
// controls page, drawn from the title clock alone. Keeps no state; knows
// nothing of keys or of the shell that advances the clock.
#pragma once

#include <cstdint>
#include <string>

#include "raster/framebuffer.hpp"

namespace pelko {

// The animation values of one title frame; the title moves in 12 steps a second.
struct TitleClock {
    int64_t frame = 0;        // F = floor(12 x title time)
    float time = 0.0f;        // F / 12, seconds: every motion reads this, not the raw time
    int32_t bell_swing = 0;   // -2, 0 or +2 pixels
    int32_t spider_drop = 0;  // 0..16 pixels below the thread's top
    int64_t water_step = 0;   // F div 2: the sea shimmers at 6 steps a second
};
TitleClock title_clock(float title_time);

// "MUSIC OFF" when muted, else "MUSIC {volume}%".
std::string music_setting_text(int music_volume, bool muted);

// The big leaning "PELKO": each set font pixel becomes an 8 x 8 block, letters
// 48 pixels apart, leaning right 2 pixels per glyph row.
void draw_logo(Framebuffer& fb, int32_t x, int32_t y, uint32_t colour);

// The whole screen; guide_shown adds the controls page over the middle.
void draw_title(Framebuffer& fb, float title_time, bool guide_shown, int music_volume, bool muted);

}  // namespace pelko
