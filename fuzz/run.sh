#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for a bounded time over a copy
# of its seed corpus in fuzz/corpus-work/. A crash, or a broken invariant,
# fails the run and leaves the input that found it in fuzz/corpus-work/.
# SWEATLY_FUZZ_SECONDS sets the time per fuzzer (default 40).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${SWEATLY_FUZZ_SECONDS:-40}
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSWEATLY_WERROR=ON -DSWEATLY_FUZZ=ON >/dev/null

# Every fuzzer the configuration made (the window's only where SDL2 is).
names=()
for source in fuzz/*_fuzz.cpp; do
  name=$(basename "$source" .cpp)
  if grep -qx "$name" "$build/fuzzers.txt"; then
    names+=("$name")
  else
    echo "== $name: not built here (it needs SDL2), skipped"
  fi
done
source scripts/build-steps.sh
cmake --build "$build" -j "$(sweatly_jobs)" --target "${names[@]}"

for name in "${names[@]}"; do
  work="fuzz/corpus-work/$name"
  rm -rf "$work"
  mkdir -p "$work"
  if [ -d "fuzz/corpus/$name" ]; then
    cp -R "fuzz/corpus/$name/." "$work/"
  fi
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096
           -print_final_stats=1 -artifact_prefix="fuzz/corpus-work/$name-")
  if [ -f "fuzz/$name.dict" ]; then
    options+=(-dict="fuzz/$name.dict")
  fi
  echo "== $name: ${seconds}s"
  if ! "$build/$name" "${options[@]}" "$work" 2>"fuzz/corpus-work/$name.log"; then
    tail -n 40 "fuzz/corpus-work/$name.log"
    echo "$name failed; the input is in fuzz/corpus-work/" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^Done' "fuzz/corpus-work/$name.log" || true
done
