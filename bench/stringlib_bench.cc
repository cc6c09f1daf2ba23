// SPDX-License-Identifier: MIT
// Benchmarks of stringlib against the code a C++ user would write instead:
// std::string_view loops, glibc memmem, Abseil and Boost, and against the
// machine's floor (memchr or memcpy over the same bytes).
//
// Every task is registered twice per input size:
// * plain timings, `<task>/<size>/<impl>`, one benchmark per
//   implementation, with bytes processed so the results read as
//   throughput;
// * `<task>/<size>/paired`, which alternates a stringlib call with each
//   peer's call (and with the floor) on the same input, many pairs, and
//   reports the median of the per-pair time ratios: `ratio_median` against
//   the best peer (named in the label), `ratio_<peer>` against each peer
//   and `floor_ratio` against the floor. Identical code reads 1.00.
//
// Before a task is timed, every peer's answer is compared with stringlib's
// on the same input; a task whose answers disagree is reported as an error
// and the program exits non-zero.
//
// glibc is told to serve every block from its heap and never to give freed
// memory back, so that after the first calls no implementation pays the
// kernel's page faults for fresh pages: the timings measure the routines,
// and every implementation gets its blocks from the same warm pool. (This
// helps the peers that over-allocate more than it helps stringlib.)
//
// Extra flag: --pair_seconds=<s> (default 0.3), the time each paired
// benchmark spends alternating calls (at least 15 rounds).

#include <benchmark/benchmark.h>
#include <string.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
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

// What one call produced: a number (count, position, truth value, digest)
// or a string.
struct Out {
  // The counting, searching and validating routines answer in this field alone and leave s empty.
  std::int64_t n = 0;
  std::string s;
  // Compares both fields, so one test serves numeric and string answers: Num leaves s empty and
  // Str leaves n at 0, and the unused half is equal on both sides.
  bool operator==(const Out&) const = default;
};

// Also takes truth values, which convert to 0 or 1, and 32-bit counts, which widen, so that
// answers of different return types compare as the same number.
Out Num(std::int64_t n) { return Out{n, {}}; }
Out Str(std::string s) { return Out{0, std::move(s)}; }

// One named way of doing a task. The callable takes no arguments: it carries its inputs in its
// captures, mostly as views and references, so the strings behind them must live until the last
// benchmark has run. The name becomes the last part of the benchmark's name and appears in
// mismatch reports.
struct Impl {
  std::string name;
  std::function<Out()> fn;
};

// One job with everything that is run for it. The answer of lib is the reference that the peers
// must match; floor does different work, so its answer is never compared.
struct Task {
  std::string name;  // e.g. "CountStr/the"
  std::string size;  // "1M" or "16M"
  // The amount that throughput is based on. It is not always the input's length: the half-slice
  // tasks use the length of their result and the early-hit tasks the 256 bytes that have to be
  // crossed.
  std::int64_t bytes = 0;
  Impl lib;
  std::vector<Impl> peers;
  Impl floor;
  bool paired_only = false;  // its plain timings are registered elsewhere
  // Together with error this remembers the verdict of EnsureChecked: checked with an empty error
  // means that the peers agreed, checked with a text means that one did not.
  bool checked = false;
  std::string error;
};

// Makes a short form of an answer for the mismatch message. It shows at most 24 bytes of the
// string next to its full length, since the strings here can be megabytes long, and turns newlines
// into '|' so that the report stays on one line.
std::string Describe(const Out& o) {
  if (o.s.empty()) return "n=" + std::to_string(o.n) + " s=\"\"";
  std::string head = o.s.substr(0, 24);
  for (char& c : head) {
    if (c == '\n') c = '|';
  }
  return "n=" + std::to_string(o.n) + " s[" + std::to_string(o.s.size()) +
         "]=\"" + head + "...\"";
}

// Runs every implementation once and compares it with stringlib. Returns
// false (with the reason in task.error) when any answer differs.
bool EnsureChecked(Task& task) {
  // Several benchmarks share one task, and the library may enter a benchmark function more than
  // once while it settles the iteration count. The comparison is costly on large inputs, so it
  // runs once and later callers get the stored verdict.
  if (task.checked) return task.error.empty();
  task.checked = true;
  // Everything is held against this one answer. It is computed outside any timed region, as are
  // the peers' answers below.
  const Out want = task.lib.fn();
  for (const Impl& peer : task.peers) {
    const Out got = peer.fn();
    if (got == want) continue;
    // Finds the first differing byte for the message. If one string is a prefix of the other, this
    // stops at the shorter length; for numeric answers both strings are empty and it stays 0, so
    // the n values tell the difference there.
    std::size_t at = 0;
    while (at < got.s.size() && at < want.s.size() && got.s[at] == want.s[at]) {
      ++at;
    }
    task.error = task.name + "/" + task.size + ": stringlib gives " +
                 Describe(want) + ", " + peer.name + " gives " + Describe(got) +
                 " (strings differ from byte " + std::to_string(at) + ")";
    std::fprintf(stderr, "MISMATCH %s\n", task.error.c_str());
    // The check ends at the first peer that disagrees, and its verdict is remembered, so a task
    // adds at most one to this count however many of its benchmarks run.
    ++g_mismatches;
    return false;
  }
  return true;
}

// Makes the number and the string's data pointer count as used, so that the optimiser can't drop
// the call whose result is otherwise thrown away.
void Keep(const Out& o) {
  benchmark::DoNotOptimize(o.n);
  benchmark::DoNotOptimize(o.s.data());
}

// Times one implementation on its own. After SkipWithError the range-for loop below makes no
// iterations, so a task with a disagreeing peer falls through without being timed and needs no
// early return.
void RunPlain(benchmark::State& state, Task& task, const Impl& impl) {
  if (!EnsureChecked(task)) state.SkipWithError(task.error.c_str());
  for (auto _ : state) {
    // The result is created and destroyed within the iteration, so the release of a returned
    // string is part of the time, as it is in TimeOne.
    Out o = impl.fn();
    Keep(o);
  }
  state.SetBytesProcessed(state.iterations() * task.bytes);
}

// Times a single call and returns seconds; RunPaired hands this function over as the stopwatch for
// its alternating calls. The steady clock can't step backwards, so a difference is never negative.
// The call through std::function is inside the measured span and costs every implementation the
// same.
double TimeOne(const Impl& impl) {
  const auto start = std::chrono::steady_clock::now();
  {
    // The inner scope ends the result's life before the second clock reading.
    Out o = impl.fn();
    Keep(o);
  }  // the result's release counts: every caller pays it
  const auto stop = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(stop - start).count();
}

// Shares the answer check with RunPlain, so whichever benchmark of a task comes first does the
// comparison and the others reuse its verdict.
void RunPaired(benchmark::State& state, Task& task) {
  if (!EnsureChecked(task)) state.SkipWithError(task.error.c_str());
  RunTaskPairs(state, task, TimeOne,
               PairRounds{.max_rounds = 401, .few_rounds = 7});
}

// ---------------------------------------------------------------------------
// Inputs and tasks
// ---------------------------------------------------------------------------

constexpr std::size_t kMiB = 1024 * 1024;
// Seven bytes including the trailing space, a length that does not divide the space to be padded,
// so the tasks that use it must round down to whole copies.
constexpr std::string_view kPad7 = "<pad/> ";

// Owns the generated strings for one input size. The tasks keep views, references and pointers
// into these members, so an object must be neither moved nor changed once tasks have been added
// from it.
struct Inputs {
  explicit Inputs(std::size_t size)
      : text(MakeText(size)),
        a_run(MakeRun(size, 'a')),
        eq_run(MakeRun(size, '=')),
        ints(MakeIntTexts(size)) {
    // Fifteen sixteenths of the string is the run to be trimmed and the rest is ordinary text. For
    // 1 MiB that is 65536 * 15 = 983040 bytes of run and 65536 bytes of tail.
    const std::size_t run = size / 16 * 15;
    const std::string_view tail = std::string_view(text).substr(0, size - run);
    trim_left_1 = MakeRunAndTail("=", run, tail, true);
    trim_right_1 = MakeRunAndTail("=", run, tail, false);
    // The count is in copies and not in bytes: 983040 / 4 = 245760 copies of the four-byte "<br>"
    // make a run exactly as long as the one-byte one, so the two cases can be compared.
    trim_left_4 = MakeRunAndTail("<br>", run / 4, tail, true);
    trim_right_4 = MakeRunAndTail("<br>", run / 4, tail, false);
  }
  std::string text;
  std::string a_run;
  std::string eq_run;
  IntTexts ints;
  std::string trim_left_1, trim_right_1, trim_left_4, trim_right_4;
};

// Narrows lengths and counts to the 32-bit parameters of stringlib. The largest input is 16 MiB,
// 16777216 bytes, far below the limit of 2147483647; a much larger input size would make this cast
// change the value. There is one overload for each of the two wider types used here, so calls with
// either resolve without ambiguity.
std::int32_t I32(std::size_t v) { return static_cast<std::int32_t>(v); }
std::int32_t I32(std::int64_t v) { return static_cast<std::int32_t>(v); }

// Captures a view, so the bytes must outlive the returned Impl. It suits the generated inputs
// only; the corpora hold arbitrary bytes and use MemchrScanFloor and MemrchrScanFloor instead.
Impl MemchrFloor(std::string_view s) {
  // No input holds byte 1, so memchr reads every byte.
  return {"memchr",
          [s] { return Num(memchr(s.data(), 1, s.size()) != nullptr); }};
}

// The least a routine returning a fresh `bytes`-byte string must do: take
// a block from the allocator (no zero-fill) and copy into it. A fixed
// destination buffer would be unfair the other way: in the paired runs it
// goes cold while the allocator hands the routines blocks that are still
// in cache.
Impl MemcpyFloor(std::string_view src, std::size_t bytes) {
  // Reads exactly `bytes` bytes from src without looking at its size, so src must be at least that
  // long. The count must also be at least 1, because the last byte is read back.
  return {"memcpy", [src, bytes] {
            // A plain new[] leaves the characters uninitialised, whereas
            // std::make_unique<char[]>(bytes) would zero them first and add a second pass over the
            // block to the floor.
            const std::unique_ptr<char[]> dst(new char[bytes]);
            memcpy(dst.get(), src.data(), bytes);
            // The pointer is made visible to the optimiser so that the block and the copy into it
            // can't be removed as dead work.
            benchmark::DoNotOptimize(dst.get());
            return Num(dst[bytes - 1]);
          }};
}

// Holds the tasks in a deque because growth at its end leaves existing elements where they are.
// The references returned by Add stay usable while further tasks are added, and the benchmarks can
// keep plain pointers to tasks. The list must therefore outlive the benchmark run.
class TaskList {
 public:
  Task& Add(std::string name, std::string size, std::size_t bytes) {
    // The empty task goes into the deque first and is filled in place. The caller then sets lib,
    // peers and floor through the returned reference, which must be done before the benchmarks are
    // registered.
    tasks_.push_back(Task{});
    Task& t = tasks_.back();
    t.name = std::move(name);
    t.size = std::move(size);
    t.bytes = static_cast<std::int64_t>(bytes);
    return t;
  }
  std::deque<Task>& all() { return tasks_; }

 private:
  std::deque<Task> tasks_;
};

// Adds counting and position searches over the generated text and the two single-character runs.
// The lambdas capture views by value, so they point at the strings in `in` and not at locals of
// this function.
void AddSearchTasks(TaskList& list, const Inputs& in, const std::string& size) {
  const std::string_view text = in.text;
  // The adversarial flag marks patterns that match a run of 'a' up to their last byte and then
  // fail, again and again. It shortens the list of peers and drops the "_lastN" suffix from the
  // names.
  struct Case {
    std::string name;
    std::string_view s;
    std::string_view sub;
    bool adversarial;
  };
  const std::string a31b = std::string(31, 'a') + "b";
  // This function runs once per input size and adds one string each time. A deque keeps the
  // earlier strings in place, so views taken in the first call still hold after the second; a
  // vector could move them.
  static std::deque<std::string> keep;  // patterns outlive the tasks' lambdas
  keep.push_back(a31b);
  const std::string_view a31b_view = keep.back();
  // The first two patterns occur in text. "aaab" and the 32-byte pattern never complete in a run
  // of 'a', failing after 3 and 31 matching bytes. "==" is the opposite extreme, with a match at
  // every second byte.
  const std::vector<Case> cases = {
      {"the", text, "the", false},
      {"quick", text, "quick", false},
      {"aaab_in_a", in.a_run, "aaab", true},
      {"a31b_in_a", in.a_run, a31b_view, true},
      {"eq2_in_eq", in.eq_run, "==", false},
  };
  for (const Case& c : cases) {
    const std::string_view s = c.s;
    const std::string_view sub = c.sub;
    // Counted once during setup and reused below as the occurrence number, so that no timed call
    // has to find out how many matches there are.
    const std::int64_t count = peers::CountFind(s, sub);
    {
      Task& t = list.Add("CountStr/" + c.name, size, s.size());
      t.lib = {"stringlib", [=] { return Num(stringlib::CountStr(s, sub)); }};
      t.peers.push_back(
          {"find_loop", [=] { return Num(peers::CountFind(s, sub)); }});
      t.peers.push_back(
          {"memmem_loop", [=] { return Num(peers::CountMemmem(s, sub)); }});
      // The adversarial cases keep just the find and memmem loops as peers.
      if (!c.adversarial) {
        t.peers.push_back({"absl_StrSplit",
                           [=] { return Num(peers::CountAbslSplit(s, sub)); }});
        t.peers.push_back({"boost_find_iterator", [=] {
                             return Num(peers::CountBoostFindIterator(s, sub));
                           }});
      }
      t.floor = MemchrFloor(s);
    }
    // The dense "==" case is used for counting only; the position tasks below are skipped for it.
    if (c.name == "eq2_in_eq") continue;
    // The last occurrence from the left (or none, for the adversarial
    // inputs: N = 1 and a full scan).
    const std::int64_t n = std::max<std::int64_t>(count, 1);
    // For the adversarial patterns the number is 1 and nothing is found, so a suffix that speaks
    // of the last occurrence would mislead.
    const std::string late = c.adversarial ? "" : "_lastN";
    {
      Task& t = list.Add("LeftPosStr/" + c.name + late, size, s.size());
      t.lib = {"stringlib",
               [=] { return Num(stringlib::LeftPosStr(s, sub, I32(n))); }};
      t.peers.push_back(
          {"find_loop", [=] { return Num(peers::NthFind(s, sub, n)); }});
      t.peers.push_back(
          {"memmem_loop", [=] { return Num(peers::NthMemmem(s, sub, n)); }});
      if (!c.adversarial) {
        t.peers.push_back({"absl_StrSplit", [=] {
                             return Num(peers::NthAbslSplit(s, sub, n));
                           }});
        t.peers.push_back({"boost_find_nth", [=] {
                             return Num(peers::NthBoostFindNth(s, sub, n));
                           }});
      }
      t.floor = MemchrFloor(s);
    }
    {
      // Counting from the right, occurrence number n is the leftmost one. With 500 matches, number
      // 500 from the right is the first in the text, so the search has to go back over nearly
      // everything.
      Task& t = list.Add("RightPosStr/" + c.name + late, size, s.size());
      t.lib = {"stringlib",
               [=] { return Num(stringlib::RightPosStr(s, sub, I32(n))); }};
      t.peers.push_back(
          {"rfind_loop", [=] { return Num(peers::NthRfind(s, sub, n)); }});
      if (!c.adversarial) {
        t.peers.push_back({"boost_find_nth_back", [=] {
                             return Num(peers::NthBoostFindNthBack(s, sub, n));
                           }});
      }
      t.floor = MemchrFloor(s);
    }
  }
}

// The long adversarial pattern against the short one, both stringlib, in
// pairs: how much the pattern's length costs.
void AddLongVsShortTasks(TaskList& list, const Inputs& in,
                         const std::string& size) {
  // One static string serves both input sizes, since the pattern does not depend on the size and
  // the captured views need it for the whole run.
  static const std::string a31b = std::string(31, 'a') + "b";
  const std::string_view s = in.a_run;
  const std::string_view long_sub = a31b;
  const std::string_view short_sub = "aaab";
  // Gives the three routines a common signature, with the occurrence number fixed at 1 for the two
  // position searches. Both sides of a pair go through the same wrapper, so its cost is on both.
  struct Case {
    std::string name;
    std::function<std::int32_t(std::string_view, std::string_view)> call;
  };
  const std::vector<Case> cases = {
      {"CountStr",
       [](std::string_view a, std::string_view b) {
         return stringlib::CountStr(a, b);
       }},
      {"LeftPosStr",
       [](std::string_view a, std::string_view b) {
         return stringlib::LeftPosStr(a, b, 1);
       }},
      {"RightPosStr",
       [](std::string_view a, std::string_view b) {
         return stringlib::RightPosStr(a, b, 1);
       }},
  };
  for (const Case& c : cases) {
    Task& t = list.Add(c.name + "/a31b_vs_aaab", size, s.size());
    // Just the ratio of the two patterns is wanted here, so no plain timings are registered for
    // these tasks.
    t.paired_only = true;
    // A copy, because the table of cases is gone when this function returns while the lambdas are
    // called much later.
    const auto call = c.call;
    t.lib = {"stringlib", [=] { return Num(call(s, long_sub)); }};
    // The peer is stringlib itself with the short pattern. EnsureChecked still demands equal
    // answers, which works because neither pattern occurs in the run of 'a'; a short pattern that
    // did occur would make the task fail.
    t.peers.push_back(
        {"stringlib_aaab", [=] { return Num(call(s, short_sub)); }});
    t.floor = MemchrFloor(s);
  }
}

// Adds whole-text replacement and removal, then the single edit at the last match. Results are
// full strings, so the answer check compares every byte of them.
void AddReplaceTasks(TaskList& list, Inputs& in, const std::string& size) {
  // Keeps a pointer to the std::string and not just a view, since the Boost peers are called with
  // the string object itself.
  struct Case {
    std::string name;
    const std::string* s;
    std::string_view sub;
    std::string_view rep;
  };
  // Covers each relation between the lengths: 3 bytes become 8, 3 stay 3, 3 become 1, and 2 become
  // 1. In the last case every byte of the run belongs to a match, so 1048576 bytes of '=' shrink
  // to 524288.
  const std::vector<Case> cases = {
      {"grow_the_to_that_one", &in.text, "the", "that one"},
      {"same_the_to_THE", &in.text, "the", "THE"},
      {"shrink_and_to_amp", &in.text, "and", "&"},
      {"shrink_eq2_to_eq", &in.eq_run, "==", "="},
  };
  for (const Case& c : cases) {
    const std::string& str = *c.s;
    const std::string_view s = str;
    const std::string_view sub = c.sub;
    const std::string_view rep = c.rep;
    Task& t = list.Add("ReplaceAllStr/" + c.name, size, s.size());
    t.lib = {"stringlib",
             [=] { return Str(stringlib::ReplaceAllStr(s, sub, rep)); }};
    t.peers.push_back({"find_append", [=] {
                         return Str(peers::ReplaceAllFindAppend(s, sub, rep));
                       }});
    t.peers.push_back({"absl_StrReplaceAll", [=] {
                         return Str(peers::ReplaceAllAbsl(s, sub, rep));
                       }});
    // The init-capture binds a reference to the string inside Inputs. A bare [=] would copy the
    // whole text, up to 16 MiB, into the closure. The reference stays valid because it names the
    // owned string and not the local alias.
    t.peers.push_back({"boost_replace_all_copy", [=, &str = str] {
                         return Str(peers::ReplaceAllBoost(str, sub, rep));
                       }});
    // Copies as many bytes as the input has, whatever the length of the result. Where a
    // replacement grows the text, the floor therefore writes less than the routines do.
    t.floor = MemcpyFloor(s, s.size());
  }

  const std::string& str = in.text;
  const std::string_view s = str;
  for (const std::string_view sub :
       {std::string_view("the"), std::string_view(" ")}) {
    // A blank in a benchmark name would be hard to read and to filter for, so it is spelled out.
    const std::string name = sub == " " ? "space" : std::string(sub);
    Task& t = list.Add("StripAllStr/" + name, size, s.size());
    // Removal has its own routine in stringlib, while the find and Abseil peers do it as a
    // replacement with an empty string.
    t.lib = {"stringlib", [=] { return Str(stringlib::StripAllStr(s, sub)); }};
    t.peers.push_back({"find_append", [=] {
                         return Str(peers::ReplaceAllFindAppend(s, sub, ""));
                       }});
    t.peers.push_back({"absl_StrReplaceAll",
                       [=] { return Str(peers::ReplaceAllAbsl(s, sub, "")); }});
    t.peers.push_back({"boost_erase_all_copy", [=, &str = str] {
                         return Str(peers::EraseAllBoost(str, sub));
                       }});
    // Erase-remove works on single characters, so this peer can take part only when the pattern is
    // one byte long.
    if (sub.size() == 1) {
      t.peers.push_back({"erase_remove", [=] {
                           return Str(peers::EraseRemoveChar(s, sub[0]));
                         }});
    }
    t.floor = MemcpyFloor(s, s.size());
  }

  // The number of the last "the". Each implementation must pass all earlier matches before its one
  // edit, and then copies nearly the whole text to build the result.
  const std::int64_t n = peers::CountFind(s, "the");
  {
    Task& t = list.Add("StripStr/the_lastN", size, s.size());
    t.lib = {"stringlib",
             [=] { return Str(stringlib::StripStr(s, "the", I32(n))); }};
    t.peers.push_back({"find_splice", [=] {
                         return Str(peers::ReplaceNthFind(s, "the", "", n));
                       }});
    t.peers.push_back({"boost_erase_nth_copy", [=, &str = str] {
                         return Str(peers::EraseNthBoost(str, "the", n));
                       }});
    t.floor = MemcpyFloor(s, s.size());
  }
  {
    Task& t = list.Add("ReplaceStr/the_lastN", size, s.size());
    t.lib = {"stringlib", [=] {
               return Str(stringlib::ReplaceStr(s, "the", "THE", I32(n)));
             }};
    t.peers.push_back({"find_splice", [=] {
                         return Str(peers::ReplaceNthFind(s, "the", "THE", n));
                       }});
    t.peers.push_back({"boost_replace_nth_copy", [=, &str = str] {
                         return Str(
                             peers::ReplaceNthBoost(str, "the", "THE", n));
                       }});
    t.floor = MemcpyFloor(s, s.size());
  }
}

void AddTokenAndCaseTasks(TaskList& list, Inputs& in, const std::string& size) {
  const std::string& str = in.text;
  const std::string_view s = str;
  // A text with k delimiters has k + 1 fields, so the third from last is number k + 1 - 2. In "a b
  // c d e" there are 4 blanks and 5 fields, which gives field 3, "c". Going so far in makes the
  // implementations cross almost the entire text, while the returned field stays short.
  for (const std::string_view delim :
       {std::string_view(" "), std::string_view(". ")}) {
    // A field near the end: the third from last.
    const std::int64_t n = peers::CountFind(s, delim) + 1 - 2;
    const std::string name = delim == " " ? "space_lateN" : "dotspace_lateN";
    Task& t = list.Add("TokenStr/" + name, size, s.size());
    t.lib = {"stringlib",
             [=] { return Str(stringlib::TokenStr(s, delim, I32(n))); }};
    t.peers.push_back(
        {"find_loop", [=] { return Str(peers::TokenFind(s, delim, n)); }});
    t.peers.push_back({"absl_StrSplit", [=] {
                         return Str(peers::TokenAbslSplit(s, delim, n));
                       }});
    t.peers.push_back(
        {"boost_split_iterator",
         [=] { return Str(peers::TokenBoostSplitIterator(s, delim, n)); }});
    // The result is one short field, so reading the text is the unavoidable work here and copying
    // is not.
    t.floor = MemchrFloor(s);
  }
  // Positions in stringlib count from 1, so the range 1 to the length covers the whole string. The
  // peers take no range, so whole-string conversion is what all of them can be compared on.
  const std::int32_t to = I32(s.size());
  {
    Task& t = list.Add("ConvToUpper/whole", size, s.size());
    t.lib = {"stringlib",
             [=] { return Str(stringlib::ConvToUpper(s, 1, to)); }};
    t.peers.push_back({"loop", [=] { return Str(peers::UpperLoop(s)); }});
    t.peers.push_back(
        {"absl_AsciiStrToUpper", [=] { return Str(peers::UpperAbsl(s)); }});
    t.peers.push_back({"boost_to_upper_copy",
                       [&str = str] { return Str(peers::UpperBoost(str)); }});
    t.floor = MemcpyFloor(s, s.size());
  }
  {
    Task& t = list.Add("ConvToLower/whole", size, s.size());
    t.lib = {"stringlib",
             [=] { return Str(stringlib::ConvToLower(s, 1, to)); }};
    t.peers.push_back({"loop", [=] { return Str(peers::LowerLoop(s)); }});
    t.peers.push_back(
        {"absl_AsciiStrToLower", [=] { return Str(peers::LowerAbsl(s)); }});
    t.peers.push_back({"boost_to_lower_copy",
                       [&str = str] { return Str(peers::LowerBoost(str)); }});
    t.floor = MemcpyFloor(s, s.size());
  }
}

// Adds the two validators: one long text checked against a set of allowed characters, and many
// short texts parsed as integers.
void AddValidationTasks(TaskList& list, Inputs& in, const std::string& size) {
  const std::string_view s = in.text;
  const std::string_view allowed = kTextAlphabet;
  {
    Task& t = list.Add("ValidChrStr/text_alphabet", size, s.size());
    t.lib = {"stringlib",
             [=] { return Num(stringlib::ValidChrStr(s, allowed)); }};
    t.peers.push_back({"find_first_not_of", [=] {
                         return Num(peers::AllowedFindFirstNotOf(s, allowed));
                       }});
    t.peers.push_back(
        {"table_loop", [=] { return Num(peers::AllowedTable(s, allowed)); }});
    t.peers.push_back({"boost_all_is_any_of",
                       [=] { return Num(peers::AllowedBoost(s, allowed)); }});
    t.floor = MemchrFloor(s);
  }
  {
    // The lambdas hold a pointer to the vector in Inputs, so the list of views is not copied into
    // each of them.
    const std::vector<std::string_view>* texts = &in.ints.texts;
    constexpr std::int32_t kLo = -1'000'000;
    constexpr std::int32_t kHi = 1'000'000;
    // Throughput is based on the shared buffer of characters, the same bytes that the floor reads,
    // and not on the number of texts.
    Task& t = list.Add("ValidIntStr/short_texts", size, in.ints.buffer.size());
    t.lib = {"stringlib", [=] {
               // Folds the outcome of all the texts into one number so that the check needs a
               // single comparison. Mixing in the index along with the value ties each value to
               // its text, and a rejected text adds nothing.
               std::uint64_t digest = 0;
               for (std::size_t i = 0; i < texts->size(); ++i) {
                 std::int32_t value = 0;
                 // The parsed value comes back through the last argument and is used only when the
                 // text was accepted.
                 if (stringlib::ValidIntStr((*texts)[i], kLo, kHi, value)) {
                   digest = peers::MixInt(digest, i, value);
                 }
               }
               // The cast keeps the bit pattern; a digest with the top bit set just appears
               // negative, which does not matter for the equality test.
               return Num(static_cast<std::int64_t>(digest));
             }};
    t.peers.push_back({"from_chars", [=] {
                         return Num(peers::IntsFromChars(*texts, kLo, kHi));
                       }});
    t.peers.push_back(
        {"absl_SimpleAtoi",
         [=] { return Num(peers::IntsAbslSimpleAtoi(*texts, kLo, kHi)); }});
    t.floor = MemchrFloor(in.ints.buffer);
  }
}

// Adds trimming from both ends, each with a one-byte and a four-byte pattern repeated over runs of
// equal length.
void AddTrimTasks(TaskList& list, Inputs& in, const std::string& size) {
  struct Case {
    std::string name;
    const std::string* s;
    std::string_view sub;
    bool left;
  };
  const std::vector<Case> cases = {
      {"TrimLeftStr/eq_run_1byte", &in.trim_left_1, "=", true},
      {"TrimLeftStr/br_run_4byte", &in.trim_left_4, "<br>", true},
      {"TrimRightStr/eq_run_1byte", &in.trim_right_1, "=", false},
      {"TrimRightStr/br_run_4byte", &in.trim_right_4, "<br>", false},
  };
  for (const Case& c : cases) {
    const std::string& str = *c.s;
    const std::string_view s = str;
    const std::string_view sub = c.sub;
    Task& t = list.Add(c.name, size, s.size());
    if (c.left) {
      t.lib = {"stringlib",
               [=] { return Str(stringlib::TrimLeftStr(s, sub, 0)); }};
      // The character-class peers take a single char, so they serve the one-byte pattern; the
      // longer one gets a loop that tests for the whole pattern each time. The Abseil peer handles
      // both lengths.
      if (sub.size() == 1) {
        t.peers.push_back(
            {"find_first_not_of",
             [=] { return Str(peers::TrimLeftFindFirstNotOf(s, sub[0])); }});
        t.peers.push_back({"boost_trim_left_copy_if", [=, &str = str] {
                             return Str(peers::TrimLeftBoost(str, sub[0]));
                           }});
      } else {
        t.peers.push_back({"starts_with_loop", [=] {
                             return Str(peers::TrimLeftStartsWith(s, sub));
                           }});
      }
      t.peers.push_back({"absl_ConsumePrefix", [=] {
                           return Str(peers::TrimLeftAbslConsume(s, sub));
                         }});
    } else {
      t.lib = {"stringlib",
               [=] { return Str(stringlib::TrimRightStr(s, sub, 0)); }};
      if (sub.size() == 1) {
        t.peers.push_back(
            {"find_last_not_of",
             [=] { return Str(peers::TrimRightFindLastNotOf(s, sub[0])); }});
        t.peers.push_back({"boost_trim_right_copy_if", [=, &str = str] {
                             return Str(peers::TrimRightBoost(str, sub[0]));
                           }});
      } else {
        t.peers.push_back({"ends_with_loop", [=] {
                             return Str(peers::TrimRightEndsWith(s, sub));
                           }});
      }
      t.peers.push_back({"absl_ConsumeSuffix", [=] {
                           return Str(peers::TrimRightAbslConsume(s, sub));
                         }});
    }
    // Trimming returns a string, but the run makes up 15/16 of the input and is merely read. With
    // 65536 bytes left to copy out of 1048576, reading is the better measure of the least work, so
    // this uses memchr and not memcpy.
    t.floor = MemchrFloor(s);
  }
}

// Adds padding, insertion and slicing tasks. Their work is mainly writing or copying the result,
// so bytes and floor follow the length of the result and not that of the source slice.
void AddBuildAndExtractTasks(TaskList& list, Inputs& in,
                             const std::string& size) {
  const std::string_view text = in.text;
  const std::size_t x = text.size();
  {
    // A quarter of text padded to the full size with one-byte copies.
    const std::string_view s = text.substr(0, x / 4);
    // One copy per missing byte: for 1 MiB the slice has 262144 bytes and 786432 copies of '#'
    // bring it to exactly the full size.
    const std::int64_t copies = static_cast<std::int64_t>(x - s.size());
    Task& t = list.Add("PadLeftStr/hash_1byte", size, x);
    t.lib = {"stringlib",
             [=] { return Str(stringlib::PadLeftStr(s, "#", I32(x))); }};
    t.peers.push_back({"reserve_append", [=] {
                         return Str(peers::RepeatThenAppend("#", copies, s));
                       }});
    t.floor = MemcpyFloor(text, x);
  }
  {
    const std::string_view s = text.substr(0, x / 4);
    const std::int64_t copies =
        static_cast<std::int64_t>((x - s.size()) / kPad7.size());
    // Integer division drops a partial pad, so the result can end short of x. For 1 MiB, 786432 /
    // 7 gives 112347 copies, or 786429 bytes, and the result has 262144 + 786429 = 1048573 bytes,
    // 3 fewer than asked for.
    const std::size_t result =
        s.size() + kPad7.size() * static_cast<std::size_t>(copies);
    Task& t = list.Add("PadLeftStr/pad_7byte", size, result);
    // stringlib is given the target length and works out the number of copies itself, while the
    // peer gets the number computed above. The answer check thereby also confirms that both round
    // the same way.
    t.lib = {"stringlib",
             [=] { return Str(stringlib::PadLeftStr(s, kPad7, I32(x))); }};
    t.peers.push_back({"reserve_append", [=] {
                         return Str(peers::RepeatThenAppend(kPad7, copies, s));
                       }});
    t.floor = MemcpyFloor(text, result);
  }
  {
    const std::string_view s = text.substr(0, x / 4);
    const std::int64_t copies =
        static_cast<std::int64_t>((x - s.size()) / kPad7.size());
    const std::size_t result =
        s.size() + kPad7.size() * static_cast<std::size_t>(copies);
    Task& t = list.Add("InsertLeftStr/pad_7byte", size, result);
    t.lib = {"stringlib", [=] {
               // Builds the same string as the seven-byte padding task, but is told the number of
               // copies and not the final length.
               return Str(stringlib::InsertLeftStr(s, kPad7, I32(copies)));
             }};
    t.peers.push_back({"reserve_append", [=] {
                         return Str(peers::RepeatThenAppend(kPad7, copies, s));
                       }});
    t.floor = MemcpyFloor(text, result);
  }
  {
    // Half of text with a quarter-size block of '#' in its middle.
    const std::string_view s = text.substr(0, x / 2);
    // Half the full size comes from text and the other half from copies of the one-byte '#': for 1
    // MiB that is 524288 + 524288 bytes, so the result has length x.
    const std::int64_t copies = static_cast<std::int64_t>(x / 2);
    // The number of text bytes in front of the block. stringlib takes the 1-based position of the
    // byte that follows, hence before + 1: with 262144 bytes in front, the block goes in at
    // position 262145.
    const std::int64_t before = static_cast<std::int64_t>(x / 4);
    Task& t = list.Add("InsertMidStr/hash_1byte", size, x);
    t.lib = {"stringlib", [=] {
               return Str(stringlib::InsertMidStr(s, "#", I32(before + 1),
                                                  I32(copies)));
             }};
    t.peers.push_back(
        {"reserve_append",
         [=] { return Str(peers::InsertMidAppend(s, "#", copies, before)); }});
    t.peers.push_back(
        {"string_insert", [=] {
           return Str(peers::InsertMidStringInsert(s, '#', copies, before));
         }});
    t.floor = MemcpyFloor(text, x);
  }
  // The slice tasks all return this many bytes. Their size label still names the full text, while
  // the throughput counts only what is copied.
  const std::size_t half = x / 2;
  {
    Task& t = list.Add("LeftStr/half", size, half);
    t.lib = {"stringlib",
             [=] { return Str(stringlib::LeftStr(text, I32(half))); }};
    // substr on a view copies nothing; constructing the std::string from it does the allocation
    // and the copy that the other side also pays for.
    t.peers.push_back(
        {"substr", [=] { return Str(std::string(text.substr(0, half))); }});
    t.floor = MemcpyFloor(text, half);
  }
  {
    Task& t = list.Add("RightStr/half", size, half);
    t.lib = {"stringlib",
             [=] { return Str(stringlib::RightStr(text, I32(half))); }};
    t.peers.push_back(
        {"substr", [=] { return Str(std::string(text.substr(x - half))); }});
    // Copies from the same place in the text as the routine, so both read the same source bytes.
    t.floor = MemcpyFloor(text.substr(x - half), half);
  }
  {
    Task& t = list.Add("MidStr/half", size, half);
    t.lib = {"stringlib", [=] {
               // The start is x / 4 + 1 for stringlib, which counts from 1, and x / 4 for substr,
               // which counts from 0; both begin at the same byte.
               return Str(stringlib::MidStr(text, I32(x / 4 + 1), I32(half)));
             }};
    t.peers.push_back(
        {"substr", [=] { return Str(std::string(text.substr(x / 4, half))); }});
    t.floor = MemcpyFloor(text.substr(x / 4), half);
  }
}

// ---------------------------------------------------------------------------
// Real corpora: prose, C/C++ headers and shared libraries of this machine
// ---------------------------------------------------------------------------

// Every byte of s read by memchr: a scan for the corpus's rarest byte, on
// from each of its few occurrences to the end.
Impl MemchrScanFloor(std::string_view s, char rare) {
  // Unlike MemchrFloor this makes no assumption about a missing byte value. The hits are counted
  // and returned so that the scan has a result that depends on it.
  return {"memchr", [s, rare] {
            std::int64_t hits = 0;
            const char* p = s.data();
            const char* const end = s.data() + s.size();
            while (p < end) {
              const void* hit =
                  memchr(p, rare, static_cast<std::size_t>(end - p));
              if (hit == nullptr) break;
              ++hits;
              // Steps past the hit; starting again on it would find the same byte for ever.
              p = static_cast<const char*>(hit) + 1;
            }
            return Num(hits);
          }};
}

// The same bytes read from the end down, as a backward search reads them:
// memrchr for the rarest byte, on from each of its few occurrences to the
// start. A backward routine is held to this floor rather than to memchr's,
// since the other calls of its round leave the text's start in the cache,
// which a forward scan would profit from and a backward one not.
Impl MemrchrScanFloor(std::string_view s, char rare) {
  return {"memrchr", [s, rare] {
            std::int64_t hits = 0;
            std::size_t end = s.size();
            while (end > 0) {
              const void* hit = memrchr(s.data(), rare, end);
              if (hit == nullptr) break;
              ++hits;
              // The index of the hit becomes the new length, which leaves the hit itself out of
              // the next scan. After a hit at index 10, bytes 0 to 9 remain; a hit at index 0
              // leaves nothing and ends the loop.
              end = static_cast<std::size_t>(static_cast<const char*>(hit) -
                                             s.data());
            }
            return Num(hits);
          }};
}

// One loaded corpus with what was derived from it. Tasks view bytes, the needles and even the two
// single-byte fields, so everything must be filled in before tasks are added, and the object must
// then stay at its address.
struct Corpus {
  CorpusKind kind;
  std::string bytes;
  std::vector<Needle> needles;
  char rare = 0;        // the rarest byte
  char late_first = 0;  // the byte whose first occurrence is furthest in
  char early_last = 0;  // the byte whose last occurrence is furthest back
};

// Finds the three special bytes in one pass over the text and one over the 256 byte values. A byte
// value that does not occur beats all that do in each of the three, since a search for it has to
// read the entire text.
void AnalyseBytes(Corpus& c) {
  std::array<std::size_t, 256> count{};
  std::array<std::size_t, 256> first;
  std::array<std::size_t, 256> last;
  first.fill(c.bytes.size());
  last.fill(c.bytes.size());  // "none" for both
  for (std::size_t i = 0; i < c.bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(c.bytes[i]);
    // The count is still 0 at the first sighting only, so first keeps the earliest position while
    // last is overwritten each time.
    if (count[b]++ == 0) first[b] = i;
    last[b] = i;
  }
  std::size_t rare = 0, late = 0, early = 0;
  for (std::size_t b = 0; b < 256; ++b) {
    // Byte values that never occur have count 0 and win, in which case the floors scan the text in
    // one uninterrupted call. The strict comparison keeps the lowest value on a tie.
    if (count[b] < count[rare]) rare = b;
    // An absent byte's first position is the text's length, larger than any real index, so it wins
    // without a special case.
    if (first[b] > first[late]) late = b;
    // Without occurrences a byte's last one counts as -1: furthest back.
    const auto back = [&](std::size_t x) {
      // Distance of the last occurrence from the end. In a text of 100 bytes, a last occurrence at
      // index 20 gives 80 and one at index 99 gives 1. The 0 for an absent byte can't rank it
      // correctly by itself, so the tests below look at the counts as well.
      return count[x] == 0 ? std::size_t{0} : c.bytes.size() - last[x];
    };
    if (count[b] == 0 || back(b) > back(early)) {
      // An absent byte always takes the place, so the highest absent value ends up chosen. A byte
      // that occurs can replace only another that occurs: its distance is larger than the 0 of an
      // absent one, and this condition stops it from winning by that.
      if (count[early] != 0 || count[b] == 0) early = b;
    }
  }
  c.rare = static_cast<char>(rare);
  c.late_first = static_cast<char>(late);
  c.early_last = static_cast<char>(early);
}

Impl LibCount(std::string_view s, std::string_view sub) {
  return {"stringlib", [=] { return Num(stringlib::CountStr(s, sub)); }};
}

// Adds the searches, the early hits, the one-byte searches and the replacements for one corpus,
// all as paired benchmarks only. The corpus is taken by reference and viewed from the lambdas, so
// it must live through the run.
void AddCorpusTasks(TaskList& list, const Corpus& c, const std::string& size) {
  const std::string_view s = c.bytes;
  const std::string corpus = CorpusName(c.kind);
  for (const Needle& needle : c.needles) {
    const std::string_view sub = needle.bytes;
    const std::string cell = corpus + "_" + needle.kind;
    const std::int64_t count = peers::CountFind(s, sub);
    {
      Task& t = list.Add("CountStr/" + cell, size, s.size());
      t.paired_only = true;
      t.lib = LibCount(s, sub);
      t.peers.push_back(
          {"find_loop", [=] { return Num(peers::CountFind(s, sub)); }});
      t.peers.push_back(
          {"memmem_loop", [=] { return Num(peers::CountMemmem(s, sub)); }});
      t.peers.push_back({"absl_StrSplit",
                         [=] { return Num(peers::CountAbslSplit(s, sub)); }});
      t.peers.push_back({"boost_find_iterator", [=] {
                           return Num(peers::CountBoostFindIterator(s, sub));
                         }});
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
      t.peers.push_back({"stringzilla",
                         [=] { return Num(peers::CountStringZilla(s, sub)); }});
#endif
      // A corpus may hold any byte value, so the floor looks for the rarest one and continues
      // after each hit instead of relying on a value that never occurs.
      t.floor = MemchrScanFloor(s, c.rare);
    }
    // The last occurrence (a whole scan), from either side.
    const std::int64_t n = std::max<std::int64_t>(count, 1);
    {
      // An absent needle has count 0, which is raised to 1: the search then asks for a first
      // occurrence, reads everything and finds none.
      Task& t = list.Add("LeftPosStr/" + cell + "_lastN", size, s.size());
      t.paired_only = true;
      t.lib = {"stringlib",
               [=] { return Num(stringlib::LeftPosStr(s, sub, I32(n))); }};
      t.peers.push_back(
          {"find_loop", [=] { return Num(peers::NthFind(s, sub, n)); }});
      t.peers.push_back(
          {"memmem_loop", [=] { return Num(peers::NthMemmem(s, sub, n)); }});
      t.peers.push_back({"boost_find_nth", [=] {
                           return Num(peers::NthBoostFindNth(s, sub, n));
                         }});
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
      t.peers.push_back({"stringzilla", [=] {
                           return Num(peers::NthStringZilla(s, sub, n));
                         }});
#endif
      t.floor = MemchrScanFloor(s, c.rare);
    }
    {
      Task& t = list.Add("RightPosStr/" + cell + "_lastN", size, s.size());
      t.paired_only = true;
      t.lib = {"stringlib",
               [=] { return Num(stringlib::RightPosStr(s, sub, I32(n))); }};
      t.peers.push_back(
          {"rfind_loop", [=] { return Num(peers::NthRfind(s, sub, n)); }});
      t.peers.push_back({"boost_find_nth_back", [=] {
                           return Num(peers::NthBoostFindNthBack(s, sub, n));
                         }});
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
      t.peers.push_back({"stringzilla", [=] {
                           return Num(peers::NthBackStringZilla(s, sub, n));
                         }});
#endif
      // This search runs from the end to the start, and its floor reads in the same direction.
      t.floor = MemrchrScanFloor(s, c.rare);
    }
    // Early hits: the call's fixed cost, with the occurrence 256 bytes in
    // from either end of a short text (once, at the smaller size).
    const std::size_t mid = s.find(sub, s.size() / 2);
    // Both windows need 256 bytes of room beside the needle. Without the lower bound mid - 256
    // would wrap round, as the type is unsigned; without the upper one the right-hand window would
    // end past the text. Needles with no such place in the second half get no early-hit tasks.
    if (size == "1M" && mid != std::string_view::npos && mid >= 256 &&
        mid + sub.size() + 256 <= s.size()) {
      // Begins 256 bytes before the needle. substr cuts the length to what is left of the text, so
      // the window may be shorter than 4096 bytes.
      const std::string_view near_left = s.substr(mid - 256, 4096);
      {
        // Counts the 256 bytes in front of the needle and not the window's length, since a search
        // that stops at the hit does not read the rest.
        Task& t = list.Add("EarlyHit/LeftPosStr_" + cell, size, 256);
        t.paired_only = true;
        t.lib = {"stringlib",
                 [=] { return Num(stringlib::LeftPosStr(near_left, sub, 1)); }};
        t.peers.push_back(
            {"find", [=] { return Num(peers::NthFind(near_left, sub, 1)); }});
        t.peers.push_back({"memmem", [=] {
                             return Num(peers::NthMemmem(near_left, sub, 1));
                           }});
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
        t.peers.push_back(
            {"stringzilla",
             [=] { return Num(peers::NthStringZilla(near_left, sub, 1)); }});
#endif
        // Cut to the stretch before the needle, so the floor covers the distance to the hit and no
        // more.
        t.floor = MemchrScanFloor(near_left.substr(0, 256), c.rare);
      }
      // The mirror image of the left-hand window: it ends 256 bytes after the needle and reaches
      // back at most 4096 bytes. With end at 600000 it starts at 595904; when end is below 4096 it
      // starts at 0 rather than wrapping.
      const std::size_t end = mid + sub.size() + 256;
      const std::size_t from = end >= 4096 ? end - 4096 : 0;
      const std::string_view near_right = s.substr(from, end - from);
      {
        Task& t = list.Add("EarlyHit/RightPosStr_" + cell, size, 256);
        t.paired_only = true;
        t.lib = {"stringlib", [=] {
                   return Num(stringlib::RightPosStr(near_right, sub, 1));
                 }};
        t.peers.push_back({"rfind", [=] {
                             return Num(peers::NthRfind(near_right, sub, 1));
                           }});
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
        t.peers.push_back({"stringzilla", [=] {
                             return Num(
                                 peers::NthBackStringZilla(near_right, sub, 1));
                           }});
#endif
        // The window holds at least 256 bytes on each side of the needle, so taking its last 256
        // can't go out of range.
        t.floor = MemrchrScanFloor(near_right.substr(near_right.size() - 256),
                                   c.rare);
      }
    }
  }
  // One-byte searches that cross most of the text: the byte whose first
  // (last) occurrence lies furthest in, against memchr (memrchr).
  {
    const char b = c.late_first;
    // The view points at the field inside the corpus, not at the local copy b, which would be gone
    // by the time the lambdas run. The copy is for the calls that take a char.
    const std::string_view sub(&c.late_first, 1);
    Task& t = list.Add("LeftPosStr/" + corpus + "_one_byte", size, s.size());
    t.paired_only = true;
    t.lib = {"stringlib",
             [=] { return Num(stringlib::LeftPosStr(s, sub, 1)); }};
    t.peers.push_back({"find_char", [=] {
                         const std::size_t at = s.find(b);
                         // Turns the 0-based index into a 1-based position, with 0 for "not
                         // found", so that the answer can be compared with stringlib's. A byte
                         // found at index 0 is thus 1 and not mistaken for a miss.
                         return Num(at == std::string_view::npos
                                        ? 0
                                        : static_cast<std::int64_t>(at) + 1);
                       }});
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
    t.peers.push_back(
        {"stringzilla", [=] { return Num(peers::NthStringZilla(s, sub, 1)); }});
#endif
    // Here the floor does the very same search, so it stops where the routines stop; an absent
    // byte makes all of them read to the end.
    t.floor = {"memchr", [=] {
                 const void* hit = memchr(s.data(), b, s.size());
                 return Num(hit == nullptr
                                ? 0
                                : static_cast<const char*>(hit) - s.data() + 1);
               }};
  }
  {
    const char b = c.early_last;
    // Again a view of the field in the corpus, this time of the byte whose last occurrence is
    // furthest from the end, for the search from the right.
    const std::string_view sub(&c.early_last, 1);
    Task& t = list.Add("RightPosStr/" + corpus + "_one_byte", size, s.size());
    t.paired_only = true;
    t.lib = {"stringlib",
             [=] { return Num(stringlib::RightPosStr(s, sub, 1)); }};
    t.peers.push_back({"rfind_char", [=] {
                         const std::size_t at = s.rfind(b);
                         return Num(at == std::string_view::npos
                                        ? 0
                                        : static_cast<std::int64_t>(at) + 1);
                       }});
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
    t.peers.push_back({"stringzilla", [=] {
                         return Num(peers::NthBackStringZilla(s, sub, 1));
                       }});
#endif
    t.floor = {"memrchr", [=] { return Num(peers::NthMemrchr(s, b, 1)); }};
  }
  // Replacing and removing every occurrence of two of the needles.
  for (const Needle& needle : c.needles) {
    // The kind strings must match those given to the needles exactly; a renamed kind would
    // silently drop these tasks.
    if (needle.kind != "frequent_short" && needle.kind != "medium_word") {
      continue;
    }
    const std::string_view sub = needle.bytes;
    const std::string cell = corpus + "_" + needle.kind;
    for (const bool strip : {false, true}) {
      // The peers do both jobs with one replacing function and get an empty replacement for
      // removal; only stringlib switches to a separate routine.
      const std::string_view rep = strip ? "" : "#+#";
      Task& t = list.Add(
          std::string(strip ? "StripAllStr/" : "ReplaceAllStr/") + cell, size,
          s.size());
      t.paired_only = true;
      if (strip) {
        t.lib = {"stringlib",
                 [=] { return Str(stringlib::StripAllStr(s, sub)); }};
      } else {
        t.lib = {"stringlib",
                 [=] { return Str(stringlib::ReplaceAllStr(s, sub, rep)); }};
      }
      t.peers.push_back({"find_append", [=] {
                           return Str(peers::ReplaceAllFindAppend(s, sub, rep));
                         }});
      t.peers.push_back({"absl_StrReplaceAll", [=] {
                           return Str(peers::ReplaceAllAbsl(s, sub, rep));
                         }});
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
      t.peers.push_back(
          {"stringzilla_find_append",
           [=] { return Str(peers::ReplaceAllStringZilla(s, sub, rep)); }});
#endif
      t.floor = MemcpyFloor(s, s.size());
    }
  }
}

// The one-pass ranges over the corpora: every position of each needle,
// and every field between the needles that serve as delimiters (the
// commonest short string, a word, a phrase, the two built around the
// commonest byte; the absent needle would give one field, and the
// frequent-first one seldom occurs). Each side sums the positions, or
// tallies the fields (count, bytes, starts), so that every element is
// read.
void AddRangeCorpusTasks(TaskList& list, const Corpus& c,
                         const std::string& size) {
  // The views yielded by the ranges, and the offsets taken from them below, all refer to this
  // text.
  const std::string_view s = c.bytes;
  const std::string corpus = CorpusName(c.kind);
  for (const Needle& needle : c.needles) {
    const std::string_view sub = needle.bytes;
    const std::string cell = corpus + "_" + needle.kind;
    Task& t = list.Add("Positions/" + cell, size, s.size());
    t.paired_only = true;
    t.lib = {"stringlib", [=] {
               // The sum needs 64 bits even though a position fits in 32: in a 16 MiB text there
               // can be up to about 2^24 positions, each up to about 2^24, so the total may
               // approach 2^48.
               std::int64_t sum = 0;
               for (const std::int32_t pos : stringlib::Positions(s, sub)) {
                 sum += pos;
               }
               return Num(sum);
             }};
    t.peers.push_back(
        {"find_loop", [=] { return Num(peers::PositionSumFind(s, sub)); }});
    t.peers.push_back(
        {"memmem_loop", [=] { return Num(peers::PositionSumMemmem(s, sub)); }});
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
    t.peers.push_back({"stringzilla", [=] {
                         return Num(peers::PositionSumStringZilla(s, sub));
                       }});
#endif
    t.floor = MemchrScanFloor(s, c.rare);
  }
  for (const Needle& needle : c.needles) {
    if (needle.kind == "absent" || needle.kind == "frequent_first") continue;
    const std::string_view delim = needle.bytes;
    const std::string cell = corpus + "_" + needle.kind;
    // Empty fields between adjacent delimiters matter to the answer, since the tally records a
    // count and starts as well as bytes; a peer that skipped them would fail the check.
    Task& t = list.Add("Tokens/" + cell, size, s.size());
    t.paired_only = true;
    t.lib = {
        "stringlib", [=] {
          peers::FieldTally tally;
          for (const std::string_view field : stringlib::Tokens(s, delim)) {
            // The start of a field is the distance between its data pointer and that of the text.
            // This is meaningful only because the fields are views into s; a copied field would
            // have an unrelated address.
            tally.Add(static_cast<std::size_t>(field.data() - s.data()),
                      field.size());
          }
          return Num(tally.Digest());
        }};
    t.peers.push_back(
        {"find_loop", [=] { return Num(peers::TokenStatsFind(s, delim)); }});
    t.peers.push_back({"absl_StrSplit", [=] {
                         return Num(peers::TokenStatsAbslSplit(s, delim));
                       }});
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
    t.peers.push_back({"stringzilla", [=] {
                         return Num(peers::TokenStatsStringZilla(s, delim));
                       }});
#endif
    t.floor = MemchrScanFloor(s, c.rare);
  }
}

// Builds all inputs and tasks first and registers the benchmarks in a last pass. Registration
// takes addresses of tasks and of elements in their peers vectors, so nothing may be added to a
// task after that pass has reached it.
void RegisterAll(TaskList& list) {
  // Static, so the strings outlive this function and the benchmarks can read them later. Being a
  // deque, it does not move the 1 MiB inputs when the 16 MiB ones are added, which would break the
  // views already captured.
  static std::deque<Inputs> inputs;
  for (const auto& [size, label] :
       {std::pair<std::size_t, std::string>{kMiB, "1M"}, {16 * kMiB, "16M"}}) {
    inputs.emplace_back(size);
    Inputs& in = inputs.back();
    AddSearchTasks(list, in, label);
    AddLongVsShortTasks(list, in, label);
    AddReplaceTasks(list, in, label);
    AddTokenAndCaseTasks(list, in, label);
    AddValidationTasks(list, in, label);
    AddTrimTasks(list, in, label);
    AddBuildAndExtractTasks(list, in, label);
  }
  static std::deque<Corpus> corpora;
  for (const auto& [size, label] :
       {std::pair<std::size_t, std::string>{kMiB, "1M"}, {16 * kMiB, "16M"}}) {
    for (const CorpusKind kind :
         {CorpusKind::kProse, CorpusKind::kHeaders, CorpusKind::kBinary}) {
      // The corpus is placed in the deque before anything is derived from it, so the needles and
      // special bytes are set on the object at its final address. Static storage and a deque are
      // needed for the same reasons as for the inputs.
      corpora.push_back(Corpus{kind, LoadCorpus(kind, size), {}});
      Corpus& c = corpora.back();
      // A machine without suitable files still runs the other tasks. The empty entry stays in the
      // deque, but no task refers to it, and the analysis below is not run on an empty text.
      if (c.bytes.empty()) {
        std::fprintf(stderr, "no files for the %s corpus: left out\n",
                     CorpusName(kind));
        continue;
      }
      // Both steps must come before the tasks are added, since those read the needles, the rarest
      // byte and the two one-byte patterns while building their lambdas.
      c.needles = PickNeedles(c.bytes);
      AnalyseBytes(c);
      AddCorpusTasks(list, c, label);
      AddRangeCorpusTasks(list, c, label);
    }
  }
  for (Task& task : list.all()) {
    const std::string base = task.name + "/" + task.size + "/";
    Task* t = &task;
    // Plain timings are registered with stringlib first, then the peers in the order they were
    // added, then the floor.
    std::vector<const Impl*> impls = {&task.lib};
    for (const Impl& p : task.peers) impls.push_back(&p);
    impls.push_back(&task.floor);
    // Empties the list, so the loop below registers nothing and the paired benchmark is all that
    // remains for this task.
    if (task.paired_only) impls.clear();
    for (const Impl* impl : impls) {
      benchmark::RegisterBenchmark(
          (base + impl->name).c_str(),
          [t, impl](benchmark::State& state) { RunPlain(state, *t, *impl); })
          ->Unit(benchmark::kMicrosecond);
    }
    RegisterPaired(base + "paired",
                   [t](benchmark::State& state) { RunPaired(state, *t); });
  }
}

}  // namespace
}  // namespace stringlib_bench

// StartRun sees the command line first and may change argc; if it fails, no input is built. Tasks
// are then registered, and FinishRun supplies the exit status.
int main(int argc, char** argv) {
  if (!stringlib_bench::StartRun(&argc, argv)) return 1;
  // Lives in main so that the tasks are still there while FinishRun is executing; the registered
  // benchmarks hold pointers into this list.
  stringlib_bench::TaskList list;
  stringlib_bench::RegisterAll(list);
  return stringlib_bench::FinishRun();
}
