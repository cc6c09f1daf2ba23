// SPDX-License-Identifier: MIT
// Replacement: ReplaceAllStr, ReplaceStr, and the shared replacement code
// that the removal routines StripAllStr and StripStr use as well.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "stringlib/internal.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/stringlib.h"

namespace stringlib {
namespace internal {
namespace {

constexpr std::size_t kBatch = 256;
// Occurrences remembered from the counting pass, so that the building pass
// need not search for them again: up to 131072 offsets of 4 bytes
// (512 KiB), so that a call never holds more than half a MiB beyond its
// argument and its result.
// Past that, the counting pass only counts, and the building pass resumes
// the search after the last one remembered.
constexpr std::size_t kKept = std::size_t{1} << 17;

// Calls emit(offset) for every occurrence of `sub` in `s` at or after
// offset `from`, from the left.
template <class Emit>
void ForEachOccurrence(std::string_view s, std::string_view sub,
                       std::size_t from, Emit emit) {
  Scanner scan(s, sub, Scanner::Direction::kForward);
  scan.SkipTo(from);
  std::size_t batch[kBatch];
  std::size_t got = 0;
  do {
    got = scan.Next(batch, kBatch);
    for (std::size_t i = 0; i < got; ++i) emit(batch[i]);
  } while (got == kBatch);
}

// `s` without every byte equal to `c`, `removed` of them: one branch-free
// pass that writes each byte and advances only past the kept ones.
std::string RemoveByte(std::string_view s, char c, std::size_t removed) {
  const std::size_t len = s.size() - removed;
  return MakeString(len, [&](char* out) {
    std::size_t k = 0;
    for (std::size_t i = 0; k < len; ++i) {
      out[k] = s[i];
      k += static_cast<std::size_t>(s[i] != c);
    }
  });
}

}  // namespace

std::string ReplaceAll(std::string_view s, std::string_view sub,
                       std::string_view with, const char* routine) {
  ArgLen(s, routine);
  ArgLen(sub, routine);
  ArgLen(with, routine);
  if (sub.empty() || sub.size() > s.size()) return std::string(s);

  if (with.size() == sub.size()) {
    // Same length: copy `s` whole, then overwrite each occurrence.
    return MakeString(s.size(), [&](char* out) {
      std::memcpy(out, s.data(), s.size());
      ForEachOccurrence(s, sub, 0,
                        [&](std::size_t at) { Put(out + at, with); });
    });
  }
  if (sub.size() == 1 && with.empty()) {
    const std::size_t removed = CountOccurrences(s, sub);
    if (removed == 0) return std::string(s);
    return RemoveByte(s, sub[0], removed);
  }

  // Counting pass: it fixes the result's size, so the result is allocated
  // once; the first occurrences are remembered on the way.
  std::vector<std::uint32_t> kept;
  std::size_t total = 0;
  {
    Scanner scan(s, sub, Scanner::Direction::kForward);
    std::size_t batch[kBatch];
    std::size_t got = 0;
    do {
      got = scan.Next(batch, kBatch);
      total += got;
      if (kept.size() + got > kKept) {
        total += scan.CountRest();
        break;
      }
      for (std::size_t i = 0; i < got; ++i) {
        kept.push_back(static_cast<std::uint32_t>(batch[i]));
      }
    } while (got == kBatch);
  }
  if (total == 0) return std::string(s);
  const std::uint64_t size =
      s.size() - total * sub.size() + std::uint64_t{total} * with.size();
  const std::size_t len = ResultLen(size, routine);
  return MakeString(len, [&](char* out) {
    char* const out_end = out + len;
    const char* const s_end = s.data() + s.size();
    // Pieces of up to 16 bytes are moved as one fixed 16-byte block where
    // both sides have room: the bytes written past the piece are garbage
    // that the next piece overwrites. This keeps dense occurrences free of
    // calls and of branches on the piece's length.
    constexpr std::size_t kBlock = 16;
    char with_block[kBlock] = {};
    const bool short_with = with.size() <= kBlock;
    std::copy_n(with.data(), std::min(with.size(), kBlock), with_block);
    std::size_t from = 0;  // the first byte of `s` not yet copied
    const auto emit = [&](std::size_t at) {
      const char* src = s.data() + from;
      const std::size_t gap = at - from;
      if (gap <= kBlock && s_end - src >= std::ptrdiff_t{kBlock} &&
          out_end - out >= std::ptrdiff_t{kBlock}) {
        std::memcpy(out, src, kBlock);
        out += gap;
      } else {
        out = PutBytes(out, src, gap);
      }
      if (short_with && out_end - out >= std::ptrdiff_t{kBlock}) {
        std::memcpy(out, with_block, kBlock);
        out += with.size();
      } else {
        out = Put(out, with);
      }
      from = at + sub.size();
    };
    for (const std::uint32_t at : kept) emit(at);
    if (total > kept.size()) ForEachOccurrence(s, sub, from, emit);
    Put(out, Piece(s, from, s.size() - from));
  });
}

std::string ReplaceNth(std::string_view s, std::string_view sub,
                       std::string_view with, std::int32_t n,
                       const char* routine) {
  ArgLen(s, routine);
  ArgLen(sub, routine);
  ArgLen(with, routine);
  if (n < 1) return std::string(s);
  const std::size_t at = NthOccurrence(s, sub, static_cast<std::size_t>(n));
  if (at == kNone) return std::string(s);
  const std::uint64_t size = std::uint64_t{s.size()} - sub.size() + with.size();
  return MakeString(ResultLen(size, routine), [&](char* out) {
    out = Put(out, Piece(s, 0, at));
    out = Put(out, with);
    const std::size_t rest = at + sub.size();
    Put(out, Piece(s, rest, s.size() - rest));
  });
}

}  // namespace internal

std::string ReplaceAllStr(std::string_view S, std::string_view Sub,
                          std::string_view NewSub) {
  return internal::ReplaceAll(S, Sub, NewSub, "ReplaceAllStr");
}

std::string ReplaceStr(std::string_view S, std::string_view Sub,
                       std::string_view NewSub, std::int32_t N) {
  return internal::ReplaceNth(S, Sub, NewSub, N, "ReplaceStr");
}

}  // namespace stringlib
