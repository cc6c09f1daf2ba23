#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds GoogleTest (without GoogleMock) from the sources Debian ships in
# /usr/src/googletest (package libgtest-dev) and installs it into
# <prefix>, for a build whose compiler or C++ library Debian's own libgtest
# does not fit (a cross compiler, libc++). Does nothing when <prefix>
# already holds it. The CMake package is then <prefix>/lib/cmake/GTest.
#
#   scripts/build-gtest.sh <prefix> <jobs> [cmake option...]
#
# The options choose the compiler, e.g. -DCMAKE_TOOLCHAIN_FILE=<file>.
set -euo pipefail

prefix="$1"
jobs="$2"
shift 2
[[ -f "$prefix/.installed" ]] && exit 0
cmake -S /usr/src/googletest -B "$prefix-build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON "$@"
cmake --build "$prefix-build" -j "$jobs"
cmake --install "$prefix-build"
touch "$prefix/.installed"
