// SPDX-License-Identifier: MIT
// The filter's choice of key bytes where the scan chooses them again
// because the key in use found too many false candidates: the second key
// byte is then the one that stands least often with the rarest one, as
// counted in the haystack, even where each of them alone is common.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gtest/gtest.h"
#include "stringlib/internal/byte_stats.h"

namespace {

using stringlib::internal::ChooseFilterKey;
using stringlib::internal::CountBytes;
using stringlib::internal::CountPairs;
using stringlib::internal::FilterKey;
using stringlib::internal::kKeyReach;
using stringlib::internal::kMaxKeyReach;
using stringlib::internal::QuickKey;

std::string Repeat(std::string_view unit, std::size_t copies) {
  std::string out;
  for (std::size_t i = 0; i < copies; ++i) out += unit;
  return out;
}

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

TEST(KeyChoiceTest, SecondKeyByteIsTheOneThatRarelyStandsWithTheRarest) {
  const struct {
    const char* name;
    std::string sample;
    std::string needle;
    std::size_t a, b, rare_at;
  } kCases[] = {
      // Indented lines that end in short words and ';': the line end is
      // the rarest byte, and of the spaces before it, each as common as
      // the others alone, only the one right before it never stands there.
      {"indented lines",
       Repeat("    int y = ab;\n    z = a;\n    return ;\n", 100), "    \n    ",
       3, 4, 4},
      // A needle longer than the positions looked at from either end,
      // whose pair that never occurs is at its far end: lines end in
      // eight 'b', the needle in seven and an 'a'.
      {"long needle", Repeat(std::string(290, 'a') + "bbbbbbbb\n", 20),
       std::string(190, 'a') + "bbbbbbba\n", 197, 198, 198},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::size_t m = c.needle.size();
    std::uint32_t freq[256];
    CountBytes(Bytes(c.sample), c.sample.size(), freq);
    const FilterKey first =
        ChooseFilterKey(Bytes(c.needle), m, freq, kMaxKeyReach);
    ASSERT_EQ(first.rare_at, c.rare_at);
    std::uint8_t pairs[2 * kMaxKeyReach];
    const std::size_t seen =
        CountPairs(Bytes(c.needle), m, first.rare_at, Bytes(c.sample),
                   c.sample.size(), kMaxKeyReach, pairs);
    EXPECT_GT(seen, 0u);
    const FilterKey key =
        ChooseFilterKey(Bytes(c.needle), m, freq, kMaxKeyReach, pairs);
    EXPECT_EQ(key.rare_at, c.rare_at);
    EXPECT_EQ(key.a, c.a);
    EXPECT_EQ(key.b, c.b);
  }
}

// The first key of a scan comes from the fixed ranking of bytes alone, by
// its own quick loops; it must be the key the general choice makes from
// the same ranking (given pair counts that are all zero, which break no
// tie). Needles of every length up to 200 over a few bytes of different
// ranks, runs of one byte among them, at the first choice's reach and at
// the widest.
TEST(KeyChoiceTest, FirstKeyIsTheGeneralChoiceFromTheRankingAlone) {
  const std::string alphabet = "etq ,Z\x01\xF0";
  std::uint64_t x = 0x2545F4914F6CDD1DULL;
  const auto next = [&x](std::size_t bound) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return static_cast<std::size_t>(x % bound);
  };
  const std::uint8_t zeros[2 * kMaxKeyReach] = {};
  for (std::size_t m = 2; m <= 200; ++m) {
    for (int round = 0; round < 20; ++round) {
      std::string needle(m, 'e');
      // Round 0 is a run of one byte; the others mix 1 to all the bytes.
      const std::size_t kinds = round == 0 ? 1 : 1 + next(alphabet.size());
      for (char& b : needle) b = alphabet[next(kinds)];
      for (const std::size_t reach : {kKeyReach, kMaxKeyReach}) {
        SCOPED_TRACE(std::to_string(reach) + " " + needle);
        const FilterKey quick =
            ChooseFilterKey(Bytes(needle), m, nullptr, reach);
        const FilterKey general =
            ChooseFilterKey(Bytes(needle), m, nullptr, reach, zeros);
        EXPECT_EQ(quick.a, general.a);
        EXPECT_EQ(quick.b, general.b);
        EXPECT_EQ(quick.rare_at, general.rare_at);
        EXPECT_EQ(quick.c, general.c);
      }
    }
  }
}

// The first key of a longer scan, from the fixed ranking of bytes at the
// needle's first two and last two positions (and its middle for the third
// position): the rarest of them; the rarest with another byte, the
// farthest among equals; a run of one byte at its ends.
TEST(KeyChoiceTest, QuickKeyTakesTheRarestBytesNearTheEnds) {
  const struct {
    const char* name;
    std::string needle;
    std::size_t a, b, rare_at, c;
  } kCases[] = {
      // 'x' and 'p' stand between two of the commonest letters.
      {"rare bytes inside common ends", "except", 1, 4, 1, 5},
      {"three bytes", "the", 0, 1, 1, 2},
      {"two bytes", "ab", 0, 1, 1, 0},
      // The middle byte 'f' is rarer than the last two.
      {"long needle", "of the software and", 1, 18, 1, 9},
      // '#' and '%' rank alike: the one farther from the control byte.
      {"equal ranks", "\x02#x%", 0, 3, 0, 1},
      {"run of one byte", "aaaaa", 0, 4, 0, 2},
      {"run at the four positions only", "aaxaa", 0, 4, 0, 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const FilterKey key = QuickKey(Bytes(c.needle), c.needle.size());
    EXPECT_EQ(key.a, c.a);
    EXPECT_EQ(key.b, c.b);
    EXPECT_EQ(key.rare_at, c.rare_at);
    EXPECT_EQ(key.c, c.c);
  }
}

// Over needles of every length up to 100 drawn from a few bytes of
// different ranks: the key's positions lie in the needle, a < b with
// rare_at one of them, and a and b hold different bytes unless the four
// positions looked at hold one byte; the third position is neither.
TEST(KeyChoiceTest, QuickKeyIsAKeyOfTheNeedle) {
  const std::string alphabet = "etq ,Z\x01\xF0";
  std::uint64_t x = 0x9E3779B97F4A7C15ULL;
  const auto next = [&x](std::size_t bound) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return static_cast<std::size_t>(x % bound);
  };
  for (std::size_t m = 2; m <= 100; ++m) {
    for (int round = 0; round < 30; ++round) {
      std::string needle(m, 'e');
      const std::size_t kinds = 1 + next(alphabet.size());
      for (char& b : needle) b = alphabet[next(kinds)];
      SCOPED_TRACE(needle);
      const FilterKey key = QuickKey(Bytes(needle), m);
      ASSERT_LT(key.b, m);
      ASSERT_LT(key.c, m);
      EXPECT_LT(key.a, key.b);
      EXPECT_TRUE(key.rare_at == key.a || key.rare_at == key.b);
      const bool one_byte = needle[0] == needle[1] &&
                            needle[1] == needle[m - 2] &&
                            needle[m - 2] == needle[m - 1];
      if (!one_byte) {
        EXPECT_NE(needle[key.a], needle[key.b]);
      }
      if (m >= 3) {
        EXPECT_NE(key.c, key.a);
        EXPECT_NE(key.c, key.b);
      }
    }
  }
}

}  // namespace
