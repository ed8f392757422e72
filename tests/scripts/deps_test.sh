#!/usr/bin/env bash
# The dependency step on a machine that lacks some packages: as root it
# installs exactly the missing ones with apt-get, otherwise it stops with the
# exact command; a step installs only what it needs. The machine is faked
# with a PATH of links to the real tools minus the hidden ones, a fake id
# and a fake apt-get that records its arguments.
set -euo pipefail
deps="$1/scripts/deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

tools="bash cat grep dpkg-query pkg-config g++ cmake ninja tmux Xvfb xdotool xclip setxkbmap"

# Runs deps.sh STEP as user UID with the tools in HIDE missing (a hidden
# "vterm" hides the library from pkg-config). Sets status, output, apt.
run() {
  local step=$1 uid=$2 hide=" $3 "
  rm -rf "$work/bin" "$work/apt"
  mkdir "$work/bin"
  for tool in $tools; do
    case $hide in *" $tool "*) continue ;; esac
    local found
    found=$(command -v "$tool") || continue
    ln -s "$found" "$work/bin/$tool"
  done
  printf '#!/bin/sh\necho %s\n' "$uid" >"$work/bin/id"
  case $hide in
    *" apt-get "*) ;;
    *) printf '#!/bin/sh\necho "$@" >>"%s/apt"\n' "$work" >"$work/bin/apt-get" ;;
  esac
  chmod +x "$work/bin/"* 2>/dev/null || true
  local environment=(PATH="$work/bin")
  case $hide in *" vterm "*) environment+=(PKG_CONFIG_LIBDIR=/nonexistent PKG_CONFIG_PATH=) ;; esac
  status=0
  output=$(env "${environment[@]}" "$work/bin/bash" "$deps" "$step" 2>&1) || status=$?
  apt=$(cat "$work/apt" 2>/dev/null || true)
}

expect() {
  local what=$1 got=$2 want=$3
  if [ "$got" != "$want" ]; then
    echo "$what: got '$got', want '$want'" >&2
    failures=$((failures + 1))
  fi
}

contains() {
  local what=$1 text=$2 part=$3
  case $text in *"$part"*) ;; *)
    echo "$what: '$text' lacks '$part'" >&2
    failures=$((failures + 1))
    ;;
  esac
}

run test 1000 "tmux vterm"
expect "not root: status" "$status" 1
contains "not root: the command" "$output" "sudo apt-get install -y tmux libvterm-dev"
expect "not root: apt-get" "$apt" ""

run test 0 "tmux vterm"
expect "root: status" "$status" 0
expect "root: apt-get" "$apt" "update -qq
install -y -qq --no-install-recommends tmux libvterm-dev"

run build 1000 "tmux"
expect "build without tmux: status" "$status" 0

run build 1000 "cmake"
expect "build without cmake: status" "$status" 1
contains "build without cmake: the command" "$output" "sudo apt-get install -y cmake"

run test 1000 ""
expect "nothing missing: status" "$status" 0
expect "nothing missing: output" "$output" ""

run test 0 "tmux apt-get"
expect "no apt-get: status" "$status" 1
contains "no apt-get: message" "$output" "missing: tmux"

run bogus 0 ""
expect "unknown step: status" "$status" 2
exit $failures
