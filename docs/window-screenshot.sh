#!/usr/bin/env bash
# Takes docs/sweatly-window.png: sweatly-window on a virtual X display (Xvfb,
# 2560x1440, no window manager) at its starting size there, 1440x1080 (the
# 4:3 picture, twice the width of the PC's 720 pixels), after 150, 30 and
# "Running (6mph)", with the closing question waiting. Needs xvfb, xdotool
# and imagemagick; builds the program first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-steps.sh
sweatly_configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
sweatly_build build --target sweatly-window

source docs/virtual-display.sh
start_virtual_display 2560x1440

SDL_AUDIODRIVER=dummy build/host/sdl/sweatly-window &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --name '^Sweatly$' | head -n 1)
xdotool windowfocus --sync "$window"
take_pass_screenshot "$window" docs/sweatly-window.png
