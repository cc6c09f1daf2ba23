// SPDX-License-Identifier: MIT
// What every benchmark program of bench/ shares around its tasks: the
// command line (Google Benchmark's flags plus --pair_seconds=<s>), the run's
// context in the JSON output, and the exit status that tells whether every
// answer agreed with the peers'.

#ifndef STRINGLIB_BENCH_BENCH_MAIN_H_
#define STRINGLIB_BENCH_BENCH_MAIN_H_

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

}  // namespace stringlib_bench

#endif  // STRINGLIB_BENCH_BENCH_MAIN_H_
