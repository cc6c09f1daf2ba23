// SPDX-License-Identifier: MIT
// The portable scalar kernels: the whole engine where no vector unit is
// built in, and the reference the vector forms must agree with.

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "stringlib/internal/filter_policy.h"
#include "stringlib/internal/kernels.h"
#include "stringlib/internal/two_way.h"

namespace stringlib::internal {
namespace portable {
namespace {

// Byte-at-a-time loops and memchr/memcmp calls that count, find, compare and case-convert bytes,
// search for a needle, and test bytes against sets, gathered at the end into one table of function
// pointers. The kernels hold no state: what must outlive a call goes through pointers, such as the
// cursor that lets a filter scan resume and the budget that can stop it early. Searches return
// offsets from the start of the buffer, backward ones included, and kNone when nothing is found.
// An occurrence number k counts from 1, so the first hit is k = 1.
std::size_t CountByteKernel(const char* p, std::size_t n, char c) {
  std::size_t total = 0;
  for (std::size_t i = 0; i < n; ++i) total += (p[i] == c) ? 1 : 0;
  return total;
}

// Hops from hit to hit with memchr, so only occurrences cost a loop round. In "abca" with c = 'a'
// and k = 2, the hit at 0 lowers k to 1, the hit at 3 lowers it to 0, and 3 is returned.
std::size_t NthByteKernel(const char* p, std::size_t n, char c, std::size_t k) {
  const char* at = p;
  const char* end = p + n;
  while (at < end) {
    const void* hit = std::memchr(at, c, static_cast<std::size_t>(end - at));
    if (hit == nullptr) return kNone;
    const char* h = static_cast<const char*>(hit);
    if (--k == 0) return static_cast<std::size_t>(h - p);
    at = h + 1;
  }
  return kNone;
}

std::size_t NthByteBackKernel(const char* p, std::size_t n, char c,
                              std::size_t k) {
  // i stays one past the byte under test, so the unsigned counter can stop at 0 without wrapping.
  for (std::size_t i = n; i > 0; --i) {
    if (p[i - 1] == c && --k == 0) return i - 1;
  }
  return kNone;
}

// Returns the length of the common prefix, which is n when the ranges are equal. With n = 100 and
// the first difference at 70, one block moves i to 64, the remaining 36 bytes are too few for
// another, and the byte loop stops at 70.
std::size_t MismatchKernel(const char* a, const char* b, std::size_t n) {
  std::size_t i = 0;
  // Whole blocks through memcmp first, then the differing block bytewise.
  constexpr std::size_t kBlock = 64;
  while (n - i >= kBlock && std::memcmp(a + i, b + i, kBlock) == 0) i += kBlock;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// The mirror of MismatchKernel: returns the length of the common suffix. For "xabc" and "yabc",
// end drops from 4 to 1 and the result is 3.
std::size_t MatchingTailKernel(const char* a, const char* b, std::size_t n) {
  std::size_t end = n;
  constexpr std::size_t kBlock = 64;
  while (end >= kBlock &&
         std::memcmp(a + end - kBlock, b + end - kBlock, kBlock) == 0) {
    end -= kBlock;
  }
  while (end > 0 && a[end - 1] == b[end - 1]) --end;
  return n - end;
}

void ConvertCaseKernel(char* dst, const char* src, std::size_t n, bool upper) {
  const unsigned char first = upper ? 'a' : 'A';
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(src[i]);
    // The cast back to unsigned char makes one comparison test both ends of the range. Going to
    // upper case, 'c' gives 99 - 97 = 2 and flips to 'C', while 'A' gives 65 - 97, which wraps to
    // 224 and is left alone. Bytes from 0x80 up also pass unchanged.
    dst[i] = static_cast<char>(
        static_cast<unsigned char>(x - first) < 26 ? x ^ 0x20 : x);
  }
}

bool Matches(const unsigned char* at, const unsigned char* p, std::size_t m) {
  return std::memcmp(at, p, m) == 0;
}

std::size_t FilterForwardKernel(const FilterJob& job, std::size_t* cursor,
                                std::size_t* out, std::size_t cap,
                                FilterBudget* budget) {
  const unsigned char* h = job.hay;
  const unsigned char* p = job.needle;
  const std::size_t m = job.m;
  // The last possible start. The subtraction needs n >= m, or it wraps to a huge value.
  const std::size_t last = job.n - m;
  // Without an output array, matches are only counted and the caller's cap is dropped.
  if (out == nullptr) cap = kNone;
  const std::size_t start = *cursor;
  std::size_t i = start;
  std::size_t found = 0;
  // Starts are found by their rarer key byte, at offset r.
  const std::size_t r = job.rare_at;
  while (i <= last) {
    // Searches the key-byte positions of starts i to last. With n = 10, m = 3 and r = 2, last is 7
    // and the first call covers h[2] to h[9]; a hit at 6 means a start at 4.
    const void* hit = std::memchr(h + i + r, p[r], last - i + 1);
    if (hit == nullptr) {
      i = last + 1;
      break;
    }
    const auto j =
        static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - h) -
        r;
    if (Matches(h + j, p, m)) {
      budget->Verified(m);
      // With last_only each match overwrites slot 0, so the latest one survives while found still
      // counts them all.
      if (out != nullptr) out[job.last_only ? 0 : found] = j;
      ++found;
      // Matches do not overlap: "aa" in "aaaa" is found at 0 and 2. This step may carry i beyond
      // last + 1, which ends the loop just the same.
      i = j + m;
      if (found == cap) break;
    } else {
      // Step past the failed start before the budget is asked, so that a stop here leaves a cursor
      // that does not test it again.
      i = j + 1;
      budget->Missed(m);
      if (budget->StopsAfterMisses(m, job.may_rekey, i - start)) break;
    }
  }
  budget->Scanned(i - start);
  *cursor = i;
  return found;
}

// Here the cursor counts starts back from the end, so matches are written in descending order.
// With n = 10 and m = 3, cursor 0 is the start at 7 and cursor 3 the start at 4.
std::size_t FilterBackwardKernel(const FilterJob& job, std::size_t* cursor,
                                 std::size_t* out, std::size_t cap,
                                 FilterBudget* budget) {
  const unsigned char* h = job.hay;
  const unsigned char* p = job.needle;
  const std::size_t m = job.m;
  const std::size_t last = job.n - m;
  if (out == nullptr) cap = kNone;
  const std::size_t start = *cursor;
  std::size_t c = start;
  std::size_t found = 0;
  const std::size_t r = job.rare_at;
  while (c <= last) {
    const std::size_t j = last - c;
    if (h[j + r] == p[r] && Matches(h + j, p, m)) {
      budget->Verified(m);
      if (out != nullptr) out[job.last_only ? 0 : found] = j;
      ++found;
      c += m;
      if (found == cap) break;
    } else {
      // Only a start whose key byte agreed is charged as a miss; the others cost no memcmp.
      if (h[j + r] == p[r]) {
        budget->Missed(m);
        // c has not moved yet, so the 1 counts the start just rejected, as the forward kernel does
        // by advancing first.
        if (budget->StopsAfterMisses(m, job.may_rekey, c + 1 - start)) {
          ++c;
          break;
        }
      }
      ++c;
    }
  }
  budget->Scanned(c - start);
  *cursor = c;
  return found;
}

// A bounded try at the first kProbeStarts starts. kNone alone does not prove the needle absent:
// *crossed tells how many starts were ruled out, and any from there on are still open.
std::size_t ProbeForwardKernel(const unsigned char* h, std::size_t n,
                               const unsigned char* p, std::size_t m,
                               std::size_t* crossed) {
  const std::size_t last = n - m;
  const std::size_t stop = std::min(last + 1, kProbeStarts);
  std::size_t misses = 0;
  std::size_t i = 0;
  while (i < stop) {
    const void* hit = std::memchr(h + i, p[0], stop - i);
    if (hit == nullptr) break;
    const auto j =
        static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - h);
    if (Matches(h + j, p, m)) {
      *crossed = j;
      return j;
    }
    // kProbeMisses failures are tolerated and the next one gives up. *crossed is then j itself, so
    // a scan resumed there tests that start once more.
    if (++misses > kProbeMisses) {
      *crossed = j;
      return kNone;
    }
    i = j + 1;
  }
  *crossed = stop;
  return kNone;
}

// As ProbeForwardKernel from the other end: *crossed is a distance back from the last start, while
// the result is still an offset from h.
std::size_t ProbeBackwardKernel(const unsigned char* h, std::size_t n,
                                const unsigned char* p, std::size_t m,
                                std::size_t* crossed) {
  const std::size_t last = n - m;
  const std::size_t stop = std::min(last + 1, kProbeStarts);
  std::size_t misses = 0;
  for (std::size_t c = 0; c < stop; ++c) {
    const std::size_t j = last - c;
    // Checking both end bytes first means only starts that pass both can count as misses, unlike
    // the forward probe, which charges every first-byte hit.
    if (h[j] != p[0] || h[j + m - 1] != p[m - 1]) continue;
    if (Matches(h + j, p, m)) {
      *crossed = c;
      return j;
    }
    if (++misses > kProbeMisses) {
      *crossed = c;
      return kNone;
    }
  }
  *crossed = stop;
  return kNone;
}

void StreamCopyKernel(char* dst, const char* src, std::size_t n) {
  std::memcpy(dst, src, n);
}

// StreamCopyKernel uses ordinary stores here, so there is nothing to fence; the function fills its
// slot in the table.
void StreamFenceKernel() {}

// The byte-set scans, one byte at a time through the set's nibble rows.
std::size_t NthInSetKernel(const unsigned char* p, std::size_t n,
                           const CharSet& set, std::size_t k) {
  for (std::size_t i = 0; i < n; ++i) {
    if (set.Has(p[i]) && --k == 0) return i;
  }
  return kNone;
}

std::size_t NthInSetBackKernel(const unsigned char* p, std::size_t n,
                               const CharSet& set, std::size_t k) {
  for (std::size_t i = n; i > 0; --i) {
    if (set.Has(p[i - 1]) && --k == 0) return i - 1;
  }
  return kNone;
}

std::size_t CountInSetKernel(const unsigned char* p, std::size_t n,
                             const CharSet& set) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < n; ++i) count += set.Has(p[i]) ? 1u : 0u;
  return count;
}

// Writes at most cap offsets, in ascending order. A full result can be continued by passing the
// last offset plus one as `from`; fewer than cap means the end was reached. Offsets are stored in
// 32 bits, so positions must fit in them.
std::size_t OffsetsInSetKernel(const unsigned char* p, std::size_t n,
                               const CharSet& set, std::size_t from,
                               std::uint32_t* out, std::size_t cap) {
  std::size_t got = 0;
  for (std::size_t i = from; i < n && got < cap; ++i) {
    if (set.Has(p[i])) out[got++] = static_cast<std::uint32_t>(i);
  }
  return got;
}

// Whether b is one of the three bytes of `three` (see nth_of_three).
bool OneOfThree(unsigned char b, std::uint32_t three) {
  // Bits 24 to 31 are ignored: 0x636261 matches 'a', 'b' and 'c'.
  return b == (three & 0xFF) || b == ((three >> 8) & 0xFF) ||
         b == ((three >> 16) & 0xFF);
}

std::size_t NthOfThreeKernel(const unsigned char* p, std::size_t n,
                             std::uint32_t three, std::size_t k) {
  for (std::size_t i = 0; i < n; ++i) {
    if (OneOfThree(p[i], three) && --k == 0) return i;
  }
  return kNone;
}

std::size_t NthOfThreeBackKernel(const unsigned char* p, std::size_t n,
                                 std::uint32_t three, std::size_t k) {
  for (std::size_t i = n; i > 0; --i) {
    if (OneOfThree(p[i - 1], three) && --k == 0) return i - 1;
  }
  return kNone;
}

std::size_t LeadingInSetKernel(const unsigned char* p, std::size_t n,
                               const CharSet& set) {
  std::size_t i = 0;
  while (i < n && set.Has(p[i])) ++i;
  return i;
}

std::size_t TrailingInSetKernel(const unsigned char* p, std::size_t n,
                                const CharSet& set) {
  std::size_t i = n;
  while (i > 0 && set.Has(p[i - 1])) --i;
  return n - i;
}

bool EqualNoCaseKernel(const unsigned char* a, const unsigned char* b,
                       std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

std::size_t ByteOffsetsKernel(const unsigned char* p, std::size_t n,
                              unsigned char c, std::size_t from,
                              std::uint32_t* out, std::size_t cap) {
  std::size_t got = 0;
  for (std::size_t i = from; i < n && got < cap; ++i) {
    if (p[i] == c) out[got++] = static_cast<std::uint32_t>(i);
  }
  return got;
}

// Counts non-overlapping matches up to limit, which must be at least 1. *at keeps the last match
// found and is left untouched when there is none. For "ab" in "acab" with limit 1, the starts 0
// and 2 are tested, so *candidates is 2, *at is 2 and the result is 1.
std::size_t ShortScanKernel(const unsigned char* h, std::size_t n,
                            const unsigned char* p, std::size_t m,
                            std::size_t limit, std::size_t* at,
                            std::size_t* candidates) {
  const std::size_t last = n - m;
  std::size_t found = 0;
  std::size_t tested = 0;
  for (std::size_t i = 0; i <= last;) {
    const void* hit = std::memchr(h + i, p[0], last - i + 1);
    if (hit == nullptr) break;
    const auto j =
        static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - h);
    ++tested;
    if (!Matches(h + j, p, m)) {
      i = j + 1;
      continue;
    }
    *at = j;
    if (++found == limit) break;
    i = j + m;
  }
  *candidates = tested;
  return found;
}

// No filter without vectors: the scan is Two-Way's from the start.
std::size_t NoCaseForwardKernel(const unsigned char* /*hay*/, std::size_t /*n*/,
                                const unsigned char* /*needle*/,
                                std::size_t /*m*/, std::size_t* /*pos*/,
                                std::size_t* /*out*/, std::size_t /*cap*/,
                                NoCaseBudget* budget) {
  // The flag tells the caller that this 0 means no scan was made, not that there is no match. The
  // position and the output are left as they were.
  budget->exhausted = true;
  return 0;
}

std::size_t NoCaseBackwardKernel(const unsigned char* /*hay*/,
                                 std::size_t /*n*/,
                                 const unsigned char* /*needle*/,
                                 std::size_t /*m*/, std::size_t* /*pos*/,
                                 std::size_t* /*out*/, std::size_t /*cap*/,
                                 NoCaseBudget* budget) {
  budget->exhausted = true;
  return 0;
}

}  // namespace

// Kept outside the unnamed namespace because the SSE2 kernels use it by name. An empty range gives
// true.
bool AllInSetKernel(const unsigned char* s, std::size_t n, const ByteSet& set) {
  const auto& ok = set.has;
  std::size_t i = 0;
  // Eight lookups per round, combined, keep the loop free of early exits.
  for (; n - i >= 8; i += 8) {
    // The AND works only if the entries of all members share a bit: entries 1 and 2 would combine
    // to 0 and look like a missing byte.
    const unsigned all = ok[s[i]] & ok[s[i + 1]] & ok[s[i + 2]] & ok[s[i + 3]] &
                         ok[s[i + 4]] & ok[s[i + 5]] & ok[s[i + 6]] &
                         ok[s[i + 7]];
    if (all == 0) return false;
  }
  for (; i < n; ++i) {
    if (ok[s[i]] == 0) return false;
  }
  return true;
}

}  // namespace portable

// The entries are matched to the members of KernelTable by position alone. Several neighbours,
// such as the forward and backward forms, have the same signature, so swapping them would still
// compile.
const KernelTable kPortableKernels = {
    portable::CountByteKernel,      portable::NthByteKernel,
    portable::NthByteBackKernel,    portable::MismatchKernel,
    portable::MatchingTailKernel,   portable::ConvertCaseKernel,
    portable::FilterForwardKernel,  portable::FilterBackwardKernel,
    portable::AllInSetKernel,       portable::ProbeForwardKernel,
    portable::ProbeBackwardKernel,  portable::StreamCopyKernel,
    portable::StreamFenceKernel,    portable::NthInSetKernel,
    portable::NthInSetBackKernel,   portable::CountInSetKernel,
    portable::OffsetsInSetKernel,   portable::NthOfThreeKernel,
    portable::NthOfThreeBackKernel, portable::LeadingInSetKernel,
    portable::TrailingInSetKernel,  portable::EqualNoCaseKernel,
    portable::NoCaseForwardKernel,  portable::NoCaseBackwardKernel,
    portable::ByteOffsetsKernel,    portable::ShortScanKernel,
};

}  // namespace stringlib::internal
