// SPDX-License-Identifier: MIT
// Integer text, shared by TextToInt and ValidIntStr. Inline, so that
// both parse short texts without a further call. Not part of the public
// interface.

#ifndef STRINGLIB_INTERNAL_INT_TEXT_H_
#define STRINGLIB_INTERNAL_INT_TEXT_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace stringlib::internal {

// The value of a hexadecimal digit, or -1.
inline int HexDigit(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads integer text as TextToInt does: returns 0 and sets `value` for
// valid text, otherwise a non-zero code (the 1-based position of the byte
// that makes the text invalid) and leaves `value` alone.
inline std::int32_t ParseIntText(std::string_view text, std::int32_t& value) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = begin + text.size();
  const auto* p = begin;
  // A zero byte ends the text like its end does.
  const auto at_end = [&] { return p == end || *p == 0; };
  const auto fail = [&] {
    return static_cast<std::int32_t>(
        std::min<std::ptrdiff_t>(p - begin + 1, 2147483647));
  };
  while (p != end && *p == ' ') ++p;
  if (at_end()) return fail();
  if (*p == '$') {
    ++p;
    if (at_end()) return fail();
    std::uint64_t v = 0;
    for (; !at_end(); ++p) {
      const int d = HexDigit(*p);
      if (d < 0) return fail();
      v = v * 16 + static_cast<std::uint64_t>(d);
      if (v > 0xFFFFFFFFu) return fail();
    }
    // The 32 bits are a two's-complement value: $FFFFFFFF is -1.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return 0;
  }
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  const auto* const digits = p;
  std::uint64_t v = 0;
  for (; p != end; ++p) {
    const unsigned d = static_cast<unsigned>(*p) - '0';
    if (d > 9) break;
    v = v * 10 + d;
    if (v > 2147483648u) return fail();
  }
  // At least one digit, then the end of the text.
  if (p == digits || !at_end()) return fail();
  if (!negative && v > 2147483647u) {
    --p;
    return fail();
  }
  value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(v))
                   : static_cast<std::int32_t>(v);
  return 0;
}

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_INT_TEXT_H_
