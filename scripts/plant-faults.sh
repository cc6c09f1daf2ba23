#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Plants faults one at a time and checks that the tests catch each one.
#
#   scripts/plant-faults.sh FAULT_LIST [PRESET]     (e.g. scripts/faults.txt)
#
# FAULT_LIST has one fault per line, fields separated by " | ":
#   <file> | <perl substitution applied to the file> | <ctest -R regex>
# Empty lines and lines starting with "#" are skipped. For each fault the
# file is edited, the preset's build directory (default: dev) is rebuilt,
# the matching tests run, and the file is restored byte for byte. A fault
# that leaves its file unchanged is reported as not planted. The script
# prints one line per fault and exits non-zero if any fault was missed.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

list="${1:?usage: scripts/plant-faults.sh FAULT_LIST [PRESET]}"
preset="${2:-dev}"
build="build/${preset}"
jobs="${STRINGLIB_JOBS:-6}"
missed=0
backup="$(mktemp)"
trap 'rm -f "$backup"' EXIT

while IFS= read -r line || [[ -n "$line" ]]; do
  [[ -z "${line// /}" || "$line" == \#* ]] && continue
  file="$(sed 's/ | .*//' <<<"$line")"
  subst="$(sed 's/^[^|]* | //; s/ | [^|]*$//' <<<"$line")"
  tests="$(sed 's/.* | //' <<<"$line")"
  cp "$file" "$backup"
  perl -0pi -e "$subst" "$file"
  if cmp -s "$file" "$backup"; then
    printf 'NOT PLANTED  %s  %s\n' "$file" "$subst"
    missed=1
    continue
  fi
  start=$(date +%s)
  if ! cmake --build "$build" -j "$jobs" >/dev/null 2>&1; then
    printf 'BUILD FAILS  %s  %s\n' "$file" "$subst"
  elif out="$(ctest --test-dir "$build" -R "$tests" -j "$jobs" 2>&1)"; then
    printf 'MISSED       %s  %s  (%ss)\n' "$file" "$subst" $(($(date +%s) - start))
    missed=1
  else
    failed="$(sed -En 's/^[[:space:]]*[0-9]+ - ([^ ]+) \(.*/\1/p' <<<"$out" | tr '\n' ' ')"
    printf 'caught       %s  %s  by: %s(%ss)\n' "$file" "$subst" "$failed" \
      $(($(date +%s) - start))
  fi
  cp "$backup" "$file"
done <"$list"
cmake --build "$build" -j "$jobs" >/dev/null 2>&1
exit "$missed"
