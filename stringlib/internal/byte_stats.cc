// SPDX-License-Identifier: MIT
// Byte statistics of the scanning engine (see byte_stats.h).

#include "stringlib/internal/byte_stats.h"

#include <cstddef>
#include <string_view>

namespace stringlib::internal {

int Commonness(unsigned char b) {
  static constexpr std::string_view kLetters = "etaoinshrdlcumwfgypbvkjxqz";
  if (b == ' ') return 100;
  if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
  const std::size_t rank = kLetters.find(static_cast<char>(b));
  if (rank != std::string_view::npos) return 90 - 2 * static_cast<int>(rank);
  if (b == '\n' || b == ',' || b == '.') return 40;
  if (b >= '0' && b <= '9') return 30;
  if (b >= 0x21 && b < 0x7F) return 20;
  return 10;
}

}  // namespace stringlib::internal
