// SPDX-License-Identifier: MIT
// Helpers shared by the unit tests: the window's sample texts, readable
// renderings of byte strings for test traces, builders for large inputs,
// and the scans done one position at a time as oracles.

#ifndef STRINGLIB_TESTS_SUPPORT_TEST_SUPPORT_H_
#define STRINGLIB_TESTS_SUPPORT_TEST_SUPPORT_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "tests/support/edge_ints.h"
#include "tests/support/exact_block.h"

namespace stringlib_test {

// The sample texts the test window starts with, which many cases use.
inline const std::string kA = "Yucky Yuppie Yuccas";
inline const std::string kC = "B#%i#%g h#%a#%i#%r#%y m#%a#%m#%a";
inline const std::string kD = "====The log is in the dog====";

// `S` as a quoted literal, with every byte outside printable ASCII written
// as \xNN, so that a trace names zero bytes and bytes 0x80..0xFF exactly.
// Long strings are shortened to their first 40 bytes.
inline std::string Quote(std::string_view s) {
  std::string out = "\"";
  const std::size_t shown = s.size() > 40 ? 40 : s.size();
  for (std::size_t i = 0; i < shown; ++i) {
    const auto byte = static_cast<unsigned char>(s[i]);
    if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
      out += static_cast<char>(byte);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(byte));
      out += buf;
    }
  }
  out += '"';
  if (shown < s.size()) out += "... (" + std::to_string(s.size()) + " bytes)";
  return out;
}

// `piece` repeated `times` times.
inline std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out.append(piece);
  return out;
}

// A 1-based position or length of a test string, as the library's integer
// type. Test strings stay far below 2^31 bytes.
inline std::int32_t Pos32(std::size_t n) {
  return static_cast<std::int32_t>(n);
}

// The position of the n-th occurrence of `sub` in `s` from the left, 0 for
// none, found one position at a time as the scan's steps describe it.
inline std::int32_t StepwiseLeftPos(std::string_view s, std::string_view sub,
                                    std::int32_t n) {
  if (sub.empty() || n < 1) return 0;
  std::size_t pos = 0;
  while (pos + sub.size() <= s.size()) {
    if (s.substr(pos, sub.size()) == sub) {
      if (--n == 0) return Pos32(pos + 1);
      pos += sub.size();
    } else {
      ++pos;
    }
  }
  return 0;
}

// The same from the right: after an occurrence at P the next one must end
// before P.
inline std::int32_t StepwiseRightPos(std::string_view s, std::string_view sub,
                                     std::int32_t n) {
  if (sub.empty() || n < 1 || sub.size() > s.size()) return 0;
  std::size_t pos = s.size() - sub.size() + 1;  // one past the next start
  while (pos > 0) {
    --pos;
    if (s.substr(pos, sub.size()) == sub) {
      if (--n == 0) return Pos32(pos + 1);
      if (pos < sub.size()) return 0;
      pos -= sub.size() - 1;
    }
  }
  return 0;
}

// The number of occurrences from the left, one position at a time.
inline std::int32_t StepwiseCount(std::string_view s, std::string_view sub) {
  if (sub.empty()) return 0;
  std::int32_t count = 0;
  for (std::size_t pos = 0; pos + sub.size() <= s.size();) {
    if (s.substr(pos, sub.size()) == sub) {
      ++count;
      pos += sub.size();
    } else {
      ++pos;
    }
  }
  return count;
}

}  // namespace stringlib_test

#endif  // STRINGLIB_TESTS_SUPPORT_TEST_SUPPORT_H_
