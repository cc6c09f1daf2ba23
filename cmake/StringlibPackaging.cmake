# SPDX-License-Identifier: MIT
# CPack: one Debian package with the library, its development files and,
# when it is built, the test-bench program with its desktop entry and icon.
#
#   cmake -S . -B build/deb -G Ninja -DCMAKE_BUILD_TYPE=Release \
#         -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_SHARED_LIBS=ON
#   cmake --build build/deb
#   (cd build/deb && cpack -G DEB)
#
# Included at the end of the top-level CMakeLists.txt, after the install
# rules.

set(STRINGLIB_PACKAGE_MAINTAINER
    "stringlib maintainers <maintainers@stringlib.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME "stringlib")
set(CPACK_PACKAGE_VENDOR "stringlib")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${STRINGLIB_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Exact, fast routines over byte strings, and a Qt test bench for them")
set(CPACK_PACKAGE_DESCRIPTION
    "stringlib is a C++20 library of pure routines over byte strings with \
1-based positions: extraction, search and counting, removal, replacement, \
padding, insertion, ASCII case conversion, validation and tokens. Every \
argument outside its range has a defined answer.
This package holds the shared library, its header, the CMake package \
(find_package(stringlib)) and the pkg-config file stringlib.pc, and the \
test bench String Library Test (string-library-test), a window that runs \
the routines on five editable sample strings.")

# The package installs where the project was configured to install, so that
# the paths written into stringlib.pc and the CMake package are the ones the
# package really uses. Configure with -DCMAKE_INSTALL_PREFIX=/usr for a
# package that follows the Debian layout.
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# Depends is computed from the binaries (libc, libstdc++ and, with the
# program, the Qt libraries); needs dpkg-shlibdeps from dpkg-dev and file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The shlibs file lets packages built against this one depend on it.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(CPACK_SOURCE_GENERATOR "TGZ")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/\\\\.cache/"
                              "compile_commands\\\\.json$")

include(CPack)
