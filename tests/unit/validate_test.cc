// SPDX-License-Identifier: MIT
// Tests of validation: ValidChrStr, ValidIntStr and ValidLenStr.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gtest/gtest.h"
#include "stringlib/stringlib.h"
#include "tests/support/test_support.h"

namespace {

using namespace std::string_literals;
using stringlib_test::kMaxInt;
using stringlib_test::kMinInt;
using stringlib_test::Quote;

using stringlib_test::kA;

// Builds a 256-byte string in which the byte at index i has the value i. Because index and value
// match, a caller can leave out exactly one known byte value: substr(0, 255) drops 0xFF and
// substr(1) drops the zero byte.
std::string AllBytes() {
  std::string all(256, '\0');
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The step through unsigned char keeps the bit pattern for i from 128 to 255, which a signed
    // char cannot hold as positive numbers.
    all[i] = static_cast<char>(static_cast<unsigned char>(i));
  }
  return all;
}

// The expected answer is true when each byte of s occurs somewhere in allowed; order and repeats
// do not matter, and an empty s passes even against an empty allowed. The first two rows differ
// only in the space, which kA contains, so dropping it from allowed turns the answer to false.
TEST(ValidateTest, ValidChrStr) {
  const std::string all = AllBytes();
  const struct {
    // Held as std::string, not const char*, so that the literals with an s suffix keep their
    // embedded zero bytes and full length.
    std::string s;
    std::string allowed;
    bool expected;
  } kCases[] = {
      {kA, "Yckypsuiea ", true},
      {kA, "Yckypsuiea", false},
      {"Yucky", "yckypsuiea ", false},
      {"abc", "cba", true},
      {"aaaa", "a", true},
      {"abd", "cba", false},
      {"dab", "cba", false},
      {"", "abc", true},
      {"", "", true},
      {"abc", "", false},
      // Zero bytes are bytes like any other, in S and in Allowed.
      {"a\0b"s, "ab", false},
      {"a\0b"s, "ab\0"s, true},
      {"\0"s, "", false},
      {"\0\0"s, "\0"s, true},
      {"a", "\0a"s, true},
      // Bytes above 0x7F compare by value.
      {"\xFF\x80"s, "\x80\xFF"s, true},
      {"\xFF"s, "\x7F"s, false},
      {"\x7F"s, "\xFF"s, false},
      {"\xE9"s, "\xC3\xA9"s, false},
      {"\xC3\xA9"s, "\xA9\xC3"s, true},
      {all, all, true},
      {"x", all, true},
      {all, all.substr(0, 255), false},  // lacks 0xFF
      {all, all.substr(1), false},       // lacks the zero byte
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("ValidChrStr(" + Quote(c.s) + ", " + Quote(c.allowed) + ")");
    EXPECT_EQ(stringlib::ValidChrStr(c.s, c.allowed), c.expected);
  }
}

// Both limits are inclusive and apply to the parsed number: "$C8" is 12 * 16 + 8 = 200 and passes
// with hi = 200, while "$C9" is 201 and fails. Numbers too large for 32 bits must be refused, not
// wrapped: "4294967297" is 2^32 + 1 and would wrap to 1, which lies within the limits of its row.
TEST(ValidateTest, ValidIntStr) {
  constexpr std::int32_t kBefore = 7;
  const struct {
    // The row with a leading zero byte is written as two adjacent literals because "\012" would be
    // read as one octal escape, a single byte 0x0A. The s suffix covers the joined literal, giving
    // three bytes.
    std::string s;
    std::int32_t lo;
    std::int32_t hi;
    bool expected;
    // What the output variable must hold after the call: the parsed number when expected is true,
    // kBefore when it is false.
    std::int32_t value_after;
  } kCases[] = {
      {"123", 1, 200, true, 123},
      {"1", 1, 200, true, 1},
      {"200", 1, 200, true, 200},
      {"0", 1, 200, false, kBefore},
      {"201", 1, 200, false, kBefore},
      {"-5", 1, 200, false, kBefore},
      {" 123", 1, 200, true, 123},
      {"123 ", 1, 200, false, kBefore},
      {"+123", 1, 200, true, 123},
      {"0123", 1, 200, true, 123},
      {"$C8", 1, 200, true, 200},
      {"$c8", 1, 200, true, 200},
      {"$C9", 1, 200, false, kBefore},
      {"", 1, 200, false, kBefore},
      {"1e2", 1, 200, false, kBefore},
      {"12.0", 1, 200, false, kBefore},
      {"12\0x"s, 1, 200, true, 12},
      {"\0"
       "12"s,
       1, 200, false, kBefore},
      // "$FFFFFFFF" is -1, not 4294967295.
      {"$FFFFFFFF", 1, 200, false, kBefore},
      {"$FFFFFFFF", -1, -1, true, -1},
      {"-5", -10, 0, true, -5},
      // An empty range lets nothing pass.
      {"5", 10, 1, false, kBefore},
      {"0", kMaxInt, kMinInt, false, kBefore},
      {"5", 5, 5, true, 5},
      {"-2147483648", kMinInt, kMaxInt, true, kMinInt},
      {"2147483647", kMinInt, kMaxInt, true, kMaxInt},
      {"-2147483648", kMinInt, kMinInt, true, kMinInt},
      {"2147483647", kMaxInt, kMaxInt, true, kMaxInt},
      {"$80000000", kMinInt, kMinInt, true, kMinInt},
      {"$7FFFFFFF", kMaxInt, kMaxInt, true, kMaxInt},
      {"-2147483648", kMinInt + 1, kMaxInt, false, kBefore},
      {"2147483647", kMinInt, kMaxInt - 1, false, kBefore},
      {"2147483648", kMinInt, kMaxInt, false, kBefore},
      {"-2147483649", kMinInt, kMaxInt, false, kBefore},
      {"4294967297", kMinInt, kMaxInt, false, kBefore},
      {"$100000000", kMinInt, kMaxInt, false, kBefore},
      {"7", kMinInt, kMaxInt, true, 7},
      // Up to nine digits and nothing else, then longer texts and texts
      // whose last byte is not a digit.
      {"999999999", 0, kMaxInt, true, 999999999},
      {"000000000", 0, 0, true, 0},
      {"000000001", 1, 1, true, 1},
      {"999999999", 0, 999999998, false, kBefore},
      {"999999999", 1000000000, kMaxInt, false, kBefore},
      {"1000000000", 0, kMaxInt, true, 1000000000},
      {"0000000000", 0, 0, true, 0},
      {"00000000012", 0, 100, true, 12},
      {"12345678a", 0, kMaxInt, false, kBefore},
      {"a12345678", 0, kMaxInt, false, kBefore},
      {"1234/5678", 0, kMaxInt, false, kBefore},
      {"1234:5678", 0, kMaxInt, false, kBefore},
      {"12345678\0"s, 0, kMaxInt, true, 12345678},
      {"123456789\0"s, 0, kMaxInt, true, 123456789},
      {"12345678 ", 0, kMaxInt, false, kBefore},
      {" 12345678", 0, kMaxInt, true, 12345678},
      {"-12345678", kMinInt, 0, true, -12345678},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("ValidIntStr(" + Quote(c.s) + ", " + std::to_string(c.lo) +
                 ", " + std::to_string(c.hi) + ")");
    // Set afresh for each row, so a number stored by an accepted row cannot carry over into the
    // check of the next one.
    std::int32_t value = kBefore;
    EXPECT_EQ(stringlib::ValidIntStr(c.s, c.lo, c.hi, value), c.expected);
    EXPECT_EQ(value, c.value_after);
  }
}

// A false answer leaves the caller's variable alone, whatever it holds.
TEST(ValidateTest, ValidIntStrLeavesValueUntouchedOnFalse) {
  // Five different starting values, so that a routine storing some fixed number on failure, such
  // as 0 or -1, could match one of them at most.
  const std::int32_t kHeld[] = {kMinInt, -1, 0, 12345, kMaxInt};
  // These fail against 1..200 in two ways: some are not acceptable as numbers (empty, letters, a
  // lone or trailing space, one past the 32-bit maximum), while "201" and "$C9" parse to 201 and
  // miss only the range. The variable must stay unchanged in both.
  const std::string kRejected[] = {"",           "abc", "201", "$C9",
                                   "2147483648", " ",   "12 "};
  for (std::int32_t held : kHeld) {
    for (const auto& s : kRejected) {
      SCOPED_TRACE(Quote(s) + " with " + std::to_string(held));
      std::int32_t value = held;
      EXPECT_FALSE(stringlib::ValidIntStr(s, 1, 200, value));
      EXPECT_EQ(value, held);
    }
  }
}

// The limits are inclusive and signed, and lo above hi accepts nothing. Negative limits guard the
// comparison: if -1 were converted to an unsigned size it would become the largest value, and the
// empty string would wrongly pass with hi = -1; likewise lo = -5 would wrongly reject "abc".
TEST(ValidateTest, ValidLenStr) {
  const struct {
    std::string s;
    std::int32_t lo;
    std::int32_t hi;
    bool expected;
  } kCases[] = {
      {"Yu", 2, 4, true},
      {"abcd", 2, 4, true},
      {"a", 2, 4, false},
      {"abcde", 2, 4, false},
      {"abc", 3, 3, true},
      {"", 0, 0, true},
      {"", 1, 5, false},
      {"abc", 4, 2, false},
      {"abc", -5, 3, true},
      {"abc", kMinInt, kMaxInt, true},
      {"", kMinInt, 0, true},
      {"", kMinInt, -1, false},
      {"", 1, kMaxInt, false},
      {"abc", kMaxInt, kMinInt, false},
      {"abc", kMaxInt, kMaxInt, false},
      {"abc", kMinInt, kMinInt, false},
      // Zero bytes count towards the length.
      {"a\0b"s, 3, 3, true},
      {"\0\0"s, 1, 1, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("ValidLenStr(" + Quote(c.s) + ", " + std::to_string(c.lo) +
                 ", " + std::to_string(c.hi) + ")");
    EXPECT_EQ(stringlib::ValidLenStr(c.s, c.lo, c.hi), c.expected);
  }
}

}  // namespace
