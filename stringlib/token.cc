// SPDX-License-Identifier: MIT
// Tokens: TokenStr and TokenCount. (JoinStr, their inverse, is a template
// in the header.)

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "stringlib/internal/routines.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/stringlib.h"

namespace stringlib {

using internal::ArgLen;
using internal::kNone;

std::string TokenStr(std::string_view S, std::string_view Delim,
                     std::int32_t N) {
  ArgLen(S, "TokenStr");
  ArgLen(Delim, "TokenStr");
  if (N < 1 || S.empty()) return {};
  // Field N runs from just after occurrence N - 1 (or the start, for N = 1)
  // to just before occurrence N (or the end). One scan finds both.
  std::size_t begin = 0;
  std::size_t end = kNone;
  if (Delim.size() == 1) {
    // A one-byte delimiter: the field's ends are bytes, found by the
    // engine's byte search without the needle queries' set-up.
    const char c = Delim[0];
    if (N > 1) {
      const std::size_t prev = internal::NthByte(
          S.data(), S.size(), c, static_cast<std::size_t>(N) - 1);
      if (prev == kNone) return {};
      begin = prev + 1;
    }
    end = internal::NthByte(S.data() + begin, S.size() - begin, c, 1);
    end = end == kNone ? S.size() : begin + end;
  } else if (N == 1) {
    end = internal::NthOccurrence(S, Delim, 1);
  } else {
    const std::size_t prev = internal::NthOccurrence(
        S, Delim, static_cast<std::size_t>(N) - 1, &end);
    if (prev == kNone) return {};
    begin = prev + Delim.size();
  }
  if (end == kNone) end = S.size();
  return std::string(S.substr(begin, end - begin));
}

std::int32_t TokenCount(std::string_view S, std::string_view Delim) {
  ArgLen(S, "TokenCount");
  ArgLen(Delim, "TokenCount");
  if (S.empty()) return 0;
  const std::size_t delimiters = internal::CountOccurrences(S, Delim);
  // Only a string of 2147483647 one-byte delimiters has more fields than
  // an int32_t counts.
  if (delimiters >= internal::kMaxLen) {
    throw std::length_error(
        "stringlib::TokenCount: more than 2147483647 fields");
  }
  return static_cast<std::int32_t>(delimiters + 1);
}

}  // namespace stringlib
