#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The project's one test command: sets up a fresh Debian 12 machine
# (missing packages only), then builds and runs every check. Exits non-zero
# on the first failure. STRINGLIB_JOBS=<n> sets the build parallelism
# (default: all CPUs).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs="${STRINGLIB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
stage() { printf '\n==== %s ====\n' "$*"; }

# The workflow presets run configure, build and test; these set how many
# jobs their build and test steps use.
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs" CTEST_PARALLEL_LEVEL="$jobs"

stage "dependencies"
scripts/install-deps.sh

stage "build and test (dev preset), consumers of the library included"
cmake --workflow --preset dev

stage "API reference: Doxygen with warnings as errors, every exported routine, rendered by headless Chromium"
# The dev preset builds the reference and runs these three tests; here they
# must all exist (none left out for a missing tool) and pass.
docs_tests="$(ctest --test-dir build/dev -N -R '^stringlib_docs_' | grep -c 'Test *#' || true)"
if [ "$docs_tests" -ne 3 ]; then
  echo "test.sh: the dev build has $docs_tests of the 3 reference tests (doxygen and chromium: scripts/packages.txt)" >&2
  exit 1
fi
ctest --test-dir build/dev --output-on-failure -R '^stringlib_docs_'

stage "build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --workflow --preset sanitize

stage "build and test under ThreadSanitizer: many threads on a cold start"
cmake --workflow --preset tsan

stage "cross builds under qemu-user: i686, aarch64, s390x (big-endian)"
STRINGLIB_JOBS="$jobs" scripts/cross-check.sh

stage "libc++: clang++-14 -stdlib=libc++, unit, differential and memory tests"
STRINGLIB_JOBS="$jobs" scripts/libcxx-check.sh

stage "Windows: MinGW-w64 static library and DLL, tests and consumers under Wine"
STRINGLIB_JOBS="$jobs" scripts/windows-check.sh

stage "bounded fuzzing"
scripts/fuzz.sh 30

stage "Debian packages: build, contents, lintian, consumers of the unpacked packages"
STRINGLIB_JOBS="$jobs" scripts/package-check.sh

stage "style: clang-format and clang-tidy"
STRINGLIB_JOBS="$jobs" scripts/check-style.sh

stage "all checks passed"
