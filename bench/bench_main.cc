// SPDX-License-Identifier: MIT
#include "bench_main.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench_build_info.h"

namespace stringlib_bench {

// Prepares and closes a benchmark run around the tasks a program registers in between. StartRun
// must come first, since it fixes the heap's behaviour and the time each paired task reads. Tasks
// add to the mismatch count while FinishRun runs them, and that count decides the exit status.
double g_pair_seconds = 0.3;
int g_mismatches = 0;

bool StartRun(int* argc, char** argv) {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  // Saved before Initialize, which removes the flags it recognises from argv.
  std::string command_line = argv[0];
  for (int i = 1; i < *argc; ++i) command_line += std::string(" ") + argv[i];
  benchmark::Initialize(argc, argv);
  // Compacts argv in place behind argv[0]: of prog, --pair_seconds=1 and x, x moves to slot 1 and
  // argc becomes 2, so the check for unrecognised arguments never meets --pair_seconds.
  int kept = 1;
  for (int i = 1; i < *argc; ++i) {
    const std::string_view arg = argv[i];
    constexpr std::string_view kPair = "--pair_seconds=";
    if (arg.starts_with(kPair)) {
      g_pair_seconds = std::strtod(argv[i] + kPair.size(), nullptr);
    } else {
      argv[kept++] = argv[i];
    }
  }
  *argc = kept;
  if (benchmark::ReportUnrecognizedArguments(*argc, argv)) return false;

  benchmark::AddCustomContext("command_line", command_line);
  benchmark::AddCustomContext("compiler", STRINGLIB_BENCH_COMPILER);
  benchmark::AddCustomContext("cxx_flags", STRINGLIB_BENCH_CXX_FLAGS);
  benchmark::AddCustomContext("build_type", STRINGLIB_BENCH_BUILD_TYPE);
  __builtin_cpu_init();
  benchmark::AddCustomContext("cpu_avx2",
                              __builtin_cpu_supports("avx2") ? "yes" : "no");
  benchmark::AddCustomContext("malloc", "glibc heap only, no trimming");
  char pair_seconds[32];
  std::snprintf(pair_seconds, sizeof pair_seconds, "%g", g_pair_seconds);
  benchmark::AddCustomContext("pair_seconds", pair_seconds);
  return true;
}

int FinishRun() {
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_mismatches > 0) {
    std::fprintf(stderr, "%d task(s) gave answers that differ from a peer's\n",
                 g_mismatches);
    return 1;
  }
  return 0;
}

}  // namespace stringlib_bench
