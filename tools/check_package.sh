#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks what the game installs: the desktop entry and the AppStream metainfo
# validate; an install into a prefix with spaces in its path holds exactly the
# expected files, each of the right kind, and the game runs from there; the
# copyright file carries the licence of LICENSE and the changelog names this
# version; and the .deb made by CPack holds the same files, the program in
# /usr/games whatever bindir the build was configured with (section games
# asks for it there), with the usual fields and its dependencies worked out by
# dpkg-shlibdeps (the SDL2 run-time library, never a -dev package), and lintian
# finds no error or warning in it.
# Usage: check_package.sh <build dir> <dist dir> <app id> <version> <bindir> <datadir> <mandir>
# (the three install dirs relative, as GNUInstallDirs gives them).
set -euo pipefail
if [ $# -ne 7 ]; then
    echo "usage: $0 <build dir> <dist dir> <app id> <version> <bindir> <datadir> <mandir>" >&2
    exit 2
fi
build=$1 dist=$2 app_id=$3 version=$4 bindir=$5 datadir=$6 mandir=$7
for dir in "$bindir" "$datadir" "$mandir"; do
    case "$dir" in
        /*) echo "install dirs must be relative to the prefix here, not $dir" >&2 && exit 2 ;;
    esac
done
for tool in desktop-file-validate appstreamcli cpack dpkg-deb dpkg-shlibdeps file man lintian; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: run tools/setup.sh" >&2
        exit 1
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
fail() {
    echo "$1" >&2
    status=1
}

# What an install holds, relative to the prefix: one icon at each size the
# desktop's icon theme looks for. The .deb holds the same with the program in
# games/.
icon_sizes=(16 32 48 64 128 256)
expected_files() {
    echo "$1/pelko"
    echo "$datadir/applications/$app_id.desktop"
    for size in "${icon_sizes[@]}"; do
        echo "$datadir/icons/hicolor/${size}x${size}/apps/$app_id.png"
    done
    echo "$datadir/metainfo/$app_id.metainfo.xml"
    echo "$datadir/doc/pelko/changelog.gz"
    echo "$datadir/doc/pelko/copyright"
    echo "$mandir/man6/pelko.6.gz"
}
expected_files "$bindir" | sort >"$work/expected"
expected_files games | sort >"$work/expected_deb"

# 1. The desktop entry and the metainfo, as the desktop's own tools read them.
desktop="$dist/$app_id.desktop"
metainfo="$dist/$app_id.metainfo.xml"
if ! desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || [ -s "$work/desktop.log" ]; then
    cat "$work/desktop.log" >&2
    fail "desktop-file-validate rejects $desktop"
fi
if ! appstreamcli validate --no-net "$metainfo" >"$work/metainfo.log" 2>&1; then
    cat "$work/metainfo.log" >&2
    fail "appstreamcli rejects $metainfo"
fi
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry's Icon is not $app_id"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$newest" = "$version" ] ||
    fail "the metainfo's newest release is '$newest', the project's version $version"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo's licence is not MIT"

# 2. An install into a prefix whose path has spaces.
prefix="$work/install prefix/with spaces"
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    fail "cmake --install failed"
fi
(cd "$prefix" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$work/installed"
diff -u --label expected --label installed "$work/expected" "$work/installed" >&2 ||
    fail "the install does not hold exactly the expected files"
for size in "${icon_sizes[@]}"; do
    icon="$prefix/$datadir/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -f "$icon" ] || continue
    kind=$(file -b "$icon")
    [[ "$kind" == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] ||
        fail "the ${size}x$size icon is: $kind"
done
if [ -f "$prefix/$mandir/man6/pelko.6.gz" ]; then
    gzip -t "$prefix/$mandir/man6/pelko.6.gz" || fail "the installed manual page is no gzip file"
    man -l "$prefix/$mandir/man6/pelko.6.gz" 2>/dev/null | grep -q '^OPTIONS' ||
        fail "the installed manual page shows no OPTIONS section"
fi
# The copyright file in Debian's machine-readable form, with LICENSE's
# permission notice word for word; the changelog's newest entry is this version.
copyright="$prefix/$datadir/doc/pelko/copyright"
if [ -f "$copyright" ]; then
    head -n 1 "$copyright" |
        grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "the copyright file is not in the machine-readable format"
    grep -qx 'License: MIT' "$copyright" || fail "the copyright file names no MIT licence"
    grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$dist/../LICENSE")" "$copyright" ||
        fail "the copyright file's holder is not LICENSE's"
    # The last paragraph, "License: MIT" and the text indented by a space.
    tac "$copyright" | sed '/^License: MIT$/q' | tac | sed '1d; s/^ //; s/^\.$//' >"$work/notice"
    sed '1,/^Copyright/d' "$dist/../LICENSE" | sed '/./,$!d' >"$work/licence"
    diff -u --label LICENSE --label copyright "$work/licence" "$work/notice" >&2 ||
        fail "the copyright file's licence text is not LICENSE's"
fi
changelog="$prefix/$datadir/doc/pelko/changelog.gz"
if [ -f "$changelog" ]; then
    entry=$(gzip -dc "$changelog" | head -n 1)
    [[ "$entry" == "pelko ($version) "* ]] ||
        fail "the changelog's newest entry is '$entry', not version $version"
fi
if [ -x "$prefix/$bindir/pelko" ]; then
    "$prefix/$bindir/pelko" --help >"$work/help" || fail "the installed pelko --help failed"
    grep -q -- '--snapshot' "$work/help" || fail "the installed pelko --help printed no options"
fi

# 3. The Debian package.
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB failed"
fi
shopt -s nullglob
debs=("$work/deb"/*.deb)
shopt -u nullglob
if [ ${#debs[@]} -ne 1 ]; then
    fail "cpack made ${#debs[@]} .deb files instead of one"
    exit $status
fi
deb=${debs[0]}
# Regular files and links of the package, from "-rwxr-xr-x root/root 123 date time ./usr/...".
dpkg-deb --contents "$deb" | awk '/^[-l]/ { sub(/^\.\/usr\//, "", $6); print $6 }' | sort \
    >"$work/packaged"
diff -u --label expected --label "in the .deb under /usr" "$work/expected_deb" "$work/packaged" >&2 ||
    fail "the .deb does not hold exactly the expected files under /usr"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = pelko ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)', not games"
[[ "$(field Maintainer)" =~ ^[^\<\>]+\ \<[^\<\>@\ ]+@[^\<\>@\ ]+\>$ ]] ||
    fail "Maintainer is '$(field Maintainer)', not \"Name <address>\""
for name in Maintainer Description Installed-Size Homepage; do
    [ -n "$(field "$name")" ] || fail "the .deb has no $name field"
done
depends=$(field Depends)
[[ ",$depends" =~ ,\ ?libsdl2-2\.0-0[\ ,] || ",$depends" =~ ,\ ?libsdl2-2\.0-0$ ]] ||
    fail "Depends does not name the SDL2 run-time library: $depends"
[[ "$depends" != *-dev* ]] || fail "Depends names a -dev package: $depends"
dpkg-deb --contents "$deb" | awk '$6 ~ /^\.\/usr\/share\/doc\/pelko\/./ { print $1 }' | sort -u \
    >"$work/doc_modes"
[ "$(cat "$work/doc_modes")" = "-rw-r--r--" ] || fail "the files under doc/pelko are not all 0644"
dpkg-deb --extract "$deb" "$work/root"
binary="$work/root/usr/games/pelko"
if [ -f "$binary" ]; then
    [[ "$(file -b "$binary")" == *", stripped"* ]] || fail "the packaged binary is not stripped"
    "$binary" --help >/dev/null || fail "the packaged pelko --help failed"
fi

# 4. lintian, as the archive runs it on a binary package: no error and no
# warning. (Its informational notes on hardening flags and the .comment
# section are for a distribution's own build, which sets its flags itself.)
if ! lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1; then
    cat "$work/lintian.log" >&2
    fail "lintian finds errors or warnings in the .deb"
fi

[ $status -eq 0 ] && echo "package: validated; install and .deb hold the $(wc -l <"$work/expected")" \
    "expected files; Depends: $depends; lintian clean"
exit $status
