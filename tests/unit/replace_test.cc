// SPDX-License-Identifier: MIT
// Tests of replacement: ReplaceAllStr and ReplaceStr.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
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

TEST(ReplaceTest, ReplaceAllStr) {
  const struct {
    std::string s;
    std::string sub;
    std::string new_sub;
    std::string expected;
  } kCases[] = {
      {kC, "#%", "-", "B-i-g h-a-i-r-y m-a-m-a"},
      {"B#%i#%g", "#%", "-", "B-i-g"},
      {kD, "og", "ike", "====The like is in the dike===="},
      {"aaa", "aa", "b", "ba"},
      {"aaaa", "aa", "b", "bb"},
      // NewSub is never searched, nor the bytes around it.
      {"ab", "a", "aa", "aab"},
      {"aab", "ab", "a", "aa"},
      {"abc", "b", "", "ac"},
      {"abc", "abc", "", ""},
      {"abc", "abc", "xyz", "xyz"},
      {"abc", "abcd", "x", "abc"},
      {kA, "yu", "!", kA},
      {"", "a", "b", ""},
      // An empty Sub occurs nowhere: S comes back unchanged.
      {kA, "", "x", kA},
      {"", "", "x", ""},
      {"a\0b\0c"s, "\0"s, "\0\0"s, "a\0\0b\0\0c"s},
      {"a\0b"s, "b"s, "\0"s, "a\0\0"s},
      {"\xFF\xFE"s, "\xFE"s, "\x80\x81"s, "\xFF\x80\x81"s},
      {"\xC3\xA9t\xC3\xA9"s, "\xC3\xA9"s, "e", "ete"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("ReplaceAllStr(" + Quote(c.s) + ", " + Quote(c.sub) + ", " +
                 Quote(c.new_sub) + ")");
    EXPECT_EQ(stringlib::ReplaceAllStr(c.s, c.sub, c.new_sub), c.expected);
    stringlib_test::ExpectReplaceAllInPlaceAgrees(c.s, c.sub, c.new_sub);
  }
}

TEST(ReplaceTest, ReplaceStr) {
  const struct {
    std::string s;
    std::string sub;
    std::string new_sub;
    std::int32_t n;
    std::string expected;
  } kCases[] = {
      {kD, "og", "ike", 2, "====The log is in the dike===="},
      {kD, "og", "ike", 1, "====The like is in the dog===="},
      {kD, "og", "ike", 3, kD},
      {kC, "#%", "-", 3, "B#%i#%g h-a#%i#%r#%y m#%a#%m#%a"},
      {"XYabc", "XY", "-", 1, "-abc"},
      {"abXYc", "XY", "-", 1, "ab-c"},
      {"abcXY", "XY", "-", 1, "abc-"},
      {"aaa", "aa", "b", 1, "ba"},
      {"aaa", "aa", "b", 2, "aaa"},
      {"aaaaa", "aa", "b", 2, "aaba"},
      {"abab", "ab", "x", 2, "abx"},
      {"abab", "ab", "x", 0, "abab"},
      {"abab", "ab", "x", -1, "abab"},
      {"abab", "ab", "x", kMaxInt, "abab"},
      {"abab", "ab", "x", kMinInt, "abab"},
      {"abc", "abc", "", 1, ""},
      {"ab", "a", "aa", 1, "aab"},
      {"", "a", "b", 1, ""},
      {kA, "", "x", 1, kA},
      {"", "", "x", 1, ""},
      {"a\0b\0c"s, "\0"s, "\xFF"s, 2,
       "a\0b\xFF"
       "c"s},
      {"\0\0\0"s, "\0"s, ""s, 3, "\0\0"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("ReplaceStr(" + Quote(c.s) + ", " + Quote(c.sub) + ", " +
                 Quote(c.new_sub) + ", " + std::to_string(c.n) + ")");
    EXPECT_EQ(stringlib::ReplaceStr(c.s, c.sub, c.new_sub, c.n), c.expected);
  }
}

// A one-byte Sub's first occurrences are taken in one batch, and the scan
// for the rest resumes after the batch's last: every count of occurrences
// around a batch's size, close together and far apart, with the filler
// holding bytes next to Sub's, replaced as the find-and-append loop does.
TEST(ReplaceTest, OneByteSubAroundABatchOfOccurrences) {
  const auto by_find = [](std::string_view s, char c, std::string_view with) {
    std::string out;
    for (const char b : s) {
      if (b == c) {
        out.append(with);
      } else {
        out.push_back(b);
      }
    }
    return out;
  };
  const std::size_t kCounts[] = {0, 1, 2, 255, 256, 257, 511, 512, 513, 1500};
  const std::string kFillers[] = {"", "'", "a)'", std::string(61, '\'')};
  const std::string kWiths[] = {"--", "([{", std::string(40, '=')};
  for (const std::size_t count : kCounts) {
    for (const std::string& filler : kFillers) {
      for (const std::string& with : kWiths) {
        std::string s = "head";
        for (std::size_t i = 0; i < count; ++i) s += filler + "(";
        s += "tail";
        SCOPED_TRACE(std::to_string(count) + " x " + Quote(filler) + " -> " +
                     Quote(with));
        EXPECT_EQ(stringlib::ReplaceAllStr(s, "(", with),
                  by_find(s, '(', with));
        std::string t = s;
        EXPECT_EQ(stringlib::ReplaceAllInPlace(t, "(", with),
                  static_cast<std::int32_t>(count));
        EXPECT_EQ(t, by_find(s, '(', with));
      }
    }
  }
}

// With an empty NewSub the replacement routines remove, exactly as the
// removal routines do.
TEST(ReplaceTest, EmptyNewSubAgreesWithRemoval) {
  const struct {
    std::string s;
    std::string sub;
  } kCases[] = {
      {kA, "Yu"},
      {kC, "#%"},
      {kD, "="},
      {kD, "=="},
      {"aabb", "ab"},
      {"aaaaa", "aa"},
      {"abc", ""},
      {"", "a"},
      {"a\0\0b\0"s, "\0"s},
      {"\xE9\xE9\xE9"s, "\xE9\xE9"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Quote(c.s) + " / " + Quote(c.sub));
    EXPECT_EQ(stringlib::ReplaceAllStr(c.s, c.sub, ""),
              stringlib::StripAllStr(c.s, c.sub));
    for (std::int32_t n = -1; n <= 6; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(stringlib::ReplaceStr(c.s, c.sub, "", n),
                stringlib::StripStr(c.s, c.sub, n));
    }
  }
}

// A result longer than 2147483647 bytes is refused before anything large is
// allocated. The growth factors are chosen so that a size worked out in 32
// bits would wrap: to a negative value, or to a small positive one.
TEST(ReplaceTest, RefusesResultsBeyondTheLimit) {
  const std::string ones(1000000, 'a');
  const struct {
    const char* what;
    std::size_t new_sub_len;
  } kCases[] = {
      {"3e9 bytes", 3000},
      {"just past 2^32 bytes", 4295},
      {"about 2^31 + 1e6 bytes", 2148},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string new_sub(c.new_sub_len, 'b');
    EXPECT_THROW(
        static_cast<void>(stringlib::ReplaceAllStr(ones, "a", new_sub)),
        std::length_error);
  }
  // Pairs replaced by 4295 * 2 bytes: 500,000 * 8590 = 4,295,000,000.
  EXPECT_THROW(static_cast<void>(stringlib::ReplaceAllStr(
                   Repeat("ab", 500000), "ab", std::string(8590, 'c'))),
               std::length_error);
}

TEST(ReplaceTest, LargeResultsThatFitAreBuilt) {
  const std::string ones(1000000, 'a');
  const std::string grown = stringlib::ReplaceAllStr(ones, "a", "0123456789");
  ASSERT_EQ(grown.size(), 10000000u);
  EXPECT_EQ(grown.substr(0, 20), "01234567890123456789");
  EXPECT_EQ(grown.substr(grown.size() - 10), "0123456789");
  EXPECT_EQ(grown, Repeat("0123456789", 1000000));

  const std::string s = Repeat("x#%", 3000000);
  EXPECT_EQ(stringlib::ReplaceAllStr(s, "#%", "-"), Repeat("x-", 3000000));
  EXPECT_EQ(stringlib::ReplaceAllStr(std::string(5000001, 'a'), "aa", "b"),
            std::string(2500000, 'b') + "a");
}

// `s` with every occurrence of `sub` replaced by `with`, found from the left
// and appended one by one.
std::string FindAndAppend(std::string_view s, std::string_view sub,
                          std::string_view with) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = s.find(sub); at != std::string_view::npos;
       at = s.find(sub, from)) {
    out.append(s.substr(from, at - from)).append(with);
    from = at + sub.size();
  }
  return out.append(s.substr(from));
}

// Where two strings first differ (the shorter one's length if one is the
// start of the other), or npos: a short message for results of MiB.
std::size_t FirstDifference(std::string_view a, std::string_view b) {
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (ia == a.end() && ib == b.end()) return std::string_view::npos;
  return static_cast<std::size_t>(ia - a.begin());
}

// Results of several MiB whose occurrences are few enough to be remembered
// by the counting pass: the building pass then writes them with streaming
// stores, from back to front. The pieces between occurrences take every
// length up to 130 (so every alignment in the result), with one in 16
// longer than 4 KiB; the source starts and ends with an occurrence, or is
// cut so that it starts and ends within a piece.
TEST(ReplaceTest, LargeResultsWithFewOccurrences) {
  const std::string sub = "<#needle#>";
  std::string source;
  std::uint64_t x = 7;
  const auto next = [&x] {
    x = x * 6364136223846793005u + 1442695040888963407u;
    return static_cast<std::size_t>(x >> 33);
  };
  for (std::size_t piece = 0; source.size() < (std::size_t{10} << 20);
       ++piece) {
    const std::size_t n =
        piece % 16 == 15 ? 4096 + next() % 9000 : (piece * 7) % 131;
    for (std::size_t i = 0; i < n; ++i) {
      source.push_back(static_cast<char>('a' + next() % 26));
    }
    source.append(sub);
  }
  const std::string_view whole = source;
  const struct {
    const char* what;
    std::string_view s;
  } kSources[] = {
      {"whole", whole},
      {"cut", whole.substr(5, whole.size() - 1000)},
  };
  const std::string kWiths[] = {"", "#+#", "0123456789abcdef",
                                std::string(41, '=') + "|"};
  for (const auto& src : kSources) {
    for (const std::string& with : kWiths) {
      SCOPED_TRACE(std::string(src.what) + " / " + Quote(with));
      // The result first: the blocks freed while the expected string grows
      // hold its bytes, and a reused one could hide bytes left unwritten.
      const std::string got = with.empty()
                                  ? stringlib::StripAllStr(src.s, sub)
                                  : stringlib::ReplaceAllStr(src.s, sub, with);
      const std::string expected = FindAndAppend(src.s, sub, with);
      EXPECT_EQ(got.size(), expected.size());
      EXPECT_EQ(FirstDifference(got, expected), std::string_view::npos);
    }
  }
}

}  // namespace
