#!/usr/bin/env bash
# Builds (Release) and runs the benchmark: the rendering bytes of a session
# of real use against ncurses and the fewest bytes in the renderer's
# vocabulary, the whole program on a pseudo-terminal, the peer script beside
# dialog and whiptail (when installed) with the floor child and cat in the
# same rounds, and the instructions per key by callgrind (when valgrind is
# installed), checked against their budgets, with the code each key runs.
# Prints Markdown tables; exits 1 when an instruction budget is missed. About
# 5 minutes; --quick takes about 3 with shorter idle periods and fewer keys
# and rounds. bench/README.md says what each figure is and how it is taken.
# Needs libncurses-dev, libvterm-dev and pkg-config besides the build tools.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SWEATLY_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSWEATLY_BENCH=ON >/dev/null
source scripts/build-steps.sh
cmake --build "$build" -j "$(sweatly_jobs)" \
  --target sweatly sweatly_render_bench sweatly_program_bench sweatly_peer_bench \
  sweatly_key_floor sweatly_key_cost >/dev/null
echo "commit $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- . ':!bench' || echo ', with changes')"
echo
"$build/bench/sweatly_render_bench"
echo
"$build/bench/sweatly_program_bench" "$@"
echo
"$build/bench/sweatly_peer_bench" "$@"
echo
"$build/bench/sweatly_key_cost"
