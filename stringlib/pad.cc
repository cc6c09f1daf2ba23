// SPDX-License-Identifier: MIT
// Padding: PadRightStr, PadMidStr, and the builder they share with
// PadLeftStr (defined inline in stringlib.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "stringlib/internal/routines.h"
#include "stringlib/stringlib.h"

namespace stringlib {

using internal::ArgLen;

namespace internal {

std::string Padded(std::string_view head, std::string_view pad,
                   std::string_view tail, std::int32_t count) {
  const std::size_t len = head.size() + tail.size();
  const std::size_t copies =
      (static_cast<std::size_t>(count) - len) / pad.size();
  return internal::MakeString(len + copies * pad.size(), [&](char* out) {
    out = internal::Put(out, head);
    out = internal::PutRepeated(out, pad, copies);
    internal::Put(out, tail);
  });
}

}  // namespace internal

using internal::Padded;

std::string PadRightStr(std::string_view S, std::string_view Pad,
                        std::int32_t Count) {
  const std::int32_t len = ArgLen(S, "PadRightStr");
  ArgLen(Pad, "PadRightStr");
  if (len >= Count) return RightStr(S, Count);
  if (Pad.empty()) return std::string(S);
  return Padded(S, Pad, {}, Count);
}

std::string PadMidStr(std::string_view S, std::string_view Pad,
                      std::int32_t Pos, std::int32_t Count) {
  const std::int32_t len = ArgLen(S, "PadMidStr");
  ArgLen(Pad, "PadMidStr");
  if (len >= Count) return LeftStr(S, Count);
  if (Pad.empty()) return std::string(S);
  // The copies go before the byte at Pos bounded into 1..Len(S), so never
  // behind the last byte; an empty S has neither head nor tail.
  const std::int32_t at = LimitInt(Pos, 1, len);
  const auto split = static_cast<std::size_t>(len == 0 ? 0 : at - 1);
  return Padded(S.substr(0, split), Pad, S.substr(split), Count);
}

}  // namespace stringlib
