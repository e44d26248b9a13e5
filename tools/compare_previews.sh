#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Proof that two builds of the game draw and sound the same: runs every preview
# export and the music export with both binaries, each in a folder of its own,
# and compares the SHA-256 of every file written (every frame of every
# preview, the pose sheets and the WAV). Prints one line per preview with its
# file count and a digest of its hashes, and exits 1 on the first difference.
# A mode that one binary does not have yet fails the same way in both and
# counts as equal only when both fail with the same message.
#
# Usage: tools/compare_previews.sh [--count] <baseline pelko> <candidate pelko> [hash list]
# The optional third argument receives the candidate's per-file hash list.
# With --count, a mode that differs also says how many of its files differ
# (written by one binary only, or with other contents), so a change that is
# meant to move pixels can be measured.
#
# A baseline is any earlier build, e.g. main before an optimisation:
#   git worktree add /tmp/pelko-base main && cmake -S /tmp/pelko-base -B /tmp/pelko-base/build \
#     -DPELKO_TESTS=OFF -DPELKO_BENCH=OFF && cmake --build /tmp/pelko-base/build --target pelko
set -euo pipefail

count_files=false
if [ "${1:-}" = --count ]; then
    count_files=true
    shift
fi
if [ $# -lt 2 ]; then
    sed -n '2,19p' "$0" >&2
    exit 2
fi
baseline=$(realpath "$1")
candidate=$(realpath "$2")
hash_list=${3:-}

modes=(--campaign-preview --death-preview --ending-preview --motion-preview --weather-preview
       --hoist-preview --boss-preview --title-preview --snorkel-preview --music-preview)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one mode of one binary in its own folder; keeps its exit status and output.
run_mode() {
    local binary=$1 folder=$2 mode=$3
    mkdir -p "$folder"
    mkdir -p "$folder/artifacts"  # the music export writes into an existing folder
    local status=0
    (cd "$folder" && "$binary" "$mode" >stdout 2>stderr) || status=$?
    echo "$status" >"$folder/status"
}

# Every file a run wrote, with its hash, by path.
hashes_of() {
    (cd "$1" && find artifacts -type f -print0 | sort -z | xargs -0 -r sha256sum)
}

# How many paths of two hash lists differ: in one list only, or hashed otherwise.
differing_files() {
    awk 'NR == FNR { base[$2] = $1; next }
         { if (!($2 in base) || base[$2] != $1) n++; delete base[$2] }
         END { for (p in base) n++; print n + 0 }' "$1" "$2"
}

differences=0
: >"$work/all-hashes"
for mode in "${modes[@]}"; do
    name=${mode#--}
    run_mode "$baseline" "$work/base/$name" "$mode"
    run_mode "$candidate" "$work/cand/$name" "$mode"
    hashes_of "$work/base/$name" >"$work/base-$name.txt"
    hashes_of "$work/cand/$name" >"$work/cand-$name.txt"
    files=$(wc -l <"$work/cand-$name.txt")
    digest=$(sha256sum <"$work/cand-$name.txt" | cut -c1-16)
    verdict=same
    for part in status stdout stderr; do
        cmp -s "$work/base/$name/$part" "$work/cand/$name/$part" || verdict="different $part"
    done
    if ! cmp -s "$work/base-$name.txt" "$work/cand-$name.txt"; then
        verdict="different files"
        if $count_files; then
            verdict="$verdict: $(differing_files "$work/base-$name.txt" "$work/cand-$name.txt") differ"
        fi
    fi
    status=$(cat "$work/cand/$name/status")
    printf '%-20s exit %s  %5d files  hashes %s  %s\n' "$mode" "$status" "$files" "$digest" "$verdict"
    if [ "$verdict" != same ]; then
        differences=$((differences + 1))
        diff "$work/base-$name.txt" "$work/cand-$name.txt" | head -n 10 >&2 || true
    fi
    sed "s|  artifacts/|  $name: artifacts/|" "$work/cand-$name.txt" >>"$work/all-hashes"
done

[ -n "$hash_list" ] && cp "$work/all-hashes" "$hash_list"
total=$(wc -l <"$work/all-hashes")
if [ "$differences" -ne 0 ]; then
    echo "$differences of ${#modes[@]} modes differ" >&2
    exit 1
fi
echo "All ${#modes[@]} modes identical: $total files compared."
