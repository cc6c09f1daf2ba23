// SPDX-License-Identifier: MIT
// ActiveKernels() names the vector code the process runs: the fastest the
// CPU has, up to what the build has, capped by STRINGLIB_SIMD. The test
// works out the expected name itself from the build it is linked with,
// the CPU and the environment, and prints the name, so that a log shows
// which code ran.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gtest/gtest.h"
#include "stringlib/stringlib.h"

namespace {

// 2 AVX2, 1 SSE2, 0 portable: what this CPU runs, as the library asks it.
int CpuLevel() {
#if (defined(__x86_64__) || defined(_M_X64)) && \
    (defined(__GNUC__) || defined(__clang__))
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) {
    return 2;
  }
  return 1;
#else
  return 0;
#endif
}

// The build's own cap, from its name (tests/CMakeLists.txt).
int BuildLevel() {
  const std::string_view variant = STRINGLIB_TEST_VARIANT;
  if (variant == "_portable") return 0;
  if (variant == "_sse2") return 1;
  return 2;
}

int EnvironmentLevel() {
  const char* v = std::getenv("STRINGLIB_SIMD");
  const std::string_view name = v == nullptr ? "" : v;
  if (name == "portable") return 0;
  if (name == "sse2") return 1;
  return 2;
}

TEST(DispatchTest, ActiveKernelsNamesTheCodeThatRuns) {
  constexpr const char* kNames[] = {"portable", "sse2", "avx2"};
  int level = CpuLevel();
  if (BuildLevel() < level) level = BuildLevel();
  if (EnvironmentLevel() < level) level = EnvironmentLevel();
  const std::string_view active = stringlib::ActiveKernels();
  std::printf("kernels: %.*s\n", static_cast<int>(active.size()),
              active.data());
  EXPECT_EQ(active, kNames[level]);
  // Decided once: the same answer after the routines have run.
  EXPECT_EQ(stringlib::CountStr("a,b,c", ","), 2);
  EXPECT_EQ(stringlib::ActiveKernels(), active);
}

}  // namespace
