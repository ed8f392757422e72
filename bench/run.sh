#!/usr/bin/env bash
# Builds and runs the benchmark: the rendering bytes of a session of real use
# against ncurses and the lower bound, then the whole program on a
# pseudo-terminal. Prints Markdown tables. About 45 s; --quick takes ~10 s
# with shorter idle periods and fewer keys.
# Needs libncurses-dev, libvterm-dev and pkg-config besides the build tools.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SWEATLY_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSWEATLY_BENCH=ON >/dev/null
source scripts/build-steps.sh
cmake --build "$build" -j "$(sweatly_jobs)" \
  --target sweatly sweatly_render_bench sweatly_program_bench >/dev/null
"$build/bench/sweatly_render_bench"
echo
"$build/bench/sweatly_program_bench" "$@"
