#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds the library for 64-bit Windows with Debian's MinGW-w64
# (g++-mingw-w64-x86-64-posix, cmake/toolchains/x86_64-w64-mingw32.cmake),
# once as a static library and once as a DLL, and for each:
#   1. builds the unit, differential and out-of-line tests against it (and
#      against the builds capped at SSE2 and at the portable code) and runs
#      them under Wine (wine64); the tests of the shipped build run once
#      per vector path, capped at start-up by STRINGLIB_SIMD (avx2, sse2,
#      portable), and each run prints the path that ran;
#   2. installs it into a prefix with `cmake --install`, then configures
#      the consumer project examples/find_package with the same toolchain
#      (find_package(stringlib CONFIG REQUIRED)), builds it and runs it
#      under Wine.
#
#   scripts/windows-check.sh
#
# GoogleTest is built once for Windows from Debian's sources in
# /usr/src/googletest. Wine runs in a private prefix that this script makes
# and removes, without a display and without its crash debugger, so that
# a crashing test ends with a non-zero status (with the debugger on, a
# crash can end with status 0); the script proves that on a program that
# crashes on purpose before it trusts any result. Build trees go under
# build/windows/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs="${STRINGLIB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export STRINGLIB_DIFF_CASES="${STRINGLIB_DIFF_CASES:-10000}"
src="$PWD"
root="$PWD/build/windows"
toolchain="$src/cmake/toolchains/x86_64-w64-mingw32.cmake"
gtest="$root/gtest"
start=$(date +%s)

wine=""
for candidate in wine64 /usr/lib/wine/wine64 wine; do
  if command -v "$candidate" >/dev/null 2>&1; then
    wine="$(command -v "$candidate")"
    break
  fi
done
[[ -n "$wine" ]] || { echo "windows-check: no wine64 (package wine64)" >&2; exit 1; }
export STRINGLIB_WINE="$wine"

# A private Wine prefix, no display, no debugger on a crash, quiet.
mkdir -p "$root"
WINEPREFIX="$(mktemp -d "$root/wineprefix.XXXXXX")"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# Debian puts wineserver beside wine, not on PATH. It writes the prefix's
# registry back when it exits, so the prefix is removed only after it has
# gone, or the removal races with that write.
wineserver=""
for candidate in wineserver "$(dirname "$wine")/wineserver" \
  /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver; do
  if command -v "$candidate" >/dev/null 2>&1; then
    wineserver="$(command -v "$candidate")"
    break
  fi
done
cleanup() {
  if [[ -n "$wineserver" ]]; then
    "$wineserver" -k >/dev/null 2>&1 || true
    "$wineserver" -w >/dev/null 2>&1 || true
  fi
  local try
  for try in 1 2 3 4 5; do
    rm -rf "$WINEPREFIX" 2>/dev/null && return 0
    sleep 1
  done
  echo "windows-check: could not remove the Wine prefix $WINEPREFIX" >&2
}
trap cleanup EXIT
# One server for the whole run: left to itself it exits a few seconds after
# its last client, and a program started just then loses its connection
# ("recvmsg: Connection reset by peer").
if [[ -n "$wineserver" ]]; then
  "$wineserver" -p
fi
"$wine" wineboot -i >/dev/null 2>&1
aedebug='HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug'
"$wine" reg add "$aedebug" /v Debugger /t REG_SZ /d "" /f >/dev/null 2>&1
"$wine" reg add "$aedebug" /v Auto /t REG_SZ /d 0 /f >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog \
  /t REG_DWORD /d 0 /f >/dev/null 2>&1

# A crash must fail: a program that writes through a null pointer.
probe="$root/crash-probe"
mkdir -p "$probe"
printf '%s\n' 'int main() {' '  volatile int* volatile p = nullptr;' \
  '  *p = 1;' '  return 0;' '}' >"$probe/crash.cc"
x86_64-w64-mingw32-g++-posix -static -o "$probe/crash.exe" "$probe/crash.cc"
if "$wine" "$probe/crash.exe" >/dev/null 2>&1; then
  echo "windows-check: a crashing program ended with status 0 under Wine" >&2
  exit 1
fi
echo "windows: a crash under Wine fails, as it must"

scripts/build-gtest.sh "$gtest" "$jobs" -DCMAKE_TOOLCHAIN_FILE="$toolchain"

# Runs one test program under Wine; $1 names the run, the rest is the
# command line.
run() {
  local what="$1"
  shift
  if ! "$wine" "$@" --gtest_brief=1 >"$root/last-run.log" 2>&1; then
    cat "$root/last-run.log"
    echo "windows-check: $what failed" >&2
    exit 1
  fi
  echo "windows: $what: $(grep -E '^(\[  PASSED  \]|kernels:)' "$root/last-run.log" | tr '\n' ' ')"
}

for linkage in static shared; do
  build="$root/$linkage"
  prefix="$root/$linkage-prefix"
  shared=OFF
  [[ "$linkage" == shared ]] && shared=ON
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS="$shared" \
    -DSTRINGLIB_BUILD_TESTS=ON -DSTRINGLIB_TESTS_LINK_SHIPPED=ON \
    -DSTRINGLIB_BUILD_DOCS=OFF -DSTRINGLIB_WARNINGS_AS_ERRORS=ON \
    -DGTest_DIR="$gtest/lib/cmake/GTest"
  # The out-of-line tests call the routines that the header defines inline
  # as a program built against a header that only declared them does: in
  # the shared build, from the DLL's exports.
  suites=(stringlib_unit_tests stringlib_differential_tests
    stringlib_out_of_line_tests)
  targets=(stringlib)
  for suite in "${suites[@]}"; do
    targets+=("$suite" "${suite}_sse2" "${suite}_portable")
  done
  cmake --build "$build" -j "$jobs" --target "${targets[@]}"

  # The shipped build's tests run against the library as built: in the
  # shared build they must import it from the DLL.
  if [[ "$linkage" == shared ]]; then
    imports="$(x86_64-w64-mingw32-objdump -p \
      "$build/tests/unit/stringlib_unit_tests.exe")"
    if ! grep -qi 'DLL Name: libstringlib' <<<"$imports"; then
      echo "windows-check: the shared build's tests do not use the DLL" >&2
      exit 1
    fi
  fi

  # The DLL is found next to nothing: Wine looks for it on WINEPATH.
  export WINEPATH="$(winepath -w "$build/stringlib" 2>/dev/null || echo "Z:$build/stringlib")"
  for suite in "${suites[@]}"; do
    dir="$build/tests/${suite#stringlib_}"
    dir="${dir%_tests}"
    [[ "$suite" == stringlib_out_of_line_tests ]] && dir="$build/tests/unit"
    for simd in avx2 sse2 portable; do
      STRINGLIB_SIMD="$simd" run "$linkage $suite, STRINGLIB_SIMD=$simd" \
        "$dir/$suite.exe"
    done
    run "$linkage ${suite}_sse2" "$dir/${suite}_sse2.exe"
    run "$linkage ${suite}_portable" "$dir/${suite}_portable.exe"
  done

  # Installed, then found by a consumer through its CMake package.
  consumer="$root/$linkage-consumer"
  rm -rf "$prefix" "$consumer"
  cmake --install "$build" --prefix "$prefix" >/dev/null
  mkdir -p "$consumer/src"
  cp "$src/examples/find_package/CMakeLists.txt" "$src/examples/main.cpp" \
    "$consumer/src/"
  cmake -S "$consumer/src" -B "$consumer/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
  cmake --build "$consumer/build" -j "$jobs" >/dev/null
  export WINEPATH="$(winepath -w "$prefix/bin" 2>/dev/null || echo "Z:$prefix/bin")"
  if ! "$wine" "$consumer/build/app.exe" >"$consumer/output.txt" 2>&1 ||
    ! grep -q 'all results as expected' "$consumer/output.txt"; then
    cat "$consumer/output.txt"
    echo "windows-check: the $linkage consumer failed" >&2
    exit 1
  fi
  echo "windows: $linkage library installed, found by find_package, consumer ran"
done
echo "windows: built and tested in $(($(date +%s) - start))s"
