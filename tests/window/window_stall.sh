#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A stalled game catches up by at most twelve ticks and loses no input. The
# game's twin that writes one line per pass (pelko_pass_trace) walks right in
# free play; it is stopped with SIGSTOP for three seconds, Space is pressed and
# released meanwhile, and it is continued. The pass that takes the stall's
# time must run at most 12 ticks, no pass after it more than its own time
# allows, the Space press must reach exactly one tick, and Right stays held.
# Usage: window_stall.sh <pelko_pass_trace>
set -u
pelko=$1
. "$(dirname "$0")/x_session.sh"

start_x_session
start_game "$pelko" --room 9
shows 60 play_frame "! pause_box"

passes() { grep -c '^pass ' "$work/game.err"; }
walking() { game_alive && tail -n 3 "$work/game.err" | grep -q 'ticks=[1-9][0-9]* jumps=0 direction=1 '; }
xdotool keydown Right
wait_until 20 walking || fail "the hero did not walk right"

kill -STOP "$pid"
stopped() { [ "$(awk '{ print $3 }' "/proc/$pid/stat")" = T ]; }
wait_until 10 stopped || fail "the game did not stop"
before=$(passes)
sleep 3  # the stall itself
xdotool key space
kill -CONT "$pid"
caught_up() { game_alive && [ "$(passes)" -ge $((before + 30)) ]; }
wait_until 30 caught_up || fail "the game ran no passes after it was continued"
held=$(passes)
xdotool keyup Right

# The passes from the stop to the release of Right, one "ticks jumps direction
# elapsed_ns" line each.
grep '^pass ' "$work/game.err" | head -n "$held" | tail -n +$((before + 1)) |
    sed -E 's/pass ticks=([0-9]+) jumps=([0-9]+) direction=([0-9]+) elapsed_ns=([0-9-]+)/\1 \2 \3 \4/' \
        >"$work/after.txt"
awk '
    # The first pass whose time spans the stop takes the stall.
    !stall && $4 >= 2500000000 {
        stall = NR
        printf "the stalled pass: %d ticks after %.2f s\n", $1, $4 / 1e9
        if ($1 > 12) { print "FAIL: it ran " $1 " ticks, more than 12"; bad = 1 }
        if ($1 < 1) { print "FAIL: it ran no tick in free play"; bad = 1 }
    }
    # Every later pass runs no more ticks than its own time holds, plus the
    # tick the accumulator may have had left over.
    stall && NR > stall && $1 > int($4 * 120 / 1e9) + 1 {
        print "FAIL: a pass of " $4 / 1e6 " ms after the stall ran " $1 " ticks"
        bad = 1
    }
    # The press made during the stop reaches the stalled pass or the next.
    NR <= stall + 1 { jumps_then += $2 }
    { jumps += $2 }
    stall && $1 > 0 && $3 != 1 { print "FAIL: a tick after the stall had direction " $3 ", not Right"; bad = 1 }
    END {
        if (!stall) { print "FAIL: no pass took the stall"; exit 1 }
        if (jumps_then != 1 || jumps != 1) {
            print "FAIL: the Space press reached " jumps_then " ticks right after the stall, " jumps " in all"
            bad = 1
        }
        exit bad
    }' "$work/after.txt" || fail "the stall was not caught up as it should be"
echo "ok: the stall was caught up with at most 12 ticks, the press kept"

end_game close
