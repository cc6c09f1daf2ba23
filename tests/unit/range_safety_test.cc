// SPDX-License-Identifier: MIT
// The ranges in the hands of a caller who writes the natural loop: ranges
// made from temporary strings (which they keep), moved and copied ranges,
// views pipelines, iterators handed between threads, and buffers reused
// for new text and a new pattern. Run under AddressSanitizer (the sanitize
// preset), a range that views a string already freed shows as a
// heap-use-after-free or a stack-use-after-scope here; without it, as
// wrong elements.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "stringlib/stringlib.h"
#include "tests/support/test_support.h"

namespace {

using stringlib::OwningPositionRange;
using stringlib::OwningTokenRange;
using stringlib::PositionRange;
using stringlib::TokenRange;
using stringlib_test::Quote;

// (The C++20 views interface, where the standard library has it: libc++
// 14 leaves its ranges out.)
#if defined(__cpp_lib_ranges)
// A range of views is a borrowed view; a range that owns its string is a
// view but not borrowed, so the std::ranges algorithms give
// std::ranges::dangling for a temporary of it rather than an iterator
// into its freed string.
static_assert(std::ranges::view<OwningTokenRange>);
static_assert(std::ranges::view<OwningPositionRange>);
static_assert(std::ranges::forward_range<OwningTokenRange>);
static_assert(std::ranges::forward_range<OwningPositionRange>);
static_assert(!std::ranges::borrowed_range<OwningTokenRange>);
static_assert(!std::ranges::borrowed_range<OwningPositionRange>);
static_assert(std::ranges::borrowed_range<TokenRange>);
static_assert(std::ranges::borrowed_range<PositionRange>);
static_assert(
    std::is_same_v<decltype(std::ranges::find(
                       stringlib::Tokens(std::string("a,b"), ","), "b")),
                   std::ranges::dangling>);
static_assert(
    std::is_same_v<decltype(std::ranges::find(
                       stringlib::Positions(std::string("aXa"), "a"), 3)),
                   std::ranges::dangling>);

#endif

// Which overload a call takes: an rvalue std::string in either place makes
// an owning range; views, literals and lvalues make a range of views.
static_assert(std::is_same_v<decltype(stringlib::Tokens(std::string(), ",")),
                             OwningTokenRange>);
static_assert(std::is_same_v<decltype(stringlib::Tokens("a", std::string())),
                             OwningTokenRange>);
static_assert(
    std::is_same_v<decltype(stringlib::Positions(std::string(), std::string())),
                   OwningPositionRange>);
static_assert(
    std::is_same_v<decltype(stringlib::Tokens("a,b", ",")), TokenRange>);
static_assert(std::is_same_v<decltype(stringlib::Tokens(
                                 std::declval<const std::string&>(), ",")),
                             TokenRange>);
static_assert(std::is_same_v<
              decltype(stringlib::Positions(std::declval<std::string&>(), "x")),
              PositionRange>);

// A temporary owning range has no begin(): the iterator would outlive the
// string it walks.
template <class R>
concept BeginOnTemporary = requires {
  std::declval<R>().begin();
};
static_assert(!BeginOnTemporary<OwningTokenRange>);
static_assert(!BeginOnTemporary<OwningPositionRange>);
static_assert(BeginOnTemporary<TokenRange>);

// Long enough to live on the heap, and short enough for the small-string
// buffer inside the std::string object (freed with the temporary's stack
// slot).
std::string LongLine() {
  std::string s;
  for (int i = 0; i < 200; ++i) s += "field" + std::to_string(i) + ",";
  return s + "last";
}
std::string ShortLine() { return "a,bc,,d"; }

std::vector<std::string> Expected(std::string_view s, std::string_view d) {
  std::vector<std::string> out;
  for (std::int32_t n = 1; n <= stringlib::CountStr(s, d) + 1 && !s.empty();
       ++n) {
    out.push_back(stringlib::TokenStr(s, d, n));
  }
  return out;
}

std::vector<std::int32_t> ExpectedPositions(std::string_view s,
                                            std::string_view sub) {
  std::vector<std::int32_t> out;
  for (std::int32_t n = 1; n <= stringlib::CountStr(s, sub); ++n) {
    out.push_back(stringlib::LeftPosStr(s, sub, n));
  }
  return out;
}

TEST(RangeSafetyTest, LoopsOverTemporaryStrings) {
  for (const auto make : {&LongLine, &ShortLine}) {
    const std::string line = make();
    SCOPED_TRACE(Quote(line.substr(0, 20)));
    const std::vector<std::string> want = Expected(line, ",");

    std::vector<std::string> got;
    for (const std::string_view f : stringlib::Tokens(make(), ",")) {
      got.emplace_back(f);
    }
    EXPECT_EQ(got, want);

    // A temporary delimiter, and both temporary.
    got.clear();
    for (const std::string_view f : stringlib::Tokens(line, std::string(","))) {
      got.emplace_back(f);
    }
    EXPECT_EQ(got, want);
    got.clear();
    for (const std::string_view f :
         stringlib::Tokens(make(), std::string(","))) {
      got.emplace_back(f);
    }
    EXPECT_EQ(got, want);

    // The range kept in a variable, then walked.
    const auto r = stringlib::Positions(make(), "d");
    const std::vector<std::int32_t> positions(r.begin(), r.end());
    EXPECT_EQ(positions, ExpectedPositions(line, "d"));
    const auto sub_r = stringlib::Positions(line, std::string("ld"));
    EXPECT_EQ(std::vector<std::int32_t>(sub_r.begin(), sub_r.end()),
              ExpectedPositions(line, "ld"));
  }
}

#if defined(__cpp_lib_ranges)
TEST(RangeSafetyTest, PipelinesOverTemporaryStrings) {
  std::vector<std::string> got;
  for (const std::string_view f :
       stringlib::Tokens(ShortLine(), ",") | std::views::take(3)) {
    got.emplace_back(f);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"a", "bc", ""}));

  auto sizes = stringlib::Tokens(LongLine(), ",") |
               std::views::transform([](std::string_view f) {
                 return static_cast<int>(f.size());
               });
  const std::vector<int> got_sizes(sizes.begin(), sizes.end());
  std::vector<int> want_sizes;
  for (const std::string& f : Expected(LongLine(), ",")) {
    want_sizes.push_back(static_cast<int>(f.size()));
  }
  EXPECT_EQ(got_sizes, want_sizes);

  // A named owning range works with the algorithms, iterator and all.
  const auto r = stringlib::Tokens(ShortLine(), ",");
  const auto it = std::ranges::find(r, "d");
  ASSERT_NE(it, r.end());
  EXPECT_EQ(*it, "d");
  EXPECT_EQ(std::ranges::distance(r), 4);
}
#endif

// Moving or copying an owning range keeps its strings where they are: the
// elements taken before, the iterators and the copies stay valid.
TEST(RangeSafetyTest, MovedAndCopiedRangesKeepTheirStrings) {
  auto r = stringlib::Tokens(ShortLine(), ",");
  auto it = r.begin();
  const std::string_view first = *it;
  OwningTokenRange moved = std::move(r);
  EXPECT_EQ(first, "a");
  EXPECT_EQ(*++it, "bc");
  std::vector<std::string> got;
  for (const std::string_view f : moved) got.emplace_back(f);
  EXPECT_EQ(got, Expected(ShortLine(), ","));

  std::vector<OwningPositionRange> copies;
  {
    const auto p = stringlib::Positions(ShortLine(), std::string(","));
    copies.assign(3, p);
  }  // the original is gone; the copies share its strings
  for (const OwningPositionRange& c : copies) {
    EXPECT_EQ(std::vector<std::int32_t>(c.begin(), c.end()),
              (std::vector<std::int32_t>{2, 5, 6}));
  }
  OwningTokenRange assigned;
  EXPECT_TRUE(assigned.empty());
  assigned = stringlib::Tokens(LongLine(), ",");
  EXPECT_FALSE(assigned.empty());
  EXPECT_EQ(std::distance(assigned.begin(), assigned.end()),
            stringlib::CountStr(LongLine(), ",") + 1);
}

// A walk that stopped after one batch leaves its scan behind on its thread;
// the same buffers then hold new bytes and a new pattern, and a new walk is
// begun on another thread and continued here. It must scan afresh, not
// resume the scan of the old text that happens to have the same addresses.
TEST(RangeSafetyTest, AWalkNeverResumesAnotherWalksScan) {
  std::string hay;
  for (int i = 0; i < 2000; ++i) hay += "ab";
  std::string needle = "ab";
  {
    const PositionRange first = stringlib::Positions(hay, needle);
    auto it = first.begin();
    for (int i = 0; i < 63; ++i) ++it;  // the last of the first batch
    ASSERT_EQ(*it, 127);
  }
  const char* const hay_bytes = hay.data();
  const char* const needle_bytes = needle.data();
  hay.assign(4000, 'a');
  needle = "aa";
  ASSERT_EQ(hay.data(), hay_bytes);
  ASSERT_EQ(needle.data(), needle_bytes);

  const std::vector<std::int32_t> want = ExpectedPositions(hay, needle);
  ASSERT_EQ(want.size(), 2000U);
  const PositionRange second = stringlib::Positions(hay, needle);
  PositionRange::iterator it;
  std::vector<std::int32_t> got;
  std::thread other([&] {
    it = second.begin();
    for (int i = 0; i < 63; ++i) got.push_back(*it++);
  });
  other.join();
  for (; it != second.end(); ++it) got.push_back(*it);
  EXPECT_EQ(got, want);

  // The same through Tokens: every field "" between the "aa"s.
  needle = "ab";
  hay.clear();
  for (int i = 0; i < 2000; ++i) hay += "ab";
  {
    const TokenRange first = stringlib::Tokens(hay, needle);
    auto t = first.begin();
    for (int i = 0; i < 63; ++i) ++t;
  }
  hay.assign(4000, 'a');
  needle = "aa";
  const TokenRange fields = stringlib::Tokens(hay, needle);
  TokenRange::iterator t;
  std::size_t count = 0;
  std::thread other_tokens([&] {
    t = fields.begin();
    for (int i = 0; i < 63; ++i, ++t) ++count;
  });
  other_tokens.join();
  for (; t != fields.end(); ++t) {
    ASSERT_TRUE((*t).empty())
        << "field " << count << " has " << (*t).size() << " bytes";
    ++count;
  }
  EXPECT_EQ(count, 2001U);
}

}  // namespace
