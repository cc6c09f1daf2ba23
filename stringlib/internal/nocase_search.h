// SPDX-License-Identifier: MIT
// Searches that ignore ASCII case: the engine behind LeftPosStrNoCase,
// RightPosStrNoCase, CountStrNoCase and ReplaceAllStrNoCase. Two bytes
// match when FoldCase (two_way.h) gives the same byte for both. Offsets
// are 0-based; the occurrences of one scan never overlap, as in the exact
// search (search_engine.h). An empty needle occurs nowhere.

#ifndef STRINGLIB_INTERNAL_NOCASE_SEARCH_H_
#define STRINGLIB_INTERNAL_NOCASE_SEARCH_H_

#include <cstddef>
#include <string_view>

#include "stringlib/internal/byte_sets.h"
#include "stringlib/internal/kernels.h"
#include "stringlib/internal/two_way.h"

namespace stringlib::internal {

// Finds the occurrences of a needle in a haystack, ignoring ASCII case, in
// batches, from the left or from the right. A one-byte needle is a set of
// one or two bytes (byte_sets.h). Longer ones are found, in either
// direction, with a vector filter on their first and last bytes where the
// CPU has one, which hands the rest of the scan to Two-Way over the folded
// bytes once its vain verifications pass its budget, and otherwise with
// Two-Way from the start; so every scan is linear in the haystack plus the
// needle.
class NoCaseScanner {
 public:
  // Scans `hay` for `needle` from the left, or from the right when
  // `backward`. Both views must outlive the scanner.
  NoCaseScanner(std::string_view hay, std::string_view needle, bool backward);

  // Writes the next occurrences (at most `cap`, cap >= 1) to `out`, in
  // scan order; returns how many. Fewer than `cap` means the scan is over.
  std::size_t Next(std::size_t* out, std::size_t cap);

  // Counts the occurrences from here to the end of the scan.
  std::size_t CountRest();

  // Skips n - 1 occurrences (n >= 1) and returns the offset of the next
  // one, or kNone.
  std::size_t Nth(std::size_t n);

 private:
  const unsigned char* hay_;
  std::size_t n_;
  const unsigned char* needle_;
  std::size_t m_;
  bool backward_;
  // The scan's cursor in Two-Way's scan coordinates (see TwoWayFind), or,
  // for a one-byte needle, the bytes of the haystack already passed.
  std::size_t pos_ = 0;
  TwoWayPlan plan_;
  bool planned_ = false;  // plan_ is made
  NoCaseBudget budget_;
  CharSet byte_;  // the one-byte needle in both cases
};

// True when a[0, n) and b[0, n) match ignoring ASCII case.
bool EqualNoCase(const char* a, const char* b, std::size_t n);

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_NOCASE_SEARCH_H_
