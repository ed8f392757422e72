#!/usr/bin/env bash
# The README's commands on fresh Debian 12 machines, in the README's order,
# as a newcomer runs them. Each machine is a minbase root made with
# debootstrap from this machine's configured Debian mirror, with /proc, /sys,
# /dev and /dev/pts bound in and the checkout's HEAD copied in.
#
#   as root:   run.sh on a terminal until the first frame, then Esc (status
#              0); test.sh, every test passing; the install line, the
#              uninstall line; package.sh; each package installed, run and
#              removed without the other, then both as the README has it;
#              man finds the manuals; run.sh and test.sh again with
#              apt-get hidden from PATH.
#   as a user: run.sh prints the line to install with; that line, run as
#              root; run.sh then shows the first frame. The same for test.sh,
#              under umask 077 and with /bin/sh as the login shell.
#
# Run it as root from the repository: bash .ci/fresh-machine.sh. The base
# tarball is cached in /var/cache/sweatly-ci (SWEATLY_FRESH_CACHE); delete it
# to take a newer base. SWEATLY_FRESH_MIRROR names another mirror. The logs are kept in build-fresh/. The roots are
# unmounted and removed whatever happens.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/build-steps.sh
source scripts/build-steps.sh

suite=bookworm
cache=${SWEATLY_FRESH_CACHE:-/var/cache/sweatly-ci}
tarball=$cache/$suite-minbase.tgz
logs=$PWD/build-fresh
jobs=$(sweatly_jobs)
version=$(sed -n 's/^project(sweatly VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
first_frame="Your Current Weight:"
work=""
mounts=""  # the mount points, the newest first, one a line
started=$SECONDS

say() { echo "fresh-machine: $* ($((SECONDS - started)) s)"; }
fail() {
  echo "fresh-machine: FAILED: $*" >&2
  exit 1
}

# The processes left in the roots (a tmux server, an Xvfb) are ended, the
# bound file systems unmounted, and only then the roots removed, never
# crossing into another file system.
cleanup() {
  local status=$? pid root mount
  [ -n "$work" ] || return 0
  for pid in /proc/[0-9]*; do
    root=$(readlink "$pid/root" 2>/dev/null) || continue
    pid=${pid#/proc/}
    case $root in "$work"/*) kill -KILL "$pid" 2>/dev/null || true ;; esac
  done
  while IFS= read -r mount; do
    [ -n "$mount" ] || continue
    umount "$mount" 2>/dev/null || umount -l "$mount" || true
  done <<<"$mounts"
  if grep -q " $work/" /proc/self/mounts; then
    echo "fresh-machine: file systems still mounted under $work; not removing it" >&2
    exit 1
  fi
  rm -rf --one-file-system "$work"
  exit "$status"
}

# The first URI of an apt source for the suite: a deb822 stanza
# (sources.list.d/*.sources) or a one-line "deb" entry.
configured_mirror() {
  local file found=""
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    found="$found$(awk -v suite="$suite" '$1 == "deb" {
      i = 2
      if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
      if ($(i + 1) == suite) { print $i; exit }
    }' "$file")
"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    found="$found$(awk -v suite="$suite" 'BEGIN { RS = ""; FS = "\n" } {
      uris = ""; suites = ""; types = ""; enabled = "yes"
      for (i = 1; i <= NF; i++) {
        if ($i ~ /^URIs:/) uris = $i
        if ($i ~ /^Suites:/) suites = $i
        if ($i ~ /^Types:/) types = $i
        if ($i ~ /^Enabled:[ \t]*no/) enabled = "no"
      }
      split(uris, uri, /[ \t]+/)
      n = split(suites, names, /[ \t]+/)
      if (enabled == "yes" && types ~ /[ \t]deb([ \t]|$)/)
        for (j = 2; j <= n; j++) if (names[j] == suite) { print uri[2]; exit }
    }' "$file")
"
  done
  grep -m 1 . <<<"$found" || true
}

# Whether the mirror's host answers on its port (http and https mirrors).
mirror_answers() {
  local scheme=${mirror%%://*} rest=${mirror#*://} host port=80
  host=${rest%%/*}
  [ "$scheme" = https ] && port=443
  case $scheme in http | https) ;; *) return 0 ;; esac
  case $host in *:*)
    port=${host##*:}
    host=${host%:*}
    ;;
  esac
  # shellcheck disable=SC2016 # expanded by the inner bash
  timeout 20 bash -c 'exec 3<>"/dev/tcp/$0/$1"' "$host" "$port" 2>/dev/null
}

# A fresh root at $work/NAME with the checkout in USER's home (~/sweatly).
new_root() {
  local name=$1 user=$2 root=$work/$1 dir home=/root
  if [ ! -s "$tarball" ]; then
    say "fetching the $suite minbase packages (cached in $tarball)"
    mkdir -p "$cache"
    if ! debootstrap --variant=minbase --make-tarball="$tarball.$$" "$suite" "$work/tarball" \
      "$mirror" >"$logs/debootstrap-tarball.log" 2>&1; then
      rm -f "$tarball.$$"
      fail "debootstrap could not fetch $suite from the configured Debian mirror" \
        "(see $logs/debootstrap-tarball.log)"
    fi
    # Whole or not at all, should another run be making it too.
    mv "$tarball.$$" "$tarball"
  fi
  debootstrap --variant=minbase --unpack-tarball="$tarball" "$suite" "$root" "$mirror" \
    >"$logs/debootstrap-$name.log" 2>&1 ||
    fail "debootstrap could not make the root $name (see $logs/debootstrap-$name.log)"
  for dir in proc sys dev dev/pts; do
    mount --bind "/$dir" "$root/$dir"
    mounts="$root/$dir
$mounts"
  done
  if [ "$user" != root ]; then
    chroot "$root" useradd --create-home --shell /bin/sh "$user"
    home=/home/$user
  fi
  mkdir "$root$home/sweatly"
  git archive --format=tar HEAD | tar -x -C "$root$home/sweatly"
  chroot "$root" chown -R "$user:" "$home/sweatly"
}

# The command line that runs COMMAND in the root ROOT as USER, from
# ~/sweatly where there is one, with the environment a login gives (root: bash, a user: sh).
in_root_line() {
  local root=$1 user=$2 command=$3
  local home=/root shell=/bin/bash path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
  local mask=022
  if [ "$user" != root ]; then
    home=/home/$user shell=/bin/sh path=/usr/local/bin:/usr/bin:/bin mask=077
    printf '%q ' chroot "--userspec=$user:$user" "$root"
  else
    printf '%q ' chroot "$root"
  fi
  printf '%q ' /usr/bin/env -i "HOME=$home" "USER=$user" "LOGNAME=$user" "SHELL=$shell" \
    "PATH=$path" TERM=xterm-256color "SWEATLY_JOBS=$jobs" /bin/bash -c \
    "umask $mask && if [ -d ~/sweatly ]; then cd ~/sweatly; fi && $command"
}

# Runs COMMAND in ROOT as USER; its output goes to logs/LOG.log, and is shown
# when it fails.
in_root() {
  local root=$1 user=$2 log=$logs/$3.log command=$4
  if ! eval "$(in_root_line "$root" "$user" "$command")" </dev/null >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    fail "'$command' as $user (the whole output: $log)"
  fi
}

# Runs COMMAND in ROOT as USER on a pseudo-terminal of 80x25 until the first
# frame shows, then types Esc; the command must end with status 0.
first_frame_then_esc() {
  local root=$1 user=$2 log=$logs/$3.log command=$4 pid status=0 waited=0
  local fifo=$work/keys
  rm -f "$fifo" "$log"
  mkfifo "$fifo"
  SHELL=/bin/sh script -qefc "stty rows 25 cols 80; exec $(in_root_line "$root" "$user" "$command")" \
    "$log" <"$fifo" >/dev/null 2>&1 &
  pid=$!
  exec 3>"$fifo"
  # Outside a UTF-8 locale the frames are drawn in the line-drawing set,
  # which the shifts out and in (SO, SI) may switch between any two letters.
  until tr -d '\016\017' 2>/dev/null <"$log" | grep -q "$first_frame"; do
    if ! kill -0 "$pid" 2>/dev/null || [ $waited -ge 1800 ]; then
      kill "$pid" 2>/dev/null || true
      exec 3>&-
      tail -c 3000 "$log" >&2 || true
      fail "'$command' as $user showed no first frame (the whole output: $log)"
    fi
    sleep 1
    waited=$((waited + 1))
  done
  sleep 0.5
  printf '\033' >&3
  wait "$pid" || status=$?
  exec 3>&-
  [ "$status" -eq 0 ] || fail "'$command' as $user ended with status $status after Esc ($log)"
}

# The README's own lines for what this runs: a line that is not in it any
# more fails here, so that the README and this stage cannot drift apart.
readme_line() {
  grep -qxF "    $1" README.md || fail "README.md no longer has the line '$1'"
  echo "$1"
}

[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot, mount)"
command -v debootstrap >/dev/null || fail "needs debootstrap (bash scripts/deps.sh ci installs it)"
[ -n "$version" ] || fail "no VERSION in CMakeLists.txt's project()"
git diff --quiet HEAD || echo "fresh-machine: uncommitted changes are left out; this tests HEAD"
mirror=${SWEATLY_FRESH_MIRROR:-$(configured_mirror)}
[ -n "$mirror" ] || fail "no Debian mirror for $suite in /etc/apt/sources.list or sources.list.d"
mirror_answers || fail "the configured Debian mirror for $suite cannot be reached"

run_line=$(readme_line "bash scripts/run.sh")
test_line=$(readme_line "bash scripts/test.sh")
install_line=$(readme_line "cmake --install build --prefix ~/.local")
uninstall_line=$(readme_line "xargs rm -v < build/install_manifest.txt")
package_line=$(readme_line "bash scripts/package.sh")
deb=build-package/sweatly_${version}-1_$arch.deb
window_deb=build-package/sweatly-window_${version}-1_$arch.deb
# The README names the packages of amd64.
install_deb_line=$(readme_line "sudo dpkg -i ${deb/_$arch/_amd64}")
install_window_line=$(readme_line "sudo dpkg -i ${window_deb/_$arch/_amd64}")
remove_line=$(readme_line "sudo dpkg -r sweatly-window sweatly")

mkdir -p "$logs"
work=$(mktemp -d /var/tmp/sweatly-fresh.XXXXXX)
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# As root.
say "making a fresh root"
new_root root root
r=$work/root
say "as root: $run_line, on a terminal until the first frame, then Esc"
first_frame_then_esc "$r" root root-run "$run_line"
say "as root: $test_line"
in_root "$r" root root-test "$test_line"
say "as root: $install_line, then $uninstall_line"
in_root "$r" root root-install "$install_line && ~/.local/bin/sweatly --version &&
  ~/.local/bin/sweatly-window --version && test -f ~/.local/share/man/man1/sweatly.1"
in_root "$r" root root-uninstall "$uninstall_line && ! test -e ~/.local/bin/sweatly &&
  ! test -e ~/.local/bin/sweatly-window && ! test -e ~/.local/share/man/man1/sweatly.1"
say "as root: $package_line"
in_root "$r" root root-package "$package_line"
say "as root: each package installed, run and removed without the other, then both"
in_root "$r" root root-dpkg "dpkg -i $deb && sweatly --version && ! test -e /usr/bin/sweatly-window &&
  dpkg -r sweatly && ! test -e /usr/bin/sweatly &&
  dpkg -i $window_deb && sweatly-window --version && ! test -e /usr/bin/sweatly &&
  dpkg -r sweatly-window && ! test -e /usr/bin/sweatly-window &&
  ${install_deb_line#sudo } && ${install_window_line#sudo } && ${remove_line#sudo } &&
  ! dpkg -s sweatly && ! dpkg -s sweatly-window"
say "as root: man finds the manuals, installed either way"
in_root "$r" root root-man "apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends man-db &&
  $install_line >/dev/null && PATH=~/.local/bin:\$PATH man -w sweatly | grep -q '/.local/share/man/' &&
  dpkg -i $deb && man -w sweatly | grep -qx /usr/share/man/man1/sweatly.1.gz && dpkg -r sweatly"

# As on a system without apt-get, with the packages present: PATH holds
# every program but apt-get.
say "as root with apt-get hidden from PATH: $run_line shows the first frame, then $test_line"
in_root "$r" root root-hide-apt "mkdir -p /tmp/no-apt-get && for tool in /usr/local/bin/* /usr/bin/* /usr/sbin/*
  do case \${tool##*/} in apt-get) ;; *) ln -sf \$tool /tmp/no-apt-get/ ;; esac; done"
no_apt="PATH=/tmp/no-apt-get"
first_frame_then_esc "$r" root root-run-without-apt-get "$no_apt $run_line"
in_root "$r" root root-test-without-apt-get "$no_apt $test_line"

# As a user with /bin/sh as the login shell, as useradd makes one.
say "making a second fresh root, with a user"
new_root user newcomer
u=$work/user
for line in "$run_line" "$test_line"; do
  name=user-${line#bash scripts/}
  name=${name%.sh}
  say "as a user: $line prints the line to install with"
  status=0
  eval "$(in_root_line "$u" newcomer "$line")" </dev/null >"$logs/$name-refused.log" 2>&1 || status=$?
  [ $status -eq 1 ] || fail "'$line' as a user ended with status $status, not 1 ($logs/$name-refused.log)"
  install=$(sed -n 's/^  \(sudo apt-get update && sudo apt-get install -y --no-install-recommends .*\)$/\1/p' \
    "$logs/$name-refused.log")
  [ -n "$install" ] || fail "'$line' as a user printed no install line ($logs/$name-refused.log)"
  say "as root: ${install//sudo /}"
  in_root "$u" root "$name-install" "${install//sudo /}"
  if [ "$line" = "$run_line" ]; then
    say "as a user: $line, on a terminal until the first frame, then Esc"
    first_frame_then_esc "$u" newcomer "$name" "$line"
  else
    say "as a user: $line"
    in_root "$u" newcomer "$name" "$line"
  fi
done
say "passed"
