// SPDX-License-Identifier: MIT
// Byte statistics that steer the scanning engine: which needle bytes the
// vector filter looks for. They affect speed only, never results.

#ifndef STRINGLIB_INTERNAL_BYTE_STATS_H_
#define STRINGLIB_INTERNAL_BYTE_STATS_H_

#include <cstddef>
#include <cstdint>

namespace stringlib::internal {

// How common a byte is in typical data, higher for more common, 0..255:
// in text the space, then letters by their frequency in English prose,
// line ends and punctuation, digits; in binaries the zero byte, 0xFF and
// the commonest opcode and small-number bytes. Bytes that are rare in both
// rank lowest.
[[nodiscard]] int Commonness(unsigned char b);

// The two needle positions the filter tests for every start, `a` < `b`
// (both 0 for a one-byte needle), and `rare_at`, the one of them whose
// byte is expected to be rarer, which crosses stretches without
// candidates alone. `c` is a third position, tested too: the rarest of
// the others (a, for a needle of fewer than three bytes).
struct FilterKey {
  std::size_t a = 0;
  std::size_t b = 0;
  std::size_t rare_at = 0;
  std::size_t c = 0;
  bool operator==(const FilterKey&) const = default;
};

// The key for needle[0, m) (m >= 1): the rarest position by `freq` (256
// counts, e.g. from a sample of the haystack; among equal counts by
// Commonness()) or, without one, by Commonness() alone; then the rarest
// position holding a different byte (or, for a run of one byte, the
// farthest one). Looks at the first and last `reach` bytes of the needle
// only (all of a shorter needle), reach <= kMaxKeyReach; only the counts of
// the bytes there are read.
inline constexpr std::size_t kMaxKeyReach = 64;
// The reach of a scan's first choices, which must be quick.
inline constexpr std::size_t kKeyReach = 8;
[[nodiscard]] FilterKey ChooseFilterKey(const unsigned char* needle,
                                        std::size_t m,
                                        const std::uint32_t* freq,
                                        std::size_t reach);

// The distinct bytes of needle[0, m) that ChooseFilterKey looks at with
// `reach`, written to out[0, k) (room for 2 * reach bytes); returns k.
std::size_t KeyBytes(const unsigned char* needle, std::size_t m,
                     std::size_t reach, unsigned char* out);

// freq[b] = the number of bytes b in p[0, n), for all 256 b.
void CountBytes(const unsigned char* p, std::size_t n, std::uint32_t* freq);

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_BYTE_STATS_H_
