// SPDX-License-Identifier: MIT
// Lengths of the long runs that the unit and differential tests build.

#ifndef STRINGLIB_TESTS_SUPPORT_RUN_LENGTHS_H_
#define STRINGLIB_TESTS_SUPPORT_RUN_LENGTHS_H_

#include <cstddef>

namespace stringlib_test {

// Around 4 KiB and 8 KiB, where the kernels' per-lane byte counters are
// summed: 255 blocks of 16 and of 32 bytes are 4080 and 8160 bytes, and 63
// steps of four such blocks (at most 4 per lane and step) 4032 and 8064
// bytes; and around 1 MiB.
inline constexpr std::size_t kRunLengths[] = {4031,
                                              4032,
                                              4033,
                                              4079,
                                              4080,
                                              4081,
                                              4095,
                                              4096,
                                              4097,
                                              8063,
                                              8064,
                                              8065,
                                              8159,
                                              8160,
                                              8161,
                                              8191,
                                              8192,
                                              8193,
                                              (std::size_t{1} << 20) - 1,
                                              std::size_t{1} << 20,
                                              (std::size_t{1} << 20) + 1};

}  // namespace stringlib_test

#endif  // STRINGLIB_TESTS_SUPPORT_RUN_LENGTHS_H_
