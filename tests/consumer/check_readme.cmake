# SPDX-License-Identifier: MIT
# cmake -DREADME=<README.md> -DEXAMPLES=<examples dir> -DVERSION=<x.y.z>
#       -P check_readme.cmake
#
# README's CMake snippets are the example projects that the consumer tests
# build: each examples/<kind>/CMakeLists.txt, without its leading comment,
# must stand in README as one ```cmake block, character for character. The
# FetchContent snippet fetches the tag of this release, vVERSION.
file(READ "${README}" readme)
set(failed "")
file(READ "${EXAMPLES}/fetchcontent/CMakeLists.txt" fetch)
string(REGEX MATCH "GIT_TAG ([^ )\n]+)" _ "${fetch}")
if(NOT CMAKE_MATCH_1 STREQUAL "v${VERSION}")
  list(APPEND failed "fetchcontent tag")
  message("examples/fetchcontent fetches GIT_TAG ${CMAKE_MATCH_1}, "
          "but the project's version is ${VERSION}: name v${VERSION}")
else()
  message("examples/fetchcontent fetches v${VERSION}, this release")
endif()
foreach(kind IN ITEMS find_package pkg-config add_subdirectory fetchcontent)
  file(READ "${EXAMPLES}/${kind}/CMakeLists.txt" text)
  # The leading comment and the empty line after it are the file's own.
  string(REGEX REPLACE "^(#[^\n]*\n)+\n" "" snippet "${text}")
  string(FIND "${readme}" "```cmake\n${snippet}```\n" at)
  if(at EQUAL -1)
    list(APPEND failed "${kind}")
    message("README lacks examples/${kind}/CMakeLists.txt as a cmake block:\n${snippet}")
  else()
    message("README quotes examples/${kind}/CMakeLists.txt")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "README and the examples disagree: ${failed}")
endif()
