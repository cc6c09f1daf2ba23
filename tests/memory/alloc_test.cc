// SPDX-License-Identifier: MIT
// The allocation promises of the ranges, the in-place forms and JoinStr,
// counted with the counting global operator new of heap_counter.h: reading
// every element of Tokens() and Positions() allocates nothing; the in-place
// forms allocate nothing where the result is no longer than the string,
// and once where it grows; JoinStr allocates its result once, at its final
// size.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gtest/gtest.h"
#include "stringlib/stringlib.h"
#include "tests/memory/heap_counter.h"

namespace {

// Allocations made while a Counting scope is open.
class Counting {
 public:
  Counting() : start_(stringlib_heap::Allocations()) {}
  std::size_t allocations() const {
    return stringlib_heap::Allocations() - start_;
  }

 private:
  std::size_t start_;
};

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out.append(piece);
  return out;
}

TEST(AllocationTest, RangesAllocateNothing) {
  const std::string csv = Repeat("alpha,beta,,gamma;", 20000);
  std::size_t fields = 0;
  std::size_t bytes = 0;
  std::int64_t sum = 0;
  std::size_t found = 0;
  {
    const Counting count;
    for (const std::string_view f : stringlib::Tokens(csv, ",")) {
      ++fields;
      bytes += f.size();
    }
    for (const std::int32_t p : stringlib::Positions(csv, "ta,")) {
      sum += p;
      ++found;
    }
    for (const std::string_view f : stringlib::Tokens(csv, "")) {
      bytes += f.size();
    }
    EXPECT_EQ(count.allocations(), 0u);
  }
  EXPECT_EQ(fields, 60001u);
  EXPECT_EQ(found, 20000u);
  EXPECT_GT(sum, 0);
  EXPECT_EQ(bytes, csv.size() - 60000 + csv.size());
}

TEST(AllocationTest, InPlaceFormsThatDoNotGrowAllocateNothing) {
  const std::string text = Repeat("The cat and the hat, and the bat. ", 30000);
  struct Step {
    const char* what;
    void (*run)(std::string&);
    std::size_t max_allocations;
  };
  const Step kSteps[] = {
      {"shorter replacement",
       [](std::string& s) { stringlib::ReplaceAllInPlace(s, "and", "&"); }, 0},
      {"same-length replacement",
       [](std::string& s) { stringlib::ReplaceAllInPlace(s, "the", "THE"); },
       0},
      {"one-byte replacement",
       [](std::string& s) { stringlib::ReplaceAllInPlace(s, " ", "_"); }, 0},
      {"removal", [](std::string& s) { stringlib::StripAllInPlace(s, "at"); },
       0},
      {"one-byte removal",
       [](std::string& s) { stringlib::StripAllInPlace(s, " "); }, 0},
      {"trim left",
       [](std::string& s) { stringlib::TrimLeftInPlace(s, "The ", 0); }, 0},
      {"trim right",
       [](std::string& s) { stringlib::TrimRightInPlace(s, ". ", 0); }, 0},
      {"upper case",
       [](std::string& s) { stringlib::ConvToUpperInPlace(s, 1, 2147483647); },
       0},
      {"lower case",
       [](std::string& s) { stringlib::ConvToLowerInPlace(s, -5, 100000); }, 0},
      {"whole string upper case",
       [](std::string& s) { stringlib::ConvToUpperInPlace(s); }, 0},
      {"whole string lower case",
       [](std::string& s) { stringlib::ConvToLowerInPlace(s); }, 0},
      {"no occurrence",
       [](std::string& s) { stringlib::ReplaceAllInPlace(s, "dog", "wolf"); },
       0},
      {"longer replacement",
       [](std::string& s) { stringlib::ReplaceAllInPlace(s, "cat", "tiger"); },
       1},
      // Patterns that view the string's own bytes: copied out when short,
      // else the result is built in a new buffer.
      {"removal of the string's own bytes",
       [](std::string& s) {
         stringlib::StripAllInPlace(s, std::string_view(s).substr(4, 3));
       },
       0},
      {"shorter replacement by the string's own bytes",
       [](std::string& s) {
         stringlib::ReplaceAllInPlace(s, "cat",
                                      std::string_view(s).substr(0, 1));
       },
       0},
      {"removal of 257 of the string's own bytes",
       [](std::string& s) {
         stringlib::StripAllInPlace(s, std::string_view(s).substr(35, 257));
       },
       1},
      {"replacement of 200 by 57 of the string's own bytes",
       [](std::string& s) {
         const std::string_view v(s);
         stringlib::ReplaceAllInPlace(s, v.substr(35, 200), v.substr(2, 57));
       },
       1},
  };
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.what);
    std::string s = text;
    std::size_t allocations = 0;
    {
      const Counting count;
      step.run(s);
      allocations = count.allocations();
    }
    EXPECT_LE(allocations, step.max_allocations);
    // Every step but the search for an absent pattern changes the text.
    EXPECT_EQ(s == text, std::string_view(step.what) == "no occurrence");
  }
}

TEST(AllocationTest, InPlaceGrowthWithinCapacityAllocatesNothing) {
  // Occurrences far enough apart to be remembered in the string's own
  // bytes: where its capacity holds the result, the result is written
  // there. Dense ones (every 34 bytes) are found again while the result is
  // built in a new buffer: one allocation.
  const std::string sparse = Repeat(std::string(300, '.') + "cat, ", 3000);
  const std::string dense = Repeat("The cat and the hat, and the bat. ", 3000);
  const struct {
    const char* what;
    const std::string* text;
    std::string_view sub;
    std::string_view with;
    std::size_t max_allocations;
  } kCases[] = {
      {"three bytes by five", &sparse, "cat", "tiger", 0},
      {"two bytes by three", &sparse, ", ", "; ;", 0},
      {"three bytes by forty", &sparse, "cat",
       std::string_view("a forty-byte replacement "
                        "of the needle cat"),
       0},
      {"dense", &dense, "cat", "tiger", 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string want = stringlib::ReplaceAllStr(*c.text, c.sub, c.with);
    for (const std::size_t room : {want.size(), want.size() + 100}) {
      std::string s;
      s.reserve(room);
      s.assign(*c.text);
      std::size_t allocations = 0;
      {
        const Counting count;
        stringlib::ReplaceAllInPlace(s, c.sub, c.with);
        allocations = count.allocations();
      }
      EXPECT_LE(allocations, c.max_allocations);
      EXPECT_EQ(s, want);
    }
    // Without the room: the one allocation of the result.
    std::string s = *c.text;
    std::size_t allocations = 0;
    {
      const Counting count;
      stringlib::ReplaceAllInPlace(s, c.sub, c.with);
      allocations = count.allocations();
    }
    EXPECT_EQ(allocations, 1u);
    EXPECT_EQ(s, want);
  }
}

TEST(AllocationTest, JoinStrAllocatesTheResultOnce) {
  const std::string csv = Repeat("alpha,beta,,gamma;", 5000);
  std::vector<std::string> parts;
  for (const std::string_view f : stringlib::Tokens(csv, ",")) {
    parts.emplace_back(f);
  }
  const std::vector<std::string_view> views(parts.begin(), parts.end());
  const struct {
    const char* what;
    std::string (*join)(const std::string&, const std::vector<std::string>&,
                        const std::vector<std::string_view>&);
  } kJoins[] = {
      {"std::vector<std::string>",
       [](const std::string&, const std::vector<std::string>& p,
          const std::vector<std::string_view>&) {
         return stringlib::JoinStr(p, ", ");
       }},
      {"std::vector<std::string_view>",
       [](const std::string&, const std::vector<std::string>&,
          const std::vector<std::string_view>& v) {
         return stringlib::JoinStr(v, ", ");
       }},
      {"Tokens()",
       [](const std::string& s, const std::vector<std::string>&,
          const std::vector<std::string_view>&) {
         return stringlib::JoinStr(stringlib::Tokens(s, ","), ", ");
       }},
  };
  const std::size_t expected_size = csv.size() + parts.size() - 1;
  for (const auto& j : kJoins) {
    SCOPED_TRACE(j.what);
    std::string out;
    std::size_t allocations = 0;
    {
      const Counting count;
      out = j.join(csv, parts, views);
      allocations = count.allocations();
    }
    EXPECT_EQ(allocations, 1u);
    EXPECT_EQ(out.size(), expected_size);
    // Reserved at the final size, give or take the standard library's
    // rounding of the block (libc++ rounds to 16 bytes; a string grown by
    // appending would have up to twice the size).
    EXPECT_GE(out.capacity(), out.size());
    EXPECT_LT(out.capacity() - out.size(), 16u);
    EXPECT_EQ(stringlib::CountStr(out, ", "), 3 * 5000);
  }
}

}  // namespace

// The byte-set and ignoring-case queries and the new ranges build no
// result, and allocate nothing; the builders allocate their result once.
TEST(AllocationTest, MatcherQueriesAllocateNothing) {
  const std::string text = Repeat("The Cat and the HAT,\tand the bat. ", 3000);
  std::int64_t sum = 0;
  {
    const Counting count;
    sum += stringlib::LeftPosChr(text, ",.", 100);
    sum += stringlib::RightPosChr(text, ",.", 100);
    sum += stringlib::CountChr(text, " \t");
    sum += stringlib::CountChr(text, "");
    sum += stringlib::LeftPosStrNoCase(text, "hat", 50);
    sum += stringlib::RightPosStrNoCase(text, "THE", 50);
    sum += stringlib::CountStrNoCase(text, "the cat");
    sum += stringlib::CountStrNoCase(text, "t");
    sum += stringlib::EqualStrNoCase(text, text) ? 1 : 0;
    for (const std::string_view f : stringlib::TokensChr(text, " \t,.")) {
      sum += static_cast<std::int64_t>(f.size());
    }
    for (const std::int32_t p : stringlib::RightPositions(text, "the")) {
      sum += p;
    }
    for (const std::int32_t p : stringlib::RightPositions(text, ",")) {
      sum += p;
    }
    EXPECT_EQ(count.allocations(), 0u);
  }
  EXPECT_GT(sum, 0);
  struct Build {
    const char* what;
    std::string (*run)(const std::string&);
  };
  const Build kBuilds[] = {
      {"StripAllChr",
       [](const std::string& s) { return stringlib::StripAllChr(s, " \t"); }},
      {"TrimLeftChr",
       [](const std::string& s) { return stringlib::TrimLeftChr(s, "T"); }},
      {"TrimRightChr",
       [](const std::string& s) { return stringlib::TrimRightChr(s, " ."); }},
      {"ReplaceAllStrNoCase",
       [](const std::string& s) {
         return stringlib::ReplaceAllStrNoCase(s, "the", "a");
       }},
  };
  for (const Build& b : kBuilds) {
    SCOPED_TRACE(b.what);
    const Counting count;
    const std::string out = b.run(text);
    EXPECT_EQ(count.allocations(), 1u);
    EXPECT_LT(out.size(), text.size());
  }
  // One pair costs what the one-pair ReplaceAllStr costs.
  std::size_t one_pair = 0;
  std::size_t plain = 0;
  {
    const Counting count;
    const std::string out = stringlib::ReplaceAllStr(text, {{"the", "a"}});
    one_pair = count.allocations();
  }
  {
    const Counting count;
    const std::string out = stringlib::ReplaceAllStr(text, "the", "a");
    plain = count.allocations();
  }
  EXPECT_EQ(one_pair, plain);
}

// Subs of several lengths totalling at most 63 bytes: the automaton is
// built on the stack, so the result is the only allocation below 256
// matches; one block of matches is added past them, and the automaton's
// block for Subs of 64 bytes or more.
TEST(AllocationTest, FewBytesOfMixedSubsAllocateTheResult) {
  // With the 8 bytes of the first four Subs: 63 and 64 bytes.
  const std::string long_sub(55, 'x');
  const std::string longer_sub(56, 'x');
  const std::vector<stringlib::Replacement> mixed = {
      {"&", "&amp;"}, {"<", "&lt;"}, {"<br>", "<br />"}, {"\r\n", "\n"}};
  std::vector<stringlib::Replacement> mixed_63 = mixed;
  mixed_63.push_back({long_sub, "y"});
  std::vector<stringlib::Replacement> mixed_64 = mixed;
  mixed_64.push_back({longer_sub, "y"});
  struct Row {
    std::string s;
    const std::vector<stringlib::Replacement>* pairs;
    std::size_t allocations;
    bool changed;
  };
  const Row kRows[] = {
      {"<p>Fish & chips<br>\r\n</p>", &mixed, 1, true},
      {Repeat("a line of prose with no markup at all. ", 100), &mixed, 1,
       false},
      {Repeat("<br>", 255), &mixed, 1, true},
      {Repeat("<br>&", 200), &mixed, 2, true},
      {"<p>Fish & chips<br>\r\n</p>" + long_sub, &mixed_63, 1, true},
      {"<p>Fish & chips<br>\r\n</p>" + longer_sub, &mixed_64, 2, true},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.s.substr(0, 40) + " with " +
                 std::to_string(row.pairs->size()) + " pairs");
    const Counting count;
    const std::string out = stringlib::ReplaceAllStr(row.s, *row.pairs);
    EXPECT_EQ(count.allocations(), row.allocations);
    EXPECT_EQ(out != row.s, row.changed);
  }
}

// Subs of one byte each (HTML escaping): no automaton; the result is the
// only allocation below 256 matches, and one block of offsets is added
// past them.
TEST(AllocationTest, OneByteSubsAllocateTheResult) {
  const std::vector<stringlib::Replacement> html = {{"&", "&amp;"},
                                                    {"<", "&lt;"},
                                                    {">", "&gt;"},
                                                    {"\"", "&quot;"},
                                                    {"'", "&#39;"}};
  struct Row {
    std::string s;
    std::size_t allocations;
  };
  const Row kRows[] = {
      {"<p class='x'>Fish & chips</p>", 1},
      {Repeat("a line of prose with no markup at all. ", 100), 1},
      {Repeat("<", 255), 1},
      {Repeat("<b>", 200), 2},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.s.substr(0, 40));
    const Counting count;
    const std::string out = stringlib::ReplaceAllStr(row.s, html);
    EXPECT_EQ(count.allocations(), row.allocations);
    EXPECT_GE(out.size(), row.s.size());
  }
}

// A replacement of one pattern on a short string allocates its result
// only: up to 256 occurrences (as many as fit in 256 bytes of a one-byte
// Sub) are kept in the call itself, more in a block on the heap.
TEST(AllocationTest, ShortReplacementsAllocateTheResult) {
  struct Row {
    std::string s;
    std::string sub;
    std::string with;
    std::size_t allocations;
  };
  const std::string line =
      "extern int getopt(int argc, char *const *argv, const char *opts);";
  const Row kRows[] = {
      {line, "(", "--", 1},
      {line, "const", "", 1},
      {line, "ar", "AR AR", 1},
      {"no parenthesis on this line at all", "(", "--", 1},
      {Repeat("(", 256), "(", "--", 1},
      {Repeat("ab", 256), "ab", "abc", 1},
      {Repeat("(", 257), "(", "--", 2},
      {Repeat("ab", 257), "ab", "abc", 2},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.s.substr(0, 40) + " / " + row.sub);
    const auto found =
        static_cast<std::size_t>(stringlib::CountStr(row.s, row.sub));
    const Counting count;
    const std::string out = stringlib::ReplaceAllStr(row.s, row.sub, row.with);
    EXPECT_EQ(count.allocations(), row.allocations);
    EXPECT_EQ(out.size(),
              row.s.size() - found * row.sub.size() + found * row.with.size());
  }
}
