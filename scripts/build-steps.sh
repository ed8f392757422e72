# Steps shared by the scripts that build: sourced, not run.
#
#   sweatly_jobs                  the number of parallel jobs
#   sweatly_build DIR [ARGS...]   builds DIR (cmake --build ARGS), showing a
#                                 progress line; on failure prints the
#                                 errors and warnings and returns 1

# SWEATLY_JOBS, or one job per online processor.
sweatly_jobs() {
  if [ -n "${SWEATLY_JOBS:-}" ]; then
    echo "$SWEATLY_JOBS"
  else
    nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || sysctl -n hw.ncpu 2>/dev/null ||
      echo 2
  fi
}

# The build's output without ninja's "[3/47] Building ..." lines: the
# compiler's errors and warnings and the commands that failed.
sweatly_build_messages() {
  grep -Ev '^\[[0-9]+/[0-9]+\] ' "$1" || true
}

sweatly_build() {
  local dir=$1
  shift
  local log="$dir/build.log"
  local status=0
  if [ -t 1 ]; then
    # One line, rewritten as each step of the build finishes.
    {
      cmake --build "$dir" -j "$(sweatly_jobs)" "$@" 2>&1 || status=$?
      echo "$status" >"$dir/build.status"
    } | tee "$log" | while IFS= read -r line; do
      case $line in
        \[*/*\]\ *) printf '\r\033[Kbuilding %s' "${line%%]*}]" ;;
      esac
    done
    status=$(cat "$dir/build.status")
    printf '\r\033[K'
  else
    echo "building in $dir"
    cmake --build "$dir" -j "$(sweatly_jobs)" "$@" >"$log" 2>&1 || status=$?
  fi
  if [ "$status" -ne 0 ]; then
    sweatly_build_messages "$log" >&2
    echo "The build failed; its whole output is in $log" >&2
    return 1
  fi
  if grep -q 'warning:' "$log"; then
    sweatly_build_messages "$log" >&2
  fi
}

# Configures DIR from the source tree (cmake -S . -B DIR ARGS); prints
# cmake's output only when it fails.
sweatly_configure() {
  local dir=$1
  shift
  mkdir -p "$dir"
  if ! cmake -S . -B "$dir" -G Ninja "$@" >"$dir/configure.log" 2>&1; then
    cat "$dir/configure.log" >&2
    echo "Configuring failed; the output is in $dir/configure.log" >&2
    return 1
  fi
}
