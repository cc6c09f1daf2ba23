// SPDX-License-Identifier: MIT
// Byte statistics of the scanning engine (see byte_stats.h).

#include "stringlib/internal/byte_stats.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace stringlib::internal {
namespace {

using byte_stats_detail::kCommonness;

// ChooseFilterKey without counts, the first key of a scan: the same choice,
// made from the fixed table alone and so without the arrays of weights.
// The minima are taken over two halves at once (the even and the odd
// slots), which halves the chain of dependent compares a pass waits for.
FilterKey KeyFromTable(const unsigned char* needle, std::size_t m,
                       std::size_t reach) {
  const std::size_t end = std::min(reach, kMaxKeyReach);
  const std::size_t k = m > 2 * end ? 2 * end : m;
  const std::size_t head = m > 2 * end ? end : m;
  // Slot t is position t in the head, then the last bytes.
  const auto pos = [&](std::size_t t) { return t < head ? t : m - k + t; };
  const auto weight = [&](std::size_t t) {
    return std::uint64_t{kCommonness[needle[pos(t)]]};
  };
  const auto dist = [](std::size_t x, std::size_t y) {
    return static_cast<std::uint64_t>(x > y ? x - y : y - x);
  };
  constexpr std::uint64_t kNoSlot = ~std::uint64_t{0};
  // Takes the least of v(t) over every slot.
  const auto least = [k](auto v) {
    std::uint64_t even = kNoSlot;
    std::uint64_t odd = kNoSlot;
    std::size_t t = 0;
    for (; t + 1 < k; t += 2) {
      even = std::min(even, v(t));
      odd = std::min(odd, v(t + 1));
    }
    if (t < k) even = std::min(even, v(t));
    return std::min(even, odd);
  };
  FilterKey key;
  const std::size_t r =
      pos(least([&](std::size_t t) { return weight(t) << 40 | t; }) & 0xFF);
  const std::uint64_t second = least([&](std::size_t t) {
    const std::uint64_t far =
        0xFFFFFFFF - std::min<std::uint64_t>(dist(pos(t), r), 0xFFFFFFFF);
    return needle[pos(t)] == needle[r] ? kNoSlot
                                       : weight(t) << 40 | far << 8 | t;
  });
  if (second == kNoSlot) return EndsKey(needle, m);
  const std::size_t o = pos(second & 0xFF);
  key.a = KeyAt(r < o ? r : o);
  key.b = KeyAt(r < o ? o : r);
  key.rare_at = KeyAt(r);
  key.c = key.a;
  if (m < 3) return key;
  const std::uint64_t third = least([&](std::size_t t) {
    const std::size_t p = pos(t);
    const std::uint64_t d =
        std::min({dist(p, key.a), dist(p, key.b), std::uint64_t{0xFFFFFFFF}});
    return p == key.a || p == key.b
               ? kNoSlot
               : weight(t) << 40 | (0xFFFFFFFF - d) << 8 | t;
  });
  if (third != kNoSlot) key.c = KeyAt(pos(third & 0xFF));
  return key;
}

}  // namespace

FilterKey ChooseFilterKey(const unsigned char* needle, std::size_t m,
                          const std::uint32_t* freq, std::size_t reach,
                          const std::uint8_t* pairs) {
  FilterKey key;
  if (m < 2) return key;
  if (freq == nullptr && pairs == nullptr)
    return KeyFromTable(needle, m, reach);
  // The positions looked at: all of a needle of up to 2 * reach bytes, else
  // its first and last `reach`, which keeps the set-up of a call short.
  // Choices are minima of packed numbers (weight, then a tie-break, then
  // the slot), so that the loops have no data-dependent branches. With
  // counts, the weight is the count, then Commonness() among equal counts.
  const std::size_t end = std::min(reach, kMaxKeyReach);
  std::size_t pos[2 * kMaxKeyReach];
  std::uint64_t w[2 * kMaxKeyReach];
  std::size_t k = 0;
  for (std::size_t i = 0; i < m; ++i) {
    if (m > 2 * end && i == end) i = m - end;
    pos[k] = i;
    const std::uint64_t common = kCommonness[needle[i]];
    w[k] = freq != nullptr
               ? std::uint64_t{std::min<std::uint32_t>(freq[needle[i]], 0x3FFF)}
                         << 8 |
                     common
               : common;
    ++k;
  }
  constexpr std::uint64_t kNoSlot = ~std::uint64_t{0};
  const auto dist = [](std::size_t x, std::size_t y) {
    return static_cast<std::uint64_t>(x > y ? x - y : y - x);
  };
  // The rarest position; among equals the first, so that runs of copies
  // of a short needle keep their usual order.
  std::uint64_t best = kNoSlot;
  for (std::size_t t = 0; t < k; ++t) best = std::min(best, w[t] << 40 | t);
  const std::size_t r = pos[best & 0xFF];
  // The rarest position with another byte; among equals the farthest from
  // r. A run of one byte gets its two ends. With counts, a position near r
  // (closer than 8 bytes or half the needle) counts four times: nearby
  // bytes come together in text (";\n", "th", a line's usual ending), so
  // that a pair of them is common where each byte alone is rare.
  best = kNoSlot;
  const std::uint64_t near = std::min<std::uint64_t>(8, m / 2);
  for (std::size_t t = 0; t < k; ++t) {
    std::uint64_t v = 0;
    if (pairs != nullptr) {
      // The pair count (8 bits), then the weight (22 bits), then the
      // distance (26 bits), then the slot.
      const std::uint64_t far =
          0x3FFFFFF - std::min<std::uint64_t>(dist(pos[t], r), 0x3FFFFFF);
      v = (std::uint64_t{pairs[t]} << 22 | w[t]) << 34 | far << 8 | t;
    } else {
      const std::uint64_t far =
          0xFFFFFFFF - std::min<std::uint64_t>(dist(pos[t], r), 0xFFFFFFFF);
      const std::uint64_t weight =
          freq != nullptr && dist(pos[t], r) < near ? 4 * w[t] : w[t];
      v = weight << 40 | far << 8 | t;
    }
    best = std::min(best, needle[pos[t]] == needle[r] ? kNoSlot : v);
  }
  if (best == kNoSlot) return EndsKey(needle, m);
  const std::size_t o = pos[best & 0xFF];
  key.a = KeyAt(r < o ? r : o);
  key.b = KeyAt(r < o ? o : r);
  key.rare_at = KeyAt(r);
  key.c = key.a;
  // The third position: the rarest of the others, among equals the one
  // farthest from a and b.
  if (m < 3) return key;
  best = kNoSlot;
  for (std::size_t t = 0; t < k; ++t) {
    const std::uint64_t d = std::min(
        {dist(pos[t], key.a), dist(pos[t], key.b), std::uint64_t{0xFFFFFFFF}});
    const std::uint64_t v = w[t] << 40 | (0xFFFFFFFF - d) << 8 | t;
    best = std::min(best, pos[t] == key.a || pos[t] == key.b ? kNoSlot : v);
  }
  if (best != kNoSlot) key.c = KeyAt(pos[best & 0xFF]);
  return key;
}

std::size_t KeyBytes(const unsigned char* needle, std::size_t m,
                     std::size_t reach, unsigned char* out) {
  const std::size_t end = std::min(reach, kMaxKeyReach);
  bool seen[256] = {};
  std::size_t k = 0;
  for (std::size_t i = 0; i < m; ++i) {
    if (m > 2 * end && i == end) i = m - end;
    if (!seen[needle[i]]) {
      seen[needle[i]] = true;
      out[k++] = needle[i];
    }
  }
  return k;
}

std::size_t CountPairs(const unsigned char* needle, std::size_t m,
                       std::size_t r, const unsigned char* sample,
                       std::size_t len, std::size_t reach,
                       std::uint8_t* pairs) {
  const std::size_t end = std::min(reach, kMaxKeyReach);
  // Slots [0, head) are positions [0, head), slots [head, head + tail)
  // are positions [m - tail, m).
  const std::size_t head = m > 2 * end ? end : m;
  const std::size_t tail = m > 2 * end ? end : 0;
  std::fill(pairs, pairs + head + tail, std::uint8_t{0});
  if (len < m) return 0;
  const unsigned char x = needle[r];
  const std::size_t last = len - m;
  std::size_t seen = 0;
  for (std::size_t s = 0; s <= last && seen < kPairStarts; ++s, ++seen) {
    const void* hit = std::memchr(sample + s + r, x, last - s + 1);
    if (hit == nullptr) break;
    s = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) -
                                 sample) -
        r;
    const unsigned char* at = sample + s;
    for (std::size_t i = 0; i < head; ++i) {
      pairs[i] = static_cast<std::uint8_t>(pairs[i] + (at[i] == needle[i]));
    }
    const std::size_t from = m - tail;
    for (std::size_t i = 0; i < tail; ++i) {
      pairs[head + i] = static_cast<std::uint8_t>(
          pairs[head + i] + (at[from + i] == needle[from + i]));
    }
  }
  return seen;
}

void CountBytes(const unsigned char* p, std::size_t n, std::uint32_t* freq) {
  // Four tables break the dependency between neighbouring increments.
  std::uint32_t t[4][256] = {};
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    ++t[0][p[i]];
    ++t[1][p[i + 1]];
    ++t[2][p[i + 2]];
    ++t[3][p[i + 3]];
  }
  for (; i < n; ++i) ++t[0][p[i]];
  for (std::size_t b = 0; b < 256; ++b) {
    freq[b] = t[0][b] + t[1][b] + t[2][b] + t[3][b];
  }
}

}  // namespace stringlib::internal
