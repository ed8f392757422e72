#!/usr/bin/env bash
# Builds the Debian packages sweatly and sweatly-window in build-package/: a
# release build without the tests, then cpack, which strips the programs;
# lintian then checks both and must find nothing. Prints the packages' paths.
# Installs what packaging needs first (as root), or says what to install.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-steps.sh
bash scripts/deps.sh package
sweatly_configure build-package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
sweatly_build build-package
rm -f build-package/*.deb
(cd build-package && cpack >cpack.log 2>&1) || {
  cat build-package/cpack.log >&2
  exit 1
}
# Errors and warnings fail; lintian's informational tags do not.
if ! lintian --fail-on error,warning build-package/*.deb >build-package/lintian.log 2>&1; then
  cat build-package/lintian.log >&2
  echo "package.sh: lintian finds fault with the packages (build-package/lintian.log)" >&2
  exit 1
fi
ls build-package/*.deb
