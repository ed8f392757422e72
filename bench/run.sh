#!/usr/bin/env bash
# Builds and runs the benchmark: the rendering bytes of a session of real use
# against ncurses and the lower bound, the whole program on a
# pseudo-terminal, then the peer script beside dialog and whiptail (when
# installed). Prints Markdown tables. About 90 s; --quick takes ~30 s with
# shorter idle periods and fewer keys. bench/README.md says what each figure
# is and how it is taken.
# Needs libncurses-dev, libvterm-dev and pkg-config besides the build tools.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SWEATLY_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSWEATLY_BENCH=ON >/dev/null
source scripts/build-steps.sh
cmake --build "$build" -j "$(sweatly_jobs)" \
  --target sweatly sweatly_render_bench sweatly_program_bench sweatly_peer_bench >/dev/null
"$build/bench/sweatly_render_bench"
echo
"$build/bench/sweatly_program_bench" "$@"
echo
"$build/bench/sweatly_peer_bench" "$@"
