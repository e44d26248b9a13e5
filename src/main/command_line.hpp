// SPDX-License-Identifier: MIT
// The command line's decision: from the argument list to the one mode that
// runs and the values it runs with. A pure function: it reads no file, writes
// none, prints nothing and builds no game, so it can be checked on any
// argument list at all. cli.cpp carries the decision out.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/types.hpp"

namespace pelko {

// The flags that outlive parsing and steer the windowed run.
struct Options {
    bool smoke_test = false;
    bool gamepad_smoke_test = false;
    bool ending_smoke_test = false;
    bool show_title = true;
    bool fullscreen = false;  // "--fullscreen": the window opens in full screen
    friend bool operator==(const Options&, const Options&) = default;
};

// Every way a run can go, in the order of the cascade: the first that applies wins.
enum class Mode : uint8_t {
    DeveloperRefusal,  // "developer" or "--developer" anywhere: exit 1
    Help,
    MusicPreview,
    BossPreview,
    SnorkelPreview,
    EndingPreview,
    CampaignPreview,
    MotionPreview,
    DeathPreview,
    HoistPreview,
    WeatherPreview,
    RoomRefusal,  // "--room" with a missing or invalid value: exit 1
    SelfTest,
    TitlePreview,
    Snapshot,
    Windowed,
};

// The state the start game is built in, before "--lifo" and "--room" apply.
enum class StartState : uint8_t { Fresh, BossDemo, EndingDemo };

struct Decision {
    Mode mode = Mode::Windowed;
    // The start game: the snorkel preview, the snapshot and the window use it.
    StartState start = StartState::Fresh;
    bool lifo = false;
    std::optional<RoomId> room;  // the scene to warp to, when "--room" has a valid value
    // The framebuffer's pixel sync: the campaign, motion, death and title
    // previews, the snapshot and the window use it.
    bool pixel_sync = true;
    std::string path;        // the music preview's and the snapshot's file; empty otherwise
    bool occlusion = false;  // the snapshot's hero stands where scenery hides him
    Options options;         // the windowed run's flags
    friend bool operator==(const Decision&, const Decision&) = default;
};

inline constexpr std::string_view default_music_path = "artifacts/music-preview.wav";
inline constexpr std::string_view default_snapshot_path = "artifacts/orchard.bmp";

// Options are whole arguments, matched exactly and case-sensitively wherever
// they stand, the program path (the first argument) included; a value is the
// argument right after the option's first occurrence.
Decision decide(std::span<const std::string> args);

// The arguments after the program path that look like options (a "-" and at
// least one more character) but are none, and are not the value an option
// takes: each is ignored, with a warning.
std::vector<std::string> unknown_options(std::span<const std::string> args);

// The warning for one such argument, with a line end.
std::string unknown_option_warning(std::string_view argument);

// The value of "--room": digits with an optional single leading "+", below 30.
std::optional<RoomId> parse_room(std::string_view text);

// The text in double quotes with \\ \" \t \r \n escaped and other control
// characters written as \u{hex}.
std::string quoted_form(std::string_view text);

// "Error: " and the quoted text, with a line end: what the entry prints on failure.
std::string error_report(std::string_view text);

}  // namespace pelko
