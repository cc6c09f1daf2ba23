// SPDX-License-Identifier: MIT
// Two-Way string matching, the scanner's fallback: after a set-up linear
// in the needle (its critical factorization), a scan costs at most about
// two byte compares per haystack byte whatever the needle, in either
// direction.

#ifndef STRINGLIB_INTERNAL_TWO_WAY_H_
#define STRINGLIB_INTERNAL_TWO_WAY_H_

#include <cstddef>

namespace stringlib::internal {

// The byte that stands for `b` in comparisons that ignore ASCII case: the
// lower-case letter for either case of a letter, every other byte itself.
inline unsigned char FoldCase(unsigned char b) {
  return static_cast<unsigned char>(
      static_cast<unsigned>(b - 'A') < 26u ? b | 0x20u : b);
}

// The critical factorization of a needle read forwards, or backwards from
// its last byte.
struct TwoWayPlan {
  std::ptrdiff_t ell = 0;
  std::ptrdiff_t period = 0;
  bool periodic = false;
};

// With `fold`, here and in TwoWayFind, bytes are compared with the ASCII
// letters of both cases taken as one (see FoldCase).
TwoWayPlan FactorizeNeedle(const unsigned char* needle, std::size_t m,
                           bool backward, bool fold = false);

// Finds non-overlapping occurrences of needle[0, m) in hay[0, n) from scan
// start *pos on, in scan coordinates (backward: start s stands for the
// start n - m - s), writing at most `cap` of them to `out` (all of them,
// only counted, when `out` is null; each to out[0] when `last_only`).
// Returns how many were found and leaves *pos at the next start to try.
std::size_t TwoWayFind(const unsigned char* hay, std::size_t n,
                       const unsigned char* needle, std::size_t m,
                       const TwoWayPlan& plan, bool backward, std::size_t* pos,
                       std::size_t* out, std::size_t cap, bool last_only,
                       bool fold = false);

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_TWO_WAY_H_
