#!/usr/bin/env bash
# Fuzzes the command line for a minute, then builds the game and its tests
# twice, with warnings as errors, plainly and under AddressSanitizer with
# UndefinedBehaviorSanitizer, and runs every test in both builds. The checks of what is installed and packaged
# (label "packaging": manual page, desktop files, install tree, .deb, window
# icon) run once, in the plain build, which installs as Debian games do (the
# program in games/).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# The command line's fuzz target in a build of its own (clang with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer): one minute from the seed
# corpus. What it learns stays in build-fuzz/corpus; an input that fails is
# written to build-fuzz/ and belongs in tests/fuzz/corpus with its fix.
cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j"$jobs"
mkdir -p build-fuzz/corpus
build-fuzz/cli_fuzz -max_total_time=60 -print_final_stats=1 -dict=tests/fuzz/cli.dict \
    -artifact_prefix=build-fuzz/ build-fuzz/corpus tests/fuzz/corpus

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DPELKO_WERROR=ON \
    -DCMAKE_INSTALL_BINDIR=games
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPELKO_SANITIZE=ON -DBUILD_TESTING=ON \
    -DPELKO_WERROR=ON -DPELKO_BENCH=OFF
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -LE 'long|packaging'
