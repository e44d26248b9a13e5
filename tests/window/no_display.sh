#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Without a display to show it on (no DISPLAY, or one where no X server
# answers) the game must not run unseen: it ends within seconds with status 1
# and one "Error: " line that names the cause. Asked for through
# SDL_VIDEODRIVER, the offscreen driver runs the game unseen until it is told
# to quit (SIGTERM), and the run ends with status 0.
# Usage: no_display.sh <pelko>
set -u
pelko=$1
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- the game's standard error:" >&2
    cat "$work/err" >&2
    exit 1
}

# A display number no X server holds: no socket and no lock file.
dead=99
while [ -e "/tmp/.X11-unix/X$dead" ] || [ -e "/tmp/.X$dead-lock" ]; do dead=$((dead + 1)); done

# Runs the game with DISPLAY set to `display` (unset when empty), without a
# Wayland display or a chosen video driver; it must be refused, the error
# naming DISPLAY as `shown`. (The Wayland client library may add a line of
# its own about XDG_RUNTIME_DIR.)
refused() {
    local what=$1 display=$2 shown=$3
    local started=$SECONDS status
    if [ -n "$display" ]; then
        timeout -s KILL 30 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$display" "$pelko" --room 5 >"$work/out" 2>"$work/err"
    else
        timeout -s KILL 30 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u DISPLAY "$pelko" --room 5 >"$work/out" 2>"$work/err"
    fi
    status=$?
    [ "$status" -eq 1 ] || fail "$what: exit status $status, not 1"
    [ $((SECONDS - started)) -le 10 ] || fail "$what: the refusal took $((SECONDS - started)) s"
    local line
    line=$(grep '^Error: "' "$work/err")
    [ "$(grep -c '^Error: "' "$work/err")" -eq 1 ] || fail "$what: not one error line"
    case "$line" in
        "Error: \"No display to show the game on (DISPLAY $shown, WAYLAND_DISPLAY not set): the media library fell back to its offscreen video driver, which shows nothing. SDL_VIDEODRIVER=offscreen runs the game unseen on purpose\"") ;;
        *) fail "$what: the error was: $line" ;;
    esac
    [ ! -s "$work/out" ] || fail "$what: something on standard output"
    echo "ok: $what: refused with status 1 in $((SECONDS - started)) s"
}

refused "no DISPLAY" "" "not set"
refused "DISPLAY :$dead, where no server answers" ":$dead" ":$dead"

# Asked for, the offscreen driver runs the game: still running after two
# seconds, and SIGTERM ends it with status 0.
env -u WAYLAND_DISPLAY -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$pelko" --room 5 >"$work/out" 2>"$work/err" &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || fail "with SDL_VIDEODRIVER=offscreen the game ended on its own"
kill -TERM "$pid"
ended() { ! kill -0 "$pid" 2>/dev/null; }
for _ in $(seq 100); do ended && break; sleep 0.1; done
ended || fail "with SDL_VIDEODRIVER=offscreen the game did not end on SIGTERM"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "with SDL_VIDEODRIVER=offscreen: exit status $status after SIGTERM"
grep -q '^Error: "' "$work/err" && fail "with SDL_VIDEODRIVER=offscreen: an error was reported"
echo "ok: SDL_VIDEODRIVER=offscreen runs the game unseen on purpose and SIGTERM ends it with status 0"
