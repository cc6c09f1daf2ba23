# SPDX-License-Identifier: MIT
# Cross build for IBM Z (s390x): big-endian, with
# Debian's s390x-linux-gnu cross compiler; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(stringlib_cross_triple s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/s390x-linux-gnu)
