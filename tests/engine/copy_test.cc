// SPDX-License-Identifier: MIT
// The builders' copy of long blocks: CopyLong gives memcpy's result for
// every placement of the destination after the source modulo a page,
// those it moves in pieces among them, and writes nothing outside it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "stringlib/internal/routines.h"

namespace {

TEST(CopyLongTest, CopiesEveryPlacementModuloAPage) {
  constexpr std::size_t kPage = 4096;
  const std::size_t kSizes[] = {0, 1, 63, 511, 512, 513, 1024, 5000, 70001};
  std::vector<char> src(70001 + kPage);
  for (std::size_t i = 0; i < src.size(); ++i) {
    src[i] = static_cast<char>((i * 131 + i / 257) & 0xFF);
  }
  // Room for the destination at any offset from a page-aligned start.
  std::vector<char> area(70001 + 4 * kPage);
  const auto base = reinterpret_cast<std::uintptr_t>(area.data());
  const std::size_t aligned = (kPage - base % kPage) % kPage;
  const std::size_t kGaps[] = {0, 1, 7, 16, 31, 32, 63, 64, 65, 2048, 4095};
  for (const std::size_t gap : kGaps) {
    for (const std::size_t n : kSizes) {
      SCOPED_TRACE("gap " + std::to_string(gap) + ", " + std::to_string(n) +
                   " bytes");
      const char* const from = src.data() + 5;
      // The destination lies `gap` bytes past the source modulo a page.
      const auto src_in_page = reinterpret_cast<std::uintptr_t>(from) % kPage;
      char* const to =
          area.data() + aligned + kPage + (src_in_page + gap) % kPage;
      std::fill(area.begin(), area.end(), '\x5A');
      stringlib::internal::CopyLong(to, from, n);
      ASSERT_EQ((reinterpret_cast<std::uintptr_t>(to) -
                 reinterpret_cast<std::uintptr_t>(from)) %
                    kPage,
                gap);
      EXPECT_EQ(std::string(to, n), std::string(from, n));
      EXPECT_EQ(to[-1], '\x5A');
      EXPECT_EQ(to[n], '\x5A');
    }
  }
}

}  // namespace
