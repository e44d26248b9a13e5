#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the README's screenshots, docs/*.png, from the game's own frames: the
# headless snapshot and preview modes write BMP frames, and ImageMagick scales
# each by two, pixel for pixel, into a palette PNG without time stamps, so a
# rerun on the same game gives the same files.
# Usage: tools/make_screenshots.sh [path to pelko]   (default: build/pelko)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pelko=$(realpath "${1:-$root/build/pelko}")
[ -x "$pelko" ] || { echo "no game at $pelko: build it first" >&2; exit 1; }
command -v convert >/dev/null || { echo "convert is missing: run tools/setup.sh" >&2; exit 1; }
mkdir -p "$root/docs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

failed=()
# shoot <picture> <frame the mode writes> <pelko arguments...>
shoot() {
    local picture=$1 frame=$2
    shift 2
    rm -rf artifacts
    if "$pelko" "$@" >"$picture.log" 2>&1 && [ -f "$frame" ]; then
        convert "$frame" -scale 200% -strip -define png:exclude-chunks=date,time \
            "PNG8:$root/docs/$picture.png"
        echo "docs/$picture.png from pelko $* ($frame)"
    else
        echo "docs/$picture.png not made: pelko $* did not write $frame:" >&2
        cat "$picture.log" >&2
        failed+=("$picture")
    fi
}

# The title screen, five seconds in: the glint crosses the logo.
shoot title artifacts/title/frame-060.bmp --title-preview
# The orchard, where the game starts.
shoot valley valley.bmp --snapshot valley.bmp --room 0
# Pelko on the sea bed in goggles and snorkel.
shoot sea-bed artifacts/snorkel-underwater.bmp --snorkel-preview
# A side-on scene: the rusty mine.
shoot side-on side-on.bmp --snapshot side-on.bmp --room 4
# The belfry duel, halfway through the scripted victory.
shoot duel artifacts/boss/frame-0030.bmp --boss-preview

if [ ${#failed[@]} -gt 0 ]; then
    echo "not made: ${failed[*]}" >&2
    exit 1
fi
