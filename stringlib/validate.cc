// SPDX-License-Identifier: MIT
// Validation: ValidChrStr, ValidIntStr, ValidLenStr.

#include <cstdint>
#include <string_view>

#include "stringlib/internal/int_text.h"
#include "stringlib/internal/routines.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/stringlib.h"

namespace stringlib {

using internal::ArgLen;

bool ValidChrStr(std::string_view S, std::string_view Allowed) {
  ArgLen(S, "ValidChrStr");
  ArgLen(Allowed, "ValidChrStr");
  return internal::AllBytesIn(S.data(), S.size(), Allowed);
}

bool internal::ValidInt(std::string_view S, std::int32_t Lo, std::int32_t Hi,
                        std::int32_t& Value) {
  ArgLen(S, "ValidIntStr");
  std::int32_t v = 0;
  if (internal::ParseIntText(S, v) != 0 || v < Lo || v > Hi) return false;
  // Written only on success: a caller's value survives a false answer.
  Value = v;
  return true;
}

bool ValidLenStr(std::string_view S, std::int32_t Lo, std::int32_t Hi) {
  const std::int32_t len = ArgLen(S, "ValidLenStr");
  return Lo <= len && len <= Hi;
}

}  // namespace stringlib
