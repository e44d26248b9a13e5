// SPDX-License-Identifier: MIT
// What the window's start-up decides from what the media library reports,
// without the library: where the window opens on a small screen, and whether
// the video driver it found shows anything to a player.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelko {

// A rectangle of the desktop, in screen pixels.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

// The window opens at most at three times the picture.
inline constexpr int largest_window_scale = 3;

// Where the window opens on a display whose usable area (the desktop without
// its panels and docks) is `usable`: the largest whole multiple of the
// 384 x 256 picture, at most three times, that fits the area, and at least
// once; centred in the area.
ScreenArea first_window_area(const ScreenArea& usable);

// The video drivers of the media library that show nothing to a player.
bool unseen_driver(std::string_view driver);

// The error that ends the run when the library found only a driver that shows
// nothing and the person did not ask for it; nothing when the driver shows
// the game or was asked for. `requested` is the SDL_VIDEODRIVER setting (a
// comma-separated list of names, or null); `display` and `wayland_display`
// the environment's DISPLAY and WAYLAND_DISPLAY (or null), named in the text.
std::optional<std::string> unseen_driver_refusal(std::string_view driver, const char* requested,
                                                 const char* display, const char* wayland_display);

}  // namespace pelko
