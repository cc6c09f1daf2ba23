# SPDX-License-Identifier: MIT
# Cross build for 64-bit Arm (aarch64): the portable kernels on another 64-bit ISA, with
# Debian's aarch64-linux-gnu cross compiler; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(stringlib_cross_triple aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
