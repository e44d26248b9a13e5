#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the game's window carries the installed icon and the window
# class its desktop entry names: opens the real window under a virtual X
# server, reads its _NET_WM_ICON and compares it pixel for pixel with the icon
# file the build drew at the same size, and its WM_CLASS with the entry's
# StartupWMClass (which ties the window to its launcher in a dock).
# Usage: check_window_icon.sh <pelko> <icon.png> <desktop entry>
set -euo pipefail
if [ $# -ne 3 ]; then
    echo "usage: $0 <pelko> <icon.png> <desktop entry>" >&2
    exit 2
fi
pelko=$1 icon_file=$2 desktop_entry=$3
for tool in Xvfb xwininfo xprop convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: run tools/setup.sh" >&2
        exit 1
    fi
done

work=$(mktemp -d)
xvfb= pid=
cleanup() {
    if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Polls a condition every 0.1 s for at most the given seconds.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# Xvfb picks a free display and writes its number once it is ready.
# Servers started at the same moment can race for one display number, so
# they start one at a time: a lock held until this one has its display.
exec 9>>"${TMPDIR:-/tmp}/pelko-xvfb-start.lock"
flock 9
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" 9>&- &
xvfb=$!
if ! wait_until 20 test -s "$work/display"; then
    cat "$work/xvfb.log" >&2
    echo "Xvfb gave no display within 20 s" >&2
    exit 1
fi
flock -u 9
export DISPLAY=":$(head -n 1 "$work/display")"

"$pelko" >"$work/game.log" 2>&1 &
pid=$!
icon_set() {
    kill -0 "$pid" 2>/dev/null || { cat "$work/game.log" >&2; echo "the game ended early" >&2; exit 1; }
    local window
    window=$(xwininfo -root -tree 2>/dev/null | awk '/"Pelko - Marrowind"/ { print $1; exit }')
    [ -n "$window" ] &&
        xprop -id "$window" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON >"$work/property" 2>/dev/null &&
        grep -q '^_NET_WM_ICON=[0-9]' "$work/property" &&
        xprop -id "$window" -notype WM_CLASS >"$work/class" 2>/dev/null
}
if ! wait_until 60 icon_set; then
    echo "no window titled \"Pelko - Marrowind\" with an icon appeared within 60 s" >&2
    exit 1
fi
kill -TERM "$pid"
wait "$pid" || true
pid=

# The property: width, height, then one ARGB word per pixel, row by row.
sed 's/^_NET_WM_ICON=//; s/, /\n/g' "$work/property" >"$work/window-words"
# The file, as the same words: 8-bit RGBA bytes folded into 0xAARRGGBB.
convert "$icon_file" -depth 8 rgba:- | od -An -v -tu1 -w4 |
    awk '{ printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }' >"$work/file-pixels"
size=$(convert "$icon_file" -format '%w' info:)
{
    echo "$size"
    echo "$size"
    cat "$work/file-pixels"
} >"$work/file-words"
if ! cmp -s "$work/window-words" "$work/file-words"; then
    echo "the window's icon differs from $icon_file" >&2
    echo "window: $(head -n 2 "$work/window-words" | tr '\n' ' ')$(($(wc -l <"$work/window-words") - 2)) pixels" >&2
    echo "file:   $(head -n 2 "$work/file-words" | tr '\n' ' ')$(($(wc -l <"$work/file-words") - 2)) pixels" >&2
    exit 1
fi
echo "window icon: the window shows $icon_file (${size}x$size), pixel for pixel"

# WM_CLASS = "instance", "class": the class is what StartupWMClass must name.
class=$(sed -n 's/^WM_CLASS = ".*", "\(.*\)"$/\1/p' "$work/class")
wanted=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
if [ -z "$class" ] || [ "$class" != "$wanted" ]; then
    echo "the window's class is \"$class\", the desktop entry's StartupWMClass \"$wanted\"" >&2
    exit 1
fi
echo "window class: $class, as the desktop entry's StartupWMClass"
