// SPDX-License-Identifier: MIT
// stringlib: exact, fast routines over byte strings.
//
// Every routine is a pure function of its arguments: it keeps no state,
// changes none of its arguments and returns a new value.
//
// The string model
// ----------------
// * A string is a sequence of bytes of any value 0..255, zero bytes
//   included; no terminator belongs to the value. Arguments are
//   `std::string_view`, results `std::string`.
// * Positions are 1-based: S[1] is the first byte, S[Len(S)] the last, and
//   Len(S) + 1 is the position just past the end. Where a routine returns a
//   position, 0 means "none".
// * Positions, counts, lengths and bounds are `std::int32_t` and are always
//   compared signed. Every value, -2147483648 and 2147483647 included, has a
//   defined result; none overflows.
// * Bytes are bytes: no locale or character set is consulted. Matching is
//   exact and case-sensitive; case conversion touches only the 26 ASCII
//   letters of each case.
// * An occurrence of `Sub` in `S` is a position where all bytes of `Sub`
//   stand, wholly inside `S`. The occurrences one scan sees never overlap:
//   scanning from the left, the next one is looked for just after the
//   previous one; scanning from the right, just before it. In "aaaaa" the
//   occurrences of "aa" are 1 and 3 from the left, 4 and 2 from the right.
// * An empty `Sub` (or `Delim`) occurs nowhere.
// * Numbers `N` count occurrences (or fields) from 1. An `N` of 0 or less,
//   or beyond what exists, selects nothing, except in the trim routines,
//   where `N` is the most occurrences to remove and 0 or less means "all".
// * A range `Lo`..`Hi` includes both bounds; `Lo` > `Hi` is an empty range
//   and is never swapped.
//
// Errors
// ------
// Out-of-range arguments are never errors: each routine answers them with
// the defined value stated below (the empty string, the unchanged subject,
// 0 or false). The one limit is the 32-bit model itself: a string argument
// or result longer than 2147483647 bytes makes the routine throw
// `std::length_error`, decided before any large allocation. Apart from
// `std::bad_alloc` it is the only exception a routine throws.
//
// Cost
// ----
// Every routine runs in time linear in the bytes it reads and writes (no
// quadratic worst case, even for adversarial patterns such as "aa...ab" in
// "aaaa...a", from either direction) and builds its result with a single
// allocation of the final size.

#ifndef STRINGLIB_STRINGLIB_H_
#define STRINGLIB_STRINGLIB_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "stringlib/version.h"  // STRINGLIB_VERSION and its parts

#if defined(_WIN32) && defined(STRINGLIB_SHARED)
#if defined(STRINGLIB_BUILDING)
#define STRINGLIB_API __declspec(dllexport)
#else
#define STRINGLIB_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define STRINGLIB_API __attribute__((visibility("default")))
#else
#define STRINGLIB_API
#endif

namespace stringlib {

// ---------------------------------------------------------------------------
// Basic operations
// ---------------------------------------------------------------------------

// Len()
//
// The number of bytes of `S`. Throws `std::length_error` when `S` holds more
// than 2147483647 bytes.
//
//   Len("") == 0;  Len(std::string_view("a\0b", 3)) == 3
[[nodiscard]] STRINGLIB_API std::int32_t Len(std::string_view S);

// CopyStr()
//
// At most `Count` bytes of `S` from position `Pos` on, clamped, never
// failing:
// * a `Pos` below 1 (-2147483648 included) counts as 1, and `Count` is not
//   reduced by the positions before the string;
// * a `Pos` beyond Len(S), a negative or zero `Count`, or an empty `S` give
//   the empty string;
// * a `Count` running past the end is cut at the end.
//
//   CopyStr("Yucky", 2, 3) == "uck"
//   CopyStr("Yucky", -3, 2) == "Yu"
//   CopyStr("Yucky", 4, 10) == "ky"
//   CopyStr("Yucky", 6, 1) == ""
[[nodiscard]] STRINGLIB_API std::string CopyStr(std::string_view S,
                                                std::int32_t Pos,
                                                std::int32_t Count);

// IntToText()
//
// The decimal text of `Value`: "-" before a negative value, the digits of
// the magnitude without leading zeros, "0" for zero; no plus sign, no
// spaces, no separators.
//
//   IntToText(-5) == "-5";  IntToText(-2147483648) == "-2147483648"
[[nodiscard]] STRINGLIB_API std::string IntToText(std::int32_t Value);

// TextToInt()
//
// Reads `S` as integer text. On valid text sets `Code` to 0 and `Value` to
// the number; on anything else sets `Code` to a non-zero value and leaves
// `Value` unspecified (do not use it).
//
// Valid text is, after any number of leading spaces (byte 32 only):
// * decimal: an optional "+" or "-" directly followed by one or more digits
//   0-9, with the signed value in -2147483648..2147483647; or
// * hexadecimal: "$" followed by one or more digits 0-9, A-F, a-f whose
//   value is at most FFFFFFFF (leading zeros allowed), taken as a 32-bit
//   two's-complement value: "$FFFFFFFF" is -1, "$80000000" is -2147483648;
// with nothing after the digits. Only the bytes before the first zero byte
// are read: "12\0x" is valid, 12.
//
// Invalid are, among others: "", " ", "+", "$", "- 7", "-$1F", "$-1",
// "0x1F", "12a", "1 2", "42 " (a trailing space), "\t12", "2147483648".
STRINGLIB_API void TextToInt(std::string_view S, std::int32_t& Value,
                             std::int32_t& Code);

// ---------------------------------------------------------------------------
// Shared primitives
// ---------------------------------------------------------------------------

// MatchStrAt()
//
// Tests whether the `SubLen` bytes of `Sub` stand in `S` from position
// `Pos` on. `SLen` and `SubLen` are the callers' measured lengths of `S` and
// `Sub`; values larger than the views are treated as the views' lengths, so
// no byte outside `S` or `Sub` is ever read. At most `SubLen` byte
// comparisons are made and nothing is allocated.
//
// `EndPos` is always written:
// * after a match: `Pos` + `SubLen`, the position just after the match
//   (Len(S) + 1 when the match ends with the last byte);
// * after a mismatch: the position of the first byte of `S` that differs
//   from `Sub`, or `SLen` + 1 when `S` ends before `Sub` does.
// An empty `Sub` (`SubLen` <= 0), a `Pos` below 1 and a `Pos` beyond `SLen`
// match nowhere: false, with `EndPos` = `Pos`.
//
//   S = "Yucky Yuppie Yuccas":
//   MatchStrAt(S, "Yu", 7, e, 19, 2) == true,   e == 9
//   MatchStrAt(S, "Yuc", 7, e, 19, 3) == false, e == 9
//   MatchStrAt(S, "s!", 19, e, 19, 2) == false, e == 20
[[nodiscard]] STRINGLIB_API bool MatchStrAt(
    std::string_view S, std::string_view Sub, std::int32_t Pos,
    std::int32_t& EndPos, std::int32_t SLen, std::int32_t SubLen);

// LimitInt()
//
// `Value` bounded into `Lo`..`Hi`, `Lo` tested first: `Lo` when
// `Value` < `Lo`, else `Hi` when `Value` > `Hi`, else `Value`. When the
// bounds cross (`Hi` < `Lo`), a `Value` below `Lo` gives `Lo` and every
// other `Value` gives `Hi`.
//
//   LimitInt(0, 1, 10) == 1;  LimitInt(5, 1, 0) == 0;  LimitInt(-3, 1, 0) == 1
[[nodiscard]] STRINGLIB_API std::int32_t LimitInt(std::int32_t Value,
                                                  std::int32_t Lo,
                                                  std::int32_t Hi);

// ChooseStr()
//
// `TrueText` when `Flag` is true, otherwise `FalseText`.
//
//   ChooseStr(true, "True", "False") == "True"
[[nodiscard]] STRINGLIB_API std::string ChooseStr(bool Flag,
                                                  std::string_view TrueText,
                                                  std::string_view FalseText);

// ---------------------------------------------------------------------------
// Extraction: all or nothing
// ---------------------------------------------------------------------------
//
// A stretch that does not lie wholly inside `S` gives the empty string,
// never the part of it that exists.

// LeftStr()
//
// The first `Count` bytes of `S`; the empty string when `Count` < 1 or
// `Count` > Len(S).
//
//   LeftStr("Yucky Yuppie Yuccas", 5) == "Yucky"
//   LeftStr("Yucky Yuppie Yuccas", 20) == ""     (19 bytes only)
[[nodiscard]] STRINGLIB_API std::string LeftStr(std::string_view S,
                                                std::int32_t Count);

// RightStr()
//
// The last `Count` bytes of `S`; the empty string when `Count` < 1 or
// `Count` > Len(S).
//
//   RightStr("Yucky Yuppie Yuccas", 6) == "Yuccas"
[[nodiscard]] STRINGLIB_API std::string RightStr(std::string_view S,
                                                 std::int32_t Count);

// MidStr()
//
// The `Count` bytes of `S` from position F on, where F is `From` moved into
// 1..Len(S) (below 1 counts as 1, beyond the end as Len(S)). The empty
// string when `Count` is negative, when the `Count` bytes from F do not all
// lie inside `S` (however large `Count` is), and always for an empty `S`.
//
//   MidStr("Yucky Yuppie Yuccas", 7, 6) == "Yuppie"
//   MidStr("Yucky Yuppie Yuccas", 25, 1) == "s"   (From counts as 19)
//   MidStr("Yucky Yuppie Yuccas", 25, 2) == ""
//   MidStr("Yucky Yuppie Yuccas", 14, 7) == ""    (one byte past the end)
[[nodiscard]] STRINGLIB_API std::string MidStr(std::string_view S,
                                               std::int32_t From,
                                               std::int32_t Count);

// ---------------------------------------------------------------------------
// Search and counting
// ---------------------------------------------------------------------------

// LeftPosStr()
//
// The position of the `N`-th occurrence of `Sub` in `S`, counted from the
// left without overlap; 0 when `N` < 1, when there are fewer than `N`
// occurrences, or when `Sub` is empty.
//
//   LeftPosStr("Yucky Yuppie Yuccas", "Yu", 2) == 7
//   LeftPosStr("aaaa", "aa", 2) == 3
//   LeftPosStr("aaa", "aa", 2) == 0
[[nodiscard]] STRINGLIB_API std::int32_t LeftPosStr(std::string_view S,
                                                    std::string_view Sub,
                                                    std::int32_t N);

// RightPosStr()
//
// The position of the first byte of the `N`-th occurrence of `Sub` in `S`,
// counted from the right without overlap: after an occurrence at P, the
// next one must end before P. 0 when `N` < 1, when there are fewer than `N`
// occurrences, or when `Sub` is empty.
//
//   RightPosStr("Yucky Yuppie Yuccas", "Yu", 1) == 14
//   RightPosStr("aaa", "aa", 1) == 2
//   RightPosStr("aaaaa", "aa", 2) == 2
[[nodiscard]] STRINGLIB_API std::int32_t RightPosStr(std::string_view S,
                                                     std::string_view Sub,
                                                     std::int32_t N);

// CountStr()
//
// The number of occurrences of `Sub` in `S`, counted from the left without
// overlap: the largest `N` for which LeftPosStr(S, Sub, N) is not 0. 0 for
// an empty `Sub`.
//
//   CountStr("Yucky Yuppie Yuccas", "Yu") == 3
//   CountStr("aaaa", "aa") == 2
[[nodiscard]] STRINGLIB_API std::int32_t CountStr(std::string_view S,
                                                  std::string_view Sub);

// ---------------------------------------------------------------------------
// Removal
// ---------------------------------------------------------------------------

// StripAllStr()
//
// `S` without every occurrence of `Sub` found from the left. Bytes that
// come together once an occurrence is left out are not searched again.
// `S` unchanged for an empty `Sub`.
//
//   StripAllStr("B#%i#%g", "#%") == "Big"
//   StripAllStr("aabb", "ab") == "ab"
//   StripAllStr("aaa", "aa") == "a"
[[nodiscard]] STRINGLIB_API std::string StripAllStr(std::string_view S,
                                                    std::string_view Sub);

// StripStr()
//
// `S` without its `N`-th occurrence of `Sub` counted from the left, every
// other byte kept; `S` unchanged when there is no such occurrence (`N` < 1,
// too few occurrences, an empty `Sub`).
//
//   StripStr("Yucky Yuppie Yuccas", "s", 1) == "Yucky Yuppie Yucca"
//   StripStr("abab", "ab", 3) == "abab"
[[nodiscard]] STRINGLIB_API std::string StripStr(std::string_view S,
                                                 std::string_view Sub,
                                                 std::int32_t N);

// TrimLeftStr()
//
// `S` without up to `N` occurrences of `Sub` at its start, removed one
// after the other; all leading occurrences when `N` <= 0. A remainder
// shorter than `Sub` stays. `S` unchanged for an empty `Sub`.
//
//   TrimLeftStr("====x", "=", 2) == "==x"
//   TrimLeftStr("====x", "=", 0) == "x"
//   TrimLeftStr("===", "==", 0) == "="
[[nodiscard]] STRINGLIB_API std::string TrimLeftStr(std::string_view S,
                                                    std::string_view Sub,
                                                    std::int32_t N);

// TrimRightStr()
//
// `S` without up to `N` occurrences of `Sub` at its end, removed one after
// the other; all trailing occurrences when `N` <= 0. A remainder shorter
// than `Sub` stays. `S` unchanged for an empty `Sub`.
//
//   TrimRightStr("x==", "=", -1) == "x"
//   TrimRightStr("====The log is in the dog====", "=", 3)
//       == "====The log is in the dog="
[[nodiscard]] STRINGLIB_API std::string TrimRightStr(std::string_view S,
                                                     std::string_view Sub,
                                                     std::int32_t N);

// ---------------------------------------------------------------------------
// Replacement
// ---------------------------------------------------------------------------

// ReplaceAllStr()
//
// `S` with every occurrence of `Sub` found from the left replaced by
// `NewSub`. `NewSub` is never searched, nor the bytes around it. `S`
// unchanged for an empty `Sub`. Throws `std::length_error` when the result
// would exceed 2147483647 bytes.
//
//   ReplaceAllStr("B#%i#%g", "#%", "-") == "B-i-g"
//   ReplaceAllStr("aaa", "aa", "b") == "ba"
//   ReplaceAllStr("ab", "a", "aa") == "aab"
[[nodiscard]] STRINGLIB_API std::string ReplaceAllStr(std::string_view S,
                                                      std::string_view Sub,
                                                      std::string_view NewSub);

// ReplaceStr()
//
// `S` with its `N`-th occurrence of `Sub` counted from the left replaced by
// `NewSub`; `S` unchanged when there is no such occurrence (`N` < 1, too
// few occurrences, an empty `Sub`). Throws `std::length_error` when the
// result would exceed 2147483647 bytes.
//
//   ReplaceStr("====The log is in the dog====", "og", "ike", 2)
//       == "====The log is in the dike===="
//   ReplaceStr("aaa", "aa", "b", 2) == "aaa"
[[nodiscard]] STRINGLIB_API std::string ReplaceStr(std::string_view S,
                                                   std::string_view Sub,
                                                   std::string_view NewSub,
                                                   std::int32_t N);

// ---------------------------------------------------------------------------
// Padding: to a target length with whole copies, or cut
// ---------------------------------------------------------------------------
//
// When Len(S) >= `Count`, `S` is cut to `Count` bytes instead (the empty
// string for `Count` < 1). Otherwise the largest number of whole copies of
// `Pad` is added for which the result stays within `Count` bytes: the
// result may fall short of `Count` by less than Len(Pad). An empty `Pad`
// adds nothing: `S` comes back unchanged.

// PadLeftStr()
//
// Copies of `Pad` in front of `S`; when cutting, the first `Count` bytes.
//
//   PadLeftStr("Yucky Yuppie Yuccas", "#", 25) == "######Yucky Yuppie Yuccas"
//   PadLeftStr("Yucky Yuppie Yuccas", "#", 5) == "Yucky"
//   PadLeftStr("", "ab", 5) == "abab"
[[nodiscard]] STRINGLIB_API std::string PadLeftStr(std::string_view S,
                                                   std::string_view Pad,
                                                   std::int32_t Count);

// PadRightStr()
//
// Copies of `Pad` behind `S`; when cutting, the last `Count` bytes.
//
//   PadRightStr("Yucky Yuppie Yuccas", "#", 25) == "Yucky Yuppie Yuccas######"
//   PadRightStr("Yucky Yuppie Yuccas", "#", 5) == "uccas"
[[nodiscard]] STRINGLIB_API std::string PadRightStr(std::string_view S,
                                                    std::string_view Pad,
                                                    std::int32_t Count);

// PadMidStr()
//
// Copies of `Pad` before the byte at `Pos`, with `Pos` first moved into
// 1..Len(S): a `Pos` beyond the end counts as Len(S), so the copies go
// before the last byte, never behind it. When cutting, the first `Count`
// bytes. For an empty `S`, the copies alone.
//
//   PadMidStr("Yucky Yuppie Yuccas", "Yapping ", 14, 30)
//       == "Yucky Yuppie Yapping Yuccas"
//   PadMidStr("Yucky Yuppie Yuccas", "#", 20, 22) == "Yucky Yuppie Yucca###s"
[[nodiscard]] STRINGLIB_API std::string PadMidStr(std::string_view S,
                                                  std::string_view Pad,
                                                  std::int32_t Pos,
                                                  std::int32_t Count);

// ---------------------------------------------------------------------------
// Insertion: a number of copies, never cutting
// ---------------------------------------------------------------------------
//
// A `Count` below 1 or an empty `Ins` adds nothing. Throws
// `std::length_error` when the result would exceed 2147483647 bytes, e.g.
// InsertLeftStr("", "ab", 2000000000).

// InsertLeftStr()
//
// `Count` copies of `Ins` followed by `S`.
//
//   InsertLeftStr("Yucky", "#", 3) == "###Yucky"
[[nodiscard]] STRINGLIB_API std::string InsertLeftStr(std::string_view S,
                                                      std::string_view Ins,
                                                      std::int32_t Count);

// InsertRightStr()
//
// `S` followed by `Count` copies of `Ins`.
//
//   InsertRightStr("Yucky", "#", 3) == "Yucky###"
[[nodiscard]] STRINGLIB_API std::string InsertRightStr(std::string_view S,
                                                       std::string_view Ins,
                                                       std::int32_t Count);

// InsertMidStr()
//
// The bytes of `S` before position `Pos`, `Count` copies of `Ins`, then the
// bytes of `S` from `Pos` on. `Pos` Len(S) + 1 puts the copies behind `S`.
// A `Pos` outside 1..Len(S) + 1 is first moved into that range (below 1:
// the copies go in front; beyond: behind), so no byte of `S` is ever lost.
//
//   InsertMidStr("Yucky Yuppie Yuccas", "#", 6, 3) == "Yucky### Yuppie Yuccas"
//   InsertMidStr("abc", "#", 4, 2) == "abc##"
//   InsertMidStr("abc", "#", 6, 2) == "abc##"
[[nodiscard]] STRINGLIB_API std::string InsertMidStr(std::string_view S,
                                                     std::string_view Ins,
                                                     std::int32_t Pos,
                                                     std::int32_t Count);

// ---------------------------------------------------------------------------
// ASCII case conversion over a range of positions
// ---------------------------------------------------------------------------
//
// The result has Len(S) bytes. The range starts at `From` moved into
// 1..Len(S) (so a `From` beyond the end still reaches the last byte) and
// ends at `To`, which is not bounded: positions beyond the end do not
// exist. `To` below the start converts nothing. Only the 26 ASCII letters
// change; every other byte, 0x80..0xFF included, stays.

// ConvToUpper()
//
//   ConvToUpper("Yucky Yuppie Yuccas", 1, 12) == "YUCKY YUPPIE Yuccas"
//   ConvToUpper("abc", 5, 9) == "abC"
[[nodiscard]] STRINGLIB_API std::string ConvToUpper(std::string_view S,
                                                    std::int32_t From,
                                                    std::int32_t To);

// ConvToLower()
//
//   ConvToLower("Yucky Yuppie Yuccas", 1, 12) == "yucky yuppie Yuccas"
[[nodiscard]] STRINGLIB_API std::string ConvToLower(std::string_view S,
                                                    std::int32_t From,
                                                    std::int32_t To);

// ---------------------------------------------------------------------------
// Validation
// ---------------------------------------------------------------------------

// ValidChrStr()
//
// True when every byte of `S` occurs in `Allowed` (a set of bytes: order
// and repetitions do not matter, zero bytes count). True for an empty `S`;
// false for a non-empty `S` and an empty `Allowed`.
//
//   ValidChrStr("Yucky Yuppie Yuccas", "Yckypsuiea ") == true
//   ValidChrStr("Yucky", "yckypsuiea ") == false
[[nodiscard]] STRINGLIB_API bool ValidChrStr(std::string_view S,
                                             std::string_view Allowed);

// ValidIntStr()
//
// True when `S` is valid integer text by the rule of TextToInt() and its
// value lies in `Lo`..`Hi`; `Value` then holds the value. On false `Value`
// is left untouched.
//
//   ValidIntStr("$C8", 1, 200, v) == true, v == 200
//   ValidIntStr("123 ", 1, 200, v) == false, v unchanged
//   ValidIntStr("5", 10, 1, v) == false    (empty range)
[[nodiscard]] STRINGLIB_API bool ValidIntStr(std::string_view S,
                                             std::int32_t Lo, std::int32_t Hi,
                                             std::int32_t& Value);

// ValidLenStr()
//
// True when `Lo` <= Len(S) <= `Hi`.
//
//   ValidLenStr("Yu", 2, 4) == true;  ValidLenStr("abc", 4, 2) == false
[[nodiscard]] STRINGLIB_API bool ValidLenStr(std::string_view S,
                                             std::int32_t Lo, std::int32_t Hi);

// ---------------------------------------------------------------------------
// Tokens
// ---------------------------------------------------------------------------

// TokenStr()
//
// Field `N` of `S` split at the occurrences of `Delim` (found from the left
// without overlap), counting fields from 1; k occurrences make k + 1
// fields, which may be empty. The empty string when `N` < 1, when `S` has
// fewer than `N` fields, and always for an empty `S`. With an empty `Delim`
// the one field is the whole of `S`.
//
//   TokenStr("====The log is in the dog====", "====", 2)
//       == "The log is in the dog"
//   TokenStr("a,,b", ",", 3) == "b"
//   TokenStr("=====", "==", 3) == "="
[[nodiscard]] STRINGLIB_API std::string TokenStr(std::string_view S,
                                                 std::string_view Delim,
                                                 std::int32_t N);

}  // namespace stringlib

#endif  // STRINGLIB_STRINGLIB_H_
