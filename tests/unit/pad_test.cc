// SPDX-License-Identifier: MIT
// Tests of padding: PadLeftStr, PadRightStr and PadMidStr, which add whole
// copies of a pad up to a target length or cut a string down to it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "gtest/gtest.h"
#include "stringlib/stringlib.h"
#include "tests/support/test_support.h"

namespace {

using namespace std::string_literals;
using stringlib_test::kMaxInt;
using stringlib_test::kMinInt;
using stringlib_test::Quote;
using stringlib_test::Repeat;

using stringlib_test::kA;

// Runs the three padding routines against tables of literal rows, then against expectations
// computed for small lengths, and last on results of up to 100,000,000 bytes. Each row is called
// under a trace that spells out the call, so a failure names the row that caused it. Left and
// right padding share one row type and one trace helper, while middle padding also takes a
// position and so has its own row type. The tests share no mutable state and can run in any order.
struct PadCase {
  std::string s;
  std::string pad;
  std::int32_t count;
  std::string expected;
};

std::string Call(const char* name, const PadCase& c) {
  return std::string(name) + "(" + Quote(c.s) + ", " + Quote(c.pad) + ", " +
         std::to_string(c.count) + ")";
}

// The kA rows turn on its length of 19 bytes. With a Count of 30 there are 11 bytes to fill, so
// one "Yapping " of 8 goes in and the result stops at 27. A Count of 27 leaves exactly 8 and still
// takes a copy, while 26 leaves 7 and takes none.
TEST(PadTest, PadLeftStr) {
  const PadCase kCases[] = {
      {kA, "#", 25, "######Yucky Yuppie Yuccas"},
      {kA, "#", 20, "#Yucky Yuppie Yuccas"},
      // Not shorter than Count: the first Count bytes.
      {kA, "#", 5, "Yucky"},
      {kA, "#", 19, kA},
      {kA, "#", 0, ""},
      {kA, "#", -3, ""},
      {kA, "#", kMinInt, ""},
      // Only whole copies, only while they fit.
      {kA, "Yapping ", 30, "Yapping Yucky Yuppie Yuccas"},
      {kA, "Yapping ", 26, kA},
      {kA, "Yapping ", 27, "Yapping Yucky Yuppie Yuccas"},
      {"", "ab", 5, "abab"},
      {"", "ab", 4, "abab"},
      {"", "ab", 1, ""},
      {"", "abc", 8, "abcabc"},
      {"", "#", 0, ""},
      // An empty Pad adds nothing.
      {kA, "", 5, "Yucky"},
      {kA, "", 30, kA},
      {kA, "", kMaxInt, kA},
      {"", "", 5, ""},
      {"x", "\0"s, 4, "\0\0\0x"s},
      {"\0"s, "\xFF\x80"s, 5, "\xFF\x80\xFF\x80\0"s},
      {"a\0b\0"s, "#", 3, "a\0b"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Call("PadLeftStr", c));
    EXPECT_EQ(stringlib::PadLeftStr(c.s, c.pad, c.count), c.expected);
  }
}

// Mirrors the left table, except that cutting keeps the end of S instead of its start: a Count of
// 5 gives "uccas" here and "Yucky" there. Count 35 leaves 16 bytes after the 19 of kA, which two
// copies of "Yapping " fill exactly.
TEST(PadTest, PadRightStr) {
  const PadCase kCases[] = {
      {kA, "#", 25, "Yucky Yuppie Yuccas######"},
      // Not shorter than Count: the last Count bytes.
      {kA, "#", 5, "uccas"},
      {kA, "#", 1, "s"},
      {kA, "#", 19, kA},
      {kA, "#", 0, ""},
      {kA, "#", -3, ""},
      {kA, "#", kMinInt, ""},
      {kA, "Yapping ", 26, kA},
      {kA, "Yapping ", 35, "Yucky Yuppie YuccasYapping Yapping "},
      {"", "ab", 5, "abab"},
      {"", "abc", 8, "abcabc"},
      {kA, "", 5, "uccas"},
      {kA, "", 30, kA},
      {kA, "", kMaxInt, kA},
      {"", "", 5, ""},
      {"\xFF"s, "\0\x80"s, 5, "\xFF\0\x80\0\x80"s},
      {"\0a\0b"s, "#", 3, "a\0b"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Call("PadRightStr", c));
    EXPECT_EQ(stringlib::PadRightStr(c.s, c.pad, c.count), c.expected);
  }
}

// Pos counts from 1 and names the byte that the copies go in front of. "Yucky Yuppie " is 13 bytes
// long, so Pos 14 puts them right before "Yuccas". Count 35 leaves room for two copies of 8 bytes,
// and 34 for only one. Cutting keeps the first bytes, as PadLeftStr does.
TEST(PadTest, PadMidStr) {
  const struct {
    std::string s;
    std::string pad;
    std::int32_t pos;
    std::int32_t count;
    std::string expected;
  } kCases[] = {
      {kA, "Yapping ", 14, 30, "Yucky Yuppie Yapping Yuccas"},
      {kA, "Yapping ", 14, 12, "Yucky Yuppie"},
      {kA, "Yapping ", 14, 35, "Yucky Yuppie Yapping Yapping Yuccas"},
      {kA, "Yapping ", 14, 34, "Yucky Yuppie Yapping Yuccas"},
      {kA, "#", 5, 19, kA},
      {kA, "#", 5, 0, ""},
      {kA, "#", 5, kMinInt, ""},
      {kA, "#", 1, 22, "###Yucky Yuppie Yuccas"},
      // A Pos below 1 counts as 1.
      {kA, "#", 0, 22, "###Yucky Yuppie Yuccas"},
      {kA, "#", -7, 22, "###Yucky Yuppie Yuccas"},
      {kA, "#", kMinInt, 22, "###Yucky Yuppie Yuccas"},
      {kA, "#", 2, 22, "Y###ucky Yuppie Yuccas"},
      // A Pos beyond the end counts as the last position: the copies go
      // before the last byte, never behind it.
      {kA, "#", 19, 22, "Yucky Yuppie Yucca###s"},
      {kA, "#", 20, 22, "Yucky Yuppie Yucca###s"},
      {kA, "#", 30, 22, "Yucky Yuppie Yucca###s"},
      {kA, "#", kMaxInt, 22, "Yucky Yuppie Yucca###s"},
      // Cutting ignores Pos.
      {kA, "#", 2, 5, "Yucky"},
      {kA, "#", kMaxInt, 5, "Yucky"},
      {"", "ab", 7, 5, "abab"},
      {"", "ab", 0, 5, "abab"},
      {"", "ab", kMinInt, 5, "abab"},
      {"", "ab", kMaxInt, 5, "abab"},
      // An empty Pad adds nothing.
      {kA, "", 5, 30, kA},
      {kA, "", 5, kMaxInt, kA},
      {kA, "", 5, 5, "Yucky"},
      {"", "", 1, 5, ""},
      {"a\0b"s, "\xFE"s, 2, 5, "a\xFE\xFE\0b"s},
      {"a\0b"s, "\0"s, 3, 4, "a\0\0b"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("PadMidStr(" + Quote(c.s) + ", " + Quote(c.pad) + ", " +
                 std::to_string(c.pos) + ", " + std::to_string(c.count) + ")");
    EXPECT_EQ(stringlib::PadMidStr(c.s, c.pad, c.pos, c.count), c.expected);
  }
}

// The number of copies is (Count - Len(S)) / Len(Pad), rounded down, for
// every combination of small lengths.
TEST(PadTest, AddsTheLargestNumberOfWholeCopies) {
  for (std::size_t s_len = 0; s_len <= 4; ++s_len) {
    const std::string s(s_len, 's');
    for (std::size_t pad_len = 1; pad_len <= 4; ++pad_len) {
      const std::string pad(pad_len, 'p');
      // Count starts one above the length of S, so these loops cover padding and never cutting,
      // and the unsigned subtraction below cannot wrap.
      for (std::int32_t count = static_cast<std::int32_t>(s_len) + 1;
           count <= 14; ++count) {
        SCOPED_TRACE(Quote(s) + " / " + Quote(pad) + " / " +
                     std::to_string(count));
        // With 3 bytes of S, a pad of 4 and a Count of 14, this is 11 / 4 = 2 copies, for a result
        // of 11 bytes. A gap shorter than the pad gives 0 copies, and S is then expected back
        // unchanged.
        const std::size_t copies =
            (static_cast<std::size_t>(count) - s_len) / pad_len;
        const std::string pads = Repeat(pad, copies);
        EXPECT_EQ(stringlib::PadLeftStr(s, pad, count), pads + s);
        EXPECT_EQ(stringlib::PadRightStr(s, pad, count), s + pads);
        // Position 1 puts the copies ahead of the first byte, so the result must equal that of
        // PadLeftStr. An empty S has no byte to go before, and the copies alone are the result.
        if (s_len > 0) {
          EXPECT_EQ(stringlib::PadMidStr(s, pad, 1, count), pads + s);
        } else {
          EXPECT_EQ(stringlib::PadMidStr(s, pad, 1, count), pads);
        }
      }
    }
  }
}

// `s` holds nothing but copies of `unit`.
bool IsRepetitionOf(const std::string& s, std::string_view unit) {
  // `unit` must not be empty, since its size is the divisor. An empty `s` passes as zero copies.
  if (s.size() % unit.size() != 0) return false;
  // The block holds whole units only, so each comparison starts on a unit boundary: "abc" gives
  // 21845 copies, or 65535 bytes. `unit` may be at most 65536 bytes long, because the loop needs a
  // block of at least one copy to advance.
  const std::string block = Repeat(unit, (1u << 16) / unit.size());
  for (std::size_t i = 0; i < s.size(); i += block.size()) {
    // The last stretch of `s` can be shorter than a block, and memcmp must not read past its end.
    const std::size_t n = std::min(block.size(), s.size() - i);
    if (std::memcmp(s.data() + i, block.data(), n) != 0) return false;
  }
  return true;
}

// No clock is read here: a cost that grew with the square of the length would show as a run that
// takes far too long.
TEST(PadTest, PadsToLargeLengthsInLinearTime) {
  const std::string left = stringlib::PadLeftStr("", "ab", 100000000);
  // Stops the test on a wrong size, because the substr below subtracts 4 from it and would wrap on
  // a shorter string.
  ASSERT_EQ(left.size(), 100000000u);
  EXPECT_EQ(left.substr(0, 6), "ababab");
  EXPECT_EQ(left.substr(left.size() - 4), "abab");
  EXPECT_TRUE(IsRepetitionOf(left, "ab"));

  // The odd byte cannot hold a whole "ab", so the result stays one byte short of Count.
  const std::string odd = stringlib::PadLeftStr("", "ab", 100000001);
  EXPECT_EQ(odd.size(), 100000000u);

  // The "x" takes one byte and leaves 30,000,000, exactly 10,000,000 copies of "abc".
  const std::string right = stringlib::PadRightStr("x", "abc", 30000001);
  ASSERT_EQ(right.size(), 30000001u);
  EXPECT_EQ(right.front(), 'x');
  EXPECT_TRUE(IsRepetitionOf(right.substr(1), "abc"));

  // Position 2 is the closing bracket, so the 5,000,000 copies must land between the two brackets.
  const std::string mid = stringlib::PadMidStr("[]", "ab", 2, 10000002);
  ASSERT_EQ(mid.size(), 10000002u);
  EXPECT_EQ(mid.front(), '[');
  EXPECT_EQ(mid.back(), ']');
  EXPECT_TRUE(IsRepetitionOf(mid.substr(1, mid.size() - 2), "ab"));
}

}  // namespace
