# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers, the
# POSIX-threads flavour (g++-mingw-w64-x86-64-posix: std::thread and
# std::mutex work), with the target's headers and libraries under
# /usr/x86_64-w64-mingw32. Programs run under Wine: the emulator below is
# wine64 (or wine) unless the environment variable STRINGLIB_WINE names
# another.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# Packages are looked for below the target's root only; a prefix that
# holds an installed stringlib (or anything else built for Windows) is
# added with -DCMAKE_FIND_ROOT_PATH=<prefix>.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The C++ runtime and winpthread linked in, so that a test program runs
# without MinGW's DLLs on Wine's path.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
if(DEFINED ENV{STRINGLIB_WINE})
  set(CMAKE_CROSSCOMPILING_EMULATOR "$ENV{STRINGLIB_WINE}")
else()
  find_program(stringlib_wine NAMES wine64 wine PATHS /usr/lib/wine
               NO_CMAKE_FIND_ROOT_PATH)
  if(stringlib_wine)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${stringlib_wine}")
  endif()
endif()
