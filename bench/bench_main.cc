// SPDX-License-Identifier: MIT
#include "bench_main.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "bench_build_info.h"

namespace stringlib_bench {

double g_pair_seconds = 0.3;
int g_mismatches = 0;

bool StartRun(int* argc, char** argv) {
  // With mmap off, large blocks come from the heap as well, and the raised trim threshold keeps
  // freed ones there, so later calls can reuse pages already touched.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  // Joined before Initialize, which takes the flags it knows out of argv, so that the recorded
  // context keeps the full command line.
  std::string command_line = argv[0];
  for (int i = 1; i < *argc; ++i) command_line += std::string(" ") + argv[i];
  benchmark::Initialize(argc, argv);
  // Closes the gap that --pair_seconds= leaves, in place: kept is the next free slot, starting
  // past the program name. What is left after this loop is known to neither parser, and
  // ReportUnrecognizedArguments turns it into a failure.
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

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  // Adding 0.5 before the cast rounds to the nearest index: for four values and q = 0.5 it is 0.5
  // * 3 + 0.5 = 2, the third smallest.
  const auto k =
      static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  // v is the function's own copy, so reordering it leaves the caller's pairs in the order they
  // were measured.
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k),
                   v.end());
  return v[k];
}

// Needs at least one peer and at least one round. The last entry of ratios is the floor: its index
// lies past peer_names, so it gets no ratio_<peer> counter and cannot become best.
void ReportPairs(benchmark::State& state, const PairedTimes& times,
                 const std::vector<std::string>& peer_names,
                 std::int64_t bytes) {
  const std::size_t others = times.ratios.size();
  std::size_t best = 0;
  std::vector<double> medians(others);
  for (std::size_t i = 0; i < others; ++i) {
    medians[i] = Quantile(times.ratios[i], 0.5);
    if (i < peer_names.size()) {
      state.counters["ratio_" + peer_names[i]] = medians[i];
      // The best peer is the fastest one: the largest time ratio.
      if (medians[i] > medians[best]) best = i;
    }
  }
  const double gb = static_cast<double>(bytes) / 1e9;
  state.counters["ratio_median"] = medians[best];
  state.counters["ratio_p25"] = Quantile(times.ratios[best], 0.25);
  state.counters["ratio_p75"] = Quantile(times.ratios[best], 0.75);
  state.counters["floor_ratio"] = medians[others - 1];
  state.counters["lib_GBps"] = gb / Quantile(times.lib_times, 0.5);
  state.counters["peer_GBps"] = gb / Quantile(times.other_times[best], 0.5);
  state.counters["floor_GBps"] =
      gb / Quantile(times.other_times[others - 1], 0.5);
  state.counters["rounds"] = times.rounds;
  state.SetLabel("vs " + peer_names[best]);
}

void RegisterPaired(const std::string& name,
                    std::function<void(benchmark::State&)> run) {
  // Fixed at one iteration: TimePairs runs its own rounds inside it, and a second one would append
  // to the same result.
  benchmark::RegisterBenchmark(name.c_str(), std::move(run))
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace stringlib_bench
