#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game window on the player's screen, under a virtual X server with a
# window manager, one case per run:
#   fullscreen        F11 in play and Alt+Enter on the title switch between the
#                     window and full screen at the desktop's resolution, the
#                     picture whole and centred between black bars; leaving
#                     full screen gives back the window's earlier size
#   start-fullscreen  --fullscreen opens in full screen; F11 leaves it for the
#                     window the game would have opened
#   small-screen      on a 1024 x 600 screen the window opens at 768 x 512,
#                     centred and wholly on the screen
#   minimum-size      the window cannot be made smaller than 384 x 256
#   second-press      in play one Esc or one R only asks; two Esc quit with
#                     status 0, two R start over
# Usage: window_screen.sh <case> <pelko>
set -u
case=$1
pelko=$2
. "$(dirname "$0")/x_session.sh"

# ---- The window's place ----

geometry() {  # "x y width height" of the window's own area, without the frame
    xwininfo -id "$window" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
size_is() { [ "$(geometry | cut -d' ' -f3-)" = "$1 $2" ]; }
# Waits for the window to take the size; `what` says when.
expect_size() {
    local width=$1 height=$2 what=$3
    wait_until 20 size_is "$width" "$height" || fail "$what the window is $(geometry | cut -d' ' -f3- | tr ' ' x), not ${width}x$height"
    echo "ok: $what the window is ${width}x$height"
}
fullscreen_state() { xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; }

# In full screen at 1280 x 1024 the picture is 1152 x 768 from (64, 128): the
# corners of the screen are black bars, and the picture is the screen's.
black_bars() {
    local shot="$work/screen.png" corner
    import -window root "$shot" 2>/dev/null || return 1
    for corner in "0,0" "1279,0" "0,1023" "1279,1023" "63,500" "1216,500" "640,127" "640,896"; do
        [ "$(convert "$shot" -format "%[hex:p{$corner}]" info:)" = 000000 ] || return 1
    done
}

# Toggles with `keys` into full screen and back, from a window of width x height.
full_screen_and_back() {
    local keys=$1 width=$2 height=$3 shown=$4
    press "$keys"
    expect_size 1280 1024 "after $keys"
    wait_until 20 fullscreen_state || fail "the window manager was not told of full screen"
    shows 20 "$shown"
    wait_until 20 black_bars || fail "in full screen the picture is not centred between black bars"
    echo "ok: in full screen, the picture centred between black bars"
    press "$keys"
    expect_size "$width" "$height" "after $keys again"
    fullscreen_state && fail "the window manager still holds the window in full screen"
    shows 20 "$shown"
}

# ---- What play shows ----

# The scene number at the top right ("06/30"), as its logical pixels.
scene_number() { capture && awk '$1 >= 280 && $1 < 292 && $2 >= 36 && $2 < 43' "$work/frame.txt"; }
# The yellow question in the message bar's place, read straight from one
# screenshot (it stands for two seconds only).
question_shown() {
    local size width height scale
    size=$(geometry | cut -d' ' -f3-)
    width=${size% *}
    height=${size#* }
    scale=$((width / 384 < height / 256 ? width / 384 : height / 256))
    import -window "$window" ppm:- 2>/dev/null |
        convert ppm:- -crop "$((360 * scale))x$((11 * scale))+$(((width - 384 * scale) / 2 + 12 * scale))+$(((height - 256 * scale) / 2 + 204 * scale))" \
            +repage -depth 8 txt:- 2>/dev/null | grep -qi '#FFFF00'
}
# The keys end the run: it must end by itself within 10 s with status 0.
quits_with() {
    press "$@"
    exited() { ! kill -0 "$pid" 2>/dev/null; }
    wait_until 10 exited || fail "the game did not quit on $*"
    wait "$pid"
    local status=$?
    pid=
    [ "$status" -eq 0 ] || fail "exit status $status after $*"
    echo "ok: $* quit with status 0"
}

case "$case" in
    fullscreen)
        start_x_session
        start_game "$pelko" --room 5
        shows 60 play_frame
        expect_size 1152 768 "at start"
        xdotool windowsize "$window" 800 600 2>/dev/null
        expect_size 800 600 "resized by the player,"
        full_screen_and_back F11 800 600 play_frame
        end_game close

        start_game "$pelko"
        shows 60 title_screen
        full_screen_and_back alt+Return 1152 768 title_screen
        echo "ok: Alt+Enter on the title switched the screen and did not begin the game"
        end_game close
        ;;
    start-fullscreen)
        start_x_session
        start_game "$pelko" --fullscreen --room 5
        expect_size 1280 1024 "with --fullscreen"
        fullscreen_state || fail "the window manager was not told of full screen"
        shows 60 play_frame
        press F11
        expect_size 1152 768 "after F11"
        shows 20 play_frame
        end_game close
        ;;
    small-screen)
        start_x_session 1024x600
        start_game "$pelko" --room 5
        expect_size 768 512 "on a 1024 x 600 screen"
        read -r x y _ <<<"$(geometry)"
        echo "the window's area is at ($x, $y)"
        # Centred as the window manager places it with its frame (a border of a
        # pixel or so, a title bar above).
        [ $((x - 128)) -le 8 ] && [ $((128 - x)) -le 8 ] || fail "the window is not centred across: at x $x, not 128"
        # Centred down the screen as far as its title bar lets it.
        [ "$y" -ge 0 ] && [ $((y + 512)) -le 600 ] && [ $((y - 44)) -le 30 ] && [ $((44 - y)) -le 30 ] ||
            fail "the window is not centred on the screen: at y $y"
        shows 20 play_frame
        end_game close
        ;;
    minimum-size)
        start_x_session
        start_game "$pelko" --room 5
        shows 60 play_frame
        xdotool windowsize "$window" 100 80 2>/dev/null
        expect_size 384 256 "asked for 100 x 80,"
        wait_for_passes 5
        shows 20 play_frame
        end_game close
        ;;
    second-press)
        start_x_session
        start_game "$pelko" --room 5
        shows 60 play_frame "! pause_box"
        scene_number >"$work/scene-before.txt" || fail "no capture of the scene number"
        question_shown && fail "yellow in the message bar's place before any question"

        press Escape
        wait_until 2 question_shown || fail "one Esc did not ask"
        sleep 3
        game_alive
        shows 20 play_frame "! pause_box"
        echo "ok: one Esc asked and the game played on"

        press r
        wait_until 2 question_shown || fail "one R did not ask"
        sleep 3
        scene_number >"$work/scene-after-one.txt" || fail "no capture of the scene number"
        cmp -s "$work/scene-before.txt" "$work/scene-after-one.txt" || fail "one R started over"
        echo "ok: one R asked and kept the game"

        press r r
        started_over() { scene_number >"$work/scene-now.txt" && ! cmp -s "$work/scene-before.txt" "$work/scene-now.txt"; }
        wait_until 20 started_over || fail "two R did not start over"
        echo "ok: two R started over"

        press p
        shows 20 pause_box
        press Escape
        wait_until 2 question_shown || fail "Esc on the pause panel did not ask"
        sleep 3
        game_alive
        quits_with Escape Escape
        ;;
    *)
        echo "usage: window_screen.sh <fullscreen|start-fullscreen|small-screen|minimum-size|second-press> <pelko>" >&2
        exit 2
        ;;
esac
