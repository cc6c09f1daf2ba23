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
#include "stringlib/internal/match_builder.h"
#include "stringlib/internal/routines.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/stringlib.h"

namespace stringlib {
namespace internal {
namespace {

constexpr std::size_t kBatch = kOccurrenceBatch;
constexpr std::size_t kLogMax = OccurrenceLog::kBlock * OccurrenceLog::kBlocks;
// The growing in-place form chains its occurrences through the string's
// bytes where they lie this far apart on average, or further.
constexpr std::size_t kChainGapMin = 256;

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

// `s` with every occurrence of `sub` replaced by `with`, written from back
// to front by a Writer (BackwardWriter<true> or GrowingWriter<true>) made
// from `args`; each_back(f) calls f(offset) for every occurrence, from the
// last to the first.
template <class Writer, class EachBack, class... Args>
void BuildBackward(std::string_view sub, std::string_view with,
                   EachBack each_back, const Args&... args) {
  Writer writer(args...);
  // A short `with` is moved as one block that ends where it ends.
  char with_block[kShort] = {};
  std::string_view moved = with;
  if (with.size() <= kShort) {
    char* const start = with_block + kShort - with.size();
    std::copy_n(with.data(), with.size(), start);
    moved = std::string_view(start, with.size());
  }
  each_back([&](std::size_t at) { writer.Replace(at, sub.size(), moved); });
  writer.Finish();
}

// `s` with every occurrence of `sub` replaced by `with`, written from
// front to back by `writer`; the first kept.size() of the `total`
// occurrences are those remembered by the counting pass (`kept` is an
// OccurrenceLog or a forward OccurrenceChain); the rest are found again.
template <std::size_t kBlock, class Kept>
void BuildForward(std::string_view s, std::string_view sub,
                  std::string_view with, const Kept& kept, std::size_t total,
                  ForwardWriter<kBlock, true> writer) {
  // A short `with` is moved as one block from its start.
  char with_block[kBlock] = {};
  std::copy_n(with.data(), std::min(with.size(), kBlock), with_block);
  const std::string_view moved =
      with.size() <= kBlock ? std::string_view(with_block, with.size()) : with;
  const auto emit = [&](std::size_t at) {
    writer.Replace(at, sub.size(), moved);
  };
  kept.ForEach(emit);
  if (total > kept.size()) ForEachOccurrence(s, sub, writer.resume(), emit);
  writer.Finish();
}

// The same into the `len` bytes at `out`, with the block that suits the
// pieces: pieces shorter than 8 bytes on average take the 16-byte block.
template <class Kept>
void BuildForward(std::string_view s, std::string_view sub,
                  std::string_view with, const Kept& kept, std::size_t total,
                  char* out, std::size_t len) {
  if (s.size() - total * sub.size() < 8 * total) {
    BuildForward<16>(s, sub, with, kept, total,
                     ForwardWriter<16, true>(s, out, len));
  } else {
    BuildForward<kShort>(s, sub, with, kept, total,
                         ForwardWriter<kShort, true>(s, out, len));
  }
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
      CopyLong(out + copied, s.data() + copied, view_end - copied);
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
    CopyLong(out + copied, s.data() + copied, n - copied);
    *count = found;
  });
}

}  // namespace

namespace {

// The counting pass over `s` from `from` on, with `total` occurrences found
// before it: hands the occurrences, in batches of kBatch (the last one
// shorter), to keep(batch, got) while it returns true, and then only
// counts. Returns the total.
template <class Keep>
[[gnu::always_inline]] inline std::size_t CountKeeping(std::string_view s,
                                                       std::string_view sub,
                                                       std::size_t from,
                                                       std::size_t total,
                                                       Keep keep) {
  Scanner scan(s, sub, Scanner::Direction::kForward);
  scan.SkipTo(from);
  std::size_t batch[kBatch];
  std::size_t got = 0;
  do {
    got = scan.Next(batch, kBatch);
    total += got;
    if (!keep(batch, got)) {
      total += scan.CountRest();
      break;
    }
  } while (got == kBatch);
  return total;
}

// The result of an in-place form whose counting pass kept no occurrence,
// `total` of them, in `len` bytes: they are found again while it is built,
// from the right where ReplaceAll would build from the right from its log
// (a needle that cannot overlap itself), else from the left.
std::string BuildSearchingAgain(std::string_view s, std::string_view sub,
                                std::string_view with, std::size_t total,
                                std::size_t len) {
  return MakeString(len, [&](char* out) {
    if (len >= kStreamMin && total <= kLogMax && OverlapFree(sub)) {
      BuildBackward<BackwardWriter<true>>(
          sub, with,
          [&](auto f) {
            Scanner scan(s, sub, Scanner::Direction::kBackward);
            std::size_t batch[kBatch];
            std::size_t got = 0;
            do {
              got = scan.Next(batch, kBatch);
              for (std::size_t i = 0; i < got; ++i) f(batch[i]);
            } while (got == kBatch);
          },
          s, out + len);
    } else {
      const OccurrenceLog none(0);
      BuildForward(s, sub, with, none, total, out, len);
    }
  });
}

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
  // once; the occurrences are remembered on the way in the log (beyond its
  // arguments and its result a call holds at most the log's 512 KiB on the
  // heap), except where the result is to be the only allocation.
  OccurrenceLog kept(in_place ? 0 : s.size() / sub.size());
  std::size_t total = 0;
  std::size_t scan_from = 0;  // where the scan goes on, if it must
  bool counted = false;
  if (sub.size() == 1) {
    // The first occurrences of one byte come from the offsets kernel, with
    // no Scanner to set up: on a line, that is all of them.
    std::uint32_t first[kBatch];
    const std::size_t got =
        ByteOffsets(s.data(), s.size(), sub[0], 0, first, kBatch);
    total = got;
    const bool all_kept = kept.Add(first, got) == got;
    counted = got < kBatch;
    if (!counted) {
      scan_from = first[got - 1] + std::size_t{1};
      if (!all_kept) {
        total += CountByte(s.data() + scan_from, s.size() - scan_from, sub[0]);
        counted = true;
      }
    }
  }
  if (!counted) {
    total = CountKeeping(s, sub, scan_from, total,
                         [&](const std::size_t* batch, std::size_t got) {
                           return kept.Add(batch, got) == got;
                         });
  }
  if (total == 0) return none();
  const std::uint64_t size =
      s.size() - total * sub.size() + std::uint64_t{total} * with.size();
  const std::size_t len = ResultLen(size, routine);
  if constexpr (in_place) {
    *result = BuildSearchingAgain(s, sub, with, total, len);
    return total;
  }
  if (len >= kStreamMin && total == kept.size()) {
    *result = MakeString(len, [&](char* out) {
      BuildBackward<BackwardWriter<true>>(
          sub, with, [&](auto f) { kept.ForEachBackward(f); }, s, out + len);
    });
    return total;
  }
  *result = MakeString(len, [&](char* out) {
    BuildForward(s, sub, with, kept, total, out, len);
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

std::size_t ReplaceAllOver(std::string& s, std::string_view sub,
                           std::string_view with, const char* routine) {
  const std::string_view view(s);
  ArgLen(view, routine);
  ArgLen(sub, routine);
  ArgLen(with, routine);
  if (sub.empty() || sub.size() > view.size()) return 0;
  // Where the buffer may hold the result, it is built there from the back;
  // else in a new buffer, from the back for a large result as ReplaceAll
  // builds it, from the front for a smaller one. The chain runs the way the
  // result is built.
  const std::size_t room = s.capacity();
  const bool backward = room > view.size() || view.size() >= kStreamMin;
  OccurrenceChain chain(s.data(), sub, backward);
  bool chained = true;
  const std::size_t total = CountKeeping(
      view, sub, 0, 0, [&](const std::size_t* batch, std::size_t got) {
        // The first batch decides: occurrences close together are found
        // again while the result is built, which costs less than chaining
        // them, even over the string's own bytes.
        if (chain.size() == 0 && got == kBatch &&
            batch[got - 1] - batch[0] < kChainGapMin * (kBatch - 1)) {
          chained = false;
          return false;
        }
        chained = chain.Add(batch, got);
        return chained;
      });
  if (total == 0) return 0;
  // The string's bytes are put back if the result cannot be made.
  struct Unchain {
    OccurrenceChain* chain;
    ~Unchain() {
      if (chain != nullptr) chain->Restore();
    }
  } unchain{chained ? &chain : nullptr};
  const std::uint64_t size =
      view.size() - total * sub.size() + std::uint64_t{total} * with.size();
  const std::size_t len = ResultLen(size, routine);
  const auto walk = [&](auto f) { chain.Walk(f); };
  if (chained && backward && len <= room) {
    ResizeWithin(s, len, [&](char* p) {
      chain.Rebase(p);
      BuildBackward<GrowingWriter<true>>(
          sub, with, walk, std::string_view(p, view.size()), p, len);
    });
    unchain.chain = nullptr;
    return total;
  }
  std::string result;
  if (!chained) {
    result = BuildSearchingAgain(view, sub, with, total, len);
  } else {
    result = MakeString(len, [&](char* out) {
      if (!backward) {
        BuildForward(view, sub, with, chain, total, out, len);
      } else if (len >= kStreamMin) {
        BuildBackward<BackwardWriter<true>>(sub, with, walk, view, out + len);
      } else {
        BuildBackward<GrowingWriter<true>>(sub, with, walk, view, out, len);
      }
    });
  }
  unchain.chain = nullptr;
  s.swap(result);
  return total;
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
