// SPDX-License-Identifier: MIT
// The gamepad's part of a main-loop pass, without the media library: the
// pad's levels for the pass's actions, the journal pages its direction turns,
// and the key presses its new buttons stand in for on the current screen.
#pragma once

#include <vector>

#include "gamepad/pad_keys.hpp"
#include "gamepad/pad_state.hpp"
#include "main/keys.hpp"
#include "main/shell.hpp"

namespace pelko {

// The shell's key code for a pad key; Key::Unknown for none.
Key key_for(PadKey key);

// A, B and Start as last polled, the wait for neutral and the pad direction.
PadLevels pad_levels(const PadState& pad);

// After the poll: turns the journal pages when the pad direction changed, then
// appends a key press marked as the pad's for each newly pressed button that
// means something on the current screen, in the order pressed.
void add_pad_presses(Shell& shell, Facing direction_before, const PadState& pad,
                     const PadPresses& pressed, std::vector<ShellEvent>& events);

}  // namespace pelko
