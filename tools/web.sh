#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game as a web page into build-web/site (index.html, pelko.js,
# pelko.wasm, icon.png, manifest.webmanifest) with emscripten, reports the
# download's gzipped size, and with --serve serves the folder on
# http://127.0.0.1:PORT/ (PORT 8000 unless set) with python3's http.server.
# Any static web host serves the folder as it is: the game is single-threaded
# and needs no special headers.
set -euo pipefail
usage="usage: web.sh [--serve]"
serve=0
case $# in
    0) ;;
    1) [ "$1" = --serve ] || { echo "$usage" >&2; exit 2; }; serve=1 ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
jobs=$(nproc)
site=build-web/site

# Debian's emscripten finds its JavaScript helpers (acorn) through node's
# module path; a node from elsewhere does not look in Debian's folder.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-web --target pelko_web -j"$jobs"

# The icon: Pelko drawn from his own frame by the native build tool (it writes
# PNG with libpng, which the WebAssembly build has not), in a native build of its own.
native=${PELKO_NATIVE_BUILD:-build-web/native}
if [ ! -f "$native/CMakeCache.txt" ]; then
    cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$native" --target pelko_make_icon -j"$jobs"
"$native/src/sprites/pelko_make_icon" 256 "$site/icon.png"

# The download: the script and the WebAssembly, gzipped as a server would send them.
budget=$((250 * 1024))
bytes=$(cat "$site/pelko.js" | gzip -9 | wc -c)
wasm_bytes=$(gzip -9 <"$site/pelko.wasm" | wc -c)
total=$((bytes + wasm_bytes))
echo "Site: $site (pelko.wasm $((wasm_bytes / 1024)) KB + pelko.js $((bytes / 1024)) KB gzipped = $((total / 1024)) KB of the $((budget / 1024)) KB budget)"
if [ "$total" -gt "$budget" ]; then
    echo "web.sh: the download is over its budget of $((budget / 1024)) KB gzipped" >&2
    exit 1
fi

if [ $serve -eq 1 ]; then
    port=${PORT:-8000}
    echo "Serving the game on http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
