// SPDX-License-Identifier: MIT
// The scanning engine: portable kernels, the SSE2 and AVX2 kernels (one
// source, search_kernels.inc, compiled per instruction set), the run-time
// choice between them, and the Scanner with its Two-Way fallback.

#include "stringlib/search_engine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#ifndef STRINGLIB_SIMD_MAX
#define STRINGLIB_SIMD_MAX 2
#endif

#if STRINGLIB_SIMD_MAX > 0 && (defined(__x86_64__) || defined(_M_X64))
#define STRINGLIB_HAVE_X86 1
#include <immintrin.h>
#else
#define STRINGLIB_HAVE_X86 0
#endif

namespace stringlib::internal {
namespace {

struct FilterJob {
  const unsigned char* hay;
  std::size_t n;
  const unsigned char* needle;
  std::size_t m;
  // Two occurrences of the needle can never overlap (it has no border):
  // every match then belongs to the scan, and a vector of exact matches
  // can be counted at once.
  bool overlap_free;
  // Write every occurrence to out[0] instead of out[0], out[1], ...: the
  // caller wants only the last one of the call.
  bool last_only;
  // 0 or m - 1: the needle byte that the vector filters look for first.
  std::size_t rare_at;
};

// How common a byte is in typical text, higher for more common: letters
// by their frequency in English prose, then spaces and line ends,
// punctuation and digits; control bytes and bytes 0x80..0xFF lowest. Only
// used to pick which end of a needle to look for first, so it affects
// speed, never results.
int Commonness(unsigned char b) {
  static constexpr std::string_view kLetters = "etaoinshrdlcumwfgypbvkjxqz";
  if (b == ' ') return 100;
  if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
  const std::size_t rank = kLetters.find(static_cast<char>(b));
  if (rank != std::string_view::npos) return 90 - 2 * static_cast<int>(rank);
  if (b == '\n' || b == ',' || b == '.') return 40;
  if (b >= '0' && b <= '9') return 30;
  if (b >= 0x21 && b < 0x7F) return 20;
  return 10;
}

// Needles up to this length are matched exactly with vector compares.
constexpr std::size_t kExactMax = 8;

// The vector filter gives up once the bytes it verified in vain exceed
// twice the bytes it scanned (plus a start-up allowance): past that point
// Two-Way's linear bound is worth more than the filter's speed.
inline bool OverBudget(const Scanner::Budget& b, std::size_t m,
                       std::size_t scanned_now) {
  return b.wasted > 2 * (b.scanned + scanned_now) + 16 * m + 1024;
}

// A set of bytes, as a table for scalar lookups and as two nibble tables
// for vector lookups: lo[l] has bit h set when byte h * 16 + l is in the
// set (h = 0..7), hi[l] the same for h = 8..15.
struct ByteSet {
  std::array<unsigned char, 256> has{};
  alignas(16) unsigned char lo[16] = {};
  alignas(16) unsigned char hi[16] = {};
};

struct KernelTable {
  std::size_t (*count_byte)(const char*, std::size_t, char);
  std::size_t (*nth_byte)(const char*, std::size_t, char, std::size_t);
  std::size_t (*nth_byte_back)(const char*, std::size_t, char, std::size_t);
  std::size_t (*mismatch)(const char*, const char*, std::size_t);
  std::size_t (*matching_tail)(const char*, const char*, std::size_t);
  void (*convert_case)(char*, const char*, std::size_t, bool);
  std::size_t (*filter_forward)(const FilterJob&, std::size_t*, std::size_t*,
                                std::size_t, Scanner::Budget*);
  std::size_t (*filter_backward)(const FilterJob&, std::size_t*, std::size_t*,
                                 std::size_t, Scanner::Budget*);
  bool (*all_in_set)(const unsigned char*, std::size_t, const ByteSet&);
};

// ---------------------------------------------------------------------------
// Portable kernels
// ---------------------------------------------------------------------------
namespace portable {

std::size_t CountByteP(const char* p, std::size_t n, char c) {
  std::size_t total = 0;
  for (std::size_t i = 0; i < n; ++i) total += (p[i] == c) ? 1 : 0;
  return total;
}

std::size_t NthByteP(const char* p, std::size_t n, char c, std::size_t k) {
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

std::size_t NthByteBackP(const char* p, std::size_t n, char c, std::size_t k) {
  for (std::size_t i = n; i > 0; --i) {
    if (p[i - 1] == c && --k == 0) return i - 1;
  }
  return kNone;
}

std::size_t MismatchP(const char* a, const char* b, std::size_t n) {
  std::size_t i = 0;
  // Whole blocks through memcmp first, then the differing block bytewise.
  constexpr std::size_t kBlock = 64;
  while (n - i >= kBlock && std::memcmp(a + i, b + i, kBlock) == 0) i += kBlock;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

std::size_t MatchingTailP(const char* a, const char* b, std::size_t n) {
  std::size_t end = n;
  constexpr std::size_t kBlock = 64;
  while (end >= kBlock &&
         std::memcmp(a + end - kBlock, b + end - kBlock, kBlock) == 0) {
    end -= kBlock;
  }
  while (end > 0 && a[end - 1] == b[end - 1]) --end;
  return n - end;
}

void ConvertCaseP(char* dst, const char* src, std::size_t n, bool upper) {
  const unsigned char first = upper ? 'a' : 'A';
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(src[i]);
    dst[i] = static_cast<char>(
        static_cast<unsigned char>(x - first) < 26 ? x ^ 0x20 : x);
  }
}

bool Matches(const unsigned char* at, const unsigned char* p, std::size_t m) {
  return std::memcmp(at, p, m) == 0;
}

std::size_t FilterForwardP(const FilterJob& job, std::size_t* cursor,
                           std::size_t* out, std::size_t cap,
                           Scanner::Budget* budget) {
  const unsigned char* h = job.hay;
  const unsigned char* p = job.needle;
  const std::size_t m = job.m;
  const std::size_t last = job.n - m;
  if (out == nullptr) cap = kNone;
  const std::size_t start = *cursor;
  std::size_t i = start;
  std::size_t found = 0;
  while (i <= last) {
    const void* hit = std::memchr(h + i, p[0], last - i + 1);
    if (hit == nullptr) {
      i = last + 1;
      break;
    }
    const auto j =
        static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - h);
    if (Matches(h + j, p, m)) {
      if (out != nullptr) out[job.last_only ? 0 : found] = j;
      ++found;
      i = j + m;
      if (found == cap) break;
    } else {
      i = j + 1;
      budget->wasted += m;
      if (OverBudget(*budget, m, i - start)) {
        budget->exhausted = true;
        break;
      }
    }
  }
  budget->scanned += i - start;
  *cursor = i;
  return found;
}

std::size_t FilterBackwardP(const FilterJob& job, std::size_t* cursor,
                            std::size_t* out, std::size_t cap,
                            Scanner::Budget* budget) {
  const unsigned char* h = job.hay;
  const unsigned char* p = job.needle;
  const std::size_t m = job.m;
  const std::size_t last = job.n - m;
  if (out == nullptr) cap = kNone;
  const std::size_t start = *cursor;
  std::size_t c = start;
  std::size_t found = 0;
  while (c <= last) {
    const std::size_t j = last - c;
    if (h[j] == p[0] && Matches(h + j, p, m)) {
      if (out != nullptr) out[job.last_only ? 0 : found] = j;
      ++found;
      c += m;
      if (found == cap) break;
    } else {
      if (h[j] == p[0]) {
        budget->wasted += m;
        if (OverBudget(*budget, m, c + 1 - start)) {
          ++c;
          budget->exhausted = true;
          break;
        }
      }
      ++c;
    }
  }
  budget->scanned += c - start;
  *cursor = c;
  return found;
}

bool AllInSetP(const unsigned char* s, std::size_t n, const ByteSet& set) {
  const auto& ok = set.has;
  std::size_t i = 0;
  // Eight lookups per round, combined, keep the loop free of early exits.
  for (; n - i >= 8; i += 8) {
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

[[maybe_unused]] constexpr KernelTable kKernels = {
    CountByteP,   NthByteP,       NthByteBackP,    MismatchP, MatchingTailP,
    ConvertCaseP, FilterForwardP, FilterBackwardP, AllInSetP,
};

}  // namespace portable

// ---------------------------------------------------------------------------
// SSE2 kernels (the x86-64 baseline)
// ---------------------------------------------------------------------------
#if STRINGLIB_HAVE_X86
namespace sse2 {

struct V {
  using Reg = __m128i;
  static constexpr std::size_t kWidth = 16;
  static constexpr std::uint32_t kFull = 0xFFFF;
  static Reg Zero() { return _mm_setzero_si128(); }
  static Reg Splat(char c) { return _mm_set1_epi8(c); }
  static Reg Load(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }
  static void Store(unsigned char* p, Reg r) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), r);
  }
  static Reg Eq(Reg a, Reg b) { return _mm_cmpeq_epi8(a, b); }
  static std::uint32_t Mask(Reg r) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(r));
  }
  static Reg Sub8(Reg a, Reg b) { return _mm_sub_epi8(a, b); }
  static Reg Xor(Reg a, Reg b) { return _mm_xor_si128(a, b); }
  static Reg And(Reg a, Reg b) { return _mm_and_si128(a, b); }
  static Reg Or(Reg a, Reg b) { return _mm_or_si128(a, b); }
  static Reg Less8(Reg a, Reg b) { return _mm_cmplt_epi8(a, b); }
  static std::size_t SumBytes(Reg r) {
    const __m128i sums = _mm_sad_epu8(r, _mm_setzero_si128());
    return static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
           static_cast<std::size_t>(
               _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  }
};

// SSE2 has no byte shuffle for the nibble tables: the scalar lookup.
constexpr auto AllInSetK = portable::AllInSetP;

#include "stringlib/search_kernels.inc"

}  // namespace sse2
#endif

// ---------------------------------------------------------------------------
// AVX2 kernels, compiled for AVX2 here only and chosen at run time
// ---------------------------------------------------------------------------
#if STRINGLIB_HAVE_X86 && STRINGLIB_SIMD_MAX >= 2
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,popcnt"))), \
                             apply_to = function)
#elif defined(__GNUC__)
#pragma GCC push_options
#pragma GCC target("avx2,popcnt")
#endif
namespace avx2 {

struct V {
  using Reg = __m256i;
  static constexpr std::size_t kWidth = 32;
  static constexpr std::uint32_t kFull = 0xFFFFFFFF;
  static Reg Zero() { return _mm256_setzero_si256(); }
  static Reg Splat(char c) { return _mm256_set1_epi8(c); }
  static Reg Load(const unsigned char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }
  static void Store(unsigned char* p, Reg r) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), r);
  }
  static Reg Eq(Reg a, Reg b) { return _mm256_cmpeq_epi8(a, b); }
  static std::uint32_t Mask(Reg r) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(r));
  }
  static Reg Sub8(Reg a, Reg b) { return _mm256_sub_epi8(a, b); }
  static Reg Xor(Reg a, Reg b) { return _mm256_xor_si256(a, b); }
  static Reg And(Reg a, Reg b) { return _mm256_and_si256(a, b); }
  static Reg Or(Reg a, Reg b) { return _mm256_or_si256(a, b); }
  static Reg Less8(Reg a, Reg b) { return _mm256_cmpgt_epi8(b, a); }
  static std::size_t SumBytes(Reg r) {
    const __m256i sums = _mm256_sad_epu8(r, _mm256_setzero_si256());
    const __m128i half = _mm_add_epi64(_mm256_castsi256_si128(sums),
                                       _mm256_extracti128_si256(sums, 1));
    return static_cast<std::size_t>(_mm_cvtsi128_si64(half)) +
           static_cast<std::size_t>(
               _mm_cvtsi128_si64(_mm_unpackhi_epi64(half, half)));
  }
};

// Set membership of 32 bytes at once: the low nibble of each byte selects
// a row of the nibble tables, the high nibble a bit in it.
inline bool AllInSetK(const unsigned char* s, std::size_t n,
                      const ByteSet& set) {
  const __m128i lo128 =
      _mm_load_si128(reinterpret_cast<const __m128i*>(set.lo));
  const __m128i hi128 =
      _mm_load_si128(reinterpret_cast<const __m128i*>(set.hi));
  const __m256i lo = _mm256_broadcastsi128_si256(lo128);
  const __m256i hi = _mm256_broadcastsi128_si256(hi128);
  const __m256i bits = _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4,
                                        8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32,
                                        64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
  const __m256i flip = _mm256_set1_epi8(static_cast<char>(0x80));
  const __m256i seven = _mm256_set1_epi8(7);
  const auto missing = [&](const unsigned char* at) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    // A shuffle index with its top bit set gives 0: bytes below 0x80 read
    // `lo`, the others `hi`.
    const __m256i row =
        _mm256_or_si256(_mm256_shuffle_epi8(lo, x),
                        _mm256_shuffle_epi8(hi, _mm256_xor_si256(x, flip)));
    const __m256i col = _mm256_and_si256(_mm256_srli_epi16(x, 4), seven);
    const __m256i bit = _mm256_shuffle_epi8(bits, col);
    return _mm256_cmpeq_epi8(_mm256_and_si256(row, bit),
                             _mm256_setzero_si256());
  };
  std::size_t i = 0;
  for (; n - i >= 64; i += 64) {
    if (_mm256_movemask_epi8(
            _mm256_or_si256(missing(s + i), missing(s + i + 32))) != 0) {
      return false;
    }
  }
  for (; n - i >= 32; i += 32) {
    if (_mm256_movemask_epi8(missing(s + i)) != 0) return false;
  }
  for (; i < n; ++i) {
    if (set.has[s[i]] == 0) return false;
  }
  return true;
}

// The same kernels again, now compiled for AVX2.
#include "stringlib/search_kernels.inc"  // NOLINT(readability-duplicate-include)

}  // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#elif defined(__GNUC__)
#pragma GCC pop_options
#endif
#endif

const KernelTable& Kernels() {
  static const KernelTable* const table = [] {
#if STRINGLIB_HAVE_X86 && STRINGLIB_SIMD_MAX >= 2
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) {
      return &avx2::kKernels;
    }
#endif
#if STRINGLIB_HAVE_X86
    return &sse2::kKernels;
#else
    return &portable::kKernels;
#endif
  }();
  return *table;
}

// ---------------------------------------------------------------------------
// Two-Way
// ---------------------------------------------------------------------------

// A byte sequence read forwards, or backwards from its last byte.
template <bool kBackward>
struct Seq {
  const unsigned char* p;
  std::ptrdiff_t n;
  unsigned char operator[](std::ptrdiff_t i) const {
    return kBackward ? p[n - 1 - i] : p[i];
  }
};

// Start (minus one) and period of the maximal suffix of x[0, m) under the
// byte order, or under the reversed order when `reversed`.
template <class S>
std::ptrdiff_t MaximalSuffix(const S& x, std::ptrdiff_t m, bool reversed,
                             std::ptrdiff_t* period) {
  std::ptrdiff_t ms = -1;
  std::ptrdiff_t j = 0;
  std::ptrdiff_t k = 1;
  std::ptrdiff_t p = 1;
  while (j + k < m) {
    const unsigned char a = x[j + k];
    const unsigned char b = x[ms + k];
    if (reversed ? a > b : a < b) {
      j += k;
      k = 1;
      p = j - ms;
    } else if (a == b) {
      if (k != p) {
        ++k;
      } else {
        j += p;
        k = 1;
      }
    } else {
      ms = j;
      j = ms + 1;
      k = 1;
      p = 1;
    }
  }
  *period = p;
  return ms;
}

template <bool kBackward>
void Factorize(const unsigned char* needle, std::size_t m, std::ptrdiff_t* ell,
               std::ptrdiff_t* period, bool* periodic) {
  const Seq<kBackward> x{needle, static_cast<std::ptrdiff_t>(m)};
  const auto len = static_cast<std::ptrdiff_t>(m);
  std::ptrdiff_t p1 = 0;
  std::ptrdiff_t p2 = 0;
  const std::ptrdiff_t s1 = MaximalSuffix(x, len, false, &p1);
  const std::ptrdiff_t s2 = MaximalSuffix(x, len, true, &p2);
  *ell = s1 > s2 ? s1 : s2;
  const std::ptrdiff_t per = s1 > s2 ? p1 : p2;
  // Periodic when x[0, ell] reappears at x[per, per + ell].
  bool same = true;
  for (std::ptrdiff_t i = 0; i <= *ell && same; ++i) same = x[i] == x[i + per];
  *periodic = same;
  *period = same ? per : std::max(*ell + 1, len - *ell - 1) + 1;
}

// Finds non-overlapping occurrences from start j (in scan coordinates),
// writing their scan-coordinate starts to out; returns how many and leaves
// *pos at the next start to try.
template <bool kBackward>
std::size_t TwoWayScan(const unsigned char* hay, std::size_t n,
                       const unsigned char* needle, std::size_t m,
                       std::ptrdiff_t ell, std::ptrdiff_t per, bool periodic,
                       std::size_t* pos, std::size_t* out, std::size_t cap,
                       bool last_only) {
  const Seq<kBackward> x{needle, static_cast<std::ptrdiff_t>(m)};
  const Seq<kBackward> y{hay, static_cast<std::ptrdiff_t>(n)};
  const auto len = static_cast<std::ptrdiff_t>(m);
  const auto last = static_cast<std::ptrdiff_t>(n - m);
  auto j = static_cast<std::ptrdiff_t>(*pos);
  std::size_t found = 0;
  if (out == nullptr) cap = kNone;
  std::ptrdiff_t memory = -1;
  while (j <= last && found < cap) {
    std::ptrdiff_t i = std::max(ell, memory) + 1;
    while (i < len && x[i] == y[i + j]) ++i;
    if (i < len) {
      j += i - ell;
      memory = -1;
      continue;
    }
    i = ell;
    while (i > memory && x[i] == y[i + j]) --i;
    if (i <= memory) {
      if (out != nullptr)
        out[last_only ? 0 : found] = static_cast<std::size_t>(j);
      ++found;
      j += len;
      memory = -1;
    } else if (periodic) {
      j += per;
      memory = len - per - 1;
    } else {
      j += per;
    }
  }
  *pos = static_cast<std::size_t>(j);
  return found;
}

}  // namespace

// ---------------------------------------------------------------------------
// Public kernel entry points
// ---------------------------------------------------------------------------

std::size_t CountByte(const char* p, std::size_t n, char c) {
  return Kernels().count_byte(p, n, c);
}

std::size_t NthByte(const char* p, std::size_t n, char c, std::size_t k) {
  return Kernels().nth_byte(p, n, c, k);
}

std::size_t NthByteBack(const char* p, std::size_t n, char c, std::size_t k) {
  return Kernels().nth_byte_back(p, n, c, k);
}

std::size_t Mismatch(const char* a, const char* b, std::size_t n) {
  return Kernels().mismatch(a, b, n);
}

std::size_t MatchingTail(const char* a, const char* b, std::size_t n) {
  return Kernels().matching_tail(a, b, n);
}

void ConvertCase(char* dst, const char* src, std::size_t n, bool upper) {
  Kernels().convert_case(dst, src, n, upper);
}

bool AllBytesIn(const char* p, std::size_t n, std::string_view allowed) {
  ByteSet set;
  for (const char a : allowed) {
    const auto b = static_cast<unsigned char>(a);
    set.has[b] = 1;
    const auto bit = static_cast<unsigned char>(1u << ((b >> 4) & 7));
    (b < 0x80 ? set.lo : set.hi)[b & 0x0F] |= bit;
  }
  return Kernels().all_in_set(reinterpret_cast<const unsigned char*>(p), n,
                              set);
}

// ---------------------------------------------------------------------------
// Scanner
// ---------------------------------------------------------------------------

Scanner::Scanner(std::string_view hay, std::string_view needle, Direction dir)
    : hay_(reinterpret_cast<const unsigned char*>(hay.data())),
      n_(hay.size()),
      needle_(reinterpret_cast<const unsigned char*>(needle.data())),
      m_(needle.size()),
      dir_(dir) {
  // A needle longer than the haystack (or empty) occurs nowhere.
  if (m_ == 0 || m_ > n_) {
    cursor_ = kNone;
    return;
  }
  rare_at_ = Commonness(needle_[m_ - 1]) < Commonness(needle_[0]) ? m_ - 1 : 0;
  // A short needle without a border: no proper prefix equals a suffix.
  overlap_free_ = m_ <= kExactMax;
  for (std::size_t d = 1; d < m_ && overlap_free_; ++d) {
    overlap_free_ = std::memcmp(needle_, needle_ + d, m_ - d) != 0;
  }
}

void Scanner::SkipTo(std::size_t from) {
  if (cursor_ != kNone) cursor_ = std::max(cursor_, from);
}

void Scanner::PrepareTwoWay() {
  if (dir_ == Direction::kForward) {
    Factorize<false>(needle_, m_, &ell_, &period_, &periodic_);
  } else {
    Factorize<true>(needle_, m_, &ell_, &period_, &periodic_);
  }
  two_way_ = true;
}

std::size_t Scanner::TwoWayNext(std::size_t* out, std::size_t cap) {
  std::size_t found = 0;
  if (dir_ == Direction::kForward) {
    found = TwoWayScan<false>(hay_, n_, needle_, m_, ell_, period_, periodic_,
                              &cursor_, out, cap, last_only_);
  } else {
    // Scan coordinates of the reversed text: start s there is start
    // n - m - s here, and the cursor already counts that way.
    found = TwoWayScan<true>(hay_, n_, needle_, m_, ell_, period_, periodic_,
                             &cursor_, out, cap, last_only_);
    if (out != nullptr && found > 0) {
      const std::size_t written = last_only_ ? 1 : found;
      for (std::size_t i = 0; i < written; ++i) out[i] = n_ - m_ - out[i];
    }
  }
  return found;
}

std::size_t Scanner::Next(std::size_t* out, std::size_t cap) {
  if (out == nullptr) cap = kNone;
  if (cursor_ == kNone || cursor_ > n_ - m_) return 0;
  if (!two_way_ && budget_.exhausted) PrepareTwoWay();
  if (two_way_) return TwoWayNext(out, cap);
  const FilterJob job{hay_,          n_,         needle_, m_,
                      overlap_free_, last_only_, rare_at_};
  const KernelTable& k = Kernels();
  const std::size_t found =
      dir_ == Direction::kForward
          ? k.filter_forward(job, &cursor_, out, cap, &budget_)
          : k.filter_backward(job, &cursor_, out, cap, &budget_);
  if (!budget_.exhausted || found == cap) return found;
  PrepareTwoWay();
  if (cursor_ > n_ - m_) return found;
  return found + TwoWayNext(out == nullptr || last_only_ ? out : out + found,
                            cap - found);
}

std::size_t Scanner::Nth(std::size_t n) {
  std::size_t at = kNone;
  last_only_ = true;
  const std::size_t got = Next(&at, n);
  last_only_ = false;
  return got == n ? at : kNone;
}

// ---------------------------------------------------------------------------
// Occurrence queries
// ---------------------------------------------------------------------------

std::size_t NthOccurrence(std::string_view s, std::string_view sub,
                          std::size_t n, std::size_t* following) {
  if (following != nullptr) *following = kNone;
  if (sub.empty() || sub.size() > s.size() || n == 0) return kNone;
  if (sub.size() == 1) {
    const std::size_t at = NthByte(s.data(), s.size(), sub[0], n);
    if (at != kNone && following != nullptr) {
      const void* next =
          std::memchr(s.data() + at + 1, sub[0], s.size() - at - 1);
      if (next != nullptr) {
        *following =
            static_cast<std::size_t>(static_cast<const char*>(next) - s.data());
      }
    }
    return at;
  }
  Scanner scan(s, sub, Scanner::Direction::kForward);
  const std::size_t at = scan.Nth(n);
  if (at != kNone && following != nullptr) *following = scan.NextOne();
  return at;
}

std::size_t NthOccurrenceBack(std::string_view s, std::string_view sub,
                              std::size_t n) {
  if (sub.empty() || sub.size() > s.size() || n == 0) return kNone;
  if (sub.size() == 1) return NthByteBack(s.data(), s.size(), sub[0], n);
  Scanner scan(s, sub, Scanner::Direction::kBackward);
  return scan.Nth(n);
}

std::size_t CountOccurrences(std::string_view s, std::string_view sub) {
  if (sub.empty() || sub.size() > s.size()) return 0;
  if (sub.size() == 1) return CountByte(s.data(), s.size(), sub[0]);
  Scanner scan(s, sub, Scanner::Direction::kForward);
  return scan.CountRest();
}

}  // namespace stringlib::internal
