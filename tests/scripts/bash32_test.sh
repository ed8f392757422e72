#!/usr/bin/env bash
# The scripts a user runs (scripts/*.sh) keep to what bash 3.2, macOS's
# /bin/bash, understands: none of the later shells' features below. Each
# pattern is first shown to find a line that uses its feature.
set -euo pipefail
root=$1
failures=0

# feature :: extended regular expression :: a line that uses it
features=$(
  cat <<'FEATURES'
mapfile or readarray (bash 4.0) :: (^|[;&|[:space:]])(mapfile|readarray)[[:space:]] :: mapfile -t lines <file
associative arrays (bash 4.0) :: (declare|local|typeset)[[:space:]]+-[a-zA-Z]*A :: declare -A seen
case conversion in expansions (bash 4.0) :: \$\{[#!]?[A-Za-z_][A-Za-z_0-9]*(\[[^]]*\])?(,,?|\^\^?) :: echo "${name,,}"
transformations ${var@Q} (bash 4.4) :: \$\{[A-Za-z_][A-Za-z_0-9]*(\[[^]]*\])?@[QEPAaKkUuL]\} :: echo "${name@Q}"
name references (bash 4.3) :: (declare|local|typeset)[[:space:]]+-[a-zA-Z]*n[[:space:]] :: local -n list=$1
test -v (bash 4.2) :: \[\[?[[:space:]]+-v[[:space:]] :: [ -v name ]
negative array subscripts (bash 4.3) :: \$\{[A-Za-z_][A-Za-z_0-9]*\[-[0-9]+\]\} :: echo "${list[-1]}"
|& and &>> (bash 4.0) :: (^|[^|])\|&|&>> :: make |& tee log
coproc (bash 4.0) :: (^|[;&|[:space:]])coproc[[:space:]] :: coproc cat
wait -n (bash 4.3) :: (^|[;&|[:space:]])wait[[:space:]]+-n :: wait -n
globstar (bash 4.0) :: shopt[[:space:]]+-s[[:space:]]+globstar :: shopt -s globstar
$EPOCHSECONDS and $EPOCHREALTIME (bash 5.0) :: \$\{?EPOCH(SECONDS|REALTIME) :: start=$EPOCHSECONDS
FEATURES
)

while IFS= read -r line; do
  feature=${line%% :: *}
  rest=${line#* :: }
  pattern=${rest%% :: *}
  example=${rest#* :: }
  if ! grep -Eq -- "$pattern" <<<"$example"; then
    echo "the pattern for $feature does not find '$example'" >&2
    failures=$((failures + 1))
  fi
  # Comment lines are left out.
  if found=$(grep -EHn -- "$pattern" "$root"/scripts/*.sh | grep -Ev '^[^:]*:[0-9]+:[[:space:]]*#'); then
    echo "$feature, which bash 3.2 lacks:" >&2
    echo "$found" >&2
    failures=$((failures + 1))
  fi
done <<<"$features"
exit $failures
