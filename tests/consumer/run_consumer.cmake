# SPDX-License-Identifier: MIT
# cmake -DBUILD_DIR=<consumer build> -P run_consumer.cmake
#
# Runs the consumer's program, then checks what stringlib did to the
# consumer's project: it must have written no CPack files there (packaging
# is the consumer's own), and when it was asked for its install rules
# (STRINGLIB_INSTALL=ON), installing the consumer must install stringlib's
# header, library and CMake package.
execute_process(COMMAND "${BUILD_DIR}/app" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "app failed: ${rc}")
endif()

foreach(file IN ITEMS CPackConfig.cmake CPackSourceConfig.cmake)
  if(EXISTS "${BUILD_DIR}/${file}")
    message(FATAL_ERROR "stringlib wrote ${file} into the consumer's build")
  endif()
endforeach()

file(STRINGS "${BUILD_DIR}/CMakeCache.txt" install_option
     REGEX "^STRINGLIB_INSTALL:")
if(install_option MATCHES "=ON$")
  set(dest "${BUILD_DIR}/installed")
  file(REMOVE_RECURSE "${dest}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${dest}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  foreach(pattern IN ITEMS include/stringlib/stringlib.h include/stringlib/version.h
                           libstringlib.* stringlibConfig.cmake)
    file(GLOB_RECURSE found "${dest}/${pattern}")
    if(NOT found)
      message(FATAL_ERROR "STRINGLIB_INSTALL=ON, but installing the consumer gave no ${pattern}")
    endif()
  endforeach()
  message("STRINGLIB_INSTALL=ON: the consumer's install holds stringlib")
endif()
