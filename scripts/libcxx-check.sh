#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the library with clang++-14 against LLVM's C++ standard library
# (libc++, packages libc++-14-dev and libc++abi-14-dev) instead of GCC's,
# with its unit, differential and memory tests, and runs them against the
# three builds of the library (AVX2 chosen at run time, SSE2, portable).
#
#   scripts/libcxx-check.sh
#
# GoogleTest is built once with libc++ from Debian's sources in
# /usr/src/googletest (Debian's libgtest is built for libstdc++, whose
# std::string a libc++ program cannot pass to it). Build trees go under
# build/libcxx/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs="${STRINGLIB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export STRINGLIB_DIFF_CASES="${STRINGLIB_DIFF_CASES:-20000}"
root="$PWD/build/libcxx"
gtest="$root/gtest"
flags="-stdlib=libc++"
start=$(date +%s)

scripts/build-gtest.sh "$gtest" "$jobs" -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags"

cmake -S . -B "$root/stringlib" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTRINGLIB_BUILD_TESTS=ON -DSTRINGLIB_BUILD_APP=OFF \
  -DSTRINGLIB_INSTALL=OFF -DSTRINGLIB_WARNINGS_AS_ERRORS=ON \
  -DGTest_DIR="$gtest/lib/cmake/GTest"

# The suites asked for, each against the three builds of the library.
suites=(stringlib_unit_tests stringlib_differential_tests
        stringlib_memory_tests)
targets=()
for suite in "${suites[@]}"; do
  targets+=("$suite" "${suite}_sse2" "${suite}_portable")
done
cmake --build "$root/stringlib" -j "$jobs" --target "${targets[@]}"

# The programs really use libc++: a build that fell back to libstdc++
# would pass the tests and prove nothing.
for t in "${targets[@]}"; do
  exe="$(find "$root/stringlib/tests" -name "$t" -type f | head -n 1)"
  # Read whole first: grep -q stopping early would fail ldd's pipe.
  libs="$(ldd "$exe")"
  if ! grep -q 'libc++\.so' <<<"$libs"; then
    echo "libcxx-check: $t is not linked with libc++" >&2
    exit 1
  fi
  if grep -q 'libstdc++' <<<"$libs"; then
    echo "libcxx-check: $t is linked with libstdc++ too" >&2
    exit 1
  fi
done

pattern="^($(IFS='|'; echo "${suites[*]}"))(_sse2|_portable)?\$"
ctest --test-dir "$root/stringlib" -j "$jobs" --output-on-failure \
  --no-tests=error -R "$pattern"
echo "libc++: built and tested in $(($(date +%s) - start))s"
