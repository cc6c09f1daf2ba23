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

stage "dependencies"
scripts/install-deps.sh

stage "build and test (dev preset)"
cmake --preset dev
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

stage "build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

stage "bounded fuzzing"
scripts/fuzz.sh 30

stage "install and consume: static and shared prefixes, CMake and pkg-config, .deb"
STRINGLIB_JOBS="$jobs" scripts/package-check.sh

stage "style: clang-format and clang-tidy"
STRINGLIB_JOBS="$jobs" scripts/check-style.sh

stage "all checks passed"
