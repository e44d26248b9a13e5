#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Abuses the real game window on one screen, as a player or a desktop could,
# under a virtual X server with a window manager. Three runs: the first does
# what fits the screen (the keyboard focus lost and regained, resizing to
# 1 x 1, to 6000 x 4000 and back, minimising and restoring) and then closes the
# window through the window manager; the second ends with SIGINT, the third
# with SIGTERM. Each must end with exit status 0 and no sanitizer report, and a
# minimised window must use less than a quarter of a core.
# Usage: window_abuse.sh <title|play|paused|map|lost-shell|ending> <pelko>
set -u
screen=$1
pelko=$2
. "$(dirname "$0")/x_session.sh"

# A fresh game brought to the screen, shown.
reach() {
    case "$screen" in
        title)
            start_game "$pelko"
            shows 60 title_screen
            ;;
        play)
            start_game "$pelko" --room 5
            shows 60 play_frame "! pause_box"
            ;;
        paused)
            start_game "$pelko" --room 5
            shows 60 play_frame "! pause_box"
            press p
            shows 20 play_frame pause_box
            ;;
        map)
            start_game "$pelko" --room 5
            shows 60 play_frame
            press F1
            shows 20 map_panel
            ;;
        lost-shell)
            # Walking right in scene 21 meets its creature within a second; the
            # lost-shell card then shows for about two and a half seconds.
            start_game "$pelko" --room 21
            shows 60 play_frame
            xdotool keydown Right
            shows 30 lost_shell_card
            xdotool keyup Right
            ;;
        ending)
            start_game "$pelko" --ending-demo
            shows 60 ending_screen "! ending_pause_box"
            ;;
    esac
    echo "ok: $screen shown"
}

# What the screen shows once losing the keyboard focus has paused the game.
case "$screen" in
    title | lost-shell) paused_view= ;;  # not abused with the focus
    play | paused) paused_view=pause_box ;;
    map) paused_view=map_panel ;;
    ending) paused_view=ending_pause_box ;;
    *)
        echo "usage: window_abuse.sh <title|play|paused|map|lost-shell|ending> <pelko>" >&2
        exit 2
        ;;
esac

# Focus lost pauses play and the ending and leaves the open overlay; focus
# regained changes nothing, and the keys work again: P resumes.
focus_lost_and_regained() {
    focus_elsewhere
    shows 20 "$paused_view"
    focus_game
    wait_for_passes 5
    shows 20 "$paused_view"
    case "$screen" in
        play | paused)
            press p
            shows 20 play_frame "! pause_box"
            ;;
        map)
            press F1
            shows 20 play_frame pause_box "! map_panel"
            press p
            shows 20 play_frame "! pause_box"
            ;;
        ending)
            press p
            shows 20 ending_screen "! ending_pause_box"
            ;;
    esac
    echo "ok: focus lost and regained on $screen"
}

# The window asked for 1 x 1 (it keeps its smallest size, the picture's
# 384 x 256), at 6000 x 4000 and back at its start size, the game running
# passes at each size; afterwards the picture is whole again.
resize_and_back() {
    local size wanted
    for size in "1 1:384 256" "6000 4000:6000 4000" "1152 768:1152 768"; do
        wanted=${size#*:}
        xdotool windowsize "$window" ${size%:*} 2>/dev/null
        sized() { xwininfo -id "$window" | grep -q "Width: ${wanted% *}$"; }
        wait_until 20 sized || fail "the window asked for ${size%:*} did not become $wanted"
        wait_for_passes 10
    done
    shows 20 "$@"
    echo "ok: resized to 1 x 1 (kept at 384 x 256), 6000 x 4000 and back"
}

# Minimised, the game sleeps between passes: over two seconds it must use less
# than half a second of CPU time. Restored, it draws again.
minimise_and_restore() {
    xdotool windowminimize --sync "$window" 2>/dev/null
    iconic() { xprop -id "$window" WM_STATE 2>/dev/null | grep -q Iconic; }
    wait_until 20 iconic || fail "the window was not minimised"
    local before after started ended used allowed
    before=$(cpu_time)
    started=$(date +%s%N)
    sleep 2  # the measuring span
    after=$(cpu_time)
    ended=$(date +%s%N)
    used=$((after - before))
    allowed=$(((ended - started) * clock_ticks / 4 / 1000000000))
    echo "minimised: $used of $(((ended - started) * clock_ticks / 1000000000)) clock ticks of CPU"
    [ "$used" -lt "$allowed" ] || fail "minimised, the game used $used clock ticks of CPU in $(((ended - started) / 1000000)) ms (a quarter of a core is $allowed)"
    focus_game
    shows 20 "$@"
    echo "ok: minimised and restored"
}

start_x_session

reach
case "$screen" in
    title)
        resize_and_back title_screen
        minimise_and_restore title_screen
        ;;
    play)
        focus_lost_and_regained
        resize_and_back play_frame "! pause_box"
        minimise_and_restore play_frame
        ;;
    paused | map)
        focus_lost_and_regained
        ;;
    ending)
        focus_lost_and_regained
        resize_and_back ending_screen
        minimise_and_restore ending_screen
        ;;
esac
end_game close

reach
end_game INT

reach
end_game TERM
