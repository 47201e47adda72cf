#!/usr/bin/env bash
# Builds the web version: the page in build/web/ (index.html, conedrive.js, .wasm, .data; any
# static host can serve it) and the scenario runner for node in build/web-node/conedrive.js.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/web-deps.sh
# emcc's tools are node scripts whose modules Debian keeps in /usr/share/nodejs.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
[ -f build/web-cmake/build.ninja ] ||
  emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCONEDRIVE_TESTS=OFF -DCONEDRIVE_BENCH=OFF >/dev/null
cmake --build build/web-cmake
