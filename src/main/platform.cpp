// SPDX-License-Identifier: MIT
#include "main/platform.hpp"

#include <cstdio>
#include <cstdlib>

#include "main/keys.hpp"
#include "main/texture_copy.hpp"
#include "main/window_setup.hpp"
#include "sprites/icon.hpp"

namespace pelko {

// Each Key value must equal the library's key code, because translate_event casts the code
// straight to Key. A mismatch here stops the build instead of binding the wrong key.
static_assert(static_cast<int32_t>(Key::Tab) == SDLK_TAB);
static_assert(static_cast<int32_t>(Key::Return) == SDLK_RETURN);
static_assert(static_cast<int32_t>(Key::Escape) == SDLK_ESCAPE);
static_assert(static_cast<int32_t>(Key::Space) == SDLK_SPACE);
static_assert(static_cast<int32_t>(Key::Plus) == SDLK_PLUS);
static_assert(static_cast<int32_t>(Key::Minus) == SDLK_MINUS);
static_assert(static_cast<int32_t>(Key::Equals) == SDLK_EQUALS);
static_assert(static_cast<int32_t>(Key::A) == SDLK_a);
static_assert(static_cast<int32_t>(Key::C) == SDLK_c);
static_assert(static_cast<int32_t>(Key::D) == SDLK_d);
static_assert(static_cast<int32_t>(Key::H) == SDLK_h);
static_assert(static_cast<int32_t>(Key::M) == SDLK_m);
static_assert(static_cast<int32_t>(Key::P) == SDLK_p);
static_assert(static_cast<int32_t>(Key::R) == SDLK_r);
static_assert(static_cast<int32_t>(Key::S) == SDLK_s);
static_assert(static_cast<int32_t>(Key::W) == SDLK_w);
static_assert(static_cast<int32_t>(Key::F1) == SDLK_F1);
static_assert(static_cast<int32_t>(Key::F2) == SDLK_F2);
static_assert(static_cast<int32_t>(Key::F3) == SDLK_F3);
static_assert(static_cast<int32_t>(Key::F11) == SDLK_F11);
static_assert(static_cast<int32_t>(Key::Right) == SDLK_RIGHT);
static_assert(static_cast<int32_t>(Key::Left) == SDLK_LEFT);
static_assert(static_cast<int32_t>(Key::Down) == SDLK_DOWN);
static_assert(static_cast<int32_t>(Key::Up) == SDLK_UP);
static_assert(static_cast<int32_t>(Key::KeypadMinus) == SDLK_KP_MINUS);
static_assert(static_cast<int32_t>(Key::KeypadPlus) == SDLK_KP_PLUS);
static_assert(static_cast<int32_t>(Key::KeypadEnter) == SDLK_KP_ENTER);
static_assert(static_cast<int32_t>(Key::LeftShift) == SDLK_LSHIFT);
static_assert(static_cast<int32_t>(Key::RightShift) == SDLK_RSHIFT);

namespace {

// The prefix followed by the library's latest error text.
std::string with_prefix(std::string_view prefix) {
    return std::string(prefix) + sdl_error();
}

// Pelko himself, from his own frame in memory: the same pixels as the
// installed icon. Cosmetic, so a failure leaves the desktop's default icon.
void set_window_icon(SDL_Window* window) {
    // The surface wraps the icon's pixels without copying them, so icon must live until the
    // surface is freed below. The pitch is four bytes per 32-bit pixel.
    Icon icon = make_icon(window_icon_size);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), icon.size, icon.size, 32, icon.size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);  // copies the pixels
    SDL_FreeSurface(surface);
}

}  // namespace

// An empty string when the library gives no text.
std::string sdl_error() {
    const char* text = SDL_GetError();
    return text != nullptr ? std::string(text) : std::string();
}

Status check_video_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return std::string("No video driver is running");
    // Any refusal is judged from the running driver, the driver hint, and the DISPLAY and
    // WAYLAND_DISPLAY variables, any of the last three possibly null.
    if (auto refusal =
            unseen_driver_refusal(driver, SDL_GetHint(SDL_HINT_VIDEODRIVER), std::getenv("DISPLAY"),
                                  std::getenv("WAYLAND_DISPLAY"))) {
        return *refusal;
    }
    return success();
}

// Each failure returns at once, leaving whatever was already made in display for release_display
// to free. On success the window is shown last.
Status create_display(Display& display, bool fullscreen) {
    // Set before the texture is made, which is when the library reads this hint.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest-neighbour: sharp square pixels
    // The first display's usable area; where the library cannot tell, the
    // window opens at three times the picture, centred.
    ScreenArea area{.x = static_cast<int>(SDL_WINDOWPOS_CENTERED),
                    .y = static_cast<int>(SDL_WINDOWPOS_CENTERED),
                    .width = screen_width * largest_window_scale,
                    .height = screen_height * largest_window_scale};
    SDL_Rect usable{};
    // A failed query or an empty area keeps the centred default.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        area = first_window_area(
            {.x = usable.x, .y = usable.y, .width = usable.w, .height = usable.h});
    }
    // Hidden until the renderer is set up: the library may make the window
    // anew for its renderer, and a window shown meanwhile would flash up twice.
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    display.window =
        SDL_CreateWindow("Pelko - Marrowind", area.x, area.y, area.width, area.height, flags);
    if (display.window == nullptr) return with_prefix("SDL error: ");
    if (fullscreen) SDL_ShowCursor(SDL_DISABLE);
    set_window_icon(display.window);
    // An index of -1 takes the first renderer that supports the requested flags. With vertical
    // sync, SDL_RenderPresent waits for the refresh wherever the driver honours it.
    display.renderer = SDL_CreateRenderer(display.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (display.renderer == nullptr) return with_prefix("SDL error: ");
    // Smaller, the window would crop the strips above and below the scene. Set
    // after the renderer, whose new window would not have it.
    SDL_SetWindowMinimumSize(display.window, screen_width, screen_height);
    // The picture is scaled to the window through this fixed logical size, with bars where the
    // shapes of window and picture differ.
    if (SDL_RenderSetLogicalSize(display.renderer, screen_width, screen_height) != 0) {
        return with_prefix("SDL error: ");
    }
    // Only whole-number scale factors are used, so every picture pixel has the same size on
    // screen.
    if (SDL_RenderSetIntegerScale(display.renderer, SDL_TRUE) != 0) return sdl_error();
    // A streaming texture of exactly the framebuffer's size, rewritten on every present.
    display.texture = SDL_CreateTexture(display.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, screen_width, screen_height);
    if (display.texture == nullptr) return with_prefix("SDL error: ");
    SDL_ShowWindow(display.window);
    return success();
}

// Destroys the pieces in reverse order of creation, skipping any that were never made, then resets
// the handles so that a second call does nothing.
void release_display(Display& display) {
    if (display.texture != nullptr) SDL_DestroyTexture(display.texture);
    if (display.renderer != nullptr) SDL_DestroyRenderer(display.renderer);
    if (display.window != nullptr) SDL_DestroyWindow(display.window);
    display = Display{};
}

Status present(Display& display, const Framebuffer& fb) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(display.texture, nullptr, &pixels, &pitch) != 0) return sdl_error();
    // The texture's rows can be longer than the picture's, so the copy steps by the pitch that the
    // lock returned.
    copy_opaque_rows(fb.pixels, screen_width, screen_height, static_cast<std::byte*>(pixels),
                     pitch);
    SDL_UnlockTexture(display.texture);
    if (SDL_RenderClear(display.renderer) != 0) {
        std::fprintf(stderr, "Could not clear: %s\n", sdl_error().c_str());
        std::abort();
    }
    if (SDL_RenderCopy(display.renderer, display.texture, nullptr, nullptr) != 0) {
        return sdl_error();
    }
    // With the vertical sync renderer, this is where the pass may wait. pacing_sleep_nanoseconds
    // judges from that wait whether to sleep.
    SDL_RenderPresent(display.renderer);
    return success();
}

int refresh_rate(const Display& display) {
    // The desktop mode of the window's display: cached by the library, cheap every pass.
    const int index = SDL_GetWindowDisplayIndex(display.window);
    SDL_DisplayMode mode{};
    // Returns 0 when the display or its mode cannot be read. The library also reports 0 for an
    // unknown rate, and pacing then falls back to 60 Hz.
    if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool window_hidden(const Display& display) {
    // True for minimised windows as well as hidden ones.
    return (SDL_GetWindowFlags(display.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void toggle_fullscreen(Display& display) {
    // The full-screen bit is also set in desktop full screen, so this tells whether either kind is
    // on.
    const bool full = (SDL_GetWindowFlags(display.window) & SDL_WINDOW_FULLSCREEN) != 0;
    // On failure the window and the cursor stay as they were, and only a message is printed.
    if (SDL_SetWindowFullscreen(display.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        std::fprintf(stderr, "Full screen unavailable: %s\n", sdl_error().c_str());
        return;
    }
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
}

ShellEvent translate_event(const SDL_Event& event) {
    // Quit, focus changes and key presses and releases become shell events; any other event gives
    // a default ShellEvent.
    switch (event.type) {
        case SDL_QUIT:
            return {.kind = EventKind::Quit};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                return {.kind = EventKind::FocusGained};
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                return {.kind = EventKind::FocusLost};
            }
            break;
        case SDL_KEYDOWN:
            // The library's key code is cast unchanged, as the checks above allow; either Alt key
            // sets alt.
            return {.kind = EventKind::KeyDown,
                    .key = static_cast<Key>(event.key.keysym.sym),
                    .repeat = event.key.repeat != 0,
                    .alt = (event.key.keysym.mod & KMOD_ALT) != 0};
        case SDL_KEYUP:
            return {.kind = EventKind::KeyUp, .key = static_cast<Key>(event.key.keysym.sym)};
        default:
            break;
    }
    return {};
}

KeyLevels read_key_levels() {
    int count = 0;
    // Reads the live state by scancode, the key's position, not by key code. The bounds test
    // guards against a null or short array.
    const Uint8* state = SDL_GetKeyboardState(&count);
    const auto down = [&](SDL_Scancode code) {
        return state != nullptr && code < count && state[code] != 0;
    };
    return {.space = down(SDL_SCANCODE_SPACE), .enter = down(SDL_SCANCODE_RETURN)};
}

}  // namespace pelko
