// SPDX-License-Identifier: MIT
// The scanning engine's cost is linear on every input: each scanning
// routine, in each direction, on inputs built to defeat the vector filter,
// touches at most kPerHayByte bytes per haystack byte plus kPerNeedleByte
// per needle byte (plus a constant), as the engine's own work tally counts
// them. No timing is involved, so the bound holds on any machine, in every
// build (AVX2, SSE2, portable) and under sanitizers. The tests also check
// that the hand-over to Two-Way happens on such inputs and not on ordinary
// text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "gtest/gtest.h"
#include "stringlib/internal/work_count.h"
#include "stringlib/stringlib.h"

namespace {

using stringlib::internal::CurrentWork;
using stringlib::internal::ResetWork;
using stringlib::internal::WorkTally;

// The bound: work <= kPerHayByte * Len(S) + kPerNeedleByte * Len(Sub) +
// kFixed. Two-Way alone compares at most two bytes per haystack byte; the
// filter may verify in vain about twice the bytes it scans before it hands
// over, and a few vectors' worth of verifications past that.
constexpr std::uint64_t kPerHayByte = 8;
constexpr std::uint64_t kPerNeedleByte = 300;
constexpr std::uint64_t kFixed = 4096;

constexpr std::size_t kHay = std::size_t{1} << 18;

// Keeps a result alive so that no call is optimised away.
volatile std::size_t g_sink = 0;
void Keep(std::int32_t v) { g_sink = g_sink + static_cast<std::size_t>(v); }
void Keep(const std::string& v) { g_sink = g_sink + v.size(); }

std::string Repeat(std::string_view unit, std::size_t copies) {
  std::string out;
  out.reserve(unit.size() * copies);
  for (std::size_t i = 0; i < copies; ++i) out += unit;
  return out;
}

// `n` bytes drawn from `alphabet`, the same on every run.
std::string RandomOver(std::string_view alphabet, std::size_t n,
                       std::uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string out(n, '\0');
  for (char& c : out) c = alphabet[pick(gen)];
  return out;
}

// Haystacks and needles that make a first/last-byte filter (or any pair
// of filter bytes) produce candidates that fail late, or fail often.
struct Adversary {
  std::string name;
  std::string hay;
  std::string needle;
  // A scan of this input must hand over to Two-Way at least once.
  bool needs_fallback;
};

std::vector<Adversary> Adversaries() {
  const std::string a_run(kHay, 'a');
  const std::string half(2048, 'a');
  std::vector<Adversary> out;
  // Both ends (and every byte but one) match at every start; the needle's
  // odd byte occurs nowhere.
  out.push_back({"a_run/a2048_b_a2048", a_run, half + "b" + half, false});
  // The same with the odd byte near one end, for either direction.
  out.push_back(
      {"a_run/a4095_b_a", a_run, std::string(4095, 'a') + "ba", false});
  out.push_back(
      {"a_run/a_b_a4095", a_run, "ab" + std::string(4095, 'a'), false});
  // The odd byte is frequent too, at a period one short of the needle's.
  out.push_back({"a255b_run/a256_b_a255",
                 Repeat(std::string(255, 'a') + "b", kHay / 256),
                 std::string(256, 'a') + "b" + std::string(255, 'a'), false});
  // Two-letter random text and needle: candidates at a quarter of all
  // starts, whichever bytes are looked for.
  out.push_back({"random_ab/random_ab_1000", RandomOver("ab", kHay, 1),
                 RandomOver("ab", 1000, 2), true});
  // A periodic text, and a needle that follows the period except for one
  // byte in its middle: half of all starts are candidates that fail there.
  std::string broken = Repeat("ab", 1000) + "a";
  broken[1000] = 'b';
  out.push_back(
      {"ab_run/ab_period_broken", Repeat("ab", kHay / 2), broken, true});
  // Short needles: the vector-exact path (up to 8 bytes) and just above.
  out.push_back({"a_run/aaab", a_run, "aaab", false});
  out.push_back({"a_run/a4_b_a4", a_run, "aaaabaaaa", false});
  out.push_back({"random_ab/random_ab_12", RandomOver("ab", kHay, 3),
                 RandomOver("ab", 12, 4), false});
  // Dense occurrences, back to back and overlapping.
  out.push_back({"a_run/aa", a_run, "aa", false});
  out.push_back({"a_run/a1000", a_run, std::string(1000, 'a'), false});
  out.push_back({"a_run/a", a_run, "a", false});
  return out;
}

struct Routine {
  std::string name;
  std::function<void(std::string_view, std::string_view)> call;
};

// Every routine that scans for occurrences, forwards and backwards, with
// N both small and beyond the count (a full scan).
std::vector<Routine> Routines() {
  constexpr std::int32_t kFar = 1 << 30;
  std::vector<Routine> out;
  out.push_back({"CountStr", [](std::string_view s, std::string_view sub) {
                   Keep(stringlib::CountStr(s, sub));
                 }});
  out.push_back(
      {"LeftPosStr(N=3)", [](std::string_view s, std::string_view sub) {
         Keep(stringlib::LeftPosStr(s, sub, 3));
       }});
  out.push_back(
      {"LeftPosStr(N=far)", [](std::string_view s, std::string_view sub) {
         Keep(stringlib::LeftPosStr(s, sub, kFar));
       }});
  out.push_back(
      {"RightPosStr(N=3)", [](std::string_view s, std::string_view sub) {
         Keep(stringlib::RightPosStr(s, sub, 3));
       }});
  out.push_back(
      {"RightPosStr(N=far)", [](std::string_view s, std::string_view sub) {
         Keep(stringlib::RightPosStr(s, sub, kFar));
       }});
  out.push_back({"StripAllStr", [](std::string_view s, std::string_view sub) {
                   Keep(stringlib::StripAllStr(s, sub));
                 }});
  out.push_back(
      {"StripStr(N=far)", [](std::string_view s, std::string_view sub) {
         Keep(stringlib::StripStr(s, sub, kFar));
       }});
  out.push_back({"ReplaceAllStr", [](std::string_view s, std::string_view sub) {
                   Keep(stringlib::ReplaceAllStr(s, sub, "xy"));
                 }});
  out.push_back(
      {"ReplaceStr(N=2)", [](std::string_view s, std::string_view sub) {
         Keep(stringlib::ReplaceStr(s, sub, "xy", 2));
       }});
  out.push_back(
      {"ReplaceStr(N=far)", [](std::string_view s, std::string_view sub) {
         Keep(stringlib::ReplaceStr(s, sub, "xy", kFar));
       }});
  out.push_back({"TokenStr(N=2)", [](std::string_view s, std::string_view sub) {
                   Keep(stringlib::TokenStr(s, sub, 2));
                 }});
  out.push_back(
      {"TokenStr(N=far)", [](std::string_view s, std::string_view sub) {
         Keep(stringlib::TokenStr(s, sub, kFar));
       }});
  out.push_back({"TrimLeftStr", [](std::string_view s, std::string_view sub) {
                   Keep(stringlib::TrimLeftStr(s, sub, 0));
                 }});
  out.push_back({"TrimRightStr", [](std::string_view s, std::string_view sub) {
                   Keep(stringlib::TrimRightStr(s, sub, 0));
                 }});
  return out;
}

WorkTally Measure(const Routine& r, std::string_view s, std::string_view sub) {
  ResetWork();
  r.call(s, sub);
  return CurrentWork();
}

std::uint64_t Bound(std::string_view s, std::string_view sub) {
  return kPerHayByte * s.size() + kPerNeedleByte * sub.size() + kFixed;
}

class LinearWorkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!stringlib::internal::WorkIsCounted()) {
      GTEST_SKIP() << "the library was built without its work tally";
    }
  }
};

TEST_F(LinearWorkTest, EveryRoutineStaysLinearOnAdversarialInput) {
  const std::vector<Routine> routines = Routines();
  for (const Adversary& a : Adversaries()) {
    for (const Routine& r : routines) {
      SCOPED_TRACE(r.name + " on " + a.name);
      const WorkTally w = Measure(r, a.hay, a.needle);
      EXPECT_LE(w.bytes, Bound(a.hay, a.needle));
    }
  }
}

// Trims scan runs of whole copies; their input is the run itself.
TEST_F(LinearWorkTest, TrimsStayLinearOnLongRuns) {
  const std::vector<Routine> routines = Routines();
  for (const std::string& unit :
       {std::string("a"), std::string("ab"), std::string(999, 'a') + "b"}) {
    const std::string run = Repeat(unit, kHay / unit.size());
    for (const std::string& s : {run + "x", "x" + run, run}) {
      for (const Routine& r : routines) {
        SCOPED_TRACE(r.name + " with a run of " + std::to_string(unit.size()) +
                     "-byte units");
        const WorkTally w = Measure(r, s, unit);
        EXPECT_LE(w.bytes, Bound(s, unit));
      }
    }
  }
}

// The work grows with the haystack, not with haystack times needle: the
// extra work for eight times the haystack is within the per-byte bound,
// for a short needle and for a long one.
TEST_F(LinearWorkTest, ExtraWorkPerHaystackByteIsBounded) {
  const auto work = [](std::size_t hay, std::size_t half) {
    const std::string s(hay, 'a');
    const std::string sub =
        std::string(half, 'a') + "b" + std::string(half, 'a');
    ResetWork();
    Keep(stringlib::CountStr(s, sub));
    Keep(stringlib::RightPosStr(s, sub, 1));
    return CurrentWork().bytes;
  };
  for (const std::size_t half :
       {std::size_t{16}, std::size_t{256}, std::size_t{2048}}) {
    SCOPED_TRACE(half);
    const std::uint64_t small = work(kHay / 8, half);
    const std::uint64_t large = work(kHay, half);
    // Two scans, each over 7/8 of kHay more bytes.
    EXPECT_LE(large - small, 2 * kPerHayByte * (kHay - kHay / 8));
  }
}

TEST_F(LinearWorkTest, FallbackTakesOverWhereTheFilterFails) {
  for (const Adversary& a : Adversaries()) {
    if (!a.needs_fallback) continue;
    SCOPED_TRACE(a.name);
    for (const Routine& r : Routines()) {
      if (r.name.starts_with("Trim")) continue;  // no filter scan
      if (r.name.find("N=2") != std::string::npos ||
          r.name.find("N=3") != std::string::npos) {
        continue;  // may end before the filter has wasted enough
      }
      SCOPED_TRACE(r.name);
      EXPECT_GE(Measure(r, a.hay, a.needle).fallbacks, 1u);
    }
  }
}

// A whole walk of Positions() or Tokens() is one scan: each batch of
// occurrences resumes the scan of the batch before it, so the walk hands
// over to Two-Way at most once and does about the work of CountStr over
// the same text, where a fresh scan per batch of 64 would hand over again
// for each and redo the filter's vain verifications each time.
TEST_F(LinearWorkTest, RangeWalksAreOneScan) {
  struct Text {
    std::string name;
    std::string hay;
    std::string needle;
  };
  std::vector<Text> texts;
  {
    // Two-letter random text (the filter fails, Two-Way takes over) with
    // the needle planted every 1200 bytes: a few hundred occurrences, so
    // several batches.
    std::string needle = RandomOver("ab", 1000, 2);
    std::string hay = RandomOver("ab", kHay, 1);
    for (std::size_t at = 0; at + needle.size() <= hay.size(); at += 1200) {
      hay.replace(at, needle.size(), needle);
    }
    texts.push_back({"random_ab/planted", std::move(hay), std::move(needle)});
  }
  texts.push_back({"a_run/aa", std::string(kHay, 'a'), "aa"});
  texts.push_back({"ab_run/aba", Repeat("ab", kHay / 2), "aba"});
  for (const Text& t : texts) {
    SCOPED_TRACE(t.name);
    ResetWork();
    const std::int32_t count = stringlib::CountStr(t.hay, t.needle);
    const WorkTally counted = CurrentWork();
    ASSERT_GT(count, 3 * 64);

    ResetWork();
    std::int32_t positions = 0;
    for (const std::int32_t p : stringlib::Positions(t.hay, t.needle)) {
      Keep(p);
      ++positions;
    }
    const WorkTally walked = CurrentWork();
    EXPECT_EQ(positions, count);
    EXPECT_LE(walked.fallbacks, std::max<std::uint64_t>(counted.fallbacks, 1));
    EXPECT_LE(walked.bytes, counted.bytes + counted.bytes / 4 + kFixed);

    ResetWork();
    std::int32_t fields = 0;
    for (const std::string_view f : stringlib::Tokens(t.hay, t.needle)) {
      Keep(static_cast<std::int32_t>(f.size()));
      ++fields;
    }
    const WorkTally split = CurrentWork();
    EXPECT_EQ(fields, count + 1);
    EXPECT_LE(split.fallbacks, std::max<std::uint64_t>(counted.fallbacks, 1));
    EXPECT_LE(split.bytes, counted.bytes + counted.bytes / 4 + kFixed);
  }
}

TEST_F(LinearWorkTest, OrdinaryTextNeverFallsBack) {
  std::string text;
  const std::vector<std::string_view> words = {
      "the ",  "quick ", "brown ",  "fox ", "jumps ", "over ",  "lazy ",
      "dog. ", "A ",     "stitch ", "in ",  "time ",  "saves ", "nine,\n"};
  std::mt19937 gen(5);
  std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
  while (text.size() < kHay) text += words[pick(gen)];
  for (const std::string_view sub :
       {std::string_view("the"), std::string_view("fox jumps"),
        std::string_view("a stitch in time saves nine"),
        std::string_view("lazy dog. A stitch"), std::string_view("absent!")}) {
    for (const Routine& r : Routines()) {
      SCOPED_TRACE(r.name + " for \"" + std::string(sub) + "\"");
      const WorkTally w = Measure(r, text, sub);
      EXPECT_EQ(w.fallbacks, 0u);
      EXPECT_LE(w.bytes, 3 * text.size() + kFixed);
    }
  }
}

// A scan with less than kRekeyDistance starts ahead keeps its first key:
// counting bytes for another costs more than such a scan can gain. The
// haystack holds every pair of the needle's bytes at their distance in
// the needle but never the needle, so that any key gives false candidates;
// a scan long enough still chooses another.
TEST_F(LinearWorkTest, ShortScansKeepTheirFirstKey) {
  std::string text;
  while (text.size() < kHay) text += "xbcd-axcd-abxd-abcx-";
  for (const std::size_t size :
       {std::size_t{4} << 10, std::size_t{16} << 10, std::size_t{48} << 10}) {
    const std::string_view s = std::string_view(text).substr(0, size);
    for (const Routine& r : Routines()) {
      SCOPED_TRACE(r.name + " over " + std::to_string(size) + " bytes");
      EXPECT_EQ(Measure(r, s, "abcd").rekeys, 0u);
    }
  }
  // The trims look at the ends only and never scan that far.
  for (const Routine& r : Routines()) {
    if (r.name.rfind("Trim", 0) == 0) continue;
    SCOPED_TRACE(r.name + " over " + std::to_string(text.size()) + " bytes");
    EXPECT_GE(Measure(r, text, "abcd").rekeys, 1u);
  }
}

}  // namespace
