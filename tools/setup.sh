#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the game needs on Debian 12: with --play, only what building
# and playing it need; without, also what packaging and testing need (the test
# command's compilers, sanitizers, fuzzer, X server, window manager and tools,
# and the WebAssembly build's emscripten, node and GoogleTest sources).
# Runs apt-get only when a package is missing; needs root for that.
set -euo pipefail
usage="usage: setup.sh [--play]"

play=(g++ cmake make libsdl2-dev libfmt-dev libpng-dev scdoc)
# llvm-14 brings llvm-symbolizer, which names the functions and lines in the
# fuzzer's and the sanitizers' reports. The page's tests run in Debian's
# chromium, driven by node, with the site served by python3.
rest=(pkg-config libgtest-dev libgmock-dev libbenchmark-dev
      desktop-file-utils appstream dpkg-dev file man-db lintian
      xvfb xauth x11-utils xdotool wmctrl openbox imagemagick
      clang-14 libclang-rt-14-dev llvm-14
      emscripten nodejs googletest
      chromium python3)

case $# in
    0) packages=("${play[@]}" "${rest[@]}") ;;
    1)
        [ "$1" = --play ] || { echo "$usage" >&2; exit 2; }
        packages=("${play[@]}")
        ;;
    *) echo "$usage" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
