#!/usr/bin/env bash
# Checks what a user installs: `cmake --install` into a prefix, the Debian
# packages from scripts/package.sh, and the project built as a subdirectory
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

# The packages, which scripts/package.sh has lintian check: each holds its
# program, its compressed manual and its copyright; sweatly depends on the C
# and C++ runtime alone, sweatly-window on SDL2 besides. (.ci/fresh-machine.sh
# installs and removes them, each without the other.)
arch=$(dpkg --print-architecture)
bash scripts/package.sh >/dev/null
check_deb() {
  local package=$1 program=$2 depends_re=$3 files=$4
  local deb="build-package/${package}_${version}-1_${arch}.deb"
  [ -f "$deb" ] || fail "no $deb"
  local contents depends file
  contents=$(dpkg-deb -c "$deb")
  for file in ./usr/bin/$program ./usr/share/man/man1/$program.1.gz \
    ./usr/share/doc/$package/copyright ./usr/share/doc/$package/changelog.Debian.gz $files; do
    grep -q " $file\$" <<<"$contents" || fail "$deb lacks $file"
  done
  depends=$(dpkg-deb -f "$deb" Depends)
  grep -Eq "$depends_re" <<<"$depends" || fail "$deb depends on '$depends'"
  rm -rf "$work/root"
  dpkg-deb -x "$deb" "$work/root"
  "$work/root/usr/bin/$program" --version >"$work/version"
  [ "$(head -n 1 "$work/version")" = "$program $version" ] ||
    fail "unpacked $program --version: $(cat "$work/version")"
  echo "check-package: $deb holds $program and its manual, depends on $depends"
}
# The README and every picture it links to, installed beside it.
readme_files="./usr/share/doc/sweatly/README.md $(grep -o '](docs/[^)]*\.png)' README.md |
  sed 's|^](\(.*\))$|./usr/share/doc/sweatly/\1|' | tr '\n' ' ')"
check_deb sweatly sweatly '^libc6[^,]*, libgcc-s1[^,]*, libstdc\+\+6[^,]*$' "$readme_files"
check_deb sweatly-window sweatly-window 'libsdl2' ""
grep -q 'public domain' <(dpkg-deb --fsys-tarfile "build-package/sweatly-window_${version}-1_${arch}.deb" |
  tar -xO ./usr/share/doc/sweatly-window/copyright) || fail "sweatly-window's copyright lacks the font's notice"

# cmake --install into a prefix: the program, the manual and the documents
# where GNUInstallDirs puts them, and man finds the manual there.
cmake --install build-package --prefix "$work/prefix" >/dev/null
for file in bin/sweatly share/man/man1/sweatly.1 share/doc/sweatly/README.md \
  share/doc/sweatly/LICENSE bin/sweatly-window share/man/man1/sweatly-window.1 \
  share/doc/sweatly/sweatly-window-font-copyright; do
  [ -f "$work/prefix/$file" ] || fail "cmake --install put no $file"
done
# The packages' own Debian files stay out of a prefix.
for file in share/doc/sweatly/changelog.Debian.gz share/man/man1/sweatly.1.gz share/lintian; do
  [ ! -e "$work/prefix/$file" ] || fail "cmake --install put the package's $file in the prefix"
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
