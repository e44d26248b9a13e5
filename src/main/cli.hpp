// SPDX-License-Identifier: MIT
// The command line carried out: the decision of command_line.hpp turned into
// the headless mode it names, or into everything the windowed run starts
// from. No SDL: the windowed run is handed back to the entry as a WindowedStart.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <variant>

#include "draw/frame_memory.hpp"
#include "main/command_line.hpp"
#include "raster/framebuffer.hpp"
#include "sim/game.hpp"
#include "world/status.hpp"

namespace pelko {

// Everything the windowed run starts from.
struct WindowedStart {
    Options options;
    Game game;
    std::unique_ptr<Framebuffer> framebuffer;
    FrameMemory frame_memory;  // with the pixel sync mode the command line chose
};

// A headless mode ended (with its status), or the window is to open.
using CascadeOutcome = std::variant<Status, WindowedStart>;

CascadeOutcome run_cascade(std::span<const std::string> args, std::ostream& out);

// The whole entry but the window: warns of unknown options on `err`, runs the
// cascade, hands a windowed start to `windowed`, and reports a failure as
// "Error: ..." on `err`. Returns the exit status, 0 or 1. The desktop game
// passes its window; a build without one passes its refusal.
int run_program(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                const std::function<Status(WindowedStart&)>& windowed);

// The start game a decision describes: its start state, then "--lifo", then the warp.
Game start_game(const Decision& decision);

}  // namespace pelko
