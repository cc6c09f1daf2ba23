// SPDX-License-Identifier: MIT
// Insertion: InsertLeftStr, InsertRightStr, and the builder they share with
// InsertMidStr (defined inline in stringlib.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "stringlib/internal/routines.h"
#include "stringlib/stringlib.h"

namespace stringlib {
namespace internal {

// `split` is the 0-based offset in `s` where the copies go; it must not exceed s.size(), or substr
// throws.
std::string Inserted(std::string_view s, std::string_view ins,
                     std::size_t split, std::int32_t count,
                     const char* routine) {
  ArgLen(s, routine);
  ArgLen(ins, routine);
  if (count < 1 || ins.empty()) return std::string(s);
  // The test above leaves count at 1 or more, so the cast keeps its value.
  const auto copies = static_cast<std::size_t>(count);
  // Checked before anything is allocated.
  const std::size_t size = internal::ResultLen(
      std::uint64_t{s.size()} + std::uint64_t{copies} * ins.size(), routine);
  // The three writes fill exactly `size` bytes: "abcd" split at 2 with three copies of "xy" takes
  // 2 + 6 + 2 = 10.
  return internal::MakeString(size, [&](char* out) {
    out = internal::Put(out, s.substr(0, split));
    out = internal::PutRepeated(out, ins, copies);
    internal::Put(out, s.substr(split));
  });
}

}  // namespace internal

using internal::Inserted;

std::string InsertLeftStr(std::string_view S, std::string_view Ins,
                          std::int32_t Count) {
  return Inserted(S, Ins, 0, Count, "InsertLeftStr");
}

std::string InsertRightStr(std::string_view S, std::string_view Ins,
                           std::int32_t Count) {
  // Splitting at S.size() leaves an empty tail, so the copies end the result.
  return Inserted(S, Ins, S.size(), Count, "InsertRightStr");
}

}  // namespace stringlib
