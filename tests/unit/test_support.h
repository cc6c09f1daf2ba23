// SPDX-License-Identifier: MIT
// Helpers shared by the unit tests: integer extremes, readable renderings
// of byte strings for test traces, and builders for large inputs.

#ifndef STRINGLIB_TESTS_UNIT_TEST_SUPPORT_H_
#define STRINGLIB_TESTS_UNIT_TEST_SUPPORT_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace stringlib_test {

// The sample texts the test window starts with, which many cases use.
inline const std::string kA = "Yucky Yuppie Yuccas";
inline const std::string kC = "B#%i#%g h#%a#%i#%r#%y m#%a#%m#%a";
inline const std::string kD = "====The log is in the dog====";

inline constexpr std::int32_t kMinInt =
    std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kMaxInt =
    std::numeric_limits<std::int32_t>::max();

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

// A copy of `s` in a heap block of exactly its own size, so that a read of
// a byte just before or after it is caught by AddressSanitizer.
class ExactBlock {
 public:
  explicit ExactBlock(std::string_view s)
      : size_(s.size()), data_(new char[s.size() == 0 ? 1 : s.size()]) {
    s.copy(data_.get(), s.size());
  }
  std::string_view view() const { return {data_.get(), size_}; }

 private:
  std::size_t size_;
  std::unique_ptr<char[]> data_;
};

}  // namespace stringlib_test

#endif  // STRINGLIB_TESTS_UNIT_TEST_SUPPORT_H_
