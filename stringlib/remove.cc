// SPDX-License-Identifier: MIT
// Removal: StripAllStr, StripStr, TrimLeftStr, TrimRightStr.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "stringlib/internal/routines.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/stringlib.h"

namespace stringlib {

using internal::ArgLen;

std::string StripAllStr(std::string_view S, std::string_view Sub) {
  return internal::ReplaceAll(S, Sub, {}, "StripAllStr");
}

std::string StripStr(std::string_view S, std::string_view Sub, std::int32_t N) {
  return internal::ReplaceNth(S, Sub, {}, N, "StripStr");
}

namespace {

// How many copies of `sub` to take off one end, given that `run` bytes at
// that end are whole copies and partial ones (run / m whole copies), and
// at most `limit` of them when limit > 0.
std::size_t CopiesToTrim(std::size_t run, std::size_t m, std::int32_t limit) {
  const std::size_t copies = run / m;
  return limit > 0 ? std::min(copies, static_cast<std::size_t>(limit)) : copies;
}

}  // namespace

// Removing leading copies one at a time, as long as `S` begins with `Sub`,
// takes off exactly the longest prefix made of whole copies. That prefix is
// found in one pass: S begins with k copies when its first m bytes are Sub
// and S[i] == S[i - m] for every i < k * m.
std::string TrimLeftStr(std::string_view S, std::string_view Sub,
                        std::int32_t N) {
  ArgLen(S, "TrimLeftStr");
  ArgLen(Sub, "TrimLeftStr");
  const std::size_t m = Sub.size();
  if (m == 0 || m > S.size() || std::memcmp(S.data(), Sub.data(), m) != 0) {
    return std::string(S);
  }
  const std::size_t run =
      m + internal::Mismatch(S.data() + m, S.data(), S.size() - m);
  return std::string(S.substr(CopiesToTrim(run, m, N) * m));
}

// The mirror image: S ends with k copies when its last m bytes are Sub and
// S[i] == S[i + m] for every i >= Len(S) - k * m.
std::string TrimRightStr(std::string_view S, std::string_view Sub,
                         std::int32_t N) {
  ArgLen(S, "TrimRightStr");
  ArgLen(Sub, "TrimRightStr");
  const std::size_t m = Sub.size();
  const std::size_t n = S.size();
  if (m == 0 || m > n || std::memcmp(S.data() + n - m, Sub.data(), m) != 0) {
    return std::string(S);
  }
  const std::size_t run =
      m + internal::MatchingTail(S.data(), S.data() + m, n - m);
  return std::string(S.substr(0, n - CopiesToTrim(run, m, N) * m));
}

}  // namespace stringlib
