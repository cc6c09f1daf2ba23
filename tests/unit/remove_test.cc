// SPDX-License-Identifier: MIT
// Tests of removal: StripAllStr, StripStr, TrimLeftStr and TrimRightStr.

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
using stringlib_test::Repeat;

using stringlib_test::kA;
using stringlib_test::kC;
using stringlib_test::kD;

// Checks the removal of a substring everywhere, at one chosen occurrence, or repeatedly from
// either end of a string. Tables of literal rows come first, then a comparison of StripStr with an
// erase at the position LeftPosStr reports, and last inputs of millions of bytes. The rows for
// StripAllStr and for the two trims also go to the helpers of forms_checks.h, so a row added there
// feeds both checks. The tests share no mutable state and can run in any order.
struct SubCase {
  std::string s;
  std::string sub;
  std::string expected;
};

// The meaning of `n` depends on the routine. For StripStr it picks which occurrence to remove,
// counted from the left starting at 1. For the trims it is the largest number of copies to remove,
// and 0 or less means no limit.
struct SubNCase {
  std::string s;
  std::string sub;
  std::int32_t n;
  std::string expected;
};

std::string Call(const char* name, const SubNCase& c) {
  return std::string(name) + "(" + Quote(c.s) + ", " + Quote(c.sub) + ", " +
         std::to_string(c.n) + ")";
}

// Occurrences are taken from the left and do not overlap: in "aaa" the first "aa" goes and one "a"
// is left. Matching is by exact bytes, so "yu" does not match "Yu", and "\xA9" is removed even
// from the middle of a two-byte UTF-8 character.
TEST(RemoveTest, StripAllStr) {
  const SubCase kCases[] = {
      {kC, "#%", "Big hairy mama"},
      {"B#%i#%g", "#%", "Big"},
      {kA, "Yu", "cky ppie ccas"},
      {kA, "yu", kA},
      // Bytes that come together are not searched again.
      {"aabb", "ab", "ab"},
      {"aaa", "aa", "a"},
      {"aaaa", "aa", ""},
      {"abc", "abc", ""},
      {"abc", "abcd", "abc"},
      {"", "a", ""},
      // An empty Sub occurs nowhere: S comes back unchanged.
      {kA, "", kA},
      {"", "", ""},
      {"a\0b\0c"s, "\0"s, "abc"},
      {"\0\0\0"s, "\0\0"s, "\0"s},
      {"\0a\0"s, "a"s, "\0\0"s},
      {"\xC3\xA9t\xC3\xA9"s, "\xC3\xA9"s, "t"},
      {"\xC3\xA9t\xC3\xA9"s, "\xA9"s, "\xC3t\xC3"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("StripAllStr(" + Quote(c.s) + ", " + Quote(c.sub) + ")");
    EXPECT_EQ(stringlib::StripAllStr(c.s, c.sub), c.expected);
    stringlib_test::ExpectStripAllInPlaceAgrees(c.s, c.sub);
  }
}

// An `n` below 1 or above the number of occurrences leaves S unchanged. Occurrences do not
// overlap, so "aaa" holds "aa" once and asking for the second returns "aaa", while in "aaaaa" the
// second is bytes 3 and 4.
TEST(RemoveTest, StripStr) {
  const SubNCase kCases[] = {
      {kA, "s", 1, "Yucky Yuppie Yucca"},
      {kA, "Yu", 1, "cky Yuppie Yuccas"},
      {kA, "Yu", 2, "Yucky ppie Yuccas"},
      {kA, "Yu", 3, "Yucky Yuppie ccas"},
      {kA, "Yu", 4, kA},
      {kD, "og", 1, "====The l is in the dog===="},
      {kD, "og", 2, "====The log is in the d===="},
      {"XYabc", "XY", 1, "abc"},
      {"abcXY", "XY", 1, "abc"},
      {"abXYc", "XY", 1, "abc"},
      {"XY", "XY", 1, ""},
      {"abab", "ab", 3, "abab"},
      {"abab", "ab", 2, "ab"},
      {"aaa", "aa", 1, "a"},
      {"aaa", "aa", 2, "aaa"},
      {"aaaaa", "aa", 2, "aaa"},
      {kA, "s", 0, kA},
      {kA, "s", -1, kA},
      {kA, "s", kMaxInt, kA},
      {kA, "s", kMinInt, kA},
      {"", "a", 1, ""},
      {kA, "", 1, kA},
      {kA, "", 0, kA},
      {"", "", 1, ""},
      {"a\0b\0c"s, "\0"s, 2, "a\0bc"s},
      {"\0\0\0\0"s, "\0\0"s, 2, "\0\0"s},
      {"\xFF\xFE\xFF"s, "\xFE"s, 1, "\xFF\xFF"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Call("StripStr", c));
    EXPECT_EQ(stringlib::StripStr(c.s, c.sub, c.n), c.expected);
  }
}

// Whole copies are taken from the front until the text there no longer matches or the limit is
// reached. kD starts with four "=", so trimming "===" removes one copy and leaves one "=". The "="
// at its other end stay in place.
TEST(RemoveTest, TrimLeftStr) {
  const SubNCase kCases[] = {
      {kD, "=", 0, "The log is in the dog===="},
      {kD, "=", 3, "=The log is in the dog===="},
      {kD, "==", 0, "The log is in the dog===="},
      {kD, "===", 0, "=The log is in the dog===="},
      {"====x", "=", 1, "===x"},
      {"====x", "=", 2, "==x"},
      {"====x", "=", 4, "x"},
      {"====x", "=", 5, "x"},
      // N of 0 or less sets no limit.
      {"====x", "=", 0, "x"},
      {"====x", "=", -5, "x"},
      {"====x", "=", kMinInt, "x"},
      {"====x", "=", kMaxInt, "x"},
      {"x==", "=", 0, "x=="},
      {"====", "=", 0, ""},
      {"====", "=", 9, ""},
      // A remainder shorter than Sub stays.
      {"=", "==", 1, "="},
      {"===", "==", 0, "="},
      {"aaax", "aa", 0, "ax"},
      {"abab", "ab", 0, ""},
      {"ababa", "ab", 0, "a"},
      {"", "=", 0, ""},
      {kD, "", 0, kD},
      {"", "", 0, ""},
      {"\0\0x\0"s, "\0"s, 0, "x\0"s},
      {"\0\0x\0"s, "\0"s, 1, "\0x\0"s},
      {"\xC2\xA0\xC2\xA0y"s, "\xC2\xA0"s, 0, "y"},
      {"\xC2\xA0\xC2y"s, "\xC2\xA0"s, 0, "\xC2y"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Call("TrimLeftStr", c));
    EXPECT_EQ(stringlib::TrimLeftStr(c.s, c.sub, c.n), c.expected);
    stringlib_test::ExpectTrimInPlaceAgrees(c.s, c.sub, c.n);
  }
}

// Copies are matched backwards from the last byte, which decides what is left over: "aabab" loses
// "ab" twice and keeps its first "a". In the last row the final "\xC2\xA0" goes, and the "\xA0"
// before it stays because it is only half of Sub.
TEST(RemoveTest, TrimRightStr) {
  const SubNCase kCases[] = {
      {kD, "=", 3, "====The log is in the dog="},
      {kD, "=", 0, "====The log is in the dog"},
      {kD, "==", 0, "====The log is in the dog"},
      {kD, "===", 0, "====The log is in the dog="},
      {"x==", "=", -1, "x"},
      {"x==", "=", 1, "x="},
      {"x==", "=", kMinInt, "x"},
      {"x==", "=", kMaxInt, "x"},
      {"==x", "=", 0, "==x"},
      {"====", "=", 0, ""},
      {"====", "=", 9, ""},
      {"=", "==", 1, "="},
      {"===", "==", 0, "="},
      {"xaaa", "aa", 0, "xa"},
      {"abab", "ab", 0, ""},
      {"aabab", "ab", 0, "a"},
      {"", "=", 0, ""},
      {kD, "", 0, kD},
      {"", "", 0, ""},
      {"\0x\0\0"s, "\0"s, 0, "\0x"s},
      {"\0x\0\0"s, "\0"s, 1, "\0x\0"s},
      {"y\xC2\xA0\xC2\xA0"s, "\xC2\xA0"s, 0, "y"},
      {"y\xA0\xC2\xA0"s, "\xC2\xA0"s, 0, "y\xA0"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Call("TrimRightStr", c));
    EXPECT_EQ(stringlib::TrimRightStr(c.s, c.sub, c.n), c.expected);
    stringlib_test::ExpectTrimInPlaceAgrees(c.s, c.sub, c.n);
  }
}

// StripStr keeps every byte on both sides of the occurrence it removes.
TEST(RemoveTest, StripStrRemovesExactlyTheOccurrence) {
  const struct {
    std::string s;
    std::string sub;
  } kCases[] = {
      {kA, "Yu"},           {kD, "=="},       {kC, "#%"},
      {"a\0a\0a"s, "a\0"s}, {"aaaaaa", "aa"},
  };
  for (const auto& c : kCases) {
    const std::int32_t count = stringlib::CountStr(c.s, c.sub);
    // With no occurrences the loop below would check nothing, and with a single one it could not
    // show that `n` selects between them. A new row therefore needs at least two.
    ASSERT_GT(count, 1);
    for (std::int32_t n = 1; n <= count; ++n) {
      SCOPED_TRACE("StripStr(" + Quote(c.s) + ", " + Quote(c.sub) + ", " +
                   std::to_string(n) + ")");
      // LeftPosStr counts from 1 and erase from 0. For the second "Yu" in kA the position is 7 and
      // the offset 6, and erasing two bytes there gives "Yucky ppie Yuccas".
      const auto at =
          static_cast<std::size_t>(stringlib::LeftPosStr(c.s, c.sub, n) - 1);
      // The expected string comes from the standard library's erase, but its place and the loop
      // bound come from LeftPosStr and CountStr, so a failure here can also originate in those
      // two.
      std::string expected = c.s;
      expected.erase(at, c.sub.size());
      EXPECT_EQ(stringlib::StripStr(c.s, c.sub, n), expected);
    }
  }
}

// Trimming one occurrence at a time, or a large run at once, must not cost
// time proportional to the square of the length.
TEST(RemoveTest, TrimsLongRunsInLinearTime) {
  constexpr std::size_t kLen = 10000000;
  const std::string run(kLen, '=');
  // These four calls must each clear the whole run: 0 and kMinInt set no limit, and kMaxInt is a
  // limit far above the 10,000,000 copies present.
  EXPECT_EQ(stringlib::TrimLeftStr(run, "=", 0), "");
  EXPECT_EQ(stringlib::TrimRightStr(run, "=", 0), "");
  EXPECT_EQ(stringlib::TrimLeftStr(run, "=", kMinInt), "");
  EXPECT_EQ(stringlib::TrimRightStr(run, "=", kMaxInt), "");

  const std::string left = stringlib::TrimLeftStr(run + "x", "=", 5000000);
  EXPECT_EQ(left.size(), kLen - 5000000 + 1);
  EXPECT_EQ(left.back(), 'x');
  // Together with the size, this pins the whole string: the first byte other than "=" is the final
  // "x", so 5,000,000 "=" come before it.
  EXPECT_EQ(left.find_first_not_of('='), left.size() - 1);

  const std::string right = stringlib::TrimRightStr("x" + run, "=", 5000000);
  EXPECT_EQ(right.size(), kLen - 5000000 + 1);
  EXPECT_EQ(right.front(), 'x');
  EXPECT_EQ(right.find_last_not_of('='), 0u);

  // The pairs make 10,000,000 bytes. The single byte added at the far end matches no whole "ab",
  // so it must be what remains after 5,000,000 removals.
  const std::string pairs = Repeat("ab", kLen / 2);
  EXPECT_EQ(stringlib::TrimLeftStr(pairs + "a", "ab", 0), "a");
  EXPECT_EQ(stringlib::TrimRightStr("b" + pairs, "ab", 0), "b");
  // Every occurrence but one overlaps its neighbour from the other side.
  EXPECT_EQ(stringlib::TrimLeftStr(std::string(kLen + 1, 'a'), "aa", 0), "a");
  // The length is odd, so from either end 5,000,000 pairs are removed and one "a" is left.
  EXPECT_EQ(stringlib::TrimRightStr(std::string(kLen + 1, 'a'), "aa", 0), "a");
}

// The first input is 9,000,000 bytes with 3,000,000 separate occurrences. The second is one
// unbroken run of odd length, where 2,500,000 adjacent pairs go and a single "a" stays.
TEST(RemoveTest, StripAllOverLargeInput) {
  const std::string s = Repeat("x#%", 3000000);
  const std::string stripped = stringlib::StripAllStr(s, "#%");
  EXPECT_EQ(stripped, std::string(3000000, 'x'));
  EXPECT_EQ(stringlib::StripAllStr(std::string(5000001, 'a'), "aa"), "a");
}

}  // namespace
