// SPDX-License-Identifier: MIT
// The scanning step behind the one-pass ranges Tokens() and Positions().

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "stringlib/search_engine.h"
#include "stringlib/stringlib.h"

namespace stringlib::internal {

// Each call starts a fresh scanner, so the engine's allowance for vain
// verifications (a few times the pattern's length plus a constant, on top
// of twice the bytes scanned) is granted once per call. A call that
// returns a full batch has scanned at least `cap` whole occurrences, so
// that allowance adds at most a constant per byte when `cap` is the
// ranges' batch of 32: the total stays linear in the string, whatever the
// pattern.
std::size_t FindOccurrences(std::string_view hay, std::string_view needle,
                            std::size_t from, std::uint32_t* out,
                            std::size_t cap) {
  if (needle.empty() || cap == 0 || from > hay.size() ||
      needle.size() > hay.size() - from) {
    return 0;
  }
  Scanner scan(hay, needle, Scanner::Direction::kForward);
  scan.SkipTo(from);
  constexpr std::size_t kChunk = 64;
  std::size_t at[kChunk];
  std::size_t total = 0;
  while (total < cap) {
    const std::size_t want = std::min(cap - total, kChunk);
    const std::size_t got = scan.Next(at, want);
    // Offsets fit 32 bits: the ranges refuse strings beyond 2147483647
    // bytes.
    for (std::size_t i = 0; i < got; ++i) {
      out[total + i] = static_cast<std::uint32_t>(at[i]);
    }
    total += got;
    if (got < want) break;
  }
  return total;
}

}  // namespace stringlib::internal
