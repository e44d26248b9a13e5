// SPDX-License-Identifier: MIT
// The satchel: which object is selected, rotation, and the take/use/drop action.
#pragma once

#include <cstdint>
#include <optional>

#include "sim/game.hpp"

namespace pelko {

// Index of the selected object: 0, or the last index with lifo; none when empty.
std::optional<std::size_t> selected(const Game& game);
// The front object moves to the end and the Take cue sounds; an empty satchel stays silent.
void rotate(Game& game);
// What the use key would do now, the first that fits:
// - None: nothing (the hero is down, in the air, rolling, or the game is over);
// - Ring: the bell rings (the duel's wards are down and he stands at it);
// - Use: the selected object goes to the puzzle at hand (target: that puzzle);
// - Take: the object at his feet goes into the satchel (target: that object,
//   by its place in floor_objects; a full satchel swaps out the selected one);
// - Hint: the puzzle at hand says what it wants (target: that puzzle);
// - Drop: the selected object is put down at his feet;
// - Keep: the selected object is equipment he needs here, so he keeps it and
//   is told so (target: the object he would have taken, if that was the way);
// - Tell: only words: the duel's call, the scene's puzzle from afar (target:
//   that puzzle) or the scene's guidance.
enum class EnterKind : uint8_t { None, Ring, Use, Take, Hint, Drop, Keep, Tell };
enum class EnterTarget : uint8_t { None, Object, Puzzle, Bell };
struct EnterAction {
    EnterKind kind = EnterKind::None;
    Item item = Item::Crowbar;  // the object taken, used, dropped or kept; Crowbar otherwise
    EnterTarget target = EnterTarget::None;
    uint32_t object = 0;                             // target Object: its place in floor_objects
    std::optional<StoryFlag> puzzle = std::nullopt;  // target Puzzle: the flag it sets
    friend bool operator==(const EnterAction&, const EnterAction&) = default;
};
// Changes nothing: the use key asks it first and then does what it says, and
// the play frame shows it, so the two cannot disagree.
EnterAction enter_action(const Game& game);

// The one use key: does what enter_action says.
void use_action(Game& game);

}  // namespace pelko
