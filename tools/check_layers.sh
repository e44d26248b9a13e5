#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that project includes point one way down the layers and that only the
# shell's window, the gamepad's controller code, the audio output and the smoke
# checks' input see SDL. The web page's platform (web/) sits at the shell's level
# and sees no SDL. The gamepad sits beside the core (it sees only the
# world); the smoke checks see it for the virtual test pad, and the shell sees both.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root/src" || exit 2

core="world files sim raster"
allowed_for() {
    case "$1" in
        world/*) echo "world" ;;
        files/*) echo "world files" ;;
        sim/*) echo "world sim" ;;
        raster/*) echo "$core" ;;
        sprites/*) echo "$core sprites" ;;
        draw/*) echo "$core sprites draw" ;;
        title/*) echo "$core sprites draw title" ;;
        ending/*) echo "$core sprites draw ending" ;;
        music/*) echo "world files music" ;;
        audio/*) echo "world files music audio" ;;
        gamepad/*) echo "world gamepad" ;;
        diagnostics/smoke*) echo "$core sprites draw title ending music audio gamepad diagnostics" ;;
        diagnostics/*) echo "$core sprites draw title ending music audio diagnostics" ;;
        main/*) echo "$core sprites draw title ending music audio gamepad diagnostics main" ;;
        headless/*) echo "$core sprites draw title ending music audio gamepad diagnostics main" ;;
        web/*) echo "$core sprites draw title ending music audio gamepad diagnostics main web" ;;
        *) echo "" ;;
    esac
}
sdl_allowed() {
    case "$1" in
        main/main.cpp|main/window.*|main/platform.*|gamepad/gamepad.*|gamepad/virtual_pad.*) return 0 ;;
        audio/output.*|diagnostics/smoke_input.*) return 0 ;;
    esac
    return 1
}

status=0
while IFS= read -r file; do
    allowed=$(allowed_for "$file")
    while IFS= read -r line; do
        target=$(sed -E 's/^#include "([^"]+)".*/\1/' <<<"$line")
        ok=1
        for prefix in $allowed; do
            case "$target" in
                "$prefix"/*|"$prefix".*) ok=0 ;;
            esac
        done
        if [ $ok -ne 0 ]; then
            echo "layering: src/$file includes \"$target\", which is above its layer"
            status=1
        fi
    done < <(grep -E '^#include "' "$file")
    if grep -qE '^#include <SDL' "$file" && ! sdl_allowed "$file"; then
        echo "layering: src/$file includes SDL, which only the shell's platform code may"
        status=1
    fi
done < <(find . -name '*.cpp' -o -name '*.hpp' | sed 's|^\./||' | sort)
[ $status -eq 0 ] && echo "layering: every include points down the layers"
exit $status
