#!/usr/bin/env bash
# The layering check passes on the tree as it is and fails, naming the file,
# on a copy with one planted include per rule. Each include is planted in a
# file that exists, so a row cannot pass by creating a file of its own.
set -euo pipefail
source_dir=$1
check="$source_dir/scripts/check-layers.sh"
bash "$check" "$source_dir" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# file that gets the include | header it may not use
while IFS='|' read -r file header; do
  rm -rf "$work/tree"
  mkdir "$work/tree"
  (cd "$source_dir" && tar -cf - calculator widgets windows console host) | tar -xf - -C "$work/tree"
  if [ ! -f "$work/tree/$file" ]; then
    echo "no such file to plant in: $file" >&2
    failures=$((failures + 1))
    continue
  fi
  echo "#include \"$header\"" >>"$work/tree/$file"
  if bash "$check" "$work/tree" 2>"$work/err" >/dev/null; then
    echo "not caught: $file including $header" >&2
    failures=$((failures + 1))
  elif ! grep -q "^$file:" "$work/err"; then
    echo "caught without naming $file: $(cat "$work/err")" >&2
    failures=$((failures + 1))
  fi
done <<'TABLE'
console/console.cpp|windows/open_window.h
windows/open_window.cpp|widgets/pick_list.h
widgets/pick_list.cpp|windows/screen_save.h
calculator/calculation_loop.cpp|host/terminal/terminal_host.h
host/terminal/terminal_host.cpp|console/console.h
host/terminal/render/renderer.cpp|host/test/test_host.h
host/sdl/window_host.cpp|host/terminal/terminal_io.h
host/common/cp437.cpp|host/sdl/key_map.h
host/test/test_host.cpp|calculator/calculation_loop.h
host/pixels/blink.cpp|host/sdl/window_host.h
host/pixels/pixel_renderer.cpp|console/console.h
host/common/cp437.cpp|host/pixels/picture.h
TABLE
exit $failures
