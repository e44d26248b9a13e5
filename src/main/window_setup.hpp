// What the window's start-up decides from what the media library reports,
// without the library: where the window opens on a small screen.
#pragma once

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

}  // namespace pelko
