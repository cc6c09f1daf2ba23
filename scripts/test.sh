#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The project's one test command: sets up a fresh Debian 12 machine
# (missing packages only), then builds and runs every check. Exits non-zero
# on the first failure.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs="$(nproc 2>/dev/null || echo 2)"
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

stage "build and test under ThreadSanitizer: many threads on a cold start"
cmake --preset tsan && cmake --build --preset tsan -j "$jobs" && ctest --preset tsan -j "$jobs"

stage "cross builds under qemu-user: i686, aarch64, s390x (big-endian)"
STRINGLIB_JOBS="$jobs" scripts/cross-check.sh

stage "bounded fuzzing"
scripts/fuzz.sh 30

stage "install and consume: static and shared prefixes, CMake and pkg-config, .deb"
STRINGLIB_JOBS="$jobs" scripts/package-check.sh

stage "style: clang-format and clang-tidy"
STRINGLIB_JOBS="$jobs" scripts/check-style.sh

stage "all checks passed"
