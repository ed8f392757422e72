#!/usr/bin/env bash
# The dependency step on machines that lack some packages, with and without
# apt-get: what it prints, whether it goes on, and what it has apt-get
# install. The machine is faked with a PATH of stubs for the tools a check
# only looks for, links to the few real tools deps.sh runs, a fake id (the
# user and its groups), a fake uname (the system), a fake sudo where the
# case has one, and a fake apt-get that records its arguments.
set -euo pipefail
deps="$1/scripts/deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

real_tools="bash cat grep dpkg-query pkg-config"
stub_tools="c++ clang++ g++ cmake ninja make sdl2-config libpng-config tmux Xvfb xdotool xclip openbox setxkbmap file dpkg-shlibdeps lintian"

# A program NAME on the fake machine's PATH that runs the shell line LINE.
fake() {
  printf '#!/bin/sh\n%s\n' "$2" >"$work/bin/$1"
  chmod +x "$work/bin/$1"
}

# Runs deps.sh STEP as USER on system SYSTEM (uname -s) with the tools in
# HIDE missing ("apt-get" hides apt-get, "vterm" the library from
# pkg-config). USER is a uid, alone on a machine without sudo, or UID:GROUP
# with sudo installed and the user in GROUP. Sets status, output, apt.
run() {
  local step=$1 uid=${2%%:*} system=$3 hide=" $4 " tool found groups
  rm -rf "${work:?}/bin" "$work/apt"
  mkdir "$work/bin"
  for tool in $real_tools; do
    found=$(command -v "$tool") && ln -s "$found" "$work/bin/$tool"
  done
  for tool in $stub_tools; do
    case $hide in *" $tool "*) ;; *) fake "$tool" 'exit 0' ;; esac
  done
  groups=users
  case $2 in *:*)
    groups=${2#*:}
    fake sudo 'exit 0'
    ;;
  esac
  fake id "case \$1 in -u) echo $uid ;; -nG) echo $groups ;; *) exit 1 ;; esac"
  fake uname "echo $system"
  case $hide in
    *" apt-get "*) ;;
    *) fake apt-get "echo \"DEBIAN_FRONTEND=\$DEBIAN_FRONTEND \$*\" >>'$work/apt'" ;;
  esac
  local environment="PATH=$work/bin"
  case $hide in *" vterm "*) environment="$environment PKG_CONFIG_LIBDIR=/nonexistent PKG_CONFIG_PATH=" ;; esac
  status=0
  # shellcheck disable=SC2086 # separate assignments
  output=$(env -u DEBIAN_FRONTEND $environment "$work/bin/bash" "$deps" "$step" 2>&1) || status=$?
  apt=$(cat "$work/apt" 2>/dev/null || true)
}

fail() {
  echo "$*" >&2
  failures=$((failures + 1))
}

# step | user | system | missing | status | printed (a part of it; "" for
# nothing at all)
cases=$(
  cat <<'CASES'
test|1000:sudo|Linux|tmux vterm|1|  sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends tmux libvterm-dev
test|1000|Linux|tmux vterm|1|  su -c 'apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends tmux libvterm-dev'
test|1000|Linux|tmux vterm|1|(it asks for root's password)
test|1000:users|Linux|tmux|1|  su -c 'apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends tmux'
test|1000:wheel|Linux|tmux|1|  sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends tmux
build|1000|Linux|tmux|0|
build|1000:sudo|Linux|cmake|1|  sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends cmake
build|1000|Linux|cmake sdl2-config|1|--no-install-recommends cmake libsdl2-dev'
build|1000:sudo|Linux|sdl2-config|0|for sweatly-window also install: sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends libsdl2-dev
build|1000|Linux|sdl2-config|0|for sweatly-window also install: su -c 'apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends libsdl2-dev'
test|1000|Linux|sdl2-config|1|--no-install-recommends libsdl2-dev
build|1000|Linux|g++|0|
test|1000|Linux||0|
package|1000|Linux|lintian file|1|--no-install-recommends file lintian
test|0|Linux|tmux apt-get|1|this machine (Linux) has no apt-get; install these, then run this again:
build|0|Darwin|apt-get g++ c++ sdl2-config|0|for sweatly-window also install: sdl2
build|0|Darwin|apt-get g++ c++ clang++ ninja make|1|  the command line tools (xcode-select --install), ninja
build|0|FreeBSD|apt-get g++ clang++ ninja sdl2-config|0|for sweatly-window also install: sdl2
build|0|FreeBSD|apt-get g++ c++ clang++|1|this machine (FreeBSD) has no apt-get; install these, then run this again:
build|0|FreeBSD|apt-get g++ c++ clang++|1|  llvm
build|0|OpenBSD|apt-get g++ cmake ninja make|1|  cmake, ninja
build|0|OpenBSD|apt-get g++ ninja|0|
test|0|OpenBSD|apt-get g++ tmux vterm|1|  libvterm
bogus|0|Linux||2|unknown step 'bogus'
CASES
)

while IFS='|' read -r step uid system hide want_status want_text; do
  what="deps.sh $step as $uid on $system without '$hide'"
  run "$step" "$uid" "$system" "$hide"
  [ "$status" = "$want_status" ] || fail "$what: status $status, want $want_status; printed: $output"
  if [ -z "$want_text" ]; then
    [ -z "$output" ] || fail "$what: printed '$output', want nothing"
  else
    case $output in *"$want_text"*) ;; *) fail "$what: printed '$output', lacking '$want_text'" ;; esac
  fi
  [ "$uid" = 0 ] || [ -z "$apt" ] || fail "$what: ran apt-get $apt"
done <<<"$cases"

# As root with apt-get it installs exactly what the step lacks, waiting for
# another apt-get or dpkg to finish first, and the window's packages too,
# with no question asked.
run build 0 Linux "cmake sdl2-config"
[ "$status" = 0 ] || fail "root: status $status; printed: $output"
want="DEBIAN_FRONTEND=noninteractive -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends cmake libsdl2-dev"
[ "$apt" = "$want" ] || fail "root: apt-get '$apt', want '$want'"

# The README's table of packages is deps.sh's own: each row of a script
# names exactly the packages of its steps.
readme="$1/README.md"
table=$(sed -n "/^table=\$(/,/^TABLE$/p" "$deps" | grep '|')
for row in "run.sh:build window" "test.sh:test" "package.sh:package" "web.sh:web"; do
  script=${row%%:*}
  want=""
  for step in ${row#*:}; do
    want="$want $(grep "^[^|]*|$step|" <<<"$table" | cut -d'|' -f1 | tr '\n' ' ')"
  done
  want=$(tr ' ' '\n' <<<"$want" | grep . | sort | tr '\n' ' ')
  line=$(grep -m 1 "^| \`$script\`" "$readme" || true)
  # shellcheck disable=SC2016 # backquotes, not an expansion
  got=$(cut -d'|' -f3 <<<"$line" | grep -o '[`][^`]*[`]' | tr -d '`' | sort | tr '\n' ' ')
  [ "$got" = "$want" ] || fail "README.md's row for $script names '$got', deps.sh '$want'"
done
exit $failures
