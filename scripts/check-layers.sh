#!/usr/bin/env bash
# Fails when a file includes a header of a layer it may not use.
#
#   calculator/   console/, widgets/, windows/, calculator/ (no host)
#   widgets/      console/, widgets/
#   windows/      console/, windows/
#   console/      console/ only
#   host/common/  console/ports.h, host/common/
#   host/pixels/  console/ports.h, host/pixels/, host/common/
#   host/NAME/    console/ports.h, host/NAME/, host/common/, host/pixels/
#
# The hosts share host/common/ and the picture in host/pixels/; neither of
# those knows a host. main.cpp, tests/, bench/ and fuzz/ wire layers
# together and may include any.
# Usage: check-layers.sh [ROOT]   (ROOT defaults to the repository)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

# The include prefixes a file at path may use, one per line.
allowed_for() {
  case $1 in
    calculator/*) printf '%s\n' console/ widgets/ windows/ calculator/ ;;
    widgets/*) printf '%s\n' console/ widgets/ ;;
    windows/*) printf '%s\n' console/ windows/ ;;
    console/*) printf '%s\n' console/ ;;
    host/common/*) printf '%s\n' console/ports.h host/common/ ;;
    host/pixels/*) printf '%s\n' console/ports.h host/pixels/ host/common/ ;;
    host/*)
      local name=${1#host/}
      name=${name%%/*}
      printf '%s\n' console/ports.h "host/$name/" host/common/ host/pixels/
      ;;
  esac
}

status=0
checked=0
while IFS= read -r file; do
  allowed=$(allowed_for "$file")
  [ -n "$allowed" ] || continue
  checked=$((checked + 1))
  while IFS=: read -r line header; do
    ok=0
    while IFS= read -r prefix; do
      case $header in "$prefix"*) ok=1 ;; esac
    done <<<"$allowed"
    if [ $ok -eq 0 ]; then
      echo "$file:$line: includes \"$header\", outside the layers it may use" >&2
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
    sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
done < <(find calculator widgets windows console host -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)

if [ $checked -eq 0 ]; then
  echo "check-layers: no source files under $root" >&2
  exit 1
fi
if [ $status -eq 0 ]; then echo "check-layers: $checked files keep to their layers"; fi
exit $status
