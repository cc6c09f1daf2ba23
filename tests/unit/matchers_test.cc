// SPDX-License-Identifier: MIT
// Tests of the byte-set routines (LeftPosChr, RightPosChr, CountChr,
// StripAllChr, TrimLeftChr, TrimRightChr, TokensChr), the routines that
// ignore ASCII case (LeftPosStrNoCase, RightPosStrNoCase, CountStrNoCase,
// ReplaceAllStrNoCase, EqualStrNoCase), RightPositions, and the many-pair
// ReplaceAllStr.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "gtest/gtest.h"
#include "stringlib/stringlib.h"
#include "tests/support/test_support.h"

#if defined(__cpp_lib_ranges)
#include <ranges>
#endif

namespace {

using namespace std::string_literals;
using stringlib_test::kA;
using stringlib_test::kMaxInt;
using stringlib_test::kMinInt;
using stringlib_test::Quote;
using stringlib_test::Repeat;

std::string AllBytes() {
  std::string a;
  for (int b = 0; b < 256; ++b) a += static_cast<char>(b);
  return a;
}

// Every byte except those of `but`.
std::string AllBytesBut(std::string_view but) {
  std::string a;
  for (int b = 0; b < 256; ++b) {
    if (but.find(static_cast<char>(b)) == std::string_view::npos) {
      a += static_cast<char>(b);
    }
  }
  return a;
}

template <class Range>
std::vector<std::string> Fields(const Range& r) {
  std::vector<std::string> out;
  for (const std::string_view f : r) out.emplace_back(f);
  return out;
}

template <class Range>
std::vector<std::int32_t> Ints(const Range& r) {
  std::vector<std::int32_t> out;
  for (const std::int32_t p : r) out.push_back(p);
  return out;
}

// ---------------------------------------------------------------------------
// Byte sets
// ---------------------------------------------------------------------------

struct ChrCase {
  std::string s;
  std::string chars;
  std::int32_t n;
  std::int32_t left;   // LeftPosChr(s, chars, n)
  std::int32_t right;  // RightPosChr(s, chars, n)
};

TEST(ByteSetTest, LeftAndRightPosChr) {
  // Long subjects: the set's bytes past the vectors' widths and at the
  // very ends.
  const std::string long_a = std::string(100, 'a') + "," + std::string(40, 'a');
  const std::string zeros = "x\0y\0\0z"s;
  const ChrCase kCases[] = {
      {"key = value; next", "=;", 1, 5, 12},
      {"key = value; next", "=;", 2, 12, 5},
      {"key = value; next", "=;", 3, 0, 0},
      {"key = value; next", ";=;=", 1, 5, 12},  // repetitions mean nothing
      {"abc", "", 1, 0, 0},                     // an empty set: nowhere
      {"", "abc", 1, 0, 0},
      {"abc", "abc", 0, 0, 0},
      {"abc", "abc", -1, 0, 0},
      {"abc", "abc", kMinInt, 0, 0},
      {"abc", "abc", kMaxInt, 0, 0},
      {"abc", "abc", 3, 3, 1},
      {"abc", AllBytes(), 2, 2, 2},
      {"abc", AllBytesBut("b"), 2, 3, 1},
      {zeros, "\0"s, 1, 2, 5},
      {zeros, "\0"s, 3, 5, 2},
      {zeros, "\0z"s, 4, 6, 2},
      {long_a, ",", 1, 101, 101},
      {long_a, ",", 2, 0, 0},
      {long_a, "a", 140, 141, 1},
      {long_a, "a,", 141, 141, 1},
      {"\xff\x80\x7f", "\x80", 1, 2, 2},
      {"aA", "A", 1, 2, 2},  // exact bytes: no case folding
  };
  for (const ChrCase& c : kCases) {
    SCOPED_TRACE(Quote(c.s) + ", " + Quote(c.chars) + ", " +
                 std::to_string(c.n));
    EXPECT_EQ(stringlib::LeftPosChr(c.s, c.chars, c.n), c.left);
    EXPECT_EQ(stringlib::RightPosChr(c.s, c.chars, c.n), c.right);
  }
}

struct SetCase {
  std::string s;
  std::string chars;
  std::int32_t count;
  std::string stripped;
  std::string trim_left;
  std::string trim_right;
};

TEST(ByteSetTest, CountStripAndTrim) {
  const std::string ws = " \t\r\n\v\f";
  const std::string long_ws = Repeat(" \t", 40) + "x y" + Repeat("\r\n", 40);
  const SetCase kCases[] = {
      {" \t\r\n x y \v\f", ws, 9, "xy", "x y \v\f", " \t\r\n x y"},
      {"    ", " ", 4, "", "", ""},
      {"abc", "", 0, "abc", "abc", "abc"},
      {"", " ", 0, "", "", ""},
      {"abc", AllBytes(), 3, "", "", ""},
      {"abc", AllBytesBut("b"), 2, "b", "bc", "ab"},
      {"(555) 123-4567", "() -", 4, "5551234567", "555) 123-4567",
       "(555) 123-4567"},
      {"\0a\0b\0"s, "\0"s, 3, "ab", "a\0b\0"s, "\0a\0b"s},
      {"\0a\0b\0"s, "", 0, "\0a\0b\0"s, "\0a\0b\0"s, "\0a\0b\0"s},
      {long_ws, ws, 161, "xy", "x y" + Repeat("\r\n", 40),
       Repeat(" \t", 40) + "x y"},
      {"Yucky Yuppie Yuccas", "aeiou", 6, "Ycky Ypp Yccs",
       "Yucky Yuppie Yuccas", "Yucky Yuppie Yuccas"},
      {"aAaA", "a", 2, "AA", "AaA", "aAaA"},
  };
  for (const SetCase& c : kCases) {
    SCOPED_TRACE(Quote(c.s) + ", " + Quote(c.chars));
    EXPECT_EQ(stringlib::CountChr(c.s, c.chars), c.count);
    EXPECT_EQ(stringlib::StripAllChr(c.s, c.chars), c.stripped);
    EXPECT_EQ(stringlib::TrimLeftChr(c.s, c.chars), c.trim_left);
    EXPECT_EQ(stringlib::TrimRightChr(c.s, c.chars), c.trim_right);
  }
}

TEST(ByteSetTest, TokensChr) {
  struct Case {
    std::string s;
    std::string chars;
    std::vector<std::string> fields;
  };
  const Case kCases[] = {
      {"a b\tc", " \t", {"a", "b", "c"}},
      {"a  b", " ", {"a", "", "b"}},
      {" x ", " ", {"", "x", ""}},
      {",", ",", {"", ""}},
      {"abc", "", {"abc"}},
      {"", ",", {}},
      {"", "", {}},
      {"abc", AllBytes(), {"", "", "", ""}},
      {"a\0b"s, "\0"s, {"a", "b"}},
      {"a;b,c;", ",;", {"a", "b", "c", ""}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(Quote(c.s) + ", " + Quote(c.chars));
    EXPECT_EQ(Fields(stringlib::TokensChr(c.s, c.chars)), c.fields);
    EXPECT_EQ(stringlib::TokensChr(c.s, c.chars).empty(), c.fields.empty());
    // Made from temporaries, the range keeps them.
    EXPECT_EQ(Fields(stringlib::TokensChr(std::string(c.s), c.chars)),
              c.fields);
    EXPECT_EQ(Fields(stringlib::TokensChr(c.s, std::string(c.chars))),
              c.fields);
  }
  // Many fields: more than one batch of the range's look-ahead.
  const std::string csv = Repeat("ab,c;", 1000);
  const std::vector<std::string> fields =
      Fields(stringlib::TokensChr(csv, ",;"));
  ASSERT_EQ(fields.size(), 2001u);
  for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
    ASSERT_EQ(fields[i], i % 2 == 0 ? "ab" : "c") << i;
  }
  EXPECT_EQ(fields.back(), "");
  // Elements view S.
  const std::string line = "k=v";
  const std::string_view first = *stringlib::TokensChr(line, "=").begin();
  EXPECT_EQ(first.data(), line.data());
}

// Bytes from `first` to `last`, in order.
std::string ByteRange(int first, int last) {
  std::string a;
  for (int b = first; b <= last; ++b) a += static_cast<char>(b);
  return a;
}

// The sets each scan is tried with: each size the scans treat apart (one
// byte; two and three, compared one by one; four to eight; more), ranges
// (every byte between two ends), bytes from 0x80 up and the zero byte,
// repeated bytes (also past the eighth byte listed), and sets whose bytes
// all differ in their low four bits, with and without bytes from 0x80 up
// and the zero byte (",.;", "#@^|", the whitespace, "\x90!2",
// "\0\x81B\xf3", "\0;A"), next to sets where two bytes share them
// ("\0\x7f\x80", "aeiou", "\x90\xa0\xb0\xc0").
std::vector<std::string> ScanSets() {
  return {
      "#@^|",
      "\x90!2",
      "\0\x81\x42\xf3"s,
      "\0;A"s,
      ",",
      "\x80",
      "\0"s,
      "aa",  // one byte, repeated
      "ab",  // a range of two
      "a\xff",
      ",.;",
      ",,.",
      "\0\x7f\x80"s,
      "{|}~",
      "aeiu",
      "\x90\xa0\xb0\xc0",
      "aeiou",
      " \t\n\v\f\r",
      "acegikmo",
      "acegikmoq",
      "acegikmoa",    // eight bytes by key, then one of them again
      ",,,,,,,,,,.",  // two bytes, listed eleven times
      "\0\0\0\0\0\0\0\0\0\0a"s,
      "\0\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff"s,
      "0123456789",
      ByteRange(0x78, 0x87),  // across 0x80
      ByteRange(0x00, 0x0F),
      ByteRange(0xF0, 0xFF),
      ByteRange(0x01, 0xFF),  // a range of 255
      ByteRange(0x00, 0xFE),
      AllBytesBut("x"),
      AllBytes(),
  };
}

bool InSet(std::string_view chars, char c) {
  return chars.find(c) != std::string_view::npos;
}

// The subjects each set is tried on: its bytes planted at the ends and on
// both sides of every vector width's boundaries among bytes outside it,
// runs of its bytes at either end, all in lengths around those widths.
std::vector<std::string> ScanSubjects(std::string_view chars) {
  char outside = 'x';
  for (const char c : std::string_view("x#\x01\xfe\x7f")) {
    if (!InSet(chars, c)) {
      outside = c;
      break;
    }
  }
  std::vector<std::string> subjects;
  std::size_t next = 0;
  const auto member = [&] { return chars[next++ % chars.size()]; };
  for (const std::size_t n :
       {0u,  1u,  2u,   5u,   15u,  16u,  17u,  31u,  32u,  33u,  47u,  63u,
        64u, 65u, 100u, 127u, 128u, 129u, 130u, 200u, 255u, 256u, 257u, 300u}) {
    subjects.emplace_back(n, outside);
    std::string planted(n, outside);
    for (const std::size_t at :
         {0u, 1u, 15u, 16u, 31u, 32u, 33u, 63u, 64u, 96u, 127u, 128u, 129u}) {
      if (at < n) planted[at] = member();
      if (at < n) planted[n - 1 - at] = member();
    }
    subjects.push_back(planted);
    for (const std::size_t rest : {0u, 1u, 3u}) {
      if (rest > n) continue;
      std::string run;
      for (std::size_t i = 0; i < n - rest; ++i) run += member();
      subjects.push_back(run + std::string(rest, outside));
      subjects.push_back(std::string(rest, outside) + run);
    }
  }
  // Every byte, up and down, and runs of bytes around 0x80: each byte
  // outside the set beside those that share its low or high four bits.
  const std::string all = AllBytes();
  subjects.push_back(all);
  subjects.emplace_back(all.rbegin(), all.rend());
  subjects.push_back(all.substr(0x70, 24));
  subjects.push_back(all.substr(0x60, 40));
  return subjects;
}

// Every scan, with every set, against a plain reading of each byte; each
// subject also at offsets from a vector's alignment.
TEST(ByteSetTest, EverySetSizeAtEveryLength) {
  for (const std::string& chars : ScanSets()) {
    for (const std::string& subject : ScanSubjects(chars)) {
      for (const std::size_t offset : {0u, 1u, 7u, 17u, 31u}) {
        const std::string buffer = std::string(offset, '.') + subject;
        const std::string_view s = std::string_view(buffer).substr(offset);
        SCOPED_TRACE(Quote(chars) + " in " + Quote(s) + " at offset " +
                     std::to_string(offset));
        std::vector<std::int32_t> at;  // the positions of the set's bytes
        std::string kept;
        for (std::size_t i = 0; i < s.size(); ++i) {
          if (InSet(chars, s[i])) {
            at.push_back(static_cast<std::int32_t>(i + 1));
          } else {
            kept += s[i];
          }
        }
        const auto count = static_cast<std::int32_t>(at.size());
        ASSERT_EQ(stringlib::CountChr(s, chars), count);
        for (const std::int32_t n : {1, 2, 3, count - 1, count, count + 1}) {
          if (n < 1) continue;
          const std::size_t k = static_cast<std::size_t>(n);
          ASSERT_EQ(stringlib::LeftPosChr(s, chars, n),
                    n <= count ? at[k - 1] : 0)
              << n;
          ASSERT_EQ(stringlib::RightPosChr(s, chars, n),
                    n <= count ? at[at.size() - k] : 0)
              << n;
        }
        std::size_t lead = 0;
        while (lead < s.size() && InSet(chars, s[lead])) ++lead;
        std::size_t trail = 0;
        while (trail < s.size() && InSet(chars, s[s.size() - 1 - trail])) {
          ++trail;
        }
        ASSERT_EQ(stringlib::TrimLeftChr(s, chars), s.substr(lead));
        ASSERT_EQ(stringlib::TrimRightChr(s, chars),
                  s.substr(0, s.size() - trail));
        ASSERT_EQ(stringlib::StripAllChr(s, chars), kept);
        std::vector<std::string> fields;
        if (!s.empty()) {
          std::size_t from = 0;
          for (const std::int32_t p : at) {
            const auto end = static_cast<std::size_t>(p - 1);
            fields.emplace_back(s.substr(from, end - from));
            from = end + 1;
          }
          fields.emplace_back(s.substr(from));
        }
        ASSERT_EQ(Fields(stringlib::TokensChr(s, chars)), fields);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Ignoring ASCII case
// ---------------------------------------------------------------------------

struct NoCaseCase {
  std::string s;
  std::string sub;
  std::int32_t n;
  std::int32_t left;
  std::int32_t right;
};

TEST(NoCaseTest, LeftAndRightPos) {
  const std::string mixed = "Yucky YUPPIE yuccas";
  const NoCaseCase kCases[] = {
      {mixed, "yu", 1, 1, 14},
      {mixed, "yu", 2, 7, 7},
      {mixed, "YU", 3, 14, 1},
      {mixed, "yU", 4, 0, 0},
      {mixed, "", 1, 0, 0},
      {mixed, "yu", 0, 0, 0},
      {mixed, "yu", kMinInt, 0, 0},
      {"AaAa", "aa", 2, 3, 1},
      {"aAa", "AA", 1, 1, 2},
      // The bytes next to the letters do not fold: '@' is not '`', '['
      // is not '{'.
      {"@[`{", "`", 1, 3, 3},
      {"@[`{", "@", 1, 1, 1},
      {"a[b", "{", 1, 0, 0},
      {"A@", "a`", 1, 0, 0},
      {"Z[", "z{", 1, 0, 0},
      // Neither do 0xC0..0xDF and 0xE0..0xFF.
      {"\xc9t\xe9", "\xe9", 1, 3, 3},
      {"\xc0\xdf", "\xe0", 1, 0, 0},
      {"\xc0\xdf", "\xff", 1, 0, 0},
      {"x\0X\0"s, "X\0"s, 2, 3, 1},
      {"\0"s, "\0"s, 1, 1, 1},
      {"abc", "ABCD", 1, 0, 0},
      {std::string(100, 'a') + "B", std::string(50, 'A') + "b", 1, 51, 51},
  };
  for (const NoCaseCase& c : kCases) {
    SCOPED_TRACE(Quote(c.s) + ", " + Quote(c.sub) + ", " + std::to_string(c.n));
    EXPECT_EQ(stringlib::LeftPosStrNoCase(c.s, c.sub, c.n), c.left);
    EXPECT_EQ(stringlib::RightPosStrNoCase(c.s, c.sub, c.n), c.right);
  }
  EXPECT_EQ(stringlib::LeftPosStrNoCase(mixed, "YUPPIE"), 7);
  EXPECT_EQ(stringlib::RightPosStrNoCase(mixed, "y"), 14);
}

TEST(NoCaseTest, CountReplaceAndEqual) {
  struct Case {
    std::string s;
    std::string sub;
    std::string new_sub;
    std::int32_t count;
    std::string replaced;
  };
  const Case kCases[] = {
      {"The cat, THE hat, the bat", "the", "a", 3, "a cat, a hat, a bat"},
      {"Select * FROM t; select 1", "SELECT", "GET", 2, "GET * FROM t; GET 1"},
      {"aAa", "AA", "b", 1, "ba"},
      {"@@``", "`", "-", 2, "@@--"},
      {"[{", "[", "(", 1, "({"},
      {"\xc0\xe0", "\xe0", "e", 1,
       "\xc0"
       "e"},
      {"abc", "", "x", 0, "abc"},
      // NewSub is put in as given, and never searched again.
      {"aA", "a", "AA", 2, "AAAA"},
      {"xYz", "y", "Y", 1, "xYz"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(Quote(c.s) + ", " + Quote(c.sub));
    EXPECT_EQ(stringlib::CountStrNoCase(c.s, c.sub), c.count);
    EXPECT_EQ(stringlib::ReplaceAllStrNoCase(c.s, c.sub, c.new_sub),
              c.replaced);
  }
  struct EqualCase {
    std::string a;
    std::string b;
    bool equal;
  };
  const EqualCase kEqual[] = {
      {"Content-Length", "content-length", true},
      {"", "", true},
      {"a", "", false},
      {"a", "ab", false},
      {"@", "`", false},
      {"[", "{", false},
      {"]", "}", false},
      {"\xc0", "\xe0", false},
      {"\xdf", "\xff", false},
      {"\0A"s, "\0a"s, true},
      {Repeat("aB", 100) + "@", Repeat("Ab", 100) + "`", false},
      {Repeat("aB", 100) + "z", Repeat("Ab", 100) + "Z", true},
      // Whole vectors of the bytes next to the letters, and of 0xC0-0xDF.
      {std::string(64, '['), std::string(64, '{'), false},
      {std::string(64, '@'), std::string(64, '`'), false},
      {std::string(64, ']'), std::string(64, '}'), false},
      {std::string(64, '\xc0'), std::string(64, '\xe0'), false},
      {std::string(64, '\xdf'), std::string(64, '\xff'), false},
      {std::string(64, 'Z'), std::string(64, 'z'), true},
      {std::string(64, 'A'), std::string(64, 'a'), true},
  };
  for (const EqualCase& c : kEqual) {
    SCOPED_TRACE(Quote(c.a) + " vs " + Quote(c.b));
    EXPECT_EQ(stringlib::EqualStrNoCase(c.a, c.b), c.equal);
    EXPECT_EQ(stringlib::EqualStrNoCase(c.b, c.a), c.equal);
  }
  // Every pair of bytes: equal exactly when both are the same letter, or
  // the same byte.
  for (int x = 0; x < 256; ++x) {
    for (int y = 0; y < 256; ++y) {
      const std::string a(1, static_cast<char>(x));
      const std::string b(1, static_cast<char>(y));
      const bool letters =
          ((x | 0x20) >= 'a' && (x | 0x20) <= 'z') && (x | 0x20) == (y | 0x20);
      ASSERT_EQ(stringlib::EqualStrNoCase(a, b), x == y || letters)
          << x << " " << y;
    }
  }
}

// ---------------------------------------------------------------------------
// From the right
// ---------------------------------------------------------------------------

TEST(RightPositionsTest, Elements) {
  struct Case {
    std::string s;
    std::string sub;
    std::vector<std::int32_t> at;
  };
  const Case kCases[] = {
      {kA, "Yu", {14, 7, 1}},
      {"aaaaa", "aa", {4, 2}},
      {"aaa", "aa", {2}},
      {"abc", "", {}},
      {"", "a", {}},
      {"ab", "abc", {}},
      {"a,b,,c", ",", {5, 4, 2}},
      {"x\0\0x"s, "\0"s, {3, 2}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(Quote(c.s) + ", " + Quote(c.sub));
    EXPECT_EQ(Ints(stringlib::RightPositions(c.s, c.sub)), c.at);
    EXPECT_EQ(Ints(stringlib::RightPositions(std::string(c.s), c.sub)), c.at);
    EXPECT_EQ(stringlib::RightPositions(c.s, c.sub).empty(), c.at.empty());
  }
  // Many occurrences: more than one batch, each element RightPosStr's.
  for (const std::string& sub : {"ab"s, "b"s, "abab"s}) {
    const std::string s = Repeat("ab", 500) + "a";
    const std::vector<std::int32_t> at =
        Ints(stringlib::RightPositions(s, sub));
    ASSERT_FALSE(at.empty());
    for (std::size_t i = 0; i < at.size(); ++i) {
      ASSERT_EQ(at[i], stringlib::RightPosStr(s, sub,
                                              static_cast<std::int32_t>(i + 1)))
          << sub << " " << i;
    }
    EXPECT_EQ(stringlib::RightPosStr(s, sub,
                                     static_cast<std::int32_t>(at.size() + 1)),
              0);
  }
}

#if defined(__cpp_lib_ranges)
TEST(RightPositionsTest, RangeConcepts) {
  static_assert(std::ranges::forward_range<stringlib::RightPositionRange>);
  static_assert(std::ranges::borrowed_range<stringlib::RightPositionRange>);
  static_assert(std::ranges::view<stringlib::TokenChrRange>);
  static_assert(std::ranges::borrowed_range<stringlib::TokenChrRange>);
  static_assert(!std::ranges::borrowed_range<stringlib::OwningTokenChrRange>);
  static_assert(
      !std::ranges::borrowed_range<stringlib::OwningRightPositionRange>);
  // A temporary owning range gives std::ranges::dangling, not an iterator.
  using Found = decltype(std::ranges::find(
      stringlib::TokensChr(std::string("a,b"), ","), std::string_view("b")));
  static_assert(std::is_same_v<Found, std::ranges::dangling>);
  auto firsts = stringlib::RightPositions(kA, "Yu") | std::views::take(2);
  EXPECT_EQ(std::ranges::distance(firsts), 2);
}
#endif

// ---------------------------------------------------------------------------
// Many replacements in one pass
// ---------------------------------------------------------------------------

TEST(ManyReplacementsTest, TheRule) {
  using Pairs = std::vector<stringlib::Replacement>;
  struct Case {
    std::string s;
    Pairs pairs;
    std::string expected;
  };
  const Case kCases[] = {
      // The longest Sub that starts at a position wins, in any order.
      {"abcab", {{"a", "1"}, {"ab", "2"}, {"abc", "3"}}, "32"},
      {"abcab", {{"abc", "3"}, {"ab", "2"}, {"a", "1"}}, "32"},
      {"abcab", {{"ab", "2"}, {"abc", "3"}, {"a", "1"}}, "32"},
      {"aababc", {{"a", "1"}, {"ab", "2"}, {"abc", "3"}}, "123"},
      // The leftmost start wins over a longer Sub that starts later.
      {"xabc", {{"xa", "1"}, {"abc", "2"}}, "1bc"},
      // Equal Subs: the first listed.
      {"aaaa", {{"a", "1"}, {"a", "2"}}, "1111"},
      {"aaaa", {{"a", "2"}, {"a", "1"}}, "2222"},
      // Replaced text is not searched again: a swap, a NewSub that holds
      // a Sub.
      {"ab", {{"a", "b"}, {"b", "a"}}, "ba"},
      {"a&b", {{"&", "&amp;"}, {"amp", "X"}}, "a&amp;b"},
      {"aa", {{"a", "aa"}, {"aa", "a"}}, "a"},
      // Empty Subs never match; no pairs give S.
      {"abc", {{"", "x"}, {"b", "B"}}, "aBc"},
      {"abc", {{"", "x"}}, "abc"},
      {"abc", {}, "abc"},
      {"", {{"a", "b"}, {"c", "d"}}, ""},
      {"abc", {{"b", ""}, {"c", ""}}, "a"},
      // Zero bytes and bytes 0x80..0xFF are bytes like any other.
      {"a\0b\xff"s, {{std::string_view("\0", 1), "0"}, {"\xff", "F"}}, "a0bF"},
      // Pairs whose Subs share beginnings, and runs of overlaps.
      {"aaaaab", {{"aa", "X"}, {"aaab", "Y"}}, "XY"},
      {"abababa", {{"aba", "X"}, {"bab", "Y"}}, "XYa"},
      {"cat chases dog", {{"cat", "dog"}, {"dog", "cat"}}, "dog chases cat"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(Quote(c.s));
    EXPECT_EQ(stringlib::ReplaceAllStr(c.s, c.pairs), c.expected);
  }
  // The braced-list form.
  EXPECT_EQ(stringlib::ReplaceAllStr("a<b & \"c\" 'd'", {{"&", "&amp;"},
                                                         {"<", "&lt;"},
                                                         {">", "&gt;"},
                                                         {"\"", "&quot;"},
                                                         {"'", "&#39;"}}),
            "a&lt;b &amp; &quot;c&quot; &#39;d&#39;");
  EXPECT_EQ(stringlib::ReplaceAllStr("abc", {}), "abc");
}

// Every Sub one byte (the set scan with a table from byte to NewSub):
// the same rule, and results that need more than one batch of offsets.
TEST(ManyReplacementsTest, OneByteSubs) {
  using Pairs = std::vector<stringlib::Replacement>;
  struct Case {
    std::string s;
    Pairs pairs;
    std::string expected;
  };
  const Pairs html = {{"&", "&amp;"},
                      {"<", "&lt;"},
                      {">", "&gt;"},
                      {"\"", "&quot;"},
                      {"'", "&#39;"}};
  const Case kCases[] = {
      {"<a href='x'>&</a>", html, "&lt;a href=&#39;x&#39;&gt;&amp;&lt;/a&gt;"},
      {"no markup at all", html, "no markup at all"},
      {"&&&", html, "&amp;&amp;&amp;"},
      // Equal Subs: the first listed, also past an empty Sub.
      {"abab", {{"", "E"}, {"b", "1"}, {"a", "2"}, {"b", "3"}}, "2121"},
      {"abab", {{"b", ""}, {"a", "A"}, {"b", "B"}, {"a", ""}}, "AA"},
      // A NewSub that holds Subs is not searched again.
      {"a<b", {{"<", "<<a"}, {"a", "<"}}, "<<<ab"},
      // Zero bytes, 0xFF, and the last byte of S.
      {"\0x\xff\0"s, {{std::string_view("\0", 1), "0"}, {"\xff", ""}}, "0x0"},
      // Runs of matches longer than one batch of offsets (256).
      {Repeat("<", 300), html, Repeat("&lt;", 300)},
      {Repeat("a<>", 700), html, Repeat("a&lt;&gt;", 700)},
      {Repeat("<", 255) + "x" + Repeat(">", 2), html,
       Repeat("&lt;", 255) + "x" + Repeat("&gt;", 2)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(Quote(c.s.substr(0, 40)));
    EXPECT_EQ(stringlib::ReplaceAllStr(c.s, c.pairs), c.expected);
  }
  // All 256 bytes, each becoming its two hex digits, the pairs listed twice
  // (the second list never wins): 512 pairs.
  std::vector<std::string> hex;
  std::string s;
  std::string expected;
  for (int b = 0; b < 256; ++b) {
    constexpr char kDigits[] = "0123456789abcdef";
    hex.push_back({kDigits[b / 16], kDigits[b % 16]});
    s += static_cast<char>(255 - b);
  }
  for (int b = 0; b < 256; ++b)
    expected += hex[static_cast<std::size_t>(255 - b)];
  std::vector<std::string> bytes;
  for (int b = 0; b < 256; ++b) bytes.emplace_back(1, static_cast<char>(b));
  Pairs pairs;
  for (int b = 0; b < 256; ++b) {
    pairs.push_back(
        {bytes[static_cast<std::size_t>(b)], hex[static_cast<std::size_t>(b)]});
  }
  for (int b = 0; b < 256; ++b) {
    pairs.push_back({bytes[static_cast<std::size_t>(b)], "!"});
  }
  EXPECT_EQ(stringlib::ReplaceAllStr(s, pairs), expected);
  EXPECT_EQ(stringlib::ReplaceAllStr(s + s, pairs), expected + expected);
}

TEST(ManyReplacementsTest, OnePairIsReplaceAllStr) {
  for (const std::string& s : {"aaa"s, "ab"s, kA, Repeat("aab", 100)}) {
    for (const std::string& sub : {"a"s, "aa"s, "Yu"s, "ab"s, ""s}) {
      SCOPED_TRACE(Quote(s) + ", " + Quote(sub));
      EXPECT_EQ(stringlib::ReplaceAllStr(s, {{sub, "<>"}}),
                stringlib::ReplaceAllStr(s, sub, "<>"));
      // With a second pair that never matches, through the automaton.
      EXPECT_EQ(stringlib::ReplaceAllStr(s, {{sub, "<>"}, {"\x01\x02", ""}}),
                stringlib::ReplaceAllStr(s, sub, "<>"));
    }
  }
}

TEST(ManyReplacementsTest, AThousandPairs) {
  // Subs "w0;" .. "w999;", each replaced by its number in brackets.
  std::vector<std::string> subs;
  std::vector<std::string> news;
  for (int i = 0; i < 1000; ++i) {
    subs.push_back("w" + std::to_string(i) + ";");
    news.push_back("[" + std::to_string(i) + "]");
  }
  std::vector<stringlib::Replacement> pairs;
  for (int i = 0; i < 1000; ++i) {
    pairs.push_back(
        {subs[static_cast<std::size_t>(i)], news[static_cast<std::size_t>(i)]});
  }
  std::string s;
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    const int k = (i * 7919) % 1000;
    s += "w" + std::to_string(k) + ";" + (i % 3 == 0 ? "w" : "x");
    expected += "[" + std::to_string(k) + "]" + (i % 3 == 0 ? "w" : "x");
  }
  EXPECT_EQ(stringlib::ReplaceAllStr(s, pairs), expected);
}

// The automaton's second machine (from the right, in blocks) takes over on
// text where walks from the left keep running long without a match; its
// answers are the same.
TEST(ManyReplacementsTest, LongFailedWalks) {
  const std::string tail = std::string(300, 'a') + "b";
  const std::string s = std::string(20000, 'a') + "b" + std::string(5000, 'a');
  const std::string got =
      stringlib::ReplaceAllStr(s, {{"a", "1"}, {tail, "T"}, {"ab", "2"}});
  // From the left, "a" wins at every position until the 300 a's before the
  // "b", where the long Sub starts.
  const std::string expected =
      std::string(20000 - 300, '1') + "T" + std::string(5000, '1');
  EXPECT_EQ(got, expected);
  // Blocks of the second machine: a Sub longer than its block.
  const std::string long_sub = std::string(5000, 'a') + "c";
  const std::string t = Repeat(std::string(4999, 'a') + "c", 8) + long_sub;
  EXPECT_EQ(stringlib::ReplaceAllStr(t, {{"a", ""}, {long_sub, "L"}}),
            std::string(8, 'c') + "L");
}

}  // namespace
