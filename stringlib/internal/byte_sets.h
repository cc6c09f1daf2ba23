// SPDX-License-Identifier: MIT
// Scans for the bytes of a set: the engine behind LeftPosChr, RightPosChr,
// CountChr, StripAllChr, TrimLeftChr, TrimRightChr and TokensChr. Offsets
// are 0-based; no function reads a byte outside the range it is given, and
// each charges the bytes it reads to the work tally.

#ifndef STRINGLIB_INTERNAL_BYTE_SETS_H_
#define STRINGLIB_INTERNAL_BYTE_SETS_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "stringlib/internal/kernels.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/internal/work_count.h"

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

// As NthInSet (NthInSetBack, kBackward) for the set of the bytes of
// `chars`; a set of up to three bytes is scanned for without building a
// CharSet, and inline, so that a short subject pays for one call.
template <bool kBackward>
inline std::size_t NthInChars(const char* p, std::size_t n,
                              std::string_view chars, std::size_t k);

// Number of bytes of p[0, n) in `set`.
std::size_t CountInSet(const char* p, std::size_t n, const CharSet& set);

// Number of leading (LeadingInSet) or trailing (TrailingInSet) bytes of
// p[0, n) that are among the bytes of `chars`. A set is built only for a
// run longer than a few bytes; the rest is inline, so that a short
// subject pays for no call.
inline std::size_t LeadingInSet(const char* p, std::size_t n,
                                std::string_view chars);
inline std::size_t TrailingInSet(const char* p, std::size_t n,
                                 std::string_view chars);

// The same, where the first (last) `from` bytes, from < n, are known to be
// in the set.
std::size_t LeadingInSetFrom(const char* p, std::size_t n,
                             std::string_view chars, std::size_t from);
std::size_t TrailingInSetFrom(const char* p, std::size_t n,
                              std::string_view chars, std::size_t from);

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

namespace chars_detail {

// The bytes of `chars` (one to three of them) packed as nth_of_three takes
// them, the last one repeated; *one is set when they are all one byte.
inline std::uint32_t ThreeBytes(std::string_view chars, bool* one) {
  const std::size_t m = chars.size();
  const auto c0 = static_cast<unsigned char>(chars[0]);
  const auto c1 = static_cast<unsigned char>(chars[m > 1 ? 1 : 0]);
  const auto c2 = static_cast<unsigned char>(chars[m - 1]);
  *one = c0 == c1 && c1 == c2;
  return std::uint32_t{c0} | std::uint32_t{c1} << 8 | std::uint32_t{c2} << 16;
}

inline const unsigned char* Bytes(const char* p) {
  return reinterpret_cast<const unsigned char*>(p);
}

// Leading and trailing runs are looked up byte by byte in `chars` itself
// for their first kDirectRun bytes when `chars` has at most kDirectChars:
// most runs are short and end before a set would have been built.
inline constexpr std::size_t kDirectRun = 8;
inline constexpr std::size_t kDirectChars = 8;

inline bool InChars(std::string_view chars, char c) {
  return std::any_of(chars.begin(), chars.end(),
                     [c](char a) { return a == c; });
}

// How many of the bytes p[0, n) are looked up directly.
inline std::size_t DirectBytes(std::size_t n, std::string_view chars) {
  if (chars.size() > kDirectChars) return 0;
  return n < kDirectRun ? n : kDirectRun;
}

}  // namespace chars_detail

inline std::size_t LeadingInSet(const char* p, std::size_t n,
                                std::string_view chars) {
  const std::size_t direct = chars_detail::DirectBytes(n, chars);
  std::size_t lead = 0;
  while (lead < direct && chars_detail::InChars(chars, p[lead])) ++lead;
  if (lead == direct && lead < n) return LeadingInSetFrom(p, n, chars, lead);
  ChargeBytes(lead < n ? lead + 1 : n);
  return lead;
}

inline std::size_t TrailingInSet(const char* p, std::size_t n,
                                 std::string_view chars) {
  const std::size_t direct = chars_detail::DirectBytes(n, chars);
  std::size_t trail = 0;
  while (trail < direct && chars_detail::InChars(chars, p[n - 1 - trail])) {
    ++trail;
  }
  if (trail == direct && trail < n) {
    return TrailingInSetFrom(p, n, chars, trail);
  }
  ChargeBytes(trail < n ? trail + 1 : n);
  return trail;
}

template <bool kBackward>
inline std::size_t NthInChars(const char* p, std::size_t n,
                              std::string_view chars, std::size_t k) {
  if (chars.empty() || chars.size() > 3) {
    const CharSet set = MakeCharSet(chars);
    if constexpr (kBackward) return NthInSetBack(p, n, set, k);
    return NthInSet(p, n, set, k);
  }
  bool one = false;
  const std::uint32_t three = chars_detail::ThreeBytes(chars, &one);
  if (one) {
    if constexpr (kBackward) return NthByteBack(p, n, chars[0], k);
    return NthByte(p, n, chars[0], k);
  }
  const KernelTable& kernels = Kernels();
  const auto nth = kBackward ? kernels.nth_of_three_back : kernels.nth_of_three;
  const std::size_t at = nth(chars_detail::Bytes(p), n, three, k);
  // The bytes read: from the scan's start to `at`, or all.
  ChargeBytes(at == kNone ? n : kBackward ? n - at : at + 1);
  return at;
}

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_BYTE_SETS_H_
