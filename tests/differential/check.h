// SPDX-License-Identifier: MIT
// Runs one call through both the library and the reference model and
// compares the outcomes. Shared by the differential tests and the fuzz
// targets (compiled into each of them, so that each links against its own
// build of the library).
//
// Every Check* function returns the empty string when the library and the
// model agree, and otherwise a description of the call as GoogleTest code
// that can be pasted into a test, with the model's answer as the expected
// value and the library's answer in a comment. An exception counts as an
// outcome: a std::length_error from both sides is agreement.
//
// MatchStrAt is checked for calls within its contract only: SLen = Len(S),
// SubLen = Len(Sub), and for a non-empty Sub a Pos in 1..Len(S) + 1.

#ifndef STRINGLIB_TESTS_DIFFERENTIAL_CHECK_H_
#define STRINGLIB_TESTS_DIFFERENTIAL_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stringlib_check {

// Where the library's copies of the string arguments start from now on:
// `bytes` (0..63) past a 64-byte boundary. Every copy still ends at the end
// of its heap block. The default is 0.
void SetMisalignment(std::size_t bytes);

// A C++ expression for the bytes of s: a string literal with every byte
// outside printable ASCII escaped, wrapped in std::string(..., n) when s
// holds a zero byte; std::string(n, 'c') for a long run of one byte.
std::string Quote(std::string_view s);

std::string CheckLen(std::string_view S);
std::string CheckCopyStr(std::string_view S, std::int32_t Pos,
                         std::int32_t Count);
std::string CheckIntToText(std::int32_t Value);
// Compares whether Code is 0 and, when it is, Value.
std::string CheckTextToInt(std::string_view S);
// Compares the result and EndPos.
std::string CheckMatchStrAt(std::string_view S, std::string_view Sub,
                            std::int32_t Pos);
std::string CheckLimitInt(std::int32_t Value, std::int32_t Lo, std::int32_t Hi);
std::string CheckChooseStr(bool Flag, std::string_view TrueText,
                           std::string_view FalseText);
std::string CheckLeftStr(std::string_view S, std::int32_t Count);
std::string CheckRightStr(std::string_view S, std::int32_t Count);
std::string CheckMidStr(std::string_view S, std::int32_t From,
                        std::int32_t Count);
std::string CheckLeftPosStr(std::string_view S, std::string_view Sub,
                            std::int32_t N);
std::string CheckRightPosStr(std::string_view S, std::string_view Sub,
                             std::int32_t N);
std::string CheckCountStr(std::string_view S, std::string_view Sub);
std::string CheckLeftPosStrFrom(std::string_view S, std::string_view Sub,
                                std::int32_t Pos);
std::string CheckRightPosStrFrom(std::string_view S, std::string_view Sub,
                                 std::int32_t Pos);
// StartsWithStr and EndsWithStr.
std::string CheckStartsEndsWith(std::string_view S, std::string_view Sub);
std::string CheckStripAllStr(std::string_view S, std::string_view Sub);
std::string CheckStripStr(std::string_view S, std::string_view Sub,
                          std::int32_t N);
std::string CheckTrimLeftStr(std::string_view S, std::string_view Sub,
                             std::int32_t N);
std::string CheckTrimRightStr(std::string_view S, std::string_view Sub,
                              std::int32_t N);
std::string CheckReplaceAllStr(std::string_view S, std::string_view Sub,
                               std::string_view NewSub);
std::string CheckReplaceStr(std::string_view S, std::string_view Sub,
                            std::string_view NewSub, std::int32_t N);
std::string CheckPadLeftStr(std::string_view S, std::string_view Pad,
                            std::int32_t Count);
std::string CheckPadRightStr(std::string_view S, std::string_view Pad,
                             std::int32_t Count);
std::string CheckPadMidStr(std::string_view S, std::string_view Pad,
                           std::int32_t Pos, std::int32_t Count);
std::string CheckInsertLeftStr(std::string_view S, std::string_view Ins,
                               std::int32_t Count);
std::string CheckInsertRightStr(std::string_view S, std::string_view Ins,
                                std::int32_t Count);
std::string CheckInsertMidStr(std::string_view S, std::string_view Ins,
                              std::int32_t Pos, std::int32_t Count);
std::string CheckConvToUpper(std::string_view S, std::int32_t From,
                             std::int32_t To);
std::string CheckConvToLower(std::string_view S, std::int32_t From,
                             std::int32_t To);
// ConvToUpper(S) and ConvToLower(S), the whole string.
std::string CheckConvWhole(std::string_view S);
std::string CheckValidChrStr(std::string_view S, std::string_view Allowed);
// Value starts at `initial` on both sides; compares the result and Value
// after the call (written on true, untouched on false).
std::string CheckValidIntStr(std::string_view S, std::int32_t Lo,
                             std::int32_t Hi, std::int32_t initial);
std::string CheckValidLenStr(std::string_view S, std::int32_t Lo,
                             std::int32_t Hi);
std::string CheckTokenStr(std::string_view S, std::string_view Delim,
                          std::int32_t N);
std::string CheckTokenCount(std::string_view S, std::string_view Delim);
// JoinStr of the parts as a std::vector<std::string> and as a
// std::vector<std::string_view> of their exact copies.
std::string CheckJoinStr(const std::vector<std::string>& Parts,
                         std::string_view Sep);

// Byte sets.
std::string CheckLeftPosChr(std::string_view S, std::string_view Chars,
                            std::int32_t N);
std::string CheckRightPosChr(std::string_view S, std::string_view Chars,
                             std::int32_t N);
std::string CheckCountChr(std::string_view S, std::string_view Chars);
std::string CheckStripAllChr(std::string_view S, std::string_view Chars);
// TrimLeftChr and TrimRightChr.
std::string CheckTrimChr(std::string_view S, std::string_view Chars);
// Ignoring ASCII case.
std::string CheckLeftPosStrNoCase(std::string_view S, std::string_view Sub,
                                  std::int32_t N);
std::string CheckRightPosStrNoCase(std::string_view S, std::string_view Sub,
                                   std::int32_t N);
std::string CheckCountStrNoCase(std::string_view S, std::string_view Sub);
std::string CheckReplaceAllStrNoCase(std::string_view S, std::string_view Sub,
                                     std::string_view NewSub);
std::string CheckEqualStrNoCase(std::string_view A, std::string_view B);
// Every element of TokensChr(S, Chars) and of RightPositions(S, Sub),
// made from views and from temporary strings, against the model's lists.
std::string CheckTokensChr(std::string_view S, std::string_view Chars);
std::string CheckRightPositions(std::string_view S, std::string_view Sub);
// The many-pair ReplaceAllStr, with the pairs in a std::vector; each pair
// is a Sub and a NewSub.
std::string CheckReplaceAllPairs(
    std::string_view S,
    const std::vector<std::pair<std::string, std::string>>& Pairs);

}  // namespace stringlib_check

#endif  // STRINGLIB_TESTS_DIFFERENTIAL_CHECK_H_
