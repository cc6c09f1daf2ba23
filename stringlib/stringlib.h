// SPDX-License-Identifier: MIT
// stringlib: exact, fast routines over byte strings.
//
// Every routine is a pure function of its arguments: it keeps no state,
// changes none of its arguments and returns a new value. Two families at
// the end of this header serve loops over large text: one-pass ranges over
// every token and every occurrence, which view the caller's bytes (or keep
// a temporary std::string they are given), and in-place forms, which
// rewrite the caller's std::string to exactly what the pure routine would
// return. The manual ends with the implementation of the ranges and of the
// few routines that are defined inline for short strings, which is not part
// of the interface.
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
// allocation of the final size. The ranges allocate nothing, except one
// block for the strings of a range made from an rvalue std::string; the
// in-place forms allocate nothing unless the string grows (see each one).

#ifndef STRINGLIB_STRINGLIB_H_
#define STRINGLIB_STRINGLIB_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "stringlib/version.h"  // STRINGLIB_VERSION and its parts

// The ranges below are also C++20 views (std::ranges::forward_range,
// borrowed); with C++17 they work in range-for loops and with the classic
// algorithms.
#if defined(__has_include)
#if __has_include(<version>)
#include <version>
#endif
#endif
#if defined(__cpp_lib_ranges)
#include <ranges>
#endif

// STRINGLIB_API marks the exported declarations. It is defined here only
// when the includer has not defined it already, and undefined again at the
// end of the header if it was defined here, so that it leaks into no other
// code (the library's own sources excepted).
#ifndef STRINGLIB_API
#define STRINGLIB_API_DEFINED_HERE_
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
#endif  // STRINGLIB_API

// STRINGLIB_LIFETIMEBOUND marks a parameter whose bytes the result views,
// so that compilers that track lifetimes (clang's -Wdangling) warn where
// the result outlives a temporary argument. Undefined again at the end.
#if defined(__has_cpp_attribute)
#if __has_cpp_attribute(clang::lifetimebound)
#define STRINGLIB_LIFETIMEBOUND [[clang::lifetimebound]]
#elif __has_cpp_attribute(msvc::lifetimebound)
#define STRINGLIB_LIFETIMEBOUND [[msvc::lifetimebound]]
#endif
#endif
#ifndef STRINGLIB_LIFETIMEBOUND
#define STRINGLIB_LIFETIMEBOUND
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
// The outputs are written after all of `S` has been read, `Code` first and
// `Value` last: `S` may view the outputs' own bytes, and a variable passed
// as both `Value` and `Code` holds the number after valid text
// (TextToInt("12", x, x) leaves x == 12) and a non-zero code otherwise.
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
// Throws `std::length_error` when `S` holds more than 2147483647 bytes.
//
//   TextToInt("  -42", v, code);      code == 0, v == -42
//   TextToInt("$FFFFFFFF", v, code);  code == 0, v == -1
//   TextToInt("42 ", v, code);        code != 0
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
// `EndPos` is always written, and only after every byte has been compared
// (so `S` or `Sub` may view `EndPos`'s own bytes):
// * after a match: `Pos` + `SubLen`, the position just after the match
//   (Len(S) + 1 when the match ends with the last byte);
// * after a mismatch: the position of the first byte of `S` that differs
//   from `Sub`, or `SLen` + 1 when `S` ends before `Sub` does.
// A match that ends with byte 2147483647 (the last byte of a string of the
// largest length) would end at 2147483648, which no `std::int32_t` holds:
// `EndPos` is then 2147483647, the same value as after a mismatch at that
// byte, and only the result tells the two apart.
// An empty `Sub` (`SubLen` <= 0), a `Pos` below 1 and a `Pos` beyond `SLen`
// match nowhere: false, with `EndPos` = `Pos`. Throws `std::length_error`
// when `S` or `Sub` holds more than 2147483647 bytes, whatever the lengths
// passed.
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
// `TrueText` when `Flag` is true, otherwise `FalseText`. Throws
// `std::length_error` when either holds more than 2147483647 bytes, the one
// not chosen included.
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

inline namespace inlined {

// LeftStr()
//
// The first `Count` bytes of `S`; the empty string when `Count` < 1 or
// `Count` > Len(S).
//
//   LeftStr("Yucky Yuppie Yuccas", 5) == "Yucky"
//   LeftStr("Yucky Yuppie Yuccas", 20) == ""     (19 bytes only)
[[nodiscard]] inline std::string LeftStr(std::string_view S,
                                         std::int32_t Count);

// RightStr()
//
// The last `Count` bytes of `S`; the empty string when `Count` < 1 or
// `Count` > Len(S).
//
//   RightStr("Yucky Yuppie Yuccas", 6) == "Yuccas"
[[nodiscard]] inline std::string RightStr(std::string_view S,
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
[[nodiscard]] inline std::string MidStr(std::string_view S, std::int32_t From,
                                        std::int32_t Count);

}  // namespace inlined

// ---------------------------------------------------------------------------
// Search and counting
// ---------------------------------------------------------------------------

// LeftPosStr()
//
// The position of the `N`-th occurrence of `Sub` in `S`, counted from the
// left without overlap; 0 when `N` < 1, when there are fewer than `N`
// occurrences, or when `Sub` is empty. `N` defaults to 1: the first
// occurrence.
//
//   LeftPosStr("Yucky Yuppie Yuccas", "Yu") == 1
//   LeftPosStr("Yucky Yuppie Yuccas", "Yu", 2) == 7
//   LeftPosStr("aaaa", "aa", 2) == 3
//   LeftPosStr("aaa", "aa", 2) == 0
[[nodiscard]] STRINGLIB_API std::int32_t LeftPosStr(std::string_view S,
                                                    std::string_view Sub,
                                                    std::int32_t N = 1);

// RightPosStr()
//
// The position of the first byte of the `N`-th occurrence of `Sub` in `S`,
// counted from the right without overlap: after an occurrence at P, the
// next one must end before P. 0 when `N` < 1, when there are fewer than `N`
// occurrences, or when `Sub` is empty. `N` defaults to 1: the last
// occurrence.
//
//   RightPosStr("Yucky Yuppie Yuccas", "Yu") == 14
//   RightPosStr("Yucky Yuppie Yuccas", "Yu", 2) == 7
//   RightPosStr("aaa", "aa") == 2
//   RightPosStr("aaaaa", "aa", 2) == 2
[[nodiscard]] STRINGLIB_API std::int32_t RightPosStr(std::string_view S,
                                                     std::string_view Sub,
                                                     std::int32_t N = 1);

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

// LeftPosStrFrom()
//
// The position of the first occurrence of `Sub` that starts at position
// `Pos` or later; 0 when there is none or `Sub` is empty. Every occurrence
// counts, also one that overlaps an earlier one: the search starts afresh
// at `Pos`. A `Pos` below 1 counts as 1; a `Pos` beyond Len(S) finds
// nothing. Calling it again from the position after a match (p + Len(Sub))
// walks the same occurrences as LeftPosStr() with N = 1, 2, 3, ...; from
// p + 1 it finds overlapping ones too.
//
//   LeftPosStrFrom("Yucky Yuppie Yuccas", "Yu", 2) == 7
//   LeftPosStrFrom("Yucky Yuppie Yuccas", "Yu", 7) == 7
//   LeftPosStrFrom("aaaa", "aa", 2) == 2         (LeftPosStr(..., 2) == 3)
//   LeftPosStrFrom("abc", "c", -5) == 3
//   LeftPosStrFrom("abc", "c", 4) == 0
[[nodiscard]] STRINGLIB_API std::int32_t LeftPosStrFrom(std::string_view S,
                                                        std::string_view Sub,
                                                        std::int32_t Pos);

// RightPosStrFrom()
//
// The position of the first byte of the last occurrence of `Sub` that ends
// at position `Pos` or earlier; 0 when there is none or `Sub` is empty. A
// `Pos` beyond Len(S) counts as Len(S); a `Pos` below 1 finds nothing (no
// occurrence ends before the string). Calling it again with p - 1, where p
// is the position found, walks the same occurrences as RightPosStr() with
// N = 1, 2, 3, ...
//
//   RightPosStrFrom("Yucky Yuppie Yuccas", "Yu", 13) == 7
//   RightPosStrFrom("Yucky Yuppie Yuccas", "Yu", 8) == 7
//   RightPosStrFrom("Yucky Yuppie Yuccas", "Yu", 7) == 1   (7..8 ends at 8)
//   RightPosStrFrom("aaaa", "aa", 3) == 2
//   RightPosStrFrom("abc", "a", 2147483647) == 1
//   RightPosStrFrom("abc", "a", 0) == 0
[[nodiscard]] STRINGLIB_API std::int32_t RightPosStrFrom(std::string_view S,
                                                         std::string_view Sub,
                                                         std::int32_t Pos);

// StartsWithStr()
//
// True when `S` begins with the bytes of `Sub`. An empty `Sub` gives true,
// as std::string_view::starts_with does (here, unlike in the scans above,
// the empty string counts: every string begins with it).
//
//   StartsWithStr("https://example.org", "https") == true
//   StartsWithStr("http", "https") == false
//   StartsWithStr("abc", "") == true;  StartsWithStr("", "") == true
[[nodiscard]] STRINGLIB_API bool StartsWithStr(std::string_view S,
                                               std::string_view Sub);

// EndsWithStr()
//
// True when `S` ends with the bytes of `Sub`. An empty `Sub` gives true,
// as std::string_view::ends_with does.
//
//   EndsWithStr("report.csv", ".csv") == true
//   EndsWithStr("csv", ".csv") == false
//   EndsWithStr("", "") == true
[[nodiscard]] STRINGLIB_API bool EndsWithStr(std::string_view S,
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

inline namespace inlined {

// TrimLeftStr()
//
// `S` without up to `N` occurrences of `Sub` at its start, removed one
// after the other; all leading occurrences when `N` <= 0. A remainder
// shorter than `Sub` stays. `S` unchanged for an empty `Sub`.
//
//   TrimLeftStr("====x", "=", 2) == "==x"
//   TrimLeftStr("====x", "=", 0) == "x"
//   TrimLeftStr("===", "==", 0) == "="
[[nodiscard]] inline std::string TrimLeftStr(std::string_view S,
                                             std::string_view Sub,
                                             std::int32_t N);

}  // namespace inlined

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

inline namespace inlined {

// PadLeftStr()
//
// Copies of `Pad` in front of `S`; when cutting, the first `Count` bytes.
//
//   PadLeftStr("Yucky Yuppie Yuccas", "#", 25) == "######Yucky Yuppie Yuccas"
//   PadLeftStr("Yucky Yuppie Yuccas", "#", 5) == "Yucky"
//   PadLeftStr("", "ab", 5) == "abab"
[[nodiscard]] inline std::string PadLeftStr(std::string_view S,
                                            std::string_view Pad,
                                            std::int32_t Count);

}  // namespace inlined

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

inline namespace inlined {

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
[[nodiscard]] inline std::string InsertMidStr(std::string_view S,
                                              std::string_view Ins,
                                              std::int32_t Pos,
                                              std::int32_t Count);

}  // namespace inlined

// ---------------------------------------------------------------------------
// ASCII case conversion: a range of positions or the whole string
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

// ConvToUpper(S), ConvToLower(S)
//
// The whole of `S` converted: the same as ConvToUpper(S, 1, Len(S)) and
// ConvToLower(S, 1, Len(S)).
//
//   ConvToUpper("Yucky Yuppie Yuccas") == "YUCKY YUPPIE YUCCAS"
//   ConvToLower("Caf\xC3\x89 OK") == "caf\xC3\x89 ok"   (bytes 0xC3 0x89 stay)
[[nodiscard]] STRINGLIB_API std::string ConvToUpper(std::string_view S);
[[nodiscard]] STRINGLIB_API std::string ConvToLower(std::string_view S);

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

inline namespace inlined {

// ValidIntStr()
//
// True when `S` is valid integer text by the rule of TextToInt() and its
// value lies in `Lo`..`Hi`; `Value` then holds the value. On false `Value`
// is left untouched.
//
//   ValidIntStr("$C8", 1, 200, v) == true, v == 200
//   ValidIntStr("123 ", 1, 200, v) == false, v unchanged
//   ValidIntStr("5", 10, 1, v) == false    (empty range)
[[nodiscard]] inline bool ValidIntStr(std::string_view S, std::int32_t Lo,
                                      std::int32_t Hi, std::int32_t& Value);

}  // namespace inlined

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
//
// A missing field and an empty one both give "": TokenCount() tells them
// apart (field `N` exists when 1 <= `N` <= TokenCount(S, Delim)).
//
//   TokenStr("a,b,,d", ",", 3) == "";  TokenCount("a,b,,d", ",") == 4
//   TokenStr("a,b,,d", ",", 9) == ""   (there is no field 9)
[[nodiscard]] STRINGLIB_API std::string TokenStr(std::string_view S,
                                                 std::string_view Delim,
                                                 std::int32_t N);

// TokenCount()
//
// The number of fields of `S` split at `Delim`, as TokenStr() and Tokens()
// see them: CountStr(S, Delim) + 1 for a non-empty `S` (one field for an
// empty `Delim`), 0 for an empty `S`. The one count no `std::int32_t`
// holds, 2147483648 fields (a string of 2147483647 one-byte delimiters),
// throws `std::length_error`.
//
//   TokenCount("a,b,,d", ",") == 4
//   TokenCount("a,", ",") == 2;  TokenCount(",", ",") == 2
//   TokenCount("abc", "") == 1;  TokenCount("", ",") == 0
[[nodiscard]] STRINGLIB_API std::int32_t TokenCount(std::string_view S,
                                                    std::string_view Delim);

namespace internal {

// JoinStr(): measures the parts, then copies them into a string reserved
// at the final size. Not part of the interface.
template <class Range>
std::string Join(const Range& parts, std::string_view sep) {
  using std::begin;
  using std::end;
  static_assert(
      std::is_convertible_v<decltype(*begin(parts)), std::string_view>,
      "stringlib::JoinStr: the parts must convert to std::string_view");
  constexpr std::uint64_t kMax = 2147483647;
  const char* const too_long =
      "stringlib::JoinStr: string longer than 2147483647 bytes";
  if (sep.size() > kMax) throw std::length_error(too_long);
  std::uint64_t total = 0;
  bool first = true;
  for (auto it = begin(parts); it != end(parts); ++it) {
    const std::string_view part(*it);
    total +=
        std::uint64_t{part.size()} + (first ? 0 : std::uint64_t{sep.size()});
    if (total > kMax) throw std::length_error(too_long);
    first = false;
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(total));
  first = true;
  for (auto it = begin(parts); it != end(parts); ++it) {
    if (!first) out.append(sep);
    out.append(std::string_view(*it));
    first = false;
  }
  return out;
}

}  // namespace internal

// JoinStr()
//
// The parts one after the other with `Sep` between each two of them: the
// inverse of splitting, so that JoinStr(Tokens(S, D), D) == S. `Parts` is
// any range whose elements convert to `std::string_view`: a
// std::vector<std::string>, a std::vector<std::string_view>, a
// std::array<const char*, n>, the range Tokens() returns, or a braced list
// JoinStr({"a", "b"}, ","). The range is read twice, to measure and then
// to copy, so it must be a forward range that yields the same parts both
// times (every container and both ranges of this header are). No parts
// give the empty string; one part gives that part.
//
// The result is built with one allocation of its final size. Throws
// `std::length_error` before allocating when it would exceed 2147483647
// bytes, or when `Sep` does.
//
//   JoinStr(std::vector<std::string>{"a", "", "b"}, ",") == "a,,b"
//   JoinStr({"usr", "local", "bin"}, "/") == "usr/local/bin"
//   JoinStr(Tokens("a b c", " "), ", ") == "a, b, c"
//   JoinStr(std::vector<std::string>{}, ",") == ""
template <class Range>
[[nodiscard]] std::string JoinStr(const Range& Parts, std::string_view Sep) {
  return internal::Join(Parts, Sep);
}

// The braced-list form of JoinStr().
//
//   JoinStr({"a", "b", "c"}, "-") == "a-b-c";  JoinStr({}, "-") == ""
[[nodiscard]] inline std::string JoinStr(
    std::initializer_list<std::string_view> Parts, std::string_view Sep) {
  return internal::Join(Parts, Sep);
}

// ---------------------------------------------------------------------------
// Which code runs
// ---------------------------------------------------------------------------

// ActiveKernels()
//
// The vector code this process runs: "avx2", "sse2" or "portable" (the
// scalar code). Results never depend on it, only speed. The library
// chooses once, at its first call: the fastest the CPU has (AVX2 also
// needs POPCNT), up to what the build has (x86-64 with GCC or clang: all
// three; any other compiler or processor: "portable"). The environment
// variable STRINGLIB_SIMD, read at that moment, caps the choice, to compare
// the paths or to work around a CPU problem: STRINGLIB_SIMD=sse2 or
// STRINGLIB_SIMD=portable ("avx2", and any other value, sets no cap).
//
//   ActiveKernels() == "avx2"       // an AVX2 CPU, STRINGLIB_SIMD unset
//   ActiveKernels() == "portable"   // STRINGLIB_SIMD=portable
[[nodiscard]] STRINGLIB_API std::string_view ActiveKernels();

// ---------------------------------------------------------------------------
// Byte sets
// ---------------------------------------------------------------------------
//
// `Chars` is a set of bytes, as for ValidChrStr(): any of 0x00..0xFF, zero
// bytes included; order and repetitions do not matter. An empty `Chars`
// matches nowhere. Each routine reads `S` once and `Chars` once.

// LeftPosChr()
//
// The position of the `N`-th byte of `S`, counted from the left, that is
// in `Chars`; 0 when `N` < 1, when fewer bytes of `S` are in `Chars`, or
// when `Chars` is empty.
//
//   LeftPosChr("key = value; next", "=;", 1) == 5
//   LeftPosChr("key = value; next", "=;", 2) == 12
//   LeftPosChr("key = value; next", "=;", 3) == 0
//   LeftPosChr("abc", "", 1) == 0
[[nodiscard]] STRINGLIB_API std::int32_t LeftPosChr(std::string_view S,
                                                    std::string_view Chars,
                                                    std::int32_t N);

// RightPosChr()
//
// The position of the `N`-th byte of `S`, counted from the right, that is
// in `Chars`; 0 when `N` < 1, when fewer bytes of `S` are in `Chars`, or
// when `Chars` is empty.
//
//   RightPosChr("/usr/local/bin", "/", 1) == 11
//   RightPosChr("/usr/local/bin", "/", 3) == 1
//   RightPosChr("/usr/local/bin", "/", 4) == 0
[[nodiscard]] STRINGLIB_API std::int32_t RightPosChr(std::string_view S,
                                                     std::string_view Chars,
                                                     std::int32_t N);

// CountChr()
//
// The number of bytes of `S` that are in `Chars`: the largest `N` for
// which LeftPosChr(S, Chars, N) is not 0.
//
//   CountChr("Yucky Yuppie Yuccas", "aeiou") == 6
//   CountChr(std::string_view("a\0b\0", 4), std::string_view("\0", 1)) == 2
[[nodiscard]] STRINGLIB_API std::int32_t CountChr(std::string_view S,
                                                  std::string_view Chars);

// StripAllChr()
//
// `S` without every byte that is in `Chars`; the other bytes keep their
// order. `S` unchanged for an empty `Chars`.
//
//   StripAllChr("(555) 123-4567", "() -") == "5551234567"
//   StripAllChr("abc", "") == "abc"
[[nodiscard]] STRINGLIB_API std::string StripAllChr(std::string_view S,
                                                    std::string_view Chars);

// TrimLeftChr()
//
// `S` without its leading bytes that are in `Chars`, all of them: the
// result starts at the first byte that is not in `Chars` (the empty string
// when there is none). `S` unchanged for an empty `Chars`.
//
//   TrimLeftChr(" \t\r\n x y ", " \t\r\n") == "x y "
//   TrimLeftChr("    ", " ") == ""
[[nodiscard]] STRINGLIB_API std::string TrimLeftChr(std::string_view S,
                                                    std::string_view Chars);

// TrimRightChr()
//
// `S` without its trailing bytes that are in `Chars`, all of them. `S`
// unchanged for an empty `Chars`.
//
//   TrimRightChr("line\r\n", "\r\n") == "line"
//   TrimRightChr("x y \t", " \t") == "x y"
[[nodiscard]] STRINGLIB_API std::string TrimRightChr(std::string_view S,
                                                     std::string_view Chars);

// ---------------------------------------------------------------------------
// Ignoring ASCII case
// ---------------------------------------------------------------------------
//
// Each routine with the suffix NoCase is exactly the routine without it,
// except that the 26 letters 'A'..'Z' and 'a'..'z' each match the other
// case. Every other byte matches only itself: '@', '[', '`' and '{' (the
// bytes next to the letters), 0x80..0xFF (the bytes of UTF-8 and of the
// Latin code pages, whose letters are not folded) and the zero byte. No
// locale is consulted. The searches are linear in the worst case, as the
// exact ones are.

// LeftPosStrNoCase()
//
// LeftPosStr() ignoring ASCII case: the position of the `N`-th occurrence
// of `Sub` in `S`, counted from the left without overlap; 0 when `N` < 1,
// when there are fewer, or when `Sub` is empty.
//
//   LeftPosStrNoCase("Yucky YUPPIE yuccas", "yu", 2) == 7
//   LeftPosStrNoCase("AaAa", "aa", 2) == 3
//   LeftPosStrNoCase("a[b", "{", 1) == 0      ('[' and '{' differ)
//   LeftPosStrNoCase("\xC9t\xE9", "\xE9", 1) == 3   (0xC9 is not 0xE9)
[[nodiscard]] STRINGLIB_API std::int32_t LeftPosStrNoCase(std::string_view S,
                                                          std::string_view Sub,
                                                          std::int32_t N = 1);

// RightPosStrNoCase()
//
// RightPosStr() ignoring ASCII case: the position of the first byte of the
// `N`-th occurrence of `Sub`, counted from the right without overlap.
//
//   RightPosStrNoCase("Yucky YUPPIE yuccas", "YU", 1) == 14
//   RightPosStrNoCase("aAa", "AA", 1) == 2
[[nodiscard]] STRINGLIB_API std::int32_t RightPosStrNoCase(std::string_view S,
                                                           std::string_view Sub,
                                                           std::int32_t N = 1);

// CountStrNoCase()
//
// CountStr() ignoring ASCII case: the number of occurrences of `Sub`,
// counted from the left without overlap; 0 for an empty `Sub`.
//
//   CountStrNoCase("The cat, THE hat, the bat", "the") == 3
//   CountStrNoCase("@@", "`") == 0
[[nodiscard]] STRINGLIB_API std::int32_t CountStrNoCase(std::string_view S,
                                                        std::string_view Sub);

// ReplaceAllStrNoCase()
//
// ReplaceAllStr() ignoring ASCII case: every occurrence of `Sub` found from
// the left, whatever the case of its letters, replaced by `NewSub` exactly
// as given; the rest of `S` is kept byte for byte. `S` unchanged for an
// empty `Sub`. Throws `std::length_error` when the result would exceed
// 2147483647 bytes.
//
//   ReplaceAllStrNoCase("Select * FROM t; select 1", "SELECT", "GET")
//       == "GET * FROM t; GET 1"
//   ReplaceAllStrNoCase("aAa", "AA", "b") == "ba"
[[nodiscard]] STRINGLIB_API std::string ReplaceAllStrNoCase(
    std::string_view S, std::string_view Sub, std::string_view NewSub);

// EqualStrNoCase()
//
// True when `A` and `B` have the same length and each byte of `A` matches
// the byte of `B` at its position, ignoring ASCII case.
//
//   EqualStrNoCase("Content-Length", "content-length") == true
//   EqualStrNoCase("@", "`") == false;  EqualStrNoCase("", "") == true
//   EqualStrNoCase("\xC0", "\xE0") == false
[[nodiscard]] STRINGLIB_API bool EqualStrNoCase(std::string_view A,
                                                std::string_view B);

// ---------------------------------------------------------------------------
// Many replacements in one pass
// ---------------------------------------------------------------------------

// Replacement
//
// One pair of the many-pair ReplaceAllStr(): occurrences of `Sub` become
// `NewSub`. Both are views: the bytes they view must outlive the call.
struct Replacement {
  std::string_view Sub;
  std::string_view NewSub;
};

// ReplaceAllStr(S, Pairs)
//
// `S` with the occurrences of every pair's `Sub` replaced by its `NewSub`,
// all in one pass from the left. At each position the pairs whose `Sub`
// starts there compete: the longest `Sub` wins, and of equal `Sub`s the
// one listed first. The occurrence is replaced and the scan goes on just
// after it; replaced text is never searched again, so one pair's `NewSub`
// is not rewritten by another pair. An empty `Sub` never matches; no pairs
// (or only empty `Sub`s) give `S`. One pair gives exactly
// ReplaceAllStr(S, Sub, NewSub).
//
// The time is linear in Len(S) plus the total length of the `Sub`s,
// whatever the number of pairs (an automaton of the `Sub`s is built once
// per call, and `S` is scanned once). Besides the result, the call
// allocates at most 512 KiB to keep the matches it found (nothing where
// there are fewer than 256 matches) and, where the `Sub`s total more than
// 63 bytes, that automaton; on text that makes many long walks through
// the automaton fail, a second automaton and a working buffer of at most
// a few times the longest `Sub`. Where every `Sub` is one byte (HTML
// escaping) there is no automaton. Throws
// `std::length_error` when `S`, a `Sub`, a `NewSub` or the result is
// longer than 2147483647 bytes.
//
//   ReplaceAllStr("a<b & \"c\"", {{"&", "&amp;"}, {"<", "&lt;"},
//                                {">", "&gt;"}, {"\"", "&quot;"}})
//       == "a&lt;b &amp; &quot;c&quot;"
//   ReplaceAllStr("abcab", {{"a", "1"}, {"ab", "2"}, {"abc", "3"}}) == "32"
//   ReplaceAllStr("aaaa", {{"a", "1"}, {"a", "2"}}) == "1111"
//   ReplaceAllStr("ab", {{"a", "b"}, {"b", "a"}}) == "ba"     (a swap)
[[nodiscard]] STRINGLIB_API std::string ReplaceAllStr(
    std::string_view S, std::initializer_list<Replacement> Pairs);

// ReplaceAllStr(S, Pairs), the pairs in a std::vector
//
// The same as the braced-list form, for pairs built at run time (a table
// of escapes, 1000 keys read from a file): the pairs compete by the same
// rule, and the cost is the same, whatever their number.
//
//   std::vector<Replacement> pairs = {{"cat", "dog"}, {"dog", "cat"}};
//   ReplaceAllStr("cat chases dog", pairs) == "dog chases cat"
[[nodiscard]] STRINGLIB_API std::string ReplaceAllStr(
    std::string_view S, const std::vector<Replacement>& Pairs);

// ---------------------------------------------------------------------------
// One-pass ranges: every field, every occurrence
// ---------------------------------------------------------------------------
//
// Tokens(), TokensChr() and Positions() walk `S` once, from the left, and
// RightPositions() once from the right, with the same scanning engine as
// the routines: reading every element costs time linear in Len(S) in total
// (also for adversarial patterns), where calling TokenStr() or
// LeftPosStr() for N = 1, 2, 3, ... would scan from the start each time.
//
// What a range holds depends on what it is made from:
// * From views, string literals and std::string lvalues it holds views
//   (a TokenRange or a PositionRange): it allocates nothing, and it and its
//   elements stay valid exactly as long as the caller's bytes do. It is a
//   borrowed view: its iterators do not depend on the range object.
// * From an rvalue std::string (the `S`, the pattern or both: a function's
//   result, a std::move) it takes that string over (an OwningTokenRange or
//   an OwningPositionRange), so that a loop over a temporary is safe:
//
//     for (std::string_view field : Tokens(ReadLine(), ",")) ...
//     auto r = Positions(MakeString(), "x");  for (std::int32_t p : r) ...
//
//   The strings it took over live in one shared block (one allocation),
//   which the range's copies share and which moving the range keeps in
//   place: elements and iterators stay valid while any copy of the range
//   lives. It is a view but not a borrowed one, so that
//   std::ranges::find(Tokens(ReadLine(), ","), x) gives
//   std::ranges::dangling instead of an iterator into freed memory, and
//   begin() of a temporary owning range does not compile.
//
// Iterators are forward iterators (C++20 `std::forward_iterator`);
// dereferencing yields a value, not a reference. Copying an iterator
// copies its look-ahead of up to 64 occurrences (about 330 bytes), so pass
// ranges around rather than iterators. Throws `std::length_error` when `S`
// or the pattern is longer than 2147483647 bytes, as the routines do.

namespace internal {

// True for an rvalue std::string, const or not: an argument that a range
// takes over rather than views.
template <class T>
inline constexpr bool kIsStringRvalue =
    !std::is_lvalue_reference_v<T> &&
    std::is_same_v<std::remove_cv_t<std::remove_reference_t<T>>, std::string>;

// Selects the owning overloads: both arguments convertible to
// std::string_view, at least one of them an rvalue std::string.
template <class Text, class Pattern>
using EnableIfTakesString =
    std::enable_if_t<(kIsStringRvalue<Text> || kIsStringRvalue<Pattern>)&&std::
                             is_convertible_v<Text&&, std::string_view> &&
                         std::is_convertible_v<Pattern&&, std::string_view>,
                     int>;

struct ExactOccurrences;
struct ExactOccurrencesBack;
struct CharOccurrences;
template <class Source>
class BatchFeed;
template <class Feed>
class FieldIterator;
template <class Feed>
class OffsetIterator;
using TokenIterator = FieldIterator<BatchFeed<ExactOccurrences>>;
using TokenChrIterator = FieldIterator<BatchFeed<CharOccurrences>>;
using PositionIterator = OffsetIterator<BatchFeed<ExactOccurrences>>;
using RightPositionIterator = OffsetIterator<BatchFeed<ExactOccurrencesBack>>;
template <class Iterator>
class ViewRange;
template <class Iterator>
class OwningRange;

}  // namespace internal

// The ranges' types (defined at the end of this header). Each is a forward
// range of `iterator` with begin(), end() and empty().
using TokenRange = internal::ViewRange<internal::TokenIterator>;
using OwningTokenRange = internal::OwningRange<internal::TokenIterator>;
using PositionRange = internal::ViewRange<internal::PositionIterator>;
using OwningPositionRange = internal::OwningRange<internal::PositionIterator>;
using TokenChrRange = internal::ViewRange<internal::TokenChrIterator>;
using OwningTokenChrRange = internal::OwningRange<internal::TokenChrIterator>;
using RightPositionRange = internal::ViewRange<internal::RightPositionIterator>;
using OwningRightPositionRange =
    internal::OwningRange<internal::RightPositionIterator>;

// Tokens()
//
// Every field of `S` split at the occurrences of `Delim`, in order: the
// i-th element is TokenStr(S, Delim, i), and there are exactly as many
// elements as `S` has fields, CountStr(S, Delim) + 1 for a non-empty `S`.
// Fields may be empty (before a leading delimiter, between adjacent ones,
// after a trailing one). An empty `S` has no field: the range is empty.
// An empty `Delim` occurs nowhere: one field, the whole of `S`. Elements
// are views into `S` (into the range's own copy when `S` was an rvalue
// std::string); an empty field is an empty view at its place.
//
//   for (std::string_view field : Tokens("a,,b", ",")) ...
//       // "a", "", "b"
//   const TokenRange t = Tokens("a,b,", ",");
//   std::distance(t.begin(), t.end()) == 3     // "a", "b", ""
//   *Tokens("====The log is in the dog====", "====").begin() == ""
//   Tokens("", ",").begin() == Tokens("", ",").end()
//   *Tokens("abc", "").begin() == "abc"        (and nothing after it)
//   for (std::string_view f : Tokens(std::string("x,y"), ",")) ...
//       // "x", "y": the range keeps the temporary string
[[nodiscard]] inline TokenRange Tokens(
    std::string_view S STRINGLIB_LIFETIMEBOUND,
    std::string_view Delim STRINGLIB_LIFETIMEBOUND);
template <class Text, class Pattern,
          internal::EnableIfTakesString<Text, Pattern> = 0>
[[nodiscard]] OwningTokenRange Tokens(Text&& S, Pattern&& Delim);

// Positions()
//
// The position of every occurrence of `Sub` in `S`, found from the left
// without overlap, in increasing order: the i-th element is
// LeftPosStr(S, Sub, i), and there are exactly CountStr(S, Sub) elements.
// Empty for an empty `Sub` or a `Sub` longer than `S`. Made from an rvalue
// std::string, the range keeps that string (see above).
//
//   Positions("Yucky Yuppie Yuccas", "Yu") yields 1, 7, 14
//   Positions("aaaaa", "aa") yields 1, 3
//   Positions("abc", "").begin() == Positions("abc", "").end()
[[nodiscard]] inline PositionRange Positions(
    std::string_view S STRINGLIB_LIFETIMEBOUND,
    std::string_view Sub STRINGLIB_LIFETIMEBOUND);
template <class Text, class Pattern,
          internal::EnableIfTakesString<Text, Pattern> = 0>
[[nodiscard]] OwningPositionRange Positions(Text&& S, Pattern&& Sub);

// TokensChr()
//
// Every field of `S` split at the bytes that are in `Chars` (a byte set, as
// for LeftPosChr()), in order: each such byte ends one field, so k of them
// make k + 1 fields, CountChr(S, Chars) + 1 for a non-empty `S`. Empty
// fields are kept (between two set bytes in a row, before a leading one,
// after a trailing one). An empty `S` has no field; an empty `Chars` gives
// one field, all of `S`. Elements are views into `S`, as for Tokens(), and
// made from an rvalue std::string the range keeps that string.
//
//   for (std::string_view word : TokensChr("a b	c", " 	")) ...
//       // "a", "b", "c"
//   TokensChr("a  b", " ") yields "a", "", "b"
//   TokensChr(" x ", " ") yields "", "x", ""
//   *TokensChr("abc", "").begin() == "abc"    (and nothing after it)
//   TokensChr("", ",").begin() == TokensChr("", ",").end()
[[nodiscard]] inline TokenChrRange TokensChr(
    std::string_view S STRINGLIB_LIFETIMEBOUND,
    std::string_view Chars STRINGLIB_LIFETIMEBOUND);
template <class Text, class Pattern,
          internal::EnableIfTakesString<Text, Pattern> = 0>
[[nodiscard]] OwningTokenChrRange TokensChr(Text&& S, Pattern&& Chars);

// RightPositions()
//
// The position of every occurrence of `Sub` in `S`, found from the right
// without overlap, in decreasing order: the i-th element is
// RightPosStr(S, Sub, i), and there are as many elements as RightPosStr()
// finds (in "aaa", one occurrence of "aa" from either end: 2 from the
// right, 1 from the left). Empty for an empty `Sub` or a `Sub` longer than
// `S`. One pass from the end, linear in Len(S) in total; made from an
// rvalue std::string the range keeps that string.
//
//   RightPositions("Yucky Yuppie Yuccas", "Yu") yields 14, 7, 1
//   RightPositions("aaaaa", "aa") yields 4, 2
//   RightPositions("abc", "").begin() == RightPositions("abc", "").end()
[[nodiscard]] inline RightPositionRange RightPositions(
    std::string_view S STRINGLIB_LIFETIMEBOUND,
    std::string_view Sub STRINGLIB_LIFETIMEBOUND);
template <class Text, class Pattern,
          internal::EnableIfTakesString<Text, Pattern> = 0>
[[nodiscard]] OwningRightPositionRange RightPositions(Text&& S, Pattern&& Sub);

// ---------------------------------------------------------------------------
// In-place forms
// ---------------------------------------------------------------------------
//
// Each leaves `S` exactly equal to what `S = Routine(S, ...)` would give,
// but works in the caller's buffer: where the result is no longer than `S`
// it allocates nothing and makes one pass over `S`; where it grows, it
// builds the result with at most one allocation; where the capacity of
// `S` holds the result (an `S` reused or reserved) and the occurrences of
// a pattern of two or more bytes are sparse (on average 256 bytes or more
// apart), it usually writes the result over `S`'s own bytes and allocates
// nothing. Limits and errors are those of the pure routine: a string
// longer than 2147483647 bytes, or a result that would be, throws
// `std::length_error` and leaves `S` unchanged. The views may look at
// bytes of `S` itself (e.g. Sub = std::string_view(S).substr(0, 2)): the
// result is the same as for a copy of them. Views of
// `S` of up to 256 bytes in all cost nothing more; past that,
// ReplaceAllInPlace() and StripAllInPlace() build the result in a new
// buffer, with one allocation.

// ReplaceAllInPlace()
//
// `S` becomes ReplaceAllStr(S, Sub, NewSub); returns the number of
// occurrences replaced, CountStr(S, Sub) of the original `S` (0 for an
// empty `Sub`, with `S` unchanged). Shorter or equal `NewSub`: no
// allocation, one pass, unless `Sub` and `NewSub` view bytes of `S` itself
// and hold more than 256 bytes together (then one allocation, as for a
// longer `NewSub`).
//
//   std::string s = "B#%i#%g";
//   ReplaceAllInPlace(s, "#%", "-") == 2;  s == "B-i-g"
//   s = "aaa";  ReplaceAllInPlace(s, "aa", "b") == 1;  s == "ba"
STRINGLIB_API std::int32_t ReplaceAllInPlace(std::string& S,
                                             std::string_view Sub,
                                             std::string_view NewSub);

// StripAllInPlace()
//
// `S` becomes StripAllStr(S, Sub); returns the number of occurrences
// removed. No allocation, one pass, unless `Sub` is longer than 256 bytes
// and views bytes of `S` itself: then the result is built in a new buffer,
// with one allocation.
//
//   std::string s = "aabb";
//   StripAllInPlace(s, "ab") == 1;  s == "ab"
STRINGLIB_API std::int32_t StripAllInPlace(std::string& S,
                                           std::string_view Sub);

// TrimLeftInPlace()
//
// `S` becomes TrimLeftStr(S, Sub, N): up to `N` leading occurrences
// removed, all of them when `N` <= 0. No allocation.
//
//   std::string s = "====x";
//   TrimLeftInPlace(s, "=", 2);  s == "==x"
STRINGLIB_API void TrimLeftInPlace(std::string& S, std::string_view Sub,
                                   std::int32_t N);

// TrimRightInPlace()
//
// `S` becomes TrimRightStr(S, Sub, N): up to `N` trailing occurrences
// removed, all of them when `N` <= 0. No allocation.
//
//   std::string s = "x===";
//   TrimRightInPlace(s, "==", 0);  s == "x="
STRINGLIB_API void TrimRightInPlace(std::string& S, std::string_view Sub,
                                    std::int32_t N);

// ConvToUpperInPlace()
//
// `S` becomes ConvToUpper(S, From, To). No allocation.
//
//   std::string s = "Yucky Yuppie Yuccas";
//   ConvToUpperInPlace(s, 1, 12);  s == "YUCKY YUPPIE Yuccas"
STRINGLIB_API void ConvToUpperInPlace(std::string& S, std::int32_t From,
                                      std::int32_t To);

// ConvToLowerInPlace()
//
// `S` becomes ConvToLower(S, From, To). No allocation.
//
//   std::string s = "ABC";
//   ConvToLowerInPlace(s, 50, 60);  s == "ABc"
STRINGLIB_API void ConvToLowerInPlace(std::string& S, std::int32_t From,
                                      std::int32_t To);

// ConvToUpperInPlace(S), ConvToLowerInPlace(S)
//
// `S` becomes ConvToUpper(S) or ConvToLower(S): the whole string
// converted. No allocation.
//
//   std::string s = "Yucky Yuppie";
//   ConvToUpperInPlace(s);  s == "YUCKY YUPPIE"
//   ConvToLowerInPlace(s);  s == "yucky yuppie"
STRINGLIB_API void ConvToUpperInPlace(std::string& S);
STRINGLIB_API void ConvToLowerInPlace(std::string& S);

// ===========================================================================
// Implementation details
// ===========================================================================
//
// Everything below serves the ranges and the routines defined inline
// above and is not part of the interface: names in namespace
// stringlib::internal may change in any release.

namespace internal {

// Offsets of up to `cap` occurrences of `needle` in `hay`, found from the
// left from offset `from` on without overlap, written to `out`; returns how
// many. Fewer than `cap` means there are no more. An empty `needle` occurs
// nowhere. The work of one call is linear in the bytes it scans plus a
// bounded start-up, so a scan done in calls of `cap` occurrences stays
// linear in total.
//
// `scan` names the walk the call belongs to: 0 on the first call, which
// sets it, and then what that call left there. A call with the `scan` and
// the `from` that the previous call of its walk on this thread left
// resumes that call's scan, with what its filter has learned; any other
// call starts a scan of its own.
STRINGLIB_API std::size_t FindOccurrences(std::string_view hay,
                                          std::string_view needle,
                                          std::size_t from, std::uint32_t* out,
                                          std::size_t cap, std::uint64_t& scan);

// The same, always with a scan of its own. Kept for programs built
// against the 1.1 header, whose ranges call it.
STRINGLIB_API std::size_t FindOccurrences(std::string_view hay,
                                          std::string_view needle,
                                          std::size_t from, std::uint32_t* out,
                                          std::size_t cap);

// Offsets of up to `cap` bytes of hay[from, Len) equal to `c`, in
// increasing order, written to `out`; returns how many. Fewer than `cap`
// means there are no more; `from` past the end finds none. The ranges'
// step for a one-byte pattern: the same occurrences as FindOccurrences
// gives for it, without the checks and the frame a longer pattern needs.
STRINGLIB_API std::size_t FindByteOffsets(std::string_view hay, char c,
                                          std::size_t from, std::uint32_t* out,
                                          std::size_t cap);

// Offsets of up to `cap` occurrences of `needle` that lie wholly in
// hay[0, end), found from the right without overlap (each one ends at or
// before the start of the one found before it), written to `out` in
// decreasing order; returns how many. Fewer than `cap` means there are no
// more. `walk` as for FindOccurrences: the calls of one walk resume one
// backward scan.
STRINGLIB_API std::size_t FindOccurrencesBack(
    std::string_view hay, std::string_view needle, std::size_t end,
    std::uint32_t* out, std::size_t cap, std::uint64_t& walk);

// Offsets of up to `cap` bytes of hay[from, Len) that are in the set of
// bytes `chars`, in increasing order, written to `out`; returns how many.
// Fewer than `cap` means there are no more.
STRINGLIB_API std::size_t FindCharOffsets(std::string_view hay,
                                          std::string_view chars,
                                          std::size_t from, std::uint32_t* out,
                                          std::size_t cap);

// The length limit of the 32-bit model, checked where a range is made.
inline void CheckRangeArgs(std::string_view s, std::string_view pattern,
                           const char* what) {
  constexpr std::size_t kMax = 2147483647;
  if (s.size() > kMax || pattern.size() > kMax) throw std::length_error(what);
}

inline constexpr std::size_t kNoMore = static_cast<std::size_t>(-1);

// Not zero when one of the eight bytes of p[0, 8) equals the byte of
// which `pattern` holds eight copies, zero when none does.
inline std::uint64_t WordMatchBits(const char* p, std::uint64_t pattern) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  word ^= pattern;  // a zero byte where the byte is
  return (word - kOnes) & ~word & (kOnes << 7);
}

// Where a scan for the byte `c` in `hay` has to start: 0 when its first
// 16 bytes hold `c` (looked at eight at a time), else where memchr finds
// the first `c`; kNoMore when there is none. Most short strings hold a
// delimiter early or not at all, and then the library's scan is called
// only where it finds something.
inline std::size_t FirstBytePlace(std::string_view hay, char c) {
  const char* p = hay.data();
  const std::size_t n = hay.size();
  std::size_t from = 0;
  if (n >= 8) {
    const std::uint64_t pattern =
        std::uint64_t{0x0101010101010101} * static_cast<unsigned char>(c);
    // The second eight bytes end the string when it is shorter than 16.
    if ((WordMatchBits(p, pattern) |
         WordMatchBits(p + (n < 16 ? n - 8 : 8), pattern)) != 0) {
      return 0;
    }
    from = n < 16 ? n : 16;
  }
  if (from == n) return kNoMore;
  const void* first = std::memchr(p + from, c, n - from);
  return first == nullptr
             ? kNoMore
             : static_cast<std::size_t>(static_cast<const char*>(first) - p);
}

// Where a feed's offsets come from, and how it goes on after a batch:
// Fetch() gets a batch from `resume` on, Resume() gives where the next
// batch starts after one whose last offset was `last`, Width() how many
// bytes an occurrence of the pattern takes.
struct ExactOccurrences {
  static constexpr bool kBackward = false;
  static std::size_t Width(std::string_view pattern) { return pattern.size(); }
  static std::size_t Resume(std::size_t last, std::string_view pattern) {
    return last + pattern.size();
  }
  static std::size_t Fetch(std::string_view hay, std::string_view pattern,
                           std::size_t resume, std::uint32_t* out,
                           std::size_t cap, std::uint64_t& walk) {
    if (pattern.size() == 1) {
      // The first batch of a walk starts where the byte can first be; a
      // later one follows a full batch, where the library's scan is best.
      const std::size_t from =
          resume == 0 ? FirstBytePlace(hay, pattern[0]) : resume;
      if (from == kNoMore) return 0;
      return FindByteOffsets(hay, pattern[0], from, out, cap);
    }
    return FindOccurrences(hay, pattern, resume, out, cap, walk);
  }
};

// From the right: `resume` is the end of the part still to search.
struct ExactOccurrencesBack {
  static constexpr bool kBackward = true;
  static std::size_t Width(std::string_view pattern) { return pattern.size(); }
  static std::size_t Resume(std::size_t last, std::string_view /*pattern*/) {
    return last;
  }
  static std::size_t Fetch(std::string_view hay, std::string_view pattern,
                           std::size_t resume, std::uint32_t* out,
                           std::size_t cap, std::uint64_t& walk) {
    return FindOccurrencesBack(hay, pattern, resume, out, cap, walk);
  }
};

// The bytes of a set: each occurrence is one byte.
struct CharOccurrences {
  static constexpr bool kBackward = false;
  static std::size_t Width(std::string_view /*pattern*/) { return 1; }
  static std::size_t Resume(std::size_t last, std::string_view /*pattern*/) {
    return last + 1;
  }
  static std::size_t Fetch(std::string_view hay, std::string_view pattern,
                           std::size_t resume, std::uint32_t* out,
                           std::size_t cap, std::uint64_t& /*walk*/) {
    return FindCharOffsets(hay, pattern, resume, out, cap);
  }
};

// The occurrences of a pattern in `hay` one at a time, fetched in batches
// from `Source`.
// (buf_ is left uninitialised on purpose: see there.)
template <class Source>
class BatchFeed {  // NOLINT(cppcoreguidelines-pro-type-member-init)
 public:
  static constexpr std::size_t kBatch = 64;

  BatchFeed() = default;
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): see buf_.
  BatchFeed(std::string_view hay, std::string_view needle)
      : hay_(hay),
        needle_(needle),
        resume_(Source::kBackward ? hay.size() : 0) {}
  // A copy takes the offsets not handed out yet, not the whole batch: the
  // rest of the batch is never read.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): see buf_.
  BatchFeed(const BatchFeed& other) noexcept
      : hay_(other.hay_),
        needle_(other.needle_),
        resume_(other.resume_),
        scan_(other.scan_),
        at_(other.at_),
        have_(other.have_),
        done_(other.done_) {
    CopyPending(other);
  }
  BatchFeed& operator=(const BatchFeed& other) noexcept {
    if (this != &other) {
      hay_ = other.hay_;
      needle_ = other.needle_;
      resume_ = other.resume_;
      scan_ = other.scan_;
      at_ = other.at_;
      have_ = other.have_;
      done_ = other.done_;
      CopyPending(other);
    }
    return *this;
  }
  ~BatchFeed() = default;

  [[nodiscard]] std::string_view hay() const { return hay_; }
  [[nodiscard]] std::size_t needle_size() const {
    return Source::Width(needle_);
  }

  // The offset of the next occurrence, or kNoMore.
  std::size_t Next() {
    if (at_ == have_ && !Refill()) return kNoMore;
    return buf_[at_++];
  }

 private:
  bool Refill() {
    if (done_) return false;
    // Fetched into locals and then copied: the feed's own address never
    // escapes into the call, so the compiler can keep the fields that each
    // step updates in registers.
    std::uint32_t fetched[kBatch];
    std::uint64_t scan = scan_;
    have_ = static_cast<std::uint32_t>(
        Source::Fetch(hay_, needle_, resume_, fetched, kBatch, scan));
    scan_ = scan;
    if (have_ != 0) std::memcpy(buf_, fetched, sizeof buf_);  // else unread
    at_ = 0;
    done_ = have_ < kBatch;
    if (have_ == 0) return false;
    resume_ = Source::Resume(std::size_t{buf_[have_ - 1]}, needle_);
    return true;
  }

  void CopyPending(const BatchFeed& other) {
    std::memcpy(buf_ + at_, other.buf_ + at_,
                std::size_t{have_ - at_} * sizeof buf_[0]);
  }

  std::string_view hay_;
  std::string_view needle_;
  std::size_t resume_ = 0;
  std::uint64_t scan_ = 0;
  // buf_[at_, have_) are the offsets still to hand out; the rest of it is
  // not read and not initialised (a range's end iterator, made for every
  // loop, would otherwise write the whole batch).
  std::uint32_t buf_[kBatch];
  std::uint32_t at_ = 0;
  std::uint32_t have_ = 0;
  bool done_ = false;
};

using OccurrenceFeed = BatchFeed<ExactOccurrences>;

// The iterator of Tokens() and TokensChr(): the field [begin_, end_) of
// the string, between the delimiters that `Feed` finds.
template <class Feed>
class FieldIterator {
 public:
  // Elements are values, so the classic category is input; as a C++20
  // iterator it is a forward iterator.
  using iterator_category = std::input_iterator_tag;
  using iterator_concept = std::forward_iterator_tag;
  using value_type = std::string_view;
  using difference_type = std::ptrdiff_t;
  using reference = std::string_view;
  using pointer = void;

  // The end. User-provided, so that a value-initialised iterator (each
  // range's end()) does not first zero the feed's batch.
  FieldIterator() noexcept {}  // NOLINT(modernize-use-equals-default)
  // The first field of `s`; the end for an empty `s`, which has none.
  FieldIterator(std::string_view s, std::string_view delim) : feed_(s, delim) {
    if (s.empty()) return;
    begin_ = 0;
    const std::size_t first = feed_.Next();
    end_ = first == kNoMore ? s.size() : first;
  }
  // Whether `s` has no field.
  static bool None(std::string_view s, std::string_view /*delim*/) {
    return s.empty();
  }

  reference operator*() const {
    return std::string_view(feed_.hay().data() + begin_, end_ - begin_);
  }
  FieldIterator& operator++() {
    if (end_ == feed_.hay().size()) {  // that was the last field
      begin_ = kNoMore;
      return *this;
    }
    begin_ = end_ + feed_.needle_size();
    const std::size_t next = feed_.Next();
    end_ = next == kNoMore ? feed_.hay().size() : next;
    return *this;
  }
  FieldIterator operator++(int) {
    FieldIterator old = *this;
    ++*this;
    return old;
  }
  friend bool operator==(const FieldIterator& a, const FieldIterator& b) {
    return a.begin_ == b.begin_;
  }
  friend bool operator!=(const FieldIterator& a, const FieldIterator& b) {
    return a.begin_ != b.begin_;
  }

 private:
  Feed feed_;
  // The current field is [begin_, end_); begin_ is kNoMore at the end.
  std::size_t begin_ = kNoMore;
  std::size_t end_ = 0;
};

// The iterator of Positions() and RightPositions(): the 1-based position
// of an occurrence that `Feed` finds.
template <class Feed>
class OffsetIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using iterator_concept = std::forward_iterator_tag;
  using value_type = std::int32_t;
  using difference_type = std::ptrdiff_t;
  using reference = std::int32_t;
  using pointer = void;

  // The end; user-provided for the reason FieldIterator's is.
  OffsetIterator() noexcept {}  // NOLINT(modernize-use-equals-default)
  // The first occurrence of `sub` in `s`.
  OffsetIterator(std::string_view s, std::string_view sub)
      : feed_(s, sub), at_(feed_.Next()) {}
  // Whether `sub` does not occur in `s`.
  static bool None(std::string_view s, std::string_view sub) {
    return OffsetIterator(s, sub) == OffsetIterator();
  }

  reference operator*() const { return static_cast<std::int32_t>(at_ + 1); }
  OffsetIterator& operator++() {
    at_ = feed_.Next();
    return *this;
  }
  OffsetIterator operator++(int) {
    OffsetIterator old = *this;
    ++*this;
    return old;
  }
  friend bool operator==(const OffsetIterator& a, const OffsetIterator& b) {
    return a.at_ == b.at_;
  }
  friend bool operator!=(const OffsetIterator& a, const OffsetIterator& b) {
    return a.at_ != b.at_;
  }

 private:
  Feed feed_;
  // The 0-based offset of the current occurrence; kNoMore at the end.
  std::size_t at_ = kNoMore;
};

// A range of `Iterator` over two views of the caller's bytes.
template <class Iterator>
class ViewRange {
 public:
  using iterator = Iterator;
  using const_iterator = Iterator;

  ViewRange() = default;
  ViewRange(std::string_view s, std::string_view pattern, const char* what)
      : s_(s), pattern_(pattern) {
    CheckRangeArgs(s, pattern, what);
  }

  [[nodiscard]] iterator begin() const { return Iterator(s_, pattern_); }
  [[nodiscard]] iterator end() const { return Iterator(); }
  [[nodiscard]] bool empty() const { return Iterator::None(s_, pattern_); }

 private:
  std::string_view s_;
  std::string_view pattern_;
};

// The strings an owning range took over.
struct HeldStrings {
  std::string s;
  std::string pattern;
};

// A view of `arg` that stays valid: `held` takes `arg` over when it is an
// rvalue std::string, any other argument is viewed where it is.
template <class Arg>
std::string_view HoldOrView(Arg&& arg, std::string& held) {
  if constexpr (kIsStringRvalue<Arg>) {
    held = std::forward<Arg>(arg);  // an rvalue: moved (a const one copied)
    return held;
  } else {
    return std::string_view(arg);
  }
}

// A range of `Iterator` that keeps the rvalue strings it was made from in
// one shared block: copies share it, and a move leaves it in place, so the
// views into it stay valid while any copy of the range lives.
template <class Iterator>
class OwningRange {
 public:
  using iterator = Iterator;
  using const_iterator = Iterator;

  OwningRange() = default;
  template <class Text, class Pattern>
  OwningRange(Text&& s, Pattern&& pattern, const char* what) {
    CheckRangeArgs(std::string_view(s), std::string_view(pattern), what);
    auto held = std::make_shared<HeldStrings>();
    s_ = HoldOrView(std::forward<Text>(s), held->s);
    pattern_ = HoldOrView(std::forward<Pattern>(pattern), held->pattern);
    held_ = std::move(held);
  }

  // The iterators live on the range's strings: a temporary range has no
  // begin() (it would be gone before the first step).
  [[nodiscard]] iterator begin() const& { return Iterator(s_, pattern_); }
  [[nodiscard]] iterator begin() const&& = delete;
  [[nodiscard]] iterator end() const& { return Iterator(); }
  [[nodiscard]] iterator end() const&& = delete;
  [[nodiscard]] bool empty() const { return Iterator::None(s_, pattern_); }

 private:
  std::shared_ptr<const HeldStrings> held_;
  std::string_view s_;
  std::string_view pattern_;
};

inline constexpr char kTokensTooLong[] =
    "stringlib::Tokens: string longer than 2147483647 bytes";
inline constexpr char kPositionsTooLong[] =
    "stringlib::Positions: string longer than 2147483647 bytes";
inline constexpr char kTokensChrTooLong[] =
    "stringlib::TokensChr: string longer than 2147483647 bytes";
inline constexpr char kRightPositionsTooLong[] =
    "stringlib::RightPositions: string longer than 2147483647 bytes";

}  // namespace internal

inline TokenRange Tokens(std::string_view S, std::string_view Delim) {
  return TokenRange(S, Delim, internal::kTokensTooLong);
}

template <class Text, class Pattern,
          internal::EnableIfTakesString<Text, Pattern>>
OwningTokenRange Tokens(Text&& S, Pattern&& Delim) {
  return OwningTokenRange(std::forward<Text>(S), std::forward<Pattern>(Delim),
                          internal::kTokensTooLong);
}

inline PositionRange Positions(std::string_view S, std::string_view Sub) {
  return PositionRange(S, Sub, internal::kPositionsTooLong);
}

template <class Text, class Pattern,
          internal::EnableIfTakesString<Text, Pattern>>
OwningPositionRange Positions(Text&& S, Pattern&& Sub) {
  return OwningPositionRange(std::forward<Text>(S), std::forward<Pattern>(Sub),
                             internal::kPositionsTooLong);
}

inline TokenChrRange TokensChr(std::string_view S, std::string_view Chars) {
  return TokenChrRange(S, Chars, internal::kTokensChrTooLong);
}

template <class Text, class Pattern,
          internal::EnableIfTakesString<Text, Pattern>>
OwningTokenChrRange TokensChr(Text&& S, Pattern&& Chars) {
  return OwningTokenChrRange(std::forward<Text>(S),
                             std::forward<Pattern>(Chars),
                             internal::kTokensChrTooLong);
}

inline RightPositionRange RightPositions(std::string_view S,
                                         std::string_view Sub) {
  return RightPositionRange(S, Sub, internal::kRightPositionsTooLong);
}

template <class Text, class Pattern,
          internal::EnableIfTakesString<Text, Pattern>>
OwningRightPositionRange RightPositions(Text&& S, Pattern&& Sub) {
  return OwningRightPositionRange(std::forward<Text>(S),
                                  std::forward<Pattern>(Sub),
                                  internal::kRightPositionsTooLong);
}

// The routines of namespace stringlib::inlined, declared above with their
// contracts. It is an inline namespace: they are named and called as
// stringlib::LeftStr and so on. They are defined here, in the header, so
// that a call on a short string is compiled into its caller, with no call
// to make and no result to move back from one; what is long or rare in
// them calls the library's exported helpers below. The library also
// exports each of them under its own name, stringlib::LeftStr(...)
// (stringlib/out_of_line.cc): the definitions that programs built against
// a header that only declared these routines link to.

namespace internal {

// Throws std::length_error naming `routine`: a string argument or result
// longer than 2147483647 bytes.
[[noreturn]] STRINGLIB_API void ThrowTooLong(const char* routine);

// The length of a string argument as a 32-bit count.
inline std::int32_t ArgLen(std::string_view s, const char* routine) {
  if (s.size() > 2147483647) ThrowTooLong(routine);
  return static_cast<std::int32_t>(s.size());
}

// The number of bytes that TrimLeftStr(s, sub, limit) takes off the front
// of `s` (shared with TrimLeftInPlace): the whole copies of `sub` that `s`
// begins with, at most `limit` of them when limit > 0. TrimBackBytes is
// the same for TrimRightStr and the end of `s`. `sub` may view `s`.
STRINGLIB_API std::size_t TrimFrontBytes(std::string_view s,
                                         std::string_view sub,
                                         std::int32_t limit,
                                         const char* routine);
STRINGLIB_API std::size_t TrimBackBytes(std::string_view s,
                                        std::string_view sub,
                                        std::int32_t limit,
                                        const char* routine);

// `head`, as many whole copies of `pad` as keep the result within `count`
// bytes, then `tail`, built with one allocation. Callers ensure
// Len(head + tail) < count and a non-empty pad.
STRINGLIB_API std::string Padded(std::string_view head, std::string_view pad,
                                 std::string_view tail, std::int32_t count);

// The first `split` bytes of `s`, `count` copies of `ins`, the rest of `s`
// (`s` itself when count < 1 or `ins` is empty), built with one
// allocation; `routine` names the caller in a length error.
STRINGLIB_API std::string Inserted(std::string_view s, std::string_view ins,
                                   std::size_t split, std::int32_t count,
                                   const char* routine);

// ValidIntStr() for any text: the whole rule of TextToInt().
STRINGLIB_API bool ValidInt(std::string_view s, std::int32_t lo,
                            std::int32_t hi, std::int32_t& value);

}  // namespace internal

inline namespace inlined {

inline std::string LeftStr(std::string_view S, std::int32_t Count) {
  const std::int32_t len = internal::ArgLen(S, "LeftStr");
  if (Count < 1 || Count > len) return std::string();
  return std::string(S.substr(0, static_cast<std::size_t>(Count)));
}

inline std::string RightStr(std::string_view S, std::int32_t Count) {
  const std::int32_t len = internal::ArgLen(S, "RightStr");
  if (Count < 1 || Count > len) return std::string();
  return std::string(S.substr(S.size() - static_cast<std::size_t>(Count)));
}

inline std::string MidStr(std::string_view S, std::int32_t From,
                          std::int32_t Count) {
  const std::int64_t len = internal::ArgLen(S, "MidStr");
  if (Count < 0) return std::string();
  // The bytes from F = From moved into 1..len; computed in 64 bits, so
  // nothing overflows. Where From lies inside the string, F is From (or 1).
  const std::int64_t first = From < 1 ? 1 : From;
  if (first + Count - 1 <= len) {
    return std::string(S.substr(static_cast<std::size_t>(first - 1),
                                static_cast<std::size_t>(Count)));
  }
  // From beyond the end counts as len: only the last byte, or nothing.
  if (first > len && len > 0 && Count == 1)
    return std::string(S.substr(S.size() - 1));
  return std::string();
}

inline std::string TrimLeftStr(std::string_view S, std::string_view Sub,
                               std::int32_t N) {
  internal::ArgLen(S, "TrimLeftStr");
  internal::ArgLen(Sub, "TrimLeftStr");
  // A first byte that differs from Sub's settles most calls here.
  if (Sub.empty() || S.empty() || S[0] != Sub[0]) return std::string(S);
  return std::string(
      S.substr(internal::TrimFrontBytes(S, Sub, N, "TrimLeftStr")));
}

inline std::string PadLeftStr(std::string_view S, std::string_view Pad,
                              std::int32_t Count) {
  const std::int32_t len = internal::ArgLen(S, "PadLeftStr");
  internal::ArgLen(Pad, "PadLeftStr");
  if (len >= Count) return LeftStr(S, Count);
  if (Pad.empty()) return std::string(S);
  if (Pad.size() > 1) return internal::Padded({}, Pad, S, Count);
  std::string out;
  out.reserve(static_cast<std::size_t>(Count));
  out.append(static_cast<std::size_t>(Count - len), Pad[0]);
  out.append(S);
  return out;
}

inline std::string InsertMidStr(std::string_view S, std::string_view Ins,
                                std::int32_t Pos, std::int32_t Count) {
  const std::int64_t len = internal::ArgLen(S, "InsertMidStr");
  internal::ArgLen(Ins, "InsertMidStr");
  // Pos is bounded into 1..Len(S) + 1, so a position outside the string
  // puts the copies in front of it or behind it and no byte of S is lost.
  const std::int64_t at = Pos < 1 ? 1 : (Pos > len + 1 ? len + 1 : Pos);
  const auto split = static_cast<std::size_t>(at - 1);
  if (Count < 1 || Ins.size() != 1) {
    return internal::Inserted(S, Ins, split, Count, "InsertMidStr");
  }
  // Checked before anything is allocated.
  const std::int64_t size = len + Count;
  if (size > 2147483647) internal::ThrowTooLong("InsertMidStr");
  std::string out;
  out.reserve(static_cast<std::size_t>(size));
  out.append(S.substr(0, split));
  out.append(static_cast<std::size_t>(Count), Ins[0]);
  out.append(S.substr(split));
  return out;
}

inline bool ValidIntStr(std::string_view S, std::int32_t Lo, std::int32_t Hi,
                        std::int32_t& Value) {
  // Up to nine decimal digits and nothing else, the common text, are read
  // here; the rest of TextToInt()'s rule (spaces, a sign, '$' and
  // hexadecimal digits, a zero byte that ends the text, overflow) is
  // internal::ValidInt's.
  if (!S.empty() && S.size() <= 9) {
    std::int32_t v = 0;
    std::size_t i = 0;
    for (; i < S.size(); ++i) {
      const unsigned d = static_cast<unsigned char>(S[i]) - unsigned{'0'};
      if (d > 9) break;
      v = v * 10 + static_cast<std::int32_t>(d);
    }
    if (i == S.size()) {
      if (v < Lo || v > Hi) return false;
      Value = v;
      return true;
    }
  }
  return internal::ValidInt(S, Lo, Hi, Value);
}

}  // namespace inlined

}  // namespace stringlib

#if defined(__cpp_lib_ranges)
// Ranges of views are borrowed views: cheap to copy, and their iterators
// never dangle when the range object goes away. Owning ranges are views
// (copies share their strings) but not borrowed: their iterators live on
// the strings the range keeps.
namespace std::ranges {
template <class Iterator>
inline constexpr bool
    enable_borrowed_range<stringlib::internal::ViewRange<Iterator>> = true;
template <class Iterator>
inline constexpr bool enable_view<stringlib::internal::ViewRange<Iterator>> =
    true;
template <class Iterator>
inline constexpr bool enable_view<stringlib::internal::OwningRange<Iterator>> =
    true;
}  // namespace std::ranges
#endif

// The library's own sources keep STRINGLIB_API: stringlib/out_of_line.cc
// marks with it the exported definitions of the routines defined inline.
#if defined(STRINGLIB_API_DEFINED_HERE_) && !defined(STRINGLIB_BUILDING)
#undef STRINGLIB_API
#undef STRINGLIB_API_DEFINED_HERE_
#endif
#undef STRINGLIB_LIFETIMEBOUND

#endif  // STRINGLIB_STRINGLIB_H_
