// SPDX-License-Identifier: MIT
// Sections: start and free play; volume and mute; the screens' keys; events;
// time stepping; audio and drawing; gamepad seams.
#include "main/shell.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "draw/overlays.hpp"
#include "draw/play_frame.hpp"
#include "ending/ending.hpp"
#include "main/frame_timing.hpp"
#include "main/key_tables.hpp"
#include "title/title.hpp"

namespace pelko {

// ---- Start and free play ----

Shell start_shell(WindowedStart start, std::shared_ptr<AudioCells> audio) {
    Shell shell;
    shell.game = std::move(start.game);
    shell.framebuffer = std::move(start.framebuffer);
    shell.frame_memory = std::move(start.frame_memory);
    shell.audio = std::move(audio);
    shell.screen = start.options.show_title ? Screen::Title : Screen::Play;
    return shell;
}

bool free_play(const Shell& shell) {
    return shell.screen == Screen::Play && !shell.paused && shell.overlay == Overlay::None;
}

// ---- Volume and mute ----

namespace {

// Up: v + 5, at most 100. Down: v - 5, or 0 below 6. A stored value above 104
// comes out as 100 either way.
uint8_t stepped_volume(uint8_t volume, bool up) {
    const int v = volume;
    if (!up && v < volume_step + 1) return 0;
    return static_cast<uint8_t>(
        std::min(up ? v + volume_step : v - volume_step, int{max_music_volume}));
}

uint8_t change_volume(std::atomic<uint8_t>& cell, bool up) {
    uint8_t old = cell.load(std::memory_order_relaxed);
    uint8_t next = stepped_volume(old, up);
    while (!cell.compare_exchange_weak(old, next, std::memory_order_relaxed)) {
        next = stepped_volume(old, up);
    }
    return next;
}

}  // namespace

uint8_t volume_up(std::atomic<uint8_t>& cell) {
    return change_volume(cell, true);
}

uint8_t volume_down(std::atomic<uint8_t>& cell) {
    return change_volume(cell, false);
}

void toggle_mute(std::atomic<uint8_t>& cell) {
    cell.fetch_xor(1, std::memory_order_relaxed);
}

// ---- The screens' keys ----

namespace {

void close_overlays(Shell& shell) {
    shell.overlay = Overlay::None;
    shell.help_beneath = false;
}

bool page_open(const Shell& shell) {
    return shell.overlay == Overlay::Map || shell.overlay == Overlay::Journal;
}

// Closes the overlay on top: help shows again if it lay under the page.
void close_top_overlay(Shell& shell) {
    shell.overlay = page_open(shell) && shell.help_beneath ? Overlay::Help : Overlay::None;
    shell.help_beneath = false;
}

// H: help opens or closes, under the map or the journal if one is open.
void toggle_help(Shell& shell) {
    if (page_open(shell)) {
        shell.help_beneath = !shell.help_beneath;
    } else {
        shell.overlay = shell.overlay == Overlay::Help ? Overlay::None : Overlay::Help;
    }
}

// F1 and F3: the map or the journal, each replacing the other; help stays under it.
void toggle_page(Shell& shell, Overlay page) {
    if (shell.overlay == page) {
        close_top_overlay(shell);
        return;
    }
    shell.help_beneath = shell.overlay == Overlay::Help || (page_open(shell) && shell.help_beneath);
    shell.overlay = page;
}

// A fresh game keeps only which end of the satchel is selected.
void replace_game(Shell& shell) {
    Game fresh;
    fresh.lifo = shell.game.lifo;
    shell.game = std::move(fresh);
}

void enter_play_from_title(Shell& shell) {
    shell.screen = Screen::Play;
    clear_input(shell.keyboard);
    shell.outgoing_cues.push_back(SoundCue::Rise);
    shell.tick_accumulator = 0.0f;
    shell.keyboard.jump_latch = true;  // the start key must not also jump
    shell.paused = false;
    close_overlays(shell);
}

void restart_from_ending(Shell& shell, Screen to) {
    replace_game(shell);
    shell.screen = to;
    shell.ending_time.reset();
    shell.title_time = 0.0f;
    clear_input(shell.keyboard);
    shell.keyboard.jump_latch = true;
    shell.paused = false;
    shell.tick_accumulator = 0.0f;
}

void enter_ending(Shell& shell) {
    shell.screen = Screen::Ending;
    shell.second_press = {};
    shell.ending_time = 0.0f;
    close_overlays(shell);
    clear_input(shell.keyboard);
    shell.tick_accumulator = 0.0f;
}

// Forward through the ending: the rescue to the credits, the credits to their end.
void skip_ending(float& ending_time) {
    if (ending_time >= credits_start) {
        ending_time = credits_end;
    } else if (ending_time >= ending_earliest_skip) {
        ending_time = credits_start;
    }
}

void turn_story_page(Shell& shell, int by) {
    shell.story_page = (shell.story_page + by) % story_chapters;
}

void change_volume_from_key(Shell& shell, bool up) {
    const uint8_t volume =
        up ? volume_up(shell.audio->music_volume) : volume_down(shell.audio->music_volume);
    if (shell.screen == Screen::Play) {
        shell.game.set_message("MUSIC VOLUME: " + std::to_string(volume) + "%");
    }
}

void toggle_pixel_sync(Shell& shell) {
    FrameMemory& memory = shell.frame_memory;
    memory.set_pixel_sync(!memory.pixel_sync);
    if (shell.screen == Screen::Play) {
        shell.game.set_message(memory.pixel_sync ? "SPECCY PIXEL SYNC: ON"
                                                 : "SPECCY PIXEL SYNC: OFF");
    }
}

std::span<const KeyBinding> keys_of(Screen screen) {
    switch (screen) {
        case Screen::Title:
            return title_keys;
        case Screen::Ending:
            return ending_keys;
        case Screen::Play:
            break;
    }
    return play_keys;
}

enum class Flow : uint8_t { Continue, Quit };

// What a command would throw away in play, and so asks about first: Esc with
// nothing left to close quits, R starts over. Other screens ask nothing.
Guarded guarded_action(const Shell& shell, Command command) {
    if (shell.screen != Screen::Play) return Guarded::None;
    if (command == Command::Reset) return Guarded::StartOver;
    if (command == Command::CloseOverlayOrQuit && shell.overlay == Overlay::None) {
        return Guarded::Quit;
    }
    return Guarded::None;
}

// F11 or Alt+Enter, on every screen: the window and full screen in turn.
bool fullscreen_key(const ShellEvent& event) {
    return event.key == Key::F11 || (event.key == Key::Return && event.alt);
}

Flow run_command(Shell& shell, Command command, Key key) {
    KeyboardState& keyboard = shell.keyboard;
    switch (command) {
        case Command::None:
            break;
        case Command::Start:
            enter_play_from_title(shell);
            break;
        case Command::CloseGuideOrQuit:
            if (shell.overlay != Overlay::Help) return Flow::Quit;
            close_overlays(shell);
            break;
        case Command::ToggleHelp:
            toggle_help(shell);
            break;
        case Command::ToggleMute:
            toggle_mute(shell.audio->muted);
            break;
        case Command::VolumeUp:
        case Command::VolumeDown:
            change_volume_from_key(shell, command == Command::VolumeUp);
            break;
        case Command::TogglePixelSync:
            toggle_pixel_sync(shell);
            break;
        case Command::Skip:
            if (*shell.ending_time < credits_end) skip_ending(*shell.ending_time);
            break;
        case Command::SkipOrTitle:
            if (*shell.ending_time < credits_end) {
                skip_ending(*shell.ending_time);
            } else {
                restart_from_ending(shell, Screen::Title);
            }
            break;
        case Command::ReplayCredits:
            shell.ending_time = credits_start;
            break;
        case Command::RestartToTitle:
            restart_from_ending(shell, Screen::Title);
            break;
        case Command::RestartToPlay:
            restart_from_ending(shell, Screen::Play);
            break;
        case Command::TogglePause:
            shell.paused = !shell.paused;
            break;
        case Command::Move:
            // While the journal is open the Left and Right arrows turn its pages.
            if (shell.overlay == Overlay::Journal && key == Key::Right) {
                turn_story_page(shell, 1);
            } else if (shell.overlay == Overlay::Journal && key == Key::Left) {
                turn_story_page(shell, story_chapters - 1);
            } else {
                hold_direction(keyboard, key);
            }
            break;
        case Command::Jump:
            keyboard.pending_jump = true;
            break;
        case Command::Use:
            keyboard.pending_use = true;
            break;
        case Command::Rotate:
            keyboard.pending_rotate = true;
            break;
        case Command::ToggleMap:
            toggle_page(shell, Overlay::Map);
            break;
        case Command::ToggleStory:
            toggle_page(shell, Overlay::Journal);
            break;
        case Command::Reset:
            replace_game(shell);
            break;
        case Command::CloseOverlayOrQuit:
            if (shell.overlay == Overlay::None) return Flow::Quit;
            close_top_overlay(shell);
            break;
    }
    return Flow::Continue;
}

}  // namespace

// ---- Events ----

EventsOutcome handle_events(Shell& shell, std::span<const ShellEvent> events) {
    EventsOutcome outcome;
    for (const ShellEvent& event : events) {
        switch (event.kind) {
            case EventKind::Quit:
                outcome.quit = true;
                return outcome;
            case EventKind::FocusLost:
                clear_input(shell.keyboard);
                shell.paused = true;
                break;
            case EventKind::KeyUp:
                release_key(shell.keyboard, event.key);
                break;
            case EventKind::KeyDown: {
                if (event.repeat || event.key == Key::Unknown) break;
                if (fullscreen_key(event)) {
                    shell.second_press = {};
                    outcome.toggle_fullscreen = !outcome.toggle_fullscreen;
                    break;
                }
                if (event.from_pad && !free_play(shell)) {
                    // A pad button that worked a menu must not carry on into play.
                    outcome.reset_pad = true;
                    shell.keyboard.jump_latch = true;
                }
                const Command command = command_for(keys_of(shell.screen), event.key);
                const Guarded guarded = guarded_action(shell, command);
                const PressDecision decision =
                    key_pressed(shell.second_press, guarded, shell.real_time);
                shell.second_press = decision.next;
                if (guarded != Guarded::None && !decision.act) {
                    // Asked, not yet done. The question takes the message bar's
                    // place, and the message it covers does not come back when
                    // the question lapses.
                    shell.game.message_timer = 0.0f;
                    break;
                }
                if (run_command(shell, command, event.key) == Flow::Quit) {
                    outcome.quit = true;
                    return outcome;
                }
                break;
            }
            case EventKind::FocusGained:  // the gamepad's concern
            case EventKind::Other:
                break;
        }
    }
    return outcome;
}

// ---- Time stepping ----

void advance(Shell& shell, float step, const KeyLevels& keys, const PadLevels& pad,
             const TickFunction& tick_function) {
    if (shell.screen == Screen::Title) shell.title_time += step;

    KeyboardState& keyboard = shell.keyboard;
    if (shell.game.life != LifeState::Alive) {
        // Presses made while Pelko is lost are not kept for his return, and a
        // jump key held through the sequence must come up before he jumps again.
        drop_presses(keyboard);
        keyboard.jump_latch = true;
    }
    PassLevels levels = build_actions(keyboard, keys, pad);
    if (free_play(shell)) {
        shell.tick_accumulator += step;
    } else {
        // Time outside free play is never caught up, and presses made there are dropped.
        levels = PassLevels{};
        drop_presses(keyboard);
        shell.tick_accumulator = 0.0f;
    }

    for (int ticks = 0; ticks < max_ticks_per_pass && shell.tick_accumulator >= tick_seconds;
         ++ticks) {
        // Only the first tick of a pass sees the presses; a pass with no tick keeps them.
        const Actions actions{
            .jump_pressed = keyboard.pending_jump,
            .jump_held = levels.jump_held,
            .use_pressed = keyboard.pending_use,
            .rotate_pressed = keyboard.pending_rotate,
            .direction = levels.direction,
        };
        drop_presses(keyboard);
        tick_function(shell.game, actions);
        shell.tick_accumulator -= tick_seconds;
    }
    // Time beyond a pass's twelve ticks is not caught up, as after a stall:
    // what waits for the next pass stays under one tick.
    if (shell.tick_accumulator >= tick_seconds) {
        shell.tick_accumulator = std::nextafter(tick_seconds, 0.0f);
    }

    if (shell.screen != Screen::Ending && shell.game.finished) enter_ending(shell);

    if (shell.screen == Screen::Ending && !shell.paused) {
        shell.ending_time = std::min(*shell.ending_time + step, ending_clock_stop);
    }
}

// ---- Audio and drawing ----

std::vector<SoundCue> take_cues(Shell& shell) {
    shell.audio->music_ducked.store(shell.game.life != LifeState::Alive ? 1 : 0,
                                    std::memory_order_relaxed);
    std::vector<SoundCue> cues = std::move(shell.outgoing_cues);
    cues.insert(cues.end(), shell.game.cues.begin(), shell.game.cues.end());
    shell.outgoing_cues.clear();
    shell.game.cues.clear();
    return cues;
}

void draw_screen(Shell& shell) {
    Framebuffer& fb = *shell.framebuffer;
    switch (shell.screen) {
        case Screen::Title:
            // With a pad in use its own guide stands in for the keyboard's.
            draw_title(fb, shell.title_time, shell.overlay == Overlay::Help && !shell.pad_in_use,
                       shell.audio->music_volume.load(std::memory_order_relaxed),
                       shell.audio->muted.load(std::memory_order_relaxed) != 0);
            break;
        case Screen::Ending:
            draw_ending(fb, shell.game, *shell.ending_time, shell.paused);
            break;
        case Screen::Play:
            draw_play_frame(fb, shell.frame_memory, shell.game,
                            {.overlay = shell.overlay,
                             .paused = shell.paused,
                             .use_key = shell.pad_in_use ? UseKey::PadB : UseKey::Enter});
            break;
    }
    if (shell.overlay == Overlay::Map) draw_world_map(fb, shell.game);
    if (shell.overlay == Overlay::Journal) draw_journal(fb, shell.game, shell.story_page);
    if (shell.screen == Screen::Play) {
        const Guarded asked = standing_question(shell.second_press, shell.real_time);
        if (asked != Guarded::None) draw_question_line(fb, question_text(asked));
    }
}

// ---- Gamepad seams ----

void on_pad_disconnected(Shell& shell) {
    clear_input(shell.keyboard);
    shell.paused = true;
    shell.game.set_message("GAMEPAD DISCONNECTED. GAME PAUSED.");
}

void turn_story_page_by_pad(Shell& shell, Facing before, Facing after) {
    if (shell.overlay != Overlay::Journal || after == Facing::None || after == before) return;
    if (after == Facing::Right) turn_story_page(shell, 1);
    if (after == Facing::Left) turn_story_page(shell, story_chapters - 1);
}

PadContext pad_context(const Shell& shell) {
    if (shell.screen == Screen::Title)
        return shell.overlay == Overlay::Help ? PadContext::TitleControls : PadContext::Title;
    if (shell.screen == Screen::Ending)
        return *shell.ending_time < credits_end ? PadContext::Ending : PadContext::EndingDone;
    switch (shell.overlay) {
        case Overlay::Journal:
            return PadContext::Story;
        case Overlay::Map:
            return PadContext::Map;
        case Overlay::Help:
            return PadContext::Help;
        case Overlay::None:
            break;
    }
    return shell.paused ? PadContext::Paused : PadContext::Play;
}

}  // namespace pelko
