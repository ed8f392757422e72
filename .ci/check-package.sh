#!/usr/bin/env bash
# Checks what a user installs: `cmake --install` into a prefix, the Debian
# package from scripts/package.sh, and the project built as a subdirectory
# of another one. Run from the repository's root by .ci/run.
set -euo pipefail
source scripts/build-steps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "check-package: $*" >&2
  exit 1
}
version=$(sed -n 's/^project(sweatly VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no VERSION in CMakeLists.txt's project()"

# The package: the program and the manual in it, dependencies computed,
# and the unpacked program runs.
bash scripts/package.sh >/dev/null
deb="build-package/sweatly_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb"
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/sweatly ./usr/share/man/man1/sweatly.1 ./usr/share/doc/sweatly/LICENSE \
  ./usr/share/doc/sweatly/docs/screenshot.png \
  ./usr/share/doc/sweatly/README.md ./usr/bin/sweatly-window ./usr/share/man/man1/sweatly-window.1 \
  ./usr/share/doc/sweatly/sweatly-window-font-copyright \
  ./usr/share/doc/sweatly/docs/sweatly-window.png; do
  grep -q " $file\$" <<<"$contents" || fail "$deb lacks $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libc6' <<<"$depends" || fail "$deb depends on '$depends', without libc6"
grep -q 'libsdl2' <<<"$depends" || fail "$deb depends on '$depends', without SDL2 for sweatly-window"
dpkg-deb -x "$deb" "$work/root"
"$work/root/usr/bin/sweatly" --version >"$work/version"
[ "$(head -n 1 "$work/version")" = "sweatly $version" ] || fail "unpacked --version: $(cat "$work/version")"
"$work/root/usr/bin/sweatly-window" --version >"$work/version"
[ "$(head -n 1 "$work/version")" = "sweatly-window $version" ] ||
  fail "unpacked sweatly-window --version: $(cat "$work/version")"
echo "check-package: $deb holds the program and the manual, depends on $depends"

# cmake --install into a prefix: the program, the manual and the documents
# where GNUInstallDirs puts them, and man finds the manual there.
cmake --install build-package --prefix "$work/prefix" >/dev/null
for file in bin/sweatly share/man/man1/sweatly.1 share/doc/sweatly/README.md \
  share/doc/sweatly/LICENSE bin/sweatly-window share/man/man1/sweatly-window.1 \
  share/doc/sweatly/sweatly-window-font-copyright; do
  [ -f "$work/prefix/$file" ] || fail "cmake --install put no $file"
done
MANPATH="$work/prefix/share/man" man -w sweatly >/dev/null || fail "man finds no installed manual"
echo "check-package: cmake --install puts the program, the manual and the documents in place"

# Built as part of another project, with no GoogleTest in sight.
mkdir "$work/outer"
cat >"$work/outer/CMakeLists.txt" <<OUTER
cmake_minimum_required(VERSION 3.20)
project(outer LANGUAGES CXX)
add_subdirectory("$PWD" sweatly)
OUTER
cmake -S "$work/outer" -B "$work/outer/build" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work/outer.log" 2>&1 ||
  { cat "$work/outer.log"; fail "the outer project does not configure"; }
sweatly_build "$work/outer/build" --target sweatly >/dev/null
"$work/outer/build/sweatly/sweatly" --version >/dev/null || fail "the subproject's program does not run"
echo "check-package: the project builds as a subdirectory of another"
