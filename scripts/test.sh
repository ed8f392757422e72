#!/usr/bin/env bash
# Builds everything and runs every test. Installs what the tests need first
# (as root), or says what to install. SWEATLY_CMAKE_FLAGS adds cmake options.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-steps.sh
bash scripts/deps.sh test
# shellcheck disable=SC2086 # the flags are separate words
sweatly_configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo ${SWEATLY_CMAKE_FLAGS:-}
sweatly_build build
cd build && ctest --output-on-failure -j "$(sweatly_jobs)" --timeout 300 --repeat until-pass:3
