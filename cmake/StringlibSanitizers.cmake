# SPDX-License-Identifier: MIT
# STRINGLIB_SANITIZE: the one place that turns sanitizer flags into
# compiler and linker options.
#
#   -DSTRINGLIB_SANITIZE=address,undefined    (the sanitize preset)
#
# The value is a list for -fsanitize=, as GCC and clang take it. The flags
# are given per target, as private options, by stringlib_set_sanitizers()
# (which stringlib_set_warnings() calls for every target of stringlib's
# directories), so a project that adds stringlib with add_subdirectory or
# FetchContent keeps its own targets' flags. A sanitizer's first finding
# stops the program (no recovery). The libFuzzer targets
# (STRINGLIB_BUILD_FUZZ) also need the code they call instrumented for
# coverage, so fuzzer-no-link is added for them.
set(STRINGLIB_SANITIZE
    ""
    CACHE STRING
          "Sanitizers for every target, as for -fsanitize= (e.g. address,undefined)")

set(_stringlib_sanitize "${STRINGLIB_SANITIZE}")
if(STRINGLIB_BUILD_FUZZ)
  string(JOIN "," _stringlib_sanitize fuzzer-no-link ${_stringlib_sanitize})
endif()
if(_stringlib_sanitize AND NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  message(FATAL_ERROR "STRINGLIB_SANITIZE needs GCC or clang")
endif()

# stringlib_set_sanitizers(<target>)
#
# Compiles <target> with the sanitizers asked for and, for an executable or
# a shared library, links it with their runtimes (libFuzzer's own runtime
# is linked into the fuzz targets alone). Does nothing without them.
function(stringlib_set_sanitizers target)
  if(NOT _stringlib_sanitize)
    return()
  endif()
  target_compile_options(
    ${target} PRIVATE "-fsanitize=${_stringlib_sanitize}"
                      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  if(STRINGLIB_SANITIZE)
    target_link_options(${target} PRIVATE "-fsanitize=${STRINGLIB_SANITIZE}")
  endif()
endfunction()
