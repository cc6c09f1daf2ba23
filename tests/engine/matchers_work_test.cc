// SPDX-License-Identifier: MIT
// The new scans' cost is linear on every input, as the engine's work tally
// counts it: the byte-set scans read each byte of S at most once, the
// searches that ignore case stay within the exact search's bound on
// inputs built to defeat them (in either case of their letters), and the
// many-pair ReplaceAllStr touches a few bytes per byte of S plus a few per
// byte of the Subs, whatever the number of pairs.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gtest/gtest.h"
#include "stringlib/internal/work_count.h"
#include "stringlib/stringlib.h"

namespace {

using stringlib::internal::CurrentWork;
using stringlib::internal::ResetWork;

// The engine's bound for one scan (see linear_work_test.cc).
constexpr std::uint64_t kPerHayByte = 8;
constexpr std::uint64_t kPerNeedleByte = 300;
constexpr std::uint64_t kFixed = 4096;

constexpr std::size_t kHay = std::size_t{1} << 18;

volatile std::size_t g_sink = 0;
void Keep(std::int32_t v) { g_sink = g_sink + static_cast<std::size_t>(v); }
void Keep(const std::string& v) { g_sink = g_sink + v.size(); }
void Keep(bool v) { g_sink = g_sink + (v ? 1 : 0); }

std::string Repeat(std::string_view unit, std::size_t copies) {
  std::string out;
  out.reserve(unit.size() * copies);
  for (std::size_t i = 0; i < copies; ++i) out += unit;
  return out;
}

// `s` with every other letter in upper case.
std::string Alternate(std::string s) {
  for (std::size_t i = 0; i < s.size(); i += 2) {
    if (s[i] >= 'a' && s[i] <= 'z') s[i] = static_cast<char>(s[i] - 32);
  }
  return s;
}

std::uint64_t Work(const std::function<void()>& call) {
  ResetWork();
  call();
  return CurrentWork().bytes;
}

class MatchersWorkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!stringlib::internal::WorkIsCounted()) {
      GTEST_SKIP() << "the library was built without its work tally";
    }
  }
};

TEST_F(MatchersWorkTest, ByteSetScansReadEachByteOnce) {
  const std::string s = Repeat("the quick brown fox, ", kHay / 21);
  for (const std::string_view chars :
       {std::string_view(""), std::string_view(","), std::string_view(" ,"),
        std::string_view(" \t\r\n"), std::string_view("xyz"),
        std::string_view("etaoinshrdlu")}) {
    SCOPED_TRACE(std::string(chars));
    const std::uint64_t bound = s.size() + 64;
    EXPECT_LE(Work([&] { Keep(stringlib::CountChr(s, chars)); }), bound);
    EXPECT_LE(Work([&] { Keep(stringlib::LeftPosChr(s, chars, 1 << 30)); }),
              bound);
    EXPECT_LE(Work([&] { Keep(stringlib::RightPosChr(s, chars, 1 << 30)); }),
              bound);
    EXPECT_LE(Work([&] { Keep(stringlib::StripAllChr(s, chars)); }), 2 * bound);
    EXPECT_LE(
        Work([&] { Keep(stringlib::TrimLeftChr(s, "thequickbrownfx ,")); }),
        bound);
    EXPECT_LE(
        Work([&] { Keep(stringlib::TrimRightChr(s, "thequickbrownfx ,")); }),
        bound);
    EXPECT_LE(
        Work([&] {
          std::size_t fields = 0;
          for (const std::string_view f : stringlib::TokensChr(s, chars)) {
            fields += f.size() + 1;
          }
          g_sink = g_sink + fields;
        }),
        bound);
  }
}

TEST_F(MatchersWorkTest, NoCaseSearchesStayLinearOnAdversarialInput) {
  struct Input {
    std::string name;
    std::string hay;
    std::string needle;
  };
  const std::string half(2048, 'a');
  std::string broken = Repeat("ab", 1000) + "a";
  broken[1000] = 'b';
  const std::vector<Input> inputs = {
      {"aA_run/a2048_B_a2048", Alternate(std::string(kHay, 'a')),
       half + "B" + half},
      {"a_run/A4095_b_A", std::string(kHay, 'a'),
       std::string(4095, 'A') + "ba"},
      {"a_run/ab_A4095", std::string(kHay, 'a'), "ab" + std::string(4095, 'A')},
      {"Ab_run/ab_period_broken", Repeat("Ab", kHay / 2), broken},
      {"aA_run/aaab", Alternate(std::string(kHay, 'a')), "aaab"},
      {"a_run/AA", std::string(kHay, 'a'), "AA"},
      {"a_run/a", std::string(kHay, 'a'), "A"},
  };
  for (const Input& in : inputs) {
    SCOPED_TRACE(in.name);
    const std::uint64_t bound = kPerHayByte * in.hay.size() +
                                kPerNeedleByte * in.needle.size() + kFixed;
    EXPECT_LE(Work([&] { Keep(stringlib::CountStrNoCase(in.hay, in.needle)); }),
              bound);
    EXPECT_LE(Work([&] {
                Keep(stringlib::LeftPosStrNoCase(in.hay, in.needle, 1 << 30));
              }),
              bound);
    EXPECT_LE(Work([&] {
                Keep(stringlib::RightPosStrNoCase(in.hay, in.needle, 1 << 30));
              }),
              bound);
    EXPECT_LE(Work([&] {
                Keep(stringlib::ReplaceAllStrNoCase(in.hay, in.needle, "xy"));
              }),
              2 * bound);
    EXPECT_LE(Work([&] {
                Keep(stringlib::EqualStrNoCase(in.hay, Alternate(in.hay)));
              }),
              2 * in.hay.size() + 64);
  }
}

TEST_F(MatchersWorkTest, RightPositionsWalkIsLinear) {
  const std::string a_run(kHay, 'a');
  for (const std::string& needle :
       {std::string("aa"), std::string(4095, 'a') + "b",
        "b" + std::string(4095, 'a'), std::string(1000, 'a')}) {
    SCOPED_TRACE(needle.size());
    const std::uint64_t bound =
        kPerHayByte * a_run.size() + kPerNeedleByte * needle.size() + kFixed;
    EXPECT_LE(Work([&] {
                std::size_t sum = 0;
                for (const std::int32_t p :
                     stringlib::RightPositions(a_run, needle)) {
                  sum += static_cast<std::size_t>(p);
                }
                g_sink = g_sink + sum;
              }),
              bound);
  }
}

// Pairs "a" and "aaa...ab": from the left, every position starts a walk
// through the long Sub's a's that fails at its end; a naive scan costs
// Len(S) times its length. The automaton's bound holds instead.
TEST_F(MatchersWorkTest, ManyPairsStayLinearOnLongFailedWalks) {
  const std::string a_run(kHay, 'a');
  for (const std::size_t long_len : {std::size_t{64}, std::size_t{4096}}) {
    SCOPED_TRACE(long_len);
    const std::string long_sub = std::string(long_len, 'a') + "b";
    const std::uint64_t work = Work([&] {
      Keep(stringlib::ReplaceAllStr(a_run, {{"a", "1"}, {long_sub, "2"}}));
    });
    EXPECT_LE(work, 16 * a_run.size() + 16 * long_sub.size() + kFixed);
  }
}

// The work per byte of S stays the same from 10 to 1000 pairs.
TEST_F(MatchersWorkTest, ManyPairsCostDoesNotGrowWithTheirNumber) {
  std::string text;
  for (std::size_t i = 0; text.size() < kHay; ++i) {
    text += "w" + std::to_string(i * 7919 % 1000) + "; ";
  }
  std::vector<std::uint64_t> per_byte;
  for (const std::size_t count :
       {std::size_t{10}, std::size_t{100}, std::size_t{1000}}) {
    std::vector<std::string> subs;
    for (std::size_t i = 0; i < count; ++i) {
      subs.push_back("w" + std::to_string(i) + ";");
    }
    std::vector<stringlib::Replacement> pairs;
    std::size_t total = 0;
    for (const std::string& sub : subs) {
      pairs.push_back({sub, "<>"});
      total += sub.size();
    }
    const std::uint64_t work =
        Work([&] { Keep(stringlib::ReplaceAllStr(text, pairs)); });
    SCOPED_TRACE(count);
    EXPECT_LE(work, 16 * text.size() + 16 * total + kFixed);
    per_byte.push_back(work / text.size());
  }
  EXPECT_LE(per_byte[2], per_byte[0] + 2);
}

}  // namespace
