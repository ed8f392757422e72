#!/usr/bin/env bash
# Builds Sweatly's web page, build-web/sweatly.html: one file that opens
# from disk or from any web server, and beside it the files that make it
# installable and usable offline when served. Installs what it needs first
# (deps.sh web). SWEATLY_CMAKE_FLAGS are passed to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-steps.sh
bash scripts/deps.sh web

# Debian's emscripten runs its JavaScript optimizer under node with
# Debian's node modules (acorn), which a node of another origin on PATH
# does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
mkdir -p build-web
# shellcheck disable=SC2086
if ! emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release ${SWEATLY_CMAKE_FLAGS:-} \
  >build-web/configure.log 2>&1; then
  cat build-web/configure.log >&2
  echo "Configuring failed; the output is in build-web/configure.log" >&2
  exit 1
fi
sweatly_build build-web
echo "build-web/sweatly.html: open it in a browser (a double click), or put it on a web server with"
echo "sweatly.webmanifest, sweatly-icon.svg and sweatly-offline.js beside it to have it installable and offline"
