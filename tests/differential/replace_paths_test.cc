// SPDX-License-Identifier: MIT
// Layouts at the edges of the replacement and removal code's own paths,
// checked against the reference model. Random strings seldom reach them:
// - the counting pass remembers at most 131072 occurrences, in blocks of
//   16384; past them the building pass finds the rest again.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "model.h"
#include "stringlib/stringlib.h"

namespace {

namespace model = ::stringlib_model;

constexpr std::size_t kKept = 131072;
constexpr std::size_t kLogBlock = 16384;

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out.append(piece);
  return out;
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

}  // namespace
