#!/usr/bin/env bash
# Builds the converter's web page into build-web/site/: the engine compiled to
# WebAssembly with Emscripten, and the page's own files. Serve the folder with any
# static file server (./run.sh --web does, on 127.0.0.1).
#
#   scripts/web.sh            BUILD_WEB=folder to build elsewhere (default: build-web)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${BUILD_WEB:-$root/build-web}
# Emscripten's optimiser runs on Node.js and needs Debian's acorn, which a Node.js
# from elsewhere does not look for.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
# Emscripten's prebuilt system libraries come with the Debian package; a cache of our
# own would be built from scratch, so its place is left to the package unless set.
if [ ! -f "$out/build.ninja" ]; then
  emcmake cmake -S "$root/web" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
fi
cmake --build "$out" >&2
echo "$out/site"
