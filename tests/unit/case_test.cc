// SPDX-License-Identifier: MIT
// Tests of ASCII case conversion over a range or the whole string:
// ConvToUpper and ConvToLower, and their in-place forms.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gtest/gtest.h"
#include "stringlib/stringlib.h"
#include "tests/support/test_support.h"
#include "tests/unit/forms_checks.h"

namespace {

using namespace std::string_literals;
using stringlib_test::kMaxInt;
using stringlib_test::kMinInt;
using stringlib_test::Quote;

using stringlib_test::kA;

struct RangeCase {
  std::string s;
  std::int32_t from;
  std::int32_t to;
  std::string expected;
};

std::string Call(const char* name, const RangeCase& c) {
  return std::string(name) + "(" + Quote(c.s) + ", " + std::to_string(c.from) +
         ", " + std::to_string(c.to) + ")";
}

TEST(CaseTest, ConvToUpper) {
  const RangeCase kCases[] = {
      {kA, 1, 12, "YUCKY YUPPIE Yuccas"},
      {kA, 1, 19, "YUCKY YUPPIE YUCCAS"},
      // To is not bounded: positions beyond the end do not exist.
      {kA, 1, 100, "YUCKY YUPPIE YUCCAS"},
      {kA, 1, kMaxInt, "YUCKY YUPPIE YUCCAS"},
      {kA, kMinInt, kMaxInt, "YUCKY YUPPIE YUCCAS"},
      // A From below 1 counts as 1.
      {kA, 0, 3, "YUCky Yuppie Yuccas"},
      {kA, -5, 3, "YUCky Yuppie Yuccas"},
      {kA, kMinInt, 3, "YUCky Yuppie Yuccas"},
      // A From beyond the end counts as the last position.
      {kA, 50, 19, "Yucky Yuppie YuccaS"},
      {kA, 50, 60, "Yucky Yuppie YuccaS"},
      {kA, kMaxInt, kMaxInt, "Yucky Yuppie YuccaS"},
      {kA, 50, 18, kA},
      {kA, kMaxInt, 18, kA},
      // To below the start converts nothing.
      {kA, 5, 4, kA},
      {kA, 1, -1, kA},
      {kA, 1, 0, kA},
      {kA, 1, kMinInt, kA},
      {kA, kMaxInt, kMinInt, kA},
      {kA, 5, 5, "YuckY Yuppie Yuccas"},
      {kA, 14, 14, kA},
      {"abc", 5, 9, "abC"},
      {"abc", 1, kMaxInt, "ABC"},
      {"", 1, 12, ""},
      {"", kMinInt, kMaxInt, ""},
      {"", kMaxInt, kMaxInt, ""},
      // Zero bytes inside the range neither stop nor change.
      {"a\0b"s, 1, 3, "A\0B"s},
      {"\0a\0"s, 1, 2, "\0A\0"s},
      // Only 0x61..0x7A change; their neighbours and every byte above
      // 0x7F stay.
      {"@AZ[`az{"s, 1, 8, "@AZ[`AZ{"s},
      {"\x80\xC1\xE1\xE9\xFA\xFF"s, 1, 6, "\x80\xC1\xE1\xE9\xFA\xFF"s},
      {"0189 !~-_"s, 1, 9, "0189 !~-_"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Call("ConvToUpper", c));
    EXPECT_EQ(stringlib::ConvToUpper(c.s, c.from, c.to), c.expected);
    stringlib_test::ExpectCaseInPlaceAgrees(c.s, c.from, c.to);
  }
}

TEST(CaseTest, ConvToLower) {
  const RangeCase kCases[] = {
      {kA, 1, 12, "yucky yuppie Yuccas"},
      {kA, 1, 19, "yucky yuppie yuccas"},
      {kA, 1, 1, "yucky Yuppie Yuccas"},
      {kA, 1, kMaxInt, "yucky yuppie yuccas"},
      {kA, kMinInt, kMaxInt, "yucky yuppie yuccas"},
      {kA, 0, 7, "yucky yuppie Yuccas"},
      {kA, 50, 60, kA},
      {"ABC", 50, 60, "ABc"},
      {"ABC", kMaxInt, kMaxInt, "ABc"},
      {kA, 7, 6, kA},
      {kA, 1, kMinInt, kA},
      {"", -1, 0, ""},
      {"", kMinInt, kMaxInt, ""},
      {"A\0B"s, 1, 3, "a\0b"s},
      {"@AZ[`az{"s, 1, 8, "@az[`az{"s},
      {"\x80\xC1\xC9\xDA\xFF"s, 1, 5, "\x80\xC1\xC9\xDA\xFF"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Call("ConvToLower", c));
    EXPECT_EQ(stringlib::ConvToLower(c.s, c.from, c.to), c.expected);
    stringlib_test::ExpectCaseInPlaceAgrees(c.s, c.from, c.to);
  }
}

// Over all 256 byte values exactly the 26 letters of one case change, each
// by 0x20, and the result keeps the length of S.
TEST(CaseTest, ConvertsOnlyAsciiLetters) {
  std::string all(256, '\0');
  for (std::size_t i = 0; i < all.size(); ++i) {
    all[i] = static_cast<char>(static_cast<unsigned char>(i));
  }
  const std::string upper = stringlib::ConvToUpper(all, 1, 256);
  const std::string lower = stringlib::ConvToLower(all, 1, 256);
  ASSERT_EQ(upper.size(), 256u);
  ASSERT_EQ(lower.size(), 256u);
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(i);
    const bool is_lower = i >= 0x61 && i <= 0x7A;
    const bool is_upper = i >= 0x41 && i <= 0x5A;
    const std::size_t up = static_cast<unsigned char>(upper[i]);
    const std::size_t down = static_cast<unsigned char>(lower[i]);
    EXPECT_EQ(up, is_lower ? i - 0x20 : i);
    EXPECT_EQ(down, is_upper ? i + 0x20 : i);
  }
}

TEST(CaseTest, ConvertsLongRangesInLinearTime) {
  const std::string s(10000000, 'q');
  const std::string upper = stringlib::ConvToUpper(s, 2, kMaxInt);
  ASSERT_EQ(upper.size(), s.size());
  EXPECT_EQ(upper[0], 'q');
  EXPECT_EQ(upper.find_first_not_of('Q', 1), std::string::npos);
  EXPECT_EQ(stringlib::ConvToLower(upper, kMinInt, kMaxInt), s);
}

TEST(CaseTest, WholeString) {
  const struct {
    std::string s;
    std::string upper;
    std::string lower;
  } kCases[] = {
      {kA, "YUCKY YUPPIE YUCCAS", "yucky yuppie yuccas"},
      {"", "", ""},
      {"@[`{", "@[`{", "@[`{"},  // the bytes around the letters stay
      {"aZ", "AZ", "az"},
      {"Caf\xC3\xA9 \xC9t\xE9"s, "CAF\xC3\xA9 \xC9T\xE9"s,
       "caf\xC3\xA9 \xC9t\xE9"s},  // bytes above 0x7F stay
      {"a\0b"s, "A\0B"s, "a\0b"s},
      // Long enough for the vector paths, with a letter at each end.
      {"a" + std::string(1000, '-') + "z", "A" + std::string(1000, '-') + "Z",
       "a" + std::string(1000, '-') + "z"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Quote(c.s));
    EXPECT_EQ(stringlib::ConvToUpper(c.s), c.upper);
    EXPECT_EQ(stringlib::ConvToLower(c.s), c.lower);
    std::string s = c.s;
    stringlib::ConvToUpperInPlace(s);
    EXPECT_EQ(s, c.upper);
    stringlib::ConvToLowerInPlace(s);
    EXPECT_EQ(s, stringlib::ConvToLower(c.upper));
    s = c.s;
    stringlib::ConvToLowerInPlace(s);
    EXPECT_EQ(s, c.lower);
  }
}

}  // namespace
