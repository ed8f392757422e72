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
take_pass_screenshot "$window" docs/screenshot.png
