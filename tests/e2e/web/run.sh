#!/usr/bin/env bash
# The web page's browser test: builds the page (scripts/web.sh) and the
# native tool that gives the screens it must show, installs the test's
# pinned npm packages (no browser download: Debian's chromium is used), and
# runs page_test.js. Its figures go to build-web/web-figures.txt.
#
#   tests/e2e/web/run.sh [--screenshot PNG]
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
cd "$root"
source scripts/build-steps.sh
bash scripts/deps.sh test
bash scripts/web.sh
sweatly_configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo ${SWEATLY_CMAKE_FLAGS:-}
sweatly_build build --target sweatly_expected_screens
(cd tests/e2e/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
# The figures name the compiler that made the page.
EMSCRIPTEN_VERSION="emscripten $(emcc --version | sed -n '1s/.*) \([0-9][0-9.]*\).*/\1/p')"
export EMSCRIPTEN_VERSION
node tests/e2e/web/page_test.js build-web/sweatly.html build/tests/sweatly_expected_screens \
  --report build-web/web-figures.txt "$@"
