// SPDX-License-Identifier: MIT
// Tests of extraction: LeftStr, RightStr and MidStr, which are all or
// nothing.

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
using stringlib_test::Pos32;
using stringlib_test::Quote;

using stringlib_test::kA;

// Checks three extraction routines with tables of literal results, then with two tests that
// compute what to expect from the subject itself. LeftStr and RightStr share one row type, a
// subject, a count and the exact bytes wanted, while MidStr has its own rows because it also takes
// a start. Each loop records the arguments in a trace before it compares, so a failing case names
// its own call.
struct CountCase {
  std::string s;
  std::int32_t count;
  std::string expected;
};

TEST(ExtractTest, LeftStr) {
  // Literals that hold zero bytes carry the s suffix, because a plain literal turned into a
  // std::string ends at its first zero: "\0a\0" would become an empty subject.
  const CountCase kCases[] = {
      {kA, 5, "Yucky"},
      {kA, 1, "Y"},
      {kA, 18, "Yucky Yuppie Yucca"},
      {kA, 19, kA},
      // One byte more than S has gives nothing, not S.
      {kA, 20, ""},
      {kA, 25, ""},
      {kA, 0, ""},
      {kA, -1, ""},
      {kA, kMaxInt, ""},
      {kA, kMinInt, ""},
      {"", 0, ""},
      {"", 1, ""},
      {"", kMaxInt, ""},
      {"", kMinInt, ""},
      {"\0a\0"s, 2, "\0a"s},
      {"\0a\0"s, 3, "\0a\0"s},
      {"\0a\0"s, 4, ""},
      {"\xFF\x80x"s, 2, "\xFF\x80"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("LeftStr(" + Quote(c.s) + ", " + std::to_string(c.count) +
                 ")");
    EXPECT_EQ(stringlib::LeftStr(c.s, c.count), c.expected);
  }
}

TEST(ExtractTest, RightStr) {
  // The subject kA has 19 bytes, so a count of 18 drops just the leading Y, and a start that is
  // off by one shows at once.
  const CountCase kCases[] = {
      {kA, 6, "Yuccas"},
      {kA, 1, "s"},
      {kA, 18, "ucky Yuppie Yuccas"},
      {kA, 19, kA},
      {kA, 20, ""},
      {kA, 0, ""},
      {kA, -1, ""},
      {kA, kMaxInt, ""},
      {kA, kMinInt, ""},
      {"", 0, ""},
      {"", 1, ""},
      {"", kMinInt, ""},
      {"\xFF\0\x80"s, 2, "\0\x80"s},
      {"\xFF\0\x80"s, 1, "\x80"s},
      {"a\0"s, 1, "\0"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("RightStr(" + Quote(c.s) + ", " + std::to_string(c.count) +
                 ")");
    EXPECT_EQ(stringlib::RightStr(c.s, c.count), c.expected);
  }
}

TEST(ExtractTest, LeftAndRightSplitEverywhere) {
  const std::string kStrings[] = {kA, "a\0b\0"s, "\x80\xFF", "x"};
  for (const auto& s : kStrings) {
    const std::int32_t len = stringlib::Len(s);
    // Both ends are included, so each side is once empty and once the whole string. For the four
    // bytes a\0b\0 and k = 2, the parts are a\0 and b\0.
    for (std::int32_t k = 0; k <= len; ++k) {
      SCOPED_TRACE(Quote(s) + " split after " + std::to_string(k));
      EXPECT_EQ(stringlib::LeftStr(s, k) + stringlib::RightStr(s, len - k), s);
    }
  }
}

TEST(ExtractTest, MidStr) {
  // The start is bounded first, and the count is then held against what remains: From 25 becomes
  // 19, which leaves one byte, so Count 1 gives "s" and Count 2 gives nothing. Rows such as From 2
  // with kMaxInt catch a check that adds the two in 32 bits, where the sum overflows.
  const struct {
    std::string s;
    std::int32_t from;
    std::int32_t count;
    std::string expected;
  } kCases[] = {
      {kA, 7, 6, "Yuppie"},
      {kA, 1, 5, "Yucky"},
      // A From below 1 counts as 1.
      {kA, 0, 5, "Yucky"},
      {kA, -4, 5, "Yucky"},
      {kA, kMinInt, 5, "Yucky"},
      {kA, kMinInt, 19, kA},
      {kA, 14, 6, "Yuccas"},
      // One byte past the end gives nothing.
      {kA, 14, 7, ""},
      // A From beyond the end counts as the last position.
      {kA, 19, 1, "s"},
      {kA, 25, 1, "s"},
      {kA, kMaxInt, 1, "s"},
      {kA, 25, 2, ""},
      {kA, 1, 19, kA},
      {kA, 1, 20, ""},
      {kA, 2, 18, "ucky Yuppie Yuccas"},
      {kA, 2, 19, ""},
      {kA, 2, kMaxInt, ""},
      {kA, 19, kMaxInt, ""},
      {kA, kMaxInt, kMaxInt, ""},
      {kA, kMinInt, kMaxInt, ""},
      {kA, 7, 0, ""},
      {kA, 7, -1, ""},
      {kA, 1, kMinInt, ""},
      {kA, kMaxInt, kMinInt, ""},
      {kA, kMinInt, kMinInt, ""},
      {kA, kMaxInt, 0, ""},
      {"", 1, 0, ""},
      {"", 0, 0, ""},
      {"", 5, 1, ""},
      {"", -1, -1, ""},
      {"", kMinInt, kMaxInt, ""},
      {"", kMaxInt, 0, ""},
      {"", kMinInt, 0, ""},
      {"a", 1, 1, "a"},
      {"a", kMaxInt, 1, "a"},
      {"x\0\xFE\0y"s, 2, 3, "\0\xFE\0"s},
      {"x\0\xFE\0y"s, 9, 1, "y"},
      {"\0\0"s, 0, 2, "\0\0"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("MidStr(" + Quote(c.s) + ", " + std::to_string(c.from) + ", " +
                 std::to_string(c.count) + ")");
    EXPECT_EQ(stringlib::MidStr(c.s, c.from, c.count), c.expected);
  }
}

// Every From and Count near the edges of a short string: the result is the
// Count bytes from the bounded start when they all fit, and nothing
// otherwise.
TEST(ExtractTest, MidStrIsAllOrNothing) {
  const std::string s = "ab\0\xE9"s;
  const std::int32_t len = Pos32(s.size());
  for (std::int32_t from = -3; from <= len + 3; ++from) {
    // With len = 4, a from of -3 becomes 1 and 7 becomes 4. The string is not empty, so start is
    // at least 1 and start - 1 below cannot go negative.
    const std::int32_t start = from < 1 ? 1 : (from > len ? len : from);
    for (std::int32_t count = -2; count <= len + 2; ++count) {
      SCOPED_TRACE("MidStr(" + Quote(s) + ", " + std::to_string(from) + ", " +
                   std::to_string(count) + ")");
      // From start, len - start + 1 bytes remain: start 3 leaves 2, so counts 0 to 2 fit and 3
      // does not. Ruling out negative counts here also keeps them from the cast to std::size_t,
      // where -1 would become a huge length.
      const bool fits = count >= 0 && count <= len - start + 1;
      const std::string expected =
          fits ? s.substr(static_cast<std::size_t>(start - 1),
                          static_cast<std::size_t>(count))
               : "";
      EXPECT_EQ(stringlib::MidStr(s, from, count), expected);
    }
  }
}

}  // namespace
