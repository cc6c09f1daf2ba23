// SPDX-License-Identifier: MIT
// The scanning step behind the one-pass ranges Tokens() and Positions().
//
// Patterns of two or more bytes go through the engine's Scanner. A
// one-byte pattern, such as the delimiter of CSV text, has no adversarial
// case, and what costs there is handing out dense occurrences one by one:
// it goes to the engine's ByteOffsets, whose kernel turns each vector's
// compare mask into offsets with a fixed number of stores.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "stringlib/internal/byte_sets.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/stringlib.h"

namespace stringlib::internal {
namespace {

// The scan of the last batch of occurrences fetched on a thread (see
// FindOccurrences), and which call would resume it.
struct LastScan {
  // The walk it belongs to and the `from` of the call that resumes it
  // (kNone when no call does).
  std::uint64_t walk = 0;
  std::size_t next = kNone;
  std::optional<Scanner> scan;
};

LastScan& LastScanOfThisThread() {
  static thread_local LastScan last;
  return last;
}

// A number no other walk has: the walks of all threads draw from one
// counter, which 64 bits keep from wrapping.
std::uint64_t NewWalk() {
  static std::atomic<std::uint64_t> walks{0};
  return walks.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Up to `cap` occurrences from `scan` into `out`; returns how many.
std::size_t Take(Scanner& scan, std::uint32_t* out, std::size_t cap) {
  constexpr std::size_t kChunk = 64;
  std::size_t at[kChunk];
  std::size_t total = 0;
  while (total < cap) {
    const std::size_t want = std::min(cap - total, kChunk);
    const std::size_t got = scan.Next(at, want);
    // Offsets fit 32 bits: the ranges refuse strings beyond 2147483647
    // bytes.
    for (std::size_t i = 0; i < got; ++i) {
      out[total + i] = static_cast<std::uint32_t>(at[i]);
    }
    total += got;
    if (got < want) break;
  }
  return total;
}

// Whether the call needs the engine's scanner; if not, `found` is the
// answer: nothing, or what the one-byte kernel wrote to `out`.
bool NeedsScanner(std::string_view hay, std::string_view needle,
                  std::size_t from, std::uint32_t* out, std::size_t cap,
                  std::size_t& found) {
  found = 0;
  if (needle.empty() || cap == 0 || from > hay.size() ||
      needle.size() > hay.size() - from) {
    return false;
  }
  if (needle.size() > 1) return true;
  found = FindByteOffsets(hay, needle[0], from, out, cap);
  return false;
}

}  // namespace

std::size_t FindByteOffsets(std::string_view hay, char c, std::size_t from,
                            std::uint32_t* out, std::size_t cap) {
  if (from > hay.size()) return 0;
  return ByteOffsets(hay.data(), hay.size(), c, from, out, cap);
}

namespace {

// A fresh scanner over `hay`, at offset `from`.
void StartAt(std::optional<Scanner>& scan, std::string_view hay,
             std::string_view needle, std::size_t from) {
  scan.emplace(hay, needle, Scanner::Direction::kForward);
  scan->SkipTo(from);
  if (from > 0) scan->CrossNot();
}

}  // namespace

// For longer patterns a call either resumes the scan of the call before
// it in the same walk (see below) or starts a fresh scanner, so the
// engine's allowance for vain verifications (a few times the pattern's
// length plus a constant, on top of twice the bytes scanned) is granted at
// most once per call. A call that returns a full batch has scanned at
// least `cap` whole occurrences, so that allowance adds at most a constant
// per byte when `cap` is the ranges' batch of 64: the total stays linear
// in the string, whatever the pattern.
std::size_t FindOccurrences(std::string_view hay, std::string_view needle,
                            std::size_t from, std::uint32_t* out,
                            std::size_t cap, std::uint64_t& walk) {
  std::size_t found = 0;
  if (!NeedsScanner(hay, needle, from, out, cap, found)) return found;
  // A range asks for its occurrences batch by batch, each batch from just
  // after the last one it got. The scan of the last batch on this thread is
  // kept, and resumed when the next call of the same walk asks for exactly
  // that, so that a walk's batches make one scan, with the filter bytes it
  // has learned, instead of one each. The walk's number, not the addresses
  // of the strings, decides: a buffer reused for new bytes and a new
  // pattern gets a new walk and a scan of its own.
  if (walk == 0) walk = NewWalk();
  LastScan& last = LastScanOfThisThread();
  const bool resumes = last.scan.has_value() && last.walk == walk &&
                       last.next == from && last.scan->Scans(hay, needle);
  if (!resumes) StartAt(last.scan, hay, needle, from);
  last.walk = walk;
  last.next = kNone;
  const std::size_t total = Take(*last.scan, out, cap);
  // A full batch is followed by a call for the rest.
  if (total == cap) last.next = std::size_t{out[total - 1]} + needle.size();
  return total;
}

std::size_t FindOccurrences(std::string_view hay, std::string_view needle,
                            std::size_t from, std::uint32_t* out,
                            std::size_t cap) {
  std::size_t found = 0;
  if (!NeedsScanner(hay, needle, from, out, cap, found)) return found;
  std::optional<Scanner> scan;
  StartAt(scan, hay, needle, from);
  return Take(*scan, out, cap);
}

// From the right, a walk's calls resume one backward scan in the same way:
// the scanner's cursor counts the starts it has passed from the last
// possible start, so the part hay[0, end) still to search begins at cursor
// Len(hay) - end.
std::size_t FindOccurrencesBack(std::string_view hay, std::string_view needle,
                                std::size_t end, std::uint32_t* out,
                                std::size_t cap, std::uint64_t& walk) {
  if (needle.empty() || cap == 0 || end > hay.size() || needle.size() > end) {
    return 0;
  }
  if (needle.size() == 1) {
    std::size_t got = 0;
    while (got < cap) {
      const std::size_t at = NthByteBack(hay.data(), end, needle[0], 1);
      if (at == kNone) break;
      out[got++] = static_cast<std::uint32_t>(at);
      end = at;
    }
    return got;
  }
  if (walk == 0) walk = NewWalk();
  LastScan& last = LastScanOfThisThread();
  const bool resumes = last.scan.has_value() && last.walk == walk &&
                       last.next == end && last.scan->Scans(hay, needle);
  if (!resumes) {
    last.scan.emplace(hay, needle, Scanner::Direction::kBackward);
    last.scan->SkipTo(hay.size() - end);
    if (end < hay.size()) last.scan->CrossNot();
  }
  last.walk = walk;
  last.next = kNone;
  const std::size_t total = Take(*last.scan, out, cap);
  if (total == cap) last.next = std::size_t{out[total - 1]};
  return total;
}

std::size_t FindCharOffsets(std::string_view hay, std::string_view chars,
                            std::size_t from, std::uint32_t* out,
                            std::size_t cap) {
  if (chars.empty() || cap == 0 || from >= hay.size()) return 0;
  return OffsetsInSet(hay.data(), hay.size(), MakeCharSet(chars), from, out,
                      cap);
}

}  // namespace stringlib::internal
