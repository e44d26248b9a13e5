#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Proof that two builds of the game draw and sound the same: runs every preview
# export, the snapshot, the music export and the self-test with both programs,
# each in a folder of its own, and compares the SHA-256 of every file written
# (every frame of every preview, the pose sheets, the snapshot and the WAV) and
# what each run printed. Prints one line per mode with its file count and a
# digest of its hashes, and exits 1 if any mode differs.
# A mode that one binary does not have yet fails the same way in both and
# counts as equal only when both fail with the same message.
#
# Usage: tools/compare_previews.sh [--count] <baseline pelko> <candidate pelko> [hash list]
# The optional third argument receives the candidate's per-file hash list.
# With --count, a mode that differs also says how many of its files differ
# (written by one binary only, or with other contents), so a change that is
# meant to move pixels can be measured.
# Either program may be the desktop game, the headless driver (pelko_headless)
# or the WebAssembly build's build-wasm/pelko_headless.js, which node runs: the
# test command compares the WebAssembly driver's files with the desktop game's.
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
    sed -n '2,23p' "$0" >&2
    exit 2
fi
baseline=$(realpath "$1")
candidate=$(realpath "$2")
hash_list=${3:-}

# A .js program is WebAssembly for node; node's fetch, where it has one, would
# load the .wasm beside it by URL and fail on a file path.
node_command=(node)
if node --no-experimental-fetch -e 0 >/dev/null 2>&1; then
    node_command+=(--no-experimental-fetch)
fi

modes=(--campaign-preview --death-preview --ending-preview --motion-preview --weather-preview
       --hoist-preview --boss-preview --title-preview --snorkel-preview --music-preview
       --snapshot --self-test)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one mode of one binary in its own folder; keeps its exit status and output.
run_mode() {
    local binary=$1 folder=$2 mode=$3
    mkdir -p "$folder"
    mkdir -p "$folder/artifacts"  # the music export writes into an existing folder
    local status=0 run=("$binary")
    case $binary in *.js) run=("${node_command[@]}" "$binary") ;; esac
    (cd "$folder" && "${run[@]}" "$mode" >stdout 2>stderr) || status=$?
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
