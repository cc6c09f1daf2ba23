# SPDX-License-Identifier: MIT
# cmake -DBUILD_DIR=<build> -DPREFIX=<prefix> -P install_prefix.cmake
#
# Installs the build into a new, empty prefix, as a user's
# cmake --install <build> --prefix <prefix> does.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE pc "${PREFIX}/*/stringlib.pc")
file(STRINGS "${pc}" pc_prefix REGEX "^prefix=")
if(NOT pc_prefix STREQUAL "prefix=${PREFIX}")
  message(FATAL_ERROR "stringlib.pc in ${PREFIX} says ${pc_prefix}")
endif()
message("installed into ${PREFIX}; stringlib.pc has ${pc_prefix}")
