// SPDX-License-Identifier: MIT
// The x86-64 matcher kernels: matcher_kernels.inc compiled once for SSE2
// and once for AVX2 (in this file only), chosen at run time up to
// STRINGLIB_SIMD_MAX; a portable build has none.

#include <cstddef>
#include <cstdint>

#include "stringlib/internal/kernels.h"
#include "stringlib/internal/matcher_kernels.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/internal/two_way.h"

#if STRINGLIB_HAVE_X86
#include <immintrin.h>

namespace stringlib::internal {

namespace sse2_matchers {

constexpr std::size_t kWidth = 32;

inline std::uint32_t Mask16(__m128i r) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(r));
}

// Sets of up to CharSet::kFewBytes bytes are compared byte by byte; SSE2
// has no byte shuffle for larger ones, which take the scalar table.
inline std::uint32_t SetMask16(const unsigned char* p, const CharSet& set) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  __m128i any = _mm_setzero_si128();
  for (std::size_t j = 0; j < set.size; ++j) {
    any = _mm_or_si128(
        any, _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(set.few[j]))));
  }
  return Mask16(any);
}

inline std::uint32_t SetMask(const unsigned char* p, const CharSet& set) {
  if (set.size > CharSet::kFewBytes) {
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < kWidth; ++i) {
      mask |= std::uint32_t{set.table.has[p[i]]} << i;
    }
    return mask;
  }
  return SetMask16(p, set) | SetMask16(p + 16, set) << 16;
}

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
  return Mask16(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(c))));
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
  return Mask16(_mm_and_si128(lo, hi)) == 0xFFFF;
}

#include "stringlib/internal/matcher_kernels.inc"

}  // namespace sse2_matchers

#if STRINGLIB_SIMD_MAX >= 2
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,popcnt"))), \
                             apply_to = function)
#elif defined(__GNUC__)
#pragma GCC push_options
#pragma GCC target("avx2,popcnt")
#endif
namespace avx2_matchers {

constexpr std::size_t kWidth = 32;

inline __m256i Load(const unsigned char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

inline std::uint32_t Mask(__m256i r) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(r));
}

// Few bytes: one compare each; more: the nibble tables of the set, the low
// nibble of each byte selecting a row and the high nibble a bit in it.
inline std::uint32_t SetMask(const unsigned char* p, const CharSet& set) {
  const __m256i x = Load(p);
  if (set.size <= 3) {
    __m256i any = _mm256_setzero_si256();
    for (std::size_t j = 0; j < set.size; ++j) {
      any = _mm256_or_si256(
          any, _mm256_cmpeq_epi8(
                   x, _mm256_set1_epi8(static_cast<char>(set.few[j]))));
    }
    return Mask(any);
  }
  const __m256i lo = _mm256_broadcastsi128_si256(
      _mm_load_si128(reinterpret_cast<const __m128i*>(set.table.lo)));
  const __m256i hi = _mm256_broadcastsi128_si256(
      _mm_load_si128(reinterpret_cast<const __m128i*>(set.table.hi)));
  const __m256i bits = _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4,
                                        8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32,
                                        64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
  const __m256i row = _mm256_or_si256(
      _mm256_shuffle_epi8(lo, x),
      _mm256_shuffle_epi8(
          hi, _mm256_xor_si256(x, _mm256_set1_epi8(static_cast<char>(0x80)))));
  const __m256i col =
      _mm256_and_si256(_mm256_srli_epi16(x, 4), _mm256_set1_epi8(7));
  const __m256i bit = _mm256_shuffle_epi8(bits, col);
  return ~Mask(
      _mm256_cmpeq_epi8(_mm256_and_si256(row, bit), _mm256_setzero_si256()));
}

inline __m256i Fold(__m256i x) {
  const __m256i shifted = _mm256_sub_epi8(x, _mm256_set1_epi8('A' + 128 - 256));
  const __m256i upper = _mm256_cmpgt_epi8(
      _mm256_set1_epi8(static_cast<char>(-128 + 26)), shifted);
  return _mm256_or_si256(x, _mm256_and_si256(upper, _mm256_set1_epi8(0x20)));
}

inline std::uint32_t FoldedEq(const unsigned char* p, unsigned char c,
                              bool letter) {
  const __m256i x = Load(p);
  const __m256i v = letter ? _mm256_or_si256(x, _mm256_set1_epi8(0x20)) : x;
  return Mask(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(static_cast<char>(c))));
}

inline bool EqualBlock(const unsigned char* a, const unsigned char* b) {
  return Mask(_mm256_cmpeq_epi8(Fold(Load(a)), Fold(Load(b)))) == 0xFFFFFFFFu;
}

#include "stringlib/internal/matcher_kernels.inc"  // NOLINT(readability-duplicate-include)

}  // namespace avx2_matchers
#if defined(__clang__)
#pragma clang attribute pop
#elif defined(__GNUC__)
#pragma GCC pop_options
#endif
#endif

const MatcherKernels* VectorMatcherKernels() {
#if STRINGLIB_SIMD_MAX >= 2
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) {
    return &avx2_matchers::kMatcherKernels;
  }
#endif
  return &sse2_matchers::kMatcherKernels;
}

}  // namespace stringlib::internal

#else

namespace stringlib::internal {
const MatcherKernels* VectorMatcherKernels() { return nullptr; }
}  // namespace stringlib::internal

#endif  // STRINGLIB_HAVE_X86
