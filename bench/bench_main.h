// SPDX-License-Identifier: MIT
// What every benchmark program of bench/ shares around its tasks: the
// command line (Google Benchmark's flags plus --pair_seconds=<s>), the run's
// context in the JSON output, the exit status that tells whether every
// answer agreed with the peers', and the paired runs: the library and each
// peer timed in turns, summed up as ratios.

#ifndef STRINGLIB_BENCH_BENCH_MAIN_H_
#define STRINGLIB_BENCH_BENCH_MAIN_H_

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace stringlib_bench {

// Seconds each paired comparison runs (--pair_seconds=, default 0.3).
extern double g_pair_seconds;

// Tasks whose answers differed from a peer's; a run with any fails.
extern int g_mismatches;

// Keeps the heap from returning memory between runs, takes
// --pair_seconds= out of the arguments, initialises Google Benchmark with
// the rest and records the run's context (command line, compiler, flags,
// build type, AVX2, pair seconds). False when an argument is unknown.
bool StartRun(int* argc, char** argv);

// Runs the registered benchmarks; returns the program's exit status: 1
// when some task's answers differed from a peer's, else 0.
int FinishRun();

// The q-quantile (0 <= q <= 1) of v by nearest rank; 0 for an empty v.
double Quantile(std::vector<double> v, double q);

// What a paired run measured. Entry i of `ratios` and `other_times` is for
// the i-th other side: the task's peers in order, then its floor.
struct PairedTimes {
  std::vector<std::vector<double>> ratios;       // library / other, per pair
  std::vector<std::vector<double>> other_times;  // seconds, per pair
  std::vector<double> lib_times;                 // seconds, per pair
  int rounds = 0;
};

// How long a paired run goes on: until it has run g_pair_seconds and at
// least min_rounds rounds, or max_rounds; with few_rounds > 0, a slow task
// also stops after 4 * g_pair_seconds once it has few_rounds.
struct PairRounds {
  int min_rounds = 15;
  int max_rounds = 401;
  int few_rounds = 0;
};

// Times `lib` against each of `others` in the benchmark's one iteration:
// one untimed call of every side first, so that no one pays for first
// touches, then rounds of one pair per other, the side that runs first
// alternating. time(side) runs one call and gives its seconds.
template <class Side, class Time>
PairedTimes TimePairs(benchmark::State& state, const Side& lib,
                      const std::vector<const Side*>& others, Time time,
                      PairRounds limits) {
  PairedTimes out;
  out.ratios.resize(others.size());
  out.other_times.resize(others.size());
  for (auto _ : state) {
    time(lib);
    for (const Side* other : others) time(*other);
    const auto start = std::chrono::steady_clock::now();
    for (out.rounds = 0; out.rounds < limits.max_rounds;) {
      for (std::size_t i = 0; i < others.size(); ++i) {
        double lib_time = 0;
        double other_time = 0;
        if ((static_cast<std::size_t>(out.rounds) + i) % 2 == 0) {
          lib_time = time(lib);
          other_time = time(*others[i]);
        } else {
          other_time = time(*others[i]);
          lib_time = time(lib);
        }
        out.ratios[i].push_back(lib_time / other_time);
        out.other_times[i].push_back(other_time);
        out.lib_times.push_back(lib_time);
      }
      ++out.rounds;
      const double elapsed = std::chrono::duration<double>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
      if (elapsed >= g_pair_seconds && out.rounds >= limits.min_rounds) break;
      if (limits.few_rounds > 0 && elapsed >= 4 * g_pair_seconds &&
          out.rounds >= limits.few_rounds) {
        break;
      }
    }
  }
  return out;
}

// The counters of a paired run over `bytes` bytes, whose others are the
// peers named in `peer_names` and then the floor: ratio_<peer> (median
// time ratio) for each peer; ratio_median, ratio_p25 and ratio_p75 against
// the fastest peer (the largest median ratio); floor_ratio; lib_GBps,
// peer_GBps (the fastest peer's) and floor_GBps from the median times;
// rounds. The run's label names the fastest peer.
void ReportPairs(benchmark::State& state, const PairedTimes& times,
                 const std::vector<std::string>& peer_names,
                 std::int64_t bytes);

// The paired run of a task with the members lib, peers (each with a
// name), floor, bytes and error: lib against each peer and then the floor,
// reported with ReportPairs unless task.error says that its answers
// differed.
template <class Task, class Time>
void RunTaskPairs(benchmark::State& state, const Task& task, Time time,
                  PairRounds limits) {
  std::vector<const std::decay_t<decltype(task.lib)>*> others;
  std::vector<std::string> peer_names;
  for (const auto& peer : task.peers) {
    others.push_back(&peer);
    peer_names.push_back(peer.name);
  }
  others.push_back(&task.floor);
  const PairedTimes times = TimePairs(state, task.lib, others, time, limits);
  if (!task.error.empty()) return;
  ReportPairs(state, times, peer_names, task.bytes);
}

// Registers `run` as the one-iteration benchmark `name`, in milliseconds.
void RegisterPaired(const std::string& name,
                    std::function<void(benchmark::State&)> run);

}  // namespace stringlib_bench

#endif  // STRINGLIB_BENCH_BENCH_MAIN_H_
