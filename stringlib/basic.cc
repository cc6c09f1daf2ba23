// SPDX-License-Identifier: MIT
// Basic operations (Len, CopyStr, IntToText, TextToInt) and the shared
// primitives MatchStrAt, LimitInt and ChooseStr.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "stringlib/internal/int_text.h"
#include "stringlib/internal/routines.h"
#include "stringlib/stringlib.h"

namespace stringlib {
namespace internal {

void ThrowTooLong(const char* routine) {
  throw std::length_error(std::string("stringlib::") + routine +
                          ": string longer than 2147483647 bytes");
}

}  // namespace internal

using internal::ArgLen;

std::int32_t Len(std::string_view S) { return ArgLen(S, "Len"); }

std::string CopyStr(std::string_view S, std::int32_t Pos, std::int32_t Count) {
  const std::int32_t len = ArgLen(S, "CopyStr");
  // A start below 1 counts as 1, without computing Pos - 1 for it.
  const std::int32_t start = Pos < 1 ? 0 : Pos - 1;
  if (start >= len || Count <= 0) return {};
  return std::string(S.substr(static_cast<std::size_t>(start),
                              static_cast<std::size_t>(Count)));
}

std::string IntToText(std::int32_t Value) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, Value);
  return std::string(buf, res.ptr);
}

void TextToInt(std::string_view S, std::int32_t& Value, std::int32_t& Code) {
  ArgLen(S, "TextToInt");
  // Both outputs are written after S has been read, Code first and Value
  // last, so that neither write can change the text being read and a
  // variable passed as both ends up holding the value on success.
  std::int32_t value = 0;
  const std::int32_t code = internal::ParseIntText(S, value);
  Code = code;
  if (code == 0) Value = value;
}

bool MatchStrAt(std::string_view S, std::string_view Sub, std::int32_t Pos,
                std::int32_t& EndPos, std::int32_t SLen, std::int32_t SubLen) {
  ArgLen(S, "MatchStrAt");
  ArgLen(Sub, "MatchStrAt");
  // The callers' lengths, never beyond the bytes that exist.
  const std::int64_t s_len =
      std::min<std::int64_t>(SLen, static_cast<std::int64_t>(S.size()));
  const std::int64_t sub_len =
      std::min<std::int64_t>(SubLen, static_cast<std::int64_t>(Sub.size()));
  if (sub_len <= 0 || Pos < 1 || Pos > s_len) {
    EndPos = Pos;
    return false;
  }
  const std::int64_t avail = s_len - Pos + 1;
  const std::int64_t limit = std::min(avail, sub_len);
  const char* s = S.data() + (Pos - 1);
  std::int64_t i = 0;
  while (i < limit && s[i] == Sub[static_cast<std::size_t>(i)]) ++i;
  // EndPos is written only once every byte has been compared, so S or Sub
  // may view EndPos's own bytes. Pos + i is at most Len(S) + 1; it only
  // exceeds the 32-bit range for a string of exactly 2147483647 bytes
  // matched up to its end, where it is held at 2147483647.
  EndPos =
      static_cast<std::int32_t>(std::min<std::int64_t>(Pos + i, 2147483647));
  return i == sub_len;
}

std::int32_t LimitInt(std::int32_t Value, std::int32_t Lo, std::int32_t Hi) {
  return internal::Limit(Value, Lo, Hi);
}

std::string ChooseStr(bool Flag, std::string_view TrueText,
                      std::string_view FalseText) {
  ArgLen(TrueText, "ChooseStr");
  ArgLen(FalseText, "ChooseStr");
  return std::string(Flag ? TrueText : FalseText);
}

}  // namespace stringlib
