#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the manual page lists exactly the options of the README's
# command-line table (which names every option of "pelko --help") and exactly
# the controls of the README's controls table, screen by screen and word for
# word, and that the built page renders without warnings.
# Usage: check_docs.sh <pelko> <README.md> <pelko.6.scd> <built pelko.6.gz>
set -euo pipefail
if [ $# -ne 4 ]; then
    echo "usage: $0 <pelko> <README.md> <pelko.6.scd> <built pelko.6.gz>" >&2
    exit 2
fi
pelko=$1 readme=$2 man_source=$3 man_page=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Text without markup (* _ `), single-spaced, lower case, without a final full stop.
normalise='
function plain(text) {
    gsub(/[*_`]/, "", text)
    gsub(/[ \t]+/, " ", text)
    sub(/^ /, "", text)
    sub(/ $/, "", text)
    sub(/\.$/, "", text)
    return tolower(text)
}'

# README: "option [argument]" of every backquoted entry of the command-line table.
awk "$normalise"'
    /^## / { in_table = ($0 == "## Command line") }
    in_table && /^\| `/ {
        split($0, cells, "|")
        rest = cells[2]
        while (match(rest, /`[^`]+`/)) {
            print plain(substr(rest, RSTART, RLENGTH))
            rest = substr(rest, RSTART + RLENGTH)
        }
    }' "$readme" | sort >"$work/readme-options"

# README: "screen | key | meaning" for every filled cell of the controls table.
awk "$normalise"'
    /^## / { in_table = ($0 == "## Controls") }
    in_table && /^\|/ {
        n = split($0, cells, "|")
        if (cells[2] ~ /^ *Key *$/) { for (i = 3; i < n; ++i) screen[i] = plain(cells[i]); next }
        if (cells[2] ~ /^-+$/) next
        for (i = 3; i < n; ++i) {
            meaning = plain(cells[i])
            if (meaning != "") print screen[i] " | " plain(cells[2]) " | " meaning
        }
    }' "$readme" | sort >"$work/readme-controls"

# Manual page: terms (a line in *...*) and their indented descriptions, under
# OPTIONS and under the three screens of CONTROLS.
awk "$normalise"'
    function flush() {
        if (term == "") return
        if (section == "OPTIONS") print term >options
        else if (screen != "") print screen " | " term " | " plain(description) >controls
        term = ""
        description = ""
    }
    /^# / { flush(); section = substr($0, 3); screen = ""; next }
    /^## / {
        flush()
        heading = substr($0, 4)
        screen = heading == "In play" ? "play" : heading == "On the title screen" ? "title" : \
                 heading == "In the ending" ? "ending" : ""
        next
    }
    /^\*/ && (section == "OPTIONS" || section == "CONTROLS") {
        flush()
        term = plain($0)
        next
    }
    /^\t/ && term != "" { description = description " " $0; next }
    /^$/ { flush() }
    END { flush() }' options="$work/man-options" controls="$work/man-controls" "$man_source"
sort -o "$work/man-options" "$work/man-options"
sort -o "$work/man-controls" "$work/man-controls"

# The help text: the options it names, and the keys of its control lines
# ("Space jumps; Enter takes/uses/drops; ...", the key being the first word).
"$pelko" --help >"$work/help"
grep -o -- '--[a-z][a-z-]*' "$work/help" | sort -u >"$work/help-options"
grep -v -- '--' "$work/help" | grep ';' | tr ';' '\n' |
    awk '{ sub(/^ +/, ""); sub(/\.$/, ""); if ($1 != "") print tolower($1) }' |
    sort -u >"$work/help-keys"

status=0
fail() {
    echo "$1" >&2
    status=1
}
for list in readme-options readme-controls man-options man-controls help-options help-keys; do
    [ -s "$work/$list" ] || fail "found nothing for $list: has the layout of its source changed?"
done

if ! diff -u --label README --label "manual page" "$work/readme-options" "$work/man-options" >&2
then
    fail "the manual page's options differ from the README's command-line table"
fi
sed 's/ .*//' "$work/man-options" | sort -u >"$work/man-option-names"
missing=$(comm -23 "$work/help-options" "$work/man-option-names" | tr "\n" " ")
[ -z "$missing" ] || fail "options of pelko --help missing from the manual page: $missing"

if ! diff -u --label README --label "manual page" "$work/readme-controls" "$work/man-controls" >&2
then
    fail "the manual page's controls differ from the README's controls table"
fi
# Keys are compared without spaces: "Arrows/WASD" is "Arrows / W A S D".
awk -F' [|] ' '$1 == "play" { gsub(/ /, "", $2); print $2 }' "$work/man-controls" |
    sort -u >"$work/man-play-keys"
missing=$(comm -23 "$work/help-keys" "$work/man-play-keys" | tr "\n" " ")
[ -z "$missing" ] || fail "keys of pelko --help missing from the manual page's play controls: $missing"

# The built page as man shows it: groff's warnings are errors here.
if ! MANWIDTH=80 man --warnings -E UTF-8 -l "$man_page" >"$work/rendered" 2>"$work/warnings" ||
    [ -s "$work/warnings" ]; then
    cat "$work/warnings" >&2
    fail "the manual page does not render cleanly"
fi
grep -q '^CONTROLS' "$work/rendered" || fail "the rendered manual page has no CONTROLS section"

[ $status -eq 0 ] && echo "docs: the manual page, the help text and the README agree" \
    "($(wc -l <"$work/man-options") options, $(wc -l <"$work/man-controls") controls)"
exit $status
