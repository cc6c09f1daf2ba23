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
#include <absl/strings/match.h>
#include <absl/strings/str_replace.h>
#include <absl/strings/str_split.h>
#include <absl/strings/string_view.h>
#include <benchmark/benchmark.h>
#include <string.h>

#include <algorithm>
#include <array>
#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/erase.hpp>
#include <boost/algorithm/string/find.hpp>
#include <boost/algorithm/string/find_iterator.hpp>
#include <boost/algorithm/string/replace.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/range/iterator_range.hpp>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench_main.h"
#include "inputs.h"
#include "peers.h"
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
  // The word fields pick from these 32 entries. None of them holds a ',' or a line end, so a word
  // cannot split into two fields.
  static constexpr std::string_view kWords[] = {
      "alpha", "beta",   "gamma", "delta",  "epsilon", "zeta",   "eta",
      "theta", "iota",   "kappa", "lambda", "mu",      "nu",     "xi",
      "pi",    "rho",    "sigma", "tau",    "upsilon", "phi",    "chi",
      "psi",   "omega",  "Paris", "Berlin", "Madrid",  "Lisbon", "Rome",
      "Oslo",  "Vienna", "",      "N/A"};
  // A fixed start value: each run, and each call with the same size, gives the same bytes, so
  // timings can be compared between runs.
  std::uint64_t state = 12345;
  // This is SplitMix64: the state moves on by a constant and the shifts and multiplications
  // scramble a copy of it, so that even the low bits, which the % below uses, are well mixed.
  const auto next = [&state] {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  };
  std::string out;
  out.reserve(size + 64);
  std::uint64_t id = 100000;
  // Whole records are added until the size is reached, so the last one may run past it; the resize
  // at the end cuts it off.
  while (out.size() < size) {
    out += std::to_string(id++);
    for (int field = 1; field < 8; ++field) {
      out += ',';
      const std::uint64_t r = next();
      // Field 0 is the id written above. Of the other seven, 1, 2, 5 and 6 are words, 4 is a
      // decimal number, and 3 and 7 are dates.
      switch (field % 4) {
        case 0:
          // Both parts come from the same draw, so the decimals repeat the last digits of the
          // whole part: r = 12345 gives "12345.45", and r = 700 gives "700.0".
          out += std::to_string(r % 100000) + "." + std::to_string(r % 100);
          break;
        case 1:
        case 2:
          out += kWords[r % std::size(kWords)];
          break;
        default:
          // Month and day use different bits of r. Neither is padded, so dates vary in length:
          // "2026-3-7" as well as "2026-11-28". Day 28 is the highest, which is valid in every
          // month.
          out += "2026-" + std::to_string(1 + r % 12) + "-" +
                 std::to_string(1 + (r >> 8) % 28);
          break;
      }
    }
    out += '\n';
  }
  // Callers count on exactly `size` bytes. The cut may fall inside a record, so the text need not
  // end in '\n'.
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
  // Entries built from three initialisers leave this empty, and Answer then takes the value that
  // run returned.
  std::function<std::uint64_t()> digest = {};
};

// Gives the answer that EnsureChecked compares. The order matters: prepare sets up the input, run
// may overwrite it, and digest, if there is one, reads what run left behind; the value of run then
// counts for nothing.
std::uint64_t Answer(const Impl& impl) {
  if (impl.prepare) impl.prepare();
  const std::uint64_t d = impl.run();
  return impl.digest ? impl.digest() : d;
}

// One question put to the library, its peers and the floor, all on the same input. The registered
// benchmarks hold pointers to a Task and to the Impls inside it, so neither may move or change in
// number once RegisterAll has registered them.
struct Task {
  std::string name;
  std::string size;
  std::int64_t bytes = 0;
  Impl lib;
  std::vector<Impl> peers;
  Impl floor;
  // Set by the first check, whatever its outcome. Together with error it keeps the result for the
  // task's other benchmarks, so the answers are compared once and a mismatch is counted once.
  bool checked = false;
  std::string error;
};

// Times one call of run in seconds. The fresh copy made by prepare falls before the clock starts,
// and impl.digest is not called at all, so neither weighs on the result. Both the plain and the
// paired runs measure through here.
double TimeOne(const Impl& impl) {
  if (impl.prepare) impl.prepare();
  const auto start = Clock::now();
  const std::uint64_t digest = impl.run();
  const auto stop = Clock::now();
  // Marks the returned value as used, so that the compiler cannot drop the work that led to it.
  benchmark::DoNotOptimize(digest);
  return std::chrono::duration<double>(stop - start).count();
}

// Runs when the first benchmark of a task starts, not at registration, so tasks left out by a
// filter cost no check. It stops at the first peer that differs, and thus adds at most one per
// task to g_mismatches. The floor answers another question and is not compared.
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

// Needs a benchmark registered with UseManualTime, since the time comes from SetIterationTime.
// After SkipWithError the loop over state makes no iterations, so a task with a wrong answer is
// reported as an error and gets no timing.
void RunPlain(benchmark::State& state, Task& task, const Impl& impl) {
  if (!EnsureChecked(task)) state.SkipWithError(task.error.c_str());
  for (auto _ : state) state.SetIterationTime(TimeOne(impl));
  state.SetBytesProcessed(state.iterations() * task.bytes);
}

// On a mismatch the loop inside TimePairs makes no iterations either and leaves its vectors empty;
// RunTaskPairs then returns because task.error is set, before ReportPairs would ask for medians.
void RunPaired(benchmark::State& state, Task& task) {
  if (!EnsureChecked(task)) state.SkipWithError(task.error.c_str());
  RunTaskPairs(state, task, TimeOne, PairRounds{.max_rounds = 401});
}

// ---------------------------------------------------------------------------
// Digests
// ---------------------------------------------------------------------------

// Folds one field (its length and first byte) into a digest: a sum, so
// that the digest adds one cheap step per element to every side alike.
std::uint64_t MixField(std::uint64_t d, const char* p, std::size_t n) {
  // An empty field takes 256, a value that no byte has, so it still adds to the sum and p is not
  // read. For "beta" the step adds 98 << 32 | 4, with 98 for 'b' and 4 for the length. Being a
  // sum, the digest does not see the order of the fields.
  const std::uint64_t first = n > 0 ? static_cast<unsigned char>(*p) : 256;
  return d + (first << 32 | n);
}

std::uint64_t MixPos(std::uint64_t d, std::int64_t pos) {
  // The low 20 bits count the positions and the bits above add them up: positions 3 and 7 give (10
  // << 20) + 2. Past 2^20 positions the count carries into the sum, in the same way for each side.
  return d + (static_cast<std::uint64_t>(pos) << 20 | 1);
}

// A digest of all of `s`, cheap beside the routines timed, so that the
// check of every side's answer weighs little in its time: four lanes,
// each folding every fourth 8-byte word w into h as (h ^ w) * k, with k
// odd. For a given h that step is one-to-one in w, and for a given w in h,
// so a result that differs in one word always gives another digest; the
// last words, the partial one and the length fold in at the end.
std::uint64_t MixString(const std::string& s) {
  constexpr std::uint64_t kOdd[4] = {
      0x9E3779B97F4A7C15ULL, 0xC2B2AE3D27D4EB4FULL, 0x165667B19E3779F9ULL,
      0xD6E8FEB86659FD93ULL};
  // The lanes start from different values and use different factors, so equal words in two lanes
  // do not leave equal states.
  std::uint64_t h[4] = {1, 2, 3, 4};
  const char* const p = s.data();
  const std::size_t n = s.size();
  // Copies the word out with memcpy, because p + at need not be aligned for a 64-bit load. The
  // caller makes sure that eight bytes are there.
  const auto word = [p](std::size_t at) {
    std::uint64_t w = 0;
    std::memcpy(&w, p + at, sizeof w);
    return w;
  };
  std::size_t i = 0;
  // The test is written as n - i, which cannot wrap because i never passes n. The four lanes do
  // not depend on each other within a step, so the processor can work on them at the same time.
  for (; n - i >= 32; i += 32) {
    for (std::size_t j = 0; j < 4; ++j) {
      h[j] = (h[j] ^ word(i + 8 * j)) * kOdd[j];
    }
  }
  // At most three whole words are left here, so j stays below 4. For n = 61 the loop above takes
  // 32 bytes, this one three words up to 56, and the last five bytes go into rest.
  for (std::size_t j = 0; n - i >= 8; i += 8, ++j) {
    h[j] = (h[j] ^ word(i)) * kOdd[j];
  }
  // Starts at zero so that the bytes the copy does not fill have a fixed value. Between 0 and 7
  // bytes are left. Trailing zero bytes would look the same as no bytes, which is why n is folded
  // in beside rest.
  std::uint64_t rest = 0;
  std::memcpy(&rest, p + i, n - i);
  std::uint64_t d = (n ^ rest) * kOdd[0];
  for (std::size_t j = 0; j < 4; ++j) {
    // The shift brings the high bits of a lane down before the multiplication, which by itself
    // carries differences only upwards.
    d = (d ^ h[j] ^ (h[j] >> 29)) * kOdd[j];
  }
  return d ^ (d >> 32);
}

// Passes the same bytes on as Abseil's view type, without a copy, whether that type is its own
// class or another name for std::string_view.
absl::string_view A(std::string_view s) { return {s.data(), s.size()}; }

// ---------------------------------------------------------------------------
// Task lists
// ---------------------------------------------------------------------------

Impl MemchrFloor(std::string_view s) {
  // The inputs hold no byte 1, so memchr reads every byte.
  return {"memchr", {}, [s] {
            return static_cast<std::uint64_t>(memchr(s.data(), 1, s.size()) !=
                                              nullptr);
          }};
}

void AddTokenTasks(std::deque<Task>& tasks, std::string_view csv,
                   const std::string& size) {
  // The reference stays good while more tasks are added, because a deque does not move its
  // elements when it grows at the end.
  Task& t = tasks.emplace_back();
  t.name = "Tokens/csv_comma";
  t.size = size;
  t.bytes = static_cast<std::int64_t>(csv.size());
  // The lambda holds a view, not the text. It runs long after this function has returned, so the
  // string behind csv must outlive the benchmarks; RegisterAll keeps it in a static deque.
  t.lib = {"stringlib", {}, [csv] {
             std::uint64_t d = 0;
             for (const std::string_view f : stringlib::Tokens(csv, ",")) {
               d = MixField(d, f.data(), f.size());
             }
             return d;
           }};
  // StrSplit without a predicate keeps empty fields. They have to be kept here, since each of them
  // adds 256 << 32 to the digest and leaving them out would count as a mismatch.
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
         // The parts are ranges into csv, so no field is copied, but filling the vector is part of
         // the time: this split hands over all its fields at once instead of one by one.
         std::vector<boost::iterator_range<std::string_view::const_iterator>>
             parts;
         boost::split(parts, csv, boost::is_any_of(","));
         std::uint64_t d = 0;
         for (const auto& f : parts) {
           d = MixField(d, &*f.begin(), static_cast<std::size_t>(f.size()));
         }
         return d;
       }});
  t.peers.push_back({"std_views_split", {}, [csv] {
                       std::uint64_t d = 0;
                       // Each element is a range over csv's own characters, from which a view can
                       // be made without a copy.
                       for (const auto f : csv | std::views::split(',')) {
                         const std::string_view v(f.begin(), f.end());
                         d = MixField(d, v.data(), v.size());
                       }
                       return d;
                     }});
  t.floor = MemchrFloor(csv);
}

void AddPositionTasks(std::deque<Task>& tasks, std::string_view csv,
                      std::string_view text, const std::string& size) {
  // Two kinds of work: a single byte that comes up several times per line, and a three-byte word
  // in prose.
  const struct {
    const char* name;
    std::string_view s;
    std::string_view sub;
  } kCases[] = {
      {"Positions/csv_comma", csv, ","},
      {"Positions/text_the", text, "the"},
  };
  for (const auto& c : kCases) {
    // Copied out of c because the lambdas keep them: kCases ends with this function, while the
    // bytes that the views point to live on.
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
    // The +1 turns the 0-based offset into the 1-based position that the library gives. The search
    // goes on after the whole match, so matches do not overlap.
    t.peers.push_back({"find_loop", {}, [s, sub] {
                         std::uint64_t d = 0;
                         for (std::size_t at = s.find(sub);
                              at != std::string_view::npos;
                              at = s.find(sub, at + sub.size())) {
                           d = MixPos(d, static_cast<std::int64_t>(at) + 1);
                         }
                         return d;
                       }});
    // The same loop on pointers. After a match at the very end, at equals end and memmem gets a
    // length of 0, finds nothing and ends the loop.
    t.peers.push_back({"memmem_loop", {}, [s, sub] {
                         std::uint64_t d = 0;
                         const char* at = s.data();
                         const char* const end = s.data() + s.size();
                         while (const void* hit = memmem(
                                    at, static_cast<std::size_t>(end - at),
                                    sub.data(), sub.size())) {
                           const char* h = static_cast<const char*>(hit);
                           d = MixPos(d, h - s.data() + 1);
                           at = h + sub.size();
                         }
                         return d;
                       }});
    // The two cases read different inputs, so each gets a floor over its own.
    t.floor = MemchrFloor(s);
  }
}

// An in-place task: every implementation rewrites its own working copy of
// `input`, refreshed before each timed call.
struct Work {
  // The text as it was before the call. It is not rewritten, and the prepare step of each side
  // copies from it.
  std::string input;
  std::string lib;
  // Each peer needs an index of its own: two sides sharing a buffer would undo the reuse of its
  // memory from one call to the next. A fifth peer needs a larger array.
  std::string peer[4];
};

// Builds a side from op, which rewrites a string in place: prepare refreshes *work, run applies
// op, and digest hashes what is left in *work. The lambdas keep both pointers, so the Work they
// point into must stay where it is, which the static deque in RegisterAll sees to.
Impl InPlace(std::string name, const std::string* input, std::string* work,
             std::function<void(std::string&)> op) {
  return {std::move(name),
          [input, work] {
            // assign reuses the memory that the string already has. An op that moves a new string
            // into *work may leave it with less, and then the growth falls here, before the clock
            // starts.
            work->assign(*input);
            // A large copy may bypass the caches; read it back so that
            // every implementation starts from the same warm bytes.
            benchmark::DoNotOptimize(memchr(work->data(), 1, work->size()));
          },
          [work, op = std::move(op)] {
            // The answer is the string itself, so run returns a constant and leaves the hashing to
            // digest, outside the timed part.
            op(*work);
            return std::uint64_t{0};
          },
          [work] { return MixString(*work); }};
}

void AddInPlaceTasks(std::deque<Task>& tasks, std::deque<Work>& works,
                     const std::string& text, const std::string& eq_left,
                     const std::string& size) {
  // The replacement decides how much has to move: a shorter one closes gaps, one of equal length
  // can be written over the match, and a longer one needs room that the string may not have.
  const struct {
    const char* name;
    std::string_view sub;
    std::string_view rep;
  } kReplace[] = {
      {"ReplaceAllInPlace/shrink_and_to_amp", "and", "&"},
      {"ReplaceAllInPlace/same_the_to_THE", "the", "THE"},
      {"ReplaceAllInPlace/grow_the_to_that_one", "the", "that one"},
      {"ReplaceAllInPlace/grow_sparse_ing_to_ings", "ing", "ings"},
      {"StripAllInPlace/the", "the", ""},
  };
  // Each case gets a Work and a Task of its own, with a full copy of the text.
  for (const auto& c : kReplace) {
    Work& w = works.emplace_back();
    w.input = text;
    const std::string_view sub = c.sub;
    const std::string_view rep = c.rep;
    // An empty replacement selects the erasing calls on each side that has one. The peers' names
    // follow the same switch, so a label names the call that was made.
    const bool strip = rep.empty();
    Task& t = tasks.emplace_back();
    t.name = c.name;
    t.size = size;
    t.bytes = static_cast<std::int64_t>(text.size());
    // Captures by value: sub, rep and strip are locals of this pass of the loop, while the lambda
    // runs after it. The views point at string literals, which last as long as the program.
    t.lib = InPlace("stringlib", &w.input, &w.lib, [=](std::string& s) {
      if (strip) {
        stringlib::StripAllInPlace(s, sub);
      } else {
        stringlib::ReplaceAllInPlace(s, sub, rep);
      }
    });
    // This overload rewrites the string it is given. It takes an empty replacement as a deletion,
    // so it needs no branch of its own.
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
    // The library's own copying routine as a peer: it builds a new string and moves it into s. The
    // ratio against it shows what the in-place form gains or loses.
    t.peers.push_back(
        InPlace(strip ? "stringlib_StripAllStr" : "stringlib_ReplaceAllStr",
                &w.input, &w.peer[2], [=](std::string& s) {
                  s = strip ? stringlib::StripAllStr(s, sub)
                            : stringlib::ReplaceAllStr(s, sub, rep);
                }));
    // Comes after w.input has been filled, because the floor keeps a view of that string's bytes.
    t.floor = MemchrFloor(w.input);
  }
  {
    Work& w = works.emplace_back();
    w.input = text;
    Task& t = tasks.emplace_back();
    t.name = "ConvToUpperInPlace/whole";
    t.size = size;
    t.bytes = static_cast<std::int64_t>(text.size());
    // The bounds, 1 and the largest 32-bit signed integer, have to cover the whole text, since the
    // peers convert all of it and the results are compared.
    t.lib = InPlace("stringlib", &w.input, &w.lib, [](std::string& s) {
      stringlib::ConvToUpperInPlace(s, 1, 2147483647);
    });
    // boost::to_upper looks each character up through a std::locale, here the default one, which
    // is a cost of its own beside a plain ASCII conversion.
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
    // A run of '=' over 15/16 of the size, then prose. For 1M that is 983040 bytes to skip and
    // 65536 to move to the front, so finding the end of the run is the larger part.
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
    // If nothing but '=' were there, find_first_not_of would give npos, and erase(0, npos) empties
    // the string, which is the right answer for that case too.
    t.peers.push_back(
        InPlace("find_first_not_of_erase", &w.input, &w.peer[1],
                [](std::string& s) { s.erase(0, s.find_first_not_of('=')); }));
    t.peers.push_back(
        InPlace("stringlib_TrimLeftStr", &w.input, &w.peer[2],
                [](std::string& s) { s = stringlib::TrimLeftStr(s, "=", 0); }));
    t.floor = MemchrFloor(w.input);
  }
}

// ---------------------------------------------------------------------------
// Matchers: byte sets, ignoring case, many pairs
// ---------------------------------------------------------------------------

// A task whose implementations each return a digest of their answer.
Task& NewTask(std::deque<Task>& tasks, std::string name,
              const std::string& size, std::string_view input) {
  // Fills in everything but lib and peers, which the caller adds through the returned reference.
  // The floor keeps the view of input, so its bytes must live until the benchmarks have run.
  Task& t = tasks.emplace_back();
  t.name = std::move(name);
  t.size = size;
  t.bytes = static_cast<std::int64_t>(input.size());
  t.floor = MemchrFloor(input);
  return t;
}

std::uint64_t Pos(std::size_t at) {
  // Turns an offset from the standard library into the library's form, 1-based with 0 for no
  // match: offset 4 gives 5.
  return at == std::string_view::npos ? 0 : at + 1;
}

// `text` with '&', '<', '>', '"' and '\'' sprinkled in, about one byte in
// 200, as in prose with a little markup.
std::string WithMarkup(std::string text) {
  constexpr std::string_view kMarks = "&<>\"'";
  // A fixed start value, so each call marks the same places in texts of the same length.
  std::uint64_t r = 12345;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A linear congruential generator modulo 2^64. Its low bits repeat after short periods, so
    // both draws below shift them away.
    r = r * 6364136223846793005ULL + 1442695040888963407ULL;
    // Overwrites a byte instead of inserting one: the length stays that of the prose.
    if ((r >> 33) % 200 == 0) text[i] = kMarks[(r >> 40) % kMarks.size()];
  }
  return text;
}

const std::vector<stringlib::Replacement>& HtmlPairs() {
  // Built on the first call and then shared, so the timed calls do not pay for making the list,
  // except the very first, which belongs to the check.
  static const std::vector<stringlib::Replacement> pairs = {{"&", "&amp;"},
                                                            {"<", "&lt;"},
                                                            {">", "&gt;"},
                                                            {"\"", "&quot;"},
                                                            {"'", "&#39;"}};
  return pairs;
}

// The five pairs and one longer Sub with the same first byte as one of
// them: the many-pair path for Subs of mixed lengths, on the same text.
const std::vector<stringlib::Replacement>& MixedPairs() {
  // Where "<" and "<br>" both match, Abseil takes the longer one whatever the order of the list,
  // and the library has to choose alike for the digests to agree.
  static const std::vector<stringlib::Replacement> pairs = {
      {"&", "&amp;"},   {"<", "&lt;"},  {">", "&gt;"},
      {"\"", "&quot;"}, {"'", "&#39;"}, {"<br>", "<br />"}};
  return pairs;
}

// Must list the same pairs as MixedPairs; a pair changed in one place alone shows up as a
// mismatch. The list is handed over anew with each call, so Abseil's work to prepare it is part of
// the time.
std::string AbslMixed(std::string_view s) {
  return absl::StrReplaceAll(A(s), {{"&", "&amp;"},
                                    {"<", "&lt;"},
                                    {">", "&gt;"},
                                    {"\"", "&quot;"},
                                    {"'", "&#39;"},
                                    {"<br>", "<br />"}});
}

// The counterpart of HtmlPairs, to be kept equal to it. Several replacements hold a '&'
// themselves: Abseil does not search what it has inserted, so "<" becomes "&lt;" and not
// "&amp;lt;".
std::string AbslHtml(std::string_view s) {
  return absl::StrReplaceAll(A(s), {{"&", "&amp;"},
                                    {"<", "&lt;"},
                                    {">", "&gt;"},
                                    {"\"", "&quot;"},
                                    {"'", "&#39;"}});
}

// Lower-case copy then find: what a programmer writes without a
// case-insensitive search.
std::size_t LowerFind(std::string_view s, std::string_view lower_sub,
                      std::string& scratch) {
  // The caller keeps scratch between calls, so once it has grown to the size of s, the copy needs
  // no new memory.
  scratch.assign(s);
  for (char& c : scratch) {
    // ASCII letters only: 'A' is 65 and 'a' is 97. One byte stays one byte, so an offset in
    // scratch is also the offset in s. lower_sub must be in lower case already, as it is searched
    // for as it stands.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return std::string_view(scratch).find(lower_sub);
}

// StripAllChr's peers: std::remove_copy_if over a 256-entry table of the
// bytes to drop (built once, as for a set fixed in the program), and a
// find_first_of loop that appends the pieces between them.
using DropTable = std::array<bool, 256>;

DropTable MakeDropTable(std::string_view chars) {
  // The braces set all 256 entries to false.
  DropTable drop{};
  // The cast matters where char is signed: a byte from 0x80 up would otherwise give a negative
  // index.
  for (const char c : chars) drop[static_cast<unsigned char>(c)] = true;
  return drop;
}

std::string StripRemoveCopyIf(std::string_view s, const DropTable& drop) {
  // As long as s, the most that can be kept. remove_copy_if writes through plain iterators and
  // does not make the string grow.
  std::string out(s.size(), '\0');
  const auto end = std::remove_copy_if(
      s.begin(), s.end(), out.begin(),
      [&drop](char c) { return drop[static_cast<unsigned char>(c)]; });
  // Cuts off the part that was not written: "a,b." without ",." leaves two of four bytes.
  out.resize(static_cast<std::size_t>(end - out.begin()));
  return out;
}

std::string StripFindFirstOf(std::string_view s, std::string_view chars) {
  std::string out;
  out.reserve(s.size());
  // What lies before from has been dealt with, either appended or dropped.
  std::size_t from = 0;
  for (std::size_t at = s.find_first_of(chars); at != std::string_view::npos;
       at = s.find_first_of(chars, from)) {
    // The piece is empty when two dropped bytes stand side by side: "a,,b" appends "a", then
    // nothing, and "b" after the loop.
    out.append(s.data() + from, at - from);
    from = at + 1;
  }
  // The rest after the last dropped byte, or all of s when there was none.
  out.append(s.data() + from, s.size() - from);
  return out;
}

// StripAllChr(s, chars) and its peers as t's sides, each result digested:
// over(f) gives the side that asks f(s) of the task's input or inputs.
template <class Over>
void SetStripChars(Task& t, Over over, std::string_view chars) {
  // Built here once, outside the timed calls, and copied into the lambda below, which outlives
  // this function. chars stays a view, so callers pass string literals.
  const DropTable drop = MakeDropTable(chars);
  t.lib = {"stringlib", {}, over([chars](std::string_view s) {
             return MixString(stringlib::StripAllChr(s, chars));
           })};
  t.peers.push_back(
      {"remove_copy_if_table", {}, over([drop](std::string_view s) {
         return MixString(StripRemoveCopyIf(s, drop));
       })});
  t.peers.push_back(
      {"find_first_of_append", {}, over([chars](std::string_view s) {
         return MixString(StripFindFirstOf(s, chars));
       })});
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
  // Takes part only in builds that define the macro, so the fastest peer that a paired run names
  // can depend on the build.
  t.peers.push_back({"stringzilla_find_first_of_append",
                     {},
                     over([chars](std::string_view s) {
                       return MixString(peers::StripCharsStringZilla(s, chars));
                     })});
#endif
}

void AddMatcherTasks(std::deque<Task>& tasks, const std::string& text,
                     const std::string& size) {
  // Byte sets. "{|}~" and "#@^|" occur nowhere in the prose: every peer
  // reads all. The first is a range of bytes, the second is not.
  for (const auto& [name, set] :
       {std::pair<std::string, const char*>{"text_absent_set", "{|}~"},
        {"text_absent_scattered", "#@^|"}}) {
    // Plain locals for the lambdas to copy, as the pair they come from ends with the loop.
    const std::string_view s = text;
    // strcspn needs a terminated string and would stop at a zero byte inside it, so it matches the
    // others only on a text without one.
    const char* const cs = text.c_str();
    const char* const chars = set;
    {
      Task& t = NewTask(tasks, "LeftPosChr/" + name, size, s);
      t.lib = {"stringlib", {}, [s, chars] {
                 return static_cast<std::uint64_t>(
                     stringlib::LeftPosChr(s, chars, 1));
               }};
      t.peers.push_back({"find_first_of", {}, [s, chars] {
                           return Pos(s.find_first_of(chars));
                         }});
      // strcspn has no value for "not found": it returns the full length, which is mapped to 0
      // here as Pos does for npos.
      t.peers.push_back({"strcspn", {}, [cs, s, chars] {
                           const std::size_t at = strcspn(cs, chars);
                           return at == s.size() ? std::uint64_t{0} : at + 1;
                         }});
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
      t.peers.push_back({"stringzilla", {}, [s, chars] {
                           return static_cast<std::uint64_t>(
                               peers::FirstOfStringZilla(s, chars));
                         }});
#endif
    }
    {
      // The same sets looked for from the other end. Being absent, they make a search from the
      // right read the whole text as well.
      Task& t = NewTask(tasks, "RightPosChr/" + name, size, s);
      t.lib = {"stringlib", {}, [s, chars] {
                 return static_cast<std::uint64_t>(
                     stringlib::RightPosChr(s, chars, 1));
               }};
      t.peers.push_back({"find_last_of", {}, [s, chars] {
                           return Pos(s.find_last_of(chars));
                         }});
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
      t.peers.push_back({"stringzilla", {}, [s, chars] {
                           return static_cast<std::uint64_t>(
                               peers::LastOfStringZilla(s, chars));
                         }});
#endif
    }
  }
  {
    // Punctuation: a few percent of the bytes.
    const std::string_view s = text;
    const char* const cs = text.c_str();
    Task& t = NewTask(tasks, "CountChr/text_punct", size, s);
    t.lib = {"stringlib", {}, [s] {
               return static_cast<std::uint64_t>(stringlib::CountChr(s, ",.;"));
             }};
    // Goes on one byte after each hit, so neighbouring punctuation marks count one by one, as a
    // count of bytes has to.
    t.peers.push_back({"find_first_of_loop", {}, [s] {
                         std::uint64_t n = 0;
                         for (std::size_t at = s.find_first_of(",.;");
                              at != std::string_view::npos;
                              at = s.find_first_of(",.;", at + 1)) {
                           ++n;
                         }
                         return n;
                       }});
    // p + 1 is valid after each hit: at the worst it points at the terminator, where strpbrk
    // returns null.
    t.peers.push_back({"strpbrk_loop", {}, [cs] {
                         std::uint64_t n = 0;
                         for (const char* p = strpbrk(cs, ",.;"); p != nullptr;
                              p = strpbrk(p + 1, ",.;")) {
                           ++n;
                         }
                         return n;
                       }});
  }
  // StripAllChr: the punctuation of the prose (a few percent of the bytes)
  // and its spaces and newlines (about one byte in six).
  for (const auto& [name, set] :
       {std::pair<std::string, const char*>{"text_punct", ",.;"},
        {"text_space_newline", " \n"}}) {
    const std::string_view s = text;
    Task& t = NewTask(tasks, "StripAllChr/" + name, size, s);
    // There is one input here, so `over` just binds s: it turns f, which takes a text, into the
    // call without arguments that an Impl needs.
    SetStripChars(
        t, [s](auto f) { return [s, f] { return f(s); }; }, set);
  }
  {
    const std::string_view s = text;
    Task& t = NewTask(tasks, "TokensChr/text_space_newline", size, s);
    t.lib = {"stringlib", {}, [s] {
               std::uint64_t d = 0;
               // Each byte of the set separates on its own, so "a \nb" has the fields "a", "" and
               // "b".
               for (const std::string_view f : stringlib::TokensChr(s, " \n")) {
                 d = MixField(d, f.data(), f.size());
               }
               return d;
             }};
    // ByAnyChar without a predicate also keeps the empty fields between neighbouring separators.
    t.peers.push_back({"absl_ByAnyChar", {}, [s] {
                         std::uint64_t d = 0;
                         for (const absl::string_view f :
                              absl::StrSplit(A(s), absl::ByAnyChar(" \n"))) {
                           d = MixField(d, f.data(), f.size());
                         }
                         return d;
                       }});
    // The field is added before the test for the end, so the one after the last separator counts
    // even when it is empty.
    t.peers.push_back({"find_first_of_loop", {}, [s] {
                         std::uint64_t d = 0;
                         std::size_t from = 0;
                         for (;;) {
                           const std::size_t at = s.find_first_of(" \n", from);
                           const std::size_t end =
                               at == std::string_view::npos ? s.size() : at;
                           d = MixField(d, s.data() + from, end - from);
                           if (at == std::string_view::npos) break;
                           from = at + 1;
                         }
                         return d;
                       }});
  }
  // The trims of " \t\n\v\f\r" against Abseil's one-sided strips, each
  // side building one std::string of the result: stringlib's trims return
  // strings, Abseil's views are copied to compare like with like.
  // text_whitespace: four bytes of whitespace at each end of the prose, so
  // that the copy of the result is nearly all the work; ws_run: a run of
  // 15/16 of the size at the trimmed end, so that finding its end is.
  {
    // Static, because the lambdas keep views of these strings after this function returns. A
    // deque, because growing it leaves the strings added earlier where they are; the function runs
    // once for each size.
    static std::deque<std::string> padded;
    const std::string& p = padded.emplace_back(" \t\r\n" + text + "\n\r\t ");
    const std::size_t run = text.size() / 16 * 15;
    const std::string_view tail =
        std::string_view(text).substr(0, text.size() - run);
    // The pattern is six bytes long, hence run / 6: for 1M that is 983040 / 6 = 163840 copies. It
    // mixes the kinds of whitespace, so a search for the end of a run of one byte would stop
    // early.
    const std::string ws = MakeRunAndTail(" \t\r\n\v\f", run / 6, "", true);
    // The same two parts in either order, so that both trims meet the long run at the end they
    // work on.
    const std::string& lead = padded.emplace_back(ws + std::string(tail));
    const std::string& trail = padded.emplace_back(std::string(tail) + ws);
    for (const auto& [name, input] :
         {std::pair<std::string, std::string_view>{"text_whitespace", p},
          {"ws_run", lead}}) {
      const std::string_view s = input;
      Task& t = NewTask(tasks, "TrimLeftChr/" + name, size, s);
      // These six bytes are the ones Abseil counts as ASCII whitespace, so both sides trim alike.
      t.lib = {"stringlib", {}, [s] {
                 return MixString(stringlib::TrimLeftChr(s, " \t\n\v\f\r"));
               }};
      t.peers.push_back({"absl_StripLeadingAsciiWhitespace_copy", {}, [s] {
                           return MixString(std::string(
                               absl::StripLeadingAsciiWhitespace(A(s))));
                         }});
    }
    // As above, with trail in place of lead: lead has its run at the wrong end for a trim from the
    // right.
    for (const auto& [name, input] :
         {std::pair<std::string, std::string_view>{"text_whitespace", p},
          {"ws_run", trail}}) {
      const std::string_view s = input;
      Task& t = NewTask(tasks, "TrimRightChr/" + name, size, s);
      t.lib = {"stringlib", {}, [s] {
                 return MixString(stringlib::TrimRightChr(s, " \t\n\v\f\r"));
               }};
      t.peers.push_back({"absl_StripTrailingAsciiWhitespace_copy", {}, [s] {
                           return MixString(std::string(
                               absl::StripTrailingAsciiWhitespace(A(s))));
                         }});
    }
  }
  // Ignoring case: "Zebra" and "THE".
  {
    const std::string_view s = text;
    const char* const cs = text.c_str();
    Task& t = NewTask(tasks, "LeftPosStrNoCase/text_absent", size, s);
    // The needle is written in mixed case, so a side that folded only the text would be looking
    // for something else.
    t.lib = {"stringlib", {}, [s] {
               return static_cast<std::uint64_t>(
                   stringlib::LeftPosStrNoCase(s, "zEBRA"));
             }};
    // Works on the terminated string. A hit would be a pointer, and its distance from cs plus 1 is
    // the position.
    t.peers.push_back({"strcasestr", {}, [cs] {
                         const char* hit = strcasestr(cs, "zEBRA");
                         return hit == nullptr
                                    ? std::uint64_t{0}
                                    : static_cast<std::uint64_t>(hit - cs + 1);
                       }});
    // Boost returns a range into s, empty when there is no match.
    t.peers.push_back({"boost_ifind_first", {}, [s] {
                         const auto r = boost::algorithm::ifind_first(
                             s, std::string_view("zEBRA"));
                         return r.empty() ? std::uint64_t{0}
                                          : static_cast<std::uint64_t>(
                                                r.begin() - s.begin() + 1);
                       }});
    // The lambda keeps the address of this string, so it lives in a static deque. It is private to
    // this task and keeps its memory between calls.
    static std::deque<std::string> scratch;
    std::string* buf = &scratch.emplace_back();
    t.peers.push_back({"lower_then_find", {}, [s, buf] {
                         return Pos(LowerFind(s, "zebra", *buf));
                       }});
  }
  {
    // From the right: the last "zEBRA", absent, so every side reads all.
    const std::string_view s = text;
    Task& t = NewTask(tasks, "RightPosStrNoCase/text_absent", size, s);
    t.lib = {"stringlib", {}, [s] {
               return static_cast<std::uint64_t>(
                   stringlib::RightPosStrNoCase(s, "zEBRA"));
             }};
    t.peers.push_back({"boost_ifind_last", {}, [s] {
                         const auto r = boost::algorithm::ifind_last(
                             s, std::string_view("zEBRA"));
                         return r.empty() ? std::uint64_t{0}
                                          : static_cast<std::uint64_t>(
                                                r.begin() - s.begin() + 1);
                       }});
    static std::deque<std::string> scratch;
    std::string* buf = &scratch.emplace_back();
    t.peers.push_back({"lower_then_rfind", {}, [s, buf] {
                         // Called for the lower-case copy it leaves in *buf; the offset it returns
                         // is dropped, and the search from the right runs on that copy.
                         LowerFind(s, "", *buf);
                         return Pos(std::string_view(*buf).rfind("zebra"));
                       }});
  }
  {
    const std::string_view s = text;
    Task& t = NewTask(tasks, "CountStrNoCase/text_the", size, s);
    t.lib = {"stringlib", {}, [s] {
               return static_cast<std::uint64_t>(
                   stringlib::CountStrNoCase(s, "THE"));
             }};
    // ifind_all gathers the matches in a vector whose growth is part of the time. They do not
    // overlap, as in the loop below.
    t.peers.push_back(
        {"boost_ifind_all", {}, [s] {
           std::vector<boost::iterator_range<std::string_view::const_iterator>>
               found;
           boost::algorithm::ifind_all(found, s, std::string_view("THE"));
           return static_cast<std::uint64_t>(found.size());
         }});
    static std::deque<std::string> scratch;
    std::string* buf = &scratch.emplace_back();
    // LowerFind makes the copy and also searches as far as the first "the". The loop then starts
    // again from the front and steps by 3, the length of the word.
    t.peers.push_back({"lower_then_find_loop", {}, [s, buf] {
                         LowerFind(s, "the", *buf);
                         const std::string_view l = *buf;
                         std::uint64_t n = 0;
                         for (std::size_t at = l.find("the");
                              at != std::string_view::npos;
                              at = l.find("the", at + 3)) {
                           ++n;
                         }
                         return n;
                       }});
  }
  {
    const std::string_view s = text;
    Task& t = NewTask(tasks, "ReplaceAllStrNoCase/text_the", size, s);
    // Each match shrinks from three bytes to one, so the text behind it moves forward.
    t.lib = {"stringlib", {}, [s] {
               return MixString(stringlib::ReplaceAllStrNoCase(s, "THE", "a"));
             }};
    // The std::string made from s is part of the timed work, on top of the copy that Boost
    // returns.
    t.peers.push_back({"boost_ireplace_all_copy", {}, [s] {
                         return MixString(boost::algorithm::ireplace_all_copy(
                             std::string(s), "THE", "a"));
                       }});
  }
  {
    static std::deque<std::string> others;
    // The same text in upper case: all lower-case letters differ from it in case, so comparing
    // bytes alone cannot settle the answer. The bytes reported are those of one text, although two
    // are read.
    std::string& other = others.emplace_back(text);
    for (char& c : other) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    const std::string_view a = text;
    const std::string_view b = other;
    Task& t = NewTask(tasks, "EqualStrNoCase/text_upper", size, a);
    t.lib = {
        "stringlib", {}, [a, b] {
          return static_cast<std::uint64_t>(stringlib::EqualStrNoCase(a, b));
        }};
    t.peers.push_back({"absl_EqualsIgnoreCase", {}, [a, b] {
                         return static_cast<std::uint64_t>(
                             absl::EqualsIgnoreCase(A(a), A(b)));
                       }});
  }
  // Many pairs: HTML escaping, and 10 to 1000 keys.
  {
    static std::deque<std::string> marked;
    // The marked text is stored first and then viewed, as the lambdas need it after this block
    // ends.
    const std::string_view s = marked.emplace_back(WithMarkup(text));
    Task& t = NewTask(tasks, "ReplaceAllStr(pairs)/html_escape", size, s);
    t.lib = {"stringlib", {}, [s] {
               return MixString(stringlib::ReplaceAllStr(s, HtmlPairs()));
             }};
    t.peers.push_back(
        {"absl_StrReplaceAll", {}, [s] { return MixString(AbslHtml(s)); }});
  }
  {
    static std::deque<std::string> marked;
    const std::string_view s = marked.emplace_back(WithMarkup(text));
    // The same input as html_escape, as WithMarkup is deterministic. A difference in time between
    // the two tasks therefore comes from the pair list.
    Task& t = NewTask(tasks, "ReplaceAllStr(pairs)/html_mixed", size, s);
    t.lib = {"stringlib", {}, [s] {
               return MixString(stringlib::ReplaceAllStr(s, MixedPairs()));
             }};
    t.peers.push_back(
        {"absl_StrReplaceAll", {}, [s] { return MixString(AbslMixed(s)); }});
  }
  for (const std::size_t count :
       {std::size_t{10}, std::size_t{100}, std::size_t{1000}}) {
    // Keys "k<i>;" over a text that holds them one in eight words.
    static std::deque<std::vector<std::string>> key_store;
    static std::deque<std::string> texts;
    std::vector<std::string>& keys = key_store.emplace_back();
    for (std::size_t i = 0; i < count; ++i) {
      // The ';' keeps a key from being the start of another: "k1" would begin "k10", but "k1;"
      // does not begin "k10;". At most one key can match at any place.
      keys.push_back("k" + std::to_string(i) + ";");
    }
    std::string& keyed = texts.emplace_back();
    for (std::size_t i = 0; keyed.size() < text.size(); ++i) {
      // The multiplication spreads the choice over the list instead of walking it in order: with
      // ten keys, i = 8 gives 63352 % 10 = 2, so "k2;", and i = 16 gives "k4;".
      keyed += i % 8 == 0 ? keys[(i * 7919) % count] : "word";
      keyed += ' ';
    }
    std::vector<stringlib::Replacement> pairs;
    // These pairs view the strings in keys, so they are made after the last push_back: a vector
    // that grows moves its strings, and short ones keep their characters inside the object.
    std::vector<std::pair<absl::string_view, absl::string_view>> absl_pairs;
    for (const std::string& k : keys) {
      pairs.push_back({k, "<v>"});
      absl_pairs.emplace_back(A(k), "<v>");
    }
    const std::string_view s = keyed;
    Task& t = NewTask(
        tasks, "ReplaceAllStr(pairs)/keys_" + std::to_string(count), size, s);
    // The list is copied into the lambda when the task is built, so the timed call starts from a
    // finished one.
    t.lib = {"stringlib", {}, [s, pairs] {
               return MixString(stringlib::ReplaceAllStr(s, pairs));
             }};
    t.peers.push_back({"absl_StrReplaceAll", {}, [s, absl_pairs] {
                         return MixString(
                             absl::StrReplaceAll(A(s), absl_pairs));
                       }});
  }
}

// The same questions asked of every line of a text (lines of 40 to 120
// bytes): the digests of all lines' answers.
void AddShortLineTasks(std::deque<Task>& tasks, const std::string& text) {
  // Static for the same reason as the texts: the lambdas built below read the lines when the
  // benchmarks run.
  static std::deque<std::vector<std::string>> store;
  std::vector<std::string>& lines = store.emplace_back();
  std::uint64_t r = 99;
  for (std::size_t at = 0; at < text.size();) {
    r = r * 6364136223846793005ULL + 1442695040888963407ULL;
    // The remainder is 0 to 80, hence 40 to 120 bytes. The last line may be shorter, as substr
    // stops at the end of the text.
    const std::size_t n = 40 + (r >> 33) % 81;
    lines.push_back(WithMarkup(text.substr(at, n)));
    at += n;
  }
  // The lambdas copy this pointer rather than the lines, so the vector must not change once the
  // first task is set up.
  const std::vector<std::string>* ls = &lines;
  const std::string size = "lines";
  // Turns f, which answers for one line, into the call over all lines that an Impl needs.
  // Multiplying by 31 makes the digest depend on the order: the answers 2, 0 and 5 give (2 * 31 +
  // 0) * 31 + 5 = 1927.
  auto each = [ls](auto f) {
    return [ls, f] {
      std::uint64_t d = 0;
      for (const std::string& l : *ls) d = d * 31 + f(l);
      return d;
    };
  };
  {
    // The size comes from the whole text, which the lines cut up without gaps. The floor reads it
    // in one call, so floor_ratio also holds what calling once per line costs.
    Task& t = NewTask(tasks, "LeftPosChr/line_set", size, text);
    t.lib = {
        "stringlib", {}, each([](const std::string& l) {
          return static_cast<std::uint64_t>(stringlib::LeftPosChr(l, ",.;", 1));
        })};
    t.peers.push_back({"find_first_of", {}, each([](const std::string& l) {
                         return Pos(std::string_view(l).find_first_of(",.;"));
                       })});
    // Compared with the length of the line, since strcspn returns that when no byte of the set is
    // there.
    t.peers.push_back({"strcspn", {}, each([](const std::string& l) {
                         const std::size_t at = strcspn(l.c_str(), ",.;");
                         return at == l.size() ? std::uint64_t{0} : at + 1;
                       })});
  }
  {
    Task& t = NewTask(tasks, "StripAllChr/line_punct", size, text);
    // Here `each` takes the place of the one-input wrapper, so the same four or fewer sides run
    // over the lines.
    SetStripChars(t, each, ",.;");
  }
  {
    Task& t = NewTask(tasks, "LeftPosStrNoCase/line_the", size, text);
    t.lib = {"stringlib", {}, each([](const std::string& l) {
               return static_cast<std::uint64_t>(
                   stringlib::LeftPosStrNoCase(l, "THE"));
             })};
    // Each call starts anew on a short string, so whatever a routine does before its search weighs
    // more here than on the long text.
    t.peers.push_back({"strcasestr", {}, each([](const std::string& l) {
                         const char* hit = strcasestr(l.c_str(), "THE");
                         return hit == nullptr ? std::uint64_t{0}
                                               : static_cast<std::uint64_t>(
                                                     hit - l.c_str() + 1);
                       })});
    t.peers.push_back({"boost_ifind_first", {}, each([](const std::string& l) {
                         const std::string_view s = l;
                         const auto r = boost::algorithm::ifind_first(
                             s, std::string_view("THE"));
                         return r.empty() ? std::uint64_t{0}
                                          : static_cast<std::uint64_t>(
                                                r.begin() - s.begin() + 1);
                       })});
  }
  {
    Task& t = NewTask(tasks, "RightPosStrNoCase/line_the", size, text);
    t.lib = {"stringlib", {}, each([](const std::string& l) {
               return static_cast<std::uint64_t>(
                   stringlib::RightPosStrNoCase(l, "THE"));
             })};
    // The last match of each line, counted from its front: begin() of the range is where the match
    // starts.
    t.peers.push_back({"boost_ifind_last", {}, each([](const std::string& l) {
                         const std::string_view s = l;
                         const auto found = boost::algorithm::ifind_last(
                             s, std::string_view("THE"));
                         return found.empty()
                                    ? std::uint64_t{0}
                                    : static_cast<std::uint64_t>(found.begin() -
                                                                 s.begin() + 1);
                       })});
  }
  {
    Task& t = NewTask(tasks, "EqualStrNoCase/line_self", size, text);
    t.lib = {
        "stringlib", {}, each([](const std::string& l) {
          // Both arguments are the same line, so the answer is 1 for each of them and no letter
          // differs in case.
          return static_cast<std::uint64_t>(stringlib::EqualStrNoCase(l, l));
        })};
    t.peers.push_back(
        {"absl_EqualsIgnoreCase", {}, each([](const std::string& l) {
           return static_cast<std::uint64_t>(absl::EqualsIgnoreCase(l, l));
         })});
  }
  {
    Task& t =
        NewTask(tasks, "ReplaceAllStr(pairs)/line_html_escape", size, text);
    // The lines have been through WithMarkup already, so they are used as they are.
    t.lib = {"stringlib", {}, each([](const std::string& l) {
               return MixString(stringlib::ReplaceAllStr(l, HtmlPairs()));
             })};
    t.peers.push_back({"absl_StrReplaceAll", {}, each([](const std::string& l) {
                         return MixString(AbslHtml(l));
                       })});
  }
  {
    Task& t =
        NewTask(tasks, "ReplaceAllStr(pairs)/line_html_mixed", size, text);
    t.lib = {"stringlib", {}, each([](const std::string& l) {
               return MixString(stringlib::ReplaceAllStr(l, MixedPairs()));
             })};
    // Must stay paired with MixedPairs, as AbslHtml is with HtmlPairs in the task before.
    t.peers.push_back({"absl_StrReplaceAll", {}, each([](const std::string& l) {
                         return MixString(AbslMixed(l));
                       })});
  }
  {
    Task& t = NewTask(tasks, "TrimLeftChr/line_whitespace", size, text);
    // The lines are cut by length and not at words, so one starts with whitespace only where a cut
    // happens to fall before it. What is timed is mainly the call and the copy of the result.
    t.lib = {"stringlib", {}, each([](const std::string& l) {
               return MixString(stringlib::TrimLeftChr(l, " \t\n\v\f\r"));
             })};
    t.peers.push_back({"absl_StripLeadingAsciiWhitespace_copy",
                       {},
                       each([](const std::string& l) {
                         return MixString(
                             std::string(absl::StripLeadingAsciiWhitespace(l)));
                       })});
  }
  {
    Task& t = NewTask(tasks, "TrimRightChr/line_whitespace", size, text);
    t.lib = {"stringlib", {}, each([](const std::string& l) {
               return MixString(stringlib::TrimRightChr(l, " \t\n\v\f\r"));
             })};
    // The view that Abseil returns is copied into a string, because the library's trim returns one
    // as well.
    t.peers.push_back(
        {"absl_StripTrailingAsciiWhitespace_copy",
         {},
         each([](const std::string& l) {
           return MixString(std::string(absl::StripTrailingAsciiWhitespace(l)));
         })});
  }
}

// Makes the inputs, builds all the tasks on them and then registers their benchmarks. The inputs
// and working copies are static because the lambdas point into them and run later, from FinishRun;
// tasks belongs to the caller and has to last as long.
void RegisterAll(std::deque<Task>& tasks) {
  static std::deque<std::string> texts;
  static std::deque<Work> works;
  constexpr std::size_t kMiB = 1024 * 1024;
  for (const auto& [bytes, label] :
       {std::pair<std::size_t, std::string>{kMiB, "1M"}, {16 * kMiB, "16M"}}) {
    const std::string& csv = texts.emplace_back(MakeCsv(bytes));
    const std::string& text = texts.emplace_back(MakeText(bytes));
    // 15/16 of the size, with the remaining 1/16 taken from the prose, so the trimming input has
    // the same size as the others.
    const std::size_t run = bytes / 16 * 15;
    const std::string& eq_left = texts.emplace_back(MakeRunAndTail(
        "=", run, std::string_view(text).substr(0, bytes - run), true));
    AddTokenTasks(tasks, csv, label);
    AddPositionTasks(tasks, csv, text, label);
    AddInPlaceTasks(tasks, works, text, eq_left, label);
    AddMatcherTasks(tasks, text, label);
  }
  // The lines come from a text of 256 KiB, built once outside the loop over the sizes.
  AddShortLineTasks(tasks, texts.emplace_back(MakeText(kMiB / 4, 7)));
  // Starts when the last task has been added. From here on the addresses of the tasks and of their
  // peers are kept, and a push_back to a peers vector could move its elements.
  for (Task& task : tasks) {
    const std::string base = task.name + "/" + task.size + "/";
    Task* t = &task;
    std::vector<const Impl*> impls = {&task.lib};
    for (const Impl& p : task.peers) impls.push_back(&p);
    impls.push_back(&task.floor);
    for (const Impl* impl : impls) {
      // UseManualTime makes Google Benchmark take the seconds that RunPlain sets, instead of
      // timing the loop with the copies in it. A full name reads "Tokens/csv_comma/1M/stringlib".
      benchmark::RegisterBenchmark(
          (base + impl->name).c_str(),
          [t, impl](benchmark::State& state) { RunPlain(state, *t, *impl); })
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
    }
    // Comes after the plain timings of the same task, under the same base name, which is how the
    // two kinds of results can be matched.
    RegisterPaired(base + "paired",
                   [t](benchmark::State& state) { RunPaired(state, *t); });
  }
}

}  // namespace
}  // namespace stringlib_bench

// StartRun goes first: it sets up malloc before the large inputs are made and takes the flags out
// of argv. tasks is declared here so that it lives until FinishRun has run the benchmarks that
// point into it.
int main(int argc, char** argv) {
  if (!stringlib_bench::StartRun(&argc, argv)) return 1;
  std::deque<stringlib_bench::Task> tasks;
  stringlib_bench::RegisterAll(tasks);
  return stringlib_bench::FinishRun();
}
