#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the library with its unit, limit, thread and differential tests
# for other targets with Debian's cross compilers and runs them under
# qemu-user:
#   i686     32-bit x86 (size_t and pointers of 4 bytes), run natively
#   aarch64  64-bit Arm
#   s390x    IBM Z, big-endian
#
#   scripts/cross-check.sh [TARGET...]     (default: all three)
#
# GoogleTest for each target is built once from Debian's sources in
# /usr/src/googletest (package libgtest-dev). Build trees go under
# build/cross-<target>/, logs to build/cross-<target>.log; the targets are
# done side by side. Only the portable kernels exist on these targets, so
# each suite is built once (no _sse2 or _portable copies), and the
# differential tests run STRINGLIB_DIFF_CASES calls per routine (default
# here 10000). Tests that need views of more than 2 GiB skip on 32-bit
# targets and say why.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(i686 aarch64 s390x)
jobs="${STRINGLIB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export STRINGLIB_DIFF_CASES="${STRINGLIB_DIFF_CASES:-10000}"
root="$PWD"

# Builds and tests one target; the output goes to build/cross-<target>.log.
check_one() {
  local target="$1" jobs="$2"
  local toolchain="$root/cmake/toolchains/$target-linux-gnu.cmake"
  local build="$root/build/cross-$target"
  local gtest="$build/gtest"
  local start
  start=$(date +%s)
  "$root/scripts/build-gtest.sh" "$gtest" "$jobs" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  cmake -S "$root" -B "$build/stringlib" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSTRINGLIB_BUILD_TESTS=ON -DSTRINGLIB_BUILD_APP=OFF \
    -DSTRINGLIB_INSTALL=OFF -DSTRINGLIB_WARNINGS_AS_ERRORS=ON \
    -DGTest_DIR="$gtest/lib/cmake/GTest"
  cmake --build "$build/stringlib" -j "$jobs"
  ctest --test-dir "$build/stringlib" -j "$jobs" --output-on-failure \
    --no-tests=error
  echo "$target: built and tested in $(($(date +%s) - start))s"
}

for target in "${targets[@]}"; do
  [[ -f "cmake/toolchains/$target-linux-gnu.cmake" ]] ||
    { echo "no toolchain file for $target" >&2; exit 2; }
done

# The targets are built and run side by side; most of the time goes to
# single-threaded test binaries under emulation.
share=$(((jobs + ${#targets[@]} - 1) / ${#targets[@]}))
declare -A pids
for target in "${targets[@]}"; do
  mkdir -p "build"
  check_one "$target" "$share" >"build/cross-$target.log" 2>&1 &
  pids[$target]=$!
done
failed=0
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then
    tail -n 1 "build/cross-$target.log"
  else
    echo "---- $target failed; its log (build/cross-$target.log) ends with:"
    tail -n 60 "build/cross-$target.log"
    failed=1
  fi
done
exit "$failed"
