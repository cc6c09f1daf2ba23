// SPDX-License-Identifier: MIT
// Search and counting: LeftPosStr, RightPosStr, CountStr, the searches
// from a position LeftPosStrFrom and RightPosStrFrom, and the end tests
// StartsWithStr and EndsWithStr.

#include <cstdint>
#include <string_view>

#include "stringlib/internal/routines.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/stringlib.h"

namespace stringlib {

using internal::ArgLen;
using internal::kNone;

std::int32_t LeftPosStr(std::string_view S, std::string_view Sub,
                        std::int32_t N) {
  ArgLen(S, "LeftPosStr");
  ArgLen(Sub, "LeftPosStr");
  // Tested before the cast below, which would turn a negative N into a huge count.
  if (N < 1) return 0;
  const std::size_t at =
      internal::NthOccurrence(S, Sub, static_cast<std::size_t>(N));
  // Offsets start at 0 and positions at 1, which leaves 0 free for "not found"; an empty Sub also
  // ends here.
  return at == kNone ? 0 : static_cast<std::int32_t>(at + 1);
}

// Matches are taken from the right end without overlap, so they can differ from LeftPosStr's: "aa"
// in "aaa" with N = 1 gives 2, not 1.
std::int32_t RightPosStr(std::string_view S, std::string_view Sub,
                         std::int32_t N) {
  ArgLen(S, "RightPosStr");
  ArgLen(Sub, "RightPosStr");
  if (N < 1) return 0;
  const std::size_t at =
      internal::NthOccurrenceBack(S, Sub, static_cast<std::size_t>(N));
  return at == kNone ? 0 : static_cast<std::int32_t>(at + 1);
}

std::int32_t CountStr(std::string_view S, std::string_view Sub) {
  ArgLen(S, "CountStr");
  ArgLen(Sub, "CountStr");
  // Overlaps are not counted: "aa" occurs twice in "aaaa".
  return static_cast<std::int32_t>(internal::CountOccurrences(S, Sub));
}

// The first occurrence from Pos on is the first one in the part of S that
// starts at Pos: occurrences lie wholly inside S, so none is lost or
// gained by leaving out the bytes before Pos.
std::int32_t LeftPosStrFrom(std::string_view S, std::string_view Sub,
                            std::int32_t Pos) {
  const std::int32_t len = ArgLen(S, "LeftPosStrFrom");
  ArgLen(Sub, "LeftPosStrFrom");
  const std::int32_t first = Pos < 1 ? 1 : Pos;
  if (first > len) return 0;
  const auto skip = static_cast<std::size_t>(first - 1);
  const std::size_t at = internal::NthOccurrence(S.substr(skip), Sub, 1);
  return at == kNone ? 0 : static_cast<std::int32_t>(skip + at + 1);
}

// Likewise the last occurrence that ends by Pos is the last one in the
// first Pos bytes.
std::int32_t RightPosStrFrom(std::string_view S, std::string_view Sub,
                             std::int32_t Pos) {
  const std::int32_t len = ArgLen(S, "RightPosStrFrom");
  ArgLen(Sub, "RightPosStrFrom");
  const std::int32_t last = Pos > len ? len : Pos;
  if (last < 1) return 0;
  const std::size_t at = internal::NthOccurrenceBack(
      S.substr(0, static_cast<std::size_t>(last)), Sub, 1);
  return at == kNone ? 0 : static_cast<std::int32_t>(at + 1);
}

bool StartsWithStr(std::string_view S, std::string_view Sub) {
  ArgLen(S, "StartsWithStr");
  ArgLen(Sub, "StartsWithStr");
  return Sub.size() <= S.size() && S.substr(0, Sub.size()) == Sub;
}

bool EndsWithStr(std::string_view S, std::string_view Sub) {
  ArgLen(S, "EndsWithStr");
  ArgLen(Sub, "EndsWithStr");
  return Sub.size() <= S.size() && S.substr(S.size() - Sub.size()) == Sub;
}

}  // namespace stringlib
