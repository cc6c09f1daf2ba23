// SPDX-License-Identifier: MIT
// The x86-64 vector kernels: vector_kernels.inc compiled once for SSE2 (the
// x86-64 baseline) and once for AVX2, which is compiled for AVX2 in this
// file only and chosen at run time (see dispatch.cc).

#include "stringlib/internal/filter_policy.h"
#include "stringlib/internal/kernels.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/internal/two_way.h"

#if STRINGLIB_HAVE_X86
#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace stringlib::internal {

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
  static Reg Add8(Reg a, Reg b) { return _mm_add_epi8(a, b); }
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
constexpr auto AllInSetKernel = portable::AllInSetKernel;

// One line per round, from the last to the first (the order in which
// large results are built): four unaligned loads, four streaming stores.
inline void StreamCopyKernel(char* dst, const char* src, std::size_t n) {
  for (std::size_t i = n; i > 0;) {
    i -= kStreamLine;
    const auto* from = reinterpret_cast<const __m128i*>(src + i);
    auto* to = reinterpret_cast<__m128i*>(dst + i);
    const __m128i a = _mm_loadu_si128(from);
    const __m128i b = _mm_loadu_si128(from + 1);
    const __m128i c = _mm_loadu_si128(from + 2);
    const __m128i d = _mm_loadu_si128(from + 3);
    _mm_stream_si128(to, a);
    _mm_stream_si128(to + 1, b);
    _mm_stream_si128(to + 2, c);
    _mm_stream_si128(to + 3, d);
  }
}

inline void StreamFenceKernel() { _mm_sfence(); }

// The helpers of set_kernels.inc (see there).
constexpr std::size_t kSetWidth = 32;

inline std::uint32_t SetLanes16(__m128i r) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(r));
}

// Sets of up to CharSet::kFewBytes bytes are compared byte by byte; SSE2
// has no byte shuffle for larger ones, which are looked up in the set's
// nibble rows one byte at a time.
constexpr std::size_t kCompareMax = CharSet::kFewBytes;

// Keyed sets (CharSet::keyed) are looked up with a byte shuffle, which
// SSE2 lacks: they are compared byte by byte as well.
constexpr bool kKeyedSets = false;

template <bool kAscii>
struct WideSetMatcher {
  const CharSet& set;
  explicit WideSetMatcher(const CharSet& s) : set(s) {}
  std::uint32_t Mask(const unsigned char* p) const {
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < V::kWidth; ++i) {
      mask |= (set.Has(p[i]) ? std::uint32_t{1} : 0) << i;
    }
    return mask;
  }
  bool Any4(const unsigned char* p) const {
    return (Mask(p) | Mask(p + V::kWidth) | Mask(p + 2 * V::kWidth) |
            Mask(p + 3 * V::kWidth)) != 0;
  }
};

// Never made (kKeyedSets is false); named for the code shared with AVX2.
template <bool kAscii>
using KeyedSetMatcher = WideSetMatcher<kAscii>;

// Lanes of x that are ASCII upper-case letters get bit 0x20 set.
inline __m128i Fold16(__m128i x) {
  const __m128i shifted = _mm_sub_epi8(x, _mm_set1_epi8('A' + 128 - 256));
  const __m128i upper =
      _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(-128 + 26)));
  return _mm_or_si128(x, _mm_and_si128(upper, _mm_set1_epi8(0x20)));
}

inline std::uint32_t FoldedEq16(const unsigned char* p, unsigned char c,
                                bool letter) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i v =
      letter ? _mm_or_si128(x, _mm_set1_epi8(0x20)) : x;  // see FoldedEq
  return SetLanes16(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(c))));
}

// For a lower-case letter c, x | 0x20 == c holds exactly for c and its
// upper case; any other c is compared as it is.
inline std::uint32_t FoldedEq(const unsigned char* p, unsigned char c,
                              bool letter) {
  return FoldedEq16(p, c, letter) | FoldedEq16(p + 16, c, letter) << 16;
}

inline bool EqualBlock(const unsigned char* a, const unsigned char* b) {
  const auto load = [](const unsigned char* q) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
  };
  const __m128i lo = _mm_cmpeq_epi8(Fold16(load(a)), Fold16(load(b)));
  const __m128i hi = _mm_cmpeq_epi8(Fold16(load(a + 16)), Fold16(load(b + 16)));
  return SetLanes16(_mm_and_si128(lo, hi)) == 0xFFFF;
}

#include "stringlib/internal/vector_kernels.inc"

}  // namespace sse2

const KernelTable kSse2Kernels = sse2::kKernels;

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
  static Reg Add8(Reg a, Reg b) { return _mm256_add_epi8(a, b); }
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
inline bool AllInSetKernel(const unsigned char* s, std::size_t n,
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

// Streaming stores move data at the memory's pace: the SSE2 ones serve.
constexpr auto StreamCopyKernel = sse2::StreamCopyKernel;
constexpr auto StreamFenceKernel = sse2::StreamFenceKernel;

// The same kernels again, now compiled for AVX2.
// The helpers of set_kernels.inc (see there).
constexpr std::size_t kSetWidth = 32;

inline __m256i LoadSet(const unsigned char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

inline std::uint32_t SetLanes(__m256i r) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(r));
}

// Sets of up to three bytes are compared byte by byte; larger ones are
// looked up in the set's nibble rows (the words of CharSet::rows, in
// order, are the rows' bytes on x86): the low nibble of each byte
// selects a row (from `lo` for bytes below 0x80, from `hi` for the others:
// a shuffle index with its top bit set gives 0) and the high nibble a bit
// in it. `kAscii` sets have no byte in `hi`, which is then left out.
constexpr std::size_t kCompareMax = 3;

template <bool kAscii>
struct WideSetMatcher {
  __m256i lo;
  __m256i hi;
  __m256i bits;
  __m256i flip;
  __m256i nibble;
  explicit WideSetMatcher(const CharSet& set)
      : lo(_mm256_broadcastsi128_si256(
            _mm_set_epi64x(static_cast<std::int64_t>(set.rows[1]),
                           static_cast<std::int64_t>(set.rows[0])))),
        hi(_mm256_broadcastsi128_si256(
            _mm_set_epi64x(static_cast<std::int64_t>(set.rows[3]),
                           static_cast<std::int64_t>(set.rows[2])))),
        bits(_mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32,
                              64, -128, 1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4,
                              8, 16, 32, 64, -128)),
        flip(_mm256_set1_epi8(static_cast<char>(0x80))),
        nibble(_mm256_set1_epi8(0x0F)) {}
  // Non-zero lanes: the bytes in the set.
  [[nodiscard, gnu::always_inline]] __m256i Hits(__m256i x) const {
    __m256i row = _mm256_shuffle_epi8(lo, x);
    if constexpr (!kAscii) {
      row = _mm256_or_si256(row,
                            _mm256_shuffle_epi8(hi, _mm256_xor_si256(x, flip)));
    }
    const __m256i col = _mm256_and_si256(_mm256_srli_epi16(x, 4), nibble);
    return _mm256_and_si256(row, _mm256_shuffle_epi8(bits, col));
  }
  [[gnu::always_inline]] std::uint32_t Mask(const unsigned char* p) const {
    return ~SetLanes(
        _mm256_cmpeq_epi8(Hits(LoadSet(p)), _mm256_setzero_si256()));
  }
  [[gnu::always_inline]] bool Any4(const unsigned char* p) const {
    const __m256i a = _mm256_or_si256(Hits(LoadSet(p)), Hits(LoadSet(p + 32)));
    const __m256i b =
        _mm256_or_si256(Hits(LoadSet(p + 64)), Hits(LoadSet(p + 96)));
    const __m256i any = _mm256_or_si256(a, b);
    return _mm256_testz_si256(any, any) == 0;
  }
};

// Keyed sets (CharSet::keyed, three bytes or more) are looked up by key:
// a shuffle by each byte's low nibble gives the one byte of the set with
// that nibble, and the byte is in the set when it equals it. A nibble no
// byte of the set has gives l ^ 1, which no byte with low nibble l
// equals. `kAscii` sets shuffle by the byte itself (an index with its top
// bit set gives 0, which no such byte equals) instead of by its nibble:
// two operations per vector, three for the others, where the nibble rows
// take five or six.
constexpr bool kKeyedSets = true;

template <bool kAscii>
struct KeyedSetMatcher {
  __m256i keys;
  __m256i nibble;
  explicit KeyedSetMatcher(const CharSet& set)
      : nibble(_mm256_set1_epi8(0x0F)) {
    const __m128i lanes =
        _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m128i k = _mm_xor_si128(lanes, _mm_set1_epi8(1));
    for (std::size_t j = 0; j < set.size; ++j) {
      const unsigned char b = set.few[j];
      const __m128i at =
          _mm_cmpeq_epi8(lanes, _mm_set1_epi8(static_cast<char>(b & 0x0F)));
      k = _mm_blendv_epi8(k, _mm_set1_epi8(static_cast<char>(b)), at);
    }
    keys = _mm256_broadcastsi128_si256(k);
  }
  // 0xFF lanes: the bytes in the set.
  [[nodiscard, gnu::always_inline]] __m256i Hits(__m256i x) const {
    const __m256i index = kAscii ? x : _mm256_and_si256(x, nibble);
    return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(keys, index), x);
  }
  [[gnu::always_inline]] std::uint32_t Mask(const unsigned char* p) const {
    return SetLanes(Hits(LoadSet(p)));
  }
  [[gnu::always_inline]] bool Any4(const unsigned char* p) const {
    const __m256i a = _mm256_or_si256(Hits(LoadSet(p)), Hits(LoadSet(p + 32)));
    const __m256i b =
        _mm256_or_si256(Hits(LoadSet(p + 64)), Hits(LoadSet(p + 96)));
    return SetLanes(_mm256_or_si256(a, b)) != 0;
  }
};

inline __m256i Fold(__m256i x) {
  const __m256i shifted = _mm256_sub_epi8(x, _mm256_set1_epi8('A' + 128 - 256));
  const __m256i upper = _mm256_cmpgt_epi8(
      _mm256_set1_epi8(static_cast<char>(-128 + 26)), shifted);
  return _mm256_or_si256(x, _mm256_and_si256(upper, _mm256_set1_epi8(0x20)));
}

inline std::uint32_t FoldedEq(const unsigned char* p, unsigned char c,
                              bool letter) {
  const __m256i x = LoadSet(p);
  const __m256i v = letter ? _mm256_or_si256(x, _mm256_set1_epi8(0x20)) : x;
  return SetLanes(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(static_cast<char>(c))));
}

inline bool EqualBlock(const unsigned char* a, const unsigned char* b) {
  return SetLanes(_mm256_cmpeq_epi8(Fold(LoadSet(a)), Fold(LoadSet(b)))) ==
         0xFFFFFFFFu;
}

#include "stringlib/internal/vector_kernels.inc"  // NOLINT(readability-duplicate-include)

}  // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#elif defined(__GNUC__)
#pragma GCC pop_options
#endif
#endif

#if STRINGLIB_SIMD_MAX >= 2
const KernelTable kAvx2Kernels = avx2::kKernels;
#endif

}  // namespace stringlib::internal

#endif  // STRINGLIB_HAVE_X86
