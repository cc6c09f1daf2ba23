// SPDX-License-Identifier: MIT
// Integers at the edges of the 32-bit model, shared by the differential
// tests and the fuzz targets, which draw them from different sources (a
// seeded generator, the fuzzer's bytes) but mean the same values.

#ifndef STRINGLIB_TESTS_SUPPORT_EDGE_INTS_H_
#define STRINGLIB_TESTS_SUPPORT_EDGE_INTS_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace stringlib_test {

inline constexpr std::int32_t kMinInt =
    std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kMaxInt =
    std::numeric_limits<std::int32_t>::max();

// `v` held into the 32-bit range.
inline std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, kMinInt, kMaxInt));
}

// The number of values EdgeValue() knows.
inline constexpr std::size_t kEdgeValues = 13;

// Edge value number `k` (0 <= k < kEdgeValues) for a position, count or
// bound of a string of `len` bytes: the 32-bit limits and their neighbours
// (0..3), the values around 0 (4..8), and those around `len` (9..12).
inline std::int32_t EdgeValue(std::size_t k, std::int64_t len) {
  switch (k) {
    case 0:
      return kMinInt;
    case 1:
      return kMinInt + 1;
    case 2:
      return kMaxInt;
    case 3:
      return kMaxInt - 1;
    case 4:
      return -2;
    case 5:
      return -1;
    case 6:
      return 0;
    case 7:
      return 1;
    case 8:
      return 2;
    case 9:
      return Clamp32(len - 1);
    case 10:
      return Clamp32(len);
    case 11:
      return Clamp32(len + 1);
    default:
      return Clamp32(len + 2);
  }
}

}  // namespace stringlib_test

#endif  // STRINGLIB_TESTS_SUPPORT_EDGE_INTS_H_
