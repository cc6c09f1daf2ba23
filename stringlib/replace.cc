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

#include "stringlib/internal/kernels.h"
#include "stringlib/internal/routines.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/stringlib.h"

namespace stringlib {
namespace internal {
namespace {

constexpr std::size_t kBatch = kOccurrenceBatch;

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

  // The same, from the last one to the first.
  template <class F>
  void ForEachBackward(F f) const {
    for (std::size_t left = size_; left > 0;) {
      const std::size_t start = (left - 1) / kBlock * kBlock;
      const std::uint32_t* const block = blocks_[start / kBlock].get();
      for (std::size_t i = left - start; i > 0; --i) f(block[i - 1]);
      left = start;
    }
  }

 private:
  std::array<std::unique_ptr<std::uint32_t[]>, kBlocks> blocks_;
  std::size_t first_;
  std::size_t size_ = 0;
};

// Pieces of up to kShort bytes whose source has room around them are
// moved as one fixed block of kShort bytes: the bytes written beyond the
// piece are garbage that the next piece overwrites. This keeps dense
// occurrences free of calls and of branches on the piece's length.
// Results built from the front choose between blocks of 16 and 32 bytes
// by the pieces' average length: 32 keeps pieces of 17 to 32 bytes off
// the branches too, 16 writes less where most pieces are shorter.
constexpr std::size_t kShort = 32;

// Results of at least this size are built by BuildBackward: well beyond
// what the caches hold, so that caching their lines would only cost
// memory traffic.
constexpr std::size_t kStreamMin = std::size_t{8} << 20;

// Writes a result from back to front through a small staging buffer that
// stays in the first-level cache: whole lines of the result leave it with
// streaming stores (see KernelTable::stream_copy), and long pieces are
// streamed from the source directly. Only the result's first and last
// partial lines are written with ordinary stores.
class StreamingOut {
 public:
  static constexpr std::size_t kLine = kStreamLine;
  // The staging buffer is written out once it holds this much.
  static constexpr std::size_t kStage = 4096;

  // The result ends at `end`.
  explicit StreamingOut(char* end) : k_(Kernels()), at_(end) {}

  // Puts p[0, n) before what the result holds so far.
  void Prepend(const char* p, std::size_t n) {
    if (n < kStage) {
      PutBytes(Low() - n, p, n);
      Filled(n);
      return;
    }
    // Down to a line boundary of the result through the buffer, the whole
    // lines before it straight from `p`, the rest into the buffer again.
    const auto bottom =
        static_cast<std::size_t>(at_ - fill_ - LineBelow(at_ - fill_));
    std::memcpy(Low() - bottom, p + n - bottom, bottom);
    fill_ += bottom;
    WriteDownTo(at_ - fill_);
    const std::size_t whole = (n - bottom) / kLine * kLine;
    at_ -= whole;
    k_.stream_copy(at_, p + n - bottom - whole, whole);
    const std::size_t rest = n - bottom - whole;
    std::memcpy(Low() - rest, p, rest);
    fill_ = rest;
  }

  // The same for n <= kShort, where p[n - kShort, n) may be read.
  void PrependShort(const char* p, std::size_t n) {
    std::memcpy(Low() - kShort, p + n - kShort, kShort);
    Filled(n);
  }

  // Writes what the buffer holds; the result is then complete.
  void Finish() {
    std::memcpy(at_ - fill_, Low(), fill_);
    at_ -= fill_;
    fill_ = 0;
    k_.stream_fence();
  }

 private:
  static constexpr std::size_t kCap = 2 * kStage;

  static char* LineBelow(char* p) {
    return p - reinterpret_cast<std::uintptr_t>(p) % kLine;
  }

  // The first buffered byte.
  char* Low() { return stage_ + kCap - fill_; }

  void Filled(std::size_t n) {
    fill_ += n;
    if (fill_ >= kStage) WriteDownTo(LineBelow(at_ - fill_) + kLine);
  }

  // Writes the buffered bytes of the result from `stop` on (at_ - fill_ <=
  // stop <= at_, stop on a line boundary) and keeps the rest.
  void WriteDownTo(char* stop) {
    const auto done = static_cast<std::size_t>(at_ - stop);
    // Only the result's last line can end off a boundary.
    const std::size_t tail =
        std::min(done, static_cast<std::size_t>(at_ - LineBelow(at_)));
    char* const from = stage_ + kCap - done;
    k_.stream_copy(stop, from, done - tail);
    std::memcpy(at_ - tail, stage_ + kCap - tail, tail);
    fill_ -= done;
    std::memmove(stage_ + kCap - fill_, from - fill_, fill_);
    at_ = stop;
  }

  const KernelTable& k_;
  char* at_;  // the buffered fill_ bytes end here in the result
  std::size_t fill_ = 0;
  // Below kStage bytes kept between calls, one piece of less than kStage
  // (or a short move of kShort) under them.
  alignas(kLine) char stage_[kCap] = {};
};

// True when no two occurrences of `sub` can overlap (no proper prefix of
// it is also a suffix), so that those found from the right are those found
// from the left. Looks at needles of up to kBorderMax bytes; longer ones
// count as overlapping.
constexpr std::size_t kBorderMax = 64;
bool OverlapFree(std::string_view sub) {
  const std::size_t m = sub.size();
  if (m > kBorderMax) return false;
  for (std::size_t len = 1; len < m; ++len) {
    if (std::memcmp(sub.data(), sub.data() + m - len, len) == 0) return false;
  }
  return true;
}

// `s` with every occurrence of `sub` replaced by `with`, written to the
// result from back to front; each_back(f) calls f(offset) for every
// occurrence, from the last to the first. This comes after the counting
// pass, which leaves the end of `s` in the cache, and it keeps the result
// out of the cache: the part of `s` read last by that pass is read first,
// before it is evicted.
template <class EachBack>
void BuildBackward(std::string_view s, std::string_view sub,
                   std::string_view with, EachBack each_back, char* out_end) {
  StreamingOut out(out_end);
  char with_block[kShort] = {};
  const bool short_with = with.size() <= kShort;
  if (short_with) {
    std::copy_n(with.data(), with.size(), with_block + kShort - with.size());
  }
  std::size_t to = s.size();  // s[to, s.size()) is copied
  each_back([&](std::size_t at) {
    const std::size_t from = at + sub.size();
    const std::size_t gap = to - from;
    if (gap <= kShort && to >= kShort) {
      out.PrependShort(s.data() + from, gap);
    } else {
      out.Prepend(s.data() + from, gap);
    }
    if (short_with) {
      out.PrependShort(with_block + kShort - with.size(), with.size());
    } else {
      out.Prepend(with.data(), with.size());
    }
    to = at;
  });
  out.Prepend(s.data(), to);
  out.Finish();
}

// `s` with every occurrence of `sub` replaced by `with`, written to
// out[0, len) from front to back; the first kept.size() of the `total`
// occurrences are those remembered by the counting pass. Pieces of up to
// kBlock bytes are moved as one block (see kShort).
template <std::size_t kBlock>
void BuildForward(std::string_view s, std::string_view sub,
                  std::string_view with, const OccurrenceLog& kept,
                  std::size_t total, char* out, std::size_t len) {
  char* const out_end = out + len;
  const char* const s_end = s.data() + s.size();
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
}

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
// Returns the result and sets *count to the number of occurrences.
std::string ReplaceSameLength(std::string_view s, std::string_view sub,
                              std::string_view with, std::size_t* count) {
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
    std::size_t found = 0;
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
        found += got;
        if (got > 0) next = std::max(next, pos + batch[got - 1] + m);
      } while (got == kBatch);
      pos = next;
    }
    std::memcpy(out + copied, s.data() + copied, n - copied);
    *count = found;
  });
}

}  // namespace

namespace {

// ReplaceAllInto for one kind of caller: each gets its own copy of the
// loops, so that the in-place paths cost ReplaceAll nothing.
template <ReplaceFor kUse>
std::size_t ReplaceAllFor(std::string_view s, std::string_view sub,
                          std::string_view with, const char* routine,
                          std::string* result) {
  constexpr bool in_place = kUse == ReplaceFor::kInPlace;
  ArgLen(s, routine);
  ArgLen(sub, routine);
  ArgLen(with, routine);
  const auto none = [&] {
    if (!in_place) *result = std::string(s);
    return std::size_t{0};
  };
  if (sub.empty() || sub.size() > s.size()) return none();

  if (with.size() == sub.size()) {
    // The copy is made on the way: with no occurrence, it is the result.
    std::size_t count = 0;
    std::string out = ReplaceSameLength(s, sub, with, &count);
    if (count > 0 || !in_place) *result = std::move(out);
    return count;
  }
  if (sub.size() == 1 && with.empty()) {
    const std::size_t removed = CountByte(s.data(), s.size(), sub[0]);
    if (removed == 0) return none();
    *result = RemoveByte(s, sub[0], removed);
    return removed;
  }

  // Counting pass: it fixes the result's size, so the result is allocated
  // once; the first occurrences are remembered on the way, unless the
  // result is to be the only allocation.
  OccurrenceLog kept(in_place ? 0 : s.size() / sub.size());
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
  if (total == 0) return none();
  const std::uint64_t size =
      s.size() - total * sub.size() + std::uint64_t{total} * with.size();
  const std::size_t len = ResultLen(size, routine);
  if (len >= kStreamMin && total == kept.size()) {
    *result = MakeString(len, [&](char* out) {
      BuildBackward(
          s, sub, with, [&](auto f) { kept.ForEachBackward(f); }, out + len);
    });
    return total;
  }
  if (in_place && len >= kStreamMin &&
      total <= OccurrenceLog::kBlock * OccurrenceLog::kBlocks &&
      OverlapFree(sub)) {
    // Where ReplaceAll's log would hold them all: without a log, the
    // occurrences are found again, from the right.
    *result = MakeString(len, [&](char* out) {
      BuildBackward(
          s, sub, with,
          [&](auto f) {
            Scanner scan(s, sub, Scanner::Direction::kBackward);
            std::size_t batch[kBatch];
            std::size_t got = 0;
            do {
              got = scan.Next(batch, kBatch);
              for (std::size_t i = 0; i < got; ++i) f(batch[i]);
            } while (got == kBatch);
          },
          out + len);
    });
    return total;
  }
  // Pieces shorter than 8 bytes on average take the 16-byte block.
  const bool short_pieces = s.size() - total * sub.size() < 8 * total;
  *result = MakeString(len, [&](char* out) {
    if (short_pieces) {
      BuildForward<16>(s, sub, with, kept, total, out, len);
    } else {
      BuildForward<kShort>(s, sub, with, kept, total, out, len);
    }
  });
  return total;
}

}  // namespace

std::size_t ReplaceAllInto(std::string_view s, std::string_view sub,
                           std::string_view with, const char* routine,
                           ReplaceFor use, std::string* result) {
  return use == ReplaceFor::kInPlace ? ReplaceAllFor<ReplaceFor::kInPlace>(
                                           s, sub, with, routine, result)
                                     : ReplaceAllFor<ReplaceFor::kNewString>(
                                           s, sub, with, routine, result);
}

std::string ReplaceAll(std::string_view s, std::string_view sub,
                       std::string_view with, const char* routine) {
  std::string result;
  ReplaceAllFor<ReplaceFor::kNewString>(s, sub, with, routine, &result);
  return result;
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
