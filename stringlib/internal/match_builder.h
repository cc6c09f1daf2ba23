// SPDX-License-Identifier: MIT
// The builder of every result in which the matches of a scan are replaced:
// ReplaceAllStr and ReplaceAllInPlace (one pattern, on the exact engine),
// ReplaceAllStrNoCase and the many-pair ReplaceAllStr. The result is
// measured first, allocated once at its final size, and then written,
// from the front (ForwardWriter) or, for results far larger than the
// caches, from the back with streaming stores (BackwardWriter); a growing
// in-place result whose string has the room is written over the string's
// own bytes, from the back (GrowingWriter). The matches
// the measuring pass finds may be kept in an OccurrenceLog, or, for the
// in-place forms, in an OccurrenceChain through the argument's own bytes,
// so that the writing pass need not find them again.
//
// A scan hands its matches to the writers as calls Replace(offset, length,
// with): s[offset, offset + length) becomes `with`; matches come in order
// (from the left for ForwardWriter, from the right for BackwardWriter) and
// do not overlap.

#ifndef STRINGLIB_INTERNAL_MATCH_BUILDER_H_
#define STRINGLIB_INTERNAL_MATCH_BUILDER_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "stringlib/internal/kernels.h"
#include "stringlib/internal/offsets.h"
#include "stringlib/internal/routines.h"

namespace stringlib::internal {

// Matches remembered by a measuring pass, so that the writing pass need
// not search for them again: entries of type T (4-byte offsets, or an
// offset and the pattern that matched there) in at most kBlocks blocks of
// kBlock entries, allocated one at a time as they fill and never moved or
// copied, so a call holds at most kMaxBytes
// (512 KiB) beyond its arguments and its result. The first block is cut
// to the most matches the argument can hold, so a short argument
// allocates little; one of at most kLocal matches is kept in the log
// itself, so that a short argument's call allocates nothing for it. Past
// the last block, the measuring pass only counts, and the writing pass
// finds the rest again.
template <class T>
class BasicOccurrenceLog {
 public:
  static constexpr std::size_t kBlocks = 8;
  static constexpr std::size_t kBlock = (std::size_t{64} << 10) / sizeof(T);
  static constexpr std::size_t kMaxBytes = kBlock * kBlocks * sizeof(T);
  static_assert(kMaxBytes == std::size_t{512} * 1024);
  static constexpr std::size_t kLocal = 256;

  // `most`: no more offsets than this can be added. local_ is left
  // unfilled: Add writes each entry before ForEach reads it, and filling
  // its entries would cost a short call about what the allocation did.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
  explicit BasicOccurrenceLog(std::size_t most)
      : first_(std::min(most, kBlock)) {}
  BasicOccurrenceLog(const BasicOccurrenceLog&) = delete;
  BasicOccurrenceLog& operator=(const BasicOccurrenceLog&) = delete;

  // Remembers as many of at[0, n) as there is room for; returns how many.
  template <class Offset>
  std::size_t Add(const Offset* at, std::size_t n) {
    std::size_t added = 0;
    while (added < n && size_ < kBlock * kBlocks) {
      const std::size_t block = size_ / kBlock;
      const std::size_t offset = size_ % kBlock;
      // Only the first block is ever short, when no more can come.
      const std::size_t cap = block == 0 ? first_ : kBlock;
      if (offset == cap) break;
      if (offset == 0 && !InLog(block)) {
        blocks_[block].reset(new T[cap]);
      }
      const std::size_t take = std::min(n - added, cap - offset);
      T* const dst = Block(block) + offset;
      for (std::size_t i = 0; i < take; ++i) {
        dst[i] = static_cast<T>(at[added + i]);
      }
      added += take;
      size_ += take;
    }
    return added;
  }

  [[nodiscard]] std::size_t size() const { return size_; }

  // Calls f(entry) for every remembered entry, in order.
  template <class F>
  void ForEach(F f) const {
    for (std::size_t done = 0; done < size_; done += kBlock) {
      const T* const block = Block(done / kBlock);
      const std::size_t count = std::min(kBlock, size_ - done);
      for (std::size_t i = 0; i < count; ++i) f(block[i]);
    }
  }

  // The same, from the last one to the first.
  template <class F>
  void ForEachBackward(F f) const {
    for (std::size_t left = size_; left > 0;) {
      const std::size_t start = (left - 1) / kBlock * kBlock;
      const T* const block = Block(start / kBlock);
      for (std::size_t i = left - start; i > 0; --i) f(block[i - 1]);
      left = start;
    }
  }

 private:
  // True when block `b` is the one kept in the log itself.
  [[nodiscard]] bool InLog(std::size_t b) const {
    return b == 0 && first_ <= kLocal;
  }
  [[nodiscard]] T* Block(std::size_t b) {
    return InLog(b) ? local_.data() : blocks_[b].get();
  }
  [[nodiscard]] const T* Block(std::size_t b) const {
    return InLog(b) ? local_.data() : blocks_[b].get();
  }

  std::array<std::unique_ptr<T[]>, kBlocks> blocks_;
  std::array<T, kLocal> local_;
  std::size_t first_;
  std::size_t size_ = 0;
};

// The log of the one-pattern scans: offsets.
using OccurrenceLog = BasicOccurrenceLog<std::uint32_t>;

// The matches of a measuring pass for an in-place form, where the result
// is to be the one allocation, remembered in the argument's own bytes: the
// bytes of a match are known (they are `sub`), so until the result is
// built they can hold the distance to the match before it (a chain walked
// from the back) or after it (walked from the front), in min(Len(sub), 4)
// bytes. A distance too large for them
// is written as 0 and kept in a short list on the side; when that list is
// full the chain gives up and writes `sub` back. An argument holds no more
// than 2147483647 bytes, so 4 bytes hold any distance. The argument must
// not be read for anything but the scan that hands the matches over, in
// scan order, until the chain is walked or written back; the scan itself
// never reads a match's bytes again once it has handed it over.
class OccurrenceChain {
 public:
  OccurrenceChain(char* base, std::string_view sub, bool backward)
      : base_(base),
        sub_(sub),
        width_(std::min<std::size_t>(sub.size(), 4)),
        backward_(backward) {}

  [[nodiscard]] bool backward() const { return backward_; }

  // Chains at[0, n), the next occurrences in scan order. Returns false,
  // with every byte written back, when the chain gives up.
  bool Add(const std::size_t* at, std::size_t n) {
    switch (width_) {
      case 1:
        return AddAs<1>(at, n);
      case 2:
        return AddAs<2>(at, n);
      case 3:
        return AddAs<3>(at, n);
      default:
        return AddAs<4>(at, n);
    }
  }

  // Calls f(offset) for every occurrence, from the first to the last
  // (a forward chain) or from the last to the first (a backward one).
  // f may write over the bytes of the occurrence it is given (and, from
  // the back, over any byte above it).
  template <class F>
  void Walk(F f) const {
    switch (width_) {
      case 1:
        return WalkAs<1>(f);
      case 2:
        return WalkAs<2>(f);
      case 3:
        return WalkAs<3>(f);
      default:
        return WalkAs<4>(f);
    }
  }

  [[nodiscard]] std::size_t size() const { return size_; }

  // The argument's bytes now lie at `base` (a copy of them, chain and all).
  void Rebase(char* base) { base_ = base; }

  // Walk() under OccurrenceLog's name, for a forward chain.
  template <class F>
  void ForEach(F f) const {
    Walk(f);
  }

  // Writes `sub` back over every occurrence.
  void Restore() {
    Walk([&](std::size_t at) { Put(base_ + at, sub_); });
    size_ = 0;
    wide_count_ = 0;
  }

 private:
  static constexpr std::size_t kWide = 64;

  // The low kWidth bytes of v at p; and back.
  template <std::size_t kWidth>
  static void Store(char* p, std::size_t v) {
    if constexpr (kWidth == 1) {
      *p = static_cast<char>(v);
    } else if constexpr (kWidth == 2 || kWidth == 3) {
      const auto low = static_cast<std::uint16_t>(v);
      std::memcpy(p, &low, 2);
      if constexpr (kWidth == 3) p[2] = static_cast<char>(v >> 16);
    } else {
      const auto all = static_cast<std::uint32_t>(v);
      std::memcpy(p, &all, 4);
    }
  }
  template <std::size_t kWidth>
  static std::size_t Load(const char* p) {
    if constexpr (kWidth == 1) {
      return static_cast<unsigned char>(*p);
    } else if constexpr (kWidth == 2 || kWidth == 3) {
      std::uint16_t low = 0;
      std::memcpy(&low, p, 2);
      if constexpr (kWidth == 3) {
        return low | std::size_t{static_cast<unsigned char>(p[2])} << 16;
      }
      return low;
    } else {
      std::uint32_t all = 0;
      std::memcpy(&all, p, 4);
      return all;
    }
  }

  template <std::size_t kWidth>
  bool AddAs(const std::size_t* at, std::size_t n) {
    if (n == 0) return true;
    std::size_t k = 0;
    if (size_ == 0) {
      first_ = last_ = at[0];
      size_ = k = 1;
    }
    constexpr std::size_t kFits =
        kWidth < 4 ? std::size_t{1} << (8 * kWidth) : kNone;
    // Locals: the stores through char* would make members reload.
    char* const base = base_;
    const bool backward = backward_;
    std::size_t last = last_;
    std::size_t size = size_;
    for (; k < n; ++k) {
      const std::size_t gap = at[k] - last;
      std::size_t stored = gap;
      if (gap >= kFits) {
        if (wide_count_ == kWide) {
          last_ = last;
          size_ = size;
          Restore();
          return false;
        }
        wide_[wide_count_++] = static_cast<std::uint32_t>(gap);
        stored = 0;
      }
      // From the back, the next occurrence holds the way to the last one;
      // from the front, the last holds the way to the next.
      Store<kWidth>(base + (backward ? at[k] : last), stored);
      last = at[k];
      ++size;
    }
    last_ = last;
    size_ = size;
    return true;
  }

  template <std::size_t kWidth, class F>
  void WalkAs(F f) const {
    const char* const base = base_;
    const std::uint32_t* const wide = wide_.data();
    std::size_t left = size_;
    if (left == 0) return;
    if (backward_) {
      std::size_t at = last_;
      std::size_t next_wide = wide_count_;
      for (; left > 1; --left) {
        // The way on is read before f, which may write over it.
        std::size_t gap = Load<kWidth>(base + at);
        if (gap == 0) gap = wide[--next_wide];
        f(at);
        at -= gap;
      }
      f(at);
    } else {
      std::size_t at = first_;
      std::size_t next_wide = 0;
      for (; left > 1; --left) {
        std::size_t gap = Load<kWidth>(base + at);
        if (gap == 0) gap = wide[next_wide++];
        f(at);
        at += gap;
      }
      f(at);
    }
  }

  char* base_;
  std::string_view sub_;
  std::size_t width_;
  bool backward_;
  std::size_t first_ = 0;
  std::size_t last_ = 0;
  std::size_t size_ = 0;
  std::array<std::uint32_t, kWide> wide_{};
  std::size_t wide_count_ = 0;
};

// Pieces of up to kShort bytes whose source has room around them are
// moved as one fixed block of kShort bytes: the bytes written beyond the
// piece are garbage that the next piece overwrites. This keeps dense
// matches free of calls and of branches on the piece's length. Results
// built from the front choose between blocks of 16 and 32 bytes by the
// pieces' average length: 32 keeps pieces of 17 to 32 bytes off the
// branches too, 16 writes less where most pieces are shorter.
constexpr std::size_t kShort = 32;

// Results of at least this size are best built by BackwardWriter: well
// beyond what the caches hold, so that caching their lines would only cost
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

// Writes `s` with its matches replaced to the result that ends at
// `out_end`, from back to front: Replace(offset, length, with) for every
// match, from the last to the first, then Finish(). With kPaddedWith, a
// `with` of up to kShort bytes has the kShort bytes that end where it ends
// readable. Best run after the measuring pass, which leaves the end of `s`
// in the cache: it keeps the result out of the cache, and the part of `s`
// read last by that pass is read first, before it is evicted.
template <bool kPaddedWith>
class BackwardWriter {
 public:
  BackwardWriter(std::string_view s, char* out_end)
      : out_(out_end), s_(s), to_(s.size()) {}

  [[gnu::always_inline]] void Replace(std::size_t at, std::size_t length,
                                      std::string_view with) {
    const std::size_t from = at + length;
    const std::size_t gap = to_ - from;
    if (gap <= kShort && to_ >= kShort) {
      out_.PrependShort(s_.data() + from, gap);
    } else {
      out_.Prepend(s_.data() + from, gap);
    }
    if (kPaddedWith && with.size() <= kShort) {
      out_.PrependShort(with.data(), with.size());
    } else {
      out_.Prepend(with.data(), with.size());
    }
    to_ = at;
  }

  void Finish() {
    out_.Prepend(s_.data(), to_);
    out_.Finish();
  }

 private:
  StreamingOut out_;
  std::string_view s_;
  std::size_t to_;  // s[to_, s.size()) is written
};

// Writes `s` with its matches replaced to out[0, len) from back to front
// with ordinary stores, for a result at least as long as `s`; `out` may be
// s's own buffer (out == s.data(), with room for the result there).
// Replace(offset, length, with) for every match, from the last to the
// first, each `with` at least `length` bytes and outside out[0, len), then
// Finish(). The result's piece for a match and for the text after it lies
// at or above the match, so nothing below the match being replaced is
// written: in place, the bytes before it, and whatever they hold, may
// still be read. Short pieces are moved as fixed blocks of kShort bytes
// (see kShort) where the block stays clear of those bytes; with
// kPaddedWith, a `with` of up to kShort bytes has the kShort bytes that end
// where it ends readable.
template <bool kPaddedWith>
class GrowingWriter {
 public:
  GrowingWriter(std::string_view s, char* out, std::size_t len)
      : src_(s.data()), out_begin_(out), out_(out + len), to_(s.size()) {}

  [[gnu::always_inline]] void Replace(std::size_t at, std::size_t length,
                                      std::string_view with) {
    const std::size_t from = at + length;
    const std::size_t gap = to_ - from;
    // A block that ends at out_ may start no lower than out_begin_ + at.
    const std::ptrdiff_t clear = out_ - (out_begin_ + at);
    if (gap <= kShort && to_ >= kShort && clear >= std::ptrdiff_t{kShort}) {
      // Both loads, then the stores: in place, the source may overlap the
      // block.
      static_assert(kShort == 32);
      char low[16];
      char high[16];
      std::memcpy(low, src_ + to_ - 32, 16);
      std::memcpy(high, src_ + to_ - 16, 16);
      std::memcpy(out_ - 32, low, 16);
      std::memcpy(out_ - 16, high, 16);
    } else {
      std::memmove(out_ - gap, src_ + from, gap);
    }
    out_ -= gap;
    if (kPaddedWith && with.size() <= kShort &&
        clear - static_cast<std::ptrdiff_t>(gap) >= std::ptrdiff_t{kShort}) {
      std::memcpy(out_ - kShort, with.data() + with.size() - kShort, kShort);
    } else {
      std::memcpy(out_ - with.size(), with.data(), with.size());
    }
    out_ -= with.size();
    to_ = at;
  }

  // Copies the text before the first match (in place it is already there).
  void Finish() {
    if (out_begin_ != src_) std::memcpy(out_begin_, src_, to_);
  }

 private:
  const char* src_;
  char* out_begin_;
  char* out_;       // out_begin_[0, out_) is still to be written
  std::size_t to_;  // the bytes of `s` from to_ on are written
};

// Writes `s` with its matches replaced to out[0, len) from front to back:
// Replace(offset, length, with) for every match, from the left, then
// Finish(). Pieces of up to kBlock bytes are moved as one block (see
// kShort); with kPaddedWith, a `with` of up to kBlock bytes has kBlock
// readable bytes from its start.
template <std::size_t kBlock, bool kPaddedWith>
class ForwardWriter {
 public:
  ForwardWriter(std::string_view s, char* out, std::size_t len)
      : s_(s), out_(out), out_end_(out + len) {}

  [[gnu::always_inline]] void Replace(std::size_t at, std::size_t length,
                                      std::string_view with) {
    const char* src = s_.data() + from_;
    const std::size_t gap = at - from_;
    if (gap <= kBlock &&
        s_.data() + s_.size() - src >= std::ptrdiff_t{kBlock} &&
        out_end_ - out_ >= std::ptrdiff_t{kBlock}) {
      std::memcpy(out_, src, kBlock);
      out_ += gap;
    } else {
      out_ = PutBytes(out_, src, gap);
    }
    if (kPaddedWith && with.size() <= kBlock &&
        out_end_ - out_ >= std::ptrdiff_t{kBlock}) {
      std::memcpy(out_, with.data(), kBlock);
      out_ += with.size();
    } else {
      out_ = Put(out_, with);
    }
    from_ = at + length;
  }

  // Where the last match ended: the scan for any further ones resumes
  // here.
  [[nodiscard]] std::size_t resume() const { return from_; }

  void Finish() { Put(out_, Piece(s_, from_, s_.size() - from_)); }

 private:
  std::string_view s_;
  char* out_;
  char* const out_end_;
  std::size_t from_ = 0;  // the first byte of `s` not yet copied
};

// Writes `s` with its matches replaced to out[0, len) from the front,
// each(writer) calling writer.Replace for every match; picks the block
// size by the pieces' average length: `kept` is the total length of the
// text kept between matches, `matches` their number.
template <class Each>
void WriteForward(std::string_view s, Each each, std::size_t kept,
                  std::size_t matches, char* out, std::size_t len) {
  // Pieces shorter than 8 bytes on average take the 16-byte block.
  if (kept < 8 * matches) {
    ForwardWriter<16, false> writer(s, out, len);
    each(writer);
    writer.Finish();
  } else {
    ForwardWriter<kShort, false> writer(s, out, len);
    each(writer);
    writer.Finish();
  }
}

// `s` with the matches of a scan replaced. `for_each_match(f)` calls
// f(offset, length, with) for every match of the scan, from the left and
// without overlap; it is called twice, to measure and to write, and must
// give the same matches both times. `s` itself when there is no match.
// Throws std::length_error naming `routine` before allocating when the
// result would pass the 32-bit limit.
template <class ForEachMatch>
std::string BuildReplaced(std::string_view s, ForEachMatch for_each_match,
                          const char* routine) {
  std::uint64_t size = s.size();
  std::size_t matches = 0;
  std::size_t replaced = 0;
  for_each_match([&](std::size_t, std::size_t length, std::string_view with) {
    size = size + with.size() - length;
    replaced += length;
    ++matches;
  });
  if (matches == 0) return std::string(s);
  return MakeString(ResultLen(size, routine), [&](char* out) {
    WriteForward(
        s,
        [&](auto& writer) {
          for_each_match(
              [&](std::size_t at, std::size_t length, std::string_view with) {
                writer.Replace(at, length, with);
              });
        },
        s.size() - replaced, matches, out, static_cast<std::size_t>(size));
  });
}

// One match as BuildKept's callers describe it: s[at, at + length)
// becomes `with`.
struct KeptMatch {
  std::size_t at;
  std::size_t length;
  std::string_view with;
};

// `s` with the matches of a scan replaced, each match found once:
// fill(from, out, cap) writes to out[0, cap) the next matches, from the
// left, starting where the previous call's last one ended (from 0 at
// first), and returns how many; fewer than cap means that the end of `s`
// came first. describe(m) gives a match's KeptMatch. The measuring pass
// keeps the matches (the first kKeptBatch on the stack, the rest in a
// BasicOccurrenceLog<Match>), and the writing pass replays them, scanning
// again only from the end of the last match the log could hold. Besides
// the result it allocates nothing below kKeptBatch matches and at most
// 512 KiB in all. `s` itself when there is no match. Throws
// std::length_error naming `routine` before allocating when the result
// would pass the 32-bit limit.
inline constexpr std::size_t kKeptBatch = 256;

template <class Match, class Fill, class Describe>
std::string BuildKept(std::string_view s, Fill fill, Describe describe,
                      const char* routine) {
  Match batch[kKeptBatch];
  // In 64 bits: on a 32-bit target a result past 4 GiB must still be
  // measured to be refused.
  std::uint64_t size = s.size();
  std::size_t matches = 0;
  std::size_t replaced = 0;
  const auto measure = [&](std::size_t got) {
    for (std::size_t i = 0; i < got; ++i) {
      const KeptMatch m = describe(batch[i]);
      size = size - m.length + m.with.size();
      replaced += m.length;
    }
    matches += got;
  };
  const auto end_of = [&](const Match& last) {
    const KeptMatch m = describe(last);
    return m.at + m.length;
  };
  std::size_t got = fill(std::size_t{0}, batch, kKeptBatch);
  if (got == 0) return std::string(s);
  measure(got);
  if (got < kKeptBatch) {
    const std::size_t len = ResultLen(size, routine);
    return MakeString(len, [&](char* out) {
      WriteForward(
          s,
          [&](auto& writer) {
            for (std::size_t i = 0; i < got; ++i) {
              const KeptMatch m = describe(batch[i]);
              writer.Replace(m.at, m.length, m.with);
            }
          },
          s.size() - replaced, matches, out, len);
    });
  }
  BasicOccurrenceLog<Match> kept(s.size());
  bool all_kept = true;
  for (;;) {
    if (all_kept && kept.Add(batch, got) < got) all_kept = false;
    if (got < kKeptBatch) break;
    got = fill(end_of(batch[got - 1]), batch, kKeptBatch);
    measure(got);
  }
  const std::size_t len = ResultLen(size, routine);
  // From the front even for the largest results: the result's last part
  // is then still in the cache for the caller, which measured faster than
  // streaming it from the back.
  return MakeString(len, [&](char* out) {
    WriteForward(
        s,
        [&](auto& writer) {
          const auto put = [&](const Match& match) {
            const KeptMatch m = describe(match);
            writer.Replace(m.at, m.length, m.with);
          };
          kept.ForEach(put);
          if (all_kept) return;
          for (std::size_t from = writer.resume();;) {
            const std::size_t more = fill(from, batch, kKeptBatch);
            for (std::size_t i = 0; i < more; ++i) put(batch[i]);
            if (more < kKeptBatch) return;
            from = end_of(batch[more - 1]);
          }
        },
        s.size() - replaced, matches, out, len);
  });
}

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_MATCH_BUILDER_H_
