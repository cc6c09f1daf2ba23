// SPDX-License-Identifier: MIT
// Scans for the bytes of a set (see byte_sets.h).

#include "stringlib/internal/byte_sets.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "stringlib/internal/kernels.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/internal/work_count.h"

namespace stringlib::internal {

CharSet MakeCharSet(std::string_view chars) {
  // The words of the rows are held in registers while the set is built:
  // each byte is added to the one it belongs to by selects, not by an
  // indexed store that the next byte would read back.
  std::uint64_t w0 = 0;
  std::uint64_t w1 = 0;
  std::uint64_t w2 = 0;
  std::uint64_t w3 = 0;
  CharSet set;
  unsigned low = 255;
  unsigned high = 0;
  unsigned nibbles = 0;  // bit l: a byte with low nibble l is in the set
  bool keyed = true;
  for (const char a : chars) {
    const auto b = static_cast<unsigned char>(a);
    const std::size_t row = CharSet::Row(b);
    const std::uint64_t bit = std::uint64_t{1} << CharSet::Bit(b);
    const std::uint64_t b0 = row == 0 ? bit : 0;
    const std::uint64_t b1 = row == 1 ? bit : 0;
    const std::uint64_t b2 = row == 2 ? bit : 0;
    const std::uint64_t b3 = row == 3 ? bit : 0;
    if (((w0 & b0) | (w1 & b1) | (w2 & b2) | (w3 & b3)) != 0) {
      continue;  // duplicates count once
    }
    w0 |= b0;
    w1 |= b1;
    w2 |= b2;
    w3 |= b3;
    if (set.size < CharSet::kFewBytes) set.few[set.size] = b;
    const unsigned nibble = 1u << (b & 15u);
    keyed = keyed && (nibbles & nibble) == 0;
    nibbles |= nibble;
    ++set.size;
    low = b < low ? b : low;
    high = b > high ? b : high;
  }
  set.rows[0] = w0;
  set.rows[1] = w1;
  set.rows[2] = w2;
  set.rows[3] = w3;
  set.low = static_cast<unsigned char>(low);
  set.high = static_cast<unsigned char>(high);
  set.keyed = keyed && set.size <= CharSet::kFewBytes;
  return set;
}

namespace {

const unsigned char* Bytes(const char* p) {
  return reinterpret_cast<const unsigned char*>(p);
}

// Copies that keep at least this many bytes look the set up in a table.
constexpr std::size_t kTableFrom = 512;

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

std::size_t LeadingInSetFrom(const char* p, std::size_t n,
                             std::string_view chars, std::size_t from) {
  const std::size_t lead =
      from + Kernels().leading_in_set(chars_detail::Bytes(p + from), n - from,
                                      MakeCharSet(chars));
  ChargeBytes(lead < n ? lead + 1 : n);
  return lead;
}

std::size_t TrailingInSetFrom(const char* p, std::size_t n,
                              std::string_view chars, std::size_t from) {
  const std::size_t trail =
      from + Kernels().trailing_in_set(chars_detail::Bytes(p), n - from,
                                       MakeCharSet(chars));
  ChargeBytes(trail < n ? trail + 1 : n);
  return trail;
}

void CopyNotInSet(char* dst, std::size_t keep, const char* src,
                  const CharSet& set) {
  const unsigned char* s = Bytes(src);
  std::size_t out = 0;
  std::size_t i = 0;
  // Every byte read is stored at dst[out], and the count moves on only
  // past those that stay, which keeps the loop free of branches on the
  // bytes; it ends with the last byte kept, so no store passes dst[keep).
  // A long copy first spreads the set into a table of 256 entries: one
  // load per byte instead of a row's shift and mask.
  if (keep >= kTableFrom) {
    std::array<unsigned char, 256> drop{};
    for (std::size_t b = 0; b < 256; ++b) {
      drop[b] = set.Has(static_cast<unsigned char>(b)) ? 1 : 0;
    }
    for (; out < keep; ++i) {
      dst[out] = src[i];
      out += drop[s[i]] ^ 1u;
    }
  } else {
    for (; out < keep; ++i) {
      dst[out] = src[i];
      out += set.Has(s[i]) ? 0u : 1u;
    }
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
