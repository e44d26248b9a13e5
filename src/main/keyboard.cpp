// SPDX-License-Identifier: MIT
#include "main/keyboard.hpp"

#include <algorithm>
#include <array>

namespace pelko {

namespace {

// One row of the direction table: a key and the facing it gives.
struct DirectionKey {
    Key key;
    Facing direction;
};

// There are two keys per direction and exactly direction_key_count rows. held_directions takes
// only keys found here, each at most once, so it cannot outgrow its capacity.
constexpr std::array<DirectionKey, direction_key_count> direction_keys{{
    {.key = Key::Left, .direction = Facing::Left},
    {.key = Key::A, .direction = Facing::Left},
    {.key = Key::Right, .direction = Facing::Right},
    {.key = Key::D, .direction = Facing::Right},
    {.key = Key::Up, .direction = Facing::Back},
    {.key = Key::W, .direction = Facing::Back},
    {.key = Key::Down, .direction = Facing::Front},
    {.key = Key::S, .direction = Facing::Front},
}};

// Removes every entry equal to key, walking down from the end. A key that is absent leaves the
// list unchanged.
void forget(KeyboardState& keyboard, Key key) {
    auto& held = keyboard.held_directions;
    for (std::size_t i = held.size(); i > 0; --i) {
        if (held[i - 1] == key) held.erase_at(i - 1);
    }
}

}  // namespace

Facing direction_of(Key key) {
    const auto* found = std::find_if(direction_keys.begin(), direction_keys.end(),
                                     [key](const DirectionKey& entry) { return entry.key == key; });
    return found == direction_keys.end() ? Facing::None : found->direction;
}

// Forgetting the key first turns a re-press or a key repeat into a move to the end: Left, Up, then
// Left again gives Up, Left.
void hold_direction(KeyboardState& keyboard, Key key) {
    if (direction_of(key) == Facing::None) return;
    forget(keyboard, key);
    keyboard.held_directions.push_back(key);  // at most one entry per direction key
}

void release_key(KeyboardState& keyboard, Key key) {
    forget(keyboard, key);
}

void drop_presses(KeyboardState& keyboard) {
    keyboard.pending_jump = false;
    keyboard.pending_use = false;
    keyboard.pending_rotate = false;
}

void clear_input(KeyboardState& keyboard) {
    keyboard.held_directions.clear();
    drop_presses(keyboard);
}

PassLevels build_actions(KeyboardState& keyboard, const KeyLevels& keys, const PadLevels& pad) {
    PassLevels levels;
    const auto& held = keyboard.held_directions;
    // The newest held key wins over the pad; the pad's direction counts only when no direction key
    // is held.
    levels.direction = held.empty() ? pad.direction : direction_of(held[held.size() - 1]);

    // The pad's A counts as a jump only once the pad is no longer waiting for neutral.
    const bool pad_jump = pad.a && !pad.waiting_for_neutral;
    if (keys.space) {
        levels.jump_held = !keyboard.jump_latch;
    } else if (keys.enter) {
        // Enter alone never jumps: it is the take/use/drop key.
        levels.jump_held = keyboard.jump_latch ? false : pad_jump;
    } else if (keyboard.jump_latch && !pad.waiting_for_neutral && (pad.a || pad.b || pad.start)) {
        // The latch is on and a pad button is still down: there is no jump, and the latch stays
        // on.
        levels.jump_held = false;
    } else {
        // Neither key is down and no pad button holds the latch, so the latch lifts here, the only
        // place it does.
        keyboard.jump_latch = false;
        levels.jump_held = pad_jump;
    }
    return levels;
}

}  // namespace pelko
