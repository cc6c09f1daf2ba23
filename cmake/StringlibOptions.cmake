# SPDX-License-Identifier: MIT
# The project's options, and the dependencies they need.
#
# The library needs nothing but a C++ compiler and CMake. Everything else
# is optional and, for a project that adds stringlib with add_subdirectory
# or FetchContent, off unless asked for:
#
#   STRINGLIB_BUILD_TESTS  AUTO top-level: built when GoogleTest is found
#   STRINGLIB_BUILD_APP    AUTO top-level: built when Qt 6 Widgets is found
#   STRINGLIB_BUILD_DOCS   AUTO top-level: target docs when Doxygen is found
#
# AUTO leaves a part out, with one line saying so, when its dependency is
# missing; ON stops configure instead, naming the Debian package to install.

set(_stringlib_default_auto OFF)
set(_stringlib_default_on OFF)
if(PROJECT_IS_TOP_LEVEL)
  set(_stringlib_default_auto AUTO)
  set(_stringlib_default_on ON)
endif()

# stringlib_tristate(<name> <default> <help>)
function(stringlib_tristate name default help)
  set(${name} "${default}" CACHE STRING "${help} (ON, OFF or AUTO)")
  set_property(CACHE ${name} PROPERTY STRINGS ON OFF AUTO)
  string(TOUPPER "${${name}}" value)
  if(NOT value MATCHES "^(ON|OFF|AUTO)$")
    # Other true or false values (1, YES, TRUE, 0, NO, FALSE) mean ON or OFF.
    if(${name})
      set(value ON)
    else()
      set(value OFF)
    endif()
  endif()
  set(${name}_MODE "${value}" PARENT_SCOPE)
endfunction()

# stringlib_resolve(<name> <found> <part> <dependency> <debian packages>)
#
# Sets STRINGLIB_WITH_<part of name> from the mode of <name> and whether
# <dependency> was found.
function(stringlib_resolve name found part dependency package)
  string(REPLACE "STRINGLIB_BUILD_" "STRINGLIB_WITH_" with "${name}")
  if(package MATCHES " ")
    set(package "Debian packages ${package}")
  else()
    set(package "Debian package ${package}")
  endif()
  set(mode "${${name}_MODE}")
  if(mode STREQUAL "OFF")
    set(${with} OFF PARENT_SCOPE)
  elseif(found)
    set(${with} ON PARENT_SCOPE)
  elseif(mode STREQUAL "ON")
    message(FATAL_ERROR
            "${name} is ON, but ${dependency} was not found: install the "
            "${package}, or configure with -D${name}=OFF")
  else()
    message(STATUS "stringlib: ${part} left out: ${dependency} not found "
                   "(${package})")
    set(${with} OFF PARENT_SCOPE)
  endif()
endfunction()

# stringlib_require(<option> <dependency> <debian packages> <found var>)
#
# For an option that is OFF unless asked for: stops configure when it is ON
# and <found var> is false.
function(stringlib_require name dependency package found_var)
  if(NOT ${found_var})
    message(FATAL_ERROR
            "${name} is ON, but ${dependency} was not found: install "
            "${package}, or configure with -D${name}=OFF")
  endif()
endfunction()

stringlib_tristate(STRINGLIB_BUILD_APP "${_stringlib_default_auto}"
                   "Build the Qt 6 test window string-library-test")
stringlib_tristate(STRINGLIB_BUILD_TESTS "${_stringlib_default_auto}"
                   "Build the tests")
stringlib_tristate(STRINGLIB_BUILD_DOCS "${_stringlib_default_auto}"
                   "Build the HTML reference of the header (target docs)")
option(STRINGLIB_BUILD_BENCH "Build the benchmarks" OFF)
option(STRINGLIB_BUILD_FUZZ "Build the libFuzzer targets (clang only)" OFF)
option(STRINGLIB_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
option(STRINGLIB_INSTALL "Generate stringlib's install rules"
       ${_stringlib_default_on})

# --- The test window: Qt 6 Widgets -------------------------------------------
set(_stringlib_qt_found OFF)
if(NOT STRINGLIB_BUILD_APP_MODE STREQUAL "OFF")
  find_package(Qt6 QUIET COMPONENTS Widgets)
  set(_stringlib_qt_found ${Qt6Widgets_FOUND})
endif()
if(CMAKE_CROSSCOMPILING AND NOT _stringlib_qt_found
   AND STRINGLIB_BUILD_APP_MODE STREQUAL "AUTO")
  # Debian's Qt 6 is for Linux only (none for MinGW-w64): no package to
  # name, so say what is missing and go on without the window.
  message(STATUS "stringlib: test window (string-library-test) left out: "
                 "no Qt 6 Widgets for ${CMAKE_SYSTEM_NAME} "
                 "${CMAKE_SYSTEM_PROCESSOR} was found")
  set(STRINGLIB_WITH_APP OFF)
else()
  stringlib_resolve(STRINGLIB_BUILD_APP "${_stringlib_qt_found}"
                    "test window (string-library-test)" "Qt 6 Widgets"
                    qt6-base-dev)
endif()

# --- The tests: GoogleTest (and Qt 6 Test for the window's tests) -----------
set(_stringlib_gtest_found OFF)
if(NOT STRINGLIB_BUILD_TESTS_MODE STREQUAL "OFF")
  find_package(GTest QUIET)
  set(_stringlib_gtest_found ${GTest_FOUND})
endif()
stringlib_resolve(STRINGLIB_BUILD_TESTS "${_stringlib_gtest_found}" "tests"
                  GoogleTest "libgtest-dev libgmock-dev")
if(STRINGLIB_WITH_TESTS AND STRINGLIB_WITH_APP)
  find_package(Qt6 QUIET COMPONENTS Test)
  if(NOT Qt6Test_FOUND)
    message(FATAL_ERROR "The window's tests need Qt 6 Test, which was not "
                        "found: install the Debian package qt6-base-dev")
  endif()
endif()

# --- The HTML reference (target docs): Doxygen -------------------------------
set(_stringlib_doxygen_found OFF)
if(NOT STRINGLIB_BUILD_DOCS_MODE STREQUAL "OFF")
  find_package(Doxygen QUIET)
  set(_stringlib_doxygen_found ${DOXYGEN_FOUND})
endif()
stringlib_resolve(STRINGLIB_BUILD_DOCS "${_stringlib_doxygen_found}"
                  "API reference (target docs)" Doxygen doxygen)

# --- Benchmarks and fuzzers: only when asked for ----------------------------
if(STRINGLIB_BUILD_BENCH)
  find_package(benchmark QUIET)
  find_package(absl QUIET)
  find_package(Boost 1.71 QUIET)
  stringlib_require(STRINGLIB_BUILD_BENCH "Google Benchmark"
                    "the Debian package libbenchmark-dev" benchmark_FOUND)
  stringlib_require(STRINGLIB_BUILD_BENCH Abseil
                    "the Debian package libabsl-dev" absl_FOUND)
  stringlib_require(STRINGLIB_BUILD_BENCH Boost
                    "the Debian package libboost-dev" Boost_FOUND)
endif()
if(STRINGLIB_BUILD_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR
          "STRINGLIB_BUILD_FUZZ needs clang with libFuzzer (Debian packages "
          "clang-14 libclang-rt-14-dev): configure with "
          "-DCMAKE_CXX_COMPILER=clang++-14, or use the fuzz preset")
endif()
