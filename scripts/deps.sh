#!/usr/bin/env bash
# Makes sure the packages a step needs are installed. With apt-get, as root
# it installs the missing ones and as another user it stops with the exact
# command to run. Without apt-get (macOS, the BSDs) it only checks, and names
# the packages by that system's names.
#
#   deps.sh build    the programs: a C++20 compiler, cmake, ninja or make;
#                    SDL2 and libpng for sweatly-window, which the build
#                    goes on without (it says what to install)
#   deps.sh test     the build and every test (GoogleTest, tmux, libvterm, and
#                    Xvfb, xdotool and openbox for the window)
#   deps.sh package  the build and the Debian packages (file, dpkg-dev, lintian)
#   deps.sh ci       all of the above and everything .ci/run does besides
#   deps.sh web      the web page and its browser test: emscripten, Debian's
#                    node modules for it, npm and Chromium (with build's)
#
# The clang packages are the release's own default version (clang, and
# libclang-rt-dev, libc++-dev and libc++abi-dev of the same version), so that
# every Debian release has them.
#
# Keeps to what bash 3.2 understands (macOS's /bin/bash). Package names are
# single words, so lists of them are plain strings split on spaces.
# shellcheck disable=SC2086
set -euo pipefail
step=${1:-build}

# package | step that first needs it | command that succeeds when it is there
# (the step "window" is the part of the build that sweatly-window needs)
table=$(
  cat <<'TABLE'
g++|build|command -v c++ || command -v clang++ || command -v g++
cmake|build|command -v cmake
ninja-build|build|command -v ninja || command -v make
libsdl2-dev|window|command -v sdl2-config
libpng-dev|window|command -v libpng-config || test -f /usr/include/png.h
libgtest-dev|test|test -f /usr/include/gtest/gtest.h || pkg-config --exists gtest
console-setup-linux|test|test -f /usr/share/consolefonts/FullGreek-VGA16.psf.gz
zlib1g-dev|test|test -f /usr/include/zlib.h
tmux|test|command -v tmux
pkg-config|test|command -v pkg-config
libvterm-dev|test|pkg-config --exists vterm
xvfb|test|command -v Xvfb
xdotool|test|command -v xdotool
xclip|test|command -v xclip
openbox|test|command -v openbox
x11-xkb-utils|test|command -v setxkbmap
locales|test|dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q 'ok installed'
file|package|command -v file
dpkg-dev|package|command -v dpkg-shlibdeps
lintian|package|command -v lintian
clang-format|ci|command -v clang-format
clang|ci|command -v clang++
libclang-rt-dev|ci|dpkg-query -W -f='${Status}' libclang-rt-dev 2>/dev/null | grep -q 'ok installed'
libc++-dev|ci|dpkg-query -W -f='${Status}' libc++-dev 2>/dev/null | grep -q 'ok installed'
libc++abi-dev|ci|dpkg-query -W -f='${Status}' libc++abi-dev 2>/dev/null | grep -q 'ok installed'
googletest|ci|test -f /usr/src/googletest/CMakeLists.txt
mandoc|ci|command -v mandoc
debootstrap|ci|command -v debootstrap
desktop-file-utils|ci|command -v desktop-file-validate
appstream|ci|command -v appstreamcli
emscripten|web|command -v em++
node-acorn|web|test -d /usr/share/nodejs/acorn
npm|web|command -v npm
chromium|web|command -v chromium
TABLE
)

# The same packages by the names of the systems without apt-get, where they
# differ from Debian's: package | system | name there ("-": in the base
# system). A package without a row here is named as Debian names it.
other_names=$(
  cat <<'NAMES'
g++|Darwin|the command line tools (xcode-select --install)
g++|FreeBSD|llvm
g++|OpenBSD|llvm
ninja-build|Darwin|ninja
ninja-build|FreeBSD|ninja
ninja-build|OpenBSD|ninja
libsdl2-dev|Darwin|sdl2
libsdl2-dev|FreeBSD|sdl2
libsdl2-dev|OpenBSD|sdl2
libpng-dev|Darwin|libpng
libpng-dev|FreeBSD|png
libpng-dev|OpenBSD|png
libgtest-dev|Darwin|googletest
libgtest-dev|FreeBSD|googletest
libgtest-dev|OpenBSD|gtest
libvterm-dev|Darwin|libvterm
libvterm-dev|FreeBSD|libvterm
libvterm-dev|OpenBSD|libvterm
pkg-config|FreeBSD|pkgconf
pkg-config|OpenBSD|-
tmux|OpenBSD|-
NAMES
)

# The steps whose packages a step needs, and those it can go on without.
optional=""
case $step in
  build)
    steps="build"
    optional="window"
    ;;
  test) steps="build window test" ;;
  package) steps="build window package" ;;
  ci) steps="build window test package ci" ;;
  web) steps="build web" ;;
  *)
    echo "deps.sh: unknown step '$step' (build, test, package, ci or web)" >&2
    exit 2
    ;;
esac

# The packages of the table's rows for STEPS whose check fails, on one line.
missing_for() {
  local wanted=" $1 " list="" package needed_by check
  while IFS='|' read -r package needed_by check; do
    case $wanted in *" $needed_by "*) ;; *) continue ;; esac
    bash -c "$check" >/dev/null 2>&1 || list="$list $package"
  done <<<"$table"
  echo "${list# }"
}

# The packages named for SYSTEM, comma-separated; those in its base system
# left out.
names_on() {
  local system=$1 package name out="" row_package row_system row_name
  shift
  for package in "$@"; do
    name=$package
    while IFS='|' read -r row_package row_system row_name; do
      [ "$row_package|$row_system" = "$package|$system" ] && name=$row_name
    done <<<"$other_names"
    [ "$name" = "-" ] || out="$out, $name"
  done
  echo "${out#, }"
}

# Whether this user may run apt-get through sudo: sudo is installed and the
# user is in a group that Debian's, Ubuntu's or Fedora's sudoers lets run
# anything (asking sudo itself would report the user to root when not).
may_sudo() {
  command -v sudo >/dev/null 2>&1 || return 1
  case " $(id -nG 2>/dev/null) " in *" sudo "* | *" admin "* | *" wheel "*) return 0 ;; esac
  return 1
}

# The line that installs PACKAGES, through sudo where this user may use it,
# otherwise through su as root (asking root's password). apt-get asks no
# question (a package's configuration takes its default) and runs dpkg with
# root's PATH, which su leaves as the user's.
apt_line() {
  local install="DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $*"
  if may_sudo; then
    echo "sudo apt-get update && sudo $install"
  else
    echo "su -c 'apt-get update && $install'"
  fi
}

missing=$(missing_for "$steps")
missing_optional=""
[ -z "$optional" ] || missing_optional=$(missing_for "$optional")
all="$missing $missing_optional"
all=${all# }
all=${all% }
[ -z "$all" ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  system=$(uname -s 2>/dev/null || echo unknown)
  if [ -n "$missing_optional" ]; then
    echo "deps.sh: for sweatly-window also install: $(names_on "$system" $missing_optional)" >&2
  fi
  [ -z "$missing" ] && exit 0
  echo "deps.sh: this machine ($system) has no apt-get; install these, then run this again:" >&2
  echo "  $(names_on "$system" $missing)" >&2
  exit 1
fi

if [ "$(id -u)" -ne 0 ]; then
  if [ -z "$missing" ]; then
    echo "deps.sh: for sweatly-window also install: $(apt_line $missing_optional)" >&2
    exit 0
  fi
  echo "deps.sh: missing packages: $all" >&2
  if may_sudo; then
    echo "Install them with this command, then run this again:" >&2
  else
    echo "Install them with this command (it asks for root's password), then run this again:" >&2
  fi
  echo "  $(apt_line $all)" >&2
  exit 1
fi
echo "deps.sh: installing $all"
export DEBIAN_FRONTEND=noninteractive
apt-get -o DPkg::Lock::Timeout=600 update -qq </dev/null
apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends $all </dev/null >/dev/null
