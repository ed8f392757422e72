#!/usr/bin/env bash
# The README's commands, word for word, on fresh minbase roots of Debian 12
# (bookworm) and Debian 13 (trixie), in the README's order, as a newcomer runs
# them. Each release's base is made once with debootstrap from this machine's
# configured Debian mirror (the tarball cached) and copied for each root,
# which gets /proc, /sys, /dev and /dev/pts bound in and the checkout's HEAD.
# A command that installs runs on a terminal with nothing typed, so that a
# question would stop it and show; it has a time limit.
#
# Three roots of each release run side by side, the untouched one once the
# packages are built:
#   root:     no sudo. A user's run.sh prints the su line, which root runs as
#             printed (with the user's PATH); then as root run.sh on a
#             terminal until the first frame and Esc, test.sh, the install
#             lines (man-db through the README's su line, man sweatly), the
#             uninstall lines, package.sh (lintian clean), the README's su
#             lines that install and remove the packages; run.sh again and the
#             test step's check with apt-get hidden from PATH.
#   sudo:     a user in the group sudo, login shell /bin/sh, umask 077: run.sh
#             and test.sh each print the sudo line, which the user runs as
#             printed; run.sh shows the first frame; test.sh passes on the
#             last release (on the others the test step's check finds all it
#             needs); the install and uninstall lines with the sudo line for
#             man-db; the README's sudo lines for the packages built in
#             "root".
#   packages: untouched: the README's su lines install each package alone,
#             then both, and remove them; each program runs --version.
# No build may print a warning.
#
# Run it as root from the repository: bash .ci/fresh-machine.sh. The base
# tarballs are cached in /var/cache/sweatly-ci (SWEATLY_FRESH_CACHE); delete
# them to take a newer base. SWEATLY_FRESH_MIRROR names another mirror,
# SWEATLY_FRESH_SUITES other releases. The logs are kept in build-fresh/. The
# roots are unmounted and removed whatever happens.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/build-steps.sh
source scripts/build-steps.sh

suites=${SWEATLY_FRESH_SUITES:-bookworm trixie}
cache=${SWEATLY_FRESH_CACHE:-/var/cache/sweatly-ci}
logs=$PWD/build-fresh
jobs=$(sweatly_jobs)
version=$(sed -n 's/^project(sweatly VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
first_frame="Your Current Weight:"
user_path=/usr/local/bin:/usr/bin:/bin
work=""
mounts="" # the mount points, the newest first, one a line
started=$SECONDS
label="" # the root a line is about

say() { echo "fresh-machine: ${label:+$label: }$* ($((SECONDS - started)) s)"; }
fail() {
  echo "fresh-machine: ${label:+$label: }FAILED: $*" >&2
  exit 1
}

# The processes left in the roots (a tmux server, an Xvfb) are ended, the
# bound file systems unmounted, and only then the roots removed, never
# crossing into another file system.
cleanup() {
  local status=$? pid root mount
  [ -n "$work" ] || return 0
  for pid in $(jobs -p); do kill "$pid" 2>/dev/null || true; done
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

# The first URI of an apt source for this machine's own release: a deb822
# stanza (sources.list.d/*.sources) or a one-line "deb" entry.
configured_mirror() {
  local file found="" suite
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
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

# SUITE's minbase, made with debootstrap into $work/base-SUITE from the
# cached tarball (fetched first where there is none), with its package lists.
make_base() {
  local suite=$1 tarball=$cache/$1-minbase.tgz
  if [ ! -s "$tarball" ]; then
    say "fetching the $suite minbase packages (cached in $tarball)"
    mkdir -p "$cache"
    if ! debootstrap --variant=minbase --make-tarball="$tarball.$$" "$suite" "$work/tarball-$suite" \
      "$mirror" >"$logs/debootstrap-tarball-$suite.log" 2>&1; then
      rm -f "$tarball.$$"
      fail "debootstrap could not fetch $suite from the configured Debian mirror" \
        "(see $logs/debootstrap-tarball-$suite.log)"
    fi
    # Whole or not at all, should another run be making it too.
    mv "$tarball.$$" "$tarball"
  fi
  debootstrap --variant=minbase --unpack-tarball="$tarball" "$suite" "$work/base-$suite" "$mirror" \
    >"$logs/debootstrap-$suite.log" 2>&1 ||
    fail "debootstrap could not make the $suite base (see $logs/debootstrap-$suite.log)"
  # The package lists, as an installed system has them.
  chroot "$work/base-$suite" /usr/bin/env DEBIAN_FRONTEND=noninteractive apt-get -qq update \
    </dev/null >"$logs/apt-lists-$suite.log" 2>&1 ||
    fail "apt-get update failed in the $suite base ($logs/apt-lists-$suite.log)"
}

# A fresh root at $work/NAME, a copy of SUITE's base, with the checkout in
# root's home and in that of USER (root, or a user made as useradd makes one: login shell
# /bin/sh; with "sudo", sudo installed and the user in its group, as an
# administrator leaves a user who may use it). Run in the main shell, which
# keeps the list of mounts.
new_root() {
  local name=$1 suite=$2 user=$3 may_sudo=${4:-} root=$work/$1 dir home=/root
  cp -a "$work/base-$suite" "$root"
  for dir in proc sys dev dev/pts; do
    mount --bind "/$dir" "$root/$dir"
    mounts="$root/$dir
$mounts"
  done
  if [ "$user" != root ]; then
    chroot "$root" useradd --create-home --shell /bin/sh "$user"
    home=/home/$user
  fi
  if [ -n "$may_sudo" ]; then
    chroot "$root" /usr/bin/env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends sudo </dev/null >"$logs/$name-sudo.log" 2>&1 ||
      fail "$name: sudo could not be installed ($logs/$name-sudo.log)"
    chroot "$root" usermod -a -G sudo "$user"
    # No password to type in CI.
    echo "$user ALL=(ALL:ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
    chmod 0440 "$root/etc/sudoers.d/$user"
  fi
  for home in /root $home; do
    [ -d "$root$home/sweatly" ] && continue
    mkdir "$root$home/sweatly"
    git archive --format=tar HEAD | tar -x -C "$root$home/sweatly"
  done
  chroot "$root" chown -R "$user:" "$home/sweatly"
}

# The command line that runs COMMAND in the root ROOT as USER, from
# ~/sweatly where there is one, with the environment a login gives (root:
# bash; a user: sh, umask 077). PATH=... before the root's name gives root
# another PATH.
in_root_line() {
  local root=$1 user=$2 command=$3
  local home=/root shell=/bin/bash path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
  local mask=022
  case $root in PATH=*)
    path=${root%% *}
    path=${path#PATH=}
    root=${root#* }
    ;;
  esac
  if [ "$user" != root ]; then
    home=/home/$user shell=/bin/sh path=$user_path mask=077
    printf '%q ' chroot "--userspec=$user:$user" "$root"
  else
    printf '%q ' chroot "$root"
  fi
  printf '%q ' /usr/bin/env -i "HOME=$home" "USER=$user" "LOGNAME=$user" "SHELL=$shell" \
    "PATH=$path" TERM=xterm-256color "SWEATLY_JOBS=$jobs" /bin/bash -c \
    "umask $mask && if [ -d ~/sweatly ]; then cd ~/sweatly; fi && $command"
}

# Runs COMMAND in ROOT as USER, not on a terminal; its output goes to
# logs/LOG.log, and is shown when it fails.
in_root() {
  local root=$1 user=$2 log=$logs/$3.log command=$4
  if ! eval "$(in_root_line "$root" "$user" "$command")" </dev/null >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    fail "'$command' as $user (the whole output: $log)"
  fi
}

# Runs COMMAND in ROOT as USER on a pseudo-terminal of 80x25 with nothing
# typed, for at most LIMIT seconds (a question asked waits until then); it
# must end with status WANT (0 when not given). With FRAME, once the first
# frame shows, types Esc. The output, in logs/LOG.log, is shown on a failure.
on_terminal() {
  local root=$1 user=$2 log=$logs/$3.log command=$4 limit=$5 want=${6:-0} frame=${7:-}
  local pid status=0 waited=0 fifo=$work/keys-$3
  # One line: script's /bin/sh reads the quoted command, and knows no $'\n'.
  command=${command//$'\n'/ }
  rm -f "$fifo" "$log"
  mkfifo "$fifo"
  SHELL=/bin/sh script -qefc "stty rows 25 cols 80; exec $(in_root_line "$root" "$user" "$command")" \
    "$log" <"$fifo" >/dev/null 2>&1 &
  pid=$!
  exec 3>"$fifo"
  while kill -0 "$pid" 2>/dev/null; do
    # Outside a UTF-8 locale the frames are drawn in the line-drawing set,
    # which the shifts out and in (SO, SI) may switch between any two letters.
    if [ -n "$frame" ] && tr -d '\016\017' 2>/dev/null <"$log" | grep -q "$first_frame"; then
      sleep 0.5
      printf '\033' >&3
      frame=""
    fi
    if [ $waited -ge "$limit" ]; then
      kill "$pid" 2>/dev/null || true
      exec 3>&-
      tail -c 3000 "$log" | tr -d '\r' >&2 || true
      fail "'$command' as $user still ran after $limit s: a question, or no first frame ($log)"
    fi
    sleep 1
    waited=$((waited + 1))
  done
  wait "$pid" || status=$?
  exec 3>&-
  if [ -n "$frame" ]; then
    tail -c 3000 "$log" | tr -d '\r' >&2 || true
    fail "'$command' as $user showed no first frame (the whole output: $log)"
  fi
  if [ "$status" -ne "$want" ]; then
    tail -c 3000 "$log" | tr -d '\r' >&2 || true
    fail "'$command' as $user ended with status $status, not $want ($log)"
  fi
}

# The builds in ROOT's checkout of USER printed no warning.
no_warnings() {
  local root=$1 home=/root log
  [ "$2" = root ] || home=/home/$2
  for log in "$root$home"/sweatly/build*/build.log; do
    if grep -q 'warning:' "$log"; then
      grep -B 2 -A 4 'warning:' "$log" | head -n 40 >&2
      fail "the build printed warnings (${log#"$root"})"
    fi
  done
}

# The README's own lines for what this runs: a line that is not in it any
# more fails here, so that the README and this stage cannot drift apart. The
# package lines name the packages of amd64.
readme_line() {
  grep -qxF "    $1" README.md || fail "README.md no longer has the line '$1'"
  echo "${1//_amd64.deb/_$arch.deb}"
}

# The install line that LOG's command printed: its line that begins with
# PREFIX.
printed_line() {
  local line
  line=$(tr -d '\r' <"$1" | sed -n "s/^  \($2 .*\)\$/\1/p")
  [ -n "$line" ] || fail "no line '$2 ...' printed ($1)"
  echo "$line"
}

[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot, mount)"
command -v debootstrap >/dev/null || fail "needs debootstrap (bash scripts/deps.sh ci installs it)"
[ -n "$version" ] || fail "no VERSION in CMakeLists.txt's project()"
git diff --quiet HEAD || echo "fresh-machine: uncommitted changes are left out; this tests HEAD"
mirror=${SWEATLY_FRESH_MIRROR:-$(configured_mirror)}
[ -n "$mirror" ] || fail "no Debian mirror for this machine's release in /etc/apt/sources.list or sources.list.d"
mirror_answers || fail "the configured Debian mirror cannot be reached"

run_line=$(readme_line "bash scripts/run.sh")
test_line=$(readme_line "bash scripts/test.sh")
install_lines="$(readme_line "cmake --install build --prefix ~/.local") &&
  $(readme_line 'export PATH="$HOME/.local/bin:$PATH"') && $(readme_line "sweatly --version")"
man_sudo_line=$(readme_line "sudo apt-get install -y man-db")
man_su_line=$(readme_line "su -c 'apt-get install -y man-db'")
man_line=$(readme_line "man sweatly")
uninstall_lines="$(readme_line "xargs rm -v < build/install_manifest.txt") &&
  $(readme_line "rmdir -v ~/.local/share/doc/sweatly/docs ~/.local/share/doc/sweatly")"
installed="~/.local/bin/sweatly ~/.local/bin/sweatly-window ~/.local/share/man/man1/sweatly.1 ~/.local/share/doc/sweatly"
package_line=$(readme_line "bash scripts/package.sh")
deb=build-package/sweatly_${version}-1_$arch.deb
window_deb=build-package/sweatly-window_${version}-1_$arch.deb
deb_su_line=$(readme_line "su -c 'apt-get install -y ./${deb/_$arch/_amd64}'")
window_su_line=$(readme_line "su -c 'apt-get install -y ./${window_deb/_$arch/_amd64}'")
remove_su_line=$(readme_line "su -c 'apt-get remove -y sweatly'")
remove_window_su_line=$(readme_line "su -c 'apt-get remove -y sweatly-window'")
deb_sudo_line=$(readme_line "sudo apt-get install -y ./${deb/_$arch/_amd64}")
window_sudo_line=$(readme_line "sudo apt-get install -y ./${window_deb/_$arch/_amd64}")
remove_sudo_line=$(readme_line "sudo apt-get remove -y sweatly")
remove_window_sudo_line=$(readme_line "sudo apt-get remove -y sweatly-window")
# The whole suite runs as root on every release, and as a user on the last
# alone: the builds of the six roots take the time of the stage.
user_tests_on=${suites##* }
installs=600 # seconds an install may take
builds=3600  # seconds a build and its tests may take

# As root, and a user's run.sh printing the su line.
root_machine() {
  local suite=$1 r=$work/$1-root since=$SECONDS
  label="$(cat "$r/etc/debian_version") ($suite), root"
  say "as a user without sudo: $run_line prints the su line"
  on_terminal "$r" newcomer "$suite-root-user-run" "$run_line" "$installs" 1
  local su_line
  su_line=$(printed_line "$logs/$suite-root-user-run.log" "su -c")
  say "as root, with the user's PATH: $su_line"
  on_terminal "PATH=$user_path $r" root "$suite-root-su-install" "$su_line" "$installs"
  say "as root: $run_line, until the first frame, then Esc"
  on_terminal "$r" root "$suite-root-run" "$run_line" "$builds" 0 frame
  no_warnings "$r" root
  say "as root: $test_line"
  on_terminal "$r" root "$suite-root-test" "$test_line" "$builds"
  no_warnings "$r" root
  say "as root: the install lines, $man_su_line, $man_line"
  in_root "$r" root "$suite-root-install" "$install_lines && sweatly-window --version"
  on_terminal "$r" root "$suite-root-man-db" "$man_su_line" "$installs"
  in_root "$r" root "$suite-root-man" "$install_lines >/dev/null && $man_line | grep -q '^NAME' &&
    man -w sweatly | grep -q '/.local/share/man/'"
  say "as root: the uninstall lines"
  in_root "$r" root "$suite-root-uninstall" "$uninstall_lines && for file in $installed
    do ! test -e \$file || { echo \"\$file is left\"; exit 1; }; done"
  say "as root: $package_line"
  on_terminal "$r" root "$suite-root-package" "$package_line" "$builds"
  no_warnings "$r" root
  cp "$r/root/sweatly/$deb" "$r/root/sweatly/$window_deb" "$work/$suite-debs/"
  touch "$work/$suite-debs/ready"
  say "as root: the su lines that install both packages and remove them"
  on_terminal "$r" root "$suite-root-debs" "$deb_su_line && $window_su_line" "$installs"
  in_root "$r" root "$suite-root-debs-man" "man -w sweatly | grep -qx /usr/share/man/man1/sweatly.1.gz"
  on_terminal "$r" root "$suite-root-remove" "$remove_su_line && $remove_window_su_line && ! dpkg -s sweatly &&
    ! dpkg -s sweatly-window" "$installs"
  # As on a system without apt-get, with the packages present: PATH holds
  # every program but apt-get.
  say "with apt-get hidden from PATH: $run_line shows the first frame; test.sh's check finds all"
  in_root "$r" root "$suite-root-hide-apt" "mkdir -p /tmp/no-apt-get && for tool in /usr/local/bin/* /usr/bin/* /usr/sbin/*
    do case \${tool##*/} in apt-get) ;; *) ln -sf \$tool /tmp/no-apt-get/ ;; esac; done"
  local no_apt="PATH=/tmp/no-apt-get"
  on_terminal "$r" root "$suite-root-run-without-apt-get" "$no_apt $run_line" "$builds" 0 frame
  in_root "$r" root "$suite-root-deps-without-apt-get" "test -z \"\$($no_apt bash scripts/deps.sh test 2>&1)\""
  say "passed in $((SECONDS - since)) s"
}

# The debs of SUITE, once the root machine has built them.
wait_for_debs() {
  local suite=$1
  while [ ! -e "$work/$suite-debs/ready" ]; do
    kill -0 "$2" 2>/dev/null || fail "no packages: the root machine failed"
    sleep 2
  done
}

# A user who may use sudo, running the lines the scripts print.
sudo_machine() {
  local suite=$1 s=$work/$1-sudo line name install since=$SECONDS
  label="$(cat "$s/etc/debian_version") ($suite), a user with sudo"
  for line in "$run_line" "$test_line"; do
    name=$suite-sudo-${line#bash scripts/}
    name=${name%.sh}
    say "$line prints the sudo line"
    on_terminal "$s" newcomer "$name-refused" "$line" "$installs" 1
    install=$(printed_line "$logs/$name-refused.log" "sudo apt-get update &&")
    say "$install"
    on_terminal "$s" newcomer "$name-install" "$install" "$installs"
    if [ "$line" = "$run_line" ]; then
      say "$line"
      on_terminal "$s" newcomer "$name" "$line" "$builds" 0 frame
    elif [ "$suite" = "$user_tests_on" ]; then
      say "$line"
      on_terminal "$s" newcomer "$name" "$line" "$builds"
    else
      say "the test step's check finds all it needs (the tests run as a user on $user_tests_on)"
      in_root "$s" newcomer "$name-deps" "test -z \"\$(bash scripts/deps.sh test 2>&1)\""
    fi
    no_warnings "$s" newcomer
  done
  say "the install lines, $man_sudo_line, $man_line, the uninstall lines"
  in_root "$s" newcomer "$suite-sudo-install" "$install_lines && sweatly-window --version"
  on_terminal "$s" newcomer "$suite-sudo-man-db" "$man_sudo_line" "$installs"
  in_root "$s" newcomer "$suite-sudo-man" "$install_lines >/dev/null && $man_line | grep -q '^NAME'"
  in_root "$s" newcomer "$suite-sudo-uninstall" "$uninstall_lines && for file in $installed
    do ! test -e \$file || { echo \"\$file is left\"; exit 1; }; done"
  say "the sudo lines that install the packages built as root and remove them"
  wait_for_debs "$suite" "$2"
  mkdir -p "$s/home/newcomer/sweatly/build-package"
  cp "$work/$suite-debs"/*.deb "$s/home/newcomer/sweatly/build-package/"
  chroot "$s" chown -R newcomer: /home/newcomer/sweatly/build-package
  on_terminal "$s" newcomer "$suite-sudo-debs" "$deb_sudo_line && $window_sudo_line &&
    sweatly --version && sweatly-window --version" "$installs"
  on_terminal "$s" newcomer "$suite-sudo-remove" "$remove_sudo_line && $remove_window_sudo_line && ! dpkg -s sweatly &&
    ! dpkg -s sweatly-window" "$installs"
  say "passed in $((SECONDS - since)) s"
}

# An untouched root: each package installs alone as the README has it.
packages_machine() {
  local suite=$1 p=$work/$1-packages since=$SECONDS
  label="$(cat "$p/etc/debian_version") ($suite), untouched"
  wait_for_debs "$suite" "$2"
  mkdir -p "$p/root/sweatly/build-package"
  cp "$work/$suite-debs"/*.deb "$p/root/sweatly/build-package/"
  say "$deb_su_line, alone"
  on_terminal "$p" root "$suite-packages-sweatly" "$deb_su_line && sweatly --version &&
    ! test -e /usr/bin/sweatly-window && $remove_su_line && ! test -e /usr/bin/sweatly" "$installs"
  say "$window_su_line, alone"
  on_terminal "$p" root "$suite-packages-window" "$window_su_line && sweatly-window --version &&
    ! test -e /usr/bin/sweatly && $remove_window_su_line && ! test -e /usr/bin/sweatly-window" "$installs"
  say "both, then the su lines that remove them"
  on_terminal "$p" root "$suite-packages-both" "$deb_su_line && $window_su_line && sweatly --version &&
    sweatly-window --version && $remove_su_line && $remove_window_su_line && ! dpkg -s sweatly &&
    ! dpkg -s sweatly-window" \
    "$installs"
  say "passed in $((SECONDS - since)) s"
}

mkdir -p "$logs"
rm -f "$logs"/*.log
work=$(mktemp -d /var/tmp/sweatly-fresh.XXXXXX)
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

say "making the bases of $suites"
base_jobs=""
for suite in $suites; do
  make_base "$suite" &
  base_jobs="$base_jobs $!"
done
for pid in $base_jobs; do wait "$pid" || fail "a base could not be made"; done
for suite in $suites; do
  new_root "$suite-root" "$suite" newcomer
  new_root "$suite-sudo" "$suite" newcomer sudo
  new_root "$suite-packages" "$suite" root
  mkdir "$work/$suite-debs"
done
say "the roots are made"

# Each machine in a subshell of its own, its lines prefixed by nothing but
# its label; the run fails when any fails.
pids=""
for suite in $suites; do
  (root_machine "$suite") &
  root_pid=$!
  (sudo_machine "$suite" "$root_pid") &
  sudo_pid=$!
  (packages_machine "$suite" "$root_pid") &
  pids="$pids $root_pid $sudo_pid $!"
done
failed=0
for pid in $pids; do wait "$pid" || failed=1; done
label=""
[ $failed -eq 0 ] || fail "see above"
say "passed: $suites"
