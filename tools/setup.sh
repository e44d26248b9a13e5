#!/usr/bin/env bash
# Installs what building, playing, packaging and testing the game need on Debian 12.
# Runs apt-get only when a package is missing; needs root for that.
set -euo pipefail
packages=(g++ cmake make pkg-config libsdl2-dev libfmt-dev libpng-dev scdoc
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth x11-utils imagemagick
          desktop-file-utils appstream dpkg-dev file man-db lintian
          xdotool wmctrl openbox clang-14 libclang-rt-14-dev)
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
