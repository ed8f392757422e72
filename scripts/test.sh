#!/usr/bin/env bash
# Builds everything and runs every test. Installs what the tests need first
# (as root), or says what to install. SWEATLY_CMAKE_FLAGS adds cmake options.
# On a terminal it shows one line of progress and then the failures and the
# summary; ctest's whole output is kept in build/test.log.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-steps.sh
bash scripts/deps.sh test
# shellcheck disable=SC2086 # the flags are separate words
sweatly_configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON ${SWEATLY_CMAKE_FLAGS:-}
sweatly_build build
sweatly_test build
