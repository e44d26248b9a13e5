# SPDX-License-Identifier: MIT
# Shared by the window tests, sourced: a virtual X server with a window manager
# (so that minimising, activating and closing go through it as on a desktop),
# the game run in it with its standard error kept, waits with deadlines, and
# screenshots read back as the game's 384 x 256 logical pixels.
set -u
for tool in Xvfb openbox xdotool wmctrl xwininfo xprop xmessage import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: run tools/setup.sh" >&2
        exit 1
    fi
done

work=$(mktemp -d)
xvfb=
wm=
helper=
pid=
window=
stopped_game() { [ -n "$pid" ] && kill -CONT "$pid" 2>/dev/null; }
cleanup() {
    stopped_game
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    for child in "$helper" "$wm" "$xvfb"; do
        [ -n "$child" ] && kill "$child" 2>/dev/null && wait "$child" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$pid" ] && [ -s "$work/game.err" ]; then
        echo "--- the game's standard error:" >&2
        tail -n 20 "$work/game.err" >&2
    fi
    exit 1
}

# Polls the command every 0.1 s until it succeeds; gives up after `seconds`.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    while [ $SECONDS -lt $deadline ]; do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# ---- The X session ----

# The screen is 1280 x 1024 unless a size such as 1024x600 is given.
start_x_session() {
    local screen_size=${1:-1280x1024}
    # Servers started at the same moment can race for one display number, so
    # they start one at a time: a lock held until this one has its display.
    exec 9>>"${TMPDIR:-/tmp}/pelko-xvfb-start.lock"
    flock 9
    Xvfb -displayfd 3 -noreset -screen 0 "${screen_size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" 9>&- &
    xvfb=$!
    xvfb_ready() {
        [ -s "$work/display" ] && return 0
        kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        return 1
    }
    wait_until 20 xvfb_ready || fail "Xvfb gave no display within 20 s"
    flock -u 9
    export DISPLAY=":$(head -n 1 "$work/display")"
    # Openbox claims the screen (and names itself on the root window) before it
    # loads its theme, and a window mapped in between stays unmapped until some
    # later event wakes it: the game would wait for its window forever. The
    # first start on a new system scans the fonts for fontconfig's cache, which
    # makes that gap seconds long. So the session waits for the command that
    # openbox runs once it has started.
    HOME="$work" openbox --sm-disable --startup "touch '$work/wm.started'" >"$work/wm.log" 2>&1 &
    wm=$!
    wm_ready() {
        [ -e "$work/wm.started" ] && return 0
        kill -0 "$wm" 2>/dev/null || fail "the window manager ended: $(cat "$work/wm.log")"
        return 1
    }
    wait_until 60 wm_ready || fail "the window manager did not come up within 60 s: $(cat "$work/wm.log")"
}

# A second window to hand the keyboard focus to; its id goes to $other.
other=
open_other_window() {
    if [ -z "$helper" ]; then
        xmessage -name focus-taker -geometry 200x60+0+0 "elsewhere" >/dev/null 2>&1 &
        helper=$!
    fi
    find_other() {
        other=$(xdotool search --onlyvisible --classname focus-taker 2>/dev/null | head -n 1)
        [ -n "$other" ]
    }
    wait_until 20 find_other || fail "the second window did not appear"
}

# Hands the keyboard focus to the second window, as a player switching away would.
focus_elsewhere() {
    [ -n "$other" ] || open_other_window
    xdotool windowactivate --sync "$other" 2>/dev/null
    focused_other() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$other" ]; }
    wait_until 20 focused_other || fail "the second window did not get the focus"
}

# ---- The game ----

game_alive() {
    kill -0 "$pid" 2>/dev/null && return 0
    wait "$pid"
    local status=$?
    pid=
    fail "the game ended on its own with status $status"
}

# Starts the game with the given arguments (after the binary) and waits for
# its window to be on screen and focused.
start_game() {
    : >"$work/game.err"
    # A script's background job starts with SIGINT ignored; a game started from
    # a terminal has it at its default, and that is what a player's Ctrl-C meets.
    env --default-signal=INT "$@" >"$work/game.out" 2>"$work/game.err" &
    pid=$!
    window=
    window_shown() {
        game_alive
        window=$(xdotool search --onlyvisible --name '^Pelko - Marrowind$' 2>/dev/null | head -n 1)
        [ -n "$window" ]
    }
    wait_until 60 window_shown || fail "no window titled \"Pelko - Marrowind\" within 60 s"
    focus_game
}

focus_game() {
    game_alive
    xdotool windowactivate --sync "$window" 2>/dev/null
    focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
    wait_until 20 focused || fail "the game's window did not get the focus"
}

# Keys go to the focused window, as a player's would.
press() { game_alive && xdotool key "$@"; }

# The game's CPU time so far, in clock ticks of the kernel.
cpu_time() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
clock_ticks=$(getconf CLK_TCK)

# Waits until the game has had at least `ticks` more clock ticks of CPU time:
# it has run passes since whatever was just done to it.
wait_for_passes() {
    local from
    from=$(cpu_time)
    used_enough() { game_alive && [ $(($(cpu_time) - from)) -ge "$1" ]; }
    wait_until 30 used_enough "${1:-5}" || fail "the game used no CPU time within 30 s"
}

# How the run ended must be a plain success: status 0 and no sanitizer report.
# `how` is "close" (the window manager asks the window to close), or a signal.
end_game() {
    local how=$1
    game_alive
    case "$how" in
        close) wmctrl -i -c "$window" ;;
        *) kill -s "$how" "$pid" ;;
    esac
    exited() { ! kill -0 "$pid" 2>/dev/null; }
    wait_until 30 exited || fail "the game did not end within 30 s of $how"
    wait "$pid"
    local status=$?
    pid=
    if grep -qE 'Sanitizer|runtime error:' "$work/game.err"; then
        cat "$work/game.err" >&2
        fail "a sanitizer report after $how"
    fi
    [ "$status" -eq 0 ] || fail "exit status $status after $how"
    echo "ok: ended by $how with status 0"
}

# ---- What the window shows ----

# Captures the window and writes its logical pixels to $work/frame.txt, one
# "x y RRGGBB" line each. The picture is 384 x 256 scaled by a whole number,
# centred; the window must be at least that large.
capture() {
    game_alive
    local width height scale
    width=$(xwininfo -id "$window" 2>/dev/null | awk '/Width:/ { print $2 }')
    height=$(xwininfo -id "$window" 2>/dev/null | awk '/Height:/ { print $2 }')
    [ -n "$width" ] && [ -n "$height" ] || return 1
    scale=$((width / 384 < height / 256 ? width / 384 : height / 256))
    [ "$scale" -ge 1 ] || return 1
    import -window "$window" ppm:- 2>/dev/null |
        convert ppm:- -crop "$((384 * scale))x$((256 * scale))+$(((width - 384 * scale) / 2))+$(((height - 256 * scale) / 2))" \
            +repage -sample 384x256 -depth 8 rgb:- 2>/dev/null |
        od -An -v -tx1 -w3 |
        awk '{ print (NR - 1) % 384, int((NR - 1) / 384), toupper($1 $2 $3) }' >"$work/frame.txt"
    [ "$(wc -l <"$work/frame.txt")" -eq 98304 ]
}

# Whether every pixel of a row segment (y, x0..x1) or column segment has the colour.
row_is() { awk -v y="$1" -v a="$2" -v b="$3" -v c="$4" '$2 == y && $1 >= a && $1 <= b && $3 != c { bad = 1 } END { exit bad }' "$work/frame.txt"; }
column_is() { awk -v x="$1" -v a="$2" -v b="$3" -v c="$4" '$1 == x && $2 >= a && $2 <= b && $3 != c { bad = 1 } END { exit bad }' "$work/frame.txt"; }
# Whether a rectangle (x, y, w, h) holds at least one pixel of the colour.
area_has() { awk -v x="$1" -v y="$2" -v w="$3" -v h="$4" -v c="$5" '$1 >= x && $1 < x + w && $2 >= y && $2 < y + h && $3 == c { found = 1; exit } END { exit !found }' "$work/frame.txt"; }

# The screens and overlays, each by a few of the pixels its drawing fixes.
play_frame() {  # the red border and the top strip
    row_is 31 7 376 FF0000 && row_is 218 7 376 FF0000 && column_is 7 31 218 FF0000 &&
        area_has 15 5 36 7 00FF00 && area_has 291 5 78 7 FFFF00
}
pause_box() {  # over play: the black box with its cyan frame, the yellow "PAUSED" and the green "PRESS P TO GO ON"
    row_is 57 34 350 00FFFF && row_is 185 34 350 00FFFF && column_is 34 57 185 00FFFF &&
        area_has 174 61 36 7 FFFF00 && area_has 144 71 96 7 00FF00
}
map_panel() {  # the black panel, its cyan title and "F1: RETURN"
    row_is 35 9 375 000000 && area_has 100 39 184 7 00FFFF && area_has 162 210 60 7 00FFFF
}
# The black card between its cyan lines, the yellow title; in a side-on scene
# it stands twelve rows higher, clear of the caption.
lost_shell_card() {
    local up
    for up in 0 12; do
        row_is $((125 - up)) 42 342 00FFFF && row_is $((205 - up)) 42 342 00FFFF &&
            area_has 42 $((135 - up)) 300 7 FFFF00 && return 0
    done
    return 1
}
title_screen() {  # the blue frame and the magenta rules under the logo
    row_is 8 8 375 0000CD && row_is 247 8 375 0000CD && row_is 94 64 111 FF00FF
}
ending_screen() {  # the cyan rules above and below the picture
    row_is 30 12 371 00FFFF && row_is 221 12 371 00FFFF
}
ending_pause_box() { row_is 116 139 245 00FFFF && area_has 174 124 36 7 FFFF00; }

# Waits until a capture satisfies all the conditions given, e.g.
# shows 30 play_frame "! pause_box".
shows() {
    local seconds=$1
    shift
    check_all() {
        capture || return 1
        local condition
        for condition in "$@"; do
            if [ "${condition:0:2}" = "! " ]; then
                ${condition:2} && return 1
            else
                $condition || return 1
            fi
        done
        return 0
    }
    wait_until "$seconds" check_all "$@" || fail "the window did not show: $* (within $seconds s)"
}
