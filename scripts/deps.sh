#!/usr/bin/env bash
# Makes sure the Debian packages a step needs are installed: installs the
# missing ones with apt-get when run as root, and otherwise stops with the
# exact command to run.
#
#   deps.sh build   the programs: compiler, cmake, ninja; SDL2 and the console
#                   fonts for sweatly-window
#   deps.sh test    the build and every test (GoogleTest, tmux, libvterm, and
#                   Xvfb and xdotool for the window)
#   deps.sh ci      the tests and everything .ci/run does besides
#   deps.sh web     the web page and its browser test: emscripten, Debian's
#                   node modules for it, npm and Chromium (with build's)
set -euo pipefail
step=${1:-build}

# package | step that first needs it | command that succeeds when it is there
table=$(
  cat <<'TABLE'
g++|build|command -v g++
cmake|build|command -v cmake
ninja-build|build|command -v ninja
libsdl2-dev|build|test -f /usr/include/SDL2/SDL.h
console-setup-linux|build|test -f /usr/share/consolefonts/FullGreek-VGA16.psf.gz
libpng-dev|build|test -f /usr/include/png.h
libgtest-dev|test|test -f /usr/include/gtest/gtest.h
zlib1g-dev|test|test -f /usr/include/zlib.h
tmux|test|command -v tmux
pkg-config|test|command -v pkg-config
libvterm-dev|test|pkg-config --exists vterm
xvfb|test|command -v Xvfb
xdotool|test|command -v xdotool
xclip|test|command -v xclip
x11-xkb-utils|test|command -v setxkbmap
locales|test|dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q 'ok installed'
clang-format|ci|command -v clang-format
clang|ci|command -v clang++
libclang-rt-14-dev|ci|dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q 'ok installed'
libc++-14-dev|ci|dpkg-query -W -f='${Status}' libc++-14-dev 2>/dev/null | grep -q 'ok installed'
libc++abi-14-dev|ci|dpkg-query -W -f='${Status}' libc++abi-14-dev 2>/dev/null | grep -q 'ok installed'
googletest|ci|test -f /usr/src/googletest/CMakeLists.txt
mandoc|ci|command -v mandoc
desktop-file-utils|ci|command -v desktop-file-validate
appstream|ci|command -v appstreamcli
dpkg-dev|ci|command -v dpkg-shlibdeps
emscripten|web|command -v em++
node-acorn|web|test -d /usr/share/nodejs/acorn
npm|web|command -v npm
chromium|web|command -v chromium
TABLE
)

# The steps each step includes.
case $step in
  build) steps="build" ;;
  test) steps="build test" ;;
  ci) steps="build test ci" ;;
  web) steps="build web" ;;
  *)
    echo "deps.sh: unknown step '$step' (build, test, ci or web)" >&2
    exit 2
    ;;
esac

missing=()
while IFS='|' read -r package needed_by check; do
  case " $steps " in *" $needed_by "*) ;; *) continue ;; esac
  bash -c "$check" >/dev/null 2>&1 || missing+=("$package")
done <<<"$table"

[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null; then
  echo "deps.sh: missing: ${missing[*]}" >&2
  echo "deps.sh: this machine has no apt-get; install them (or their equivalents) by hand." >&2
  exit 1
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "deps.sh: missing packages: ${missing[*]}" >&2
  echo "Install them with this command, then run this again:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "deps.sh: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq </dev/null
apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null
