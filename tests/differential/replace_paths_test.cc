// SPDX-License-Identifier: MIT
// Layouts at the edges of the replacement and removal code's own paths,
// checked against the reference model. Random strings seldom reach them:
// - one-byte removal picks its method per block of 4096 bytes: memchr and
//   whole stretches while a block holds at most one removed byte in 8
//   (512), a branch-free pass past that, and back to memchr after a dense
//   block that removed at most 256;
// - the counting pass remembers at most 131072 occurrences, in blocks of
//   16384; past them the building pass finds the rest again;
// - a same-length replacement copies and overwrites window by window, each
//   window holding 131072 starts, or 16 needle lengths if more, or all of S
//   for a needle longer than a sixteenth of S;
// - the many-pair replacement whose Subs are all one byte keeps its first
//   256 match offsets on the stack and the rest in the same log of 131072;
// - results of 8 MiB or more are written from the back;
// - the growing in-place forms remember the occurrences in the string's own
//   bytes, unless its first 256 lie less than 256 bytes apart on average:
//   each occurrence holds the distance to the one before it (S of 8 MiB or
//   more, or a string with room beyond its size) or after it, in
//   min(Len(Sub), 4) bytes; distances that do not fit go to a list of 64 on
//   the side. When that list is full, or they lie close together, the
//   occurrences are found again while the result is built: from the right
//   for a result of 8 MiB or more (a needle that cannot overlap itself, and
//   no more than the counting pass's log would hold), else from the left;
// - where the string's capacity holds the growing result and the
//   occurrences are chained, the result is written over the string's own
//   bytes from the back, pieces of up to 32 bytes as 32-byte blocks where
//   the block stays above the occurrence being replaced; a chain from the
//   back whose result does not fit is built the same way into a new buffer
//   below 8 MiB, and with streaming stores from 8 MiB.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model.h"
#include "stringlib/stringlib.h"

namespace {

namespace model = ::stringlib_model;

constexpr std::size_t kStripBlock = 4096;
constexpr std::size_t kKept = 131072;
constexpr std::size_t kLogBlock = 16384;
constexpr std::size_t kWindow = 131072;
constexpr std::size_t kStreamMin = std::size_t{8} << 20;

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out.append(piece);
  return out;
}

// Filler bytes that differ from one another, so that a stretch copied
// from the wrong place shows.
char Filler(std::size_t i) { return static_cast<char>('a' + i % 26); }

enum class Place { kSpread, kAtStart, kAtEnd };

// A block of `len` bytes holding `hits` copies of `c`, spread evenly or
// packed at one end.
std::string Block(std::size_t len, std::size_t hits, char c, Place place,
                  std::size_t seed) {
  std::string b(len, ' ');
  for (std::size_t i = 0; i < len; ++i) b[i] = Filler(seed + i);
  for (std::size_t h = 0; h < hits; ++h) {
    std::size_t at = 0;
    switch (place) {
      case Place::kSpread:
        at = h * len / hits;
        break;
      case Place::kAtStart:
        at = h;
        break;
      case Place::kAtEnd:
        at = len - 1 - h;
        break;
    }
    b[at] = c;
  }
  return b;
}

TEST(ReplacePathsTest, OneByteRemovalAcrossDensitySwitches) {
  // Removed bytes per 4096-byte block, block after block.
  const std::vector<std::vector<std::size_t>> kLayouts = {
      {0, 1, 511, 512, 513, 0, 2},
      {4096, 4096, 257, 256, 255, 0, 4096},
      {513, 1, 513, 1, 4095},
      {600, 300, 200, 700, 4096, 1},
  };
  const std::size_t kTails[] = {0, 1, 7, 4095};
  const char c = '=';
  for (const auto& layout : kLayouts) {
    for (const Place place : {Place::kSpread, Place::kAtStart, Place::kAtEnd}) {
      for (const std::size_t tail : kTails) {
        for (const bool tail_removed : {false, true}) {
          std::string s;
          for (std::size_t i = 0; i < layout.size(); ++i) {
            s += Block(kStripBlock, layout[i], c, place, i);
          }
          s +=
              tail_removed ? std::string(tail, c) : Block(tail, 0, c, place, 7);
          SCOPED_TRACE("layout of " + std::to_string(layout.size()) +
                       " blocks starting with " + std::to_string(layout[0]) +
                       ", place " + std::to_string(static_cast<int>(place)) +
                       ", tail " + std::to_string(tail) +
                       (tail_removed ? " removed" : " kept"));
          const std::string expected = model::StripAllStr(s, "=");
          ASSERT_EQ(stringlib::StripAllStr(s, "="), expected);
          ASSERT_EQ(stringlib::ReplaceAllStr(s, "=", ""), expected);
        }
      }
    }
  }
}

TEST(ReplacePathsTest, OccurrencesAroundTheRememberedBound) {
  const std::size_t kCounts[] = {kLogBlock - 1, kLogBlock, kLogBlock + 1,
                                 kKept - 1,     kKept,     kKept + 1,
                                 2 * kKept + 3};
  for (const std::size_t count : kCounts) {
    struct Case {
      std::string s;
      std::string sub;
      std::string with;
    };
    const Case kCases[] = {
        // Gaps between the occurrences: resuming one byte off shows.
        {Repeat("xab", count) + "x", "ab", "Q"},
        {Repeat("xab", count) + "x", "ab", ""},
        {Repeat("ab", count), "ab", "xyz"},
        // A needle that overlaps itself: where the scan resumes decides
        // which copies are occurrences.
        {std::string(2 * count + 1, 'a'), "aa", "b"},
    };
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::to_string(count) + " occurrences of \"" + c.sub +
                   "\" replaced by \"" + c.with + "\"");
      ASSERT_EQ(stringlib::ReplaceAllStr(c.s, c.sub, c.with),
                model::ReplaceAllStr(c.s, c.sub, c.with));
      if (c.with.empty()) {
        ASSERT_EQ(stringlib::StripAllStr(c.s, c.sub),
                  model::StripAllStr(c.s, c.sub));
      }
    }
  }
}

TEST(ReplacePathsTest, OneByteSubsAroundTheKeptBounds) {
  constexpr std::size_t kStackBatch = 256;
  const std::size_t kCounts[] = {kStackBatch - 1, kStackBatch,  kStackBatch + 1,
                                 kLogBlock + 1,   kKept - 1,    kKept,
                                 kKept + 1,       2 * kKept + 3};
  // Equal Subs (the first listed wins), an empty Sub, an empty NewSub and
  // NewSubs of several lengths, one holding a Sub.
  const std::vector<model::Pair> pairs = {{"<", "&lt;"},  {"", "E"},
                                          {">", ""},      {"<", "X"},
                                          {"&", "&amp;"}, {"a", "<a>"}};
  std::vector<stringlib::Replacement> lib_pairs;
  for (const model::Pair& p : pairs) lib_pairs.push_back({p.Sub, p.NewSub});
  for (const std::size_t count : kCounts) {
    const std::string kSubjects[] = {
        // Gaps between the matches: resuming one byte off shows.
        Repeat("x<y&z>", count / 3) + Repeat("<", count % 3) + "x",
        // Every byte a match.
        Repeat("<>&a", count / 4) + Repeat(">", count % 4),
    };
    for (const std::string& s : kSubjects) {
      SCOPED_TRACE(std::to_string(count) + " matches in " +
                   std::to_string(s.size()) + " bytes");
      ASSERT_EQ(stringlib::ReplaceAllStr(s, lib_pairs),
                model::ReplaceAllStr(s, pairs));
    }
  }
}

// Subs of several lengths keep (offset, pair) matches: 8 bytes each, so
// the log holds half as many as it holds offsets.
TEST(ReplacePathsTest, MixedLengthSubsAroundTheKeptBounds) {
  constexpr std::size_t kStackBatch = 256;
  constexpr std::size_t kMatchesKept = kKept / 2;
  const std::size_t kCounts[] = {
      kStackBatch - 1,  kStackBatch,  kStackBatch + 1,  kLogBlock / 2 + 1,
      kMatchesKept - 1, kMatchesKept, kMatchesKept + 1, 2 * kMatchesKept + 3};
  // A Sub that is a prefix of a longer one, equal Subs (the first listed
  // wins), an empty Sub, an empty NewSub and a NewSub holding Subs.
  const std::vector<model::Pair> pairs = {
      {"<", "&lt;"}, {"", "E"},  {"<b>", "B"}, {">", ""},
      {"<", "X"},    {"&", "&"}, {"ab", "<a>"}};
  std::vector<stringlib::Replacement> lib_pairs;
  for (const model::Pair& p : pairs) lib_pairs.push_back({p.Sub, p.NewSub});
  for (const std::size_t count : kCounts) {
    const std::string kSubjects[] = {
        // Gaps between the matches: resuming one byte off shows.
        Repeat("x<b>y&z<ab", count / 4) + Repeat("<", count % 4) + "x",
        // Every byte in a match, matches of one to three bytes.
        Repeat("<b>&<ab>", count / 5) + Repeat("ab", count % 5),
    };
    for (const std::string& s : kSubjects) {
      SCOPED_TRACE(std::to_string(count) + " matches in " +
                   std::to_string(s.size()) + " bytes");
      ASSERT_EQ(stringlib::ReplaceAllStr(s, lib_pairs),
                model::ReplaceAllStr(s, pairs));
    }
  }
}

// Walks that fail long ("a" against "aaa...ab") hand the scan over to the
// reversed automaton, which then hands out its blocks' matches over many
// batches, past the log's bound too (the writing pass then starts its
// count over and hands over again); the long Sub occurs now and then.
TEST(ReplacePathsTest, HandedOverScanAcrossBatchesAndTheLog) {
  const std::string long_sub = std::string(40, 'a') + "b";
  const std::vector<model::Pair> pairs = {
      {"a", "1"}, {long_sub, "<L>"}, {"ab", "2"}, {"c", ""}};
  std::vector<stringlib::Replacement> lib_pairs;
  for (const model::Pair& p : pairs) lib_pairs.push_back({p.Sub, p.NewSub});
  for (const std::size_t length :
       {std::size_t{20000}, kKept / 2 + 5000, kKept + 7}) {
    std::string s(length, 'a');
    // The long Sub, a short one and a one-byte one at scattered places,
    // some across the reversed scan's 4096-byte blocks.
    for (std::size_t at = 4000; at + 64 < length; at += 4093) {
      s[at] = 'b';
      s[at + 50] = 'c';
      s[at + 52] = 'b';
    }
    SCOPED_TRACE(length);
    ASSERT_EQ(stringlib::ReplaceAllStr(s, lib_pairs),
              model::ReplaceAllStr(s, pairs));
  }
}

TEST(ReplacePathsTest, SameLengthAcrossWindows) {
  struct Case {
    std::string s;
    std::string sub;
    std::string with;
  };
  std::vector<Case> cases;
  // A five-byte needle at every start around the first window's end,
  // one at a time, in filler that never matches it.
  for (std::size_t at = kWindow - 6; at <= kWindow + 1; ++at) {
    std::string s(2 * kWindow + 11, ' ');
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = Filler(i);
    s.replace(at, 5, "#ABC#");
    s.replace(s.size() - 5, 5, "#ABC#");
    cases.push_back({s, "#ABC#", "-xyz-"});
  }
  // Back-to-back occurrences of a self-overlapping needle across windows.
  cases.push_back({std::string(2 * kWindow + 3, 'a'), "aaa", "bcd"});
  cases.push_back({std::string(3 * kWindow + 1, 'a'), "aa", "ba"});
  // A needle long enough to set the window (16 lengths: 143904 starts),
  // at starts around that window's end, and copies of a needle longer
  // than a sixteenth of S, which takes S in one window.
  {
    const std::string sub = "<" + Repeat("0123456789", 900 - 1) + "89>";
    const std::string with = "(" + Repeat("abcdefghij", 900 - 1) + "ij)";
    const std::size_t window = 16 * sub.size();
    for (const std::size_t at : {window - sub.size() - 1, window - sub.size(),
                                 window - 2, window - 1, window, window + 1}) {
      std::string s(3 * window, ' ');
      for (std::size_t i = 0; i < s.size(); ++i) s[i] = Filler(i);
      s.replace(at, sub.size(), sub);
      s.replace(at + 2 * sub.size() + 1, sub.size(), sub);
      cases.push_back({s, sub, with});
    }
    cases.push_back({"|" + sub + sub + "|" + sub + ">", sub, with});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.s.size()) + " bytes, needle of " +
                 std::to_string(c.sub.size()));
    ASSERT_EQ(stringlib::ReplaceAllStr(c.s, c.sub, c.with),
              model::ReplaceAllStr(c.s, c.sub, c.with));
  }
}

TEST(ReplacePathsTest, InPlaceGrowingAndAliasedOnEveryBuildPath) {
  // S of about 9 MiB: occurrences sparse (well below the remembered
  // bound) or dense (above it), of a needle that cannot overlap itself or
  // of one that can.
  const auto filler = [](std::size_t n) {
    std::string s(n, ' ');
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = Filler(i);
    return s;
  };
  struct Case {
    const char* what;
    std::string s;
    std::string sub;
    std::string with;
  };
  std::vector<Case> cases;
  {
    std::string s = filler(kStreamMin + 4096);
    for (std::size_t at = 0; at + 2 <= s.size(); at += 8191) {
      s.replace(at, 2, "#%");
    }
    s.replace(s.size() - 2, 2, "#%");
    cases.push_back({"sparse, needle without overlap", s, "#%", "-+-"});
  }
  cases.push_back({"dense, needle without overlap",
                   Repeat("xab", (kStreamMin + 3 * kKept) / 3) + "x", "ab",
                   "xyz"});
  {
    std::string s = filler(kStreamMin + 4096);
    for (std::size_t at = 0; at + 3 <= s.size(); at += 9000) {
      s.replace(at, 3, "aaa");
    }
    cases.push_back({"sparse, needle that overlaps itself", s, "aa", "bbb"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string want = model::ReplaceAllStr(c.s, c.sub, c.with);
    ASSERT_GE(want.size(), kStreamMin);
    {
      std::string s = c.s;
      ASSERT_EQ(stringlib::ReplaceAllInPlace(s, c.sub, c.with),
                model::CountStr(c.s, c.sub));
      ASSERT_EQ(s, want);
    }
    {
      // The needle viewed in S itself, where it first occurs.
      std::string s = c.s;
      const std::string_view sub(s.data() + c.s.find(c.sub), c.sub.size());
      stringlib::ReplaceAllInPlace(s, sub, c.with);
      ASSERT_EQ(s, want);
    }
  }
}

TEST(ReplacePathsTest, InPlaceGrowthChainsOccurrencesThroughTheString) {
  // Each case: the distances between occurrences, repeated `times`, after
  // `lead` filler bytes. The needles' bytes are not filler bytes.
  struct Case {
    const char* what;
    std::string sub;
    std::vector<std::size_t> gaps;
    std::size_t times;
    std::size_t lead;
    std::size_t sparse_to = 0;  // then one occurrence in 1000 bytes to here
  };
  const std::size_t wide2 = 65536;                 // past 2 bytes
  const std::size_t wide3 = std::size_t{1} << 24;  // past 3 bytes
  const Case cases[] = {
      {"one byte, distances up to 255 and a few past it",
       "#",
       {1, 255, 256, 7, 300},
       12,
       3},
      {"one byte, more distances past 255 than the side list holds",
       "#",
       {400, 1},
       70,
       0},
      {"two bytes, distances past 65535, from the front",
       "#%",
       {wide2, 2, wide2 + 9},
       20,
       5},
      {"two bytes, more wide distances than the side list holds",
       "#%",
       {wide2 + 1},
       66,
       0},
      {"two bytes, S of 8 MiB or more, from the back",
       "#%",
       {wide2 + 3, 2, wide2 + 40, 100},
       30,
       11,
       kStreamMin + 10},
      {"three bytes, distances past 65535 in three bytes",
       "#%&",
       {3, wide2 + 7, 70000},
       3,
       1},
      {"three bytes, a distance past 16 MiB, from the back",
       "#%&",
       {3, wide3 + 5},
       1,
       1},
      {"five bytes, any distance in four",
       "#%&!?",
       {5, wide2, 70000000 / 64},
       3,
       2},
      {"two bytes, the first 256 close together, then sparse to 8 MiB",
       "#%",
       {2, 3},
       200,
       0,
       kStreamMin + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string s;
    for (std::size_t i = 0; i < c.lead; ++i) s += Filler(i);
    std::vector<std::size_t> at;
    for (std::size_t t = 0; t < c.times; ++t) {
      for (const std::size_t gap : c.gaps) {
        const std::size_t next = at.empty() ? s.size() : at.back() + gap;
        while (s.size() < next) s += Filler(s.size());
        s += c.sub;
        at.push_back(next);
      }
    }
    while (s.size() < c.sparse_to) {
      s.append(998, ' ');
      s += c.sub;
    }
    s.append(7, '.');
    for (const std::string& with : {c.sub + "+", std::string("<<=>>")}) {
      if (with.size() <= c.sub.size()) continue;
      const std::string want = model::ReplaceAllStr(s, c.sub, with);
      std::string t = s;
      ASSERT_EQ(stringlib::ReplaceAllInPlace(t, c.sub, with),
                model::CountStr(s, c.sub));
      ASSERT_EQ(t.size(), want.size());
      ASSERT_TRUE(t == want);
    }
  }
}

TEST(ReplacePathsTest, InPlaceGrowthWithinTheStringsCapacity) {
  // Each layout: the distances between occurrences after `lead` filler
  // bytes (a distance below the needle's length is taken as the needle's
  // length: occurrences back to back). Short distances, and pieces on
  // either side of 32 bytes, reach the 32-byte blocks and the tests that
  // keep them above the occurrence being replaced; the first few
  // occurrences, whose pieces move the least, reach those tests most.
  struct Layout {
    const char* what;
    std::vector<std::size_t> gaps;
    std::size_t lead;
  };
  std::vector<std::size_t> ramp;  // 0, 1, ..., 40 and back
  for (std::size_t g = 0; g <= 40; ++g) ramp.push_back(g);
  for (std::size_t g = 40; g-- > 0;) ramp.push_back(g);
  const Layout layouts[] = {
      {"at the start, back to back", {0, 0, 0, 0, 0, 0}, 0},
      {"distances of 0 to 40 and back", ramp, 0},
      {"the same after filler", ramp, 37},
      {"one occurrence at the very end", {}, 100},
      {"distances past 255 and 65535, and short ones",
       {300, 1, 70000, 5, 31, 32, 33, 255, 256},
       3},
  };
  const std::string subs[] = {"#", "#%", "#%&", "#%&!?"};
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    for (const std::string& sub : subs) {
      SCOPED_TRACE("sub " + sub);
      std::string s;
      for (std::size_t i = 0; i < layout.lead; ++i) s += Filler(i);
      bool first = true;
      for (const std::size_t gap : layout.gaps) {
        if (!first) {
          for (std::size_t i = sub.size(); i < gap; ++i) s += Filler(s.size());
        }
        first = false;
        s += sub;
      }
      if (layout.gaps.empty()) s += sub;
      for (const std::string& with :
           {sub + "+", std::string("<<=>>"), std::string(40, '=') + "|"}) {
        if (with.size() <= sub.size()) continue;
        SCOPED_TRACE("with " + with);
        const std::string want = model::ReplaceAllStr(s, sub, with);
        const std::int32_t occurrences = model::CountStr(s, sub);
        // Room for the result exactly, for more, for all but one byte of
        // it (a new buffer, built from the back), and none beyond S.
        const std::size_t rooms[] = {want.size(), want.size() + 9,
                                     want.size() - 1, s.size()};
        for (const std::size_t room : rooms) {
          SCOPED_TRACE("room " + std::to_string(room));
          std::string t;
          t.reserve(room);
          t.assign(s);
          ASSERT_GE(t.capacity(), room);
          ASSERT_EQ(stringlib::ReplaceAllInPlace(t, sub, with), occurrences);
          ASSERT_EQ(t, want);
        }
      }
    }
  }
  // 8 MiB and more, with room: sparse occurrences (chained, written in
  // place) and dense ones (found again, in a new buffer), each with a
  // needle that overlaps itself too.
  struct Large {
    const char* what;
    std::string piece;
    std::string sub;
    std::string with;
  };
  const Large large[] = {
      {"sparse", std::string(997, ' ') + "#%&", "#%&", "<<=>>"},
      {"sparse, needle that overlaps itself", std::string(600, '.') + "aa",
       "aa", "bbb"},
      {"dense", "ab#%&", "#%&", "<<=>>"},
  };
  for (const Large& c : large) {
    SCOPED_TRACE(c.what);
    const std::string s = Repeat(c.piece, kStreamMin / c.piece.size() + 5);
    const std::string want = model::ReplaceAllStr(s, c.sub, c.with);
    std::string t;
    t.reserve(want.size());
    t.assign(s);
    ASSERT_EQ(stringlib::ReplaceAllInPlace(t, c.sub, c.with),
              model::CountStr(s, c.sub));
    ASSERT_EQ(t.size(), want.size());
    ASSERT_TRUE(t == want);
  }
}

}  // namespace
