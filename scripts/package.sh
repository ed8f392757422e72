#!/usr/bin/env bash
# Builds the Debian package of the program in build-package/: a release
# build without the tests, then cpack, which strips the program. Prints the
# package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-steps.sh
bash scripts/deps.sh build
command -v dpkg-shlibdeps >/dev/null || bash scripts/deps.sh ci
sweatly_configure build-package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
sweatly_build build-package
(cd build-package && cpack >cpack.log 2>&1) || {
  cat build-package/cpack.log >&2
  exit 1
}
ls build-package/sweatly_*.deb
