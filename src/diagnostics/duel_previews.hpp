// SPDX-License-Identifier: MIT
// The storm and duel previews apart from the files they write, and the belfry
// duel's scripted rehearsal: the input the script gives in each phase and the
// run itself on any start Game, so that its failures can be staged. Drives
// the Game through tick() only; the writer decides what a frame becomes.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "sim/game.hpp"
#include "world/status.hpp"

namespace pelko {

// Receives the game after every tenth tick with the frame's number (tick / 10);
// an error ends the rehearsal with that error.
using DuelFrameSink = std::function<Status(const Game& game, int frame)>;

// The input the script gives before the next tick, chosen by the boss phase.
Actions duel_script_actions(const Game& game);

// Ticks `game` by the script until it is finished (success), the hero is hit,
// or `tick_limit` ticks have passed; each failure is its own message.
Status rehearse_boss_duel(Game& game, const DuelFrameSink& sink, int tick_limit);

// Turns the game into the preview frame at `path`; an error ends the preview.
using PreviewFrameWriter = std::function<Status(const Game& game, const std::string& path)>;

// The two previews with their files handed to `write` in order; each prints its
// summary line once every frame is written.
Status weather_preview(std::ostream& out, const PreviewFrameWriter& write);
Status boss_preview(std::ostream& out, const PreviewFrameWriter& write);

// "Boss { phase: Seek, ticks: 0, rings: 1, target: Pos { x: 4.5, y: 0.0, z: 5.5 } }"
std::string boss_text(const Boss& boss);

}  // namespace pelko
