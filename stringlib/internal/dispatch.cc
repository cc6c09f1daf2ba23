// SPDX-License-Identifier: MIT
// The run-time choice of the kernel table and the engine's kernel entry
// points.

#include <algorithm>
#include <cstddef>
#include <cstdlib>  // getenv
#include <string_view>

#include "stringlib/internal/kernels.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/internal/work_count.h"
#include "stringlib/stringlib.h"

namespace stringlib::internal {

// Picks one kernel table for the process from the build's limits, the CPU and an environment
// variable, then forwards byte operations to it. The level is worked out on the first call and
// kept in a static, so later changes to the variable have no effect. The search, count and compare
// wrappers also charge the work tally with the bytes their result implies were read.
int SimdLevel() {
  static const int level = [] {
    int cap = 2;
    if (const char* v = std::getenv("STRINGLIB_SIMD")) {
      const std::string_view name(v);
      if (name == "portable") cap = 0;
      if (name == "sse2") cap = 1;
    }
    int have = 0;
#if STRINGLIB_HAVE_X86
    have = 1;
#if STRINGLIB_SIMD_MAX >= 2
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) {
      have = 2;
    }
#endif
#endif
    // The variable can only lower the level: "avx2" on a CPU without it still gives 1.
    return std::min(cap, have);
  }();
  return level;
}

const KernelTable& ChooseKernels() {
#if STRINGLIB_HAVE_X86 && STRINGLIB_SIMD_MAX >= 2
  if (SimdLevel() == 2) return kAvx2Kernels;
#endif
#if STRINGLIB_HAVE_X86
  if (SimdLevel() == 1) return kSse2Kernels;
#endif
  return kPortableKernels;
}

}  // namespace stringlib::internal

namespace stringlib {

std::string_view ActiveKernels() {
  constexpr std::string_view kNames[] = {"portable", "sse2", "avx2"};
  // The names stand in level order, since the level is the index.
  return kNames[internal::SimdLevel()];
}

}  // namespace stringlib

namespace stringlib::internal {

std::size_t CountByte(const char* p, std::size_t n, char c) {
  ChargeBytes(n);
  return Kernels().count_byte(p, n, c);
}

std::size_t NthByteKernel(const char* p, std::size_t n, char c, std::size_t k) {
  const std::size_t at = Kernels().nth_byte(p, n, c, k);
  ChargeBytes(at == kNone ? n : at + 1);
  return at;
}

std::size_t NthByteBackKernel(const char* p, std::size_t n, char c,
                              std::size_t k) {
  const std::size_t at = Kernels().nth_byte_back(p, n, c, k);
  // `at` counts from the left but the scan runs from the right: n = 10 and at = 7 charge 3 bytes.
  ChargeBytes(at == kNone ? n : n - at);
  return at;
}

std::size_t Mismatch(const char* a, const char* b, std::size_t n) {
  const std::size_t at = Kernels().mismatch(a, b, n);
  // The differing byte was read too, hence the + 1; equal ranges give at == n, which the min holds
  // to n.
  ChargeBytes(std::min(at + 1, n));
  return at;
}

std::size_t MatchingTail(const char* a, const char* b, std::size_t n) {
  const std::size_t same = Kernels().matching_tail(a, b, n);
  ChargeBytes(std::min(same + 1, n));
  return same;
}

void ConvertCase(char* dst, const char* src, std::size_t n, bool upper) {
  Kernels().convert_case(dst, src, n, upper);
}

bool AllBytesIn(const char* p, std::size_t n, std::string_view allowed) {
  ByteSet set;
  for (const char a : allowed) {
    const auto b = static_cast<unsigned char>(a);
    set.has[b] = 1;
    // The high nibble modulo 8 picks the bit and the low nibble the row: 0x41 sets bit 4 of lo[1],
    // 0xC1 bit 4 of hi[1].
    const auto bit = static_cast<unsigned char>(1u << ((b >> 4) & 7));
    (b < 0x80 ? set.lo : set.hi)[b & 0x0F] |= bit;
  }
  return Kernels().all_in_set(reinterpret_cast<const unsigned char*>(p), n,
                              set);
}

}  // namespace stringlib::internal
