// SPDX-License-Identifier: MIT
// The windowed game's presentation and nothing else: the same window,
// renderer, texture, frame copy, present and pacing as the game's main loop,
// showing a blank frame. tools/window_cpu_ratio.sh weighs the game's CPU time
// against this loop's. Runs until asked to quit (SIGTERM, or the window's close).
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "raster/framebuffer.hpp"
#include "main/frame_timing.hpp"
#include "main/platform.hpp"

int main() {
    using Clock = std::chrono::steady_clock;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    pelko::Display display;
    if (pelko::Status error = pelko::create_display(display, /*fullscreen=*/false)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        pelko::release_display(display);
        SDL_Quit();
        return 1;
    }
    const auto fb = std::make_unique<pelko::Framebuffer>();
    Clock::time_point last_present = Clock::now();
    for (bool quit = false; !quit;) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) quit |= event.type == SDL_QUIT;
        if (pelko::Status error = pelko::present(display, *fb)) {
            std::fprintf(stderr, "%s\n", error->c_str());
            break;
        }
        const Clock::time_point presented = Clock::now();
        const auto frame =
            std::chrono::duration_cast<std::chrono::nanoseconds>(presented - last_present).count();
        const int64_t rest = pelko::pacing_sleep_nanoseconds(frame, pelko::refresh_rate(display));
        if (rest > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(rest));
        last_present = Clock::now();
    }
    pelko::release_display(display);
    SDL_Quit();
    return 0;
}
