// SPDX-License-Identifier: MIT
// Runs one generated case through the one-pass ranges or the in-place
// forms and compares them with the pure routine that defines them:
// element i of Tokens(S, Delim) is TokenStr(S, Delim, i), element i of
// Positions(S, Sub) is LeftPosStr(S, Sub, i), and an in-place form leaves
// its string equal to the pure routine's result (or unchanged, when both
// throw std::length_error). The in-place checks also run with Sub (and
// NewSub) viewing the bytes of the string being rewritten, where they
// occur in it. Shared by the differential tests and the fuzz targets.
//
// Every function returns the empty string on agreement, and otherwise a
// description of the call and of both answers.

#ifndef STRINGLIB_TESTS_DIFFERENTIAL_FORMS_CHECK_H_
#define STRINGLIB_TESTS_DIFFERENTIAL_FORMS_CHECK_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace stringlib_check {

std::string CheckTokens(std::string_view S, std::string_view Delim);
std::string CheckPositions(std::string_view S, std::string_view Sub);
std::string CheckReplaceAllInPlace(std::string_view S, std::string_view Sub,
                                   std::string_view NewSub);
std::string CheckStripAllInPlace(std::string_view S, std::string_view Sub);
// TrimLeftInPlace and TrimRightInPlace.
std::string CheckTrimInPlace(std::string_view S, std::string_view Sub,
                             std::int32_t N);
// ConvToUpperInPlace and ConvToLowerInPlace.
std::string CheckCaseInPlace(std::string_view S, std::int32_t From,
                             std::int32_t To);
// ConvToUpperInPlace(S) and ConvToLowerInPlace(S), the whole string.
std::string CheckCaseWholeInPlace(std::string_view S);

}  // namespace stringlib_check

#endif  // STRINGLIB_TESTS_DIFFERENTIAL_FORMS_CHECK_H_
