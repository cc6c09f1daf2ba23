// SPDX-License-Identifier: MIT
// The byte-scanning engine behind the search, removal, replacement, trim,
// token, case and validation routines. All offsets here are 0-based, and
// no function reads a byte outside the ranges it is given.
//
// Every kernel has a portable scalar form and, on x86-64, SSE2 and AVX2
// forms; the fastest one the CPU supports is picked once at run time, up to
// the cap STRINGLIB_SIMD_MAX the library was built with (0 portable, 1
// SSE2, 2 AVX2). All forms give identical results.
//
// The engine's sources, in this folder (docs/architecture.md has the map):
// kernels.h (the kernels' contract and the kernel tables),
// kernels_portable.cc and kernels_x86.cc with vector_kernels.inc and the
// files it includes (the kernels of each instruction set), dispatch.cc
// (the run-time choice and the byte entry points below), filter_policy.h
// (every threshold and decision of the adaptive filter, and its budget),
// byte_stats.* (which needle bytes the filter looks for), two_way.* (the
// linear-time fallback), scanner.cc (the Scanner and the occurrence
// queries) and work_count.* (the work tally the tests read).

#ifndef STRINGLIB_INTERNAL_SEARCH_ENGINE_H_
#define STRINGLIB_INTERNAL_SEARCH_ENGINE_H_

#include <cstddef>
#include <cstdint>
#include <cstring>  // memchr and, with glibc, memrchr
#include <string_view>

#include "stringlib/internal/byte_stats.h"
#include "stringlib/internal/filter_policy.h"
#include "stringlib/internal/kernels.h"
#include "stringlib/internal/offsets.h"
#include "stringlib/internal/two_way.h"
#include "stringlib/internal/work_count.h"

namespace stringlib::internal {

// Number of bytes equal to `c` in p[0, n).
std::size_t CountByte(const char* p, std::size_t n, char c);

// Offset of the k-th (k >= 1) byte equal to `c` in p[0, n), counted from
// the start, or kNone when there are fewer than k. The first one is the C
// library's memchr, called inline: on a line that call is most of the
// work, and a call more in front of it measured 10-25% of the whole.
std::size_t NthByteKernel(const char* p, std::size_t n, char c, std::size_t k);
inline std::size_t NthByte(const char* p, std::size_t n, char c,
                           std::size_t k) {
  if (k != 1) return NthByteKernel(p, n, c, k);
  if (n == 0) return kNone;
  const void* hit = std::memchr(p, c, n);
  const std::size_t at =
      hit == nullptr
          ? kNone
          : static_cast<std::size_t>(static_cast<const char*>(hit) - p);
  ChargeBytes(at == kNone ? n : at + 1);
  return at;
}

// Offset of the k-th (k >= 1) byte equal to `c` in p[0, n), counted from
// the end, or kNone when there are fewer than k. With glibc the first one
// is memrchr, called inline for the same reason as memchr above.
std::size_t NthByteBackKernel(const char* p, std::size_t n, char c,
                              std::size_t k);
inline std::size_t NthByteBack(const char* p, std::size_t n, char c,
                               std::size_t k) {
#if defined(__GLIBC__)
  if (k == 1) {
    const void* hit = memrchr(p, c, n);
    const std::size_t at =
        hit == nullptr
            ? kNone
            : static_cast<std::size_t>(static_cast<const char*>(hit) - p);
    ChargeBytes(at == kNone ? n : n - at);
    return at;
  }
#endif
  return NthByteBackKernel(p, n, c, k);
}

// Offset of the first i in [0, n) with a[i] != b[i], or n.
std::size_t Mismatch(const char* a, const char* b, std::size_t n);

// Number of trailing bytes in which a[0, n) and b[0, n) agree.
std::size_t MatchingTail(const char* a, const char* b, std::size_t n);

// dst[i] = src[i] with the ASCII letters of one case changed to the other:
// 'a'..'z' to upper case when `upper`, 'A'..'Z' to lower case otherwise.
void ConvertCase(char* dst, const char* src, std::size_t n, bool upper);

// Offsets of the bytes equal to `c` in p[from, n) (from <= n, n below
// 2^32), at most `cap` of them, written to out in increasing order;
// returns how many. Fewer than `cap` means the end came first. Inline,
// unlike the entry points above: the ranges call it once per short
// string, where a call more measured 5-10% of the whole.
inline std::size_t ByteOffsets(const char* p, std::size_t n, char c,
                               std::size_t from, std::uint32_t* out,
                               std::size_t cap) {
  const std::size_t got =
      Kernels().byte_offsets(reinterpret_cast<const unsigned char*>(p), n,
                             static_cast<unsigned char>(c), from, out, cap);
  // A full batch ends at its last offset, the next call starts after it.
  ChargeBytes(got == cap && got > 0 ? out[got - 1] + 1 - from : n - from);
  return got;
}

// True when every byte of p[0, n) is in the set `allowed`.
bool AllBytesIn(const char* p, std::size_t n, std::string_view allowed);

// Occurrence queries over the non-overlapping occurrences of `sub` in `s`
// (see Scanner). An empty `sub` occurs nowhere.

// Offset of the n-th occurrence from the left (n >= 1), or kNone. When
// `following` is given it receives the offset of occurrence n + 1, or kNone.
// The three queries are inline for a one-byte `sub`, which goes to the byte
// entry points from the caller: the needle scans' larger frame (a Scanner
// on the stack) measured 10-25% of a one-byte search on a line.
std::size_t NthOccurrenceScan(std::string_view s, std::string_view sub,
                              std::size_t n, std::size_t* following);
inline std::size_t NthOccurrence(std::string_view s, std::string_view sub,
                                 std::size_t n,
                                 std::size_t* following = nullptr) {
  if (sub.size() == 1 && n != 0 && following == nullptr) {
    return NthByte(s.data(), s.size(), sub[0], n);
  }
  return NthOccurrenceScan(s, sub, n, following);
}

// Offset of the n-th occurrence from the right (n >= 1), or kNone.
std::size_t NthOccurrenceBackScan(std::string_view s, std::string_view sub,
                                  std::size_t n);
inline std::size_t NthOccurrenceBack(std::string_view s, std::string_view sub,
                                     std::size_t n) {
  if (sub.size() == 1 && n != 0 && !s.empty()) {
    return NthByteBack(s.data(), s.size(), sub[0], n);
  }
  return NthOccurrenceBackScan(s, sub, n);
}

// Number of occurrences from the left. A haystack of at most kShortScan
// bytes is counted without a Scanner (CountShort, for a `sub` of 2 or more
// bytes that fits): memchr finds the first candidate start, then the
// memchr loop (a rare first byte) or the short_scan kernel (a first byte
// common in text, see ProbesShortScan) takes the rest.
std::size_t CountOccurrencesScan(std::string_view s, std::string_view sub);
std::size_t CountShort(std::string_view s, std::string_view sub);
inline std::size_t CountOccurrences(std::string_view s, std::string_view sub) {
  if (sub.size() == 1) return CountByte(s.data(), s.size(), sub[0]);
  if (sub.size() >= 2 && sub.size() <= s.size() && s.size() <= kShortScan) {
    return CountShort(s, sub);
  }
  return CountOccurrencesScan(s, sub);
}

// Finds the non-overlapping occurrences of a non-empty needle in a
// haystack, in batches, from the left or from the right.
//
// From the left, the next occurrence is looked for just after the previous
// one; from the right, it must end before the previous one starts. So in
// "aaaaa" the occurrences of "aa" are 0, 2 from the left and 3, 1 from the
// right.
//
// Typical needles are found with a vector filter that tests, for a whole
// vector of starts at once, the needle's bytes at three key positions (at
// every position, for needles of up to 8 bytes, so that candidates are
// exact matches). The key is chosen to be rare: for a short scan at the
// needle's two ends and middle; for a longer one by ranking its first two,
// last two and middle bytes by how common they are in typical text and
// binaries; in a long
// haystack, once the first few thousand starts are behind, again from the
// counts of the needle's bytes in a sample of the haystack ahead; and
// whenever a key keeps giving false candidates, from the counts of all
// bytes ahead and of the pairs they form. Stretches without candidates are
// crossed with one compare per vector on the rarer key byte while that
// byte is rare, else with two, on a pair of key bytes; runs of
// back-to-back copies are taken in one step. When the filter still keeps
// producing candidates that fail (adversarial input), the scanner switches
// for good to the Two-Way algorithm, whose cost is linear in the haystack
// whatever the needle, so no input is quadratic. filter_policy.h holds
// every threshold of these choices.
class Scanner {
 public:
  enum class Direction { kForward, kBackward };

  // Scans `hay` for `needle` (non-empty) in `dir`. Both views must outlive
  // the scanner.
  Scanner(std::string_view hay, std::string_view needle, Direction dir);

  // Resumes a forward scan at offset `from` instead of 0. (Inside the
  // engine, a backward scan takes `from` as its cursor: the distance of the
  // highest start still allowed from the last possible start.)
  void SkipTo(std::size_t from);

  // True when this scanner scans `hay` for `needle`: the same bytes at the
  // same addresses.
  [[nodiscard]] bool Scans(std::string_view hay,
                           std::string_view needle) const {
    return reinterpret_cast<const char*>(hay_) == hay.data() &&
           n_ == hay.size() &&
           reinterpret_cast<const char*>(needle_) == needle.data() &&
           m_ == needle.size();
  }

  // Tests every block on two key bytes from the start, instead of first
  // crossing stretches on the rarer one alone: for a scan that resumes
  // where an earlier one, with occurrences close together, stopped.
  void CrossNot() { cross_ = false; }

  // Writes the next occurrences (at most `cap`, cap >= 1) to `out`, as
  // offsets of their first bytes, in scan order. Returns how many were
  // written; fewer than `cap` means the scan has reached its end. The
  // entries of out[0, cap) past those may be overwritten too. With `out`
  // null, counts every occurrence to the end instead.
  std::size_t Next(std::size_t* out, std::size_t cap);

  // Skips n - 1 occurrences (n >= 1) and returns the offset of the next
  // one, or kNone when there are fewer than n left.
  std::size_t Nth(std::size_t n);

  // Counts the occurrences from here to the end of the scan.
  std::size_t CountRest() { return Next(nullptr, 0); }

  // The next occurrence, or kNone at the end of the scan.
  std::size_t NextOne() {
    std::size_t at = kNone;
    return Next(&at, 1) == 1 ? at : kNone;
  }

 private:
  std::size_t TwoWayNext(std::size_t* out, std::size_t cap);
  void PrepareTwoWay();
  // Runs the filter on the starts whose cursor is below `limit` (kNone:
  // all of them).
  std::size_t FilterNext(std::size_t* out, std::size_t cap,
                         std::size_t limit = kNone);
  // Bytes [lo, hi) of the haystack.
  struct Span {
    std::size_t lo;
    std::size_t hi;
  };
  // The `bytes` bytes just ahead of the scan, in its direction (fewer at
  // the haystack's end).
  [[nodiscard]] Span Ahead(std::size_t bytes) const;
  // The scanner's first few key choices are still to be had, and enough of
  // the scan is left for one to pay (FreeRekeyPays).
  [[nodiscard]] bool FreeRekey() const;
  // Takes `key`, chosen from counts of the haystack's bytes.
  void AdoptKey(const FilterKey& key);
  // Where the key is to be chosen from a sample (see kSampleAfter) for a
  // scan at cursor_: kSampleAfter starts on, or kNone when too little of
  // the scan is left for a sample to pay.
  [[nodiscard]] std::size_t SamplePoint() const;
  void Rekey();
  void SampleKey();

  const unsigned char* hay_;
  std::size_t n_;
  const unsigned char* needle_;
  std::size_t m_;
  Direction dir_;
  // Set by Nth(): the kernels keep only the last occurrence they find.
  // (Not next to overlap_free_: the filter's job takes both, and one load
  // of the two, just after Nth() has stored this one, waited for the store
  // to reach the cache.)
  bool last_only_ = false;
  // Forward: the lowest start still allowed. Backward: the distance of the
  // highest start still allowed from the last possible start (n - m), so
  // that both directions count upwards from 0. Past n - m the scan is over.
  std::size_t cursor_ = 0;
  FilterBudget budget_;
  bool two_way_ = false;
  // Two-Way critical factorization of the needle (read in scan direction).
  TwoWayPlan plan_;
  // The needle is short and no two of its occurrences can overlap.
  bool overlap_free_ = false;
  // The filter's key (see FilterJob), and how many more times it may be
  // chosen again from the haystack's bytes at once (later choices wait for
  // kRekeyDistance starts each).
  FilterKey key_;
  int rekeys_left_ = 2;
  // The filter crosses stretches with the rarer key byte alone.
  bool cross_ = true;
  // The key was chosen from counts of the haystack's bytes.
  bool counted_ = false;
  // The cursor at which the key is chosen again from a sample of the
  // haystack (see kSampleAfter), or kNone.
  std::size_t sample_at_ = kNone;
};

// Occurrences a routine takes from a Scanner at a time.
inline constexpr std::size_t kOccurrenceBatch = 256;

// The occurrence loop of the routines that visit every occurrence: calls
// emit(offset) for each occurrence of `sub` (non-empty) in `s` at or after
// offset `from`, from the left, in order, and returns how many there were.
// Always inlined: the builders that call it keep their output cursor in
// registers only when emit's body is part of their own loop.
template <class Emit>
[[gnu::always_inline]] inline std::size_t ForEachOccurrence(
    std::string_view s, std::string_view sub, std::size_t from, Emit emit) {
  Scanner scan(s, sub, Scanner::Direction::kForward);
  scan.SkipTo(from);
  std::size_t batch[kOccurrenceBatch];
  std::size_t total = 0;
  std::size_t got = 0;
  do {
    got = scan.Next(batch, kOccurrenceBatch);
    for (std::size_t i = 0; i < got; ++i) emit(batch[i]);
    total += got;
  } while (got == kOccurrenceBatch);
  return total;
}

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_SEARCH_ENGINE_H_
