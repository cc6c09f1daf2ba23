# SPDX-License-Identifier: MIT
# Shared by the toolchain files here: Debian's <triple>-gcc/g++ cross
# compilers, with the target's headers and libraries under /usr/<triple>.
# The including file sets stringlib_cross_triple and the processor name.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${stringlib_cross_triple}-gcc)
set(CMAKE_CXX_COMPILER ${stringlib_cross_triple}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${stringlib_cross_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
