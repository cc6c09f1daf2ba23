// SPDX-License-Identifier: MIT
// Tests of insertion: InsertLeftStr, InsertRightStr and InsertMidStr, which
// add a number of copies and never cut.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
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

// Checks that inserting copies keeps the whole subject, wherever the copies go and whatever the
// count. The front and back routines share one row type and one trace helper, while the middle one
// has its own rows because it also takes a position. After the tables, one test walks each
// position of a short string, one expects the same oversized requests to throw from all three
// routines, and one builds results of ten million copies.
struct InsertCase {
  std::string s;
  std::string ins;
  std::int32_t count;
  std::string expected;
};

// Builds the text of the call for the trace. The routine's name is passed in because a row does
// not say which routine it is for.
std::string Call(const char* name, const InsertCase& c) {
  return std::string(name) + "(" + Quote(c.s) + ", " + Quote(c.ins) + ", " +
         std::to_string(c.count) + ")";
}

TEST(InsertTest, InsertLeftStr) {
  // Zero bytes count like any other: two copies of the two bytes \0\xFF before the two bytes x\0
  // give six bytes.
  const InsertCase kCases[] = {
      {kA, "#", 3, "###Yucky Yuppie Yuccas"},
      {kA, "#", 1, "#Yucky Yuppie Yuccas"},
      {kA, "ab", 2, "ababYucky Yuppie Yuccas"},
      {kA, "#", 0, kA},
      {kA, "#", -2, kA},
      {kA, "#", kMinInt, kA},
      {kA, "", 3, kA},
      // No copy of nothing costs time, however many are asked for.
      {kA, "", kMaxInt, kA},
      {"", "ab", 2, "abab"},
      {"", "ab", 0, ""},
      {"", "", kMaxInt, ""},
      {"x\0"s, "\0\xFF"s, 2, "\0\xFF\0\xFFx\0"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Call("InsertLeftStr", c));
    EXPECT_EQ(stringlib::InsertLeftStr(c.s, c.ins, c.count), c.expected);
  }
}

TEST(InsertTest, InsertRightStr) {
  // An empty ins with a count of kMaxInt must return the subject and not throw, since the limit
  // concerns the length of the result, not the number of copies.
  const InsertCase kCases[] = {
      {kA, "#", 3, "Yucky Yuppie Yuccas###"},
      {kA, "ab", 2, "Yucky Yuppie Yuccasabab"},
      {kA, "#", 0, kA},
      {kA, "#", -2, kA},
      {kA, "#", kMinInt, kA},
      {kA, "", 3, kA},
      {kA, "", kMaxInt, kA},
      {"", "ab", 2, "abab"},
      {"", "", kMaxInt, ""},
      {"\0x"s, "\x80\0"s, 2, "\0x\x80\0\x80\0"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Call("InsertRightStr", c));
    EXPECT_EQ(stringlib::InsertRightStr(c.s, c.ins, c.count), c.expected);
  }
}

TEST(InsertTest, InsertMidStr) {
  // Positions count from 1 and the copies go before the byte named, so there is one more valid
  // position than there are bytes. In the 19-byte kA, 19 puts the copies before the final s and 20
  // puts them after it.
  const struct {
    std::string s;
    std::string ins;
    std::int32_t pos;
    std::int32_t count;
    // The last row splits its literal after \xFF because a hex escape takes in all hex digits that
    // follow, and b is one.
    std::string expected;
  } kCases[] = {
      {kA, "#", 6, 3, "Yucky### Yuppie Yuccas"},
      {kA, "#", 1, 3, "###Yucky Yuppie Yuccas"},
      {kA, "#", 2, 3, "Y###ucky Yuppie Yuccas"},
      {kA, "#", 19, 3, "Yucky Yuppie Yucca###s"},
      // Len(S) + 1 puts the copies behind S.
      {kA, "#", 20, 3, "Yucky Yuppie Yuccas###"},
      {kA, "#", 6, 0, kA},
      {kA, "#", 6, -1, kA},
      {kA, "#", 6, kMinInt, kA},
      {kA, "", 6, 3, kA},
      {kA, "", 6, kMaxInt, kA},
      {"", "ab", 1, 2, "abab"},
      {"abc", "#", 4, 2, "abc##"},
      // A Pos outside 1..Len(S) + 1 is moved into it, so no byte of S is
      // lost: below 1 the copies go in front, beyond the end behind.
      {"abc", "#", 0, 2, "##abc"},
      {"abc", "#", -5, 2, "##abc"},
      {"abc", "#", kMinInt, 2, "##abc"},
      {"abc", "#", 5, 2, "abc##"},
      {"abc", "#", 6, 2, "abc##"},
      {"abc", "#", kMaxInt, 2, "abc##"},
      {"abc", "#", 0, 0, "abc"},
      {"abc", "#", kMaxInt, kMinInt, "abc"},
      {"abc", "", kMinInt, kMaxInt, "abc"},
      {"abc", "", kMaxInt, kMaxInt, "abc"},
      {"Yu", "#", 6, 3, "Yu###"},
      {"", "ab", 0, 2, "abab"},
      {"", "ab", 2, 2, "abab"},
      {"", "ab", kMinInt, 2, "abab"},
      {"", "ab", kMaxInt, 2, "abab"},
      {"a\0b"s, "\0"s, 2, 2, "a\0\0\0b"s},
      {"a\0b"s, "\xFF"s, 3, 1,
       "a\0\xFF"
       "b"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("InsertMidStr(" + Quote(c.s) + ", " + Quote(c.ins) + ", " +
                 std::to_string(c.pos) + ", " + std::to_string(c.count) + ")");
    EXPECT_EQ(stringlib::InsertMidStr(c.s, c.ins, c.pos, c.count), c.expected);
  }
}

// Inserting at every position from 1 to Len(S) + 1 splits S exactly before
// that position.
TEST(InsertTest, InsertMidStrSplitsBeforePos) {
  const std::string s = "ab\0\xE9z"s;
  for (std::size_t pos = 1; pos <= s.size() + 1; ++pos) {
    SCOPED_TRACE(pos);
    // The first pos - 1 bytes stay in front: pos 3 gives ab, the marker, then the other three
    // bytes. At pos 6 the second substr starts exactly at the end of the five bytes, which
    // std::string allows and answers with an empty string.
    const std::string expected =
        s.substr(0, pos - 1) + "<>" + s.substr(pos - 1);
    EXPECT_EQ(
        stringlib::InsertMidStr(s, "<>", static_cast<std::int32_t>(pos), 1),
        expected);
  }
}

// Results longer than 2147483647 bytes are refused before anything large
// is allocated. Several sizes wrap around when worked out in 32 bits.
TEST(InsertTest, RefusesResultsBeyondTheLimit) {
  // The true size of each result is the length of s plus count times the length of ins, and it
  // must be worked out in more than 32 bits. For example, 3 * 1431655766 is 4294967298, which
  // wraps to 2 and would pass a check made after the product. In the row with "abc", the copies
  // take 2147483646 bytes and fit, but the three bytes of s bring the total to 2147483649.
  const struct {
    const char* what;
    std::string s;
    std::string ins;
    std::int32_t pos;  // for InsertMidStr
    std::int32_t count;
  } kCases[] = {
      {"4e9 bytes", "", "ab", 1, 2000000000},
      {"3e9 + 1 bytes", "x", "abc", 1, 1000000000},
      {"one byte too many", "x", "#", 1, kMaxInt},
      {"one byte too many in copies alone", "", "##", 1, 1073741824},
      {"3 * 1431655766 wraps to 2", "", "abc", 1, 1431655766},
      {"4 * 2^30 wraps to 0", "", "abcd", 1, 1073741824},
      {"copies just fit, S does not", "abc", "xy", 2, 1073741823},
      {"65536 copies of 65536 bytes", "", std::string(65536, 'z'), 1, 65536},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The cast to void drops the result on purpose, since only the exception matters here.
    EXPECT_THROW(
        static_cast<void>(stringlib::InsertLeftStr(c.s, c.ins, c.count)),
        std::length_error);
    EXPECT_THROW(
        static_cast<void>(stringlib::InsertRightStr(c.s, c.ins, c.count)),
        std::length_error);
    EXPECT_THROW(
        static_cast<void>(stringlib::InsertMidStr(c.s, c.ins, c.pos, c.count)),
        std::length_error);
  }
}

// The subject must not be moved once per copy: with ten million copies, such quadratic work would
// show as a very long run.
TEST(InsertTest, InsertsManyCopiesInLinearTime) {
  constexpr std::int32_t kCopies = 10000000;
  // The same number as std::size_t, so that the comparisons with size() and find results below
  // stay unsigned.
  constexpr std::size_t kN = kCopies;
  const std::string left = stringlib::InsertLeftStr("Yucky", "#", kCopies);
  // A wrong size ends the test here, before substr(kN) could throw on a string that is too short.
  ASSERT_EQ(left.size(), kN + 5);
  EXPECT_EQ(left.find_first_not_of('#'), kN);
  EXPECT_EQ(left.substr(kN), "Yucky");

  const std::string right = stringlib::InsertRightStr("Yucky", "ab", kCopies);
  ASSERT_EQ(right.size(), 2 * kN + 5);
  EXPECT_EQ(right.substr(0, 7), "Yuckyab");
  EXPECT_EQ(right.substr(right.size() - 4), "abab");
  // Whole copies of ab in a row contain neither aa nor bb. A b lost between copies would leave aa,
  // and a lost a would leave bb.
  EXPECT_EQ(right.find("aa"), std::string::npos);
  EXPECT_EQ(right.find("bb"), std::string::npos);

  const std::string mid = stringlib::InsertMidStr("Yucky", "#", 3, kCopies);
  ASSERT_EQ(mid.size(), kN + 5);
  EXPECT_EQ(mid.substr(0, 3), "Yu#");
  // The search starts at index 2, just behind Yu, so the first other byte must be the c at index
  // 10000002, after exactly kN copies.
  EXPECT_EQ(mid.find_first_not_of('#', 2), kN + 2);
  EXPECT_EQ(mid.substr(kN + 2), "cky");
}

}  // namespace
