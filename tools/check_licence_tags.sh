#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every source file carries the game's licence tag on its first
# line, or on its second after a "#!" line: the C++ sources, the build files
# and the scripts. Data files (the tune's score, the desktop files) carry no
# tag; LICENSE at the root covers the whole game, MIT.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

tag='SPDX-License-Identifier: MIT'
status=0
while IFS= read -r file; do
    first=$(head -n 1 "$file")
    case "$first" in
        '#!'*) line=$(sed -n 2p "$file") ;;
        *) line=$first ;;
    esac
    case "$line" in
        "// $tag" | "# $tag") ;;
        *)
            echo "licence: $file does not begin with \"$tag\""
            status=1
            ;;
    esac
done < <({ find src tests bench tools -name '*.cpp' -o -name '*.hpp' -o -name '*.sh' \
               -o -name CMakeLists.txt; echo CMakeLists.txt; echo .ci/run; } | sort)
[ $status -eq 0 ] && echo "licence: every source begins with its licence tag"
exit $status
