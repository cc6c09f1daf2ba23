// SPDX-License-Identifier: MIT
// Insertion: InsertLeftStr, InsertRightStr, InsertMidStr.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "stringlib/internal/routines.h"
#include "stringlib/stringlib.h"

namespace stringlib {

using internal::ArgLen;

namespace {

// The first `split` bytes of `s`, `count` copies of `ins`, the rest of `s`.
std::string Inserted(std::string_view s, std::string_view ins,
                     std::size_t split, std::int32_t count,
                     const char* routine) {
  ArgLen(s, routine);
  ArgLen(ins, routine);
  if (count < 1 || ins.empty()) return std::string(s);
  const auto copies = static_cast<std::size_t>(count);
  // Checked before anything is allocated.
  const std::size_t size = internal::ResultLen(
      std::uint64_t{s.size()} + std::uint64_t{copies} * ins.size(), routine);
  return internal::MakeString(size, [&](char* out) {
    out = internal::Put(out, s.substr(0, split));
    out = internal::PutRepeated(out, ins, copies);
    internal::Put(out, s.substr(split));
  });
}

}  // namespace

std::string InsertLeftStr(std::string_view S, std::string_view Ins,
                          std::int32_t Count) {
  return Inserted(S, Ins, 0, Count, "InsertLeftStr");
}

std::string InsertRightStr(std::string_view S, std::string_view Ins,
                           std::int32_t Count) {
  return Inserted(S, Ins, S.size(), Count, "InsertRightStr");
}

std::string InsertMidStr(std::string_view S, std::string_view Ins,
                         std::int32_t Pos, std::int32_t Count) {
  // Pos is bounded into 1..Len(S) + 1, so a position outside the string
  // puts the copies in front of it or behind it and no byte of S is lost.
  const auto len = static_cast<std::int64_t>(S.size());
  const std::int64_t at = std::clamp<std::int64_t>(Pos, 1, len + 1);
  return Inserted(S, Ins, static_cast<std::size_t>(at - 1), Count,
                  "InsertMidStr");
}

}  // namespace stringlib
