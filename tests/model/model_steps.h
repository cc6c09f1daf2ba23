// SPDX-License-Identifier: MIT
// What the model's own sources share (model.cc, model_matchers.cc), not
// part of its interface: the one way a byte is read, the 32-bit checks, the
// two ways two bytes are compared, and the scans written once with the
// comparison as a parameter, so that an exact routine and its
// ignoring-case twin walk the very same steps.
//
// Each scan is the exact routine's algorithm as model.h describes it, with
// `same(a, b)` wherever that compares a byte of S with a byte of Sub:
// Exact gives the exact routine, IgnoringCase its twin.

#ifndef STRINGLIB_TESTS_MODEL_MODEL_STEPS_H_
#define STRINGLIB_TESTS_MODEL_MODEL_STEPS_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace stringlib_model::steps {

// S[p], 1-based; p must lie inside S. A position outside it stops the
// program: reading outside an argument would be a fault of the model.
char At(std::string_view S, std::int64_t p);

// The one-byte string of b.
std::string OneByte(char b);

std::int32_t To32(std::int64_t v);

// Throws std::length_error when a result of `length` bytes would not fit
// the 32-bit positions.
void CheckResultLength(std::int64_t length);

// 'A'..'Z' become 'a'..'z'; every other byte stays.
char Lower(char b);

// How a byte of S is compared with a byte of Sub.
using SameByte = bool (*)(char a, char b);
// By value: upper and lower case differ.
bool Exact(char a, char b);
// After Lower() on both.
bool IgnoringCase(char a, char b);

// MatchStrAt with `same`: an empty Sub matches nowhere (false, EndPos =
// Pos).
bool MatchAt(SameByte same, std::string_view S, std::string_view Sub,
             std::int32_t Pos, std::int32_t& EndPos, std::int32_t SLen,
             std::int32_t SubLen);
// LeftPosStr, CountStr and ReplaceAllStr with `same`.
std::int32_t LeftPos(SameByte same, std::string_view S, std::string_view Sub,
                     std::int32_t N);
std::int32_t Count(SameByte same, std::string_view S, std::string_view Sub);
std::string ReplaceAll(SameByte same, std::string_view S, std::string_view Sub,
                       std::string_view NewSub);

// RightPosStr's steps with `same`, where each occurrence found is passed
// to `found`, which says whether the search has succeeded there. Gives the
// position of that occurrence, or 0 when none succeeded.
std::int32_t RightScan(SameByte same, std::string_view S, std::string_view Sub,
                       const std::function<bool(std::int32_t)>& found);
// RightPosStr with `same`: the search succeeds on the N-th occurrence.
std::int32_t RightPos(SameByte same, std::string_view S, std::string_view Sub,
                      std::int32_t N);

}  // namespace stringlib_model::steps

#endif  // STRINGLIB_TESTS_MODEL_MODEL_STEPS_H_
