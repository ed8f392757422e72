#!/usr/bin/env bash
# Builds the program and starts it in this terminal. Installs what the
# build needs first (as root), or says what to install.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-steps.sh
bash scripts/deps.sh build
sweatly_configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
sweatly_build build --target sweatly
exec build/sweatly "$@"
