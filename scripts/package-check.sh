#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that stringlib installs and is usable like any packaged library:
#
#  1. for a static and for a shared build: configure, build and install into
#     a temporary prefix, check the installed files, then build and run the
#     example in examples/ against that prefix through find_package and
#     through pkg-config (the shared build also has its exported symbols
#     checked);
#  2. build the Debian package with CPack and check its control fields and
#     its file list with dpkg-deb, then build the example against the
#     package's unpacked files.
#
# The test-bench program is built and required in the install and the
# package whenever main/ and app/ hold its sources.
#
# Build directories: build/pkg-static, build/pkg-shared, build/pkg-deb.
# Environment: STRINGLIB_JOBS (parallel jobs, default 4), CXX (compiler).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${STRINGLIB_JOBS:-4}"
work="$(mktemp -d /tmp/stringlib-package.XXXXXX)"

on_exit() {
  local rc=$?
  if [ "$rc" -eq 0 ]; then
    rm -rf "$work"
  else
    echo "package-check: FAILED (exit $rc); work files kept in $work" >&2
  fi
}
trap on_exit EXIT

step() { printf '\n---- %s\n' "$*"; }
fail() {
  echo "package-check: $*" >&2
  exit 1
}
need_file() { [ -f "$1" ] || fail "missing file: $1"; }
need_link() { [ -L "$1" ] || fail "missing symlink: $1"; }
cache_value() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }

if [ -f "$root/main/CMakeLists.txt" ] && [ -f "$root/app/CMakeLists.txt" ]; then
  with_app=ON
else
  with_app=OFF
  echo "package-check: no test-bench sources in main/ and app/ yet;" \
    "checking the library alone"
fi

# The warnings a careful consumer builds with: the installed header must
# compile clean under them.
consumer_flags="-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror"

configure_build() { # <build dir> <install prefix> <shared ON|OFF>
  cmake --fresh -S "$root" -B "$1" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$2" \
    -DBUILD_SHARED_LIBS="$3" \
    -DSTRINGLIB_BUILD_TESTS=OFF \
    -DSTRINGLIB_BUILD_APP="$with_app" \
    -DSTRINGLIB_WARNINGS_AS_ERRORS=ON >"$work/configure.log" ||
    {
      cat "$work/configure.log"
      fail "configure of $1 failed"
    }
  if [ "$with_app" = ON ] &&
    ! grep -qx 'string-library-test: phony' <<<"$(ninja -C "$1" -t targets all)"; then
    fail "main/ and app/ are built but define no target string-library-test"
  fi
  cmake --build "$1" -j "$jobs"
}

# Every routine the header declares must be exported (those that its inline
# code calls from stringlib::internal too), and nothing but the stringlib::
# namespace may be.
check_exports() { # <shared library>
  local lib="$1" exported declared missing others
  exported="$(nm -D --defined-only "$lib" | awk '{print $3}' | c++filt | sort -u)"
  others="$(grep -v '^stringlib::' <<<"$exported" |
    grep -Ev '^(_init|_fini)$' || true)"
  [ -z "$others" ] || fail "exported symbols outside stringlib:: in $lib:
$others"
  declared="$(grep -v '#define' "$root/stringlib/stringlib.h" |
    grep -oE 'STRINGLIB_API [^(]*\(' |
    sed -E 's/.*[ &*]([A-Za-z_][A-Za-z_0-9]*)\($/\1/' | sort -u)"
  [ -n "$declared" ] || fail "found no STRINGLIB_API declarations"
  missing="$(while read -r name; do
    grep -qE "^stringlib::([a-z]+::)?$name(\\[abi:[a-z0-9]+\\])?\\(" <<<"$exported" ||
      echo "$name"
  done <<<"$declared")"
  [ -z "$missing" ] || fail "declared but not exported from $lib: $missing"
  echo "exports: $(wc -l <<<"$exported") symbols, all in stringlib::;" \
    "all $(wc -l <<<"$declared") declared routines present"
}

# find_package must accept 1.x requests and refuse other major versions.
check_version_rules() { # <prefix>
  local dir="$work/version-probe"
  mkdir -p "$dir"
  local request expect
  for request in "1:ok" "1.0:ok" "1.1:ok" "1.1.0:ok" "2:refused" "0.9:refused" "1.2:refused"; do
    expect="${request#*:}"
    request="${request%%:*}"
    cat >"$dir/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.16)
project(probe LANGUAGES CXX)
find_package(stringlib $request CONFIG REQUIRED)
EOF
    if cmake --fresh -S "$dir" -B "$dir/build" -G Ninja \
      -DCMAKE_PREFIX_PATH="$1" >"$dir/log" 2>&1; then
      got=ok
    else
      got=refused
    fi
    [ "$got" = "$expect" ] ||
      fail "find_package(stringlib $request) was $got, expected $expect"
  done
  echo "find_package version rules: 1, 1.0, 1.1, 1.1.0 accepted; 2, 0.9, 1.2 refused"
}

# Both set example_exe to the program they built and ran.
run_example_cmake() { # <prefix> <label>
  local bdir="$work/example-cmake-$2"
  cmake --fresh -S "$root/examples" -B "$bdir" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$1" \
    -DCMAKE_CXX_FLAGS="$consumer_flags" >"$work/example.log" ||
    {
      cat "$work/example.log"
      fail "example configure against $1 failed"
    }
  cmake --build "$bdir"
  example_exe="$bdir/stringlib-example"
  "$example_exe"
}

run_example_pkgconfig() { # <prefix> <libdir> <static|shared>
  local bdir="$work/example-pc-$3" pc=(pkg-config) ldflags=""
  mkdir -p "$bdir"
  export PKG_CONFIG_PATH="$1/$2/pkgconfig"
  pkg-config --exists --print-errors stringlib
  [ "$(pkg-config --modversion stringlib)" = 1.1.0 ] ||
    fail "pkg-config reports version $(pkg-config --modversion stringlib)"
  [ "$(pkg-config --variable=prefix stringlib)" = "$1" ] ||
    fail "stringlib.pc has prefix $(pkg-config --variable=prefix stringlib), expected $1"
  if [ "$3" = static ]; then
    pc=(pkg-config --static)
  else
    ldflags="-Wl,-rpath,$1/$2"
  fi
  echo "pkg-config --cflags --libs: $("${pc[@]}" --cflags --libs stringlib)"
  make -s -C "$bdir" -f "$root/examples/Makefile" \
    SRC="$root/examples/main.cpp" PKG_CONFIG="${pc[*]}" \
    CXXFLAGS="-O2 $consumer_flags" LDFLAGS="$ldflags"
  unset PKG_CONFIG_PATH
  example_exe="$bdir/stringlib-example"
  "$example_exe"
}

# The example must use the library it was built against: the installed
# shared one, or none at run time when linked statically.
check_links_to() { # <binary> <expected libstringlib path or "none">
  local found
  found="$(ldd "$1" | awk '/libstringlib/ {print $3}')"
  if [ "$2" = none ]; then
    [ -z "$found" ] || fail "$1 needs $found, but was linked statically"
  else
    [ "$(readlink -f "$found")" = "$(readlink -f "$2")" ] ||
      fail "$1 loads '${found}', expected $2"
  fi
}

# --- 1. Install into a prefix and consume it, static and shared ------------

for kind in static shared; do
  shared=OFF
  [ "$kind" = shared ] && shared=ON
  bdir="$root/build/pkg-$kind"
  prefix="$work/prefix-$kind"

  step "$kind build: configure, build, install into $prefix"
  configure_build "$bdir" "$prefix" "$shared"
  cmake --install "$bdir" >/dev/null
  libdir="$(cache_value "$bdir" CMAKE_INSTALL_LIBDIR)"
  incdir="$(cache_value "$bdir" CMAKE_INSTALL_INCLUDEDIR)"
  bindir="$(cache_value "$bdir" CMAKE_INSTALL_BINDIR)"
  lib="$prefix/$libdir"

  step "$kind build: installed files"
  cmp "$root/stringlib/stringlib.h" "$prefix/$incdir/stringlib/stringlib.h"
  for f in stringlibConfig.cmake stringlibConfigVersion.cmake \
    stringlibTargets.cmake stringlibTargets-release.cmake; do
    need_file "$lib/cmake/stringlib/$f"
  done
  need_file "$lib/pkgconfig/stringlib.pc"
  if [ "$kind" = static ]; then
    need_file "$lib/libstringlib.a"
    ! compgen -G "$lib/libstringlib.so*" >/dev/null ||
      fail "static build installed a shared library"
  else
    need_file "$lib/libstringlib.so.1.1.0"
    need_link "$lib/libstringlib.so.1"
    need_link "$lib/libstringlib.so"
    soname="$(readelf -d "$lib/libstringlib.so.1.1.0" | sed -n 's/.*SONAME.*\[\(.*\)\]/\1/p')"
    [ "$soname" = libstringlib.so.1 ] || fail "SONAME is '$soname'"
    ! compgen -G "$lib/libstringlib.a" >/dev/null ||
      fail "shared build installed a static library"
    check_exports "$lib/libstringlib.so.1.1.0"
  fi
  stray="$(find "$prefix" -name '*stringlib_*')"
  [ -z "$stray" ] || fail "a test-only build of the library was installed: $stray"
  if [ "$with_app" = ON ]; then
    need_file "$prefix/$bindir/string-library-test"
    need_file "$prefix/share/applications/string-library-test.desktop"
    need_file "$prefix/share/icons/hicolor/scalable/apps/string-library-test.svg"
    if [ "$kind" = shared ]; then
      check_links_to "$prefix/$bindir/string-library-test" "$lib/libstringlib.so.1"
    fi
  fi
  find "$prefix" -type f -o -type l | sed "s|^$prefix/|  |" | sort

  step "$kind build: find_package version rules"
  check_version_rules "$prefix"

  step "$kind build: example through find_package"
  run_example_cmake "$prefix" "$kind"
  if [ "$kind" = static ]; then
    check_links_to "$example_exe" none
  else
    check_links_to "$example_exe" "$lib/libstringlib.so.1"
  fi

  step "$kind build: example through pkg-config"
  run_example_pkgconfig "$prefix" "$libdir" "$kind"
  if [ "$kind" = static ]; then
    check_links_to "$example_exe" none
  else
    check_links_to "$example_exe" "$lib/libstringlib.so.1"
  fi
done

# --- 2. The Debian package ---------------------------------------------------

bdir="$root/build/pkg-deb"
step "Debian package: configure and build for /usr"
configure_build "$bdir" /usr ON
libdir="$(cache_value "$bdir" CMAKE_INSTALL_LIBDIR)"
rm -f "$bdir"/*.deb
(cd "$bdir" && cpack -G DEB) >"$work/cpack.log" || {
  cat "$work/cpack.log"
  fail "cpack failed"
}
debs=("$bdir"/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb in $bdir"
deb="${debs[0]}"
echo "built $(basename "$deb")"

step "Debian package: control fields"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = stringlib ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = 1.1.0 ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends="$(field Depends)"
wanted_deps=(libc6 libstdc++6)
[ "$with_app" = ON ] && wanted_deps+=(libqt6widgets6)
dep_names="$(tr ',' '\n' <<<"$depends" | sed -e 's/^ *//' -e 's/[ (].*//')"
for dep in "${wanted_deps[@]}"; do
  grep -qxF "$dep" <<<"$dep_names" || fail "Depends lacks $dep: $depends"
done
if grep -q stringlib <<<"$dep_names"; then
  fail "the package depends on itself: $depends"
fi
shlibs="$(dpkg-deb -I "$deb" shlibs)"
grep -qx 'libstringlib 1 stringlib (>= 1.1.0)' <<<"$shlibs" ||
  fail "unexpected shlibs file: $shlibs"
dpkg-deb -f "$deb" Package Version Architecture Maintainer Section Depends

step "Debian package: contents"
dpkg-deb -c "$deb" | tee "$work/deb-listing.txt"
# Files and symlinks only: the directories follow from them.
awk '$1 !~ /^d/ {print $6}' "$work/deb-listing.txt" | sort >"$work/deb-files.txt"
{
  echo "./usr/include/stringlib/stringlib.h"
  echo "./usr/$libdir/libstringlib.so"
  echo "./usr/$libdir/libstringlib.so.1"
  echo "./usr/$libdir/libstringlib.so.1.1.0"
  echo "./usr/$libdir/cmake/stringlib/stringlibConfig.cmake"
  echo "./usr/$libdir/cmake/stringlib/stringlibConfigVersion.cmake"
  echo "./usr/$libdir/cmake/stringlib/stringlibTargets.cmake"
  echo "./usr/$libdir/cmake/stringlib/stringlibTargets-release.cmake"
  echo "./usr/$libdir/pkgconfig/stringlib.pc"
  if [ "$with_app" = ON ]; then
    echo "./usr/bin/string-library-test"
    echo "./usr/share/applications/string-library-test.desktop"
    echo "./usr/share/icons/hicolor/scalable/apps/string-library-test.svg"
  fi
} | sort >"$work/deb-expected.txt"
if ! diff -u "$work/deb-expected.txt" "$work/deb-files.txt"; then
  fail "the package's files differ from the expected list (- expected, + found)"
fi

step "Debian package: unpacked files"
unpacked="$work/deb-root"
dpkg-deb -x "$deb" "$unpacked"
grep -qx 'prefix=/usr' "$unpacked/usr/$libdir/pkgconfig/stringlib.pc" ||
  fail "stringlib.pc in the package does not use prefix /usr"
if [ "$with_app" = ON ]; then
  desktop="$unpacked/usr/share/applications/string-library-test.desktop"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop"
  fi
  grep -qx 'Name=String Library Test' "$desktop" || fail "desktop entry has the wrong Name"
  grep -qx 'Exec=string-library-test' "$desktop" || fail "desktop entry runs the wrong program"
  readelf -d "$unpacked/usr/bin/string-library-test" | grep -q 'NEEDED.*\[libstringlib.so.1\]' ||
    fail "the packaged program does not use the packaged shared library"
fi
check_exports "$unpacked/usr/$libdir/libstringlib.so.1.1.0"
run_example_cmake "$unpacked/usr" deb
check_links_to "$example_exe" "$unpacked/usr/$libdir/libstringlib.so.1"

step "package-check: all passed ($(basename "$deb"), program $([ "$with_app" = ON ] && echo included || echo not built yet))"
