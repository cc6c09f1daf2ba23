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
using internal::ForEachOccurrence;

// True when `v` views at least one byte of `s`.
bool Overlaps(const std::string& s, std::string_view v) {
  if (v.empty() || s.empty()) return false;
  const std::less<> before;
  const char* const b = s.data();
  const char* const e = b + s.size();
  return before(v.data(), e) && before(b, v.data() + v.size());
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
        hay, sub, 0, [&](std::size_t at) { internal::Put(base + at, with); });
  }
  char* out = base;
  std::size_t from = 0;  // the first byte not yet moved into place
  const std::size_t count = ForEachOccurrence(hay, sub, 0, [&](std::size_t at) {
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

// Patterns of up to this many bytes in all that view the string itself are
// copied out before it changes; longer ones send the result to a new
// buffer.
constexpr std::size_t kCopiedPatterns = 256;

std::int32_t ReplaceAllIn(std::string& s, std::string_view sub,
                          std::string_view with, const char* routine) {
  ArgLen(s, routine);
  ArgLen(sub, routine);
  ArgLen(with, routine);
  if (sub.empty() || sub.size() > s.size()) return 0;
  char copies[kCopiedPatterns];
  bool aliased = Overlaps(s, sub) || Overlaps(s, with);
  if (aliased && sub.size() + with.size() <= kCopiedPatterns) {
    std::copy_n(sub.data(), sub.size(), copies);
    std::copy_n(with.data(), with.size(), copies + sub.size());
    sub = std::string_view(copies, sub.size());
    with = std::string_view(copies + sub.size(), with.size());
    aliased = false;
  }
  if (!aliased) {
    if (with.size() <= sub.size()) {
      return static_cast<std::int32_t>(ReplaceWithin(s, sub, with));
    }
    return static_cast<std::int32_t>(
        internal::ReplaceAllOver(s, sub, with, routine));
  }
  // A long `sub` or `with` among the bytes that change: the result is
  // built as ReplaceAllStr builds it, and then takes the place of s's
  // buffer. Nothing changes when there is no occurrence or the result
  // would pass the 32-bit limit.
  std::string result;
  const std::size_t count = internal::ReplaceAllInto(
      s, sub, with, routine, internal::ReplaceFor::kInPlace, &result);
  if (count > 0) s.swap(result);
  return static_cast<std::int32_t>(count);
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

// The copies are found as TrimLeftStr and TrimRightStr find them, before
// anything is moved, so `Sub` may view `S`.
void TrimLeftInPlace(std::string& S, std::string_view Sub, std::int32_t N) {
  S.erase(0, internal::TrimFrontBytes(S, Sub, N, "TrimLeftInPlace"));
}

void TrimRightInPlace(std::string& S, std::string_view Sub, std::int32_t N) {
  S.resize(S.size() - internal::TrimBackBytes(S, Sub, N, "TrimRightInPlace"));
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
