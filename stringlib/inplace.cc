// SPDX-License-Identifier: MIT
// In-place forms: ReplaceAllInPlace, StripAllInPlace, TrimLeftInPlace,
// TrimRightInPlace, ConvToUpperInPlace, ConvToLowerInPlace (over a range
// or the whole string). Each rewrites the caller's string to exactly what
// the pure routine returns.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "stringlib/internal/routines.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/stringlib.h"

namespace stringlib {
namespace {

using internal::ArgLen;
using internal::Scanner;

constexpr std::size_t kBatch = 256;

// True when `v` views at least one byte of `s`.
bool Overlaps(const std::string& s, std::string_view v) {
  if (v.empty() || s.empty()) return false;
  const std::less<> before;
  const char* const b = s.data();
  const char* const e = b + s.size();
  return before(v.data(), e) && before(b, v.data() + v.size());
}

// Calls emit(offset) for every occurrence of `sub` in `s` from the left,
// in order; returns how many there were.
template <class Emit>
std::size_t ForEachOccurrence(std::string_view s, std::string_view sub,
                              Emit emit) {
  Scanner scan(s, sub, Scanner::Direction::kForward);
  std::size_t batch[kBatch];
  std::size_t total = 0;
  std::size_t got = 0;
  do {
    got = scan.Next(batch, kBatch);
    for (std::size_t i = 0; i < got; ++i) emit(batch[i]);
    total += got;
  } while (got == kBatch);
  return total;
}

// Moves n bytes to a lower address (dst <= src) within one buffer. Short
// moves load everything before they store (internal::PutBytes does so for
// up to 32 bytes), so an overlap cannot corrupt them.
char* MoveDown(char* dst, const char* src, std::size_t n) {
  if (n > 32) {
    std::memmove(dst, src, n);
    return dst + n;
  }
  return internal::PutBytes(dst, src, n);
}

// Replacement that does not grow `s` (with.size() <= sub.size()), done in
// s's own buffer in one pass. The scanner reads the buffer ahead of the
// writes: after an occurrence at `at` has been dealt with, every byte
// written lies before at + sub.size(), where the scanner resumes, and the
// bytes from there on are still the original ones. `sub` and `with` must
// not view `s`.
std::size_t ReplaceWithin(std::string& s, std::string_view sub,
                          std::string_view with) {
  char* const base = s.data();
  const std::string_view hay(base, s.size());
  const std::size_t m = sub.size();
  if (with.size() == m) {
    return ForEachOccurrence(
        hay, sub, [&](std::size_t at) { internal::Put(base + at, with); });
  }
  char* out = base;
  std::size_t from = 0;  // the first byte not yet moved into place
  const std::size_t count = ForEachOccurrence(hay, sub, [&](std::size_t at) {
    const std::size_t gap = at - from;
    if (out != base + from) {
      out = MoveDown(out, base + from, gap);
    } else {
      out += gap;  // nothing removed yet: the bytes are in place
    }
    out = internal::Put(out, with);
    from = at + m;
  });
  if (count > 0) {
    out = MoveDown(out, base + from, s.size() - from);
    s.resize(static_cast<std::size_t>(out - base));
  }
  return count;
}

// Replacement into a new buffer of the result's size (one allocation),
// which then takes the place of s's: for a growing result, or when `sub`
// or `with` view bytes of `s`. Throws before anything changes when the
// result would pass the 32-bit limit.
std::size_t ReplaceIntoNew(std::string& s, std::string_view sub,
                           std::string_view with, const char* routine) {
  const std::string_view src = s;
  const std::size_t count = internal::CountOccurrences(src, sub);
  if (count == 0) return 0;
  const std::uint64_t size =
      src.size() - count * sub.size() + std::uint64_t{count} * with.size();
  const std::size_t len = internal::ResultLen(size, routine);
  std::string result = internal::MakeString(len, [&](char* out) {
    std::size_t from = 0;
    ForEachOccurrence(src, sub, [&](std::size_t at) {
      out = internal::Put(out, internal::Piece(src, from, at - from));
      out = internal::Put(out, with);
      from = at + sub.size();
    });
    internal::Put(out, internal::Piece(src, from, src.size() - from));
  });
  s.swap(result);
  return count;
}

std::int32_t ReplaceAllIn(std::string& s, std::string_view sub,
                          std::string_view with, const char* routine) {
  ArgLen(s, routine);
  ArgLen(sub, routine);
  ArgLen(with, routine);
  if (sub.empty() || sub.size() > s.size()) return 0;
  const bool aliased = Overlaps(s, sub) || Overlaps(s, with);
  const std::size_t count = with.size() <= sub.size() && !aliased
                                ? ReplaceWithin(s, sub, with)
                                : ReplaceIntoNew(s, sub, with, routine);
  return static_cast<std::int32_t>(count);
}

// How many copies of a pattern of m bytes to take off one end, given that
// `run` bytes there are whole and partial copies, and at most `limit` of
// them when limit > 0.
std::size_t CopiesToTrim(std::size_t run, std::size_t m, std::int32_t limit) {
  const std::size_t copies = run / m;
  return limit > 0 ? std::min(copies, static_cast<std::size_t>(limit)) : copies;
}

void ConvertIn(std::string& s, std::int32_t from, std::int32_t to, bool upper,
               const char* routine) {
  const std::int32_t len = ArgLen(s, routine);
  const std::int32_t first = LimitInt(from, 1, len);
  if (len == 0 || to < first) return;
  const auto begin = static_cast<std::size_t>(first - 1);
  const auto end = static_cast<std::size_t>(std::min(to, len));
  char* const p = s.data() + begin;
  internal::ConvertCase(p, p, end - begin, upper);
}

}  // namespace

std::int32_t ReplaceAllInPlace(std::string& S, std::string_view Sub,
                               std::string_view NewSub) {
  return ReplaceAllIn(S, Sub, NewSub, "ReplaceAllInPlace");
}

std::int32_t StripAllInPlace(std::string& S, std::string_view Sub) {
  return ReplaceAllIn(S, Sub, {}, "StripAllInPlace");
}

// The leading copies are found as TrimLeftStr finds them (S[i] == S[i - m]
// over the run), before anything is moved, so `Sub` may view `S`.
void TrimLeftInPlace(std::string& S, std::string_view Sub, std::int32_t N) {
  ArgLen(S, "TrimLeftInPlace");
  ArgLen(Sub, "TrimLeftInPlace");
  const std::size_t m = Sub.size();
  if (m == 0 || m > S.size() || std::memcmp(S.data(), Sub.data(), m) != 0) {
    return;
  }
  const std::size_t run =
      m + internal::Mismatch(S.data() + m, S.data(), S.size() - m);
  S.erase(0, CopiesToTrim(run, m, N) * m);
}

void TrimRightInPlace(std::string& S, std::string_view Sub, std::int32_t N) {
  ArgLen(S, "TrimRightInPlace");
  ArgLen(Sub, "TrimRightInPlace");
  const std::size_t m = Sub.size();
  const std::size_t n = S.size();
  if (m == 0 || m > n || std::memcmp(S.data() + n - m, Sub.data(), m) != 0) {
    return;
  }
  const std::size_t run =
      m + internal::MatchingTail(S.data(), S.data() + m, n - m);
  S.resize(n - CopiesToTrim(run, m, N) * m);
}

void ConvToUpperInPlace(std::string& S, std::int32_t From, std::int32_t To) {
  ConvertIn(S, From, To, true, "ConvToUpperInPlace");
}

void ConvToLowerInPlace(std::string& S, std::int32_t From, std::int32_t To) {
  ConvertIn(S, From, To, false, "ConvToLowerInPlace");
}

void ConvToUpperInPlace(std::string& S) {
  ConvertIn(S, 1, INT32_MAX, true, "ConvToUpperInPlace");
}

void ConvToLowerInPlace(std::string& S) {
  ConvertIn(S, 1, INT32_MAX, false, "ConvToLowerInPlace");
}

}  // namespace stringlib
