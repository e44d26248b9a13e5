#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every C++ source under src/, tests/ and bench/ is named in the
# CMakeLists.txt of its folder or of a folder above it: the build lists its
# sources by name, so a new file must be added where it belongs, and a file
# that no target names would otherwise sit in the tree unbuilt and untested.
# A source that a target elsewhere builds is named there by its whole path.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

status=0
while IFS= read -r file; do
    dir=$(dirname "$file")
    rel=$(basename "$file")
    found=1
    while :; do
        if [ -f "$dir/CMakeLists.txt" ] && grep -qE "(^|[[:space:]/(}])${rel//./\\.}([[:space:])]|$)" "$dir/CMakeLists.txt"; then
            found=0
            break
        fi
        case "$dir" in src | tests | bench | .) break ;; esac
        rel="$(basename "$dir")/$rel"
        dir=$(dirname "$dir")
    done
    # A source built into a target of another folder is named by its whole path.
    if [ $found -ne 0 ] && find . -name CMakeLists.txt -print0 | xargs -0 grep -qF "/$file"; then
        found=0
    fi
    if [ $found -ne 0 ]; then
        echo "listing: $file is named in no CMakeLists.txt of its folder or above"
        status=1
    fi
done < <(find src tests bench -name '*.cpp' | sort)
[ $status -eq 0 ] && echo "listing: every source is named by a CMakeLists.txt"
exit $status
