// SPDX-License-Identifier: MIT
// ASCII case conversion over a range of positions or the whole string:
// ConvToUpper, ConvToLower.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "stringlib/internal/routines.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/stringlib.h"

namespace stringlib {

namespace {

std::string ConvertRange(std::string_view s, std::int32_t from, std::int32_t to,
                         bool upper, const char* routine) {
  const std::int32_t len = internal::ArgLen(s, routine);
  // Only the start is bounded into the string; positions of the range past
  // the end do not exist.
  const std::int32_t first = LimitInt(from, 1, len);
  if (len == 0 || to < first) return std::string(s);
  const auto begin = static_cast<std::size_t>(first - 1);
  const auto end = static_cast<std::size_t>(std::min(to, len));
  return internal::MakeString(s.size(), [&](char* out) {
    internal::Put(out, s.substr(0, begin));
    internal::ConvertCase(out + begin, s.data() + begin, end - begin, upper);
    internal::Put(out + end, s.substr(end));
  });
}

}  // namespace

std::string ConvToUpper(std::string_view S, std::int32_t From,
                        std::int32_t To) {
  return ConvertRange(S, From, To, true, "ConvToUpper");
}

std::string ConvToLower(std::string_view S, std::int32_t From,
                        std::int32_t To) {
  return ConvertRange(S, From, To, false, "ConvToLower");
}

// The whole string is the range 1..2147483647: every position there is.
std::string ConvToUpper(std::string_view S) {
  return ConvertRange(S, 1, INT32_MAX, true, "ConvToUpper");
}

std::string ConvToLower(std::string_view S) {
  return ConvertRange(S, 1, INT32_MAX, false, "ConvToLower");
}

}  // namespace stringlib
