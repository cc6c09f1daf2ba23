// SPDX-License-Identifier: MIT
// Byte sets: LeftPosChr, RightPosChr, CountChr, StripAllChr, TrimLeftChr,
// TrimRightChr.

#include <cstdint>
#include <string>
#include <string_view>

#include "stringlib/internal/byte_sets.h"
#include "stringlib/internal/routines.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/stringlib.h"

namespace stringlib {

using internal::ArgLen;
using internal::kNone;

namespace {

// The position of a 0-based offset, or 0 for kNone.
std::int32_t Position(std::size_t at) {
  // kNone is tested before the addition because it is a marker, not an offset. Offset 0 becomes
  // position 1, which leaves 0 free to mean "not found".
  return at == kNone ? 0 : static_cast<std::int32_t>(at + 1);
}

}  // namespace

std::int32_t LeftPosChr(std::string_view S, std::string_view Chars,
                        std::int32_t N) {
  ArgLen(S, "LeftPosChr");
  ArgLen(Chars, "LeftPosChr");
  // The scan needs a count of at least 1, and the cast below would turn a negative N into a huge
  // one.
  if (N < 1) return 0;
  return Position(internal::NthInChars<false>(S.data(), S.size(), Chars,
                                              static_cast<std::size_t>(N)));
}

std::int32_t RightPosChr(std::string_view S, std::string_view Chars,
                         std::int32_t N) {
  ArgLen(S, "RightPosChr");
  ArgLen(Chars, "RightPosChr");
  if (N < 1) return 0;
  // Occurrences are counted from the end, but the offset is still from the start: "abcab" with
  // Chars "ab" and N = 2 finds offset 3, so position 4.
  return Position(internal::NthInChars<true>(S.data(), S.size(), Chars,
                                             static_cast<std::size_t>(N)));
}

std::int32_t CountChr(std::string_view S, std::string_view Chars) {
  ArgLen(S, "CountChr");
  ArgLen(Chars, "CountChr");
  return static_cast<std::int32_t>(
      internal::CountInSet(S.data(), S.size(), internal::MakeCharSet(Chars)));
}

std::string StripAllChr(std::string_view S, std::string_view Chars) {
  ArgLen(S, "StripAllChr");
  ArgLen(Chars, "StripAllChr");
  const internal::CharSet set = internal::MakeCharSet(Chars);
  // Counting first gives the exact result size: "a-b-" without "-" has 2 removed and 2 kept.
  const std::size_t removed = internal::CountInSet(S.data(), S.size(), set);
  if (removed == 0) return std::string(S);
  const std::size_t keep = S.size() - removed;
  return internal::MakeString(keep, [&](char* out) {
    // CopyNotInSet gets no source length and stops only after `keep` bytes, so `keep` must come
    // from this same S and set.
    internal::CopyNotInSet(out, keep, S.data(), set);
  });
}

std::string TrimLeftChr(std::string_view S, std::string_view Chars) {
  ArgLen(S, "TrimLeftChr");
  ArgLen(Chars, "TrimLeftChr");
  const std::size_t lead = internal::LeadingInSet(S.data(), S.size(), Chars);
  // When every byte is in Chars, lead equals S.size() and substr gives an empty string.
  return std::string(S.substr(lead));
}

std::string TrimRightChr(std::string_view S, std::string_view Chars) {
  ArgLen(S, "TrimRightChr");
  ArgLen(Chars, "TrimRightChr");
  const std::size_t trail = internal::TrailingInSet(S.data(), S.size(), Chars);
  return std::string(S.substr(0, S.size() - trail));
}

}  // namespace stringlib
