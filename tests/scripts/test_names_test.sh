#!/usr/bin/env bash
# Every test's name is its own: none carries a dump of its parameter's bytes
# ("# GetParam() = 104-byte object <...>"), which holds addresses that change
# from build to build and makes the runner's lines hundreds of columns wide.
# Each gtest_discover_tests call needs NO_PRETTY_VALUES for that.
set -euo pipefail
ctest=$1
names=$("$ctest" -N)
grep -q 'Total Tests: [1-9]' <<<"$names" || {
  echo "ctest -N lists no tests" >&2
  exit 1
}
if grep -F 'GetParam()' <<<"$names"; then
  echo "these tests are named with their parameters' dump: add NO_PRETTY_VALUES" >&2
  exit 1
fi
