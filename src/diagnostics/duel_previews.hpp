// The belfry duel's scripted rehearsal, apart from the files it writes: the
// input the script gives in each phase and the run itself on any start Game,
// so that its failures can be staged. Drives the Game through tick() only.
#pragma once

#include <functional>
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

// "Boss { phase: Seek, ticks: 0, rings: 1, target: Pos { x: 4.5, y: 0.0, z: 5.5 } }"
std::string boss_text(const Boss& boss);

}  // namespace pelko
