# SPDX-License-Identifier: MIT
# stringlib_limit_exports(<target>)
#
# A shared library built from <target> exports the stringlib:: routines and
# nothing else. Hidden visibility already keeps the library's own helpers
# private; the version script also keeps out what the standard headers mark
# visible (unique and weak symbols of inline templates), which would
# otherwise become part of the library's dynamic interface. No effect on a
# static library, or with a linker that takes no version scripts.
function(stringlib_limit_exports target)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "SHARED_LIBRARY")
    return()
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE AND NOT WIN32)
    set(map "${PROJECT_SOURCE_DIR}/cmake/stringlib.map")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${map}")
  endif()
endfunction()
