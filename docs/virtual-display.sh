# The screenshot scripts' virtual X display: sourced, not run.
#
#   start_virtual_display WIDTHxHEIGHT   starts Xvfb on a free display and
#                                        exports DISPLAY; every program whose
#                                        pid is added to pids is ended, and
#                                        the scratch directory $work removed,
#                                        when the script exits

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

start_virtual_display() {
  # Xvfb names a free display.
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
}
