#!/usr/bin/env bash
# Runs the real game window under a virtual X server: the game must keep
# running for a few seconds, then quit with status 0 when asked with SIGTERM
# (which the media library turns into a quit request).
# Usage: window_run.sh <pelko> [arguments...]
set -u
if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is missing: run tools/setup.sh" >&2
    exit 1
fi

work=$(mktemp -d)
# Xvfb picks a free display itself and writes its number when it is ready, so
# several of these runs can start at once.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
cleanup() {
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    if ! kill -0 "$xvfb" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb gave no display within 10 s" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

"$@" &
pid=$!
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "the game ended on its own with status $? before it was asked to quit" >&2
    exit 1
fi
kill -TERM "$pid"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    echo "the game did not quit within 10 s of SIGTERM" >&2
    exit 1
fi
wait "$pid"
status=$?
echo "exit status $status"
exit "$status"
