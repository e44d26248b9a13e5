// The title screen, drawn from the title clock alone.
#pragma once

#include "draw/framebuffer.hpp"

namespace pelko {

void draw_title(Framebuffer& fb, float title_time, bool guide_shown, int music_volume, bool muted);

}  // namespace pelko
