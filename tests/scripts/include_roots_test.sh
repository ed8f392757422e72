#!/usr/bin/env bash
# An include across the layering fails to compile: on a copy of the tree,
# one include is planted per rule, each in a file of its own, and that
# file's object is built. Every planted include must fail as a missing
# header, while the control rows (an include the layer may use, and a
# relative one within the layer) must build.
# Usage: include_roots_test.sh SOURCE_DIR CXX_COMPILER [CXX_FLAGS]
set -euo pipefail
source_dir=$1
compiler=$2
flags=${3:-}

if ! command -v ninja >/dev/null; then
  echo "ninja not found: the planted objects are built one by one with it" >&2
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/sweatly-include-roots.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/tree
build=$work/build
mkdir "$tree"
(cd "$source_dir" && tar --exclude='./build*' --exclude=./.git --exclude=./fuzz/corpus-work -cf - .) | tar -xf - -C "$tree"

# A header of the windows layer that includes nothing: a relative include of
# it from another layer fails only if ".." from there finds no other layer,
# not for want of what it includes.
printf '#pragma once\n' >"$tree/windows/planted_alone.h"

# file that gets the include | header | builds (yes) or fails (no)
table=$(
  cat <<'TABLE'
windows/frame_message.cpp|console/values.h|yes
windows/frame_message.cpp|../windows/window_stack.h|yes
widgets/pick_list.cpp|windows/open_window.h|no
widgets/input_field.cpp|../windows/planted_alone.h|no
console/console.cpp|widgets/pick_list.h|no
windows/open_window.cpp|calculator/calculation_loop.h|no
calculator/calculation_loop.cpp|host/terminal/terminal_host.h|no
host/terminal/terminal_host.cpp|console/console.h|no
host/test/test_host.cpp|host/terminal/terminal_io.h|no
host/common/cp437.cpp|host/terminal/sequences.h|no
host/pixels/blink.cpp|host/terminal/sequences.h|no
host/web/screen_text.cpp|host/sdl/key_map.h|no
TABLE
)

failures=0
planted=
while IFS='|' read -r file header builds; do
  if [ ! -f "$tree/$file" ]; then
    echo "no such file to plant in: $file" >&2
    failures=$((failures + 1))
    continue
  fi
  case " $planted " in *" $file "*) ;; *) planted="$planted $file" ;; esac
  printf '#include "%s"\n' "$header" >>"$tree/$file"
done <<<"$table"

cmake -S "$tree" -B "$build" -G Ninja -DBUILD_TESTING=OFF -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_CXX_FLAGS="$flags" >"$work/configure.log" 2>&1 || {
  cat "$work/configure.log" >&2
  exit 1
}
if [ ! -L "$build/include_roots/console/console/console.h" ]; then
  echo "this build folder holds no symbolic links: the layers rest on check-layers.sh" >&2
  exit 77
fi
targets=$(cmake --build "$build" -- -t targets all)

# Each file once, with what its rows expect (the rows of one file agree).
for file in $planted; do
  headers=$(grep "^$file|" <<<"$table" | cut -d'|' -f2 | tr '\n' ' ')
  builds=$(grep -m1 "^$file|" <<<"$table" | cut -d'|' -f3)
  object=$(sed -n "s|^\(.*include_roots/[^/]*/$file\.o\): .*|\1|p" <<<"$targets" | head -n1)
  if [ -z "$object" ]; then
    echo "no object is built from $file through its include root" >&2
    failures=$((failures + 1))
    continue
  fi
  if cmake --build "$build" --target "$object" >"$work/out" 2>&1; then
    echo "$file including $headers: compiles"
    [ "$builds" = yes ] && continue
  else
    echo "$file including $headers: does not compile"
    if [ "$builds" = no ]; then
      # For want of the planted header, not for any other fault.
      grep -qF "${headers% }" "$work/out" && continue
    fi
  fi
  echo "unexpected: $file including $headers should have built: $builds" >&2
  cat "$work/out" >&2
  failures=$((failures + 1))
done
exit $failures
