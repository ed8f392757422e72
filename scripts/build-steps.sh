# shellcheck shell=bash
# Steps shared by the scripts that build: sourced, not run.
#
#   sweatly_jobs                  the number of parallel jobs
#   sweatly_configure DIR [ARGS...]
#                                 configures DIR (cmake ARGS) with Ninja, or
#                                 make where there is no ninja
#   sweatly_build DIR [ARGS...]   builds DIR (cmake --build ARGS), showing a
#                                 progress line; on failure prints the
#                                 errors and warnings and returns 1
#   sweatly_test DIR              runs DIR's tests (ctest), each once; on a
#                                 terminal one progress line, then only what
#                                 did not pass; then why each skipped test
#                                 was skipped
#
# Kept to what bash 3.2 understands (macOS's /bin/bash).

# SWEATLY_JOBS, or one job per online processor.
sweatly_jobs() {
  if [ -n "${SWEATLY_JOBS:-}" ]; then
    echo "$SWEATLY_JOBS"
  else
    nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || sysctl -n hw.ncpu 2>/dev/null ||
      echo 2
  fi
}

# The build's output without ninja's "[3/47] Building ..." and make's
# "[ 50%] Building ..." lines: the compiler's errors and warnings and the
# commands that failed.
sweatly_build_messages() {
  grep -Ev '^\[([0-9]+/[0-9]+| *[0-9]+%)\] ' "$1" || true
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
        \[*/*\]\ * | \[*%\]\ *) printf '\r\033[Kbuilding %s' "${line%%]*}]" ;;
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
# cmake's output only when it fails. A tree configured before keeps its
# generator.
sweatly_configure() {
  local dir=$1
  shift
  local generator=Ninja
  command -v ninja >/dev/null 2>&1 || generator="Unix Makefiles"
  mkdir -p "$dir"
  local status=0
  if [ -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" "$@" >"$dir/configure.log" 2>&1 || status=$?
  else
    cmake -S . -B "$dir" -G "$generator" "$@" >"$dir/configure.log" 2>&1 || status=$?
  fi
  if [ "$status" -ne 0 ]; then
    cat "$dir/configure.log" >&2
    echo "Configuring failed; the output is in $dir/configure.log" >&2
    return 1
  fi
}

# ctest's output without the lines of tests starting and passing.
sweatly_test_messages() {
  grep -Ev '^ *(Start +[0-9]+: |[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$)' "$1" || true
}

# Why each test that ctest skipped was skipped: the message it gave, from
# the JUnit file FILE that ctest wrote, where it keeps the output of every
# test.
sweatly_skip_reasons() {
  [ -f "$1" ] || return 0
  awk '
    /<testcase / {
      name = $0
      sub(/.*<testcase name="/, "", name)
      sub(/".*/, "", name)
      skipped = 0; reason = ""; next_line = 0
    }
    /<skipped / { skipped = 1 }
    next_line { reason = $0; next_line = 0 }
    skipped && /: Skipped$/ { next_line = 1 }
    /<\/testcase>/ && skipped {
      if (reason == "" || reason ~ /^\[  SKIPPED \]/) reason = "(it gave no reason)"
      print "Skipped " name ": " reason
      skipped = 0
    }
  ' "$1" | sed "s/&lt;/</g; s/&gt;/>/g; s/&quot;/\"/g; s/&apos;/'/g; s/&amp;/\\&/g"
}

sweatly_test() {
  local dir=$1
  local log="$dir/test.log"
  local status=0
  local ctest_args
  rm -f "$dir/test-results.xml"
  ctest_args="--output-on-failure --no-tests=error -j $(sweatly_jobs) --timeout 300"
  ctest_args="$ctest_args --output-junit test-results.xml"
  if [ -t 1 ]; then
    {
      # shellcheck disable=SC2086 # separate words
      (cd "$dir" && ctest $ctest_args) 2>&1 || status=$?
      echo "$status" >"$dir/test.status"
    } | tee "$log" | while read -r count word _; do
      # "  12/452 Test  #12: Name ...": count is 12/452.
      case $count/$word in
        [0-9]*/[0-9]*/Test) printf '\r\033[Ktesting [%s]' "$count" ;;
      esac
    done
    status=$(cat "$dir/test.status")
    printf '\r\033[K'
    sweatly_test_messages "$log"
  else
    # shellcheck disable=SC2086
    (cd "$dir" && ctest $ctest_args) || status=$?
  fi
  sweatly_skip_reasons "$dir/test-results.xml"
  return "$status"
}
