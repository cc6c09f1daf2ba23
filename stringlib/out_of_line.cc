// SPDX-License-Identifier: MIT
// The exported definitions of the routines that stringlib.h defines inline
// (in its inline namespace stringlib::inlined): LeftStr, RightStr, MidStr,
// TrimLeftStr, PadLeftStr, InsertMidStr and ValidIntStr. Programs built
// against a header that declared them as ordinary functions link to these,
// under the same names and signatures as before; each gives what the
// inline definition gives, since it is that definition.

#include <cstdint>
#include <string>
#include <string_view>

#include "stringlib/stringlib.h"

namespace stringlib {

// Declared as the routines were before they were defined inline. These
// names live in namespace stringlib itself, beside the inline namespace's:
// only this file sees both, and it names the inline ones explicitly.
STRINGLIB_API std::string LeftStr(std::string_view S, std::int32_t Count);
STRINGLIB_API std::string RightStr(std::string_view S, std::int32_t Count);
STRINGLIB_API std::string MidStr(std::string_view S, std::int32_t From,
                                 std::int32_t Count);
STRINGLIB_API std::string TrimLeftStr(std::string_view S, std::string_view Sub,
                                      std::int32_t N);
STRINGLIB_API std::string PadLeftStr(std::string_view S, std::string_view Pad,
                                     std::int32_t Count);
STRINGLIB_API std::string InsertMidStr(std::string_view S, std::string_view Ins,
                                       std::int32_t Pos, std::int32_t Count);
STRINGLIB_API bool ValidIntStr(std::string_view S, std::int32_t Lo,
                               std::int32_t Hi, std::int32_t& Value);

std::string LeftStr(std::string_view S, std::int32_t Count) {
  return inlined::LeftStr(S, Count);
}

std::string RightStr(std::string_view S, std::int32_t Count) {
  return inlined::RightStr(S, Count);
}

std::string MidStr(std::string_view S, std::int32_t From, std::int32_t Count) {
  return inlined::MidStr(S, From, Count);
}

std::string TrimLeftStr(std::string_view S, std::string_view Sub,
                        std::int32_t N) {
  return inlined::TrimLeftStr(S, Sub, N);
}

std::string PadLeftStr(std::string_view S, std::string_view Pad,
                       std::int32_t Count) {
  return inlined::PadLeftStr(S, Pad, Count);
}

std::string InsertMidStr(std::string_view S, std::string_view Ins,
                         std::int32_t Pos, std::int32_t Count) {
  return inlined::InsertMidStr(S, Ins, Pos, Count);
}

bool ValidIntStr(std::string_view S, std::int32_t Lo, std::int32_t Hi,
                 std::int32_t& Value) {
  return inlined::ValidIntStr(S, Lo, Hi, Value);
}

}  // namespace stringlib
