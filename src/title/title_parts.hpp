// SPDX-License-Identifier: MIT
// The title screen's pieces, one function per landmark, shared by the files
// of this folder only; each draws from the clock and nothing else.
#pragma once

#include <cstdint>

#include "raster/framebuffer.hpp"
#include "raster/palette.hpp"
#include "title/title.hpp"

namespace pelko::title {

using namespace palette;  // black, blue, red, yellow, green, cyan, magenta, white

// A one-pixel plus sign with arms of 2: how stars twinkle.
void plus_sign(Framebuffer& fb, int32_t x, int32_t y, uint32_t colour);

// The sky and the lettering (title_sky.cpp), in drawing order.
void screen_frame(Framebuffer& fb);
void corner_stripes(Framebuffer& fb);
void tagline(Framebuffer& fb);
void starfield(Framebuffer& fb, const TitleClock& clock);
void extruded_logo(Framebuffer& fb);
void logo_glint(Framebuffer& fb, const TitleClock& clock);
void marrowind_banner(Framebuffer& fb);
void crescent_moon(Framebuffer& fb);

// The valley below (title_valley.cpp), in drawing order.
void hills(Framebuffer& fb);
void tower_roof(Framebuffer& fb);
void bell_tower(Framebuffer& fb);
void cottages(Framebuffer& fb);
void rock(Framebuffer& fb);
void sea_shimmer(Framebuffer& fb, const TitleClock& clock);
void grass_and_tree(Framebuffer& fb);
void spider(Framebuffer& fb, const TitleClock& clock);
void hero_with_shadow(Framebuffer& fb);
void golden_bell(Framebuffer& fb, const TitleClock& clock);
void bell_twinkles(Framebuffer& fb, const TitleClock& clock);

// The writing over the picture (title_panel.cpp).
void bottom_panel(Framebuffer& fb, const TitleClock& clock, int music_volume, bool muted);
void controls_guide(Framebuffer& fb);

}  // namespace pelko::title
