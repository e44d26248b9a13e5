// SPDX-License-Identifier: MIT
// The shell: the screen flow (title, play, ending), the overlays over play,
// what each key does on each screen, and the time stepping of one main-loop
// pass. Plain code without the media library: the platform layer turns window
// events into ShellEvents and feeds passes in; tests do the same.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "audio/audio_cells.hpp"
#include "draw/frame_memory.hpp"
#include "draw/play_frame.hpp"
#include "main/cli.hpp"
#include "main/keyboard.hpp"
#include "main/second_press.hpp"
#include "raster/framebuffer.hpp"
#include "sim/game.hpp"
#include "world/pad_context.hpp"

namespace pelko {

enum class Screen : uint8_t { Title = 0, Play = 1, Ending = 2 };

// The ending clock, in seconds since the ending began.
inline constexpr float ending_earliest_skip = 1.0f;
inline constexpr float credits_start = 18.0f;
inline constexpr float credits_end = 476.0f / 9.0f;         // 52.888889
inline constexpr float ending_clock_stop = 1556.0f / 9.0f;  // 172.88889
inline constexpr int story_chapters = 3;
inline constexpr uint8_t max_music_volume = 100;  // percent
inline constexpr uint8_t volume_step = 5;         // percent

struct Shell {
    Game game;
    std::unique_ptr<Framebuffer> framebuffer;
    FrameMemory frame_memory;           // beside the framebuffer: what play frames keep
    std::shared_ptr<AudioCells> audio;  // shared with the mixer on the audio thread

    Screen screen = Screen::Title;
    // On top: help over play or the controls page on the title screen; the map
    // or the journal over play.
    Overlay overlay = Overlay::None;
    // Help stays open under the map or the journal and shows again when they close.
    bool help_beneath = false;
    bool pad_in_use = false;  // a controller is in use: its own hint line and guide are drawn
    bool paused = false;      // play or ending
    int story_page = 0;       // 0 <= story_page < story_chapters
    float title_time = 0.0f;  // seconds on the title screen; drives its animation
    std::optional<float> ending_time;  // seconds; present only on the ending screen
    float tick_accumulator = 0.0f;     // seconds of play not yet simulated
    uint64_t frame_count = 0;          // frames presented so far
    KeyboardState keyboard;
    std::vector<SoundCue> outgoing_cues;  // raised by the shell itself, sent before the game's
    // Seconds of real time since the window opened, uncapped: the main loop
    // sets it at the start of each pass. Only the second-press rule reads it.
    double real_time = 0.0;
    SecondPress second_press;  // the quit or start-over question standing in play
};

Shell start_shell(WindowedStart start, std::shared_ptr<AudioCells> audio);

// Only in free play does the simulation advance: play with no overlay and no pause.
bool free_play(const Shell& shell);

// A window-system event as the shell sees it.
enum class EventKind : uint8_t { Other = 0, Quit, FocusGained, FocusLost, KeyDown, KeyUp };
struct ShellEvent {
    EventKind kind = EventKind::Other;
    Key key = Key::Unknown;
    bool repeat = false;    // an auto-repeated key press
    bool from_pad = false;  // a key press the gamepad stands in for
    bool alt = false;       // an Alt key was held with the press
};

struct EventsOutcome {
    bool quit = false;       // a quit request, or Esc with nothing left to close
    bool reset_pad = false;  // a pad press acted outside free play: the pad must come to rest
    bool toggle_fullscreen = false;  // F11 or Alt+Enter, an odd number of times
};

// Handles the events in order; stops at the first that ends the run.
EventsOutcome handle_events(Shell& shell, std::span<const ShellEvent> events);

using TickFunction = std::function<void(Game&, const Actions&)>;

// The clocks and the simulation for one pass of `step` seconds: the title
// clock, the pass's actions, the ticks, the entry into the ending and the
// ending clock.
void advance(Shell& shell, float step, const KeyLevels& keys, const PadLevels& pad,
             const TickFunction& tick_function = tick);

// The audio of one pass: stores the ducking cell and returns every cue to
// send, in order, leaving none behind.
std::vector<SoundCue> take_cues(Shell& shell);

// Draws the current screen, then the map or the journal when open, then in
// play the standing quit or start-over question.
void draw_screen(Shell& shell);

// Music volume in steps of 5 within 0..100; a stored value above 100 counts
// as 100. Both return the new value.
uint8_t volume_up(std::atomic<uint8_t>& cell);
uint8_t volume_down(std::atomic<uint8_t>& cell);
void toggle_mute(std::atomic<uint8_t>& cell);

// For the gamepad: the active pad was unplugged.
void on_pad_disconnected(Shell& shell);
// For the gamepad: the pad direction turns the journal pages when it changes.
void turn_story_page_by_pad(Shell& shell, Facing before, Facing after);
// For the gamepad: which screen the pad buttons act on.
PadContext pad_context(const Shell& shell);

}  // namespace pelko
