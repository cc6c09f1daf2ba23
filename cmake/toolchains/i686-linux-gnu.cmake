# SPDX-License-Identifier: MIT
# Cross build for 32-bit x86 (i686): size_t and pointers of 4 bytes, with
# Debian's i686-linux-gnu cross compiler. An x86-64 kernel runs i686 code
# itself, so the tests run natively through the target's own loader and
# libraries from the cross sysroot (qemu-i386 7.2 hangs in the thread
# tests' start gate, where 16 threads wait on one condition variable).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(stringlib_cross_triple i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/i686-linux-gnu/lib/ld-linux.so.2
    --library-path /usr/i686-linux-gnu/lib)
