#!/usr/bin/env bash
# Builds the programs (sweatly, and sweatly-window where SDL2 is) and starts
# sweatly in this terminal. Installs what the build needs first (as root), or
# says what to install. Needs no GoogleTest: without it the tests are left
# out.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-steps.sh
bash scripts/deps.sh build
sweatly_configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
sweatly_build build --target sweatly_programs
exec build/sweatly "$@"
