#!/usr/bin/env bash
# Takes docs/sweatly-window.png: sweatly-window on a virtual X display (Xvfb,
# 1600x1000, no window manager) at its starting scale of 2, after 150, 30 and
# "Running (6mph)", with the closing question waiting. Needs xvfb, xdotool
# and imagemagick; builds the program first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-steps.sh
sweatly_configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
sweatly_build build --target sweatly-window

source docs/virtual-display.sh
start_virtual_display 1600x1000

SDL_AUDIODRIVER=dummy build/host/window/sweatly-window &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --name '^Sweatly$' | head -n 1)
xdotool windowfocus --sync "$window"
take_pass_screenshot "$window" docs/sweatly-window.png
