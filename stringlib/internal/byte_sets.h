// SPDX-License-Identifier: MIT
// Scans for the bytes of a set: the engine behind LeftPosChr, RightPosChr,
// CountChr, StripAllChr, TrimLeftChr, TrimRightChr and TokensChr. Offsets
// are 0-based; no function reads a byte outside the range it is given, and
// each charges the bytes it reads to the work tally.

#ifndef STRINGLIB_INTERNAL_BYTE_SETS_H_
#define STRINGLIB_INTERNAL_BYTE_SETS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "stringlib/internal/kernels.h"

namespace stringlib::internal {

// The bytes of `chars` as a set (CharSet, kernels.h); duplicates count
// once.
CharSet MakeCharSet(std::string_view chars);

// Offset of the k-th (k >= 1) byte of p[0, n) in `set`, counted from the
// start, or kNone.
std::size_t NthInSet(const char* p, std::size_t n, const CharSet& set,
                     std::size_t k);

// Offset of the k-th (k >= 1) byte of p[0, n) in `set`, counted from the
// end, or kNone.
std::size_t NthInSetBack(const char* p, std::size_t n, const CharSet& set,
                         std::size_t k);

// Number of bytes of p[0, n) in `set`.
std::size_t CountInSet(const char* p, std::size_t n, const CharSet& set);

// Number of leading (LeadingInSet) or trailing (TrailingInSet) bytes of
// p[0, n) that are in `set`.
std::size_t LeadingInSet(const char* p, std::size_t n, const CharSet& set);
std::size_t TrailingInSet(const char* p, std::size_t n, const CharSet& set);

// Copies the `keep` bytes of src that are not in `set` to dst[0, keep),
// in order, reading src from its start until all of them are copied: src
// must hold at least `keep` bytes that are not in `set`. dst does not
// overlap src.
void CopyNotInSet(char* dst, std::size_t keep, const char* src,
                  const CharSet& set);

// Offsets of up to `cap` bytes of p[from, n) in `set`, in order, written
// to out; returns how many. Fewer than `cap` means the end came first.
std::size_t OffsetsInSet(const char* p, std::size_t n, const CharSet& set,
                         std::size_t from, std::uint32_t* out, std::size_t cap);

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_BYTE_SETS_H_
