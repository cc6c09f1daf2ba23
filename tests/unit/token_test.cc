// SPDX-License-Identifier: MIT
// Tests of TokenStr (the N-th field between delimiters), TokenCount (how
// many fields there are) and JoinStr (the fields put back together).

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gtest/gtest.h"
#include "stringlib/stringlib.h"
#include "tests/support/test_support.h"
#include "tests/unit/forms_checks.h"

namespace {

using namespace std::string_literals;
using stringlib_test::kMaxInt;
using stringlib_test::kMinInt;
using stringlib_test::Pos32;
using stringlib_test::Quote;
using stringlib_test::Repeat;

using stringlib_test::kD;

// Runs TokenStr on a table of rows and on larger inputs. The first test fixes the result for
// chosen field numbers, the second rebuilds the whole text from its fields with CountStr, and the
// third looks up fields in strings of several megabytes. Fields are numbered from 1, and a number
// outside the existing fields gives an empty string. The first two tests also pass each text and
// delimiter to ExpectTokensAgree. The cases share no state, so their order does not matter.
TEST(TokenTest, TokenStr) {
  const struct {
    // Held as std::string and not as a C string, so that the rows written with the s suffix keep
    // their zero bytes.
    std::string s;
    std::string delim;
    std::int32_t n;
    // An empty result does not tell an empty field from a missing one: for "a,,b" both field 2,
    // which is empty, and field 4, which does not exist, give "".
    std::string expected;
  } kCases[] = {
      {kD, "====", 2, "The log is in the dog"},
      {kD, "====", 1, ""},
      {kD, "====", 3, ""},
      {kD, "====", 4, ""},
      {kD, "====", 5, ""},
      {kD, "====", 0, ""},
      {kD, "====", -1, ""},
      {kD, "====", kMaxInt, ""},
      {kD, "====", kMinInt, ""},
      {kD, "==", 3, "The log is in the dog"},
      {kD, "==", 1, ""},
      {kD, "==", 2, ""},
      {kD, "==", 4, ""},
      {kD, "==", 5, ""},
      {kD, "==", 6, ""},
      {kD, " ", 2, "log"},
      {kD, " ", 5, "the"},
      {kD, " ", 6, "dog===="},
      {kD, " ", 7, ""},
      {"a,,b", ",", 1, "a"},
      {"a,,b", ",", 2, ""},
      {"a,,b", ",", 3, "b"},
      {"a,,b", ",", 4, ""},
      {"a,b,", ",", 2, "b"},
      {"a,b,", ",", 3, ""},
      {",a,b", ",", 1, ""},
      {",a,b", ",", 2, "a"},
      {",a,b", ",", 3, "b"},
      {"abc", ",", 1, "abc"},
      {"abc", ",", 2, ""},
      {"abc", "abcd", 1, "abc"},
      {"abc", "abc", 1, ""},
      {"abc", "abc", 2, ""},
      {"abc", "abc", 3, ""},
      // Occurrences do not overlap: "==" stands at 1 and 3 in "=====".
      {"=====", "==", 1, ""},
      {"=====", "==", 2, ""},
      {"=====", "==", 3, "="},
      {"=====", "==", 4, ""},
      {"aXbxc", "x", 1, "aXb"},
      {"aXbxc", "x", 2, "c"},
      {"a::b:c", "::", 1, "a"},
      {"a::b:c", "::", 2, "b:c"},
      {"a::b:c", "::", 3, ""},
      {"", ",", 1, ""},
      {"", ",", kMaxInt, ""},
      // An empty Delim occurs nowhere: the one field is the whole of S.
      {"abc", "", 1, "abc"},
      {"abc", "", 2, ""},
      {"abc", "", 0, ""},
      {"abc", "", kMaxInt, ""},
      {"", "", 1, ""},
      // Zero bytes and bytes above 0x7F, in S and in Delim.
      {"a\0b\0\0c"s, "\0"s, 1, "a"},
      {"a\0b\0\0c"s, "\0"s, 2, "b"},
      {"a\0b\0\0c"s, "\0"s, 3, ""},
      {"a\0b\0\0c"s, "\0"s, 4, "c"},
      {"a\0b\0\0c"s, "\0"s, 5, ""},
      {"a\0b,c"s, ",", 1, "a\0b"s},
      {"x\xC2\xA0y\xC2\xA0z"s, "\xC2\xA0"s, 2, "y"},
      {"x\xC2\xA0y\xC2\xA0z"s, "\xC2\xA0"s, 3, "z"},
      {"x\xC2\xA0y\xC2\xA0z"s, "\xA0"s, 2, "y\xC2"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("TokenStr(" + Quote(c.s) + ", " + Quote(c.delim) + ", " +
                 std::to_string(c.n) + ")");
    EXPECT_EQ(stringlib::TokenStr(c.s, c.delim, c.n), c.expected);
    stringlib_test::ExpectTokensAgree(c.s, c.delim);
  }
}

// k occurrences make k + 1 fields, and the fields joined with the
// delimiter give S back.
TEST(TokenTest, FieldsJoinBackToS) {
  const struct {
    std::string s;
    std::string delim;
  } kCases[] = {
      {kD, "===="},      {kD, "=="},          {kD, "="},
      {kD, " "},         {"=====", "=="},     {"a,,b,", ","},
      {"aaaaaaa", "aa"}, {"\0a\0\0"s, "\0"s}, {"abc", "x"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Quote(c.s) + " / " + Quote(c.delim));
    // Occurrences are counted without overlap. "aaaaaaa" holds "aa" three times, so it has four
    // fields: three empty ones and a final "a".
    const std::int32_t fields = stringlib::CountStr(c.s, c.delim) + 1;
    std::string joined;
    for (std::int32_t n = 1; n <= fields; ++n) {
      if (n > 1) joined += c.delim;
      joined += stringlib::TokenStr(c.s, c.delim, n);
    }
    EXPECT_EQ(joined, c.s);
    stringlib_test::ExpectTokensAgree(c.s, c.delim);
    EXPECT_EQ(stringlib::TokenStr(c.s, c.delim, fields + 1), "");
  }
}

TEST(TokenTest, FieldsOfLargeInput) {
  constexpr std::size_t kFields = 1000000;
  // 999999 delimiters and the closing "last" make exactly 1000000 fields in 5999998 bytes.
  const std::string s = Repeat("field,", kFields - 1) + "last";
  EXPECT_EQ(stringlib::TokenStr(s, ",", 1), "field");
  EXPECT_EQ(stringlib::TokenStr(s, ",", Pos32(kFields / 2)), "field");
  EXPECT_EQ(stringlib::TokenStr(s, ",", Pos32(kFields)), "last");
  EXPECT_EQ(stringlib::TokenStr(s, ",", Pos32(kFields + 1)), "");

  // One field of several megabytes between two delimiters.
  const std::string big(3000000, 'a');
  // The delimiter of 501 bytes occurs once, right after the "x". The run that follows matches its
  // 500 leading 'a' bytes at a great many positions but never its "b", so a search meets long
  // partial matches all the way.
  const std::string s2 = "x" + std::string(500, 'a') + "b" + big + "x";
  EXPECT_EQ(stringlib::TokenStr(s2, std::string(500, 'a') + "b", 2), big + "x");
}

TEST(TokenTest, TokenCount) {
  const struct {
    std::string s;
    std::string delim;
    std::int32_t expected;
  } kCases[] = {
      {"a,b,,d", ",", 4},
      {"a,b,c", ",", 3},
      {"abc", ",", 1},
      {"a,", ",", 2},  // an empty field after a trailing delimiter
      {",a", ",", 2},
      {",", ",", 2},
      {",,,", ",", 4},
      {"", ",", 0},  // an empty S has no field
      {"", "", 0},
      {"abc", "", 1},  // an empty Delim: one field, the whole of S
      {kD, "====", 3},
      {kD, "==", 5},
      {"=====", "==", 3},  // delimiters do not overlap
      {"aaa", "aaaa", 1},
      {"\0\0"s, "\0"s, 3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Quote(c.s) + " / " + Quote(c.delim));
    const std::int32_t count = stringlib::TokenCount(c.s, c.delim);
    EXPECT_EQ(count, c.expected);
    // As many as Tokens yields, and the last one TokenStr can reach.
    const stringlib::TokenRange t = stringlib::Tokens(c.s, c.delim);
    EXPECT_EQ(std::distance(t.begin(), t.end()), count);
    if (count > 0) {
      EXPECT_EQ(stringlib::TokenStr(c.s, c.delim, count),
                std::string(*std::next(t.begin(), count - 1)));
    }
  }
  // Missing and empty fields both read "", and only the count differs.
  EXPECT_EQ(stringlib::TokenStr("a,b,,d", ",", 3), "");
  EXPECT_EQ(stringlib::TokenStr("a,b,,d", ",", 9), "");
  EXPECT_LE(3, stringlib::TokenCount("a,b,,d", ","));
  EXPECT_GT(9, stringlib::TokenCount("a,b,,d", ","));
}

TEST(TokenTest, JoinStr) {
  using V = std::vector<std::string>;
  const struct {
    V parts;
    std::string sep;
    std::string expected;
  } kCases[] = {
      {{"a", "", "b"}, ",", "a,,b"},
      {{"usr", "local", "bin"}, "/", "usr/local/bin"},
      {{}, ",", ""},
      {{"only"}, ",", "only"},
      {{""}, ",", ""},
      {{"", ""}, ",", ","},
      {{"a", "b"}, "", "ab"},
      {{"a", "b", "c"}, ", ", "a, b, c"},
      {{"a\0"s, "\0b"s}, "\0"s, "a\0\0\0b"s},
      {{std::string(300, 'x'), std::string(5, 'y')},
       std::string(40, '-'),
       std::string(300, 'x') + std::string(40, '-') + std::string(5, 'y')},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Quote(c.expected));
    EXPECT_EQ(stringlib::JoinStr(c.parts, c.sep), c.expected);
    const std::vector<std::string_view> views(c.parts.begin(), c.parts.end());
    EXPECT_EQ(stringlib::JoinStr(views, c.sep), c.expected);
  }
  // Braced lists, arrays of C strings, and the range Tokens returns.
  EXPECT_EQ(stringlib::JoinStr({"usr", "local", "bin"}, "/"), "usr/local/bin");
  EXPECT_EQ(stringlib::JoinStr({}, "/"), "");
  const std::initializer_list<std::string_view> list = {"a", "b"};
  EXPECT_EQ(stringlib::JoinStr(list, "+"), "a+b");
  const std::array<const char*, 3> c_strings = {"x", "y", "z"};
  EXPECT_EQ(stringlib::JoinStr(c_strings, "-"), "x-y-z");
  EXPECT_EQ(stringlib::JoinStr(stringlib::Tokens("a b c", " "), ", "),
            "a, b, c");
}

// JoinStr undoes splitting: the fields of S joined with the delimiter are S.
TEST(TokenTest, JoinOfTokensIsS) {
  const struct {
    std::string s;
    std::string delim;
  } kCases[] = {
      {kD, "===="}, {kD, "=="},        {"a,,b,", ","},
      {",", ","},   {"aaaaaaa", "aa"}, {"\0a\0\0"s, "\0"s},
      {"abc", ""},  {"", ","},         {Repeat("field,", 5000) + "last", ","},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Quote(c.s) + " / " + Quote(c.delim));
    EXPECT_EQ(stringlib::JoinStr(stringlib::Tokens(c.s, c.delim), c.delim),
              c.s);
  }
}

}  // namespace
