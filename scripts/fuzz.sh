#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets (fuzz/) with clang-14, AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz (the fuzz preset), then runs each
# target for a bounded time, starting from the corpus kept in
# fuzz/corpus/<target> (the routines target against each of the three builds
# of the library).
#
#   scripts/fuzz.sh [seconds per target]     (default 30)
#
# New inputs go to build/fuzz/work/<target>, crash inputs to
# build/fuzz/artifacts/; the repository's corpus is only read. Prints the
# executions and the time of each target and exits non-zero when any
# target finds a crash, a mismatch between library and model, a leak or a
# timeout. To refresh the kept corpus from a longer run:
#   build/fuzz/fuzz/stringlib_fuzz_<target> -merge=1 fuzz/corpus/<target> \
#       build/fuzz/work/<target>
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds="${1:-30}"
build=build/fuzz

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${STRINGLIB_JOBS:-4}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

status=0
summary=()
# The routines target also runs against the builds capped at SSE2 and at
# the portable code (x86-64 only), from the same kept corpus.
for target in routines routines_sse2 routines_portable int_text; do
  exe="$build/fuzz/stringlib_fuzz_$target"
  corpus="${target%_sse2}"
  corpus="${corpus%_portable}"
  [ "$corpus" != "$target" ] && [ ! -x "$exe" ] && continue  # not x86-64
  work="$build/work/$target"
  mkdir -p "$work" "$build/artifacts"
  extra=()
  [ -f "fuzz/$corpus.dict" ] && extra+=("-dict=fuzz/$corpus.dict")
  log="$build/fuzz-$target.log"
  printf '\n---- %s: %s s ----\n' "$target" "$seconds"
  set +e
  "$exe" "${extra[@]}" -max_total_time="$seconds" -timeout=20 \
    -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" \
    "$work" "fuzz/corpus/$corpus" >"$log" 2>&1
  rc=$?
  set -e
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  took="$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | tail -n 1 | awk '{print $5}' || true)"
  if [ "$rc" -ne 0 ]; then
    status=1
    tail -n 60 "$log"
    summary+=("$target: FAILED (exit $rc) after ${execs:-?} executions; log $log")
  else
    tail -n 3 "$log"
    summary+=("$target: ${execs:-?} executions in ${took:-?} s, no crash")
  fi
done

printf '\n'
printf 'fuzz: %s\n' "${summary[@]}"
exit "$status"
