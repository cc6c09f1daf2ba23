#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the three Debian packages and checks them as a Debian maintainer
# and as a user of the library would:
#
#  1. cmake --workflow --preset package: libstringlib1, libstringlib-dev and
#     string-library-test in build/package, from one configure;
#  2. their control fields (names, versions, Depends, shlibs, the ldconfig
#     trigger) and their file lists;
#  3. lintian on each: no error and no warning;
#  4. the library alone: libstringlib1 and libstringlib-dev unpacked with
#     dpkg-deb -x into a throwaway root (nothing is installed on this
#     machine), the exported symbols, find_package's version rules, and the
#     consumer programs of examples/ built against that root through
#     find_package and through pkg-config, then run.
#
# Consumers of an install prefix, of add_subdirectory and of FetchContent
# are CTest tests (tests/consumer), run by the dev preset.
# Environment: STRINGLIB_JOBS (parallel jobs, default 4).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
export CMAKE_BUILD_PARALLEL_LEVEL="${STRINGLIB_JOBS:-4}"
bdir="$root/build/package"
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

# A copy of the library installed on this machine would shadow the tree's
# own files in the checks below.
for pkg in libstringlib1 libstringlib-dev string-library-test; do
  if dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    fail "$pkg is installed on this machine; remove it first (apt remove $pkg)"
  fi
done

# --- 1. Build -----------------------------------------------------------------

step "build the packages: cmake --workflow --preset package"
rm -f "$bdir"/*.deb
cmake --workflow --preset package --fresh >"$work/package.log" 2>&1 || {
  tail -n 60 "$work/package.log"
  fail "the package workflow failed"
}
version="$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$bdir/stringlibConfigVersion.cmake")"
major="${version%%.*}"
revision="$(sed -n 's/^STRINGLIB_DEBIAN_REVISION:[A-Z]*=//p' "$bdir/CMakeCache.txt")"
debver="$version-$revision"
libdir="$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$bdir/CMakeCache.txt")"
arch="$(dpkg --print-architecture)"
lib_pkg="libstringlib$major"
declare -A deb
for pkg in "$lib_pkg" libstringlib-dev string-library-test; do
  deb[$pkg]="$bdir/${pkg}_${debver}_${arch}.deb"
  [ -f "${deb[$pkg]}" ] || fail "missing package ${deb[$pkg]}"
done
[ "$(find "$bdir" -maxdepth 1 -name '*.deb' | wc -l)" -eq 3 ] ||
  fail "expected three packages in $bdir: $(ls "$bdir"/*.deb)"
ls -l "$bdir"/*.deb | awk '{print $5, $9}'

# --- 2. Control fields and contents ------------------------------------------

field() { dpkg-deb -f "${deb[$1]}" "$2"; }
dep_names() { field "$1" Depends | tr ',' '\n' | sed -e 's/^ *//' -e 's/[ (].*//'; }
has_dep() { dep_names "$1" | grep -qxF "$2"; }

step "control fields"
for pkg in "${!deb[@]}"; do
  [ "$(field "$pkg" Package)" = "$pkg" ] || fail "${deb[$pkg]} is package $(field "$pkg" Package)"
  [ "$(field "$pkg" Version)" = "$debver" ] || fail "$pkg has version $(field "$pkg" Version)"
  [ "$(field "$pkg" Architecture)" = "$arch" ] || fail "$pkg is for $(field "$pkg" Architecture)"
  [ -n "$(field "$pkg" Maintainer)" ] || fail "$pkg has no Maintainer"
  if dep_names "$pkg" | grep -q '^libqt6' && [ "$pkg" != string-library-test ]; then
    fail "$pkg depends on Qt: $(field "$pkg" Depends)"
  fi
done
for dep in libc6 libstdc++6; do has_dep "$lib_pkg" "$dep" || fail "$lib_pkg lacks $dep"; done
! has_dep "$lib_pkg" "$lib_pkg" || fail "$lib_pkg depends on itself"
[ "$(field libstringlib-dev Depends)" = "$lib_pkg (= $debver)" ] ||
  fail "libstringlib-dev depends on: $(field libstringlib-dev Depends)"
field string-library-test Depends | tr ',' '\n' | grep -qxF "$lib_pkg (= $debver)" ||
  fail "string-library-test lacks $lib_pkg (= $debver): $(field string-library-test Depends)"
has_dep string-library-test libqt6widgets6 || fail "string-library-test lacks libqt6widgets6"
shlibs="$(dpkg-deb -I "${deb[$lib_pkg]}" shlibs)"
[ "$shlibs" = "libstringlib $major $lib_pkg (>= $debver)" ] || fail "shlibs file: $shlibs"
dpkg-deb -I "${deb[$lib_pkg]}" triggers | grep -qx 'activate-noawait ldconfig' ||
  fail "$lib_pkg has no ldconfig trigger"
for script in postinst postrm; do
  ! dpkg-deb -I "${deb[$lib_pkg]}" "$script" >/dev/null 2>&1 ||
    fail "$lib_pkg has a $script (the trigger runs ldconfig)"
done
for pkg in "$lib_pkg" libstringlib-dev string-library-test; do
  printf '%s\n  Depends: %s\n' "$pkg $(field "$pkg" Version)" "$(field "$pkg" Depends)"
done
echo "shlibs: $shlibs"

step "contents"
# Files and symlinks only: the directories follow from them.
files_of() { dpkg-deb -c "${deb[$1]}" | awk '$1 !~ /^d/ {print $6}' | sort; }
docs() {
  printf './usr/share/doc/%s/%s\n' "$1" copyright "$1" changelog.Debian.gz "$1" changelog.gz
  echo "./usr/share/lintian/overrides/$1"
}
expect_files() { # <package> <file>...
  local pkg="$1"
  shift
  { printf '%s\n' "$@"; docs "$pkg"; } | sort >"$work/expected-$pkg"
  files_of "$pkg" >"$work/found-$pkg"
  diff -u "$work/expected-$pkg" "$work/found-$pkg" ||
    fail "$pkg: files differ from the expected list (- expected, + found)"
  echo "$pkg: $(wc -l <"$work/found-$pkg") files as expected"
}
expect_files "$lib_pkg" "./usr/$libdir/libstringlib.so.$major" "./usr/$libdir/libstringlib.so.$version"
expect_files libstringlib-dev \
  ./usr/include/stringlib/stringlib.h ./usr/include/stringlib/version.h \
  "./usr/$libdir/libstringlib.so" \
  "./usr/$libdir/cmake/stringlib/stringlibConfig.cmake" \
  "./usr/$libdir/cmake/stringlib/stringlibConfigVersion.cmake" \
  "./usr/$libdir/cmake/stringlib/stringlibTargets.cmake" \
  "./usr/$libdir/cmake/stringlib/stringlibTargets-release.cmake" \
  "./usr/$libdir/pkgconfig/stringlib.pc"
expect_files string-library-test \
  ./usr/bin/string-library-test \
  ./usr/share/applications/string-library-test.desktop \
  ./usr/share/icons/hicolor/scalable/apps/string-library-test.svg \
  ./usr/share/man/man1/string-library-test.1.gz

# --- 3. lintian ----------------------------------------------------------------

step "lintian"
lintian_failed=0
for pkg in "$lib_pkg" libstringlib-dev string-library-test; do
  echo "lintian $(basename "${deb[$pkg]}"):"
  # Informational and overridden tags are shown too; an error or a
  # warning (E: or W:) fails the check.
  out="$(lintian --display-info --show-overrides "${deb[$pkg]}" 2>&1)" ||
    lintian_failed=1
  out="$(grep -v 'running with root privileges' <<<"$out" || true)"
  if grep -qE '^[EW]: ' <<<"$out"; then lintian_failed=1; fi
  if [ -n "$out" ]; then sed 's/^/  /' <<<"$out"; else echo "  (no tags)"; fi
done
[ "$lintian_failed" -eq 0 ] || fail "lintian reports errors or warnings"

# --- 4. The library alone, unpacked ---------------------------------------

step "libstringlib1 and libstringlib-dev unpacked into a throwaway root"
sysroot="$work/root"
dpkg-deb -x "${deb[$lib_pkg]}" "$sysroot"
dpkg-deb -x "${deb[libstringlib-dev]}" "$sysroot"
unpacked_lib="$sysroot/usr/$libdir/libstringlib.so.$version"
soname="$(readelf -d "$unpacked_lib" | sed -n 's/.*SONAME.*\[\(.*\)\]/\1/p')"
[ "$soname" = "libstringlib.so.$major" ] || fail "SONAME is '$soname'"
! readelf -d "$unpacked_lib" | grep -qE 'RPATH|RUNPATH' || fail "the library has a run path"
grep -qx 'prefix=/usr' "$sysroot/usr/$libdir/pkgconfig/stringlib.pc" ||
  fail "stringlib.pc does not use the prefix /usr"

# Every routine the header declares is exported (those that its inline code
# calls from stringlib::internal too, and those it defines inline), and
# nothing outside the stringlib namespace is.
exported="$(nm -D --defined-only "$unpacked_lib" | awk '{print $3}' | c++filt | sort -u)"
others="$(grep -v '^stringlib::' <<<"$exported" | grep -Ev '^(_init|_fini)$' || true)"
[ -z "$others" ] || fail "exported symbols outside stringlib::: $others"
# The routines of the inline namespace stringlib::inlined are defined in
# the header and exported under their own names too.
header="$sysroot/usr/include/stringlib/stringlib.h"
declared="$({
  grep -v '#define' "$header" | grep -oE 'STRINGLIB_API [^(]*\('
  awk '/^inline namespace inlined \{/ { f = 1 } /^}  \/\/ namespace inlined/ { f = 0 } f' \
    "$header" | grep -oE '^(\[\[nodiscard\]\] )?inline [^(=]*\('
} | sed -E 's/.*[ &*]([A-Za-z_][A-Za-z_0-9]*)\($/\1/' | sort -u)"
[ -n "$declared" ] || fail "found no STRINGLIB_API declarations"
missing="$(while read -r name; do
  grep -qE "^stringlib::([a-z]+::)?$name(\\[abi:[a-z0-9]+\\])?\\(" <<<"$exported" ||
    echo "$name"
done <<<"$declared")"
[ -z "$missing" ] || fail "declared but not exported: $missing"
echo "exports: $(wc -l <<<"$exported") symbols, all in stringlib::;" \
  "all $(wc -l <<<"$declared") declared routines present"

# find_package accepts requests for this major version up to this release
# and refuses the others.
minor="$(cut -d. -f2 <<<"$version")"
probe="$work/version-probe"
mkdir -p "$probe"
requests=("$major:ok" "$major.0:ok" "$version:ok")
[ "$minor" -eq 0 ] || requests+=("$major.$minor:ok")
requests+=("$((major + 1)):refused" "$((major - 1)).9:refused" "$major.$((minor + 1)):refused")
for request in "${requests[@]}"; do
  expect="${request#*:}"
  request="${request%%:*}"
  printf 'cmake_minimum_required(VERSION 3.21)\nproject(probe LANGUAGES CXX)\nfind_package(stringlib %s CONFIG REQUIRED)\n' \
    "$request" >"$probe/CMakeLists.txt"
  got=refused
  cmake --fresh -S "$probe" -B "$probe/build" -G Ninja \
    -DCMAKE_PREFIX_PATH="$sysroot/usr" >"$probe/log" 2>&1 && got=ok
  [ "$got" = "$expect" ] || fail "find_package(stringlib $request) was $got, expected $expect"
  printf 'find_package(stringlib %s): %s\n' "$request" "$got"
done

# The consumers: C++17, warnings as errors, run against the unpacked
# library (and shown to load it, not any other copy).
flags="-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror"
consume() { # <example> [cmake options...]
  local kind="$1" src="$work/$1"
  shift
  mkdir -p "$src"
  cp "examples/$kind/CMakeLists.txt" examples/main.cpp "$src/"
  cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="$flags" "$@" >"$src/configure.log" 2>&1 || {
    cat "$src/configure.log"
    fail "configure of the $kind consumer failed"
  }
  cmake --build "$src/build" >"$src/build.log" 2>&1 || {
    cat "$src/build.log"
    fail "build of the $kind consumer failed"
  }
  local loads
  loads="$(LD_LIBRARY_PATH="$sysroot/usr/$libdir" ldd "$src/build/app" | awk '/libstringlib/ {print $3}')"
  [ "$(readlink -f "$loads")" = "$(readlink -f "$unpacked_lib")" ] ||
    fail "the $kind consumer loads '$loads', not the unpacked library"
  echo "$kind consumer:"
  LD_LIBRARY_PATH="$sysroot/usr/$libdir" "$src/build/app" | sed 's/^/  /'
  [ "${PIPESTATUS[0]}" -eq 0 ] || fail "the $kind consumer failed"
}
consume find_package -DCMAKE_PREFIX_PATH="$sysroot/usr"
PKG_CONFIG_SYSROOT_DIR="$sysroot" PKG_CONFIG_LIBDIR="$sysroot/usr/$libdir/pkgconfig" \
  consume pkg-config

step "package-check: all passed ($(cd "$bdir" && ls ./*.deb | tr '\n' ' '))"
