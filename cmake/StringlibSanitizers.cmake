# SPDX-License-Identifier: MIT
# STRINGLIB_SANITIZE: the one place that turns sanitizer flags into
# compiler and linker options.
#
#   -DSTRINGLIB_SANITIZE=address,undefined    (the sanitize preset)
#
# The value is a list for -fsanitize=, as GCC and clang take it; every
# target of stringlib's directories is built and linked with it, and a
# sanitizer's first finding stops the program (no recovery). The libFuzzer
# targets (STRINGLIB_BUILD_FUZZ) also need the code they call instrumented
# for coverage, so fuzzer-no-link is added for them.
set(STRINGLIB_SANITIZE
    ""
    CACHE STRING
          "Sanitizers for every target, as for -fsanitize= (e.g. address,undefined)")

set(_stringlib_sanitize "${STRINGLIB_SANITIZE}")
if(STRINGLIB_BUILD_FUZZ)
  string(JOIN "," _stringlib_sanitize fuzzer-no-link ${_stringlib_sanitize})
endif()
if(_stringlib_sanitize)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "STRINGLIB_SANITIZE needs GCC or clang")
  endif()
  add_compile_options("-fsanitize=${_stringlib_sanitize}"
                      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # libFuzzer's own runtime is linked into the fuzz targets alone.
  if(STRINGLIB_SANITIZE)
    add_link_options("-fsanitize=${STRINGLIB_SANITIZE}")
  endif()
endif()
