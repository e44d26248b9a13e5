// SPDX-License-Identifier: MIT
#include "main/second_press.hpp"

namespace pelko {

namespace {

// Whether a question asked at `asked_at` still stands at `now`; a clock that
// went backwards counts as no time passed.
bool within_window(double asked_at, double now) {
    return now - asked_at <= second_press_window;
}

}  // namespace

PressDecision key_pressed(const SecondPress& state, Guarded action, double now) {
    if (action == Guarded::None) return {};  // any other key withdraws the question
    if (state.asked == action && within_window(state.asked_at, now))
        return {.act = true, .next = {}};
    return {.act = false, .next = {.asked = action, .asked_at = now}};
}

Guarded standing_question(const SecondPress& state, double now) {
    if (state.asked == Guarded::None || !within_window(state.asked_at, now)) return Guarded::None;
    return state.asked;
}

std::string_view question_text(Guarded action) {
    switch (action) {
        case Guarded::Quit:
            return "ESC AGAIN TO QUIT";
        case Guarded::StartOver:
            return "R AGAIN TO START OVER";
        case Guarded::None:
            break;
    }
    return {};
}

}  // namespace pelko
