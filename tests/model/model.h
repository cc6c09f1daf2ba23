// SPDX-License-Identifier: MIT
// A deliberately naive second implementation of every stringlib routine,
// used only as the reference that the differential tests and the fuzz
// targets compare the library against.
//
// Every routine follows its algorithm step by step: scans call MatchStrAt
// at each position they try (the ignoring-case twins walk the same scans,
// written once in model_steps.h, with the bytes compared after folding
// case), results grow one byte or one copy at a time,
// the trims cut their working copy once per occurrence with
// LeftPosStr/RightPosStr and LeftStr/RightStr, the padding loops put one
// copy at a time in front of or behind the string. Nothing here is fast,
// and nothing is shared with the library: keep inputs small (results of a
// few thousand bytes).
//
// The choices the library makes where the steps leave a point open are
// followed here too:
// * an empty Sub (or Delim) matches nowhere: MatchStrAt gives false with
//   EndPos = Pos, so the scans find nothing;
// * an empty Pad with S shorter than Count gives S unchanged;
// * InsertMidStr first bounds Pos into 1..Len(S) + 1.
// A result longer than 2147483647 bytes throws std::length_error before
// anything is built, as the library does.
//
// Build: the static library target `stringlib_model` (tests/model).

#ifndef STRINGLIB_TESTS_MODEL_MODEL_H_
#define STRINGLIB_TESTS_MODEL_MODEL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stringlib_model {

std::int32_t Len(std::string_view S);
std::string CopyStr(std::string_view S, std::int32_t Pos, std::int32_t Count);
std::string IntToText(std::int32_t Value);
void TextToInt(std::string_view S, std::int32_t& Value, std::int32_t& Code);

bool MatchStrAt(std::string_view S, std::string_view Sub, std::int32_t Pos,
                std::int32_t& EndPos, std::int32_t SLen, std::int32_t SubLen);
std::int32_t LimitInt(std::int32_t Value, std::int32_t Lo, std::int32_t Hi);
std::string ChooseStr(bool Flag, std::string_view TrueText,
                      std::string_view FalseText);

std::string LeftStr(std::string_view S, std::int32_t Count);
std::string RightStr(std::string_view S, std::int32_t Count);
std::string MidStr(std::string_view S, std::int32_t From, std::int32_t Count);

std::int32_t LeftPosStr(std::string_view S, std::string_view Sub,
                        std::int32_t N);
std::int32_t RightPosStr(std::string_view S, std::string_view Sub,
                         std::int32_t N);
std::int32_t CountStr(std::string_view S, std::string_view Sub);
std::int32_t LeftPosStrFrom(std::string_view S, std::string_view Sub,
                            std::int32_t Pos);
std::int32_t RightPosStrFrom(std::string_view S, std::string_view Sub,
                             std::int32_t Pos);
bool StartsWithStr(std::string_view S, std::string_view Sub);
bool EndsWithStr(std::string_view S, std::string_view Sub);

std::string StripAllStr(std::string_view S, std::string_view Sub);
std::string StripStr(std::string_view S, std::string_view Sub, std::int32_t N);
std::string TrimLeftStr(std::string_view S, std::string_view Sub,
                        std::int32_t N);
std::string TrimRightStr(std::string_view S, std::string_view Sub,
                         std::int32_t N);

std::string ReplaceAllStr(std::string_view S, std::string_view Sub,
                          std::string_view NewSub);
std::string ReplaceStr(std::string_view S, std::string_view Sub,
                       std::string_view NewSub, std::int32_t N);

std::string PadLeftStr(std::string_view S, std::string_view Pad,
                       std::int32_t Count);
std::string PadRightStr(std::string_view S, std::string_view Pad,
                        std::int32_t Count);
std::string PadMidStr(std::string_view S, std::string_view Pad,
                      std::int32_t Pos, std::int32_t Count);

std::string InsertLeftStr(std::string_view S, std::string_view Ins,
                          std::int32_t Count);
std::string InsertRightStr(std::string_view S, std::string_view Ins,
                           std::int32_t Count);
std::string InsertMidStr(std::string_view S, std::string_view Ins,
                         std::int32_t Pos, std::int32_t Count);

std::string ConvToUpper(std::string_view S, std::int32_t From, std::int32_t To);
std::string ConvToLower(std::string_view S, std::int32_t From, std::int32_t To);
std::string ConvToUpper(std::string_view S);
std::string ConvToLower(std::string_view S);

bool ValidChrStr(std::string_view S, std::string_view Allowed);
bool ValidIntStr(std::string_view S, std::int32_t Lo, std::int32_t Hi,
                 std::int32_t& Value);
bool ValidLenStr(std::string_view S, std::int32_t Lo, std::int32_t Hi);

std::string TokenStr(std::string_view S, std::string_view Delim,
                     std::int32_t N);
std::int32_t TokenCount(std::string_view S, std::string_view Delim);
// The parts with Sep between each two, appended one at a time.
std::string JoinStr(const std::vector<std::string>& Parts,
                    std::string_view Sep);

// Byte sets (model_matchers.cc): each byte of S is looked up in Chars one
// byte of Chars at a time.
std::int32_t LeftPosChr(std::string_view S, std::string_view Chars,
                        std::int32_t N);
std::int32_t RightPosChr(std::string_view S, std::string_view Chars,
                         std::int32_t N);
std::int32_t CountChr(std::string_view S, std::string_view Chars);
std::string StripAllChr(std::string_view S, std::string_view Chars);
std::string TrimLeftChr(std::string_view S, std::string_view Chars);
std::string TrimRightChr(std::string_view S, std::string_view Chars);
// The fields of TokensChr(S, Chars), one string each.
std::vector<std::string> TokensChr(std::string_view S, std::string_view Chars);

// Ignoring ASCII case (model_matchers.cc): the steps of the exact twins
// with MatchStrAtNoCase, which compares the bytes after mapping 'A'..'Z'
// to 'a'..'z'.
bool MatchStrAtNoCase(std::string_view S, std::string_view Sub,
                      std::int32_t Pos, std::int32_t& EndPos, std::int32_t SLen,
                      std::int32_t SubLen);
std::int32_t LeftPosStrNoCase(std::string_view S, std::string_view Sub,
                              std::int32_t N);
std::int32_t RightPosStrNoCase(std::string_view S, std::string_view Sub,
                               std::int32_t N);
std::int32_t CountStrNoCase(std::string_view S, std::string_view Sub);
std::string ReplaceAllStrNoCase(std::string_view S, std::string_view Sub,
                                std::string_view NewSub);
bool EqualStrNoCase(std::string_view A, std::string_view B);

// RightPosStr(S, Sub, i) for i = 1, 2, ... up to the first 0, found in one
// walk of RightPosStr's steps from the end.
std::vector<std::int32_t> RightPositions(std::string_view S,
                                         std::string_view Sub);

// One pair of the many-pair ReplaceAllStr.
struct Pair {
  std::string Sub;
  std::string NewSub;
};
// From position 1 on: every pair is tried at the position with MatchStrAt,
// in the order listed, and the first of the longest that match wins; its
// NewSub is appended and the position moves past the match; with no match
// the byte is appended and the position moves by one.
std::string ReplaceAllStr(std::string_view S, const std::vector<Pair>& Pairs);

}  // namespace stringlib_model

#endif  // STRINGLIB_TESTS_MODEL_MODEL_H_
