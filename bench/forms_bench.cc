// SPDX-License-Identifier: MIT
// Benchmarks of the one-pass ranges (Tokens, Positions) and the in-place
// forms (ReplaceAllInPlace, StripAllInPlace, TrimLeftInPlace,
// ConvToUpperInPlace) against what a C++ programmer would use instead:
// absl::StrSplit, boost::split and C++20 std::views::split for fields, a
// find loop for positions, absl::StrReplaceAll(..., &s), boost::replace_all,
// boost::to_upper and friends for in-place work, and stringlib's own pure
// routines.
//
// The result layout is stringlib_bench's, so bench/report.py reads both:
// * plain timings `<task>/<size>/<impl>` with bytes processed;
// * `<task>/<size>/paired`: stringlib's call alternated with each peer's
//   (the side that runs first alternates too), reporting the median of the
//   per-pair time ratios (`ratio_median` against the fastest peer, named in
//   the label, `ratio_<peer>` against each, `floor_ratio` against a memchr
//   over the input).
//
// An in-place call needs a fresh copy of its input each time: the copy is
// made before the clock starts, into a string that keeps its capacity, so
// only the call itself is timed, for stringlib and peers alike. Before a
// task is timed every peer's answer (a digest of the fields or positions,
// or the whole rewritten string) is compared with stringlib's; a mismatch
// is an error and the program exits non-zero.
//
// Extra flag: --pair_seconds=<s> (default 0.3).

#include <absl/strings/ascii.h>
#include <absl/strings/str_replace.h>
#include <absl/strings/str_split.h>
#include <absl/strings/string_view.h>
#include <benchmark/benchmark.h>
#include <string.h>

#include <algorithm>
#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/erase.hpp>
#include <boost/algorithm/string/replace.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/range/iterator_range.hpp>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench_main.h"
#include "inputs.h"
#include "stringlib/stringlib.h"

namespace stringlib_bench {
namespace {

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------------------
// Inputs
// ---------------------------------------------------------------------------

// `size` bytes of CSV-like records: eight fields per line (ids, words,
// decimals, dates, sometimes an empty field), separated by ',' with '\n'
// at the end of each line. Deterministic.
std::string MakeCsv(std::size_t size) {
  // One of the 32 entries is empty, so about one word field in 32 comes out empty.
  static constexpr std::string_view kWords[] = {
      "alpha", "beta",   "gamma", "delta",  "epsilon", "zeta",   "eta",
      "theta", "iota",   "kappa", "lambda", "mu",      "nu",     "xi",
      "pi",    "rho",    "sigma", "tau",    "upsilon", "phi",    "chi",
      "psi",   "omega",  "Paris", "Berlin", "Madrid",  "Lisbon", "Rome",
      "Oslo",  "Vienna", "",      "N/A"};
  std::uint64_t state = 12345;
  const auto next = [&state] {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  };
  std::string out;
  out.reserve(size + 64);
  std::uint64_t id = 100000;
  // Each pass adds one whole record: an id, then fields 1 to 7. By field % 4, fields 1, 2, 5 and 6
  // are words, 3 and 7 are dates and 4 is a decimal. The record that crosses size is finished here
  // and cut by the resize below, so the text may end in the middle of a field.
  while (out.size() < size) {
    out += std::to_string(id++);
    for (int field = 1; field < 8; ++field) {
      out += ',';
      const std::uint64_t r = next();
      switch (field % 4) {
        case 0:
          // Both parts come from one draw: r = 9912345 gives 12345 and 45, so "12345.45". The
          // fraction is not padded, so a remainder of 5 prints as ".5".
          out += std::to_string(r % 100000) + "." + std::to_string(r % 100);
          break;
        case 1:
        case 2:
          out += kWords[r % std::size(kWords)];
          break;
        default:
          // Month and day use different bits of r; days stop at 28, so the date exists in every
          // month.
          out += "2026-" + std::to_string(1 + r % 12) + "-" +
                 std::to_string(1 + (r >> 8) % 28);
          break;
      }
    }
    out += '\n';
  }
  out.resize(size);
  return out;
}

// ---------------------------------------------------------------------------
// Tasks
// ---------------------------------------------------------------------------

// One implementation: `prepare` (untimed, may be empty) then `run`, the
// timed call, which returns a digest of its answer for the cross-check, or
// leaves its answer for `digest` (untimed) to fold.
struct Impl {
  std::string name;
  std::function<void()> prepare;
  std::function<std::uint64_t()> run;
  // Empty by default, so an Impl given only three initialisers answers through run's return value.
  std::function<std::uint64_t()> digest = {};
};

// Gets the answer to compare, outside any timing. The order matters: prepare sets up the input,
// run leaves its result, and only then can digest read it.
std::uint64_t Answer(const Impl& impl) {
  if (impl.prepare) impl.prepare();
  const std::uint64_t d = impl.run();
  return impl.digest ? impl.digest() : d;
}

// One comparison on one input. Registered benchmarks keep pointers to a Task and to the Impls
// inside it, so it must stay at its address, with peers unchanged, from registration until the run
// is over.
struct Task {
  std::string name;
  std::string size;
  std::int64_t bytes = 0;
  Impl lib;
  std::vector<Impl> peers;
  // Timed like a peer, but its answer is not checked and it cannot be chosen as the best peer.
  Impl floor;
  // Set by the first check together with error, so the task's later benchmarks reuse the outcome.
  bool checked = false;
  std::string error;
};

// Returns seconds for run alone: prepare finishes before the clock starts, and the digest goes to
// DoNotOptimize after it stops, so the compiler cannot drop the result as unused.
double TimeOne(const Impl& impl) {
  if (impl.prepare) impl.prepare();
  const auto start = Clock::now();
  const std::uint64_t digest = impl.run();
  const auto stop = Clock::now();
  benchmark::DoNotOptimize(digest);
  return std::chrono::duration<double>(stop - start).count();
}

// Compares the answers once per task, from whichever of its benchmarks runs first. The first peer
// that disagrees ends the check, so a task adds at most one to g_mismatches, and the stored error
// makes later calls return false at once.
bool EnsureChecked(Task& task) {
  if (task.checked) return task.error.empty();
  task.checked = true;
  const std::uint64_t want = Answer(task.lib);
  for (const Impl& peer : task.peers) {
    const std::uint64_t got = Answer(peer);
    if (got == want) continue;
    task.error = task.name + "/" + task.size + ": stringlib's digest " +
                 std::to_string(want) + ", " + peer.name + "'s " +
                 std::to_string(got);
    std::fprintf(stderr, "MISMATCH %s\n", task.error.c_str());
    ++g_mismatches;
    return false;
  }
  return true;
}

void RunPlain(benchmark::State& state, Task& task, const Impl& impl) {
  // Skipping before the loop keeps its body from running, so a task with a wrong answer gets no
  // timing.
  if (!EnsureChecked(task)) state.SkipWithError(task.error.c_str());
  // These seconds replace the library's own measurement, as RegisterAll requests with
  // UseManualTime; otherwise the copy made by prepare would count.
  for (auto _ : state) state.SetIterationTime(TimeOne(impl));
  state.SetBytesProcessed(state.iterations() * task.bytes);
}

// Nearest-rank quantile: for 5 values, q = 0.25 gives 0.25 * 4 + 0.5 = 1.5, so index 1 in sorted
// order; for 4 values, q = 0.5 gives index 2, the upper middle. Takes v by value because
// nth_element reorders it and the caller still needs its samples.
double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  const auto k =
      static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k),
                   v.end());
  return v[k];
}

// Times stringlib back to back with each peer and with the floor, so that both sides of a ratio
// run under nearly the same conditions, then reports medians of those ratios.
void RunPaired(benchmark::State& state, Task& task) {
  if (!EnsureChecked(task)) state.SkipWithError(task.error.c_str());
  constexpr int kMinRounds = 15;
  constexpr int kMaxRounds = 401;
  // An index below peers.size() is a peer and the last index is the floor; ratios, other_times and
  // medians share this layout.
  const std::size_t others = task.peers.size() + 1;
  std::vector<std::vector<double>> ratios(others);
  std::vector<std::vector<double>> other_times(others);
  std::vector<double> lib_times;
  int rounds = 0;
  for (auto _ : state) {
    // One call of each whose time is discarded, so that buffers have grown and code and data are
    // loaded before samples are kept.
    TimeOne(task.lib);
    for (std::size_t i = 0; i < others; ++i) {
      TimeOne(i < task.peers.size() ? task.peers[i] : task.floor);
    }
    const auto start = Clock::now();
    // The time limit is checked only after a full round, so each opponent gets the same number of
    // samples: at least 15 even when the limit has passed, at most 401 even when it has not.
    for (rounds = 0; rounds < kMaxRounds;) {
      for (std::size_t i = 0; i < others; ++i) {
        const Impl& other = i < task.peers.size() ? task.peers[i] : task.floor;
        double lib = 0;
        double peer = 0;
        // In round 0 stringlib goes first against opponent 0 and second against opponent 1; round
        // 1 swaps both, so an advantage of either place evens out.
        if ((static_cast<std::size_t>(rounds) + i) % 2 == 0) {
          lib = TimeOne(task.lib);
          peer = TimeOne(other);
        } else {
          peer = TimeOne(other);
          lib = TimeOne(task.lib);
        }
        // Below 1 means stringlib was faster: 2 ms against 4 ms gives 0.5.
        ratios[i].push_back(lib / peer);
        other_times[i].push_back(peer);
        lib_times.push_back(lib);
      }
      ++rounds;
      const double elapsed =
          std::chrono::duration<double>(Clock::now() - start).count();
      if (elapsed >= g_pair_seconds && rounds >= kMinRounds) break;
    }
  }
  // After a failed check the loop above did not run, so there are no samples to report.
  if (!task.error.empty()) return;
  std::size_t best = 0;
  std::vector<double> medians(others);
  for (std::size_t i = 0; i < others; ++i) {
    medians[i] = Quantile(ratios[i], 0.5);
    if (i < task.peers.size()) {
      state.counters["ratio_" + task.peers[i].name] = medians[i];
      // The fastest peer has the largest ratio: of medians 0.5 and 0.8, the 0.8 belongs to the
      // peer that comes closer to stringlib. The test on i leaves the floor out.
      if (medians[i] > medians[best]) best = i;
    }
  }
  // In units of 1e9 bytes: 1048576 bytes in a median of 100 us come to about 10.5 GB/s.
  const double gb = static_cast<double>(task.bytes) / 1e9;
  state.counters["ratio_median"] = medians[best];
  // The quartiles belong to the same peer as ratio_median and show how far its ratio varies
  // between rounds.
  state.counters["ratio_p25"] = Quantile(ratios[best], 0.25);
  state.counters["ratio_p75"] = Quantile(ratios[best], 0.75);
  state.counters["floor_ratio"] = medians[others - 1];
  state.counters["lib_GBps"] = gb / Quantile(lib_times, 0.5);
  state.counters["peer_GBps"] = gb / Quantile(other_times[best], 0.5);
  state.counters["floor_GBps"] = gb / Quantile(other_times[others - 1], 0.5);
  state.counters["rounds"] = rounds;
  state.SetLabel("vs " + task.peers[best].name);
}

// ---------------------------------------------------------------------------
// Digests
// ---------------------------------------------------------------------------

// Folds one field (its length and first byte) into a digest: a sum, so
// that the digest adds one cheap step per element to every side alike.
std::uint64_t MixField(std::uint64_t d, const char* p, std::size_t n) {
  // An empty field has no first byte to read; 256 marks it, since no byte has that value. "Rome"
  // adds 82 << 32 | 4.
  const std::uint64_t first = n > 0 ? static_cast<unsigned char>(*p) : 256;
  return d + (first << 32 | n);
}

// Each position also adds one to the low bits, so the digest reflects their number: 3 and 7 give
// (10 << 20) + 2.
std::uint64_t MixPos(std::uint64_t d, std::int64_t pos) {
  return d + (static_cast<std::uint64_t>(pos) << 20 | 1);
}

std::uint64_t MixString(const std::string& s) {
  std::uint64_t d = s.size();
  // Folds in bytes 0, 61, 122 and so on; the multiplication after each makes the result depend on
  // their order.
  for (std::size_t i = 0; i < s.size(); i += 61) {
    d = (d ^ static_cast<unsigned char>(s[i])) * 0x100000001B3ULL;
  }
  // Whole strings are compared by the check, through std::hash.
  return d ^ std::hash<std::string>{}(s);
}

absl::string_view A(std::string_view s) { return {s.data(), s.size()}; }

// ---------------------------------------------------------------------------
// Task lists
// ---------------------------------------------------------------------------

Impl MemchrFloor(std::string_view s) {
  // The inputs hold no byte 1, so memchr reads every byte.
  return {"memchr", {}, [s] {
            // Testing the pointer makes use of the search's result. The lambda holds s as a view,
            // so the text must outlive the returned Impl.
            return static_cast<std::uint64_t>(memchr(s.data(), 1, s.size()) !=
                                              nullptr);
          }};
}

// Every side splits at commas only, so a line end stays inside a field: the last field of one line
// and the id of the next form one token. Empty fields count too, as StrSplit keeps them by default
// and the digests must agree.
void AddTokenTasks(std::deque<Task>& tasks, std::string_view csv,
                   const std::string& size) {
  Task& t = tasks.emplace_back();
  t.name = "Tokens/csv_comma";
  t.size = size;
  t.bytes = static_cast<std::int64_t>(csv.size());
  t.lib = {"stringlib", {}, [csv] {
             std::uint64_t d = 0;
             for (const std::string_view f : stringlib::Tokens(csv, ",")) {
               d = MixField(d, f.data(), f.size());
             }
             return d;
           }};
  t.peers.push_back({"absl_StrSplit", {}, [csv] {
                       std::uint64_t d = 0;
                       for (const absl::string_view f :
                            absl::StrSplit(A(csv), ',')) {
                         d = MixField(d, f.data(), f.size());
                       }
                       return d;
                     }});
  t.peers.push_back(
      {"boost_split", {}, [csv] {
         std::vector<boost::iterator_range<std::string_view::const_iterator>>
             parts;
         // split fills the vector before the loop starts, so this peer's time includes storing all
         // fields; the iterator ranges spare it from copying their characters.
         boost::split(parts, csv, boost::is_any_of(","));
         std::uint64_t d = 0;
         for (const auto& f : parts) {
           d = MixField(d, &*f.begin(), static_cast<std::size_t>(f.size()));
         }
         return d;
       }});
  t.peers.push_back({"std_views_split", {}, [csv] {
                       std::uint64_t d = 0;
                       for (const auto f : csv | std::views::split(',')) {
                         const std::string_view v(f.begin(), f.end());
                         d = MixField(d, v.data(), v.size());
                       }
                       return d;
                     }});
  t.floor = MemchrFloor(csv);
}

// Positions are compared counting from 1 and without overlap, so the peers add 1 to their offsets:
// in "a,b,c" the commas at offsets 1 and 3 count as 2 and 4.
void AddPositionTasks(std::deque<Task>& tasks, std::string_view csv,
                      std::string_view text, const std::string& size) {
  const struct {
    const char* name;
    std::string_view s;
    std::string_view sub;
  } kCases[] = {
      {"Positions/csv_comma", csv, ","},
      {"Positions/text_the", text, "the"},
  };
  for (const auto& c : kCases) {
    // Copied out of c because the lambdas outlive kCases; the characters belong to the caller's
    // texts and to literals.
    const std::string_view s = c.s;
    const std::string_view sub = c.sub;
    Task& t = tasks.emplace_back();
    t.name = c.name;
    t.size = size;
    t.bytes = static_cast<std::int64_t>(s.size());
    t.lib = {"stringlib", {}, [s, sub] {
               std::uint64_t d = 0;
               for (const std::int32_t p : stringlib::Positions(s, sub)) {
                 d = MixPos(d, p);
               }
               return d;
             }};
    t.peers.push_back({"find_loop", {}, [s, sub] {
                         std::uint64_t d = 0;
                         // Resuming after the whole match keeps matches from overlapping. This
                         // needs a non-empty sub, or the search would stay in place; both cases
                         // have one.
                         for (std::size_t at = s.find(sub);
                              at != std::string_view::npos;
                              at = s.find(sub, at + sub.size())) {
                           d = MixPos(d, static_cast<std::int64_t>(at) + 1);
                         }
                         return d;
                       }});
    t.peers.push_back({"memmem_loop", {}, [s, sub] {
                         std::uint64_t d = 0;
                         const char* at = s.data();
                         const char* const end = s.data() + s.size();
                         // The remaining length shrinks with each match and reaches 0 when a match
                         // ends the text; memmem then finds nothing and the loop stops.
                         while (const void* hit = memmem(
                                    at, static_cast<std::size_t>(end - at),
                                    sub.data(), sub.size())) {
                           const char* h = static_cast<const char*>(hit);
                           d = MixPos(d, h - s.data() + 1);
                           at = h + sub.size();
                         }
                         return d;
                       }});
    t.floor = MemchrFloor(s);
  }
}

// An in-place task: every implementation rewrites its own working copy of
// `input`, refreshed before each timed call.
struct Work {
  // Read by each prepare and by the floor but changed by no timed call, so every timing starts
  // from the same text.
  std::string input;
  std::string lib;
  // Separate copies, so that a buffer one peer leaves behind does not help or hinder another.
  std::string peer[4];
};

// Turns an operation on a string into an Impl. The lambdas keep both pointers, so the Work they
// point into must neither move nor die while benchmarks can run.
Impl InPlace(std::string name, const std::string* input, std::string* work,
             std::function<void(std::string&)> op) {
  return {std::move(name),
          [input, work] {
            // Overwrites what the previous call left, reusing the buffer when it is large enough.
            work->assign(*input);
            // A large copy may bypass the caches; read it back so that
            // every implementation starts from the same warm bytes.
            benchmark::DoNotOptimize(memchr(work->data(), 1, work->size()));
          },
          [work, op = std::move(op)] {
            // The answer is the string itself, so the 0 returned below is only a filler; the
            // digest lambda hashes the string after the clock has stopped.
            op(*work);
            return std::uint64_t{0};
          },
          [work] { return MixString(*work); }};
}

// Each task takes a fresh element of works and stores its address in the Impls. A deque keeps
// those addresses valid when later tasks add elements; a vector could move them.
void AddInPlaceTasks(std::deque<Task>& tasks, std::deque<Work>& works,
                     const std::string& text, const std::string& eq_left,
                     const std::string& size) {
  // The rows cover a replacement that shortens (3 bytes to 1), keeps the length (3 to 3),
  // lengthens (3 to 8) and removes the match; the empty rep of the last row selects the strip
  // calls.
  const struct {
    const char* name;
    std::string_view sub;
    std::string_view rep;
  } kReplace[] = {
      {"ReplaceAllInPlace/shrink_and_to_amp", "and", "&"},
      {"ReplaceAllInPlace/same_the_to_THE", "the", "THE"},
      {"ReplaceAllInPlace/grow_the_to_that_one", "the", "that one"},
      {"StripAllInPlace/the", "the", ""},
  };
  for (const auto& c : kReplace) {
    Work& w = works.emplace_back();
    w.input = text;
    const std::string_view sub = c.sub;
    const std::string_view rep = c.rep;
    const bool strip = rep.empty();
    Task& t = tasks.emplace_back();
    t.name = c.name;
    t.size = size;
    t.bytes = static_cast<std::int64_t>(text.size());
    t.lib = InPlace("stringlib", &w.input, &w.lib, [=](std::string& s) {
      if (strip) {
        stringlib::StripAllInPlace(s, sub);
      } else {
        stringlib::ReplaceAllInPlace(s, sub, rep);
      }
    });
    t.peers.push_back(InPlace("absl_StrReplaceAll_inplace", &w.input,
                              &w.peer[0], [=](std::string& s) {
                                absl::StrReplaceAll({{A(sub), A(rep)}}, &s);
                              }));
    t.peers.push_back(InPlace(strip ? "boost_erase_all" : "boost_replace_all",
                              &w.input, &w.peer[1], [=](std::string& s) {
                                if (strip) {
                                  boost::algorithm::erase_all(s, sub);
                                } else {
                                  boost::algorithm::replace_all(s, sub, rep);
                                }
                              }));
    t.peers.push_back(
        InPlace(strip ? "stringlib_StripAllStr" : "stringlib_ReplaceAllStr",
                &w.input, &w.peer[2], [=](std::string& s) {
                  // The pure routine's result is assigned over the working copy, so building the
                  // new string is part of its time.
                  s = strip ? stringlib::StripAllStr(s, sub)
                            : stringlib::ReplaceAllStr(s, sub, rep);
                }));
    t.floor = MemchrFloor(w.input);
  }
  {
    Work& w = works.emplace_back();
    w.input = text;
    Task& t = tasks.emplace_back();
    t.name = "ConvToUpperInPlace/whole";
    t.size = size;
    t.bytes = static_cast<std::int64_t>(text.size());
    t.lib = InPlace("stringlib", &w.input, &w.lib, [](std::string& s) {
      // 1 and the largest 32-bit int span the whole string, to match the peers, which take no
      // range and convert all of it.
      stringlib::ConvToUpperInPlace(s, 1, 2147483647);
    });
    t.peers.push_back(InPlace("boost_to_upper", &w.input, &w.peer[0],
                              [](std::string& s) { boost::to_upper(s); }));
    t.peers.push_back(
        InPlace("absl_AsciiStrToUpper_inplace", &w.input, &w.peer[1],
                [](std::string& s) { absl::AsciiStrToUpper(&s); }));
    t.peers.push_back(InPlace(
        "stringlib_ConvToUpper", &w.input, &w.peer[2],
        [](std::string& s) { s = stringlib::ConvToUpper(s, 1, 2147483647); }));
    t.floor = MemchrFloor(w.input);
  }
  {
    Work& w = works.emplace_back();
    // Nearly all of this input is trimmed away: at 1M, 983040 bytes of '=' go and 65536 bytes of
    // text remain.
    w.input = eq_left;
    Task& t = tasks.emplace_back();
    t.name = "TrimLeftInPlace/eq_run_1byte";
    t.size = size;
    t.bytes = static_cast<std::int64_t>(eq_left.size());
    t.lib = InPlace("stringlib", &w.input, &w.lib, [](std::string& s) {
      stringlib::TrimLeftInPlace(s, "=", 0);
    });
    t.peers.push_back(
        InPlace("boost_trim_left_if", &w.input, &w.peer[0], [](std::string& s) {
          boost::algorithm::trim_left_if(s, [](char c) { return c == '='; });
        }));
    // For a string of '=' alone, find_first_not_of returns npos and erase clears everything; the
    // tail of text keeps these inputs from that case.
    t.peers.push_back(
        InPlace("find_first_not_of_erase", &w.input, &w.peer[1],
                [](std::string& s) { s.erase(0, s.find_first_not_of('=')); }));
    t.peers.push_back(
        InPlace("stringlib_TrimLeftStr", &w.input, &w.peer[2],
                [](std::string& s) { s = stringlib::TrimLeftStr(s, "=", 0); }));
    t.floor = MemchrFloor(w.input);
  }
}

// Builds the inputs, then the tasks, then registers their benchmarks. texts and works are static
// because the tasks hold views and pointers into them that are still used after this returns, when
// the benchmarks run.
void RegisterAll(std::deque<Task>& tasks) {
  static std::deque<std::string> texts;
  static std::deque<Work> works;
  constexpr std::size_t kMiB = 1024 * 1024;
  for (const auto& [bytes, label] :
       {std::pair<std::size_t, std::string>{kMiB, "1M"}, {16 * kMiB, "16M"}}) {
    const std::string& csv = texts.emplace_back(MakeCsv(bytes));
    const std::string& text = texts.emplace_back(MakeText(bytes));
    // At 1M this is 1048576 / 16 * 15 = 983040 bytes of '='; the first 65536 bytes of text bring
    // the total back to bytes.
    const std::size_t run = bytes / 16 * 15;
    const std::string& eq_left = texts.emplace_back(MakeRunAndTail(
        "=", run, std::string_view(text).substr(0, bytes - run), true));
    AddTokenTasks(tasks, csv, label);
    AddPositionTasks(tasks, csv, text, label);
    AddInPlaceTasks(tasks, works, text, eq_left, label);
  }
  // Registration waits until every task and its list of peers are complete, because the lambdas
  // capture addresses of tasks and Impls. Names come out as Tokens/csv_comma/1M/absl_StrSplit.
  for (Task& task : tasks) {
    const std::string base = task.name + "/" + task.size + "/";
    Task* t = &task;
    std::vector<const Impl*> impls = {&task.lib};
    for (const Impl& p : task.peers) impls.push_back(&p);
    impls.push_back(&task.floor);
    for (const Impl* impl : impls) {
      benchmark::RegisterBenchmark(
          (base + impl->name).c_str(),
          [t, impl](benchmark::State& state) { RunPlain(state, *t, *impl); })
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
    }
    // One iteration is enough, since RunPaired repeats its own rounds until g_pair_seconds have
    // passed.
    benchmark::RegisterBenchmark(
        (base + "paired").c_str(),
        [t](benchmark::State& state) { RunPaired(state, *t); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace
}  // namespace stringlib_bench

// StartRun goes first so that the heap settings are in force before the inputs are built. tasks
// lives here because the registered benchmarks point into it until FinishRun returns.
int main(int argc, char** argv) {
  if (!stringlib_bench::StartRun(&argc, argv)) return 1;
  std::deque<stringlib_bench::Task> tasks;
  stringlib_bench::RegisterAll(tasks);
  return stringlib_bench::FinishRun();
}
