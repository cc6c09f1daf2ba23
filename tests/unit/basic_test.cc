// SPDX-License-Identifier: MIT
// Tests of the basic operations (Len, CopyStr, IntToText, TextToInt) and the
// shared primitives (MatchStrAt, LimitInt, ChooseStr).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "gtest/gtest.h"
#include "stringlib/stringlib.h"
#include "tests/support/huge_view.h"
#include "tests/support/test_support.h"

namespace {

using namespace std::string_literals;
using stringlib_test::HugeView;
using stringlib_test::kMaxInt;
using stringlib_test::kMinInt;
using stringlib_test::Quote;

// Pins down the exact results of the library's basic calls, mostly through tables of inputs and
// expected outputs. A typical test loops over its table, names the call in a SCOPED_TRACE, and
// uses EXPECT checks, so one failing row does not hide the rows after it. Positions are 1-based
// throughout, so a string of 19 bytes ends at position 19 and the place just behind it is 20.
// Output variables are usually filled beforehand with a value the call must replace, so that an
// output left unwritten shows up as a failure. The tests share no mutable state and can run in any
// order.
constexpr std::string_view kA = "Yucky Yuppie Yuccas";

// Rows with zero bytes need the s suffix, which takes the length from the literal. Without it,
// "a\0b" would become a std::string through a const char* and stop at the first zero byte, giving
// a length of 1 instead of 3.
TEST(BasicTest, LenCountsEveryByte) {
  const struct {
    std::string s;
    std::int32_t expected;
  } kCases[] = {
      {"", 0},
      {"a", 1},
      {std::string(kA), 19},
      {"a\0b"s, 3},
      {"\0"s, 1},
      {"\0\0\0\0"s, 4},
      {"\x80\xFF\xFE"s, 3},
      {std::string(1000000, 'x'), 1000000},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("Len(" + Quote(c.s) + ")");
    EXPECT_EQ(stringlib::Len(c.s), c.expected);
  }
}

TEST(BasicTest, LenAtTheThirtyTwoBitLimit) {
  // 2^31 - 1 bytes, the largest length that a 32-bit signed integer can hold. The bytes are
  // expected to be zero because HugeView maps pages that nothing has written.
  HugeView largest(std::size_t{2147483647});
  if (!largest.ok()) GTEST_SKIP() << "cannot reserve 2 GiB of address space";
  EXPECT_EQ(stringlib::Len(largest.view()), kMaxInt);
  // The last byte of the largest string is still reachable by position.
  EXPECT_EQ(stringlib::CopyStr(largest.view(), kMaxInt, 1), "\0"s);
  // Adding position and count here gives 4294967294, which overflows 32 bits. Only one byte is
  // left from this position, so the result is one byte long.
  EXPECT_EQ(stringlib::CopyStr(largest.view(), kMaxInt, kMaxInt), "\0"s);
  // Starts at 2147483646, where exactly two bytes remain.
  EXPECT_EQ(stringlib::CopyStr(largest.view(), kMaxInt - 1, 2), "\0\0"s);

  // One byte more than the limit. The first view is still mapped, so the test now needs about 4
  // GiB of address space in total, and a skip on the next line still comes after the checks above
  // have run.
  HugeView too_long(std::size_t{2147483648});
  if (!too_long.ok()) GTEST_SKIP() << "cannot reserve 2 GiB of address space";
  // The cast to void discards the result on purpose, since only the exception matters.
  EXPECT_THROW(static_cast<void>(stringlib::Len(too_long.view())),
               std::length_error);
  // Position 1 and count 1 are in range, so the exception can only come from the length of the
  // string, not from the part requested.
  EXPECT_THROW(static_cast<void>(stringlib::CopyStr(too_long.view(), 1, 1)),
               std::length_error);
}

// The start is moved into the string first and the count is applied from there: position -3 with
// count 2 starts at 1 and gives "Yu", not an empty string. The count is then cut to what remains,
// so position 4 with count 10 gives "ky". A start behind the end, or a count of 0 or less, gives
// an empty string. Rows that pair the 32-bit limits catch a sum of position and count that
// overflows.
TEST(BasicTest, CopyStrClampsStartAndCount) {
  const struct {
    std::string s;
    std::int32_t pos;
    std::int32_t count;
    std::string expected;
  } kCases[] = {
      {"Yucky", 2, 3, "uck"},
      {"Yucky", 1, 5, "Yucky"},
      {"Yucky", 0, 2, "Yu"},
      // A start before the string does not reduce the count.
      {"Yucky", -3, 2, "Yu"},
      {"Yucky", kMinInt, 2, "Yu"},
      {"Yucky", kMinInt, kMaxInt, "Yucky"},
      {"Yucky", 4, 10, "ky"},
      {"Yucky", 5, kMaxInt, "y"},
      {"Yucky", 1, kMaxInt, "Yucky"},
      {"Yucky", 5, 1, "y"},
      {"Yucky", 6, 1, ""},
      {"Yucky", kMaxInt, 1, ""},
      {"Yucky", kMaxInt, kMaxInt, ""},
      {"Yucky", 2, 0, ""},
      {"Yucky", 2, -1, ""},
      {"Yucky", 1, kMinInt, ""},
      {"Yucky", kMinInt, kMinInt, ""},
      {"", 1, 3, ""},
      {"", 0, 0, ""},
      {"", kMinInt, kMaxInt, ""},
      {"", kMaxInt, kMaxInt, ""},
      {"a\0b\0c"s, 2, 3, "\0b\0"s},
      {"a\0b\0c"s, 4, 100, "\0c"s},
      {"\0\0"s, 1, 1, "\0"s},
      {"\x80\xFF\x7F\xC3"s, 2, 2, "\xFF\x7F"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("CopyStr(" + Quote(c.s) + ", " + std::to_string(c.pos) + ", " +
                 std::to_string(c.count) + ")");
    EXPECT_EQ(stringlib::CopyStr(c.s, c.pos, c.count), c.expected);
  }
}

// The smallest value has its own row because its magnitude, 2147483648, does not fit in 32 signed
// bits, so a conversion that simply negates the number would overflow.
TEST(BasicTest, IntToTextWritesPlainDecimal) {
  const struct {
    std::int32_t value;
    std::string expected;
  } kCases[] = {
      {0, "0"},
      {7, "7"},
      {-5, "-5"},
      {-1, "-1"},
      {10, "10"},
      {1000000, "1000000"},
      {-1000000, "-1000000"},
      {2147483647, "2147483647"},
      {-2147483647, "-2147483647"},
      {kMinInt, "-2147483648"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("IntToText(" + std::to_string(c.value) + ")");
    EXPECT_EQ(stringlib::IntToText(c.value), c.expected);
  }
}

// The accepted form is optional leading spaces, then either decimal digits with at most one sign,
// or $ and hex digits without a sign. Hex text gives the 32-bit pattern, so $FFFFFFFE is -2, while
// decimal text must lie within the signed range. Leading zeros do not count towards the size:
// $00000000FFFFFFFF has 16 digits and is still -1.
TEST(BasicTest, TextToIntAcceptsDecimalAndHex) {
  const struct {
    std::string s;
    std::int32_t expected;
  } kCases[] = {
      {"123", 123},
      {"  42", 42},
      {" +7", 7},
      {"-7", -7},
      {"-0", 0},
      {"+0", 0},
      {"0", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"+2147483647", 2147483647},
      {"-2147483648", kMinInt},
      {"-2147483647", -2147483647},
      {"0000000000002147483647", 2147483647},
      {"-0000000000002147483648", kMinInt},
      {"$1F", 31},
      {"$1f", 31},
      {"  $1F", 31},
      {"$0", 0},
      {"$C8", 200},
      {"$7FFFFFFF", 2147483647},
      {"$FFFFFFFF", -1},
      {"$ffffffff", -1},
      {"$80000000", kMinInt},
      {"$FFFFFFFE", -2},
      {"$000000001", 1},
      {"$00000000FFFFFFFF", -1},
      {"$aBcDeF", 0xABCDEF},
      // Only the bytes before the first zero byte are read.
      {"12\0x"s, 12},
      {"12\0"s, 12},
      {" -3\0 garbage"s, -3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("TextToInt(" + Quote(c.s) + ")");
    // No row expects 99, so an output that the call leaves alone fails the check.
    std::int32_t value = 99;
    std::int32_t code = 99;
    stringlib::TextToInt(c.s, value, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(value, c.expected);
  }
}

TEST(BasicTest, TextToIntRejectsEverythingElse) {
  // The large numbers catch arithmetic that wraps: 4294967297 would become 1 in 32 bits, and
  // 18446744073709551616 would become 0 in 64. Decimal 4294967295 is refused although $FFFFFFFF is
  // accepted as -1. The literals with a zero byte before 12 are split in two because "\012" would
  // be read as a single octal escape.
  const std::string kCases[] = {
      "",
      " ",
      "   ",
      "+",
      "-",
      "$",
      " $",
      "- 7",
      "+ 7",
      "-$1F",
      "+$1F",
      "$-1",
      "$+1",
      "$ 1F",
      "--1",
      "+-1",
      "0x1F",
      "12a",
      "1 2",
      "42 ",
      "$1F ",
      "12.0",
      "1e2",
      "\t12",
      "\n12",
      "12\n",
      "$G",
      "$1g",
      "2147483648",
      "+2147483648",
      "-2147483649",
      "4294967295",
      "4294967296",
      "4294967297",
      "18446744073709551616",
      "99999999999999999999999999",
      "$100000000",
      "$10000000000000000",
      "$FFFFFFFFFFFFFFFFF",
      "\0"s,
      "\0"
      "12"s,
      "  \0"
      "12"s,
      "\xB9",
      "1\xFF",
      "\xEF\xBC\x91",
  };
  for (const auto& s : kCases) {
    SCOPED_TRACE("TextToInt(" + Quote(s) + ")");
    std::int32_t value = 99;
    // Starts at the success value, so the check fails if the call does not report an error.
    std::int32_t code = 0;
    stringlib::TextToInt(s, value, code);
    // Any non-zero code will do, and what Value holds after a rejected text is left open.
    EXPECT_NE(code, 0);
  }
}

// The two conversions must be inverse to each other, including at both ends of the range and where
// the number of digits changes, as from 9 to 10 and 99.
TEST(BasicTest, TextToIntReadsWhatIntToTextWrites) {
  const std::int32_t kValues[] = {kMinInt, -2147483647, -65536, -1, 0,
                                  1,       9,           10,     99, 2147483647};
  for (std::int32_t v : kValues) {
    SCOPED_TRACE(v);
    std::int32_t value = 0;
    std::int32_t code = 1;
    stringlib::TextToInt(stringlib::IntToText(v), value, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(value, v);
  }
}

// EndPos is the position behind the last byte that matched, whether or not the whole of Sub did.
// "Yuc" at 7 matches at 7 and 8 and then meets p at 9, so the result is false with 9. If S runs
// out first, EndPos is Len(S) + 1. The last row compares 0xE9 with 0x69, which differ only in the
// top bit, so a comparison limited to seven bits would fail.
TEST(BasicTest, MatchStrAtReportsEndPos) {
  const struct {
    std::string s;
    std::string sub;
    std::int32_t pos;
    bool expected;
    std::int32_t end_pos;
  } kCases[] = {
      {std::string(kA), "Yu", 1, true, 3},
      {std::string(kA), "Yu", 7, true, 9},
      {std::string(kA), "Yu", 14, true, 16},
      // Mismatch: EndPos is the first byte of S that differs.
      {std::string(kA), "Yu", 2, false, 2},
      {std::string(kA), "Yuc", 7, false, 9},
      {std::string(kA), "Yuck", 1, true, 5},
      // A match that ends with the last byte ends at Len(S) + 1.
      {std::string(kA), "as", 18, true, 20},
      {std::string(kA), "s", 19, true, 20},
      {std::string(kA), "as", 19, false, 19},
      // S ends before Sub does.
      {std::string(kA), "s!", 19, false, 20},
      {std::string(kA), "Yucky Yuppie Yuccas!", 1, false, 20},
      {std::string(kA), std::string(kA), 1, true, 20},
      // Matching is case-sensitive.
      {std::string(kA), "yu", 1, false, 1},
      {std::string(kA), "YU", 1, false, 2},
      // Zero bytes and bytes above 0x7F are compared like any other.
      {"a\0b\0c"s, "\0b"s, 2, true, 4},
      {"a\0b\0c"s, "\0c"s, 4, true, 6},
      {"a\0b\0c"s, "\0x"s, 4, false, 5},
      {"a\0b\0c"s, "\0"s, 1, false, 1},
      {"\x80\xFF\x80"s, "\xFF\x80"s, 2, true, 4},
      {"\x80\xFF\x80"s, "\xFF\x7F"s, 2, false, 3},
      {"\x80\xFF\x80"s, "\x80\xFF\x80\x00"s, 1, false, 4},
      {"\xE9"s, "\x69"s, 1, false, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("MatchStrAt(" + Quote(c.s) + ", " + Quote(c.sub) + ", " +
                 std::to_string(c.pos) + ")");
    // A value that no row expects, so an EndPos left unwritten is noticed.
    std::int32_t end_pos = -12345;
    EXPECT_EQ(stringlib::MatchStrAt(c.s, c.sub, c.pos, end_pos,
                                    stringlib::Len(c.s), stringlib::Len(c.sub)),
              c.expected);
    EXPECT_EQ(end_pos, c.end_pos);
  }
}

// SLen and SubLen are the caller's lengths, not the views': only the first
// SubLen bytes of Sub are compared, and S ends at SLen. Values above the
// views' lengths are the views' lengths.
TEST(BasicTest, MatchStrAtHonoursTheLengthsGiven) {
  // The strings are plain pointers here, which is enough because no row contains a zero byte.
  const struct {
    const char* s;
    const char* sub;
    std::int32_t pos;
    // A shorter SLen hides bytes that are really there: "cd" at 3 with SLen 3 matches the c, then
    // S counts as ended, and EndPos is 4 although a d follows.
    std::int32_t s_len;
    // A SubLen of 2 makes "abX" match "abcd", since the X is not compared; with 3 the X meets the
    // c at position 3 and the match fails there.
    std::int32_t sub_len;
    bool expected;
    std::int32_t end_pos;
  } kCases[] = {
      // SubLen below, equal to and above Len(Sub).
      {"abcd", "abX", 1, 4, 2, true, 3},
      {"abcd", "abX", 1, 4, 3, false, 3},
      {"abcd", "ab", 1, 4, 5, true, 3},
      {"abcd", "bcX", 2, 4, 1, true, 3},
      {"abcd", "X", 2, 4, 2, false, 2},
      // SubLen of 0 or less: an empty Sub, which matches nowhere.
      {"abcd", "ab", 1, 4, 0, false, 1},
      {"abcd", "ab", 1, 4, -1, false, 1},
      {"abcd", "ab", 1, 4, -2147483647 - 1, false, 1},
      // SLen below Len(S): S ends there.
      {"abcd", "cd", 3, 3, 2, false, 4},
      {"abcd", "c", 3, 3, 1, true, 4},
      {"abcd", "d", 4, 3, 1, false, 4},
      {"abcd", "a", 1, 0, 1, false, 1},
      {"abcd", "a", 1, -5, 1, false, 1},
      // SLen above Len(S) is Len(S).
      {"abcd", "cdX", 3, 100, 3, false, 5},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("MatchStrAt(" + Quote(c.s) + ", " + Quote(c.sub) + ", " +
                 std::to_string(c.pos) + ", e, " + std::to_string(c.s_len) +
                 ", " + std::to_string(c.sub_len) + ")");
    std::int32_t end_pos = -12345;
    EXPECT_EQ(
        stringlib::MatchStrAt(c.s, c.sub, c.pos, end_pos, c.s_len, c.sub_len),
        c.expected);
    EXPECT_EQ(end_pos, c.end_pos);
  }
}

TEST(BasicTest, MatchStrAtEmptySubMatchesNowhere) {
  const struct {
    std::string s;
    std::int32_t pos;
  } kCases[] = {
      {"abc", 1}, {"abc", 2}, {"abc", 3}, {"abc", 4}, {"", 1}, {"\0"s, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("MatchStrAt(" + Quote(c.s) + ", \"\", " +
                 std::to_string(c.pos) + ")");
    std::int32_t end_pos = -12345;
    EXPECT_FALSE(
        stringlib::MatchStrAt(c.s, "", c.pos, end_pos, stringlib::Len(c.s), 0));
    // Nothing is compared, so EndPos stays at the start position, even at 4, one behind the end of
    // "abc".
    EXPECT_EQ(end_pos, c.pos);
  }
}

// Unlike CopyStr, which moves a start below 1 up to 1, MatchStrAt must fail for such a position
// and hand it back unchanged in EndPos, even when it is kMinInt.
TEST(BasicTest, MatchStrAtOutsideTheStringMatchesNowhere) {
  const struct {
    std::string s;
    std::string sub;
    std::int32_t pos;
  } kCases[] = {
      {"abc", "a", 0},     {"abc", "a", -1},      {"abc", "a", kMinInt},
      {"abc", "c", 4},     {"abc", "c", kMaxInt}, {"", "a", 1},
      {"\0\0"s, "\0"s, 3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("MatchStrAt(" + Quote(c.s) + ", " + Quote(c.sub) + ", " +
                 std::to_string(c.pos) + ")");
    std::int32_t end_pos = -12345;
    EXPECT_FALSE(stringlib::MatchStrAt(c.s, c.sub, c.pos, end_pos,
                                       stringlib::Len(c.s),
                                       stringlib::Len(c.sub)));
    EXPECT_EQ(end_pos, c.pos);
  }
}

TEST(BasicTest, MatchStrAtNeverReadsPastTheViews) {
  // Lengths larger than the views are taken as the views' own lengths.
  const stringlib_test::ExactBlock s("ab");
  // Longer than S on purpose: a and b match, then S ends, so EndPos is 3 and the c is compared
  // with nothing.
  const stringlib_test::ExactBlock sub("abc");
  std::int32_t end_pos = 0;
  EXPECT_FALSE(
      stringlib::MatchStrAt(s.view(), sub.view(), 1, end_pos, 100, 100));
  EXPECT_EQ(end_pos, 3);
  const stringlib_test::ExactBlock b("b");
  // Position 2 plus a length of kMaxInt would overflow 32 bits, so the lengths have to be cut to
  // the views before they are added to a position.
  EXPECT_TRUE(
      stringlib::MatchStrAt(s.view(), b.view(), 2, end_pos, kMaxInt, kMaxInt));
  EXPECT_EQ(end_pos, 3);
  // Sub runs past the end of S: the comparison stops at the last byte.
  EXPECT_FALSE(stringlib::MatchStrAt(s.view(), sub.view(), 2, end_pos, 2, 3));
  // The b at position 2 differs from the a that starts Sub, so EndPos is the start position
  // itself.
  EXPECT_EQ(end_pos, 2);
}

// Outputs that the string arguments view, or that name the same variable:
// every output is written only after the strings have been read.
TEST(BasicTest, OutputsMayAliasTheArguments) {
  {
    // S views EndPos's own four bytes.
    std::int32_t end_pos = 0;
    // Writes the text into the bytes of the integer itself, so any early store to EndPos would
    // destroy the string while it is being compared.
    std::memcpy(&end_pos, "abcd", 4);
    // Viewing an integer's bytes through a char pointer is allowed by the aliasing rules, and the
    // bytes keep their order in memory on any endianness.
    const std::string_view s(reinterpret_cast<const char*>(&end_pos), 4);
    EXPECT_TRUE(stringlib::MatchStrAt(s, "abcd", 1, end_pos, 4, 4));
    EXPECT_EQ(end_pos, 5);
  }
  {
    std::int32_t end_pos = 0;
    std::memcpy(&end_pos, "bcd!", 4);
    const std::string_view s(reinterpret_cast<const char*>(&end_pos), 4);
    EXPECT_FALSE(stringlib::MatchStrAt(s, "bcdx", 1, end_pos, 4, 4));
    // Three bytes match and the fourth differs, so the failing path must also hold back its store
    // until the comparison is done.
    EXPECT_EQ(end_pos, 4);
  }
  {
    // Sub views EndPos's bytes.
    std::int32_t end_pos = 0;
    // Only the first two bytes belong to the view; the zeros just fill up the integer.
    std::memcpy(&end_pos, "cd\0\0", 4);
    const std::string_view sub(reinterpret_cast<const char*>(&end_pos), 2);
    EXPECT_TRUE(stringlib::MatchStrAt("abcd", sub, 3, end_pos, 4, 2));
    EXPECT_EQ(end_pos, 5);
  }
  {
    // One variable as both Value and Code: it holds the value on valid
    // text, a non-zero code otherwise.
    std::int32_t x = 99;
    // On success Code is 0 and Value is 12, and both go to x. For x to end up as 12, the value
    // must be stored after the code.
    stringlib::TextToInt("12", x, x);
    EXPECT_EQ(x, 12);
    // Reset to zero, because the 12 left from the call above would satisfy the next check by
    // itself.
    x = 0;
    stringlib::TextToInt("12x", x, x);
    EXPECT_NE(x, 0);
  }
  {
    // S views Value's bytes, then Code's.
    std::int32_t value = 0;
    std::int32_t code = -1;
    // The view covers all four bytes, but the text ends at the first zero byte, so it reads as 42.
    std::memcpy(&value, "42\0\0", 4);
    stringlib::TextToInt(
        std::string_view(reinterpret_cast<const char*>(&value), 4), value,
        code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(value, 42);
    // Now the text lies in Code, so clearing Code before parsing would wipe out the input.
    std::memcpy(&code, " 7\0\0", 4);
    stringlib::TextToInt(
        std::string_view(reinterpret_cast<const char*>(&code), 4), value, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(value, 7);
  }
  {
    std::int32_t value = 0;
    std::memcpy(&value, "$C8\0", 4);
    // $C8 is 200, equal to the upper bound, so this also shows that the bound is inclusive.
    EXPECT_TRUE(stringlib::ValidIntStr(
        std::string_view(reinterpret_cast<const char*>(&value), 4), 1, 200,
        value));
    EXPECT_EQ(value, 200);
  }
}

// The order of the two tests only matters when Lo is above Hi, a case for which std::clamp has no
// defined result. With Lo 1 and Hi 0, a value of 0 is below Lo and gives 1, while 1 is not below
// Lo but above Hi and gives 0.
TEST(BasicTest, LimitIntTestsLoFirst) {
  const struct {
    std::int32_t value, lo, hi, expected;
  } kCases[] = {
      {5, 1, 10, 5},
      {0, 1, 10, 1},
      {-7, 1, 10, 1},
      {11, 1, 10, 10},
      {1, 1, 10, 1},
      {10, 1, 10, 10},
      // Crossed bounds: below Lo gives Lo, everything else Hi.
      {5, 1, 0, 0},
      {1, 1, 0, 0},
      {0, 1, 0, 1},
      {-3, 1, 0, 1},
      {kMaxInt, 1, 0, 0},
      {kMinInt, 1, 0, 1},
      {5, kMaxInt, kMinInt, kMaxInt},
      {kMaxInt, kMaxInt, kMinInt, kMinInt},
      {kMinInt, kMinInt, kMaxInt, kMinInt},
      {kMaxInt, kMinInt, kMaxInt, kMaxInt},
      {kMinInt, -1, 1, -1},
      {kMaxInt, -1, 1, 1},
      {3, 3, 3, 3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("LimitInt(" + std::to_string(c.value) + ", " +
                 std::to_string(c.lo) + ", " + std::to_string(c.hi) + ")");
    EXPECT_EQ(stringlib::LimitInt(c.value, c.lo, c.hi), c.expected);
  }
}

TEST(BasicTest, ChooseStrPicksByFlag) {
  EXPECT_EQ(stringlib::ChooseStr(true, "True", "False"), "True");
  EXPECT_EQ(stringlib::ChooseStr(false, "True", "False"), "False");
  // The comparison covers the full length, so a result cut off at the zero byte would fail.
  EXPECT_EQ(stringlib::ChooseStr(true, "a\0b"s, "c"), "a\0b"s);
  EXPECT_EQ(stringlib::ChooseStr(false, "c", "\xFF\0"s), "\xFF\0"s);
  // An empty choice is a valid result and must not be replaced by the other string.
  EXPECT_EQ(stringlib::ChooseStr(true, "", "x"), "");
  EXPECT_EQ(stringlib::ChooseStr(false, "x", ""), "");
}

}  // namespace
