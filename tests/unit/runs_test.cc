// SPDX-License-Identifier: MIT
// Long runs and near-miss needles, for the vector paths of every build.
//
// Runs of one byte and of one short pattern, from just under 4 KiB to just
// over 1 MiB, at every alignment of their first byte and ending with the
// last byte of their heap block: the kernels' per-lane counters must not
// overflow, and their wide loops and tails must agree. Needles of every
// length 1..64 that differ from the text in exactly one byte, at each
// position, and needles at the last possible start and one past it: the
// filters' candidate checks must compare every byte.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "gtest/gtest.h"
#include "stringlib/stringlib.h"
#include "tests/support/run_lengths.h"
#include "tests/support/test_support.h"

namespace {

namespace sl = ::stringlib;
using stringlib_test::ExactBlock;
using stringlib_test::Pos32;
using stringlib_test::Quote;
using stringlib_test::StepwiseCount;
using stringlib_test::StepwiseLeftPos;
using stringlib_test::StepwiseRightPos;

using stringlib_test::kRunLengths;

// A run of 'a' at every alignment; then the same run with a 'b' as its
// last byte, and as its first.
TEST(LongRunTest, OneByteRuns) {
  for (const std::size_t n : kRunLengths) {
    const std::int32_t len = Pos32(n);
    const std::string run(n, 'a');
    std::string ends_b = run;
    ends_b.back() = 'b';
    std::string starts_b = run;
    starts_b.front() = 'b';
    // Every alignment for the short runs, a spread of them for 1 MiB.
    const std::size_t step = n > 10000 ? 7 : 1;
    for (std::size_t align = 0; align < 64; align += step) {
      SCOPED_TRACE("run of " + std::to_string(n) + " bytes, " +
                   std::to_string(align) + " bytes past a 64-byte boundary");
      const ExactBlock block(run, align);
      const std::string_view s = block.view();
      EXPECT_EQ(sl::CountStr(s, "a"), len);
      EXPECT_EQ(sl::CountStr(s, "aa"), len / 2);
      EXPECT_EQ(sl::CountStr(s, "b"), 0);
      EXPECT_EQ(sl::LeftPosStr(s, "a", len), len);
      EXPECT_EQ(sl::LeftPosStr(s, "a", len + 1), 0);
      EXPECT_EQ(sl::RightPosStr(s, "a", len), 1);
      EXPECT_EQ(sl::RightPosStr(s, "aa", 1), len - 1);
      EXPECT_EQ(sl::StripAllStr(s, "a"), "");
      EXPECT_EQ(sl::StripAllStr(s, "aa"), n % 2 == 1 ? "a" : "");
      EXPECT_EQ(sl::StripAllStr(s, "b").size(), n);
      EXPECT_EQ(sl::TrimLeftStr(s, "a", 0), "");
      EXPECT_EQ(sl::TrimRightStr(s, "a", 0), "");
      EXPECT_EQ(sl::TrimLeftStr(s, "aaa", 0), std::string(n % 3, 'a'));
      EXPECT_EQ(sl::TrimRightStr(s, "aaa", 0), std::string(n % 3, 'a'));
      EXPECT_TRUE(sl::ValidChrStr(s, "a"));
      EXPECT_FALSE(sl::ValidChrStr(s, "b"));
      EXPECT_EQ(sl::ConvToUpper(s, 1, len), std::string(n, 'A'));
      EXPECT_EQ(sl::ReplaceAllStr(s, "a", "b"), std::string(n, 'b'));
      EXPECT_EQ(sl::TokenStr(s, "a", len + 1), "");

      const ExactBlock last(ends_b, align);
      const std::string_view t = last.view();
      EXPECT_EQ(sl::CountStr(t, "a"), len - 1);
      EXPECT_EQ(sl::CountStr(t, "b"), 1);
      EXPECT_EQ(sl::LeftPosStr(t, "b", 1), len);
      EXPECT_EQ(sl::LeftPosStr(t, "ab", 1), len - 1);
      EXPECT_EQ(sl::RightPosStr(t, "ab", 1), len - 1);
      EXPECT_EQ(sl::LeftPosStr(t, "a", len - 1), len - 1);
      EXPECT_EQ(sl::StripAllStr(t, "a"), "b");
      EXPECT_EQ(sl::TrimLeftStr(t, "a", 0), "b");
      EXPECT_EQ(sl::TrimRightStr(t, "a", 0).size(), n);
      EXPECT_FALSE(sl::ValidChrStr(t, "a"));
      EXPECT_EQ(sl::ConvToUpper(t, 1, len), std::string(n - 1, 'A') + "B");
      EXPECT_EQ(sl::TokenStr(t, "b", 1).size(), n - 1);

      const ExactBlock first(starts_b, align);
      const std::string_view u = first.view();
      EXPECT_EQ(sl::RightPosStr(u, "b", 1), 1);
      EXPECT_EQ(sl::RightPosStr(u, "ba", 1), 1);
      EXPECT_EQ(sl::TrimRightStr(u, "a", 0), "b");
      EXPECT_EQ(sl::TrimLeftStr(u, "a", 0).size(), n);
      EXPECT_EQ(sl::CountStr(u, "a"), len - 1);
    }
  }
}

// Runs of a short pattern with distinct bytes, cut after any byte.
TEST(LongRunTest, ShortPatternRuns) {
  const std::string kUnits[] = {"ab", "abc", "abcd", "\x80\xff\x00"};
  for (const std::string& unit : kUnits) {
    const std::size_t u = unit.size();
    for (const std::size_t n : kRunLengths) {
      std::string run;
      run.reserve(n + u);
      while (run.size() < n) run += unit;
      run.resize(n);
      const std::int32_t copies = Pos32(n / u);
      const std::string rotated = unit.substr(1) + unit[0];
      const std::size_t step = n > 10000 ? 13 : 3;
      for (std::size_t align = 0; align < 64; align += step) {
        SCOPED_TRACE("run of " + std::to_string(n) + " bytes of " +
                     Quote(unit) + ", " + std::to_string(align) +
                     " bytes past a 64-byte boundary");
        const ExactBlock block(run, align);
        const std::string_view s = block.view();
        const std::string rest(s.substr(n - n % u));
        EXPECT_EQ(sl::CountStr(s, unit), copies);
        EXPECT_EQ(sl::CountStr(s, rotated), Pos32((n - 1) / u));
        EXPECT_EQ(sl::CountStr(s, unit.substr(0, 1)), Pos32((n + u - 1) / u));
        EXPECT_EQ(sl::LeftPosStr(s, unit, copies), (copies - 1) * Pos32(u) + 1);
        EXPECT_EQ(sl::LeftPosStr(s, unit, copies + 1), 0);
        EXPECT_EQ(sl::RightPosStr(s, unit, 1), (copies - 1) * Pos32(u) + 1);
        EXPECT_EQ(sl::RightPosStr(s, unit, copies), 1);
        EXPECT_EQ(sl::StripAllStr(s, unit), rest);
        EXPECT_EQ(sl::ReplaceAllStr(s, unit, ""), rest);
        EXPECT_EQ(sl::TrimLeftStr(s, unit, 0), rest);
        EXPECT_EQ(sl::TrimRightStr(s, unit, 0).size(), n % u == 0 ? 0 : n);
        EXPECT_TRUE(sl::ValidChrStr(s, unit));
        EXPECT_EQ(sl::ValidChrStr(s, unit.substr(1)), false);
        EXPECT_EQ(sl::TokenStr(s, unit, copies + 1), rest);
      }
    }
  }
}

// Every needle length 1..64 against texts that end with it (the last
// possible start), with each byte of it changed in turn, and with its
// last byte missing (the needle would start one past the last possible
// start). The text before the needle is made of the needle's own bytes,
// so the vector filters find many candidates that differ in one byte.
TEST(NeedleTest, OneByteDifferentAtEveryPosition) {
  std::mt19937 gen(20240611);
  const std::string alphabet = "abcd";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  constexpr std::size_t kLeads[] = {0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 100};
  for (std::size_t m = 1; m <= 64; ++m) {
    std::string needle(m, 'a');
    for (char& c : needle) c = alphabet[pick(gen)];
    for (const std::size_t lead : kLeads) {
      std::string head(lead, 'a');
      for (char& c : head) c = needle[pick(gen) % m];
      const std::string text = head + needle;
      const std::string short_text = head + needle.substr(0, m - 1);
      const ExactBlock block(text, (m + lead) % 64);
      const ExactBlock short_block(short_text, lead % 64);
      const auto expect = [&](std::string_view s, std::string_view sub) {
        SCOPED_TRACE(Quote(s) + " / " + Quote(sub));
        EXPECT_EQ(sl::LeftPosStr(s, sub, 1), StepwiseLeftPos(s, sub, 1));
        EXPECT_EQ(sl::RightPosStr(s, sub, 1), StepwiseRightPos(s, sub, 1));
        EXPECT_EQ(sl::CountStr(s, sub), StepwiseCount(s, sub));
      };
      EXPECT_EQ(sl::RightPosStr(block.view(), needle, 1), Pos32(lead + 1));
      expect(block.view(), needle);
      expect(short_block.view(), needle);
      for (std::size_t i = 0; i < m; ++i) {
        std::string near = needle;
        near[i] = near[i] == 'e' ? 'f' : 'e';
        expect(block.view(), near);
        // The text's last needle differs in byte i instead.
        std::string near_text = text;
        near_text[lead + i] ^= 0x20;
        const ExactBlock near_block(near_text, i % 64);
        expect(near_block.view(), needle);
        EXPECT_EQ(sl::TrimRightStr(near_block.view(), needle, 0).size(),
                  near_text.size());
      }
    }
  }
}

// A long scan chooses its filter bytes again, from the haystack's own byte
// counts, after its first few thousand starts (from either end). Text made
// of bytes that typical data rarely holds (so the first choice is poor)
// and needles holding one byte the text lacks (so the second choice
// differs), with one occurrence planted on each side of the point of the
// new choice, from the left and from the right, and one in the middle.
TEST(NeedleTest, OccurrencesAroundTheSecondKeyChoice) {
  std::mt19937 gen(20261222);
  const std::string alphabet = "\x01\x02\x03\x01\x02 ";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  constexpr std::size_t kLength = 4096 + 65536 + 4096 + 512;
  for (const std::size_t m :
       {std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{8},
        std::size_t{9}, std::size_t{17}, std::size_t{48}}) {
    std::string needle(m, '\x01');
    for (char& c : needle) c = alphabet[pick(gen) % 3];
    needle[m / 2] = 'e';
    for (std::size_t at = 4096 - m; at <= 4097; ++at) {
      std::string text(kLength, ' ');
      for (char& c : text) c = alphabet[pick(gen)];
      const std::size_t last = kLength - m;
      for (const std::size_t start : {at, kLength / 2, last - at}) {
        text.replace(start, m, needle);
      }
      const ExactBlock block(text, at % 64);
      const std::string_view s = block.view();
      SCOPED_TRACE("needle length " + std::to_string(m) + ", planted " +
                   std::to_string(at) + " from each end");
      const std::int32_t count = StepwiseCount(s, needle);
      ASSERT_GE(count, 3);
      EXPECT_EQ(sl::CountStr(s, needle), count);
      for (std::int32_t n = 1; n <= count + 1; ++n) {
        EXPECT_EQ(sl::LeftPosStr(s, needle, n), StepwiseLeftPos(s, needle, n))
            << "n = " << n;
        EXPECT_EQ(sl::RightPosStr(s, needle, n), StepwiseRightPos(s, needle, n))
            << "n = " << n;
      }
    }
  }
}

}  // namespace
