#include "main/window_setup.hpp"

#include <algorithm>

#include "draw/framebuffer.hpp"

namespace pelko {

ScreenArea first_window_area(const ScreenArea& usable) {
    const int scale =
        std::clamp(std::min(usable.width / screen_width, usable.height / screen_height), 1,
                   largest_window_scale);
    const int width = screen_width * scale;
    const int height = screen_height * scale;
    return {.x = usable.x + std::max(0, (usable.width - width) / 2),
            .y = usable.y + std::max(0, (usable.height - height) / 2),
            .width = width,
            .height = height};
}

}  // namespace pelko
