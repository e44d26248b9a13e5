// SPDX-License-Identifier: MIT
// The keys in play that would throw the adventure away (Esc with nothing left
// to close quits, R starts over) act only on a second press. The first press
// asks, with a line over the play frame; the same key again within two
// seconds acts; any other key, or the two seconds running out, withdraws the
// question. Plain values in and out: the shell supplies the time.
#pragma once

#include <cstdint>
#include <string_view>

namespace pelko {

// What a guarded key would do.
enum class Guarded : uint8_t { None = 0, Quit, StartOver };

inline constexpr double second_press_window = 2.0;  // seconds from the first press

// The question standing, if any: which action, and when its first press came
// (seconds of real time).
struct SecondPress {
    Guarded asked = Guarded::None;
    double asked_at = 0.0;
    friend bool operator==(const SecondPress&, const SecondPress&) = default;
};

struct PressDecision {
    bool act = false;  // this press is the second: the action goes ahead
    SecondPress next;  // the question after this press
};

// A key went down at `now`; `action` is what it would do if guarded, None for
// any other key, which withdraws the question. A guarded key acts when it is
// the second press of the same action within the window, and clears the
// question; otherwise (the first press, a late one, the other guarded key) it
// asks anew from `now`.
PressDecision key_pressed(const SecondPress& state, Guarded action, double now);

// The question still shown at `now`: None once the window has passed.
Guarded standing_question(const SecondPress& state, double now);

// The line that asks, upper case in the game's font; empty for None.
std::string_view question_text(Guarded action);

}  // namespace pelko
