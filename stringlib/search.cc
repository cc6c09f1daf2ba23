// SPDX-License-Identifier: MIT
// Search and counting: LeftPosStr, RightPosStr, CountStr.

#include <cstdint>
#include <string_view>

#include "stringlib/internal.h"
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

}  // namespace stringlib
