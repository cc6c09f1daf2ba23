// SPDX-License-Identifier: MIT
// Replacement: ReplaceAllStr, ReplaceStr, and the shared replacement code
// that the removal routines StripAllStr and StripStr use as well.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "stringlib/internal.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/stringlib.h"

namespace stringlib {
namespace internal {
namespace {

constexpr std::size_t kBatch = 256;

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

// Occurrences remembered by the counting pass, so that the building pass
// need not search for them again. They are kept as 4-byte offsets in at
// most kBlocks blocks of kBlock offsets, allocated one at a time as they
// fill and never moved or copied, so a call holds at most kMaxBytes
// (512 KiB) beyond its arguments and its result. The first block is cut
// to the most occurrences the argument can hold, so a short argument
// allocates little. Past the last block, the counting pass only counts,
// and the building pass finds the rest again.
class OccurrenceLog {
 public:
  static constexpr std::size_t kBlock = std::size_t{1} << 14;
  static constexpr std::size_t kBlocks = 8;
  static constexpr std::size_t kMaxBytes =
      kBlock * kBlocks * sizeof(std::uint32_t);
  static_assert(kMaxBytes == std::size_t{512} * 1024);

  // `most`: no more occurrences than this can be added.
  explicit OccurrenceLog(std::size_t most) : first_(std::min(most, kBlock)) {}

  // Remembers as many of at[0, n) as there is room for; returns how many.
  std::size_t Add(const std::size_t* at, std::size_t n) {
    std::size_t added = 0;
    while (added < n && size_ < kBlock * kBlocks) {
      const std::size_t block = size_ / kBlock;
      const std::size_t offset = size_ % kBlock;
      // Only the first block is ever short, when no more can come.
      const std::size_t cap = block == 0 ? first_ : kBlock;
      if (offset == cap) break;
      if (offset == 0) blocks_[block].reset(new std::uint32_t[cap]);
      const std::size_t take = std::min(n - added, cap - offset);
      std::uint32_t* const dst = blocks_[block].get() + offset;
      for (std::size_t i = 0; i < take; ++i) {
        dst[i] = static_cast<std::uint32_t>(at[added + i]);
      }
      added += take;
      size_ += take;
    }
    return added;
  }

  [[nodiscard]] std::size_t size() const { return size_; }

  // Calls f(offset) for every remembered occurrence, in order.
  template <class F>
  void ForEach(F f) const {
    for (std::size_t done = 0; done < size_; done += kBlock) {
      const std::uint32_t* const block = blocks_[done / kBlock].get();
      const std::size_t count = std::min(kBlock, size_ - done);
      for (std::size_t i = 0; i < count; ++i) f(block[i]);
    }
  }

 private:
  std::array<std::unique_ptr<std::uint32_t[]>, kBlocks> blocks_;
  std::size_t first_;
  std::size_t size_ = 0;
};

// One-byte removal works through `s` in blocks of kStripBlock bytes and
// picks a method per block by how often the byte occurs there. Sparse
// occurrences are found with memchr and the stretches between them copied
// whole; dense ones (one in kDenseGap bytes or more often) take one
// branch-free pass that writes each byte and advances only past the kept
// ones. A block starts with the method that suited the one before it; a
// sparse-mode block that meets too many occurrences finishes densely, and
// a dense-mode block that removed few hands the next block to memchr.
constexpr std::size_t kStripBlock = 4096;
constexpr std::size_t kDenseGap = 8;

// Writes the bytes of p[0, n) that differ from `c` to `out`, writing no
// byte at or past `limit` (the end of the result), and returns the byte
// after them. Every byte is written; the output advances past kept ones.
char* KeepDense(char* out, const char* p, std::size_t n, char c,
                const char* limit) {
  std::size_t k = 0;
  if (limit - out > static_cast<std::ptrdiff_t>(n)) {
    // The write at out[k] (k <= i < n) stays inside the result.
    for (std::size_t i = 0; i < n; ++i) {
      out[k] = p[i];
      k += static_cast<std::size_t>(p[i] != c);
    }
  } else {
    const auto room = static_cast<std::size_t>(limit - out);
    for (std::size_t i = 0; i < n && k < room; ++i) {
      out[k] = p[i];
      k += static_cast<std::size_t>(p[i] != c);
    }
  }
  return out + k;
}

// `s` without every byte equal to `c`, `removed` of them.
std::string RemoveByte(std::string_view s, char c, std::size_t removed) {
  const std::size_t len = s.size() - removed;
  return MakeString(len, [&](char* out) {
    char* const out_end = out + len;
    const char* p = s.data();
    const char* const end = p + s.size();
    bool dense = false;
    while (p < end) {
      const std::size_t n =
          std::min(kStripBlock, static_cast<std::size_t>(end - p));
      const char* const block_end = p + n;
      // Most occurrences a block may hold and still count as sparse.
      const std::size_t sparse_max = n / kDenseGap;
      if (dense) {
        char* const start = out;
        out = KeepDense(out, p, n, c, out_end);
        dense = n - static_cast<std::size_t>(out - start) > sparse_max / 2;
        p = block_end;
        continue;
      }
      std::size_t hits = 0;
      for (;;) {
        const void* hit =
            std::memchr(p, c, static_cast<std::size_t>(block_end - p));
        if (hit == nullptr) {
          out = PutBytes(out, p, static_cast<std::size_t>(block_end - p));
          p = block_end;
          break;
        }
        const char* const at = static_cast<const char*>(hit);
        out = PutBytes(out, p, static_cast<std::size_t>(at - p));
        p = at + 1;
        if (++hits > sparse_max) {
          out = KeepDense(out, p, static_cast<std::size_t>(block_end - p), c,
                          out_end);
          p = block_end;
          dense = true;
          break;
        }
      }
    }
  });
}

// Same-length replacement: `s` is copied and each occurrence overwritten,
// window by window, so that each stretch of `s` is read from memory once,
// by the scan, and copied from the cache.
std::string ReplaceSameLength(std::string_view s, std::string_view sub,
                              std::string_view with) {
  constexpr std::size_t kWindow = std::size_t{128} << 10;
  const std::size_t n = s.size();
  const std::size_t m = sub.size();
  // A window holds the starts of its occurrences: at least 16 needle
  // lengths, so that what each window's scan costs beyond its own bytes
  // (its view runs m - 1 bytes on; a scanner sets out with a fresh
  // allowance for vain compares of about 16 needle lengths) adds at most
  // about one pass over `s` in all.
  const std::size_t window = m > n / 16 ? n : std::max(kWindow, 16 * m);
  return MakeString(n, [&](char* out) {
    std::size_t pos = 0;     // the scan resumes here
    std::size_t copied = 0;  // out[0, copied) is final
    while (n - pos >= m) {
      const std::size_t starts_end = std::min(pos + window, n - m + 1);
      const std::size_t view_end = starts_end + m - 1;
      Scanner scan(Piece(s, pos, view_end - pos), sub,
                   Scanner::Direction::kForward);
      // The window's bytes first: the scan then reads them from the cache.
      std::memcpy(out + copied, s.data() + copied, view_end - copied);
      copied = view_end;
      std::size_t batch[kBatch];
      std::size_t got = 0;
      std::size_t next = starts_end;
      do {
        got = scan.Next(batch, kBatch);
        for (std::size_t i = 0; i < got; ++i) Put(out + pos + batch[i], with);
        if (got > 0) next = std::max(next, pos + batch[got - 1] + m);
      } while (got == kBatch);
      pos = next;
    }
    std::memcpy(out + copied, s.data() + copied, n - copied);
  });
}

}  // namespace

std::string ReplaceAll(std::string_view s, std::string_view sub,
                       std::string_view with, const char* routine) {
  ArgLen(s, routine);
  ArgLen(sub, routine);
  ArgLen(with, routine);
  if (sub.empty() || sub.size() > s.size()) return std::string(s);

  if (with.size() == sub.size()) return ReplaceSameLength(s, sub, with);
  if (sub.size() == 1 && with.empty()) {
    const std::size_t removed = CountByte(s.data(), s.size(), sub[0]);
    if (removed == 0) return std::string(s);
    return RemoveByte(s, sub[0], removed);
  }

  // Counting pass: it fixes the result's size, so the result is allocated
  // once; the first occurrences are remembered on the way.
  OccurrenceLog kept(s.size() / sub.size());
  std::size_t total = 0;
  {
    Scanner scan(s, sub, Scanner::Direction::kForward);
    std::size_t batch[kBatch];
    std::size_t got = 0;
    do {
      got = scan.Next(batch, kBatch);
      total += got;
      if (kept.Add(batch, got) < got) {
        total += scan.CountRest();
        break;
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
    kept.ForEach(emit);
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
