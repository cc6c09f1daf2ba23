// SPDX-License-Identifier: MIT
// Byte statistics that steer the scanning engine: which needle bytes the
// vector filter looks for. They affect speed only, never results.

#ifndef STRINGLIB_INTERNAL_BYTE_STATS_H_
#define STRINGLIB_INTERNAL_BYTE_STATS_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace stringlib::internal {

// The table behind Commonness(), built at compile time.
namespace byte_stats_detail {
constexpr std::array<std::uint8_t, 256> MakeCommonness() {
  std::array<std::uint8_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    int v = 10;                         // control bytes and bytes 0x80..0xFF
    if (b >= 0x21 && b < 0x7F) v = 40;  // punctuation
    if (b >= '0' && b <= '9') v = 60;
    t[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(v);
  }
  constexpr std::string_view kLetters = "etaoinshrdlcumwfgypbvkjxqz";
  for (std::size_t r = 0; r < kLetters.size(); ++r) {
    const auto lower =
        static_cast<std::size_t>(static_cast<unsigned char>(kLetters[r]));
    t[lower] = static_cast<std::uint8_t>(200 - 5 * r);
    // Capitals are about a tenth as frequent as their small letters.
    t[lower - 'a' + 'A'] = static_cast<std::uint8_t>(110 - 3 * r);
  }
  t[' '] = 250;
  t['\n'] = 150;
  t['\t'] = 120;
  t[','] = 130;
  t['.'] = 130;
  t['_'] = 120;
  t['('] = 100;
  t[')'] = 100;
  t[';'] = 100;
  t['*'] = 100;
  t['/'] = 100;
  t['='] = 100;
  // Binaries: zero bytes fill them, then all-ones bytes and the bytes of
  // x86-64 REX prefixes and common opcodes.
  t[0x00] = 255;
  t[0xFF] = 170;
  t[0x01] = 130;
  t[0x48] = std::max<std::uint8_t>(t[0x48], 140);  // 'H', REX.W
  t[0x89] = 120;
  t[0x8B] = 120;
  t[0x0F] = 110;
  t[0xE8] = 100;
  return t;
}

inline constexpr std::array<std::uint8_t, 256> kCommonness = MakeCommonness();
}  // namespace byte_stats_detail

// How common a byte is in typical data, higher for more common, 0..255:
// in text the space, then letters by their frequency in English prose,
// line ends and punctuation, digits; in binaries the zero byte, 0xFF and
// the commonest opcode and small-number bytes. Bytes that are rare in both
// rank lowest.
// Inline: a short scan asks for it once per call, where one call more
// measured.
[[nodiscard]] inline int Commonness(unsigned char b) {
  return byte_stats_detail::kCommonness[b];
}

// The two needle positions the filter tests for every start, `a` < `b`
// (both 0 for a one-byte needle), and `rare_at`, the one of them whose
// byte is expected to be rarer, which crosses stretches without
// candidates alone. `c` is a third position, tested too: the rarest of
// the others (a, for a needle of fewer than three bytes). Positions of
// 32 bits (needles are shorter than 2^31 bytes): the key, 16 bytes, is
// returned in registers, where a 32-byte one went through memory and its
// copy waited for the stores of the choice to reach the cache.
struct FilterKey {
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  std::uint32_t rare_at = 0;
  std::uint32_t c = 0;
  bool operator==(const FilterKey&) const = default;
};

// Position `p` of a needle, as a FilterKey holds it.
[[nodiscard]] inline std::uint32_t KeyAt(std::size_t p) {
  return static_cast<std::uint32_t>(p);
}

// The key for needle[0, m) (m >= 1): the rarest position by `freq` (256
// counts, e.g. from a sample of the haystack; among equal counts by
// Commonness()) or, without one, by Commonness() alone; then the rarest
// position holding a different byte (or, for a run of one byte, the
// farthest one). Looks at the first and last `reach` bytes of the needle
// only (all of a shorter needle), reach <= kMaxKeyReach; only the counts of
// the bytes there are read.
inline constexpr std::size_t kMaxKeyReach = 64;
// The reach of the choice from a sample of the haystack (the scanner's
// second key), which must be quick.
inline constexpr std::size_t kKeyReach = 8;
//
// With `pairs` (from CountPairs, for the position that these counts make
// the rarest, and the same reach), the second position is instead the one
// whose byte stood least often with the rarest one as in the needle, and
// among equals the rarest by `freq`, then the farthest: a pair of bytes
// can be rare where each is common (a space before a line end), and common
// where each is rare.
[[nodiscard]] FilterKey ChooseFilterKey(const unsigned char* needle,
                                        std::size_t m,
                                        const std::uint32_t* freq,
                                        std::size_t reach,
                                        const std::uint8_t* pairs = nullptr);

// The key of needle[0, m) (m >= 1) at its two ends, without ranking the
// bytes between: a = 0, b = m - 1, c = m / 2 (0 below three bytes), and
// rare_at the end whose byte Commonness() ranks rarer (the first among
// equals). For a scan too short to repay ChooseFilterKey's loops (see
// kRankFrom).
// Inline: the key then stays in registers (a returned FilterKey goes
// through memory, which costs a short scan more than the choice does).
[[nodiscard]] inline FilterKey EndsKey(const unsigned char* needle,
                                       std::size_t m) {
  FilterKey key;
  key.b = KeyAt(m - 1);
  key.c = KeyAt(m < 3 ? 0 : m / 2);
  key.rare_at =
      KeyAt(Commonness(needle[m - 1]) < Commonness(needle[0]) ? m - 1 : 0);
  return key;
}

// The first key of a longer scan, from the fixed ranking of bytes
// (Commonness()) at four fixed positions of needle[0, m) (m >= 2): its
// first two and last two bytes. rare_at is the rarest of them (the first
// among equals); the other key position the rarest of them with another
// byte (among equals the farthest from rare_at, then the first), or, when
// all four bytes are the same, the ends as EndsKey gives them; c the
// rarest of the other two and the middle byte (m / 2, from five bytes on),
// the first among equals, or a when there is none. Straight-line code of
// a few nanoseconds, where ChooseFilterKey's passes over the positions it
// looks at cost 20 to 70: ends and near-ends hold the bytes that set a
// needle apart about as well as the positions between, and the key is
// chosen again from the haystack's own bytes where a scan is long enough
// for that to pay (see kSampleAfter) or where this one finds too many
// false candidates.
[[nodiscard]] inline FilterKey QuickKey(const unsigned char* needle,
                                        std::size_t m) {
  // Positions 0, 1, m - 2, m - 1 (repeated below four bytes).
  const std::size_t pos[4] = {0, 1, m - 2, m - 1};
  std::uint64_t w[4];
  unsigned char bytes[4];
  for (std::size_t i = 0; i < 4; ++i) {
    bytes[i] = needle[pos[i]];
    w[i] = static_cast<std::uint64_t>(Commonness(bytes[i]));
  }
  // Each choice is the least of packed numbers: the weight, then the
  // tie-break, then the slot.
  std::uint64_t least = ~std::uint64_t{0};
  for (std::size_t i = 0; i < 4; ++i) least = std::min(least, w[i] << 2 | i);
  const std::size_t rs = least & 3;
  const std::size_t r = pos[rs];
  least = ~std::uint64_t{0};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t d = pos[i] > r ? pos[i] - r : r - pos[i];
    const std::uint64_t far =
        0xFFFFFFFF - std::min<std::uint64_t>(d, 0xFFFFFFFF);
    least = std::min(least, bytes[i] == bytes[rs] ? ~std::uint64_t{0}
                                                  : w[i] << 34 | far << 2 | i);
  }
  if (least == ~std::uint64_t{0}) return EndsKey(needle, m);
  const std::size_t o = pos[least & 3];
  FilterKey key;
  key.a = KeyAt(r < o ? r : o);
  key.b = KeyAt(r < o ? o : r);
  key.rare_at = KeyAt(r);
  key.c = key.a;
  if (m < 3) return key;
  // The other two, and the middle, as weight << 32 | position.
  least = m >= 5 ? static_cast<std::uint64_t>(Commonness(needle[m / 2])) << 32 |
                       m / 2
                 : ~std::uint64_t{0};
  for (std::size_t i = 0; i < 4; ++i) {
    least = std::min(least, pos[i] == key.a || pos[i] == key.b
                                ? ~std::uint64_t{0}
                                : w[i] << 32 | pos[i]);
  }
  if (least != ~std::uint64_t{0}) key.c = KeyAt(least & 0xFFFFFFFF);
  return key;
}

// At most this many starts are looked at by CountPairs.
inline constexpr std::size_t kPairStarts = 64;

// Looks at the first starts s of sample[0, len) (at most kPairStarts) at
// which the whole needle fits and needle[r] stands where the needle has
// it, and counts for each position i that ChooseFilterKey looks at with
// `reach`, in its order, at how many of them needle[i] does too: pairs[k]
// for the k-th position (room for 2 * reach counts). Returns the number of
// starts looked at.
std::size_t CountPairs(const unsigned char* needle, std::size_t m,
                       std::size_t r, const unsigned char* sample,
                       std::size_t len, std::size_t reach, std::uint8_t* pairs);

// The distinct bytes of needle[0, m) that ChooseFilterKey looks at with
// `reach`, written to out[0, k) (room for 2 * reach bytes); returns k.
std::size_t KeyBytes(const unsigned char* needle, std::size_t m,
                     std::size_t reach, unsigned char* out);

// freq[b] = the number of bytes b in p[0, n), for all 256 b.
void CountBytes(const unsigned char* p, std::size_t n, std::uint32_t* freq);

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_BYTE_STATS_H_
