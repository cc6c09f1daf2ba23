# SPDX-License-Identifier: MIT
# cmake -DREADME=<README.md> -DEXAMPLES=<examples dir> -P check_readme.cmake
#
# README's CMake snippets are the example projects that the consumer tests
# build: each examples/<kind>/CMakeLists.txt, without its leading comment,
# must stand in README as one ```cmake block, character for character.
file(READ "${README}" readme)
set(failed "")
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
  message(FATAL_ERROR "README differs from the examples: ${failed}")
endif()
