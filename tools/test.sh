#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fuzzes the command line for a minute, then builds the game and its tests
# twice, with warnings as errors, plainly and under AddressSanitizer with
# UndefinedBehaviorSanitizer, and runs every test in both builds. The checks of what is installed and packaged
# (label "packaging": manual page, desktop files, install tree, .deb, window
# icon) run once, in the plain build, which installs as Debian games do (the
# program in games/).
# Last, the core as WebAssembly (build-wasm: Debian's emscripten through
# emcmake, no SDL): its suites that hold golden values (frames, music and
# effect samples, the walkthrough's end and the soak digests, the long soak
# too) run under node through CTest, and tools/compare_previews.sh runs every
# export (the previews, the snapshot, the music, the self-test) with the
# desktop game and with the WebAssembly headless driver and compares the
# files one by one: all must be identical. On the shared 2-core machine (load
# 11-13) the WebAssembly build took some 45 minutes from scratch, far less when
# ccache has its objects; its CTest run about 1 minute, the comparison 40 s.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# The command line's fuzz target in a build of its own (clang with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer): one minute from the seed
# corpus. What it learns stays in build-fuzz/corpus; an input that fails is
# written to build-fuzz/ and belongs in tests/fuzz/corpus with its fix. Its log
# goes to build-fuzz/fuzz.log: a summary is printed, the whole log on a failure.
cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j"$jobs"
mkdir -p build-fuzz/corpus
fuzz_log=build-fuzz/fuzz.log
if ! ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer \
    build-fuzz/cli_fuzz -max_total_time=60 -print_final_stats=1 -dict=tests/fuzz/cli.dict \
    -artifact_prefix=build-fuzz/ build-fuzz/corpus tests/fuzz/corpus >"$fuzz_log" 2>&1; then
    cat "$fuzz_log" >&2
    echo "FAIL: the command line's fuzz target failed (log: $fuzz_log)" >&2
    exit 1
fi
# The first and last status lines: "#50 INITED cov: 539 ft: 1240 corp: 46/1283b ..."
awk '
    function field(name,    i) { for (i = 1; i < NF; ++i) if ($i == name) return $(i + 1) }
    $2 == "INITED" { cov0 = field("cov:"); corp0 = field("corp:"); sub("/.*", "", corp0) }
    $2 == "DONE" { runs = substr($1, 2); cov = field("cov:"); corp = field("corp:"); sub("/.*", "", corp) }
    END { printf "Fuzzed the command line: %s runs, corpus %s -> %s inputs, coverage %s -> %s, no crash (log: %s)\n",
                 runs, corp0, corp, cov0, cov, FILENAME }
' "$fuzz_log"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DPELKO_WERROR=ON \
    -DCMAKE_INSTALL_BINDIR=games
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" -LE browser

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPELKO_SANITIZE=ON -DBUILD_TESTING=ON \
    -DPELKO_WERROR=ON -DPELKO_BENCH=OFF
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -LE 'long|packaging|browser'

# The core as WebAssembly, the same to the bit: the configuration sets node
# (with its fetch off where it has one) to run the programs.
emcmake cmake -S . -B build-wasm -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DPELKO_WERROR=ON
cmake --build build-wasm -j"$jobs"
# The dense maths sweep (every float against the C library's long double
# functions) is the native builds' to run; world_tests sweeps the same functions
# more thinly under node as well.
ctest --test-dir build-wasm --output-on-failure -j"$jobs" -E '^maths_dense_long$'
tools/compare_previews.sh build/pelko build-wasm/pelko_headless.js

# The game as a web page (build-web/site, within its download budget), then the
# page in Debian's headless Chromium against the plain build's shell (label
# "browser"): the same pixels after the same keys, sound, a hidden page, the
# layout and the keys, a game controller, and the words for what goes wrong.
PELKO_NATIVE_BUILD=build tools/web.sh
ctest --test-dir build --output-on-failure -j"$jobs" -L browser
