// SPDX-License-Identifier: MIT
// The code a C++ programmer would write instead of calling stringlib: plain
// std::string_view loops, glibc memmem, Abseil and Boost (and StringZilla,
// where its headers are found). Each function
// gives the library's answer for the same question (non-overlapping
// occurrences, from the left or from the right as stated; positions
// 1-based, 0 for none), so its result can be compared byte for byte.

#ifndef STRINGLIB_BENCH_PEERS_H_
#define STRINGLIB_BENCH_PEERS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stringlib_bench::peers {

// Folds the value of the valid text number `index` into a digest, so a
// batch of integer parses is checked by one number.
inline std::uint64_t MixInt(std::uint64_t digest, std::size_t index,
                            std::int32_t value) {
  return (digest ^ (static_cast<std::uint64_t>(index) << 32 ^
                    static_cast<std::uint32_t>(value))) *
         0x100000001B3ULL;
}

// Counting occurrences from the left.
std::int64_t CountFind(std::string_view s, std::string_view sub);
std::int64_t CountMemmem(std::string_view s, std::string_view sub);
std::int64_t CountAbslSplit(std::string_view s, std::string_view sub);
std::int64_t CountBoostFindIterator(std::string_view s, std::string_view sub);

// Position of the n-th occurrence from the left.
std::int64_t NthFind(std::string_view s, std::string_view sub, std::int64_t n);
std::int64_t NthMemmem(std::string_view s, std::string_view sub,
                       std::int64_t n);
std::int64_t NthAbslSplit(std::string_view s, std::string_view sub,
                          std::int64_t n);
std::int64_t NthBoostFindNth(std::string_view s, std::string_view sub,
                             std::int64_t n);

// Position of the first byte of the n-th occurrence from the right.
std::int64_t NthRfind(std::string_view s, std::string_view sub, std::int64_t n);
std::int64_t NthBoostFindNthBack(std::string_view s, std::string_view sub,
                                 std::int64_t n);

// Replacing or removing every occurrence.
std::string ReplaceAllFindAppend(std::string_view s, std::string_view sub,
                                 std::string_view rep);
std::string ReplaceAllAbsl(std::string_view s, std::string_view sub,
                           std::string_view rep);
std::string ReplaceAllBoost(const std::string& s, std::string_view sub,
                            std::string_view rep);
std::string EraseAllBoost(const std::string& s, std::string_view sub);
// The erase-remove idiom, for a one-byte pattern.
std::string EraseRemoveChar(std::string_view s, char c);

// Replacing or removing the n-th occurrence.
std::string ReplaceNthFind(std::string_view s, std::string_view sub,
                           std::string_view rep, std::int64_t n);
std::string ReplaceNthBoost(const std::string& s, std::string_view sub,
                            std::string_view rep, std::int64_t n);
std::string EraseNthBoost(const std::string& s, std::string_view sub,
                          std::int64_t n);

// Field n (from 1) between delimiters.
std::string TokenFind(std::string_view s, std::string_view delim,
                      std::int64_t n);
std::string TokenAbslSplit(std::string_view s, std::string_view delim,
                           std::int64_t n);
std::string TokenBoostSplitIterator(std::string_view s, std::string_view delim,
                                    std::int64_t n);

// Every occurrence from the left, without overlap: the sum of their
// 1-based positions (0 for none, or for an empty `sub`).
std::int64_t PositionSumFind(std::string_view s, std::string_view sub);
std::int64_t PositionSumMemmem(std::string_view s, std::string_view sub);

// Every field between delimiters, from the left, tallied: how many, their
// total length, and the sum of their 1-based starts, folded into one number
// by Digest(). An empty `s` has no field; an empty `delim` leaves `s` whole,
// as one field.
struct FieldTally {
  std::int64_t fields = 0;
  std::int64_t bytes = 0;
  std::int64_t starts = 0;

  // The field of `size` bytes that begins `offset` bytes into the string.
  void Add(std::size_t offset, std::size_t size) {
    ++fields;
    bytes += static_cast<std::int64_t>(size);
    starts += static_cast<std::int64_t>(offset) + 1;
  }
  [[nodiscard]] std::int64_t Digest() const {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(fields) << 32 ^
                                      static_cast<std::uint64_t>(bytes)) +
                                     static_cast<std::uint64_t>(starts) *
                                         0x9E3779B97F4A7C15ULL);
  }
};
// The tally of the fields of `s` between the occurrences of `delim` that
// each(s, delim, visit) passes to visit(offset), from the left.
template <class Each>
std::int64_t TallyFields(std::string_view s, std::string_view delim,
                         Each each) {
  FieldTally tally;
  if (s.empty()) return tally.Digest();
  std::size_t start = 0;
  each(s, delim, [&](std::size_t end) {
    tally.Add(start, end - start);
    start = end + delim.size();
  });
  tally.Add(start, s.size() - start);
  return tally.Digest();
}
std::int64_t TokenStatsFind(std::string_view s, std::string_view delim);
std::int64_t TokenStatsAbslSplit(std::string_view s, std::string_view delim);

// Whole-string ASCII case conversion.
std::string UpperLoop(std::string_view s);
std::string LowerLoop(std::string_view s);
std::string UpperAbsl(std::string_view s);
std::string LowerAbsl(std::string_view s);
std::string UpperBoost(const std::string& s);
std::string LowerBoost(const std::string& s);

// Every byte of s in allowed.
bool AllowedFindFirstNotOf(std::string_view s, std::string_view allowed);
bool AllowedTable(std::string_view s, std::string_view allowed);
bool AllowedBoost(std::string_view s, std::string_view allowed);

// A batch of integer texts: the MixInt() digest of the valid ones whose
// value lies in lo..hi.
std::int64_t IntsFromChars(const std::vector<std::string_view>& texts,
                           std::int32_t lo, std::int32_t hi);
std::int64_t IntsAbslSimpleAtoi(const std::vector<std::string_view>& texts,
                                std::int32_t lo, std::int32_t hi);

// Removing every leading (trailing) occurrence.
std::string TrimLeftFindFirstNotOf(std::string_view s, char c);
std::string TrimRightFindLastNotOf(std::string_view s, char c);
std::string TrimLeftBoost(const std::string& s, char c);
std::string TrimRightBoost(const std::string& s, char c);
std::string TrimLeftStartsWith(std::string_view s, std::string_view sub);
std::string TrimRightEndsWith(std::string_view s, std::string_view sub);
std::string TrimLeftAbslConsume(std::string_view s, std::string_view sub);
std::string TrimRightAbslConsume(std::string_view s, std::string_view sub);

// Building large results: whole copies of a unit in front of s, or in the
// middle of it.
std::string RepeatThenAppend(std::string_view unit, std::int64_t copies,
                             std::string_view s);
std::string InsertMidAppend(std::string_view s, std::string_view unit,
                            std::int64_t copies, std::int64_t before);
std::string InsertMidStringInsert(std::string_view s, char c,
                                  std::int64_t copies, std::int64_t before);

#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
// StringZilla's find and rfind (peers_stringzilla.cc), when it is built.
std::int64_t CountStringZilla(std::string_view s, std::string_view sub);
std::int64_t NthStringZilla(std::string_view s, std::string_view sub,
                            std::int64_t n);
std::int64_t NthBackStringZilla(std::string_view s, std::string_view sub,
                                std::int64_t n);
std::string ReplaceAllStringZilla(std::string_view s, std::string_view sub,
                                  std::string_view rep);
std::int64_t PositionSumStringZilla(std::string_view s, std::string_view sub);
std::int64_t TokenStatsStringZilla(std::string_view s, std::string_view delim);
// StringZilla's find_first_of and find_last_of: the 1-based position of the
// first (last) byte of `s` that is in `chars`, or 0.
std::int64_t FirstOfStringZilla(std::string_view s, std::string_view chars);
std::int64_t LastOfStringZilla(std::string_view s, std::string_view chars);
// `s` without its bytes that are in `chars`: the pieces between them,
// found with StringZilla's find_first_of, appended to one string.
std::string StripCharsStringZilla(std::string_view s, std::string_view chars);
#endif

// The n-th byte `c` from the right with memrchr, 1-based, or 0.
std::int64_t NthMemrchr(std::string_view s, char c, std::int64_t n);

}  // namespace stringlib_bench::peers

#endif  // STRINGLIB_BENCH_PEERS_H_
