// SPDX-License-Identifier: MIT
// Removal: StripAllStr, StripStr, TrimRightStr, and the bytes TrimLeftStr
// (defined inline in stringlib.h) and the in-place trims take off.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "stringlib/internal/routines.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/stringlib.h"

namespace stringlib {

std::string StripAllStr(std::string_view S, std::string_view Sub) {
  return internal::ReplaceAll(S, Sub, {}, "StripAllStr");
}

std::string StripStr(std::string_view S, std::string_view Sub, std::int32_t N) {
  return internal::ReplaceNth(S, Sub, {}, N, "StripStr");
}

namespace internal {
namespace {

// How many copies of a pattern of m bytes to take off one end, given that
// `run` bytes at that end are whole copies and partial ones (run / m whole
// copies), and at most `limit` of them when limit > 0.
std::size_t CopiesToTrim(std::size_t run, std::size_t m, std::int32_t limit) {
  const std::size_t copies = run / m;
  return limit > 0 ? std::min(copies, static_cast<std::size_t>(limit)) : copies;
}

}  // namespace

// Removing leading copies one at a time, as long as `s` begins with `sub`,
// takes off exactly the longest prefix made of whole copies. That prefix is
// found in one pass: s begins with k copies when its first m bytes are sub
// and s[i] == s[i - m] for every i < k * m. All of it is read before
// anything changes, so `sub` may view `s` in the in-place form too.
std::size_t TrimFrontBytes(std::string_view s, std::string_view sub,
                           std::int32_t limit, const char* routine) {
  ArgLen(s, routine);
  ArgLen(sub, routine);
  const std::size_t m = sub.size();
  // The first byte alone settles most calls, without a call to memcmp.
  if (m == 0 || m > s.size() || s[0] != sub[0] ||
      std::memcmp(s.data(), sub.data(), m) != 0) {
    return 0;
  }
  const std::size_t run = m + Mismatch(s.data() + m, s.data(), s.size() - m);
  return CopiesToTrim(run, m, limit) * m;
}

// The mirror image: s ends with k copies when its last m bytes are sub and
// s[i] == s[i + m] for every i >= Len(s) - k * m.
std::size_t TrimBackBytes(std::string_view s, std::string_view sub,
                          std::int32_t limit, const char* routine) {
  ArgLen(s, routine);
  ArgLen(sub, routine);
  const std::size_t m = sub.size();
  const std::size_t n = s.size();
  if (m == 0 || m > n || s[n - 1] != sub[m - 1] ||
      std::memcmp(s.data() + n - m, sub.data(), m) != 0) {
    return 0;
  }
  const std::size_t run = m + MatchingTail(s.data(), s.data() + m, n - m);
  return CopiesToTrim(run, m, limit) * m;
}

}  // namespace internal

std::string TrimRightStr(std::string_view S, std::string_view Sub,
                         std::int32_t N) {
  return std::string(S.substr(
      0, S.size() - internal::TrimBackBytes(S, Sub, N, "TrimRightStr")));
}

}  // namespace stringlib
