# SPDX-License-Identifier: MIT
# Cross build for 32-bit x86 (i686): size_t and pointers of 4 bytes, with
# Debian's i686-linux-gnu cross compiler. An x86-64 kernel runs i686 code
# itself, so the tests run natively through the target's own loader and
# libraries from the cross sysroot (qemu-i386 7.2 hangs in the thread
# tests' start gate, where 16 threads wait on one condition variable).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/i686-linux-gnu/lib/ld-linux.so.2
    --library-path /usr/i686-linux-gnu/lib)
