# SPDX-License-Identifier: MIT
# CPack: three Debian packages from one configure, split the way Debian
# splits a shared library:
#
#   libstringlib1        the shared library (component Runtime)
#   libstringlib-dev     headers, libstringlib.so link, CMake package and
#                        stringlib.pc (component Development)
#   string-library-test  the test window with its desktop entry, icon and
#                        manual page (component TestBench)
#
# Each carries the machine-readable copyright file, the Debian changelog
# and the project's changelog in /usr/share/doc/<package>. The package
# preset builds them (cmake --workflow --preset package): a shared Release
# build for the prefix /usr, without the tests.
#
# Included from the top-level CMakeLists.txt of the top-level project only,
# after the install rules.

set(STRINGLIB_PACKAGE_MAINTAINER
    "stringlib maintainers <maintainers@stringlib.invalid>"
    CACHE STRING "Maintainer field of the Debian packages")
set(STRINGLIB_DEBIAN_REVISION
    "1"
    CACHE STRING "Debian revision of the packages (the part after the '-')")

set(_stringlib_lib_package "libstringlib${PROJECT_VERSION_MAJOR}")
set(_stringlib_deb_version "${PROJECT_VERSION}-${STRINGLIB_DEBIAN_REVISION}")
# A static build (not what the package preset makes) has no runtime
# package: its development package holds libstringlib.a.
set(_stringlib_components Development)
set(_stringlib_depends_on_lib "")
if(BUILD_SHARED_LIBS)
  list(PREPEND _stringlib_components Runtime)
  set(_stringlib_depends_on_lib
      "${_stringlib_lib_package} (= ${_stringlib_deb_version})")
endif()
if(TARGET string-library-test)
  list(APPEND _stringlib_components TestBench)
endif()

# --- Documentation in every package ----------------------------------------

set(_stringlib_doc_dir "${PROJECT_BINARY_DIR}/debian")
file(MAKE_DIRECTORY "${_stringlib_doc_dir}")

# copyright, in Debian's machine-readable format, made from LICENSE.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" _stringlib_license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${_stringlib_license}")
set(_stringlib_copyright "${CMAKE_MATCH_1}")
# The licence text after its title and copyright line, one space in, with
# " ." for an empty line.
string(REGEX REPLACE "^[^\n]*\n\nCopyright[^\n]*\n\n" "" _stringlib_terms
                     "${_stringlib_license}")
string(STRIP "${_stringlib_terms}" _stringlib_terms)
string(REPLACE "\n\n" "\n.\n" _stringlib_terms "${_stringlib_terms}")
string(REPLACE "\n" "\n " _stringlib_terms "${_stringlib_terms}")
file(
  WRITE "${_stringlib_doc_dir}/copyright"
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}
Upstream-Contact: ${STRINGLIB_PACKAGE_MAINTAINER}

Files: *
Copyright: ${_stringlib_copyright}
License: MIT

License: MIT
 ${_stringlib_terms}
")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND
             PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE")

# changelog.Debian: one entry for this release. Its date is the time of the
# last commit (or SOURCE_DATE_EPOCH when set), so that the same sources
# always give the same packages.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  find_package(Git QUIET)
  if(Git_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
    execute_process(
      COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      OUTPUT_VARIABLE _stringlib_epoch
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
if(_stringlib_epoch MATCHES "^[0-9]+$")
  set(ENV{SOURCE_DATE_EPOCH} "${_stringlib_epoch}")
  string(TIMESTAMP _stringlib_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  unset(ENV{SOURCE_DATE_EPOCH})
else()
  string(TIMESTAMP _stringlib_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()
file(
  WRITE "${_stringlib_doc_dir}/changelog.Debian"
  "${PROJECT_NAME} (${_stringlib_deb_version}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}; its changes are listed in changelog.gz.

 -- ${STRINGLIB_PACKAGE_MAINTAINER}  ${_stringlib_date}
")
configure_file("${PROJECT_SOURCE_DIR}/CHANGELOG.md"
               "${_stringlib_doc_dir}/changelog" COPYONLY)

stringlib_gzip("${_stringlib_doc_dir}/changelog.Debian" _stringlib_changelog_debian)
stringlib_gzip("${_stringlib_doc_dir}/changelog" _stringlib_changelog)

# lintian expects the first Debian revision of a package to close the bug
# that announced it to the Debian archive. These packages are built by the
# project itself and go to no archive, so there is no such bug.
foreach(package IN ITEMS ${_stringlib_lib_package} libstringlib-dev string-library-test)
  file(WRITE "${_stringlib_doc_dir}/${package}.lintian-overrides"
       "# Built by the project for its own users, not uploaded to Debian: no\n"
       "# bug announced the package, so the first entry closes none.\n"
       "${package}: initial-upload-closes-no-bugs\n")
endforeach()

# Installed for the packages only: a plain cmake --install leaves them out.
set(_stringlib_package_of_Runtime "${_stringlib_lib_package}")
set(_stringlib_package_of_Development libstringlib-dev)
set(_stringlib_package_of_TestBench string-library-test)
foreach(component IN LISTS _stringlib_components)
  install(
    FILES "${_stringlib_doc_dir}/copyright" "${_stringlib_changelog_debian}"
          "${_stringlib_changelog}"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${_stringlib_package_of_${component}}"
    COMPONENT ${component}
    EXCLUDE_FROM_ALL)
  install(
    FILES "${_stringlib_doc_dir}/${_stringlib_package_of_${component}}.lintian-overrides"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
    RENAME "${_stringlib_package_of_${component}}"
    COMPONENT ${component}
    EXCLUDE_FROM_ALL)
endforeach()

# The library's package tells dpkg to refresh the linker cache through the
# ldconfig trigger.
file(WRITE "${_stringlib_doc_dir}/triggers"
     "# Triggers added by stringlib's packaging\nactivate-noawait ldconfig\n")

# --- CPack --------------------------------------------------------------------

set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VENDOR "The stringlib authors")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${STRINGLIB_PACKAGE_MAINTAINER}")
# Each package has a synopsis of its own, the first line of its
# description below; a common summary would be put in front of it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")

# The packages install where the project was configured to install, so
# that the paths in stringlib.pc and the CMake package are the ones the
# packages use: the package preset configures for /usr.
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${_stringlib_components})
set(CPACK_COMPONENTS_GROUPING IGNORE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION "${_stringlib_deb_version}")
set(CPACK_DEBIAN_PACKAGE_SOURCE "${PROJECT_NAME}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Depends is computed from the binaries (libc, libstdc++ and, for the
# program, the Qt libraries); needs dpkg-shlibdeps from dpkg-dev and file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program needs libstringlib.so.1, which is in no installed package:
# dpkg-shlibdeps finds it in the build tree and leaves it to the explicit
# dependency on libstringlib1 below.
get_target_property(_stringlib_lib_dir stringlib BINARY_DIR)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${_stringlib_lib_dir}")
# The shlibs file lets packages built against this one depend on it.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME "${_stringlib_lib_package}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA "${_stringlib_doc_dir}/triggers")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
    "exact, fast routines over byte strings
stringlib is a C++ library of pure routines over byte strings with 1-based
positions: extraction, search and counting, removal, replacement, padding,
insertion, ASCII case conversion, validation and tokens. Every argument
outside its range has a defined answer, and every routine runs in linear
time.

This package holds the shared library.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libstringlib-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${_stringlib_depends_on_lib}")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "exact, fast routines over byte strings - development files
stringlib is a C++ library of pure routines over byte strings with 1-based
positions: extraction, search and counting, removal, replacement, padding,
insertion, ASCII case conversion, validation and tokens.

This package holds the header stringlib/stringlib.h (C++17), the
libstringlib.so link, the CMake package (find_package(stringlib), target
stringlib::stringlib) and the pkg-config file stringlib.pc.")

set(CPACK_DEBIAN_TESTBENCH_PACKAGE_NAME string-library-test)
set(CPACK_DEBIAN_TESTBENCH_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_TESTBENCH_PACKAGE_DEPENDS "${_stringlib_depends_on_lib}")
set(CPACK_DEBIAN_TESTBENCH_DESCRIPTION
    "window for trying the stringlib routines by hand
String Library Test shows five editable sample strings, a result strip
and twenty-four buttons. Each button runs one routine of the stringlib
library on the current text of its field, with the arguments printed on
its caption, and shows what the routine returned.")

# CPack writes a postinst and a postrm that call ldconfig for every package
# with a shared library in /usr/lib; the trigger above does that job, so
# the scripts are taken out again once the packages are built.
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/StringlibDebPostBuild.cmake")
set(CPACK_STRINGLIB_LIB_PACKAGE "${_stringlib_lib_package}")

set(CPACK_SOURCE_GENERATOR "TGZ")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/\\\\.cache/"
                              "compile_commands\\\\.json$")

include(CPack)

cpack_add_component(Runtime DISPLAY_NAME "Shared library")
cpack_add_component(Development DISPLAY_NAME "Development files"
                    DEPENDS Runtime)
if(TARGET string-library-test)
  cpack_add_component(TestBench DISPLAY_NAME "Test window" DEPENDS Runtime)
endif()
