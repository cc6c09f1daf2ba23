// SPDX-License-Identifier: MIT
// The vector kernels of the byte-set scans (byte_sets.cc) and of the
// ignoring-case filter (nocase_search.cc), and their run-time choice: AVX2
// or SSE2 on x86-64, capped by STRINGLIB_SIMD_MAX like the engine's own
// kernels (kernels.h), else none (the callers' scalar loops). Each kernel
// reads only bytes inside the range it is given and gives the same result
// as the scalar loop it stands for.

#ifndef STRINGLIB_INTERNAL_MATCHER_KERNELS_H_
#define STRINGLIB_INTERNAL_MATCHER_KERNELS_H_

#include <cstddef>
#include <cstdint>

#include "stringlib/internal/byte_sets.h"

namespace stringlib::internal {

// The work budget of the ignoring-case filter: it hands the scan over to
// Two-Way once the needle bytes it verified in vain pass twice the starts
// it scanned plus an allowance, as the exact filter does (kernels.h).
struct NoCaseBudget {
  std::uint64_t wasted = 0;
  std::uint64_t scanned = 0;
  bool exhausted = false;
};

struct MatcherKernels {
  // Offset of the k-th (k >= 1) byte of p[0, n) in the set, from the
  // start (nth_in_set) or from the end (nth_in_set_back), or kNone.
  std::size_t (*nth_in_set)(const unsigned char* p, std::size_t n,
                            const CharSet& set, std::size_t k);
  std::size_t (*nth_in_set_back)(const unsigned char* p, std::size_t n,
                                 const CharSet& set, std::size_t k);
  std::size_t (*count_in_set)(const unsigned char* p, std::size_t n,
                              const CharSet& set);
  // As OffsetsInSet (byte_sets.h), from offset `from`.
  std::size_t (*offsets_in_set)(const unsigned char* p, std::size_t n,
                                const CharSet& set, std::size_t from,
                                std::uint32_t* out, std::size_t cap);
  // True when a[0, n) and b[0, n) match ignoring ASCII case.
  bool (*equal_nocase)(const unsigned char* a, const unsigned char* b,
                       std::size_t n);
  // The non-overlapping occurrences of needle[0, m) (2 <= m <= n) in
  // hay[0, n) ignoring case, from start *pos on, at most `cap` of them to
  // out; returns how many, leaves *pos at the next start to try, and stops
  // early with budget->exhausted set when the budget is spent.
  std::size_t (*nocase_forward)(const unsigned char* hay, std::size_t n,
                                const unsigned char* needle, std::size_t m,
                                std::size_t* pos, std::size_t* out,
                                std::size_t cap, NoCaseBudget* budget);
};

// The vector kernels the CPU supports, up to STRINGLIB_SIMD_MAX; null in
// a portable build.
const MatcherKernels* VectorMatcherKernels();

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_MATCHER_KERNELS_H_
