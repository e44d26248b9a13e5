// SPDX-License-Identifier: MIT
#include "main/window_setup.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "raster/framebuffer.hpp"

namespace pelko {

ScreenArea first_window_area(const ScreenArea& usable) {
    // The scale is how many whole pictures fit both across and down, kept between 1 and
    // largest_window_scale; with a 384 x 256 picture, a 1920 x 1050 area gives min(5, 4) = 4,
    // clamped to 3.
    const int scale =
        std::clamp(std::min(usable.width / screen_width, usable.height / screen_height), 1,
                   largest_window_scale);
    const int width = screen_width * scale;
    const int height = screen_height * scale;
    // When even one picture is larger than the area, max(0, ...) puts the window at the area's
    // top-left corner instead of a negative offset.
    return {.x = usable.x + std::max(0, (usable.width - width) / 2),
            .y = usable.y + std::max(0, (usable.height - height) / 2),
            .width = width,
            .height = height};
}

namespace {

bool same_name(std::string_view a, std::string_view b) {
    // Names match only at equal length, byte by byte and ignoring case; each byte goes through
    // unsigned char because std::tolower is undefined for other negative values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Whether the comma-separated list names the driver, as the library matches names.
bool names_driver(std::string_view list, std::string_view driver) {
    while (!list.empty()) {
        // With no comma left, find returns npos and substr takes the rest, so the last name is
        // compared too.
        const std::size_t comma = list.find(',');
        if (same_name(list.substr(0, comma), driver)) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

std::string setting(const char* value) {
    // A null setting and an empty one both read "not set" in the message.
    return value != nullptr && *value != '\0' ? std::string(value) : std::string("not set");
}

}  // namespace

bool unseen_driver(std::string_view driver) {
    // "evdev" is the dummy driver that reads the console's input devices.
    constexpr std::array<std::string_view, 3> unseen{"offscreen", "dummy", "evdev"};
    return std::any_of(unseen.begin(), unseen.end(),
                       [&](std::string_view name) { return same_name(name, driver); });
}

std::optional<std::string> unseen_driver_refusal(std::string_view driver, const char* requested,
                                                 const char* display, const char* wayland_display) {
    if (!unseen_driver(driver)) return std::nullopt;
    // A driver the person named in SDL_VIDEODRIVER passes, so running unseen on purpose still
    // works.
    if (requested != nullptr && names_driver(requested, driver)) return std::nullopt;
    const std::string name(driver);
    return "No display to show the game on (DISPLAY " + setting(display) + ", WAYLAND_DISPLAY " +
           setting(wayland_display) + "): the media library fell back to its " + name +
           " video driver, which shows nothing. SDL_VIDEODRIVER=" + name +
           " runs the game unseen on purpose";
}

}  // namespace pelko
