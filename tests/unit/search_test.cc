// SPDX-License-Identifier: MIT
// Tests of search and counting: LeftPosStr, RightPosStr and CountStr, the
// searches from a position LeftPosStrFrom and RightPosStrFrom, and
// StartsWithStr and EndsWithStr.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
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
using stringlib_test::StepwiseLeftPos;
using stringlib_test::StepwiseRightPos;

using stringlib_test::kA;
using stringlib_test::kD;

struct PosCase {
  std::string s;
  std::string sub;
  std::int32_t n;
  std::int32_t expected;
};

std::string Call(const char* name, const PosCase& c) {
  return std::string(name) + "(" + Quote(c.s) + ", " + Quote(c.sub) + ", " +
         std::to_string(c.n) + ")";
}

TEST(SearchTest, LeftPosStr) {
  const PosCase kCases[] = {
      {kA, "Yu", 1, 1},
      {kA, "Yu", 2, 7},
      {kA, "Yu", 3, 14},
      {kA, "Yu", 4, 0},
      {kA, "yu", 1, 0},
      {kA, "s", 1, 19},
      {kA, kA, 1, 1},
      {kA, kA + "s", 1, 0},
      {"ab", "abc", 1, 0},
      {"", "a", 1, 0},
      {kA, "Yu", 0, 0},
      {kA, "Yu", -1, 0},
      {kA, "Yu", kMaxInt, 0},
      {kA, "Yu", kMinInt, 0},
      // Occurrences do not overlap: the scan goes on after each one.
      {"aaa", "aa", 1, 1},
      {"aaa", "aa", 2, 0},
      {"aaaa", "aa", 2, 3},
      {"aaaaa", "aa", 2, 3},
      {"aaaaa", "aa", 3, 0},
      {"abababa", "aba", 1, 1},
      {"abababa", "aba", 2, 5},
      {"abababa", "aba", 3, 0},
      {"aabaabaa", "aabaa", 1, 1},
      {"aabaabaa", "aabaa", 2, 0},
      {kD, "===", 1, 1},
      {kD, "===", 2, 26},
      {kD, "===", 3, 0},
      {kD, "og", 2, 24},
      // An empty Sub occurs nowhere.
      {"abc", "", 1, 0},
      {"abc", "", 2, 0},
      {"", "", 1, 0},
      // Zero bytes and bytes above 0x7F, in S and in Sub.
      {"\0\0\0"s, "\0\0"s, 1, 1},
      {"\0\0\0"s, "\0\0"s, 2, 0},
      {"a\0b\0a\0b"s, "\0b"s, 1, 2},
      {"a\0b\0a\0b"s, "\0b"s, 2, 6},
      {"a\0b"s, "b"s, 1, 3},
      {"a\0b"s, "a\0c"s, 1, 0},
      {"\xFF\xFE\xFF\xFE\xFF"s, "\xFF\xFE\xFF"s, 1, 1},
      {"\xFF\xFE\xFF\xFE\xFF"s, "\xFF\xFE\xFF"s, 2, 0},
      {"\x80"s, "\0"s, 1, 0},
      {"caf\xC3\xA9 \xE9"s, "\xE9"s, 1, 7},
      {"caf\xC3\xA9 \xE9"s, "\xA9"s, 1, 5},
      {"\x7F\xFF"s, "\xFF"s, 1, 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Call("LeftPosStr", c));
    EXPECT_EQ(stringlib::LeftPosStr(c.s, c.sub, c.n), c.expected);
    stringlib_test::ExpectPositionsAgree(c.s, c.sub);
  }
}

TEST(SearchTest, RightPosStr) {
  const PosCase kCases[] = {
      {kA, "Yu", 1, 14},
      {kA, "Yu", 2, 7},
      {kA, "Yu", 3, 1},
      {kA, "Yu", 4, 0},
      {kA, "yu", 1, 0},
      {kA, "Y", 3, 1},
      {kA, "s", 1, 19},
      {kA, kA, 1, 1},
      {kA, kA, 2, 0},
      {"ab", "abc", 1, 0},
      {"", "a", 1, 0},
      {kA, "Yu", 0, 0},
      {kA, "Yu", -1, 0},
      {kA, "Yu", kMaxInt, 0},
      {kA, "Yu", kMinInt, 0},
      // From the right the next occurrence must end before the previous
      // one begins, so self-overlapping patterns land elsewhere.
      {"aaa", "aa", 1, 2},
      {"aaa", "aa", 2, 0},
      {"aaaa", "aa", 1, 3},
      {"aaaa", "aa", 2, 1},
      {"aaaaa", "aa", 1, 4},
      {"aaaaa", "aa", 2, 2},
      {"aaaaa", "aa", 3, 0},
      {"abababa", "aba", 1, 5},
      {"abababa", "aba", 2, 1},
      {"abababa", "aba", 3, 0},
      {"aabaabaa", "aabaa", 1, 4},
      {"aabaabaa", "aabaa", 2, 0},
      {kD, "===", 1, 27},
      {kD, "===", 2, 2},
      {kD, "===", 3, 0},
      {kD, "og", 1, 24},
      {kD, "og", 2, 10},
      // An empty Sub occurs nowhere, not even just past the end.
      {"abc", "", 1, 0},
      {"abc", "", 2, 0},
      {"", "", 1, 0},
      {"\0\0\0"s, "\0\0"s, 1, 2},
      {"\0\0\0"s, "\0\0"s, 2, 0},
      {"a\0b\0a\0b"s, "\0b"s, 1, 6},
      {"a\0b\0a\0b"s, "\0b"s, 2, 2},
      {"\xFF\xFE\xFF\xFE\xFF"s, "\xFF\xFE\xFF"s, 1, 3},
      {"\xFF\xFE\xFF\xFE\xFF"s, "\xFF\xFE\xFF"s, 2, 0},
      {"\xE9 caf\xC3\xA9"s, "\xE9"s, 1, 1},
      {"\xFF\x7F"s, "\xFF"s, 1, 1},
      {"\0"s, "\0"s, 1, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Call("RightPosStr", c));
    EXPECT_EQ(stringlib::RightPosStr(c.s, c.sub, c.n), c.expected);
  }
}

TEST(SearchTest, CountStr) {
  const struct {
    std::string s;
    std::string sub;
    std::int32_t expected;
  } kCases[] = {
      {kA, "Yu", 3},
      {kA, "yu", 0},
      {kA, "Y", 3},
      {kA, "c", 3},
      {kA, kA, 1},
      {"ab", "abc", 0},
      {"", "a", 0},
      {"aaa", "aa", 1},
      {"aaaa", "aa", 2},
      {"aaaaa", "aa", 2},
      {"abababa", "aba", 2},
      {kD, "=", 8},
      {kD, "==", 4},
      {kD, "===", 2},
      {kD, "====", 2},
      {kD, "=====", 0},
      {"abc", "", 0},
      {"", "", 0},
      {"\0\0\0\0\0"s, "\0\0"s, 2},
      {"a\0b\0a\0b"s, "\0"s, 3},
      {"\x80\x80\x80"s, "\x80"s, 3},
      {"\x80\x00\x80"s, "\x00"s, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("CountStr(" + Quote(c.s) + ", " + Quote(c.sub) + ")");
    EXPECT_EQ(stringlib::CountStr(c.s, c.sub), c.expected);
    stringlib_test::ExpectPositionsAgree(c.s, c.sub);
  }
}

std::string RandomBytes(std::mt19937& gen, std::string_view alphabet,
                        std::size_t max_len) {
  std::uniform_int_distribution<std::size_t> len_dist(0, max_len);
  std::uniform_int_distribution<std::size_t> byte_dist(0, alphabet.size() - 1);
  std::string out(len_dist(gen), '\0');
  for (char& ch : out) ch = alphabet[byte_dist(gen)];
  return out;
}

// Small strings over a three-byte alphabet (a zero byte included) hit
// every kind of overlap; each result must agree with the stepwise scan.
TEST(SearchTest, AgreesWithStepwiseScanOnRandomStrings) {
  std::mt19937 gen(20240611);
  const std::string alphabet = "a\0\xE1"s;
  for (int round = 0; round < 3000; ++round) {
    const std::string s = RandomBytes(gen, alphabet, 14);
    std::string sub = RandomBytes(gen, alphabet, 4);
    if (sub.empty()) sub = "a";
    SCOPED_TRACE(Quote(s) + " / " + Quote(sub));
    const std::int32_t count = stringlib::CountStr(s, sub);
    std::int32_t stepwise_count = 0;
    while (StepwiseLeftPos(s, sub, stepwise_count + 1) != 0) ++stepwise_count;
    EXPECT_EQ(count, stepwise_count);
    for (std::int32_t n = 0; n <= count + 1; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(stringlib::LeftPosStr(s, sub, n), StepwiseLeftPos(s, sub, n));
      EXPECT_EQ(stringlib::RightPosStr(s, sub, n), StepwiseRightPos(s, sub, n));
    }
  }
}

// CountStr is the largest N for which LeftPosStr finds something; greedy
// scans from either end find equally many non-overlapping occurrences.
TEST(SearchTest, CountMatchesTheLastOccurrenceFound) {
  const struct {
    std::string s;
    std::string sub;
  } kCases[] = {
      {kA, "Yu"},
      {kD, "="},
      {kD, "=="},
      {kD, "==="},
      {"aaaaaaa", "aa"},
      {"abababab", "aba"},
      {"a\0\0a\0\0"s, "\0"s},
      {"xyz", "q"},
      {Repeat("ab", 50), "bab"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Quote(c.s) + " / " + Quote(c.sub));
    const std::int32_t count = stringlib::CountStr(c.s, c.sub);
    if (count > 0) {
      EXPECT_NE(stringlib::LeftPosStr(c.s, c.sub, count), 0);
      EXPECT_NE(stringlib::RightPosStr(c.s, c.sub, count), 0);
    }
    EXPECT_EQ(stringlib::LeftPosStr(c.s, c.sub, count + 1), 0);
    EXPECT_EQ(stringlib::RightPosStr(c.s, c.sub, count + 1), 0);
  }
}

// Near misses of needles of 9 to 40 bytes: a copy with one byte changed,
// for every position, after filler long enough for the scan to rank the
// needle's bytes for its key. A near miss whose changed byte is none of
// the key's passes the filter and must fail the verification, whichever
// part of the compare (its first or last 8 bytes, a byte both cover, or
// a longer memcmp) holds the changed byte.
TEST(SearchTest, NearMissesOfLongNeedlesAreNoOccurrences) {
  const std::string kNeedles[] = {
      "ka the log",           "The log is in the",
      "0123456789abcdef",     "zthe dog ate the",
      "the dog ate the bone", "Qxyz the log is in the dog",
      "sixteen bytes...",     "seventeen bytes..",
      "eighteen bytes....",   "a needle of forty bytes, give or take 1x",
  };
  for (const std::string& needle : kNeedles) {
    std::string s(600, '~');
    for (std::size_t p = 0; p < needle.size(); ++p) {
      std::string miss = needle;
      miss[p] = '#';
      s += miss + "~";
    }
    const std::size_t at = s.size();
    s += needle + "~~";
    SCOPED_TRACE(Quote(needle));
    EXPECT_EQ(stringlib::CountStr(s, needle), 1);
    EXPECT_EQ(stringlib::LeftPosStr(s, needle, 1), Pos32(at + 1));
    EXPECT_EQ(stringlib::RightPosStr(s, needle, 1), Pos32(at + 1));
    EXPECT_EQ(stringlib::LeftPosStr(s, needle, 2), 0);
  }
}

// Every length up to a few vector widths, with the only occurrence at the
// very start or the very end of a block of exactly the string's size: the
// scans' wide loops and their tails must find it and read nothing beyond.
TEST(SearchTest, FindsOccurrencesAtTheEdgesOfExactBlocks) {
  for (std::size_t len = 1; len <= 130; ++len) {
    SCOPED_TRACE(len);
    std::string at_end(len, 'a');
    at_end.back() = 'b';
    const stringlib_test::ExactBlock end_block(at_end);
    const std::string_view s = end_block.view();
    const std::int32_t n = Pos32(len);
    EXPECT_EQ(stringlib::LeftPosStr(s, "b", 1), n);
    EXPECT_EQ(stringlib::RightPosStr(s, "b", 1), n);
    EXPECT_EQ(stringlib::CountStr(s, "b"), 1);
    EXPECT_EQ(stringlib::LeftPosStr(s, "bx", 1), 0);
    EXPECT_EQ(stringlib::CountStr(s, "x"), 0);
    if (len >= 2) {
      EXPECT_EQ(stringlib::LeftPosStr(s, "ab", 1), n - 1);
      EXPECT_EQ(stringlib::RightPosStr(s, "ab", 1), n - 1);
      EXPECT_EQ(stringlib::RightPosStr(s, "xb", 1), 0);
    }

    std::string at_start(len, 'a');
    at_start.front() = 'b';
    const stringlib_test::ExactBlock start_block(at_start);
    const std::string_view t = start_block.view();
    EXPECT_EQ(stringlib::LeftPosStr(t, "b", 1), 1);
    EXPECT_EQ(stringlib::RightPosStr(t, "b", 1), 1);
    EXPECT_EQ(stringlib::RightPosStr(t, "xb", 1), 0);
    if (len >= 2) {
      EXPECT_EQ(stringlib::LeftPosStr(t, "ba", 1), 1);
      EXPECT_EQ(stringlib::RightPosStr(t, "ba", 1), 1);
      EXPECT_EQ(stringlib::CountStr(t, "a"), n - 1);
    }
  }
}

// The count and the n-th occurrence of one byte in strings of every length
// up to 130 bytes, at every alignment, for every n up to one past it: the
// occurrences close together, spread out, and among bytes one bit from
// the byte, with nothing past the string readable. The last bytes short
// of a vector are looked at together with bytes already counted, which
// must not be counted again.
TEST(SearchTest, CountsAndFindsOneByteInShortStrings) {
  const struct {
    const char* name;
    bool (*planted)(std::size_t i);
  } kPatterns[] = {
      {"every third", [](std::size_t i) { return i % 3 == 1; }},
      {"every byte", [](std::size_t) { return true; }},
      {"near the end", [](std::size_t i) { return i % 29 == 28; }},
      {"scattered", [](std::size_t i) { return (i * 37 + 11) % 17 < 3; }},
  };
  for (const auto& pattern : kPatterns) {
    for (std::size_t len = 0; len <= 130; ++len) {
      // '\xA8' and ')' are one bit from '('.
      std::string s(len, '\xA8');
      for (std::size_t i = 0; i < len; ++i) {
        if (i % 2 == 0) s[i] = ')';
        if (pattern.planted(i)) s[i] = '(';
      }
      for (std::size_t misalign = 0; misalign < 4; ++misalign) {
        SCOPED_TRACE(std::string(pattern.name) + ", length " +
                     std::to_string(len) + ", misaligned by " +
                     std::to_string(misalign));
        const stringlib_test::ExactBlock block(s, misalign * 13);
        const std::string_view v = block.view();
        const auto count =
            static_cast<std::int32_t>(std::count(s.begin(), s.end(), '('));
        EXPECT_EQ(stringlib::CountStr(v, "("), count);
        for (std::int32_t n = 1; n <= count + 1; ++n) {
          EXPECT_EQ(stringlib::LeftPosStr(v, "(", n),
                    StepwiseLeftPos(s, "(", n))
              << "n = " << n;
        }
      }
    }
  }
}

// Lines of every length up to 200 bytes, searched for a word whose first
// byte is common in text, with the first occurrence planted at every start
// (and nowhere): the search of such lines tests whole vectors of starts,
// then the few starts they leave, and falls back to a byte-by-byte loop
// for the lines with fewer starts than a vector has and after too many
// false candidates. The fillers hold the word's bytes throughout; in the
// second and third every few bytes agree with the word's first, middle and
// last bytes but not with the rest. Each answer must be the first
// occurrence, and nothing past the line may be read.
TEST(SearchTest, FindsTheFirstOccurrenceOfACommonWordInLines) {
  const struct {
    std::string filler;
    std::string sub;
  } kLines[] = {
      {"the cat sat on them at ten to three, then ", "thin"},
      {"txexe ", "there"},
      {"e ee e eeee eee ", "e  e"},
      {" t t ta", "tt"},
  };
  for (const auto& line : kLines) {
    std::string filler;
    while (filler.size() < 200) filler += line.filler;
    for (std::size_t len = line.sub.size(); len <= 200; ++len) {
      for (std::size_t at = 0; at <= len - line.sub.size() + 1; ++at) {
        std::string s = filler.substr(0, len);
        // at == the last start + 1: no occurrence planted.
        if (at + line.sub.size() <= len)
          s.replace(at, line.sub.size(), line.sub);
        SCOPED_TRACE(Quote(line.sub) + " in " + Quote(s));
        const stringlib_test::ExactBlock block(s, at % 64);
        ASSERT_EQ(stringlib::LeftPosStr(block.view(), line.sub, 1),
                  StepwiseLeftPos(s, line.sub, 1));
      }
    }
  }
}

// Lines of every length up to 300 bytes (across the length up to which a
// line is counted without a Scanner), counted for words whose first byte
// is common or rare in text, with copies planted every `gap` starts from
// every offset: the count of such a line takes the first candidate from
// memchr and the rest in whole vectors of starts, the last vector ending
// at the line's end, and a copy must hide the starts it covers (the
// needles with a border: "e  e" in "e  e  e", "tt" in "ttt"). Each count
// must be the stepwise count, and nothing past the line may be read.
TEST(SearchTest, CountsTheOccurrencesOfAWordInLines) {
  const struct {
    std::string filler;
    std::string sub;
    std::size_t gap;
  } kLines[] = {
      {"the cat sat on them at ten to three, then ", "thin", 37},
      {"txexe ", "there", 5},
      {"e ee e eeee eee ", "e  e", 3},
      {" t t ta", "tt", 1},
      {"New Yolk, Yonkers, NY", "York", 29},
      {"abcdefgh", "hgfedcba", 8},
  };
  for (const auto& line : kLines) {
    std::string filler;
    while (filler.size() < 300) filler += line.filler;
    const std::size_t m = line.sub.size();
    for (std::size_t len = m; len <= 300; ++len) {
      for (std::size_t first = 0; first <= len - m + 1 && first < 70; ++first) {
        std::string s = filler.substr(0, len);
        // first == the last start + 1: nothing planted.
        for (std::size_t at = first; at + m <= len; at += line.gap + 64) {
          s.replace(at, m, line.sub);
          if (at + line.gap + m <= len) s.replace(at + line.gap, m, line.sub);
        }
        SCOPED_TRACE(Quote(line.sub) + " in " + Quote(s));
        const stringlib_test::ExactBlock block(s, first % 64);
        ASSERT_EQ(stringlib::CountStr(block.view(), line.sub),
                  stringlib_test::StepwiseCount(s, line.sub));
      }
    }
  }
}

// A first occurrence within the first thousand or so starts of a longer
// text is looked for before the scanner is set up: whole vectors of starts
// are tested on the needle's first, middle and last bytes, and once the
// first few are behind, four vectors at a time are crossed on its first
// byte alone while that byte proves rare. The needle planted at every
// start up to past that reach, in a text without its first byte or with
// copies of that byte (false candidates) in a few blocks before it, and
// the text at every address modulo the widest vector: no start may be
// passed over, and none found twice.
TEST(SearchTest, FindsAnEarlyOccurrenceWhateverItsFirstByteNearBy) {
  const std::string filler = Repeat("the cat sat on a mat, ", 100);
  const struct {
    const char* name;
    std::vector<std::size_t> decoys;  // starts of "Yo" before the needle
  } kTexts[] = {
      {"no first byte", {}},
      {"one decoy", {200}},
      {"decoys in three blocks", {150, 300, 460}},
      {"decoys close before", {0, 1, 2, 3}},
  };
  for (const auto& text : kTexts) {
    for (std::size_t at = 0; at <= 1200; ++at) {
      std::string s = filler.substr(0, 1600);
      for (const std::size_t d : text.decoys) {
        if (d + 2 <= at) s.replace(at - d - 2, 2, "Yo");
      }
      s.replace(at, 4, "Your");
      SCOPED_TRACE(std::string(text.name) + ", at " + std::to_string(at));
      const stringlib_test::ExactBlock block(s, at % 32);
      ASSERT_EQ(stringlib::LeftPosStr(block.view(), "Your", 1),
                StepwiseLeftPos(s, "Your", 1));
    }
  }
}

// The mirror from the right, for lines of every length up to 300 bytes
// (past the length searched without the scanner's set-up): the last
// occurrence planted at every start (and nowhere), with a second copy
// before it where one fits. The words end in a byte common in text (the
// search then tests whole vectors of starts from the last one down, then
// the first few) or in a rare one (a loop over that byte from the right);
// the fillers hold the word's bytes, and in the second and third every few
// bytes agree with its first, middle and last bytes but not with the rest.
TEST(SearchTest, FindsTheLastOccurrenceOfAWordInLines) {
  const struct {
    std::string filler;
    std::string sub;
  } kLines[] = {
      {"the cat sat on them at ten to three, then ", "that"},
      {"txexet ", "trust"},
      {"e ee e eeee eee ", "e  e"},
      {"York, Yonk, New Yolk, ", "York"},
      {" kk k", "kk"},
  };
  for (const auto& line : kLines) {
    const std::size_t m = line.sub.size();
    std::string filler;
    while (filler.size() < 300) filler += line.filler;
    for (std::size_t len = m; len <= 300; len += len < 80 ? 1 : 7) {
      for (std::size_t at = 0; at <= len - m + 1; ++at) {
        std::string s = filler.substr(0, len);
        // at == the last start + 1: no occurrence planted.
        if (at + m <= len) s.replace(at, m, line.sub);
        if (at >= 3 * m) s.replace(at / 3, m, line.sub);
        SCOPED_TRACE(Quote(line.sub) + " in " + Quote(s));
        const stringlib_test::ExactBlock block(s, at % 64);
        ASSERT_EQ(stringlib::RightPosStr(block.view(), line.sub, 1),
                  StepwiseRightPos(s, line.sub, 1));
      }
    }
  }
}

// The filter moves through stretches without candidates in blocks, and
// the first block of a stretch moves the rest onto the vector boundaries of
// the haystack's memory: no start may be passed over wherever the stretch
// begins and wherever the haystack lies. A scan for the second occurrence,
// after one at the near end, with the other planted at every start of a
// span, and the haystack at every address modulo the widest vector. One
// filler holds no byte of the needle; the other holds each of them every
// five bytes but never two as far apart as in the needle, so that the
// scan, once it has counted the haystack's bytes a few thousand starts in,
// tests blocks on two key bytes at once.
TEST(SearchTest, FindsOccurrencesWhereverTheHaystackLiesInMemory) {
  const struct {
    const char* name;
    std::string_view filler;
    std::string_view needle;
  } kCases[] = {
      {"no needle byte", "a", "xyzw"},
      {"every needle byte, no pair", "adb.c", "abcd"},
  };
  constexpr std::size_t kLen = std::size_t{72} << 10;
  constexpr std::size_t kWidest = 32;
  // The starts p planted at: [from, to) of each span, from either end.
  const struct { std::size_t from, to; } kSpans[] = {{4, 640}, {3584, 5120}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::size_t m = c.needle.size();
    const std::string base =
        Repeat(c.filler, (kLen + kWidest) / c.filler.size() + 1);
    for (std::size_t shift = 0; shift < kWidest; ++shift) {
      SCOPED_TRACE(shift);
      std::string buf = base.substr(0, kLen + shift);
      const std::string_view s = std::string_view(buf).substr(shift);
      // The first occurrence from the left, then the second at p.
      buf.replace(shift, m, c.needle);
      for (const auto& span : kSpans) {
        for (std::size_t p = span.from; p < span.to; ++p) {
          const std::string keep = buf.substr(shift + p, m);
          buf.replace(shift + p, m, c.needle);
          const std::int32_t got = stringlib::LeftPosStr(s, c.needle, 2);
          buf.replace(shift + p, m, keep);
          if (got != Pos32(p + 1)) {
            ADD_FAILURE() << "LeftPosStr: occurrence at " << p << ", got "
                          << got;
            break;
          }
        }
      }
      buf.replace(shift, m, base.substr(shift, m));
      // The mirror image: the first occurrence from the right, then the
      // second ending p bytes before the end.
      buf.replace(shift + kLen - m, m, c.needle);
      for (const auto& span : kSpans) {
        for (std::size_t p = span.from; p < span.to; ++p) {
          const std::size_t at = kLen - m - p;
          const std::string keep = buf.substr(shift + at, m);
          buf.replace(shift + at, m, c.needle);
          const std::int32_t got = stringlib::RightPosStr(s, c.needle, 2);
          buf.replace(shift + at, m, keep);
          if (got != Pos32(at + 1)) {
            ADD_FAILURE() << "RightPosStr: occurrence at " << at << ", got "
                          << got;
            break;
          }
        }
      }
    }
  }
}

// Every position of a short needle that cannot overlap itself is taken
// from a block's matches 64 starts at a time, apart from how many there
// are: none, one or two take no branch on the count, and a block whose
// candidates are all false is passed over once it is seen to be. Needles
// planted at gaps that give every such mix in a block, each among copies
// that miss it by the last byte (false candidates), must come out whole
// and in order, also across the batches in which a range fetches them and
// the buffers in which the replacing routines collect them.
TEST(SearchTest, TakesEveryMixOfOccurrencesInABlock) {
  const struct {
    std::string_view needle;
    std::string_view near_miss;
    std::size_t max_gap;
  } kCases[] = {
      {"xyz", "xyq", 40},     // all key: no test of further bytes
      {"xyz", "xyq", 140},    // sparser: blocks without any
      {"wxyz", "wxyq", 40},   // a fourth byte to test
      {"wxyz", "wxyq", 140},  //
      {"uvwxyz", "uvwxyq", 70},
  };
  std::mt19937 rng(20261222);
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.needle) + " " + std::to_string(c.max_gap));
    std::string s;
    std::vector<std::int32_t> expected;
    std::string stripped;
    while (s.size() < 48 * 1024) {
      const std::size_t gap =
          std::uniform_int_distribution<std::size_t>(0, c.max_gap)(rng);
      s.append(gap, '.');
      stripped.append(gap, '.');
      if (rng() % 3 == 0) {
        s += c.near_miss;
        stripped += c.near_miss;
      } else {
        expected.push_back(Pos32(s.size() + 1));
        s += c.needle;
      }
    }
    std::vector<std::int32_t> got;
    for (const std::int32_t p : stringlib::Positions(s, c.needle)) {
      got.push_back(p);
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(stringlib::CountStr(s, c.needle), Pos32(expected.size()));
    EXPECT_EQ(stringlib::StripAllStr(s, c.needle), stripped);
    ASSERT_GE(expected.size(), std::size_t{2});
    EXPECT_EQ(stringlib::LeftPosStr(s, c.needle, Pos32(expected.size() - 1)),
              expected[expected.size() - 2]);
  }
}

// Adversarial inputs: a long run of "a" searched for patterns that match
// almost everywhere. A scan that compares the whole pattern at every
// position takes seconds here; a linear one takes milliseconds.
class SearchLargeTest : public ::testing::Test {
 protected:
  static constexpr std::size_t kLen = std::size_t{4} << 20;  // 4 MiB
  static constexpr std::size_t kMark = kLen / 2;             // 0-based

  // kLen bytes of "a" with a single "b" at kMark.
  static std::string MarkedRun() {
    std::string s(kLen, 'a');
    s[kMark] = 'b';
    return s;
  }
};

TEST_F(SearchLargeTest, NeedleAbsentFromRun) {
  const std::string run(kLen, 'a');
  const std::string kNeedles[] = {
      std::string(500, 'a') + "b",
      std::string(31, 'a') + "b",
      "b" + std::string(500, 'a'),
      std::string(250, 'a') + "b" + std::string(250, 'a'),
      std::string(5000, 'a') + "b",
  };
  for (const auto& needle : kNeedles) {
    SCOPED_TRACE(Quote(needle));
    EXPECT_EQ(stringlib::CountStr(run, needle), 0);
    EXPECT_EQ(stringlib::LeftPosStr(run, needle, 1), 0);
    EXPECT_EQ(stringlib::RightPosStr(run, needle, 1), 0);
  }
}

TEST_F(SearchLargeTest, NeedleFoundOnceInRun) {
  const std::string s = MarkedRun();
  const struct {
    std::string needle;
    std::size_t b_offset;  // where the "b" stands inside the needle
  } kCases[] = {
      {std::string(500, 'a') + "b", 500},
      {std::string(31, 'a') + "b", 31},
      {"b" + std::string(500, 'a'), 0},
      {std::string(250, 'a') + "b" + std::string(250, 'a'), 250},
      {std::string(5000, 'a') + "b" + std::string(5000, 'a'), 5000},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Quote(c.needle));
    const std::int32_t expected = Pos32(kMark - c.b_offset + 1);
    EXPECT_EQ(stringlib::CountStr(s, c.needle), 1);
    EXPECT_EQ(stringlib::LeftPosStr(s, c.needle, 1), expected);
    EXPECT_EQ(stringlib::RightPosStr(s, c.needle, 1), expected);
    EXPECT_EQ(stringlib::LeftPosStr(s, c.needle, 2), 0);
    EXPECT_EQ(stringlib::RightPosStr(s, c.needle, 2), 0);
  }
}

TEST_F(SearchLargeTest, SelfOverlappingPatternInRun) {
  const std::string run(kLen, 'a');
  const std::int32_t len = Pos32(kLen);
  EXPECT_EQ(stringlib::CountStr(run, "aa"), len / 2);
  EXPECT_EQ(stringlib::CountStr(run, "aaa"), len / 3);
  const std::int32_t count3 = len / 3;
  EXPECT_EQ(stringlib::LeftPosStr(run, "aaa", count3), 3 * (count3 - 1) + 1);
  EXPECT_EQ(stringlib::RightPosStr(run, "aaa", 1), len - 2);
  EXPECT_EQ(stringlib::RightPosStr(run, "aaa", count3),
            len - 2 - 3 * (count3 - 1));
  EXPECT_EQ(stringlib::LeftPosStr(run, "aaa", count3 + 1), 0);
  EXPECT_EQ(stringlib::RightPosStr(run, "aaa", count3 + 1), 0);
  const std::string pattern(1000, 'a');
  EXPECT_EQ(stringlib::CountStr(run, pattern), len / 1000);
  EXPECT_EQ(stringlib::RightPosStr(run, pattern, 2), len - 1999);
}

// N defaults to 1: the same exported routines, called with two arguments.
TEST(SearchTest, DefaultNIsTheFirstOccurrence) {
  EXPECT_EQ(stringlib::LeftPosStr(kA, "Yu"), 1);
  EXPECT_EQ(stringlib::RightPosStr(kA, "Yu"), 14);
  EXPECT_EQ(stringlib::LeftPosStr("aaa", "aa"), 1);
  EXPECT_EQ(stringlib::RightPosStr("aaa", "aa"), 2);
  EXPECT_EQ(stringlib::LeftPosStr(kA, "x"), 0);
  EXPECT_EQ(stringlib::RightPosStr(kA, ""), 0);
}

struct FromCase {
  std::string s;
  std::string sub;
  std::int32_t pos;
  std::int32_t expected;
};

std::string Call(const char* name, const FromCase& c) {
  return std::string(name) + "(" + Quote(c.s) + ", " + Quote(c.sub) + ", " +
         std::to_string(c.pos) + ")";
}

TEST(SearchTest, LeftPosStrFrom) {
  const FromCase kCases[] = {
      {kA, "Yu", 1, 1},
      {kA, "Yu", 2, 7},
      {kA, "Yu", 7, 7},  // an occurrence that starts at Pos counts
      {kA, "Yu", 8, 14},
      {kA, "Yu", 14, 14},
      {kA, "Yu", 15, 0},
      {kA, "s", 19, 19},  // the last byte
      {kA, "as", 18, 18},
      {kA, "as", 19, 0},  // would run past the end
      // Pos below 1 counts as 1; beyond Len(S) finds nothing.
      {kA, "Yu", 0, 1},
      {kA, "Yu", -1, 1},
      {kA, "Yu", kMinInt, 1},
      {kA, "s", 20, 0},
      {kA, "s", kMaxInt, 0},
      {"", "a", 1, 0},
      {"", "a", kMinInt, 0},
      // Every occurrence counts: overlapping ones too.
      {"aaaa", "aa", 1, 1},
      {"aaaa", "aa", 2, 2},
      {"aaaa", "aa", 3, 3},
      {"aaaa", "aa", 4, 0},
      {"abababa", "aba", 2, 3},
      {"aabaabaa", "aabaa", 2, 4},
      // An empty Sub occurs nowhere.
      {kA, "", 1, 0},
      {kA, "", 5, 0},
      {"", "", 1, 0},
      // Zero bytes and bytes above 0x7F.
      {"\0a\0a"s, "\0"s, 2, 3},
      {"\xFF\xFE\xFF\xFE"s, "\xFE\xFF"s, 3, 0},
      {"caf\xC3\xA9 caf\xC3\xA9"s, "\xC3\xA9"s, 5, 10},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Call("LeftPosStrFrom", c));
    EXPECT_EQ(stringlib::LeftPosStrFrom(c.s, c.sub, c.pos), c.expected);
  }
}

TEST(SearchTest, RightPosStrFrom) {
  const FromCase kCases[] = {
      {kA, "Yu", 19, 14},
      {kA, "Yu", 15, 14},  // an occurrence that ends at Pos counts
      {kA, "Yu", 14, 7},   // 14..15 ends after Pos
      {kA, "Yu", 8, 7},
      {kA, "Yu", 7, 1},
      {kA, "Yu", 2, 1},
      {kA, "Yu", 1, 0},
      {kA, "Y", 1, 1},
      // Pos beyond Len(S) counts as Len(S); below 1 finds nothing.
      {kA, "Yu", 20, 14},
      {kA, "Yu", kMaxInt, 14},
      {kA, "Y", 0, 0},
      {kA, "Y", -1, 0},
      {kA, "Y", kMinInt, 0},
      {"", "a", kMaxInt, 0},
      // Every occurrence counts: overlapping ones too.
      {"aaaa", "aa", 4, 3},
      {"aaaa", "aa", 3, 2},
      {"aaaa", "aa", 2, 1},
      {"aaaa", "aa", 1, 0},
      {"abababa", "aba", 6, 3},
      // An empty Sub occurs nowhere.
      {kA, "", 19, 0},
      {"", "", 1, 0},
      {"\0a\0a"s, "\0"s, 2, 1},
      {"caf\xC3\xA9 caf\xC3\xA9"s, "\xC3\xA9"s, 10, 4},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Call("RightPosStrFrom", c));
    EXPECT_EQ(stringlib::RightPosStrFrom(c.s, c.sub, c.pos), c.expected);
  }
}

// Stepping past each match walks the occurrences that LeftPosStr and
// RightPosStr count, on input long enough for the vector paths, with
// occurrences at the seams of every alignment.
TEST(SearchTest, SteppingFromPositionsWalksTheOccurrences) {
  const struct {
    std::string s;
    std::string sub;
  } kCases[] = {
      {Repeat("ab", 300) + "abc" + Repeat("x", 70) + "abc", "abc"},
      {Repeat("a", 257), "aa"},
      {Repeat("ab,", 200), ","},
      {Repeat("aab", 100) + "aabaa", "aabaa"},
      {kA, "Yu"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Quote(c.s) + " / " + Quote(c.sub));
    const auto m = static_cast<std::int32_t>(c.sub.size());
    std::int32_t n = 0;
    for (std::int32_t p = stringlib::LeftPosStrFrom(c.s, c.sub, 1); p != 0;
         p = stringlib::LeftPosStrFrom(c.s, c.sub, p + m)) {
      ++n;
      ASSERT_EQ(p, stringlib::LeftPosStr(c.s, c.sub, n));
    }
    EXPECT_EQ(n, stringlib::CountStr(c.s, c.sub));
    n = 0;
    for (std::int32_t p = stringlib::RightPosStrFrom(c.s, c.sub, kMaxInt);
         p != 0; p = stringlib::RightPosStrFrom(c.s, c.sub, p - 1)) {
      ++n;
      ASSERT_EQ(p, stringlib::RightPosStr(c.s, c.sub, n));
    }
    EXPECT_EQ(stringlib::RightPosStr(c.s, c.sub, n + 1), 0);
  }
}

TEST(SearchTest, StartsWithAndEndsWith) {
  const struct {
    std::string s;
    std::string sub;
    bool starts;
    bool ends;
  } kCases[] = {
      {"https://example.org", "https", true, false},
      {"https://example.org", ".org", false, true},
      {"http", "https", false, false},  // Sub longer than S
      {"abc", "abc", true, true},
      {"abc", "abcd", false, false},
      {"abcd", "bcd", false, true},
      {"abc", "B", false, false},
      {"abc", "A", false, false},  // case-sensitive
      // An empty Sub: true, as std::string_view::starts_with says.
      {"abc", "", true, true},
      {"", "", true, true},
      {"", "a", false, false},
      {"a\0b"s, "a\0"s, true, false},
      {"a\0b"s, "\0b"s, false, true},
      {"\xFF\x80"s, "\xFF"s, true, false},
      {"\xFF\x80"s, "\x80"s, false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Quote(c.s) + " / " + Quote(c.sub));
    EXPECT_EQ(stringlib::StartsWithStr(c.s, c.sub), c.starts);
    EXPECT_EQ(stringlib::EndsWithStr(c.s, c.sub), c.ends);
    EXPECT_EQ(stringlib::StartsWithStr(c.s, c.sub),
              std::string_view(c.s).substr(0, c.sub.size()) == c.sub);
  }
}

}  // namespace
