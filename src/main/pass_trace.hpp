// SPDX-License-Identifier: MIT
// What the stall test sees of the main loop. Only the pelko_pass_trace twin of
// the game, built for the tests with PELKO_PASS_TRACE defined, writes it: one
// line per pass on standard error, "pass ticks=T jumps=J direction=D
// elapsed_ns=N", with the ticks the pass ran, how many of them carried a jump
// press, the direction of the last one (255 for none) and the real time the
// pass's step was taken from, before the cap. In the game itself the trace
// holds nothing and its calls do nothing.
#pragma once

#include <cstdint>
#include <cstdio>

#include "main/shell.hpp"

namespace pelko {

struct PassTrace {
#ifdef PELKO_PASS_TRACE
    int ticks = 0;
    int jumps = 0;
    Facing direction = Facing::None;
#endif
};

// The tick the pass runs, counted into the trace where one is kept.
inline TickFunction traced_tick([[maybe_unused]] PassTrace& trace) {
#ifdef PELKO_PASS_TRACE
    return [&trace](Game& game, const Actions& actions) {
        ++trace.ticks;
        if (actions.jump_pressed) ++trace.jumps;
        trace.direction = actions.direction;
        tick(game, actions);
    };
#else
    return tick;
#endif
}

inline void end_pass_trace([[maybe_unused]] PassTrace& trace,
                           [[maybe_unused]] int64_t elapsed_nanoseconds) {
#ifdef PELKO_PASS_TRACE
    std::fprintf(stderr, "pass ticks=%d jumps=%d direction=%d elapsed_ns=%lld\n", trace.ticks,
                 trace.jumps, static_cast<int>(trace.direction),
                 static_cast<long long>(elapsed_nanoseconds));
    trace = PassTrace{};
#endif
}

}  // namespace pelko
