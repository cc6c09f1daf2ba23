#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks in Release (the bench preset) and runs them once, single-threaded:
# the peak-memory check of large replacements, the cost of absent needles
# by how often their rarest byte occurs, then every benchmark of
# stringlib against its peers, then those of the ranges and in-place forms,
# then those of short strings and mid-size texts. From that one run it rewrites the results
# section of docs/performance.md and draws docs/perf-chart.png. Takes a few
# minutes. Extra arguments go to the benchmark program (a
# --benchmark_filter=... then gives a partial report). Set BENCH_CPU=<n> to
# pin the run to one CPU, BENCH_JOBS=<n> for the build's parallelism,
# STRINGZILLA_INCLUDE=<dir> for StringZilla's include folder when it is not
# at ../shared/peers/stringzilla/include. The real corpora are read from
# this machine's files at run time.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build=build/bench
scripts/install-deps.sh
peer=()
if [ -n "${STRINGZILLA_INCLUDE:-}" ]; then
  peer=(-DSTRINGLIB_STRINGZILLA_INCLUDE="$STRINGZILLA_INCLUDE")
fi
cmake --preset bench "${peer[@]}" >/dev/null
cmake --build --preset bench -j "${BENCH_JOBS:-2}"

pin=()
if [ -n "${BENCH_CPU:-}" ]; then pin=(taskset -c "$BENCH_CPU"); fi

"${pin[@]}" "$build/bench/stringlib_replace_peak" | tee "$build/replace_peak.txt"
peak_rc=${PIPESTATUS[0]}
absent_rc=0
"${pin[@]}" "$build/bench/stringlib_absent_floor" |
  tee "$build/absent_floor.txt" || absent_rc=$?

cpu_model="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- |
  sed -e 's/^ *//' -e 's/,/ /g')"
commit="$(git rev-parse --short HEAD)"
git diff --quiet HEAD -- stringlib bench || commit="$commit+local changes"
bench_rc=0
"${pin[@]}" "$build/bench/stringlib_bench" \
  --benchmark_min_time=0.1 --pair_seconds=0.3 \
  --benchmark_out_format=json --benchmark_out="$build/results.json" \
  --benchmark_context="cpu_model=$cpu_model,commit=$commit" "$@" ||
  bench_rc=$?
forms_rc=0
"${pin[@]}" "$build/bench/stringlib_forms_bench" \
  --benchmark_min_time=0.1 --pair_seconds=0.3 \
  --benchmark_out_format=json --benchmark_out="$build/forms_results.json" \
  --benchmark_context="cpu_model=$cpu_model,commit=$commit" "$@" ||
  forms_rc=$?

short_rc=0
"${pin[@]}" "$build/bench/stringlib_short_bench" \
  --pair_seconds=0.3 \
  --benchmark_out_format=json --benchmark_out="$build/short_results.json" \
  --benchmark_context="cpu_model=$cpu_model,commit=$commit" "$@" ||
  short_rc=$?

/usr/bin/python3 bench/report.py "$build/results.json" \
  "$build/replace_peak.txt" docs/performance.md
/usr/bin/python3 bench/report.py --forms "$build/forms_results.json" \
  docs/performance.md
/usr/bin/python3 bench/report.py --short "$build/short_results.json" \
  docs/performance.md
/usr/bin/python3 bench/chart.py "$build/results.json" docs/perf-chart.png \
  "$build/forms_results.json" "$build/short_results.json"
echo "bench: results in $build/results.json, docs/performance.md, docs/perf-chart.png"

if [ "$peak_rc" -ne 0 ]; then echo "bench: peak memory over the limit" >&2; fi
if [ "$absent_rc" -ne 0 ]; then
  echo "bench: an absent needle was found" >&2
fi
if [ "$bench_rc" -ne 0 ] || [ "$forms_rc" -ne 0 ] ||
  [ "$short_rc" -ne 0 ]; then
  echo "bench: some answers differ from a peer's" >&2
fi
[ "$peak_rc" -eq 0 ] && [ "$absent_rc" -eq 0 ] && [ "$bench_rc" -eq 0 ] &&
  [ "$forms_rc" -eq 0 ] && [ "$short_rc" -eq 0 ]
