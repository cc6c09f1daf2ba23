// SPDX-License-Identifier: MIT
// Internal helpers shared by the routines' sources: the 32-bit length limit
// and result builders that allocate exactly once. Not part of the public
// interface.

#ifndef STRINGLIB_INTERNAL_ROUTINES_H_
#define STRINGLIB_INTERNAL_ROUTINES_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "stringlib/stringlib.h"

namespace stringlib::internal {

// The longest string the 32-bit model can count.
inline constexpr std::uint64_t kMaxLen = 2147483647;

// ThrowTooLong and ArgLen, the argument check, are in stringlib.h: the
// routines defined inline there check their arguments with them too.

// LimitInt's rule, inline for the routines that bound a position: below
// `lo` gives `lo`, else above `hi` gives `hi` (so `lo` when hi < lo and the
// value is below it).
inline std::int32_t Limit(std::int32_t value, std::int32_t lo,
                          std::int32_t hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

// Checks a result length computed in 64 bits against the model's limit.
inline std::size_t ResultLen(std::uint64_t n, const char* routine) {
  if (n > kMaxLen) ThrowTooLong(routine);
  return static_cast<std::size_t>(n);
}

// Builds a string of exactly `n` bytes in one allocation; `fill(char*)`
// must write all of them. Where the standard library allows it the buffer
// is not zero-filled first.
template <class Fill>
std::string MakeString(std::size_t n, Fill fill) {
  std::string out;
#if defined(__cpp_lib_string_resize_and_overwrite)
  out.resize_and_overwrite(n, [&](char* p, std::size_t) {
    fill(p);
    return n;
  });
#else
  out.resize(n);
  fill(out.data());
#endif
  return out;
}

// Makes `s` `n` bytes long (n >= s.size()) and calls fill(p) with p its
// buffer, which holds s's old bytes in p[0, s.size()); fill must write the
// bytes from there on, and may rewrite those before. Where the standard
// library allows it the new bytes are not zero-filled first. Within s's
// capacity the standard libraries keep the buffer (p == s.data()) and
// allocate nothing.
template <class Fill>
void ResizeWithin(std::string& s, std::size_t n, Fill fill) {
#if defined(__cpp_lib_string_resize_and_overwrite)
  s.resize_and_overwrite(n, [&](char* p, std::size_t) {
    fill(p);
    return n;
  });
#else
  s.resize(n);
  fill(s.data());
#endif
}

// Copies n bytes from `src` to `dst` (not overlapping), for copies of
// kilobytes. glibc's memcpy moves such blocks with `rep movsb`, which on
// some x86 CPUs (measured: AMD EPYC) runs at a fifth of its speed when the
// destination lies 1 to 31 bytes past the source modulo 4 KiB (1.7 against
// 9 GB/s for 128 KiB blocks); copies less than 64 bytes past it go in
// pieces of kCopyPiece bytes, which memcpy moves with vector loops.
inline void CopyLong(char* dst, const char* src, std::size_t n) {
  constexpr std::size_t kCopyPiece = 512;
  constexpr std::uintptr_t kPage = 4096;
  const std::uintptr_t gap = (reinterpret_cast<std::uintptr_t>(dst) -
                              reinterpret_cast<std::uintptr_t>(src)) %
                             kPage;
  if (gap == 0 || gap >= 64) {
    std::memcpy(dst, src, n);
    return;
  }
  for (; n > kCopyPiece; n -= kCopyPiece) {
    std::memcpy(dst, src, kCopyPiece);
    dst += kCopyPiece;
    src += kCopyPiece;
  }
  std::memcpy(dst, src, n);
}

// Copies n bytes from `src` to `dst` and returns the byte after them.
// Copies of up to 32 bytes, which dominate when occurrences are dense, are
// done with a few fixed-size moves instead of a call; no byte outside
// either range is read or written.
inline char* PutBytes(char* dst, const char* src, std::size_t n) {
  if (n > 32) {
    std::memcpy(dst, src, n);
  } else if (n > 16) {
    char head[16];
    char tail[16];
    std::memcpy(head, src, 16);
    std::memcpy(tail, src + n - 16, 16);
    std::memcpy(dst, head, 16);
    std::memcpy(dst + n - 16, tail, 16);
  } else if (n >= 8) {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, src, 8);
    std::memcpy(&tail, src + n - 8, 8);
    std::memcpy(dst, &head, 8);
    std::memcpy(dst + n - 8, &tail, 8);
  } else if (n >= 4) {
    std::uint32_t head = 0;
    std::uint32_t tail = 0;
    std::memcpy(&head, src, 4);
    std::memcpy(&tail, src + n - 4, 4);
    std::memcpy(dst, &head, 4);
    std::memcpy(dst + n - 4, &tail, 4);
  } else if (n > 0) {
    dst[0] = src[0];
    dst[n / 2] = src[n / 2];
    dst[n - 1] = src[n - 1];
  }
  return dst + n;
}

// Copies `s` to `dst` and returns the byte after it.
inline char* Put(char* dst, std::string_view s) {
  return PutBytes(dst, s.data(), s.size());
}

// A string holding a copy of `s`, built in place (one string, returned
// without a move). Short copies, the usual result of the extractions, are
// written with PutBytes's fixed-size moves, without a call to memcpy.
inline std::string CopyOf(std::string_view s) {
  std::string out;
#if defined(__cpp_lib_string_resize_and_overwrite)
  // The size is the one asked for, not the callback's second argument:
  // libstdc++ 12 passes the capacity it allocated there.
  out.resize_and_overwrite(s.size(), [&](char* p, std::size_t) {
    PutBytes(p, s.data(), s.size());
    return s.size();
  });
#else
  out.assign(s.data(), s.size());
#endif
  return out;
}

// Writes `copies` copies of `pat` to `dst` and returns the byte after them.
// A short pattern is first doubled into a block of about 4 KiB, which is
// then copied on from the cache; the cost is that of writing the result,
// with few calls and no re-reading of memory that has left the cache.
inline char* PutRepeated(char* dst, std::string_view pat, std::size_t copies) {
  const std::size_t p = pat.size();
  const std::size_t total = p * copies;
  if (total == 0) return dst;
  if (p == 1) {
    std::memset(dst, pat[0], total);
    return dst + total;
  }
  constexpr std::size_t kBlock = 4096;
  if (p >= kBlock) {
    for (std::size_t i = 0; i < copies; ++i)
      std::memcpy(dst + i * p, pat.data(), p);
    return dst + total;
  }
  // The block: as many whole copies as fit in kBlock bytes (or all of them).
  const std::size_t block = std::min(total, kBlock / p * p);
  std::memcpy(dst, pat.data(), p);
  std::size_t done = p;
  while (done < block) {
    const std::size_t step = std::min(done, block - done);
    std::memcpy(dst + done, dst, step);
    done += step;
  }
  for (; total - done >= block; done += block)
    std::memcpy(dst + done, dst, block);
  if (done < total) std::memcpy(dst + done, dst, total - done);
  return dst + total;
}

// The 0-based view of `s` from `offset` on, `count` bytes; callers
// guarantee the stretch lies inside `s`.
inline std::string_view Piece(std::string_view s, std::size_t offset,
                              std::size_t count) {
  return std::string_view(s.data() + offset, count);
}

// `s` with every occurrence of `sub` from the left replaced by `with`
// (shared by ReplaceAllStr and StripAllStr). `routine` names the caller in
// a length error.
std::string ReplaceAll(std::string_view s, std::string_view sub,
                       std::string_view with, const char* routine);

// Who ReplaceAllInto builds for.
enum class ReplaceFor {
  // ReplaceAll: with no occurrence the result is a copy of `s`; the first
  // occurrences are remembered (at most 512 KiB) so that the result is
  // built without a second search.
  kNewString,
  // The in-place forms whose patterns view the string: with no occurrence
  // the result is left as it was, and the result is the one allocation, so
  // the occurrences are found again while it is built.
  kInPlace,
};

// The replacement builder behind ReplaceAll, for callers that also need
// the count (the in-place forms): writes `s` with every occurrence of
// `sub` from the left replaced by `with` to *result and returns how many
// there were. `s`, `sub` and `with` may view *result's old bytes: they are
// read before *result is assigned. Throws std::length_error naming
// `routine`, before *result changes, when the result would pass the
// 32-bit limit.
std::size_t ReplaceAllInto(std::string_view s, std::string_view sub,
                           std::string_view with, const char* routine,
                           ReplaceFor use, std::string* result);

// The growing in-place replacement: `s` becomes `s` with every occurrence
// of `sub` from the left replaced by the longer `with`; returns how many
// there were. Neither `sub` nor `with` may view `s`. Until the result is
// built, the bytes of the occurrences hold the chain of their positions
// (internal::OccurrenceChain). Where s's capacity holds the result it is
// written there, from the back, with no allocation; else it is built in a
// new buffer (the one allocation) that takes s's place. Throws
// std::length_error naming `routine`, with `s` unchanged, when the result
// would pass the 32-bit limit; `s` is unchanged too after a bad_alloc, and
// when nothing occurs.
std::size_t ReplaceAllOver(std::string& s, std::string_view sub,
                           std::string_view with, const char* routine);

// `s` with its n-th occurrence of `sub` from the left replaced by `with`,
// or `s` itself when there is none (shared by ReplaceStr and StripStr).
std::string ReplaceNth(std::string_view s, std::string_view sub,
                       std::string_view with, std::int32_t n,
                       const char* routine);

// TrimFrontBytes and TrimBackBytes, the bytes the trims take off, are in
// stringlib.h, with TrimLeftStr's inline definition.

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_ROUTINES_H_
