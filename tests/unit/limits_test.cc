// SPDX-License-Identifier: MIT
// The 32-bit length limit: every string argument of every routine and
// every result that can outgrow its arguments is checked against
// 2147483647 bytes, before anything large is allocated, and a length of
// exactly 2147483647 bytes is accepted.
//
// The oversized arguments are views over reserved, never-written memory
// (tests/support/huge_view.h), so the checks cost no RAM. The results of
// exactly 2147483647 bytes do take 2 GiB each, one at a time: this suite
// runs alone (RUN_SERIAL).

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "stringlib/stringlib.h"
#include "tests/support/huge_view.h"
#include "tests/support/test_support.h"

namespace {

namespace sl = ::stringlib;
using stringlib_test::HugeView;
using stringlib_test::kMaxInt;

// One byte more than the model can count, and a few more.
constexpr std::uint64_t kOver = std::uint64_t{2147483648} + 5;
constexpr std::uint64_t kLargest = 2147483647;

struct LimitCase {
  const char* call;
  std::function<void()> run;
};

void ExpectAllThrow(const std::vector<LimitCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_THROW(c.run(), std::length_error);
  }
}

// Each call puts the oversized view in one argument and gives the others
// values with which the routine would answer at once without the check
// (an empty Sub, a Count of 0, a pattern longer than S, ...), so that a
// missing check shows as a returned value.
TEST(LimitTest, EveryStringArgumentIsChecked) {
  const HugeView huge(kOver);
  if (!huge.ok()) GTEST_SKIP() << stringlib_test::kNoHugeViews;
  const std::string_view H = huge.view();
  std::int32_t v = 0;
  std::int32_t code = 0;
  std::int32_t e = 0;
  // clang-format off
  ExpectAllThrow({
      {"Len(H)", [&] { (void)sl::Len(H); }},
      {"CopyStr(H, 1, 0)", [&] { (void)sl::CopyStr(H, 1, 0); }},
      {"TextToInt(H)", [&] { sl::TextToInt(H, v, code); }},
      {"MatchStrAt(H, \"a\", 1, e, 1, 1)",
       [&] { (void)sl::MatchStrAt(H, "a", 1, e, 1, 1); }},
      {"MatchStrAt(\"a\", H, 1, e, 1, 1)",
       [&] { (void)sl::MatchStrAt("a", H, 1, e, 1, 1); }},
      {"ChooseStr(true, H, \"\")", [&] { (void)sl::ChooseStr(true, H, ""); }},
      {"ChooseStr(false, H, \"\")",
       [&] { (void)sl::ChooseStr(false, H, ""); }},
      {"ChooseStr(true, \"\", H)", [&] { (void)sl::ChooseStr(true, "", H); }},
      {"ChooseStr(false, \"\", H)",
       [&] { (void)sl::ChooseStr(false, "", H); }},
      {"LeftStr(H, 0)", [&] { (void)sl::LeftStr(H, 0); }},
      {"RightStr(H, 0)", [&] { (void)sl::RightStr(H, 0); }},
      {"MidStr(H, 1, -1)", [&] { (void)sl::MidStr(H, 1, -1); }},
      {"LeftPosStr(H, \"\", 1)", [&] { (void)sl::LeftPosStr(H, "", 1); }},
      {"LeftPosStr(\"a\", H, 1)", [&] { (void)sl::LeftPosStr("a", H, 1); }},
      {"RightPosStr(H, \"\", 1)", [&] { (void)sl::RightPosStr(H, "", 1); }},
      {"RightPosStr(\"a\", H, 1)",
       [&] { (void)sl::RightPosStr("a", H, 1); }},
      {"CountStr(H, \"\")", [&] { (void)sl::CountStr(H, ""); }},
      {"CountStr(\"a\", H)", [&] { (void)sl::CountStr("a", H); }},
      {"StripAllStr(H, \"\")", [&] { (void)sl::StripAllStr(H, ""); }},
      {"StripAllStr(\"a\", H)", [&] { (void)sl::StripAllStr("a", H); }},
      {"StripStr(H, \"\", 0)", [&] { (void)sl::StripStr(H, "", 0); }},
      {"StripStr(\"a\", H, 1)", [&] { (void)sl::StripStr("a", H, 1); }},
      {"TrimLeftStr(H, \"\", 0)", [&] { (void)sl::TrimLeftStr(H, "", 0); }},
      {"TrimLeftStr(\"a\", H, 0)",
       [&] { (void)sl::TrimLeftStr("a", H, 0); }},
      {"TrimRightStr(H, \"\", 0)",
       [&] { (void)sl::TrimRightStr(H, "", 0); }},
      {"TrimRightStr(\"a\", H, 0)",
       [&] { (void)sl::TrimRightStr("a", H, 0); }},
      {"ReplaceAllStr(H, \"\", \"\")",
       [&] { (void)sl::ReplaceAllStr(H, "", ""); }},
      {"ReplaceAllStr(\"a\", H, \"\")",
       [&] { (void)sl::ReplaceAllStr("a", H, ""); }},
      {"ReplaceAllStr(\"a\", \"b\", H)",
       [&] { (void)sl::ReplaceAllStr("a", "b", H); }},
      {"ReplaceStr(H, \"\", \"\", 0)",
       [&] { (void)sl::ReplaceStr(H, "", "", 0); }},
      {"ReplaceStr(\"a\", H, \"\", 1)",
       [&] { (void)sl::ReplaceStr("a", H, "", 1); }},
      {"ReplaceStr(\"a\", \"b\", H, 1)",
       [&] { (void)sl::ReplaceStr("a", "b", H, 1); }},
      {"PadLeftStr(H, \"a\", 0)", [&] { (void)sl::PadLeftStr(H, "a", 0); }},
      {"PadLeftStr(\"\", H, 5)", [&] { (void)sl::PadLeftStr("", H, 5); }},
      {"PadRightStr(H, \"a\", 0)",
       [&] { (void)sl::PadRightStr(H, "a", 0); }},
      {"PadRightStr(\"\", H, 5)", [&] { (void)sl::PadRightStr("", H, 5); }},
      {"PadMidStr(H, \"a\", 1, 0)",
       [&] { (void)sl::PadMidStr(H, "a", 1, 0); }},
      {"PadMidStr(\"\", H, 1, 5)",
       [&] { (void)sl::PadMidStr("", H, 1, 5); }},
      {"InsertLeftStr(H, \"a\", 0)",
       [&] { (void)sl::InsertLeftStr(H, "a", 0); }},
      {"InsertLeftStr(\"\", H, 0)",
       [&] { (void)sl::InsertLeftStr("", H, 0); }},
      {"InsertRightStr(H, \"a\", 0)",
       [&] { (void)sl::InsertRightStr(H, "a", 0); }},
      {"InsertRightStr(\"\", H, 0)",
       [&] { (void)sl::InsertRightStr("", H, 0); }},
      {"InsertMidStr(H, \"a\", 1, 0)",
       [&] { (void)sl::InsertMidStr(H, "a", 1, 0); }},
      {"InsertMidStr(\"\", H, 1, 0)",
       [&] { (void)sl::InsertMidStr("", H, 1, 0); }},
      {"ConvToUpper(H, 1, 0)", [&] { (void)sl::ConvToUpper(H, 1, 0); }},
      {"ConvToLower(H, 1, 0)", [&] { (void)sl::ConvToLower(H, 1, 0); }},
      {"ValidChrStr(H, \"\")", [&] { (void)sl::ValidChrStr(H, ""); }},
      {"ValidChrStr(\"\", H)", [&] { (void)sl::ValidChrStr("", H); }},
      {"ValidIntStr(H, 0, 0, v)",
       [&] { (void)sl::ValidIntStr(H, 0, 0, v); }},
      {"ValidLenStr(H, 0, 0)", [&] { (void)sl::ValidLenStr(H, 0, 0); }},
      {"TokenStr(H, \"\", 0)", [&] { (void)sl::TokenStr(H, "", 0); }},
      {"TokenStr(\"a\", H, 1)", [&] { (void)sl::TokenStr("a", H, 1); }},
      {"LeftPosStrFrom(H, \"\", 1)",
       [&] { (void)sl::LeftPosStrFrom(H, "", 1); }},
      {"LeftPosStrFrom(\"a\", H, 1)",
       [&] { (void)sl::LeftPosStrFrom("a", H, 1); }},
      {"RightPosStrFrom(H, \"\", 0)",
       [&] { (void)sl::RightPosStrFrom(H, "", 0); }},
      {"RightPosStrFrom(\"a\", H, 1)",
       [&] { (void)sl::RightPosStrFrom("a", H, 1); }},
      {"StartsWithStr(H, \"\")", [&] { (void)sl::StartsWithStr(H, ""); }},
      {"StartsWithStr(\"a\", H)", [&] { (void)sl::StartsWithStr("a", H); }},
      {"EndsWithStr(H, \"\")", [&] { (void)sl::EndsWithStr(H, ""); }},
      {"EndsWithStr(\"a\", H)", [&] { (void)sl::EndsWithStr("a", H); }},
      {"ConvToUpper(H)", [&] { (void)sl::ConvToUpper(H); }},
      {"ConvToLower(H)", [&] { (void)sl::ConvToLower(H); }},
      {"TokenCount(H, \"\")", [&] { (void)sl::TokenCount(H, ""); }},
      {"TokenCount(\"\", H)", [&] { (void)sl::TokenCount("", H); }},
      {"JoinStr({H}, \",\")", [&] { (void)sl::JoinStr({H}, ","); }},
      {"JoinStr({}, H)", [&] { (void)sl::JoinStr({}, H); }},
      {"LeftPosChr(H, \"\", 1)", [&] { (void)sl::LeftPosChr(H, "", 1); }},
      {"LeftPosChr(\"a\", H, 0)", [&] { (void)sl::LeftPosChr("a", H, 0); }},
      {"RightPosChr(H, \"\", 0)", [&] { (void)sl::RightPosChr(H, "", 0); }},
      {"RightPosChr(\"a\", H, 1)", [&] { (void)sl::RightPosChr("a", H, 1); }},
      {"CountChr(H, \"\")", [&] { (void)sl::CountChr(H, ""); }},
      {"CountChr(\"\", H)", [&] { (void)sl::CountChr("", H); }},
      {"StripAllChr(H, \"\")", [&] { (void)sl::StripAllChr(H, ""); }},
      {"StripAllChr(\"a\", H)", [&] { (void)sl::StripAllChr("a", H); }},
      {"TrimLeftChr(H, \"\")", [&] { (void)sl::TrimLeftChr(H, ""); }},
      {"TrimLeftChr(\"a\", H)", [&] { (void)sl::TrimLeftChr("a", H); }},
      {"TrimRightChr(H, \"\")", [&] { (void)sl::TrimRightChr(H, ""); }},
      {"TrimRightChr(\"a\", H)", [&] { (void)sl::TrimRightChr("a", H); }},
      {"TokensChr(H, \",\")", [&] { (void)sl::TokensChr(H, ","); }},
      {"TokensChr(\"a\", H)", [&] { (void)sl::TokensChr("a", H); }},
      {"LeftPosStrNoCase(H, \"\", 0)",
       [&] { (void)sl::LeftPosStrNoCase(H, "", 0); }},
      {"LeftPosStrNoCase(\"a\", H, 1)",
       [&] { (void)sl::LeftPosStrNoCase("a", H, 1); }},
      {"RightPosStrNoCase(H, \"\", 0)",
       [&] { (void)sl::RightPosStrNoCase(H, "", 0); }},
      {"RightPosStrNoCase(\"a\", H, 1)",
       [&] { (void)sl::RightPosStrNoCase("a", H, 1); }},
      {"CountStrNoCase(H, \"\")", [&] { (void)sl::CountStrNoCase(H, ""); }},
      {"CountStrNoCase(\"a\", H)", [&] { (void)sl::CountStrNoCase("a", H); }},
      {"ReplaceAllStrNoCase(H, \"\", \"\")",
       [&] { (void)sl::ReplaceAllStrNoCase(H, "", ""); }},
      {"ReplaceAllStrNoCase(\"a\", H, \"\")",
       [&] { (void)sl::ReplaceAllStrNoCase("a", H, ""); }},
      {"ReplaceAllStrNoCase(\"a\", \"b\", H)",
       [&] { (void)sl::ReplaceAllStrNoCase("a", "b", H); }},
      {"EqualStrNoCase(H, \"\")", [&] { (void)sl::EqualStrNoCase(H, ""); }},
      {"EqualStrNoCase(\"\", H)", [&] { (void)sl::EqualStrNoCase("", H); }},
      {"RightPositions(H, \"a\")", [&] { (void)sl::RightPositions(H, "a"); }},
      {"RightPositions(\"a\", H)", [&] { (void)sl::RightPositions("a", H); }},
      {"ReplaceAllStr(H, {})", [&] { (void)sl::ReplaceAllStr(H, {}); }},
      {"ReplaceAllStr(\"a\", {{H, \"\"}})",
       [&] { (void)sl::ReplaceAllStr("a", {{H, ""}}); }},
      {"ReplaceAllStr(\"a\", {{\"b\", H}})",
       [&] { (void)sl::ReplaceAllStr("a", {{"b", H}}); }},
      {"ReplaceAllStr(\"a\", {{\"\", H}})",
       [&] { (void)sl::ReplaceAllStr("a", {{"", H}}); }},
  });
  // clang-format on
}

// The in-place forms check each argument as the pure routines do, also
// when nothing would be replaced or trimmed, and leave the string as it
// was.
TEST(LimitTest, InPlaceFormsCheckEveryArgument) {
  const HugeView huge(kOver);
  if (!huge.ok()) GTEST_SKIP() << stringlib_test::kNoHugeViews;
  const std::string_view H = huge.view();
  std::string s = "abc";
  // clang-format off
  ExpectAllThrow({
      {"ReplaceAllInPlace(s, \"zz\", H)",
       [&] { (void)sl::ReplaceAllInPlace(s, "zz", H); }},
      {"ReplaceAllInPlace(s, \"\", H)",
       [&] { (void)sl::ReplaceAllInPlace(s, "", H); }},
      {"ReplaceAllInPlace(s, H, \"\")",
       [&] { (void)sl::ReplaceAllInPlace(s, H, ""); }},
      {"StripAllInPlace(s, H)", [&] { (void)sl::StripAllInPlace(s, H); }},
      {"TrimLeftInPlace(s, H, 0)", [&] { sl::TrimLeftInPlace(s, H, 0); }},
      {"TrimRightInPlace(s, H, 0)", [&] { sl::TrimRightInPlace(s, H, 0); }},
  });
  // clang-format on
  EXPECT_EQ(s, "abc");
}

// The ranges are made over a string, or with a pattern, of exactly
// 2147483647 bytes, and refused at one byte more.
TEST(LimitTest, RangesTakeTheLargestLengthAndRefuseOneMore) {
  const HugeView largest(kLargest);
  const HugeView over(kLargest + 1);
  if (!largest.ok() || !over.ok()) {
    GTEST_SKIP() << stringlib_test::kNoHugeViews;
  }
  const std::string_view L = largest.view();
  const std::string_view O = over.view();
  EXPECT_NO_THROW((void)sl::Tokens(L, ","));
  EXPECT_NO_THROW((void)sl::Positions(L, ","));
  EXPECT_NO_THROW((void)sl::TokensChr(L, ","));
  EXPECT_NO_THROW((void)sl::RightPositions(L, ","));
  // A pattern longer than the string: one field, no occurrence.
  const sl::TokenRange fields = sl::Tokens("a", L);
  ASSERT_NE(fields.begin(), fields.end());
  EXPECT_EQ(*fields.begin(), "a");
  const sl::PositionRange none = sl::Positions("a", L);
  EXPECT_EQ(none.begin(), none.end());
  // clang-format off
  ExpectAllThrow({
      {"Tokens(O, \",\")", [&] { (void)sl::Tokens(O, ","); }},
      {"Tokens(\"a\", O)", [&] { (void)sl::Tokens("a", O); }},
      {"Positions(O, \",\")", [&] { (void)sl::Positions(O, ","); }},
      {"Positions(\"a\", O)", [&] { (void)sl::Positions("a", O); }},
      {"TokensChr(O, \",\")", [&] { (void)sl::TokensChr(O, ","); }},
      {"TokensChr(\"a\", O)", [&] { (void)sl::TokensChr("a", O); }},
      {"RightPositions(O, \",\")", [&] { (void)sl::RightPositions(O, ","); }},
      {"RightPositions(\"a\", O)", [&] { (void)sl::RightPositions("a", O); }},
  });
  // clang-format on
}

// Results that outgrow their arguments: one byte past the limit throws,
// before the result is built. L is a view of exactly 2147483647 bytes,
// itself a valid argument.
TEST(LimitTest, ResultsOneBytePastTheLimitThrow) {
  const HugeView largest(kLargest);
  if (!largest.ok()) GTEST_SKIP() << stringlib_test::kNoHugeViews;
  const std::string_view L = largest.view();
  // clang-format off
  ExpectAllThrow({
      {"ReplaceAllStr(\"ab\", \"a\", L)",
       [&] { (void)sl::ReplaceAllStr("ab", "a", L); }},
      {"ReplaceAllStr(\"aa\", \"a\", L)",
       [&] { (void)sl::ReplaceAllStr("aa", "a", L); }},
      {"ReplaceStr(\"ab\", \"a\", L, 1)",
       [&] { (void)sl::ReplaceStr("ab", "a", L, 1); }},
      {"ReplaceStr(L, \"\\0\", \"xy\", 1)",
       [&] { (void)sl::ReplaceStr(L, std::string_view("\0", 1), "xy", 1); }},
      {"InsertLeftStr(\"a\", L, 1)",
       [&] { (void)sl::InsertLeftStr("a", L, 1); }},
      {"InsertLeftStr(\"\", \"ab\", 1073741824)",
       [&] { (void)sl::InsertLeftStr("", "ab", 1073741824); }},
      {"InsertRightStr(\"a\", L, 1)",
       [&] { (void)sl::InsertRightStr("a", L, 1); }},
      {"InsertRightStr(L, \"x\", 1)",
       [&] { (void)sl::InsertRightStr(L, "x", 1); }},
      {"InsertMidStr(\"a\", L, 1, 1)",
       [&] { (void)sl::InsertMidStr("a", L, 1, 1); }},
      {"InsertMidStr(L, \"x\", 5, 1)",
       [&] { (void)sl::InsertMidStr(L, "x", 5, 1); }},
      {"InsertMidStr(\"x\", \"abc\", 1, 2147483647)",
       [&] { (void)sl::InsertMidStr("x", "abc", 1, kMaxInt); }},
      {"JoinStr({L, \"\"}, \"x\")", [&] { (void)sl::JoinStr({L, ""}, "x"); }},
      {"JoinStr({\"a\", L}, \"\")", [&] { (void)sl::JoinStr({"a", L}, ""); }},
      {"JoinStr(std::vector{L, L}, \"\")", [&] {
         (void)sl::JoinStr(std::vector<std::string_view>{L, L}, "");
       }},
      {"ReplaceAllStrNoCase(\"ab\", \"A\", L)",
       [&] { (void)sl::ReplaceAllStrNoCase("ab", "A", L); }},
      {"ReplaceAllStr(\"ab\", {{\"a\", L}, {\"c\", \"\"}})",
       [&] { (void)sl::ReplaceAllStr("ab", {{"a", L}, {"c", ""}}); }},
      // 2147483647 one-byte delimiters make 2147483648 fields.
      {"TokenCount(L, \"\\0\")",
       [&] { (void)sl::TokenCount(L, std::string_view("\0", 1)); }},
  });
  // clang-format on
}

// The arguments of exactly 2147483647 bytes that the routines accept and
// read to their last byte without building anything large.
TEST(LimitTest, ArgumentsOfTheLargestLengthAreAccepted) {
  const HugeView largest(kLargest);
  if (!largest.ok()) GTEST_SKIP() << stringlib_test::kNoHugeViews;
  const std::string_view L = largest.view();
  const std::string_view zero("\0", 1);
  const std::string_view zeros("\0\0", 2);
  EXPECT_EQ(sl::Len(L), kMaxInt);
  EXPECT_EQ(sl::RightStr(L, 1), zero);
  EXPECT_EQ(sl::MidStr(L, kMaxInt, 1), zero);
  EXPECT_EQ(sl::LeftPosStr(L, zero, 1), 1);
  EXPECT_EQ(sl::RightPosStr(L, zeros, 1), kMaxInt - 1);
  EXPECT_EQ(sl::RightPosStr(L, zeros, 2), kMaxInt - 3);
  EXPECT_TRUE(sl::ValidLenStr(L, kMaxInt, kMaxInt));
  EXPECT_FALSE(sl::ValidChrStr(L, "x"));
  EXPECT_EQ(sl::LeftPosStrFrom(L, zero, kMaxInt), kMaxInt);
  EXPECT_EQ(sl::RightPosStrFrom(L, zeros, kMaxInt), kMaxInt - 1);
  EXPECT_TRUE(sl::EndsWithStr(L, zeros));
  EXPECT_EQ(sl::TokenCount(L, zeros), 1073741824);  // 1073741823 delimiters
  EXPECT_EQ(sl::TokenCount(L, "x"), 1);
  std::int32_t v = 5;
  std::int32_t code = 0;
  sl::TextToInt(L, v, code);
  EXPECT_NE(code, 0);
}

// MatchStrAt at the last position a string can have: a match ending with
// byte 2147483647 would end at 2147483648, which no std::int32_t holds, so
// EndPos is held at 2147483647, the value a mismatch there also gives; the
// result tells them apart.
TEST(LimitTest, MatchStrAtAtTheLastPossiblePosition) {
  const HugeView largest(kLargest);
  if (!largest.ok()) GTEST_SKIP() << stringlib_test::kNoHugeViews;
  const std::string_view L = largest.view();
  const struct {
    std::string sub;
    std::int32_t pos;
    bool expected;
    std::int32_t end_pos;
  } kCases[] = {
      {std::string(1, '\0'), kMaxInt, true, kMaxInt},
      {"x", kMaxInt, false, kMaxInt},
      {std::string(2, '\0'), kMaxInt - 1, true, kMaxInt},
      {std::string("\0x", 2), kMaxInt - 1, false, kMaxInt},
      {std::string("x\0", 2), kMaxInt - 1, false, kMaxInt - 1},
      // S ends before Sub does.
      {std::string(2, '\0'), kMaxInt, false, kMaxInt},
      {std::string(1, '\0'), kMaxInt - 1, true, kMaxInt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("MatchStrAt(L, " + stringlib_test::Quote(c.sub) + ", " +
                 std::to_string(c.pos) + ")");
    std::int32_t end_pos = -1;
    EXPECT_EQ(sl::MatchStrAt(L, c.sub, c.pos, end_pos, kMaxInt, sl::Len(c.sub)),
              c.expected);
    EXPECT_EQ(end_pos, c.end_pos);
  }
}

// Results of exactly 2147483647 bytes are built: the limit is not off by
// one. Each takes 2 GiB, freed before the next.
TEST(LimitTest, ResultsOfExactlyTheLimitAreBuilt) {
  if (std::string_view(STRINGLIB_TEST_VARIANT) != "") {
    GTEST_SKIP() << "result lengths are checked by code that every build "
                    "shares; the 2 GiB results are built in the shipped "
                    "build only";
  }
  if (sizeof(void*) < 8) {
    GTEST_SKIP() << "a 2 GiB result does not fit a 32-bit address space";
  }
  const HugeView largest(kLargest);
  const HugeView one_less(kLargest - 1);
  if (!largest.ok() || !one_less.ok()) {
    GTEST_SKIP() << stringlib_test::kNoHugeViews;
  }
  const std::string_view L = largest.view();
  const std::string_view L1 = one_less.view();
  // One call for each place where a result length is checked.
  const std::pair<const char*, std::function<std::string()>> kCalls[] = {
      {"ReplaceAllStr(\"a\", \"a\", L)",
       [&] { return sl::ReplaceAllStr("a", "a", L); }},
      {"ReplaceStr(\"xa\", \"x\", L1, 1)",
       [&] { return sl::ReplaceStr("xa", "x", L1, 1); }},
      {"InsertMidStr(\"\", \"a\", 1, 2147483647)",
       [&] { return sl::InsertMidStr("", "a", 1, kMaxInt); }},
  };
  for (const auto& [call, run] : kCalls) {
    SCOPED_TRACE(call);
    std::string result;
    ASSERT_NO_THROW(result = run());
    EXPECT_EQ(result.size(), std::size_t{kLargest});
  }
}

// TextToInt's Code is the position of the byte that makes the text
// invalid; for spaces alone, the position just after them. After
// 2147483647 spaces that would be 2147483648, which no std::int32_t holds:
// the Code is held at 2147483647 and stays non-zero (and positive).
TEST(LimitTest, TextToIntCodeAtTheLargestPosition) {
  if (std::string_view(STRINGLIB_TEST_VARIANT) != "") {
    GTEST_SKIP() << "TextToInt has no vector code; the 2 GiB text is read in "
                    "the shipped build only";
  }
  if (sizeof(void*) < 8) {
    GTEST_SKIP() << "a 2 GiB text does not fit a 32-bit address space";
  }
  const std::string spaces(std::size_t{kLargest}, ' ');
  std::int32_t value = 0;
  std::int32_t code = 0;
  sl::TextToInt(spaces, value, code);
  EXPECT_EQ(code, kMaxInt);
}

}  // namespace
