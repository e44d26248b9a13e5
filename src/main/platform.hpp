// SPDX-License-Identifier: MIT
// The media-library side of the shell: the window, renderer and streaming
// texture, presenting a frame, and turning library events and the keyboard's
// state into the shell's plain values. The only shell code that sees SDL.
#pragma once

#include <SDL.h>

#include "raster/framebuffer.hpp"
#include "main/keyboard.hpp"
#include "main/shell.hpp"
#include "world/status.hpp"

namespace pelko {

// Each handle is null until created; the texture belongs to the renderer and
// the renderer to the window.
struct Display {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};

// After the video subsystem started: an error when the library fell back to a
// video driver that shows nothing and SDL_VIDEODRIVER did not ask for it.
Status check_video_driver();

// The scale-quality hint, then the window (the largest whole multiple of the
// picture up to three times that fits the display's usable area, centred, no
// smaller than the picture; in full screen at the desktop's resolution when
// `fullscreen`), the renderer with vertical sync, the 384 x 256 logical size
// with integer scaling and the streaming texture. On failure whatever was
// created is left in `display` for release_display.
Status create_display(Display& display, bool fullscreen);
// Texture, renderer, window: the reverse of creation.
void release_display(Display& display);
// Copies the frame into the texture and shows it; waits for the vertical
// refresh where the renderer does.
Status present(Display& display, const Framebuffer& fb);
// The refresh rate of the window's display in Hz, 0 when unknown.
int refresh_rate(const Display& display);
// Whether the window is minimised or hidden, so that nothing of it is on screen.
bool window_hidden(const Display& display);
// Between the window and full screen at the desktop's resolution; the mouse
// pointer is hidden in full screen, and leaving it gives back the window's
// earlier size. A desktop that refuses is reported on standard error and the
// game goes on as it was.
void toggle_fullscreen(Display& display);

// The library's last error text.
std::string sdl_error();

ShellEvent translate_event(const SDL_Event& event);
// Space and the main Enter key as the keyboard holds them now.
KeyLevels read_key_levels();

}  // namespace pelko
