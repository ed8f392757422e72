#!/usr/bin/env bash
# Takes docs/screenshot.png: the program in xterm on a virtual X display
# (Xvfb), TERM=xterm-256color, LC_ALL=C.UTF-8, DejaVu Sans Mono 14, 80x25,
# after 150, 30 and "Running (6mph)", with the closing question waiting.
# Needs xvfb, xterm, xdotool and imagemagick; builds the program first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-steps.sh
sweatly_configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
sweatly_build build --target sweatly

source docs/virtual-display.sh
start_virtual_display 1280x800

xterm -geometry 80x25 -fa 'DejaVu Sans Mono' -fs 14 -bg black -fg gray -b 0 \
  -T sweatly -e env TERM=xterm-256color LC_ALL=C.UTF-8 "$PWD/build/sweatly" &
pids+=($!)
window=$(xdotool search --sync --name '^sweatly$' | head -n 1)
# Keys go to the window under the pointer (there is no window manager).
xdotool mousemove --window "$window" 20 20
sleep 1  # the first frame
keys() { xdotool key --delay 120 "$@"; }
keys 1 5 0 Return 3 0 Return
for _ in $(seq 11); do keys Down; done
keys Return
sleep 6 # the five-second pause, then the closing question
import -window "$window" docs/screenshot.png
keys n
echo "docs/screenshot.png: $(identify -format '%wx%h' docs/screenshot.png)"
