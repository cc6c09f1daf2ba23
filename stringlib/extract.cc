// SPDX-License-Identifier: MIT
// Extraction: LeftStr, RightStr, MidStr. All or nothing: a stretch that does
// not lie wholly inside the string gives the empty string.

#include <cstdint>
#include <string>
#include <string_view>

#include "stringlib/internal/routines.h"
#include "stringlib/stringlib.h"

namespace stringlib {

using internal::ArgLen;
using internal::CopyOf;
using internal::Piece;

std::string LeftStr(std::string_view S, std::int32_t Count) {
  const std::int32_t len = ArgLen(S, "LeftStr");
  if (Count < 1 || Count > len) return {};
  return CopyOf(Piece(S, 0, static_cast<std::size_t>(Count)));
}

std::string RightStr(std::string_view S, std::int32_t Count) {
  const std::int32_t len = ArgLen(S, "RightStr");
  if (Count < 1 || Count > len) return {};
  return CopyOf(Piece(S, static_cast<std::size_t>(len - Count),
                      static_cast<std::size_t>(Count)));
}

std::string MidStr(std::string_view S, std::int32_t From, std::int32_t Count) {
  const std::int32_t len = ArgLen(S, "MidStr");
  const std::int32_t first = internal::Limit(From, 1, len);
  // first + Count - 1 > len, without 32-bit overflow.
  if (static_cast<std::int64_t>(first) + Count - 1 > len) return {};
  if (first < 1 || Count < 0) return {};
  return CopyOf(Piece(S, static_cast<std::size_t>(first - 1),
                      static_cast<std::size_t>(Count)));
}

}  // namespace stringlib
