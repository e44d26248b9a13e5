#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one scripted smoke check of the real game under its own virtual X
# server, in a fresh working folder, and checks how it ends.
# Usage: smoke_run.sh <status> <stdout> <stderr-pattern> <close> <pelko> [arguments...]
#   status          the exit status the run must end with
#   stdout          the whole standard output, without its final line end ("" for none)
#   stderr-pattern  an extended regular expression the last line of standard
#                   error must match whole ("" when no "Error: " line may appear)
#   close           "close": ask the game to quit (SIGTERM, which the media
#                   library turns into a window close) once the first pad is
#                   connected; "run": let the check end by itself
set -u
if [ $# -lt 5 ]; then
    echo "usage: $0 <status> <stdout> <stderr-pattern> <close> <pelko> [arguments...]" >&2
    exit 2
fi
want_status=$1 want_out=$2 want_err=$3 close=$4
shift 4
if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is missing: run tools/setup.sh" >&2
    exit 1
fi

work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
    [ -n "$game" ] && kill -KILL "$game" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $2 tenths of a second for the command $1 to succeed.
wait_for() {
    local tries=$2
    while [ "$tries" -gt 0 ]; do
        eval "$1" && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

# Xvfb picks a free display itself and writes its number once it is ready, so
# several of these runs can start at once.
# Servers started at the same moment can race for one display number, so
# they start one at a time: a lock held until this one has its display.
exec 9>>"${TMPDIR:-/tmp}/pelko-xvfb-start.lock"
flock 9
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" 9>&- &
xvfb=$!
if ! wait_for '[ -s "$work/display" ] || ! kill -0 "$xvfb" 2>/dev/null' 100 ||
    [ ! -s "$work/display" ]; then
    echo "Xvfb gave no display within 10 s:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
flock -u 9
export DISPLAY=":$(head -n 1 "$work/display")"

mkdir "$work/run"
program=$(realpath "$1")
shift
(cd "$work/run" && exec "$program" "$@") >"$work/out" 2>"$work/err" &
game=$!

if [ "$close" = close ]; then
    if ! wait_for 'grep -q "^Gamepad connected: " "$work/err" || ! kill -0 "$game" 2>/dev/null' 300; then
        echo "no pad was connected within 30 s" >&2
        exit 1
    fi
    kill -TERM "$game" 2>/dev/null
fi

# Every check ends by itself within its pass limit; 90 s is far beyond it.
if ! wait_for '! kill -0 "$game" 2>/dev/null' 900; then
    echo "the run did not end within 90 s" >&2
    exit 1
fi
wait "$game"
status=$?
game=""

failed=0
echo "exit status $status"
echo "--- standard output"; cat "$work/out"
echo "--- standard error"; cat "$work/err"
if [ "$status" != "$want_status" ]; then
    echo "FAIL: exit status $status, expected $want_status" >&2
    failed=1
fi
if [ "$(cat "$work/out"; echo x)" != "$(printf '%s' "$want_out"; [ -n "$want_out" ] && echo; echo x)" ]; then
    echo "FAIL: standard output differs from: $want_out" >&2
    failed=1
fi
last_err=$(tail -n 1 "$work/err")
if [ -n "$want_err" ]; then
    if ! grep -qxE -- "$want_err" <<<"$last_err"; then
        echo "FAIL: last line of standard error does not match: $want_err" >&2
        failed=1
    fi
elif grep -q '^Error: ' "$work/err"; then
    echo "FAIL: an error was reported" >&2
    failed=1
fi
if [ -n "${SMOKE_RUN_FILE:-}" ]; then
    size=$(stat -c %s "$work/run/$SMOKE_RUN_FILE" 2>/dev/null || echo 0)
    if [ "$size" != 294966 ]; then
        echo "FAIL: $SMOKE_RUN_FILE is $size bytes, not a 384 x 256 BMP file" >&2
        failed=1
    fi
fi
exit $failed
