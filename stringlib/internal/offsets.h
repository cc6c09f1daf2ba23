// SPDX-License-Identifier: MIT
// Offsets inside the engine are 0-based std::size_t; kNone stands for no
// offset (nothing found) and, as a count, for "no limit".

#ifndef STRINGLIB_INTERNAL_OFFSETS_H_
#define STRINGLIB_INTERNAL_OFFSETS_H_

#include <cstddef>

namespace stringlib::internal {

inline constexpr std::size_t kNone = static_cast<std::size_t>(-1);

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_OFFSETS_H_
