// SPDX-License-Identifier: MIT
// Tests of the one-pass ranges (Tokens, Positions) and the in-place forms
// (ReplaceAllInPlace, StripAllInPlace, TrimLeftInPlace, TrimRightInPlace,
// ConvToUpperInPlace, ConvToLowerInPlace) beyond the case tables of the
// pure routines, which run through them too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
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

using stringlib_test::kA;
using stringlib_test::kC;
using stringlib_test::kD;

// The C++20 views interface, where the standard library has it (libc++ 14
// leaves its ranges out).
#if defined(__cpp_lib_ranges)
static_assert(std::ranges::forward_range<stringlib::TokenRange>);
static_assert(std::ranges::forward_range<stringlib::PositionRange>);
static_assert(std::ranges::borrowed_range<stringlib::TokenRange>);
static_assert(std::ranges::view<stringlib::PositionRange>);
static_assert(std::ranges::common_range<stringlib::TokenRange>);
static_assert(std::is_same_v<std::ranges::range_value_t<stringlib::TokenRange>,
                             std::string_view>);
static_assert(
    std::is_same_v<std::ranges::range_value_t<stringlib::PositionRange>,
                   std::int32_t>);
#endif

std::vector<std::string> TokenList(std::string_view s, std::string_view d) {
  std::vector<std::string> out;
  for (const std::string_view f : stringlib::Tokens(s, d)) out.emplace_back(f);
  return out;
}

std::vector<std::int32_t> PositionList(std::string_view s,
                                       std::string_view sub) {
  const auto r = stringlib::Positions(s, sub);
  return {r.begin(), r.end()};
}

using Fields = std::vector<std::string>;
using Ints = std::vector<std::int32_t>;

TEST(RangesTest, TokensYieldEveryField) {
  const struct {
    std::string s;
    std::string delim;
    Fields expected;
  } kCases[] = {
      {kD, "====", {"", "The log is in the dog", ""}},
      {kD, "==", {"", "", "The log is in the dog", "", ""}},
      {"a,,b", ",", {"a", "", "b"}},
      {"a,b,", ",", {"a", "b", ""}},
      {",a,b", ",", {"", "a", "b"}},
      {"abc", "abc", {"", ""}},
      {"=====", "==", {"", "", "="}},
      {"abc", "abcd", {"abc"}},
      {",", ",", {"", ""}},
      // No field at all in an empty S, whatever Delim is.
      {"", ",", {}},
      {"", "", {}},
      // An empty Delim occurs nowhere: one field, the whole of S.
      {"abc", "", {"abc"}},
      {"a\0b\0\0"s, "\0"s, {"a", "b", "", ""}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("Tokens(" + Quote(c.s) + ", " + Quote(c.delim) + ")");
    EXPECT_EQ(TokenList(c.s, c.delim), c.expected);
  }
}

TEST(RangesTest, PositionsYieldEveryOccurrence) {
  const struct {
    std::string s;
    std::string sub;
    Ints expected;
  } kCases[] = {
      {kA, "Yu", {1, 7, 14}},
      {"aaaaa", "aa", {1, 3}},
      {kD, "===", {1, 26}},
      {kC, "#%", {2, 5, 10, 13, 16, 19, 24, 27, 30}},
      {kA, "yu", {}},
      {"abc", "", {}},
      {"", "a", {}},
      {"ab", "abc", {}},
      {"\0\0\0"s, "\0"s, {1, 2, 3}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("Positions(" + Quote(c.s) + ", " + Quote(c.sub) + ")");
    EXPECT_EQ(PositionList(c.s, c.sub), c.expected);
  }
}

// Forward iterators: copies move on independently and see the same
// elements; the end compares equal to a default-constructed iterator.
TEST(RangesTest, IteratorsAreMultiPass) {
  const std::string s = Repeat("ab,", 100) + "end";
  const auto tokens = stringlib::Tokens(s, ",");
  auto it = tokens.begin();
  std::advance(it, 40);
  auto copy = it;
  EXPECT_EQ(*copy++, "ab");
  EXPECT_EQ(*it, "ab");
  EXPECT_EQ(std::distance(it, tokens.end()), 61);
  EXPECT_EQ(std::distance(copy, tokens.end()), 60);
  EXPECT_EQ(*std::next(it, 60), "end");
  EXPECT_TRUE(std::next(it, 61) == stringlib::TokenRange::iterator());
  EXPECT_EQ(std::distance(tokens.begin(), tokens.end()), 101);
  // The copy, made inside a batch, yields the right elements to the end.
  for (std::size_t k = 0; copy != tokens.end(); ++copy, ++k) {
    EXPECT_EQ(*copy, k == 59 ? "end" : "ab") << "element " << k;
  }

  const auto positions = stringlib::Positions(s, "b,");
  auto p = positions.begin();
  const auto q = p++;
  EXPECT_EQ(*q, 2);
  EXPECT_EQ(*p, 5);
  std::int32_t want = 2;
  for (auto r = q; r != positions.end(); ++r, want += 3) EXPECT_EQ(*r, want);
  EXPECT_EQ(want, 302);
  EXPECT_EQ(std::distance(positions.begin(), positions.end()), 100);
  // a second pass
  EXPECT_EQ(std::distance(positions.begin(), positions.end()), 100);
}

// Ranges fetch their occurrences in batches; a batch that continues the
// previous one on the same thread resumes its scan. Ranges over one string
// advanced in turn, with needles that share bytes, a copy of the string
// elsewhere, and iterator copies at different places, must each still
// yield exactly their own elements.
TEST(RangesTest, InterleavedRangesOverOneString) {
  std::string s;
  std::uint32_t x = 12345;
  while (s.size() < 300000) {
    x = x * 1103515245 + 12345;
    s += "ab cab abc bca "[(x >> 16) % 15];
  }
  const std::string copy = s;
  const auto expected = [](std::string_view hay, std::string_view sub) {
    std::vector<std::int32_t> at;
    for (std::size_t p = hay.find(sub); p != std::string_view::npos;
         p = hay.find(sub, p + sub.size())) {
      at.push_back(static_cast<std::int32_t>(p + 1));
    }
    return at;
  };
  const auto ab = stringlib::Positions(s, "ab");
  const auto abc = stringlib::Positions(s, "abc");
  const auto ab_copy = stringlib::Positions(copy, "ab");
  const auto ca = stringlib::Positions(s, "ca");
  const auto fields = stringlib::Tokens(s, "ab");
  std::vector<std::int32_t> got[6];
  std::vector<std::size_t> field_sizes;
  auto i0 = ab.begin();
  auto i1 = abc.begin();
  auto i2 = ab_copy.begin();
  auto i3 = ab.begin();
  auto i5 = ca.begin();
  auto t = fields.begin();
  for (std::size_t step = 0;
       i0 != ab.end() || i1 != abc.end() || i2 != ab_copy.end() ||
       i3 != ab.end() || i5 != ca.end() || t != fields.end();
       ++step) {
    if (i0 != ab.end()) got[0].push_back(*i0++);
    if (i1 != abc.end() && step % 3 == 0) got[1].push_back(*i1++);
    if (i2 != ab_copy.end()) got[2].push_back(*i2++);
    // A copy of an iterator, then both advanced.
    if (i3 != ab.end() && step % 2 == 0) {
      auto again = i3;
      got[3].push_back(*i3++);
      got[4].push_back(*again);
    }
    if (i5 != ca.end()) got[5].push_back(*i5++);
    if (t != fields.end()) field_sizes.push_back((*t++).size());
  }
  EXPECT_EQ(got[0], expected(s, "ab"));
  EXPECT_EQ(got[1], expected(s, "abc"));
  EXPECT_EQ(got[2], expected(copy, "ab"));
  EXPECT_EQ(got[3], expected(s, "ab"));
  EXPECT_EQ(got[4], expected(s, "ab"));
  EXPECT_EQ(got[5], expected(s, "ca"));
  ASSERT_GT(got[0].size(), 1000U);
  std::vector<std::size_t> sizes;
  std::size_t start = 0;
  for (const std::int32_t p : got[0]) {
    sizes.push_back(static_cast<std::size_t>(p - 1) - start);
    start = static_cast<std::size_t>(p + 1);
  }
  sizes.push_back(s.size() - start);
  EXPECT_EQ(field_sizes, sizes);
}

#if defined(__cpp_lib_ranges)
TEST(RangesTest, ComposeWithViews) {
  const std::string s = "alpha,beta,gamma,delta";
  Fields firsts;
  for (const std::string_view f :
       stringlib::Tokens(s, ",") | std::views::take(2)) {
    firsts.emplace_back(f);
  }
  EXPECT_EQ(firsts, (Fields{"alpha", "beta"}));
  auto sizes =
      stringlib::Tokens(s, ",") | std::views::transform([](std::string_view f) {
        return static_cast<int>(f.size());
      });
  EXPECT_EQ(std::vector<int>(sizes.begin(), sizes.end()),
            (std::vector<int>{5, 4, 5, 5}));
}
#endif

// Every length up to a few vector widths, the delimiter at every place,
// in blocks of exactly the string's size: the scan must find what the
// routine finds and read nothing beyond.
TEST(RangesTest, AgreeAcrossVectorEdges) {
  for (std::size_t len = 1; len <= 100; ++len) {
    for (std::size_t at = 0; at < len; at += 7) {
      std::string s(len, 'a');
      s[at] = ',';
      if (len > 3) s[len - 2] = ',';
      const stringlib_test::ExactBlock block(s);
      SCOPED_TRACE(Quote(s));
      stringlib_test::ExpectTokensAgree(block.view(), ",");
      stringlib_test::ExpectPositionsAgree(block.view(), ",");
      stringlib_test::ExpectPositionsAgree(block.view(), "a,");
      stringlib_test::ExpectPositionsAgree(block.view(), "aa");
    }
  }
}

// Dense one-byte delimiters: runs of them (every byte of a vector a
// match), and runs broken at every place, across batch boundaries.
TEST(RangesTest, DenseOneByteDelimiters) {
  for (std::size_t len = 0; len <= 300; len += len < 70 ? 1 : 23) {
    std::string run(len, ',');
    SCOPED_TRACE(len);
    stringlib_test::ExpectTokensAgree(run, ",");
    stringlib_test::ExpectPositionsAgree(run, ",");
    for (std::size_t hole = 0; hole < len; hole += 5) run[hole] = 'x';
    stringlib_test::ExpectTokensAgree(run, ",");
    stringlib_test::ExpectPositionsAgree(run, ",");
  }
  // Every count of matches in one 16- and one 32-byte vector.
  for (std::size_t k = 0; k <= 32; ++k) {
    std::string s(200, 'x');
    for (std::size_t i = 0; i < k; ++i) {
      s[i * 32 / (k == 0 ? 1 : k)] = ',';
      s[100 + i] = ',';
    }
    SCOPED_TRACE(k);
    stringlib_test::ExpectTokensAgree(s, ",");
    stringlib_test::ExpectPositionsAgree(s, ",");
  }
}

// Bytes one bit away from a one-byte delimiter are no delimiter, at every
// length up to a few vector widths: a scan that tests several bytes at
// once in one register must not take them for it (nor the byte after a
// delimiter, where a borrow between bytes would show).
TEST(RangesTest, OneByteDelimiterAmongNearBytes) {
  for (const char delim : {',', '\0', '\x80', '\xFF'}) {
    for (int bit = 0; bit < 8; ++bit) {
      const auto near = static_cast<char>(delim ^ (1 << bit));
      for (std::size_t len = 1; len <= 70; ++len) {
        std::string s(len, near);
        s[len / 2] = delim;
        const stringlib_test::ExactBlock block(s);
        const std::string_view d(&delim, 1);
        SCOPED_TRACE(Quote(s) + " at " + Quote(d));
        stringlib_test::ExpectTokensAgree(block.view(), d);
        stringlib_test::ExpectPositionsAgree(block.view(), d);
      }
    }
  }
}

// The occurrences of `c` in `s` and the fields between them, byte by byte.
Ints BytePositions(std::string_view s, char c) {
  Ints out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == c) out.push_back(static_cast<std::int32_t>(i + 1));
  }
  return out;
}

Fields ByteFields(std::string_view s, char c) {
  Fields out;
  if (s.empty()) return out;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != c) continue;
    out.emplace_back(s.substr(begin, i - begin));
    begin = i + 1;
  }
  out.emplace_back(s.substr(begin));
  return out;
}

// A one-byte pattern's first occurrence at every place of short strings
// (in their first sixteen bytes, just past them, last), alone, followed by
// more, or absent, wherever the string lies in memory and with nothing
// readable past its end; then first occurrences far into long strings,
// followed by more than one batch of them.
TEST(RangesTest, FirstOneByteOccurrenceAnywhere) {
  struct Case {
    std::string name;
    std::string s;
  };
  std::vector<Case> cases;
  for (const char filler : {'x', '\xA8'}) {  // '\xA8' is one bit from '('
    for (std::size_t len = 0; len <= 80; ++len) {
      const std::string plain(len, filler);
      cases.push_back({"none, length " + std::to_string(len), plain});
      for (std::size_t at = 0; at < len; ++at) {
        std::string one = plain;
        one[at] = '(';
        cases.push_back(
            {"one at " + std::to_string(at) + " of " + std::to_string(len),
             one});
        std::string more = one;
        for (std::size_t i = at; i < len; i += 3) more[i] = '(';
        more[len - 1] = '(';
        cases.push_back(
            {"more from " + std::to_string(at) + " of " + std::to_string(len),
             more});
      }
    }
  }
  for (const std::size_t first : {std::size_t{70'000}, std::size_t{131'071}}) {
    std::string s(first, 'x');
    s.append(200, '(');
    s.append(1000, 'y');
    s.push_back('(');
    cases.push_back({"first at " + std::to_string(first), s});
  }
  for (const Case& c : cases) {
    for (std::size_t misalign = 0; misalign < 3; ++misalign) {
      SCOPED_TRACE(c.name + ", misaligned by " + std::to_string(misalign));
      const stringlib_test::ExactBlock block(c.s, misalign * 7);
      EXPECT_EQ(PositionList(block.view(), "("), BytePositions(c.s, '('));
      EXPECT_EQ(TokenList(block.view(), "("), ByteFields(c.s, '('));
    }
  }
}

// A million fields, and a million occurrences of self-overlapping and
// adversarial patterns: reading them all one by one must stay linear
// (TokenStr or LeftPosStr for each N would take hours here).
TEST(RangesTest, LinearOverManyElements) {
  constexpr std::size_t kFields = 1000000;
  const std::string csv = Repeat("field,", kFields - 1) + "last";
  std::size_t count = 0;
  std::size_t bytes = 0;
  for (const std::string_view f : stringlib::Tokens(csv, ",")) {
    ++count;
    bytes += f.size();
  }
  EXPECT_EQ(count, kFields);
  EXPECT_EQ(bytes, 5 * (kFields - 1) + 4);

  const std::string run(std::size_t{4} << 20, 'a');
  std::int64_t n = 0;
  std::int32_t last = 0;
  for (const std::int32_t p : stringlib::Positions(run, "aa")) {
    ++n;
    last = p;
  }
  EXPECT_EQ(n, stringlib::CountStr(run, "aa"));
  EXPECT_EQ(last, Pos32(run.size()) - 1);

  // Candidates everywhere, occurrences every 41 bytes: each batch of the
  // range starts a fresh scan, which must not restart quadratic work.
  const std::string needle = std::string(20, 'a') + "b";
  const std::string hay = Repeat(std::string(20, 'a') + needle, 100000);
  n = 0;
  for (const std::int32_t p : stringlib::Positions(hay, needle)) {
    ++n;
    ASSERT_EQ(p, Pos32(41 * (static_cast<std::size_t>(n) - 1) + 21));
  }
  EXPECT_EQ(n, 100000);
}

TEST(InPlaceTest, ReplaceAllReturnsTheCountAndTheResult) {
  const struct {
    std::string s;
    std::string sub;
    std::string new_sub;
    std::int32_t count;
    std::string expected;
  } kCases[] = {
      {kC, "#%", "-", 9, "B-i-g h-a-i-r-y m-a-m-a"},
      {kC, "#%", "", 9, "Big hairy mama"},
      {kC, "#%", "%#", 9, "B%#i%#g h%#a%#i%#r%#y m%#a%#m%#a"},
      {kD, "og", "ike", 2, "====The like is in the dike===="},
      {"aaa", "aa", "b", 1, "ba"},
      {"ab", "a", "aa", 1, "aab"},
      {"abc", "abc", "", 1, ""},
      {kA, "", "x", 0, kA},
      {kA, "yu", "x", 0, kA},
      {"", "a", "b", 0, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("ReplaceAllInPlace(" + Quote(c.s) + ", " + Quote(c.sub) +
                 ", " + Quote(c.new_sub) + ")");
    std::string s = c.s;
    EXPECT_EQ(stringlib::ReplaceAllInPlace(s, c.sub, c.new_sub), c.count);
    EXPECT_EQ(s, c.expected);
  }
  std::string s = "aabb";
  EXPECT_EQ(stringlib::StripAllInPlace(s, "ab"), 1);
  EXPECT_EQ(s, "ab");
}

// Sub and NewSub may view the string being rewritten; the result is that
// of the pure routine on the original bytes.
TEST(InPlaceTest, PatternsMayViewTheStringItself) {
  const std::string kSubjects[] = {
      "abab",         "abcabcab", kC, kD, Repeat("xy-", 700) + "xy",
      "aaaaaaaaaaaa", "a",
  };
  for (const std::string& original : kSubjects) {
    for (std::size_t from = 0; from < original.size(); from += 3) {
      for (std::size_t len = 1; from + len <= original.size() && len <= 5;
           len += 2) {
        SCOPED_TRACE(Quote(original) + " viewing " + std::to_string(from) +
                     "+" + std::to_string(len));
        const std::string piece = original.substr(from, len);
        {
          std::string s = original;
          const std::string_view sub = std::string_view(s).substr(from, len);
          const std::int32_t n = stringlib::ReplaceAllInPlace(s, sub, "#");
          EXPECT_EQ(s, stringlib::ReplaceAllStr(original, piece, "#"));
          EXPECT_EQ(n, stringlib::CountStr(original, piece));
        }
        {
          std::string s = original;
          const std::string_view with = std::string_view(s).substr(from, len);
          stringlib::ReplaceAllInPlace(s, "a", with);
          EXPECT_EQ(s, stringlib::ReplaceAllStr(original, "a", piece));
        }
        {
          std::string s = original;
          const std::string_view view = std::string_view(s).substr(from, len);
          stringlib::StripAllInPlace(s, view);
          EXPECT_EQ(s, stringlib::StripAllStr(original, piece));
        }
        {
          std::string s = original;
          const std::string_view view = std::string_view(s).substr(from, len);
          stringlib::TrimLeftInPlace(s, view, 0);
          EXPECT_EQ(s, stringlib::TrimLeftStr(original, piece, 0));
          s = original;
          const std::string_view view2 = std::string_view(s).substr(from, len);
          stringlib::TrimRightInPlace(s, view2, 0);
          EXPECT_EQ(s, stringlib::TrimRightStr(original, piece, 0));
        }
      }
    }
  }
}

// Large inputs through each path: removal and same-length replacement in
// place, growth into one new buffer.
TEST(InPlaceTest, LargeInputs) {
  const std::string text = Repeat("x#%", 3000000);
  std::string s = text;
  EXPECT_EQ(stringlib::ReplaceAllInPlace(s, "#%", "-"), 3000000);
  EXPECT_EQ(s, Repeat("x-", 3000000));
  s = text;
  EXPECT_EQ(stringlib::ReplaceAllInPlace(s, "#%", "%#"), 3000000);
  EXPECT_EQ(s, Repeat("x%#", 3000000));
  s = text;
  EXPECT_EQ(stringlib::ReplaceAllInPlace(s, "x", "0123456789"), 3000000);
  EXPECT_EQ(s, Repeat("0123456789#%", 3000000));
  s = std::string(5000001, 'a');
  EXPECT_EQ(stringlib::StripAllInPlace(s, "aa"), 2500000);
  EXPECT_EQ(s, "a");
  s = std::string(10000000, '=') + "x" + std::string(10000000, '=');
  stringlib::TrimLeftInPlace(s, "==", 0);
  stringlib::TrimRightInPlace(s, "=", 9999999);
  EXPECT_EQ(s, "x=");
  s = std::string(10000000, 'q');
  stringlib::ConvToUpperInPlace(s, 2, kMaxInt);
  EXPECT_EQ(s, "q" + std::string(9999999, 'Q'));
  stringlib::ConvToLowerInPlace(s, kMinInt, kMaxInt);
  EXPECT_EQ(s, std::string(10000000, 'q'));
}

// A shrinking replacement moves every stretch between occurrences down
// over bytes it has not yet read: stretches of every length across the
// short-move (up to 32 bytes) and long-move paths, each moved by every
// distance from one byte to more than its own length, so that source and
// destination overlap by every amount. AddressSanitizer checks the moves
// themselves (memcpy of overlapping ranges is reported there).
TEST(InPlaceTest, OverlappingMovesOfEverySize) {
  for (std::size_t gap = 0; gap <= 80; ++gap) {
    for (std::size_t drop = 1; drop <= 40; drop += drop < 8 ? 1 : 7) {
      const std::string sub = std::string(drop, '#') + "|";
      std::string s;
      for (int k = 0; k < 3; ++k) {
        for (std::size_t i = 0; i < gap; ++i) {
          s += static_cast<char>('a' + (i + static_cast<std::size_t>(k)) % 26);
        }
        s += sub;
      }
      s += "tail";
      SCOPED_TRACE("gap " + std::to_string(gap) + ", drop " +
                   std::to_string(drop));
      const std::string want_strip = stringlib::StripAllStr(s, sub);
      const std::string want_replace = stringlib::ReplaceAllStr(s, sub, "=");
      std::string strip = s;
      EXPECT_EQ(stringlib::StripAllInPlace(strip, sub), 3);
      EXPECT_EQ(strip, want_strip);
      std::string replace = s;
      EXPECT_EQ(stringlib::ReplaceAllInPlace(replace, sub, "="), 3);
      EXPECT_EQ(replace, want_replace);
    }
  }
}

// An empty string converts to itself whatever the range, and no byte of
// its spare capacity is written (the spare bytes are read through data()
// to see that; they belong to the string's own allocation).
TEST(InPlaceTest, CaseOfAnEmptyStringWithSpareCapacity) {
  for (const bool upper : {true, false}) {
    std::string s(64, upper ? 'a' : 'A');
    s.clear();
    ASSERT_GE(s.capacity(), 64U);
    if (upper) {
      stringlib::ConvToUpperInPlace(s, 1, 64);
      stringlib::ConvToUpperInPlace(s, kMinInt, kMaxInt);
    } else {
      stringlib::ConvToLowerInPlace(s, 1, 64);
      stringlib::ConvToLowerInPlace(s, kMinInt, kMaxInt);
    }
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.data()[0], '\0');
    EXPECT_EQ(std::string_view(s.data() + 1, 63),
              std::string(63, upper ? 'a' : 'A'));
  }
}

// A result beyond 2147483647 bytes is refused before anything changes.
TEST(InPlaceTest, RefusesResultsBeyondTheLimit) {
  const std::string original(1000000, 'a');
  std::string s = original;
  EXPECT_THROW(stringlib::ReplaceAllInPlace(s, "a", std::string(3000, 'b')),
               std::length_error);
  EXPECT_EQ(s, original);
  // The same through the path for patterns that view the string.
  const std::string_view sub = std::string_view(s).substr(0, 1);
  EXPECT_THROW(stringlib::ReplaceAllInPlace(s, sub, std::string(4295, 'b')),
               std::length_error);
  EXPECT_EQ(s, original);
}

}  // namespace
