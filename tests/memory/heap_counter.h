// SPDX-License-Identifier: MIT
// A counting global operator new/delete for measuring heap use. Linking
// heap_counter.cc into a program replaces the global allocation functions
// with ones that keep every block's size, so that the bytes live at any
// moment, and the most live at once, can be read. Single-threaded use only.

#ifndef STRINGLIB_TESTS_MEMORY_HEAP_COUNTER_H_
#define STRINGLIB_TESTS_MEMORY_HEAP_COUNTER_H_

#include <cstddef>

namespace stringlib_heap {

// Bytes allocated through operator new and not yet released.
std::size_t Live();

// The most bytes live at once since the last ResetPeak().
std::size_t Peak();

// Starts a new peak at the bytes live now.
void ResetPeak();

// Blocks allocated since the program started.
std::size_t Allocations();

}  // namespace stringlib_heap

#endif  // STRINGLIB_TESTS_MEMORY_HEAP_COUNTER_H_
