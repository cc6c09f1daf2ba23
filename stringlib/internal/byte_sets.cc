// SPDX-License-Identifier: MIT
// Scans for the bytes of a set (see byte_sets.h).

#include "stringlib/internal/byte_sets.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "stringlib/internal/kernels.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/internal/work_count.h"

namespace stringlib::internal {

CharSet MakeCharSet(std::string_view chars) {
  CharSet set;
  for (const char a : chars) {
    const auto b = static_cast<unsigned char>(a);
    if (set.table.has[b] != 0) continue;
    set.table.has[b] = 1;
    const auto bit = static_cast<unsigned char>(1u << ((b >> 4) & 7));
    (b < 0x80 ? set.table.lo : set.table.hi)[b & 0x0F] |= bit;
    if (set.size < CharSet::kFewBytes) set.few[set.size] = b;
    ++set.size;
  }
  return set;
}

namespace {

const unsigned char* Bytes(const char* p) {
  return reinterpret_cast<const unsigned char*>(p);
}

}  // namespace

std::size_t NthInSet(const char* p, std::size_t n, const CharSet& set,
                     std::size_t k) {
  if (set.size == 0) return kNone;
  if (set.size == 1) return NthByte(p, n, static_cast<char>(set.few[0]), k);
  const std::size_t at = Kernels().nth_in_set(Bytes(p), n, set, k);
  ChargeBytes(at == kNone ? n : at + 1);
  return at;
}

std::size_t NthInSetBack(const char* p, std::size_t n, const CharSet& set,
                         std::size_t k) {
  if (set.size == 0) return kNone;
  if (set.size == 1) {
    return NthByteBack(p, n, static_cast<char>(set.few[0]), k);
  }
  const std::size_t at = Kernels().nth_in_set_back(Bytes(p), n, set, k);
  ChargeBytes(at == kNone ? n : n - at);
  return at;
}

std::size_t CountInSet(const char* p, std::size_t n, const CharSet& set) {
  if (set.size == 0) return 0;
  if (set.size == 1) return CountByte(p, n, static_cast<char>(set.few[0]));
  ChargeBytes(n);
  return Kernels().count_in_set(Bytes(p), n, set);
}

std::size_t LeadingInSet(const char* p, std::size_t n, const CharSet& set) {
  const auto& has = set.table.has;
  const unsigned char* s = Bytes(p);
  std::size_t i = 0;
  while (i < n && has[s[i]] != 0) ++i;
  ChargeBytes(i < n ? i + 1 : n);
  return i;
}

std::size_t TrailingInSet(const char* p, std::size_t n, const CharSet& set) {
  const auto& has = set.table.has;
  const unsigned char* s = Bytes(p);
  std::size_t i = n;
  while (i > 0 && has[s[i - 1]] != 0) --i;
  ChargeBytes(i > 0 ? n - i + 1 : n);
  return n - i;
}

void CopyNotInSet(char* dst, std::size_t keep, const char* src,
                  const CharSet& set) {
  const auto& has = set.table.has;
  const unsigned char* s = Bytes(src);
  std::size_t out = 0;
  std::size_t i = 0;
  // Every byte read is stored at dst[out], and the count moves on only
  // past those that stay, which keeps the loop free of branches on the
  // bytes; it ends with the last byte kept, so no store passes dst[keep).
  for (; out < keep; ++i) {
    dst[out] = src[i];
    out += has[s[i]] ^ 1u;
  }
  ChargeBytes(i);
}

std::size_t OffsetsInSet(const char* p, std::size_t n, const CharSet& set,
                         std::size_t from, std::uint32_t* out,
                         std::size_t cap) {
  if (set.size == 0 || from >= n) return 0;
  const std::size_t got =
      Kernels().offsets_in_set(Bytes(p), n, set, from, out, cap);
  ChargeBytes(got == cap ? out[got - 1] + 1 - from : n - from);
  return got;
}

}  // namespace stringlib::internal
