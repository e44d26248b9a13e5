// SPDX-License-Identifier: MIT
#include "title/title.hpp"

#include <cmath>

#include "raster/projection.hpp"
#include "title/title_parts.hpp"
#include "world/maths.hpp"

namespace pelko {

TitleClock title_clock(float title_time) {
    TitleClock clock;
    // Single precision on purpose: 12 x (n / 12) gives n back exactly in float
    // for every frame the preview asks for, where double would give n - 1 for
    // a third of them.
    clock.frame = std::max<int64_t>(0, trunc_pixel(std::floor(12.0f * title_time)));
    clock.time = static_cast<float>(clock.frame) / 12.0f;
    clock.bell_swing = 2 * trunc_pixel(std::round(sin_of(1.8f * clock.time)));
    clock.spider_drop = trunc_pixel(8.0f * sin_of(1.3f * clock.time) + 8.0f);
    clock.water_step = clock.frame / 2;
    return clock;
}

std::string music_setting_text(int music_volume, bool muted) {
    return "MUSIC " + (muted ? std::string("OFF") : std::to_string(music_volume) + "%");
}

// Later pieces cover earlier ones.
void draw_title(Framebuffer& fb, float title_time, bool guide_shown, int music_volume, bool muted) {
    using namespace title;
    const TitleClock clock = title_clock(title_time);
    clear_screen(fb);
    screen_frame(fb);
    corner_stripes(fb);
    tagline(fb);
    starfield(fb, clock);
    extruded_logo(fb);
    logo_glint(fb, clock);
    marrowind_banner(fb);
    crescent_moon(fb);
    hills(fb);
    tower_roof(fb);
    bell_tower(fb);
    cottages(fb);
    rock(fb);
    sea_shimmer(fb, clock);
    grass_and_tree(fb);
    spider(fb, clock);
    hero_with_shadow(fb);
    golden_bell(fb, clock);
    bell_twinkles(fb, clock);
    bottom_panel(fb, clock, music_volume, muted);
    if (guide_shown) controls_guide(fb);
}

}  // namespace pelko
