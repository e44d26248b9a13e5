// SPDX-License-Identifier: MIT
// Keyboard state between passes of the main loop and the per-pass actions it
// gives: the ordered held directions (the newest held key wins, so Pelko moves
// along one axis at a time), the three pending press edges and the jump latch
// that stops a key which started the game from also making Pelko jump.
// Knows nothing of screens; the screen flow decides which keys reach it.
#pragma once

#include "main/keys.hpp"
#include "world/small_list.hpp"
#include "world/types.hpp"

namespace pelko {

inline constexpr std::size_t direction_key_count = 8;  // the arrows and W A S D

struct KeyboardState {
    SmallList<Key, direction_key_count> held_directions;  // oldest first, no duplicates
    bool pending_jump = false;                            // jump edge not yet given to a tick
    bool pending_use = false;     // take/use/drop edge not yet given to a tick
    bool pending_rotate = false;  // satchel rotation edge not yet given to a tick
    bool jump_latch = false;      // jump holding suppressed until the start keys are up
};

// Left/A, Right/D, Up/W (Back), Down/S (Front); every other key gives None.
Facing direction_of(Key key);

// A direction key went down: it moves to the end of the held list.
void hold_direction(KeyboardState& keyboard, Key key);
// Any key went up, on any screen: every occurrence leaves the held list.
void release_key(KeyboardState& keyboard, Key key);
// The pending edges cleared: presses not yet given to a tick are forgotten.
void drop_presses(KeyboardState& keyboard);
// Held directions emptied and the pending edges cleared.
void clear_input(KeyboardState& keyboard);

// What the gamepad contributes to a pass (all up and None without a pad).
struct PadLevels {
    bool a = false;
    bool b = false;
    bool start = false;
    bool waiting_for_neutral = false;
    Facing direction = Facing::None;
};

// The keyboard's current state of the two keys that can hold a jump.
struct KeyLevels {
    bool space = false;
    bool enter = false;
};

// The direction and jump level of one pass; updates the jump latch.
struct PassLevels {
    Facing direction = Facing::None;
    bool jump_held = false;
};
PassLevels build_actions(KeyboardState& keyboard, const KeyLevels& keys, const PadLevels& pad);

}  // namespace pelko
