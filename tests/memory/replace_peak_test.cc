// SPDX-License-Identifier: MIT
// Peak heap use of the replacement and removal routines on large inputs.
// The replacement code promises that a call holds, beyond its arguments
// and its result, at most 512 KiB of remembered occurrences; this counts
// every byte through operator new during each call and holds it to that.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gtest/gtest.h"
#include "stringlib/stringlib.h"
#include "tests/memory/heap_counter.h"

namespace {

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * kKiB;
// Offsets the replacement code remembers at most (4 bytes each).
constexpr std::size_t kKept = 131072;
constexpr std::size_t kBound = kKept * 4;

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out.append(piece);
  return out;
}

struct Peak {
  std::size_t result = 0;  // the result's heap block, 0 when it has none
  std::size_t extra = 0;   // most bytes live during the call beyond before
};

// The bytes of the heap block that holds `r`, terminator included, or 0
// for a string short enough to be held inside the object.
std::size_t HeapBlock(const std::string& r) {
  const auto* obj = reinterpret_cast<const char*>(&r);
  const bool inside = r.data() >= obj && r.data() < obj + sizeof r;
  return inside ? 0 : r.capacity() + 1;
}

Peak Measure(const std::function<std::string()>& call) {
  const std::size_t before = stringlib_heap::Live();
  stringlib_heap::ResetPeak();
  std::size_t result = 0;
  {
    const std::string r = call();
    result = HeapBlock(r);
  }
  return {result, stringlib_heap::Peak() - before};
}

struct Case {
  const char* name;
  std::string s;
  std::string sub;
  std::string with;
};

void ExpectWithinBound(const Case& c,
                       const std::function<std::string()>& call) {
  SCOPED_TRACE(c.name);
  const Peak p = Measure(call);
  std::printf(
      "%-28s input %6.2f MiB  result block %6.2f MiB  beyond it %6.1f KiB\n",
      c.name, static_cast<double>(c.s.size()) / kMiB,
      static_cast<double>(p.result) / kMiB,
      (static_cast<double>(p.extra) - static_cast<double>(p.result)) / kKiB);
  // A result on the heap must be seen: otherwise the counter is not in use.
  EXPECT_GE(p.extra, p.result);
  EXPECT_LE(p.extra, p.result + kBound)
      << "result block " << p.result << " bytes, peak beyond the input "
      << p.extra << " bytes";
}

TEST(ReplacePeakTest, ReplaceAllStrAndStripAllStr) {
  const std::string text =
      Repeat("the cat and the dog sat on the mat, then the end. ", 160 * 1024);
  const Case kCases[] = {
      // One occurrence in every two bytes, far more than are remembered.
      {"ab_to_empty_2MiB", Repeat("ab", 1 * kMiB), "ab", ""},
      {"ab_to_xyz_2MiB", Repeat("ab", 1 * kMiB), "ab", "xyz"},
      {"ab_to_a_4MiB", Repeat("ab", 2 * kMiB), "ab", "a"},
      // Exactly as many occurrences as are remembered, and one more.
      {"abc_to_x_at_bound", Repeat("abc", kKept), "abc", "x"},
      {"abc_to_x_past_bound", Repeat("abc", kKept + 1), "abc", "x"},
      {"abc_to_x_below_bound", Repeat("abc", kKept - 1), "abc", "x"},
      {"the_to_that_one_text", text, "the", "that one"},
      {"and_to_amp_text", text, "and", "&"},
      {"strip_the_text", text, "the", ""},
      {"same_length_the_to_THE_text", text, "the", "THE"},
      {"strip_one_byte_dense", Repeat("a=", 2 * kMiB), "=", ""},
      {"strip_one_byte_sparse", text, ",", ""},
  };
  for (const Case& c : kCases) {
    ExpectWithinBound(
        c, [&] { return stringlib::ReplaceAllStr(c.s, c.sub, c.with); });
    if (c.with.empty()) {
      ExpectWithinBound(c, [&] { return stringlib::StripAllStr(c.s, c.sub); });
    }
  }
}

TEST(ReplacePeakTest, ManyPairsOfOneByte) {
  const std::vector<stringlib::Replacement> pairs = {
      {"<", "&lt;"}, {">", ""}, {"&", "&amp;"}};
  const Case kCases[] = {
      // Every byte a match, far more than are remembered.
      {"html_dense_4MiB", Repeat("<>&", 4 * kMiB / 3), "", ""},
      {"html_sparse_text",
       Repeat("the cat & the dog sat on the <mat>, then the end. ", 80 * 1024),
       "", ""},
  };
  for (const Case& c : kCases) {
    ExpectWithinBound(c, [&] { return stringlib::ReplaceAllStr(c.s, pairs); });
  }
}

TEST(ReplacePeakTest, ReplaceStrAndStripStr) {
  const Case c = {"nth_of_many", Repeat("ab", 2 * kMiB), "ab", "xyz"};
  ExpectWithinBound(
      c, [&] { return stringlib::ReplaceStr(c.s, c.sub, c.with, 1000000); });
  ExpectWithinBound(c,
                    [&] { return stringlib::StripStr(c.s, c.sub, 1000000); });
}

}  // namespace
