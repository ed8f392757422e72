# The screenshot scripts' virtual X display: sourced, not run.
#
#   start_virtual_display WIDTHxHEIGHT   starts Xvfb on a free display (on
#                                        $SWEATLY_X_DISPLAY, say :651, where
#                                        that is set) and
#                                        exports DISPLAY; every program whose
#                                        pid is added to pids is ended, and
#                                        the scratch directory $work removed,
#                                        when the script exits
#   take_pass_screenshot WINDOW FILE     types a pass (150, 30, "Running
#                                        (6mph)"), waits out the pause, takes
#                                        the window with the closing question
#                                        waiting into FILE, then answers N

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

start_virtual_display() {
  # Xvfb names the display it took, a free one unless one is given.
  Xvfb ${SWEATLY_X_DISPLAY:-} -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" \
    2>/dev/null &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
}

take_pass_screenshot() {
  local window=$1 file=$2
  sleep 1 # the first frame
  keys() { xdotool key --delay 120 "$@"; }
  keys 1 5 0 Return 3 0 Return
  for _ in $(seq 11); do keys Down; done
  keys Return
  sleep 6 # the five-second pause, then the closing question
  import -window "$window" "$file"
  keys n
  echo "$file: $(identify -format '%wx%h' "$file")"
}
