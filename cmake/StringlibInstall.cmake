# SPDX-License-Identifier: MIT
# Install rules: the shipped library, its headers, the CMake package
# (stringlib::stringlib through find_package), the pkg-config file and, when
# it is part of the build, the test-bench program with its desktop entry,
# icon and manual page.
#
# Components: Runtime (the shared library), Development (headers, the
# libstringlib.so link or the static library, CMake and pkg-config files)
# and TestBench (the program). The Debian packages are made of them.
#
# Included from the top-level CMakeLists.txt after every target exists.
# GNUInstallDirs must already be included there, because the library's
# install include directory is read from CMAKE_INSTALL_INCLUDEDIR when the
# target is created.

include(CMakePackageConfigHelpers)

# stringlib_gzip(<file> <out var>)
#
# Compresses <file> into the build tree as <name>.gz, the way Debian wants
# documentation (gzip -9n: best compression, no name or time stamp, so the
# result depends on the content alone), and sets <out var> to it. Without
# gzip, <out var> is <file> itself.
find_program(STRINGLIB_GZIP gzip)
mark_as_advanced(STRINGLIB_GZIP)
function(stringlib_gzip file out)
  if(NOT STRINGLIB_GZIP)
    set(${out} "${file}" PARENT_SCOPE)
    return()
  endif()
  get_filename_component(name "${file}" NAME)
  set(gz "${PROJECT_BINARY_DIR}/gz/${name}.gz")
  file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/gz")
  execute_process(COMMAND "${STRINGLIB_GZIP}" -9n -c "${file}"
                  OUTPUT_FILE "${gz}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${file} failed: ${rc}")
  endif()
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND
               PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  set(${out} "${gz}" PARENT_SCOPE)
endfunction()

set(STRINGLIB_INSTALL_CMAKEDIR
    "${CMAKE_INSTALL_LIBDIR}/cmake/stringlib"
    CACHE STRING "Where stringlibConfig.cmake is installed, below the prefix")
set(STRINGLIB_INSTALL_PKGCONFIGDIR
    "${CMAKE_INSTALL_LIBDIR}/pkgconfig"
    CACHE STRING "Where stringlib.pc is installed, below the prefix")

# --- Library and header ------------------------------------------------------

# Only the shipped build of the library is installed; the capped builds
# exist for the tests alone.
set_target_properties(
  stringlib
  PROPERTIES PUBLIC_HEADER
             "${PROJECT_SOURCE_DIR}/stringlib/stringlib.h;${PROJECT_BINARY_DIR}/include/stringlib/version.h")
install(
  TARGETS stringlib
  EXPORT stringlibTargets
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT Runtime
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
          COMPONENT Runtime
          NAMELINK_COMPONENT Development
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT Development
  PUBLIC_HEADER DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/stringlib"
                COMPONENT Development)

# --- CMake package -----------------------------------------------------------

install(
  EXPORT stringlibTargets
  NAMESPACE stringlib::
  FILE stringlibTargets.cmake
  DESTINATION "${STRINGLIB_INSTALL_CMAKEDIR}"
  COMPONENT Development)

configure_package_config_file(
  "${CMAKE_CURRENT_LIST_DIR}/stringlibConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/stringlibConfig.cmake"
  INSTALL_DESTINATION "${STRINGLIB_INSTALL_CMAKEDIR}")

# 1.x releases keep the interface: any 1.y satisfies a request for 1.x with
# x <= y, and no other major version does.
write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/stringlibConfigVersion.cmake"
  VERSION "${PROJECT_VERSION}"
  COMPATIBILITY SameMajorVersion)

install(FILES "${PROJECT_BINARY_DIR}/stringlibConfig.cmake"
              "${PROJECT_BINARY_DIR}/stringlibConfigVersion.cmake"
        DESTINATION "${STRINGLIB_INSTALL_CMAKEDIR}"
        COMPONENT Development)

# --- pkg-config --------------------------------------------------------------

# stringlib.pc names the prefix it is installed to, also when that is chosen
# at install time (cmake --install <dir> --prefix <prefix>): the file is
# written at configure time with the prefix left open, and completed by the
# install step.
function(_stringlib_pc_path out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "\${prefix}/${dir}" PARENT_SCOPE)
  endif()
endfunction()
_stringlib_pc_path(STRINGLIB_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
_stringlib_pc_path(STRINGLIB_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")

# A shared build tells its users so, as the CMake target does.
set(STRINGLIB_PC_CFLAGS "")
if(BUILD_SHARED_LIBS)
  set(STRINGLIB_PC_CFLAGS " -DSTRINGLIB_SHARED")
endif()

set(STRINGLIB_PC_PREFIX "@CMAKE_INSTALL_PREFIX@")
configure_file("${CMAKE_CURRENT_LIST_DIR}/stringlib.pc.in"
               "${PROJECT_BINARY_DIR}/stringlib.pc.in" @ONLY)
install(
  CODE "configure_file(\"${PROJECT_BINARY_DIR}/stringlib.pc.in\"
                       \"${PROJECT_BINARY_DIR}/stringlib.pc\" @ONLY)"
  COMPONENT Development)
install(FILES "${PROJECT_BINARY_DIR}/stringlib.pc"
        DESTINATION "${STRINGLIB_INSTALL_PKGCONFIGDIR}"
        COMPONENT Development)

# --- The test-bench program --------------------------------------------------

if(TARGET string-library-test)
  # Outside the system library directories the program finds a shared
  # stringlib next to itself, relative to where it is installed.
  file(RELATIVE_PATH _stringlib_bin_to_lib
       "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}")
  list(FIND CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES "${CMAKE_INSTALL_FULL_LIBDIR}"
       _stringlib_libdir_is_system)
  if(BUILD_SHARED_LIBS AND _stringlib_libdir_is_system EQUAL -1)
    set_target_properties(
      string-library-test PROPERTIES INSTALL_RPATH
                                     "$ORIGIN/${_stringlib_bin_to_lib}")
  endif()

  install(TARGETS string-library-test
          RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT TestBench)
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/string-library-test.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications"
          COMPONENT TestBench)
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/string-library-test.svg"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
          COMPONENT TestBench)
  stringlib_gzip("${PROJECT_SOURCE_DIR}/packaging/string-library-test.1"
                 _stringlib_man)
  install(FILES "${_stringlib_man}"
          DESTINATION "${CMAKE_INSTALL_MANDIR}/man1"
          COMPONENT TestBench)
endif()
