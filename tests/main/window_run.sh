#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real game window under a virtual X server: waits (with deadlines,
# never a fixed pause) for the window to be on screen and, with
# --expect-play-frame, for it to show the play frame's border and top strip at
# the window's whole-number scale; then asks the game to quit with SIGTERM
# (which the media library turns into a quit request) and passes on its exit
# status, which must be 0.
# Usage: window_run.sh [--expect-play-frame] <pelko> [arguments...]
set -u
expect_play_frame=0
if [ "${1:-}" = "--expect-play-frame" ]; then
    expect_play_frame=1
    shift
fi
for tool in Xvfb xwininfo import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: run tools/setup.sh" >&2
        exit 1
    fi
done

work=$(mktemp -d)
# Xvfb picks a free display itself and writes its number when it is ready, so
# several of these runs can start at once.
# Servers started at the same moment can race for one display number, so
# they start one at a time: a lock held until this one has its display.
exec 9>>"${TMPDIR:-/tmp}/pelko-xvfb-start.lock"
flock 9
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" 9>&- &
xvfb=$!
pid=
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Polls `condition` every 0.1 s until it holds; gives up after `seconds`.
wait_until() {
    local seconds=$1 condition=$2
    local deadline=$((SECONDS + seconds))
    while [ $SECONDS -lt $deadline ]; do
        $condition && return 0
        sleep 0.1
    done
    $condition
}

xvfb_ready() {
    [ -s "$work/display" ] && return 0
    if ! kill -0 "$xvfb" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    return 1
}
if ! wait_until 20 xvfb_ready; then
    echo "Xvfb gave no display within 20 s" >&2
    exit 1
fi
flock -u 9
export DISPLAY=":$(head -n 1 "$work/display")"

"$@" &
pid=$!

game_running() {
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        echo "the game ended on its own with status $? before it was asked to quit" >&2
        pid=
        exit 1
    fi
}

# The game's window, once it is mapped: by then the media library has set up
# its signal handling, so SIGTERM becomes a quit request rather than a kill.
# The library may replace its first window by another when it sets up the
# renderer, so the window is looked up afresh each time it is needed.
window=
window_shown() {
    game_running
    local id
    for id in $(xwininfo -root -tree 2>/dev/null | awk '/"Pelko - Marrowind"/ { print $1 }'); do
        if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            window=$id
            return 0
        fi
    done
    return 1
}
# What the X server and the game were doing, for a window that never showed.
describe_display() {
    echo "named windows on $DISPLAY:" >&2
    xwininfo -root -tree 2>&1 | grep '"' | head -n 20 >&2
    local id
    for id in $(xwininfo -root -tree 2>/dev/null | awk '/"Pelko - Marrowind"/ { print $1 }'); do
        echo "window $id: $(xwininfo -id "$id" 2>&1 | grep -E 'Map State|geometry')" >&2
    done
    if [ -n "$pid" ] && [ -r "/proc/$pid/status" ]; then
        echo "the game: $(grep -E '^State' "/proc/$pid/status"), waiting in" \
            "$(cat "/proc/$pid/wchan" 2>/dev/null)" >&2
    fi
    echo "Xvfb's log:" >&2
    tail -n 5 "$work/xvfb.log" >&2
}
if ! wait_until 40 window_shown; then
    echo "no window titled \"Pelko - Marrowind\" appeared within 40 s" >&2
    describe_display
    exit 1
fi

# The colour of logical pixel (x, y) in a screenshot of the window, which
# shows the 384 x 256 frame scaled by a whole number and centred.
logical_colour() {
    local shot=$1 x=$2 y=$3
    local size width height scale
    size=$(convert "$shot" -format '%w %h' info:)
    width=${size% *}
    height=${size#* }
    scale=$((width / 384 < height / 256 ? width / 384 : height / 256))
    [ "$scale" -lt 1 ] && scale=1
    local wx=$(((width - 384 * scale) / 2 + x * scale + scale / 2))
    local wy=$(((height - 256 * scale) / 2 + y * scale + scale / 2))
    convert "$shot" -format "%[hex:p{$wx,$wy}]" info:
}

# Whether the logical rectangle holds at least one pixel of the colour.
logical_area_has() {
    local shot=$1 x=$2 y=$3 w=$4 h=$5 colour=$6
    local size width height scale
    size=$(convert "$shot" -format '%w %h' info:)
    width=${size% *}
    height=${size#* }
    scale=$((width / 384 < height / 256 ? width / 384 : height / 256))
    [ "$scale" -lt 1 ] && scale=1
    local wx=$(((width - 384 * scale) / 2 + x * scale))
    local wy=$(((height - 256 * scale) / 2 + y * scale))
    convert "$shot" -crop "$((w * scale))x$((h * scale))+$wx+$wy" txt:- | grep -qi "#$colour"
}

# The play frame: the red border's outer line on rows 31 and 218 and columns 7
# and 376, and the top strip's "SHELLS" (green), title (magenta) and coin
# count (yellow) on row 5.
play_frame_shown() {
    window_shown || return 1
    local shot="$work/shot.png"
    import -window "$window" "$shot" 2>/dev/null || return 1
    local point
    for point in "7 31" "100 31" "376 31" "7 218" "200 218" "376 218" "7 120" "376 120"; do
        [ "$(logical_colour "$shot" $point)" = "FF0000" ] || return 1
    done
    logical_area_has "$shot" 15 5 36 7 00FF00 &&
        logical_area_has "$shot" 129 5 102 7 FF00FF &&
        logical_area_has "$shot" 291 5 78 7 FFFF00
}
if [ $expect_play_frame -eq 1 ] && ! wait_until 40 play_frame_shown; then
    echo "the window did not show the play frame's border and top strip within 40 s" >&2
    if window_shown && import -window "$window" "$work/last.png" 2>/dev/null; then
        echo "last screenshot: $(convert "$work/last.png" -format '%w x %h' info:)," \
            "border at (7, 31): $(logical_colour "$work/last.png" 7 31)," \
            "at (376, 218): $(logical_colour "$work/last.png" 376 218)" >&2
    else
        echo "no screenshot of the window could be taken" >&2
    fi
    describe_display
    exit 1
fi

kill -TERM "$pid"
game_quit() { ! kill -0 "$pid" 2>/dev/null; }
if ! wait_until 20 game_quit; then
    echo "the game did not quit within 20 s of SIGTERM" >&2
    exit 1
fi
wait "$pid"
status=$?
pid=
echo "exit status $status"
exit "$status"
