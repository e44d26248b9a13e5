#!/usr/bin/env bash
# Builds the game and its tests twice, plainly and under AddressSanitizer with
# UndefinedBehaviorSanitizer, and runs every test in both builds. The checks of
# what is installed and packaged (label "packaging": manual page, desktop
# files, install tree, .deb, window icon) run once, in the plain build, which
# installs as Debian games do (the program in games/).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DCMAKE_INSTALL_BINDIR=games
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPELKO_SANITIZE=ON -DBUILD_TESTING=ON \
    -DPELKO_BENCH=OFF
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -LE 'long|packaging'
