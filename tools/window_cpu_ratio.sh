#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The windowed game's CPU cost against the cost of showing frames at all: runs
# the game in free play (straight into a scene, no title, no overlay) under a
# virtual X server for a while, then the bare present loop (the game's own
# window, renderer, texture, present and pacing with a blank frame) for as
# long, and prints each one's CPU time (user + system, from /proc, read just
# before it is asked to quit) and the game's as a multiple of the loop's.
#
# Usage: tools/window_cpu_ratio.sh [build folder] [seconds] [scene]
#   defaults: build, 20 seconds, scene 22 (the busiest play frame of the campaign)
# Needs Xvfb and xwininfo (tools/setup.sh) and a build with the benchmarks
# (for pelko_present_loop). The game's sound goes through SDL's disk driver
# into /dev/null, so the mixer works as it would for a device.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
seconds=${2:-20}
scene=${3:-22}
game=$build/pelko
loop=$build/bench/pelko_present_loop
for file in "$game" "$loop"; do
    [ -x "$file" ] || { echo "missing $file: build the game and the benchmarks" >&2; exit 1; }
done
for tool in Xvfb xwininfo; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run tools/setup.sh" >&2; exit 1; }
done

work=$(mktemp -d)
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
pid=
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb gave no display" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null

ticks=$(getconf CLK_TCK)

# Runs a program until its window shows, then `seconds` more; prints the CPU
# seconds it used in that span.
cpu_seconds() {
    local title=$1
    shift
    "$@" >"$work/out" 2>&1 &
    pid=$!
    local shown=
    for _ in $(seq 600); do
        kill -0 "$pid" 2>/dev/null || { cat "$work/out" >&2; echo "$1 ended early" >&2; exit 1; }
        if xwininfo -root -tree 2>/dev/null | grep -q "\"$title\""; then
            shown=1
            break
        fi
        sleep 0.1
    done
    [ -n "$shown" ] || { echo "no window \"$title\" from $1" >&2; exit 1; }
    local start end
    start=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep "$seconds"
    end=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    kill -TERM "$pid"
    wait "$pid" || true
    pid=
    awk -v t="$((end - start))" -v hz="$ticks" 'BEGIN { printf "%.2f", t / hz }'
}

game_cpu=$(cpu_seconds "Pelko - Marrowind" "$game" --room "$scene")
loop_cpu=$(cpu_seconds "Pelko - Marrowind" "$loop")
echo "over $seconds s: game (free play in scene $scene) $game_cpu s CPU," \
     "bare present loop $loop_cpu s CPU"
awk -v g="$game_cpu" -v l="$loop_cpu" 'BEGIN {
    if (l <= 0) { print "the bare loop used no measurable CPU"; exit 1 }
    printf "game / bare present loop: %.2fx\n", g / l }'
