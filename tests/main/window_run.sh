#!/usr/bin/env bash
# Runs the real game window under a virtual X server: the game must keep
# running for a few seconds, then quit with status 0 when asked with SIGTERM
# (which the media library turns into a quit request).
# Usage: window_run.sh <pelko> [arguments...]
set -u
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is missing: run tools/setup.sh" >&2
    exit 1
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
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
' window_run "$@"
