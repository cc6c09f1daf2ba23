// SPDX-License-Identifier: MIT
// Argument decoding shared by the fuzz targets: integers that land on the
// edges often, and the report of a mismatch.

#ifndef STRINGLIB_FUZZ_FUZZ_ARGS_H_
#define STRINGLIB_FUZZ_FUZZ_ARGS_H_

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/edge_ints.h"

namespace stringlib_fuzz {

constexpr std::int32_t kMin = stringlib_test::kMinInt;
constexpr std::int32_t kMax = stringlib_test::kMaxInt;
using stringlib_test::Clamp32;

// A position, count, bound or N for a string of `len` bytes: one selector
// byte picks an edge (the 32-bit limits, 0, +-1, +-2, len - 1 .. len + 2),
// a small value near 0 or near len, or four more bytes as they come.
inline std::int32_t EdgeInt(FuzzedDataProvider& in, std::int64_t len) {
  const auto selector = in.ConsumeIntegral<std::uint8_t>();
  const unsigned k = selector % 16u;
  if (k < 4) return stringlib_test::EdgeValue(k, len);      // the 32-bit limits
  if (k < 8) return stringlib_test::EdgeValue(k + 5, len);  // around len
  switch (k) {
    case 8:
    case 9:
    case 10:
      return static_cast<std::int32_t>(selector / 16) - 3;  // -3..12
    case 11:
    case 12:
      return Clamp32(len + static_cast<std::int64_t>(selector / 16) - 8);
    default:
      return in.ConsumeIntegral<std::int32_t>();
  }
}

// Stops the run with the pasteable call when library and model disagree.
inline void Expect(const std::string& mismatch) {
  if (mismatch.empty()) return;
  std::fprintf(stderr, "library and model disagree:\n  %s\n", mismatch.c_str());
  std::abort();
}

}  // namespace stringlib_fuzz

#endif  // STRINGLIB_FUZZ_FUZZ_ARGS_H_
