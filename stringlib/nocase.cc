// SPDX-License-Identifier: MIT
// Ignoring ASCII case: LeftPosStrNoCase, RightPosStrNoCase, CountStrNoCase,
// ReplaceAllStrNoCase, EqualStrNoCase.

#include <cstdint>
#include <string>
#include <string_view>

#include "stringlib/internal/match_builder.h"
#include "stringlib/internal/nocase_search.h"
#include "stringlib/internal/routines.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/stringlib.h"

namespace stringlib {

using internal::ArgLen;
using internal::kNone;
using internal::NoCaseScanner;

// Searches, counts, replaces and compares text with the two cases of a letter taken as equal. Each
// search builds its own NoCaseScanner for the one call, and the position routines turn its 0-based
// offset into a 1-based result, with 0 for no match.
std::int32_t LeftPosStrNoCase(std::string_view S, std::string_view Sub,
                              std::int32_t N) {
  ArgLen(S, "LeftPosStrNoCase");
  ArgLen(Sub, "LeftPosStrNoCase");
  // Must come before the cast to size_t below, which would turn -1 into a huge count.
  if (N < 1) return 0;
  NoCaseScanner scan(S, Sub, false);
  const std::size_t at = scan.Nth(static_cast<std::size_t>(N));
  return at == kNone ? 0 : static_cast<std::int32_t>(at + 1);
}

std::int32_t RightPosStrNoCase(std::string_view S, std::string_view Sub,
                               std::int32_t N) {
  ArgLen(S, "RightPosStrNoCase");
  ArgLen(Sub, "RightPosStrNoCase");
  if (N < 1) return 0;
  // With true the scan runs from the right, so N = 1 asks for the last occurrence.
  NoCaseScanner scan(S, Sub, true);
  const std::size_t at = scan.Nth(static_cast<std::size_t>(N));
  return at == kNone ? 0 : static_cast<std::int32_t>(at + 1);
}

std::int32_t CountStrNoCase(std::string_view S, std::string_view Sub) {
  ArgLen(S, "CountStrNoCase");
  ArgLen(Sub, "CountStrNoCase");
  NoCaseScanner scan(S, Sub, false);
  return static_cast<std::int32_t>(scan.CountRest());
}

std::string ReplaceAllStrNoCase(std::string_view S, std::string_view Sub,
                                std::string_view NewSub) {
  ArgLen(S, "ReplaceAllStrNoCase");
  ArgLen(Sub, "ReplaceAllStrNoCase");
  ArgLen(NewSub, "ReplaceAllStrNoCase");
  return internal::BuildReplaced(
      S,
      [&](auto replace) {
        // Made inside the lambda, so each run of it scans S from the start.
        NoCaseScanner scan(S, Sub, false);
        std::size_t batch[64];
        std::size_t got = 0;
        // Only a batch short of 64 ends the loop: exactly 64 matches take a second call, which
        // gives 0.
        do {
          got = scan.Next(batch, 64);
          for (std::size_t i = 0; i < got; ++i) {
            replace(batch[i], Sub.size(), NewSub);
          }
        } while (got == 64);
      },
      "ReplaceAllStrNoCase");
}

bool EqualStrNoCase(std::string_view A, std::string_view B) {
  ArgLen(A, "EqualStrNoCase");
  ArgLen(B, "EqualStrNoCase");
  // The sizes go first because EqualNoCase is given A's length alone for both buffers.
  return A.size() == B.size() &&
         internal::EqualNoCase(A.data(), B.data(), A.size());
}

}  // namespace stringlib
