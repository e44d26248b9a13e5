// The command line: the fixed cascade of modes, the option rules, the start
// states that options impose, and the error report. No SDL: the windowed run
// is handed back to the entry as a WindowedStart.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "draw/framebuffer.hpp"
#include "sim/game.hpp"
#include "world/status.hpp"

namespace pelko {

// The flags that outlive parsing and steer the windowed run.
struct Options {
    bool smoke_test = false;
    bool gamepad_smoke_test = false;
    bool ending_smoke_test = false;
    bool show_title = true;
};

// Everything the windowed run starts from.
struct WindowedStart {
    Options options;
    Game game;
    std::unique_ptr<Framebuffer> framebuffer;
};

// A headless mode ended (with its status), or the window is to open.
using CascadeOutcome = std::variant<Status, WindowedStart>;

CascadeOutcome run_cascade(std::span<const std::string> args, std::ostream& out);

// The value of "--room": digits with an optional single leading "+", below 30.
std::optional<RoomId> parse_room(std::string_view text);

// The text in double quotes with \\ \" \t \r \n escaped and other control
// characters written as \u{hex}.
std::string quoted_form(std::string_view text);

// "Error: " and the quoted text, with a line end: what the entry prints on failure.
std::string error_report(std::string_view text);

}  // namespace pelko
