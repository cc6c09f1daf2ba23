// SPDX-License-Identifier: MIT
// stringlib on short and mid-size strings against the code a C++ user would
// write there instead: inline std::string_view code, Abseil and StringZilla.
//
// Short strings: one call per line, over every line of three kinds of text
// (prose lines of the licence texts in /usr/share/common-licenses, lines of
// the C headers in /usr/include, generated CSV rows of 8-12 fields). Every
// side keeps each result, as a caller does: it goes into that side's own
// slot for the line (a number, or a std::string moved into a vector the
// side owns), so that no side can skip building the string it returns.
//
// Mid sizes: texts of 64 B, 1, 4, 16 and 64 KiB of prose and headers:
// counts over the whole text, and the first (last) occurrence of a word
// that first (last) occurs that far from the start (end) of a 128 KiB text.
//
// Each task is one benchmark `<routine>/<case>/<size>/paired` (size "line"
// for the short strings). It runs every side over the same batch (every
// line, or the same call repeated), in interleaved rounds whose order
// rotates, and reports per side the median over the rounds of the time
// ratio stringlib / side: `ratio_<side>`, and `ratio_median` against the
// best side (the label names it); `lib_ns` and `peer_ns` are the medians
// of one call. Before timing, every side's answers for every line are
// compared with stringlib's; a task whose answers differ is an error and
// the program exits non-zero.
//
// Extra flag: --pair_seconds=<s> (default 0.3), the time each task spends
// in its rounds (at least 15 rounds).

#include <absl/strings/ascii.h>
#include <absl/strings/numbers.h>
#include <absl/strings/str_cat.h>
#include <absl/strings/str_replace.h>
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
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

using Lines = std::vector<std::string_view>;

// What one side produced for every line of a batch.
struct Results {
  // Filled by a Nums() side, one slot per line of the batch; a Strs() side leaves it empty.
  std::vector<std::int64_t> n;
  std::vector<std::string> s;
  // EnsureChecked() compares whole batches with this, so a peer must match in both vectors, sizes
  // included, to be timed.
  bool operator==(const Results&) const = default;
};

using Batch = std::function<void(const Lines&, Results&)>;

// A side whose call gives a number for each line.
template <class F>
Batch Nums(F f) {
  // The lambda keeps its own copy of `f`, so the Batch can outlive this call; views captured
  // inside `f` still need an owner that lives as long as the task.
  return [f](const Lines& lines, Results& r) {
    // After the first call on a batch the size no longer changes, so later timed calls reuse the
    // same slots.
    r.n.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) r.n[i] = f(lines[i]);
    // Together with ClobberMemory() this makes the stored results count as used, so the optimizer
    // cannot drop the loop that computes them.
    benchmark::DoNotOptimize(r.n.data());
    benchmark::ClobberMemory();
  };
}

// A side whose call gives a string for each line; the string is kept (the
// slot's previous string is released, as a caller's would be).
template <class F>
Batch Strs(F f) {
  return [f](const Lines& lines, Results& r) {
    r.s.resize(lines.size());
    // The returned string is moved into the slot, so the timing covers building it and letting go
    // of the one from the previous round.
    for (std::size_t i = 0; i < lines.size(); ++i) r.s[i] = f(lines[i]);
    benchmark::DoNotOptimize(r.s.data());
    benchmark::ClobberMemory();
  };
}

// One contestant in a task. `out` stays allocated between rounds, and each side writes to its own,
// so no side's memory state depends on what another side stored.
struct Side {
  std::string name;
  Batch batch;
  Results out;
};

// `lines` is a borrowed pointer: the batch, and the text its views point into, must live until the
// benchmarks have run, which is why the owners below are function-local statics.
struct Task {
  std::string name;  // "<routine>/<case>/<size>"
  const Lines* lines = nullptr;
  Side lib;
  std::vector<Side> peers;
  // Set on the first EnsureChecked() call, so the answers are compared once even if the benchmark
  // function is entered again; `error` then holds the outcome.
  bool checked = false;
  std::string error;
};

// Renders slot `i` for the mismatch message: a number as n=5, a string in quotes and cut to 40
// bytes, or "(none)" when the side stored nothing at that index.
std::string Show(const Results& r, std::size_t i) {
  std::string shown;
  if (i < r.n.size()) return shown.append("n=").append(std::to_string(r.n[i]));
  if (i < r.s.size()) {
    return shown.append(1, '"').append(r.s[i].substr(0, 40)).append(1, '"');
  }
  return "(none)";
}

// Runs stringlib once, then the peers in turn against its results, and stops at the first peer
// that differs. Returns true when they agree; later calls repeat that verdict from `error` without
// running anything.
bool EnsureChecked(Task& t) {
  if (t.checked) return t.error.empty();
  t.checked = true;
  t.lib.batch(*t.lines, t.lib.out);
  for (Side& p : t.peers) {
    p.batch(*t.lines, p.out);
    if (p.out == t.lib.out) continue;
    std::size_t i = 0;
    while (i < t.lines->size() && Show(p.out, i) == Show(t.lib.out, i)) ++i;
    // The index can reach the batch size when no differing slot was found, so the line text is
    // read only when `i` is inside the batch.
    const std::string line =
        i < t.lines->size() ? std::string((*t.lines)[i].substr(0, 60)) : "";
    t.error = t.name + ": on line " + std::to_string(i) + " \"" + line +
              "\" stringlib gives " + Show(t.lib.out, i) + ", " + p.name +
              " gives " + Show(p.out, i);
    std::fprintf(stderr, "MISMATCH %s\n", t.error.c_str());
    ++g_mismatches;
    return false;
  }
  return true;
}

// Seconds for one pass over the whole batch, measured with a clock that never goes backwards.
// Storing the results in `side.out` is part of the measured time.
double TimeBatch(Side& side, const Lines& lines) {
  const auto start = std::chrono::steady_clock::now();
  side.batch(lines, side.out);
  const auto stop = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(stop - start).count();
}

// Times stringlib and its peers in alternating rounds and reports ratios taken within a round, so
// a slow drift in machine speed affects both halves of a ratio. The task needs at least one peer,
// because the summary indexes the best one.
void RunPaired(benchmark::State& state, Task& t) {
  if (!EnsureChecked(t)) {
    state.SkipWithError(t.error.c_str());
    // Once an error is set this loop ends without entering its body, so a task with differing
    // answers produces no timings.
    for (auto _ : state) {
    }
    return;
  }
  // Slow batches still get 15 rounds after the time budget is spent, and fast ones stop at 2001
  // rounds even with time left, which bounds the stored samples.
  constexpr int kMinRounds = 15;
  constexpr int kMaxRounds = 2001;
  const Lines& lines = *t.lines;
  // Index 0 is stringlib and index i + 1 is peer i; `round`, `times` and the summary below all
  // rely on this order.
  std::vector<Side*> sides = {&t.lib};
  for (Side& p : t.peers) sides.push_back(&p);
  std::vector<std::vector<double>> times(sides.size());
  std::vector<std::vector<double>> ratios(t.peers.size());
  int rounds = 0;
  for (auto _ : state) {
    // An unrecorded pass brings code and data into the caches. It runs before `start` is read, so
    // it does not use up the time budget.
    for (Side* s : sides) TimeBatch(*s, lines);  // warm
    const auto start = std::chrono::steady_clock::now();
    std::vector<double> round(sides.size());
    for (rounds = 0; rounds < kMaxRounds;) {
      // Rotate the order, so that no side always runs first.
      for (std::size_t k = 0; k < sides.size(); ++k) {
        // With three sides, round 0 runs them as 0, 1, 2, round 1 as 1, 2, 0 and round 2 as 2, 0,
        // 1. The time is stored under the side's own index, not its turn.
        const std::size_t i =
            (k + static_cast<std::size_t>(rounds)) % sides.size();
        round[i] = TimeBatch(*sides[i], lines);
      }
      for (std::size_t i = 0; i < sides.size(); ++i) {
        times[i].push_back(round[i]);
      }
      for (std::size_t i = 0; i < t.peers.size(); ++i) {
        // Below 1 means stringlib was faster in this round: 2 ms against a peer's 4 ms gives 0.5.
        ratios[i].push_back(round[0] / round[i + 1]);
      }
      ++rounds;
      const double elapsed = std::chrono::duration<double>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
      // Both conditions must hold to stop early; the check follows a complete round, so the sides
      // always have equal numbers of samples.
      if (elapsed >= g_pair_seconds && rounds >= kMinRounds) break;
    }
  }
  // The best peer is the one with the largest median ratio, that is, the one stringlib does worst
  // against. With medians 0.5 and 0.9 the second is chosen; on a tie the earlier peer stays.
  std::size_t best = 0;
  std::vector<double> medians(t.peers.size());
  for (std::size_t i = 0; i < t.peers.size(); ++i) {
    medians[i] = Quantile(ratios[i], 0.5);
    state.counters["ratio_" + t.peers[i].name] = medians[i];
    if (medians[i] > medians[best]) best = i;
  }
  const double calls = static_cast<double>(lines.size());
  state.counters["ratio_median"] = medians[best];
  // The quartiles come from the best peer's ratios, so they show the spread around `ratio_median`
  // and not across peers.
  state.counters["ratio_p25"] = Quantile(ratios[best], 0.25);
  state.counters["ratio_p75"] = Quantile(ratios[best], 0.75);
  // Median batch time divided by the calls in it, in nanoseconds: 0.0002 s for 4000 lines is 50 ns
  // per call.
  state.counters["lib_ns"] = Quantile(times[0], 0.5) / calls * 1e9;
  // The + 1 steps over stringlib at index 0 of `times`.
  state.counters["peer_ns"] = Quantile(times[best + 1], 0.5) / calls * 1e9;
  state.counters["calls"] = calls;
  state.counters["rounds"] = rounds;
  state.SetLabel("vs " + t.peers[best].name);
}

// ---------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------

std::vector<std::string> SortedFiles(const std::string& dir,
                                     std::string_view suffix) {
  // Regular files directly inside `dir` whose names end in `suffix`; subdirectories are not
  // entered. An empty suffix accepts any name.
  std::vector<std::string> files;
  DIR* d = opendir(dir.c_str());
  // A directory that cannot be opened gives an empty list, and RegisterAll() later leaves out a
  // kind that ends up with no lines.
  if (d == nullptr) return files;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    // The length test comes first because the subtraction in the comparison would wrap around for
    // a name shorter than the suffix.
    if (name.size() < suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    const std::string path = dir + "/" + name;
    struct stat st {};
    // Symbolic links only repeat other files (GPL -> GPL-3).
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      files.push_back(path);
    }
  }
  closedir(d);
  // readdir() returns names in no particular order; sorting makes the line limit in ReadLines()
  // pick the same lines for the same set of files.
  std::sort(files.begin(), files.end());
  return files;
}

// Up to `max_lines` non-empty lines (without their line breaks) of the
// files, in order, in one buffer.
void ReadLines(const std::vector<std::string>& files, std::size_t max_lines,
               std::string& buffer, Lines& lines) {
  // Offsets and sizes are collected first because growing `buffer` may move its bytes and leave
  // earlier views dangling. Lines "ab" and "cde" added to an empty buffer become "abcde" with
  // spans (0, 2) and (2, 3).
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  for (const std::string& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // The limit counts stored lines, so skipped empty ones do not use it up. It is tested before
    // reading, so no line is taken beyond the limit.
    while (spans.size() < max_lines && std::getline(in, line)) {
      if (line.empty()) continue;
      spans.emplace_back(buffer.size(), line.size());
      buffer += line;
    }
  }
  // From here on `buffer` must be neither changed nor moved, since the views in `lines` point into
  // it.
  for (const auto& [at, size] : spans) {
    lines.push_back(std::string_view(buffer).substr(at, size));
  }
}

// Deterministic CSV rows of 8-12 fields: an id, names, a city, a date,
// amounts, a code and a few words.
void MakeCsv(std::size_t rows, std::string& buffer, Lines& lines,
             Lines& first_fields) {
  static constexpr std::string_view kNames[] = {
      "Alice", "Bob",  "Carol",   "Dave", "Erin",   "Frank", "Grace",  "Heidi",
      "Ivan",  "Judy", "Mallory", "Niaj", "Olivia", "Peggy", "Rupert", "Sybil"};
  static constexpr std::string_view kCities[] = {
      "London", "Paris", "New York", "Berlin", "Tokyo",   "Lima",
      "Oslo",   "York",  "Cairo",    "Sydney", "Toronto", "Madrid"};
  static constexpr std::string_view kWords[] = {
      "active", "pending", "closed", "new", "returned", "shipped", "on hold"};
  // The fixed starting state makes repeated runs produce the same rows. It must not be zero: the
  // xorshift steps below would then return zero forever.
  std::uint64_t x = 0x9E3779B97F4A7C15ULL;
  const auto next = [&x](std::uint64_t bound) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x % bound;
  };
  // As in ReadLines(), positions are recorded while `buffer` grows and turned into views only
  // after the last row is written.
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  std::vector<std::size_t> id_sizes;
  for (std::size_t r = 0; r < rows; ++r) {
    const std::size_t start = buffer.size();
    // The number is 1 to 10000000. Dividing by a random 1 to 1000 spreads the lengths: 5000000 /
    // 100 + 1 gives 50001, while a divisor of 1 keeps seven digits.
    std::string id =
        std::to_string(next(1) + 1 + next(10000000) / (1 + next(1000)));
    if (next(8) == 0) id += "x";                           // invalid
    if (next(16) == 0) id.insert(0, 1, '-');               // negative
    // Replaces the whole id, including an 'x' or '-' added above, with 49999999999, which does not
    // fit in 32 bits.
    if (next(32) == 0) id.assign(1, '4').append(10, '9');  // out of range
    id_sizes.push_back(id.size());
    buffer += id;
    // 8 to 12 fields counting the id already written, so the loop starts at 1 and writes the comma
    // before each further field.
    const std::size_t fields = 8 + next(5);
    for (std::size_t f = 1; f < fields; ++f) {
      buffer += ',';
      switch (f % 6) {
        // The kinds repeat every six fields: field 6 is the plain number of the default case and
        // field 7 is a name again.
        case 1:
          buffer += kNames[next(std::size(kNames))];
          break;
        case 2:
          buffer += kCities[next(std::size(kCities))];
          break;
        case 3:
          // Months 10 to 12 and days 10 to 27 have two digits without padding and exist in each of
          // those months.
          buffer += "2026-" + std::to_string(10 + next(3)) + "-" +
                    std::to_string(10 + next(18));
          break;
        case 4:
          buffer += std::to_string(next(100000)) + "." +
                    std::to_string(10 + next(90));
          break;
        case 5:
          buffer += kWords[next(std::size(kWords))];
          break;
        default:
          buffer += std::to_string(next(1000));
          break;
      }
    }
    spans.emplace_back(start, buffer.size() - start);
  }
  for (std::size_t r = 0; r < rows; ++r) {
    const std::string_view row =
        std::string_view(buffer).substr(spans[r].first, spans[r].second);
    lines.push_back(row);
    // The id has no comma in it, so its recorded size is exactly the row's first field.
    first_fields.push_back(row.substr(0, id_sizes[r]));
  }
}

// ---------------------------------------------------------------------------
// Tasks
// ---------------------------------------------------------------------------

// Abseil's own string_view, which may be another type than std's.
absl::string_view A(std::string_view s) { return {s.data(), s.size()}; }

// Turns a zero-based find() result into the 1-based position stringlib returns: offset 0 becomes 1
// and npos becomes 0.
std::int64_t Pos1(std::size_t at) {
  return at == std::string_view::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

// `lines` and `ints` are views into `buffer`, and the tasks keep views of `byte` and `word`. A
// LineKind must therefore stay where it is once it is filled and used.
struct LineKind {
  std::string name;  // "prose", "headers", "csv"
  std::string buffer;
  Lines lines;
  // Empty for prose and headers, which is how AddShortTasks() knows to leave out the integer task.
  Lines ints;        // CSV only: each row's first field
  std::string byte;  // a one-byte needle and delimiter
  std::string word;  // a word needle
};

// A deque keeps references to its elements valid when more are appended at the end. Add() returns
// such a reference and the registered benchmarks hold pointers to the tasks, so a vector would not
// do.
std::deque<Task>& AllTasks() {
  static std::deque<Task> tasks;
  return tasks;
}

// Appends a task with stringlib's side filled in. The address of `lines` is stored, not a copy, so
// a temporary must not be passed; peers are added to the returned task afterwards with Peer().
Task& Add(const std::string& name, const Lines& lines, Batch lib) {
  AllTasks().push_back(Task{});
  Task& t = AllTasks().back();
  t.name = name;
  t.lines = &lines;
  t.lib = {"stringlib", std::move(lib), {}};
  return t;
}

// Peers are reported in the order they are added here, and `name` becomes part of the counter
// `ratio_<name>`.
void Peer(Task& t, std::string name, Batch b) {
  t.peers.push_back({std::move(name), std::move(b), {}});
}

// Searching and counting a needle, as LeftPosStr(s, sub, 1),
// RightPosStr(s, sub, 1) and CountStr(s, sub): inline std::string_view
// code and StringZilla.
void AddSearch(const std::string& cell, const Lines& lines,
               std::string_view sub, bool left, bool right, bool count) {
  // The lambdas below capture `sub` as a view and run long after this function returns, so the
  // caller must own its bytes for the whole run.
  if (left) {
    Task& t = Add("LeftPosStr/" + cell, lines, Nums([sub](std::string_view s) {
                    return stringlib::LeftPosStr(s, sub, 1);
                  }));
    Peer(t, "find",
         Nums([sub](std::string_view s) { return Pos1(s.find(sub)); }));
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
    Peer(t, "stringzilla", Nums([sub](std::string_view s) {
           return peers::NthStringZilla(s, sub, 1);
         }));
#endif
  }
  if (right) {
    Task& t = Add("RightPosStr/" + cell, lines, Nums([sub](std::string_view s) {
                    return stringlib::RightPosStr(s, sub, 1);
                  }));
    Peer(t, "rfind",
         Nums([sub](std::string_view s) { return Pos1(s.rfind(sub)); }));
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
    Peer(t, "stringzilla", Nums([sub](std::string_view s) {
           return peers::NthBackStringZilla(s, sub, 1);
         }));
#endif
  }
  if (count) {
    Task& t = Add("CountStr/" + cell, lines, Nums([sub](std::string_view s) {
                    return stringlib::CountStr(s, sub);
                  }));
    // `sub` must not be empty, or the search would never move on. Continuing at `at + sub.size()`
    // counts without overlap: "aa" in "aaaa" is found at 0 and 2, giving 2.
    Peer(t, "find_loop", Nums([sub](std::string_view s) {
           std::int64_t n = 0;
           for (std::size_t at = s.find(sub); at != std::string_view::npos;
                at = s.find(sub, at + sub.size())) {
             ++n;
           }
           return n;
         }));
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
    Peer(t, "stringzilla", Nums([sub](std::string_view s) {
           return peers::CountStringZilla(s, sub);
         }));
#endif
  }
}

// Copies the text between matches and puts `rep` in place of each match: "a b c" with " " and "--"
// gives "a--b--c". `sub` must not be empty, since `from` would then stop advancing. An empty `rep`
// removes the matches, as the StripAllStr task uses it.
std::string InlineReplaceAll(std::string_view s, std::string_view sub,
                             std::string_view rep) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = s.find(sub); at != std::string_view::npos;
       at = s.find(sub, from)) {
    out.append(s.data() + from, at - from);
    out.append(rep);
    from = at + sub.size();
  }
  // Copies what follows the last match, or the whole string when there was none.
  out.append(s.data() + from, s.size() - from);
  return out;
}

// Adds the short-string tasks for one kind of text. `k` must outlive the tasks, as they refer to
// its lines and needles. Blocks keep each `t` local, so a peer cannot be attached to the wrong
// task.
void AddShortTasks(const LineKind& k) {
  const Lines& lines = k.lines;
  const std::string_view byte = k.byte;
  const std::string_view word = k.word;
  const char c = k.byte[0];
  AddSearch(k.name + "_byte", lines, byte, true, true, true);
  AddSearch(k.name + "_word", lines, word, true, true, true);

  // Longer than the one-byte needle, so each replacement makes the result grow. The literal lives
  // for the whole program, which makes capturing a view of it valid.
  const std::string_view rep = "--";
  {
    Task& t = Add("ReplaceAllStr/" + k.name + "_byte", lines,
                  Strs([=](std::string_view s) {
                    return stringlib::ReplaceAllStr(s, byte, rep);
                  }));
    Peer(t, "find_append", Strs([=](std::string_view s) {
           return InlineReplaceAll(s, byte, rep);
         }));
    Peer(t, "absl_StrReplaceAll", Strs([=](std::string_view s) {
           return absl::StrReplaceAll(A(s), {{A(byte), A(rep)}});
         }));
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
    Peer(t, "stringzilla_find_append", Strs([=](std::string_view s) {
           return peers::ReplaceAllStringZilla(s, byte, rep);
         }));
#endif
  }
  {
    Task& t = Add("StripAllStr/" + k.name + "_byte", lines,
                  Strs([=](std::string_view s) {
                    return stringlib::StripAllStr(s, byte);
                  }));
    Peer(t, "copy_if", Strs([c](std::string_view s) {
           std::string out;
           // Removing bytes can only shrink the text, so this one allocation is enough.
           out.reserve(s.size());
           for (const char b : s) {
             if (b != c) out.push_back(b);
           }
           return out;
         }));
    Peer(t, "find_append", Strs([=](std::string_view s) {
           return InlineReplaceAll(s, byte, "");
         }));
    Peer(t, "absl_StrReplaceAll", Strs([=](std::string_view s) {
           return absl::StrReplaceAll(A(s), {{A(byte), ""}});
         }));
  }
  {
    Task& t = Add("TokenStr/" + k.name + "_field3", lines,
                  Strs([=](std::string_view s) {
                    return stringlib::TokenStr(s, byte, 3);
                  }));
    Peer(t, "find", Strs([c](std::string_view s) {
           if (s.empty()) return std::string();
           std::size_t from = 0;
           // Two delimiters are skipped to reach field 3. In "a,b,c,d" `from` goes 0, 2, 4, and
           // the next comma at 5 ends the field "c". With fewer than two delimiters there is no
           // third field and the result is empty.
           for (int field = 1; field < 3; ++field) {
             const std::size_t at = s.find(c, from);
             if (at == std::string_view::npos) return std::string();
             from = at + 1;
           }
           // A missing closing delimiter means the field runs to the end. After a trailing
           // delimiter, as in "a,b,", `from` equals the size, which substr() accepts and answers
           // with an empty field.
           const std::size_t end = s.find(c, from);
           return std::string(s.substr(from, end == std::string_view::npos
                                                 ? std::string_view::npos
                                                 : end - from));
         }));
    Peer(t, "absl_StrSplit", Strs([=](std::string_view s) {
           return peers::TokenAbslSplit(s, byte, 3);
         }));
  }
  {
    Task& t = Add(
        "Tokens/" + k.name + "_fields", lines, Nums([=](std::string_view s) {
          peers::FieldTally tally;
          // TallyFields() also gives an empty line no field, so both sides return the digest of an
          // empty tally.
          if (s.empty()) return tally.Digest();
          for (const std::string_view f : stringlib::Tokens(s, byte)) {
            // The start is worked out from the pointers, which relies on the tokens being views
            // into `s` and not copies.
            tally.Add(static_cast<std::size_t>(f.data() - s.data()), f.size());
          }
          return tally.Digest();
        }));
    Peer(t, "find_loop", Nums([=](std::string_view s) {
           // TallyFields() takes the offset of each delimiter as the end of a field and adds the
           // last field itself. For "a,b" the only visit is 1, and the tally is 2 fields, 2 bytes
           // and starts 1 + 3 = 4.
           return peers::TallyFields(
               s, byte, [](std::string_view h, std::string_view d, auto visit) {
                 for (std::size_t at = h.find(d); at != std::string_view::npos;
                      at = h.find(d, at + d.size())) {
                   visit(at);
                 }
               });
         }));
    Peer(t, "absl_StrSplit", Nums([=](std::string_view s) {
           return peers::TokenStatsAbslSplit(s, byte);
         }));
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
    Peer(t, "stringzilla", Nums([=](std::string_view s) {
           return peers::TokenStatsStringZilla(s, byte);
         }));
#endif
  }
  {
    Task& t = Add("Positions/" + k.name + "_byte", lines,
                  Nums([=](std::string_view s) {
                    // Adding up the positions makes each one count towards the compared answer,
                    // without storing a list per line.
                    std::int64_t sum = 0;
                    for (const std::int32_t p : stringlib::Positions(s, byte)) {
                      sum += p;
                    }
                    return sum;
                  }));
    Peer(t, "find_loop", Nums([c](std::string_view s) {
           std::int64_t sum = 0;
           for (std::size_t at = s.find(c); at != std::string_view::npos;
                at = s.find(c, at + 1)) {
             sum += static_cast<std::int64_t>(at) + 1;
           }
           return sum;
         }));
#if defined(STRINGLIB_BENCH_HAVE_STRINGZILLA)
    Peer(t, "stringzilla", Nums([=](std::string_view s) {
           return peers::PositionSumStringZilla(s, byte);
         }));
#endif
  }
  {
    Task& t =
        Add("ConvToUpper/" + k.name + "_line", lines,
            Strs([](std::string_view s) { return stringlib::ConvToUpper(s); }));
    Peer(t, "loop", Strs([](std::string_view s) {
           std::string out(s);
           for (char& b : out) {
             // ASCII lower and upper case letters are 32 apart ('a' is 97, 'A' is 65); bytes
             // outside a to z stay as they are.
             if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
           }
           return out;
         }));
    Peer(t, "absl_AsciiStrToUpper",
         Strs([](std::string_view s) { return absl::AsciiStrToUpper(A(s)); }));
  }
  {
    Task& t = Add(
        "MidStr/" + k.name + "_3_10", lines,
        Strs([](std::string_view s) { return stringlib::MidStr(s, 3, 10); }));
    Peer(t, "substr", Strs([](std::string_view s) {
           // Ten bytes from position 3 need 2 + 10 = 12 bytes. A shorter line gives an empty
           // string, not a shortened piece.
           return s.size() >= 12 ? std::string(s.substr(2, 10)) : std::string();
         }));
  }
  {
    Task& t =
        Add("LeftStr/" + k.name + "_10", lines,
            Strs([](std::string_view s) { return stringlib::LeftStr(s, 10); }));
    Peer(t, "substr", Strs([](std::string_view s) {
           // A line under ten bytes gives an empty string; substr() alone would return the short
           // line.
           return s.size() >= 10 ? std::string(s.substr(0, 10)) : std::string();
         }));
  }
  {
    Task& t = Add(
        "RightStr/" + k.name + "_10", lines,
        Strs([](std::string_view s) { return stringlib::RightStr(s, 10); }));
    Peer(t, "substr", Strs([](std::string_view s) {
           // The size test also keeps `s.size() - 10` from wrapping around on short lines.
           return s.size() >= 10 ? std::string(s.substr(s.size() - 10))
                                 : std::string();
         }));
  }
  {
    Task& t =
        Add("PadLeftStr/" + k.name + "_80", lines, Strs([](std::string_view s) {
              return stringlib::PadLeftStr(s, " ", 80);
            }));
    Peer(t, "append", Strs([](std::string_view s) {
           // A line of 80 bytes or more is cut to its first 80. Returning here also keeps `80 -
           // s.size()` below from wrapping around; a 30-byte line gets 50 spaces.
           if (s.size() >= 80) return std::string(s.substr(0, 80));
           std::string out;
           out.reserve(80);
           out.append(80 - s.size(), ' ');
           out.append(s);
           return out;
         }));
    Peer(t, "absl_StrCat", Strs([](std::string_view s) {
           if (s.size() >= 80) return std::string(s.substr(0, 80));
           return absl::StrCat(std::string(80 - s.size(), ' '), A(s));
         }));
  }
  {
    Task& t = Add("InsertMidStr/" + k.name + "_5_3", lines,
                  Strs([](std::string_view s) {
                    return stringlib::InsertMidStr(s, "#", 5, 3);
                  }));
    Peer(t, "append", Strs([](std::string_view s) {
           // Position 5 is offset 4, so "abcdef" becomes "abcd###ef". A line shorter than four
           // bytes gets the three marks at its end, as min() keeps the offset inside the string.
           const std::size_t at = std::min<std::size_t>(4, s.size());
           std::string out;
           out.reserve(s.size() + 3);
           out.append(s.substr(0, at));
           out.append(3, '#');
           out.append(s.substr(at));
           return out;
         }));
    Peer(t, "absl_StrCat", Strs([](std::string_view s) {
           const std::size_t at = std::min<std::size_t>(4, s.size());
           return absl::StrCat(A(s.substr(0, at)), "###", A(s.substr(at)));
         }));
  }
  {
    Task& t = Add("TrimLeftStr/" + k.name + "_space", lines,
                  Strs([](std::string_view s) {
                    return stringlib::TrimLeftStr(s, " ", 0);
                  }));
    Peer(t, "find_first_not_of", Strs([](std::string_view s) {
           const std::size_t at = s.find_first_not_of(' ');
           // A line of nothing but spaces has no first other byte; without this test substr(npos)
           // would throw.
           return at == std::string_view::npos ? std::string()
                                               : std::string(s.substr(at));
         }));
    Peer(t, "absl_ConsumePrefix", Strs([](std::string_view s) {
           return peers::TrimLeftAbslConsume(s, " ");
         }));
  }
  // Uses `k.ints`, not `lines`: the parsers get just the id field, with its mix of valid,
  // negative, malformed and too large numbers.
  if (!k.ints.empty()) {
    constexpr std::int32_t kLo = -1000000;
    constexpr std::int32_t kHi = 1000000;
    // The value when valid and in range, else a value no field has.
    constexpr std::int64_t kNone = INT64_MIN;
    Task& t = Add(
        "ValidIntStr/" + k.name + "_id", k.ints, Nums([](std::string_view s) {
          std::int32_t v = 0;
          return stringlib::ValidIntStr(s, kLo, kHi, v) ? std::int64_t{v}
                                                        : kNone;
        }));
    Peer(t, "from_chars", Nums([](std::string_view s) {
           std::int32_t v = 0;
           const auto [end, ec] =
               std::from_chars(s.data(), s.data() + s.size(), v);
           // from_chars() succeeds on a leading number, so "12x" parses as 12 with `end` at the
           // 'x'. Requiring `end` to be the end of the text rejects it, and a value too large for
           // 32 bits is reported through `ec`.
           return ec == std::errc() && end == s.data() + s.size() && v >= kLo &&
                          v <= kHi
                      ? std::int64_t{v}
                      : kNone;
         }));
    Peer(t, "absl_SimpleAtoi", Nums([](std::string_view s) {
           std::int32_t v = 0;
           return absl::SimpleAtoi(A(s), &v) && v >= kLo && v <= kHi
                      ? std::int64_t{v}
                      : kNone;
         }));
  }
}

// ---------------------------------------------------------------------------
// Mid sizes
// ---------------------------------------------------------------------------

struct MidText {
  std::string label;  // "64B", "1K", ...
  // For counting, the length of the text; for the word searches, how far from the start or end the
  // match should lie.
  std::size_t size;
};
constexpr MidText kMidSizes[] = {
    {"64B", 64}, {"1K", 1024}, {"4K", 4096}, {"16K", 16384}, {"64K", 65536}};

// A word of `s` (letters only, at least 4 of them) whose first occurrence
// starts nearest to `distance` bytes in, or whose last occurrence starts
// nearest to `distance` bytes before the end (`from_end`).
std::string WordAtDistance(std::string_view s, std::size_t distance,
                           bool from_end) {
  // Start offsets of the first and last occurrence of each word. The keys are views into `s`, so
  // nothing is copied until a word is returned.
  std::map<std::string_view, std::pair<std::size_t, std::size_t>> seen;
  const auto letter = [](char b) {
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_';
  };
  for (std::size_t i = 0; i < s.size();) {
    if (!letter(s[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < s.size() && letter(s[j])) ++j;
    if (j - i >= 4) {
      const std::string_view w = s.substr(i, j - i);
      // A new word gets `i` as both first and last offset; when it is seen again only the last one
      // moves.
      auto [it, fresh] = seen.try_emplace(w, i, i);
      if (!fresh) it->second.second = i;
    }
    // Jumps past the whole run of letters, so a word's tail is not taken for a word of its own.
    i = j;
  }
  // Nearest first; the first whose own first (last) occurrence is where
  // `find` (`rfind`) stops: no earlier (later) match inside another word.
  std::vector<std::pair<std::size_t, std::string_view>> by_gap;
  for (const auto& [w, at] : seen) {
    const std::size_t where = from_end ? at.second : at.first;
    const std::size_t dist = from_end ? s.size() - where : where;
    // The sizes are unsigned, so the smaller is subtracted from the larger to get the gap.
    by_gap.emplace_back(dist > distance ? dist - distance : distance - dist, w);
  }
  // Words with equal gaps are ordered alphabetically, so the choice is the same on each run.
  std::sort(by_gap.begin(), by_gap.end());
  for (const auto& [gap, w] : by_gap) {
    const auto& at = seen[w];
    // In "whenever when" the word "when" first stands at offset 9, but find() already stops at 0
    // inside "whenever". Such a word would be found at the wrong distance, so the next nearest is
    // tried.
    if ((from_end ? s.rfind(w) : s.find(w)) ==
        (from_end ? at.second : at.first)) {
      return std::string(w);
    }
  }
  // Empty when no word qualifies; AddMidTasks() then adds no search for that distance.
  return {};
}

void AddMidTasks(const std::string& corpus, const std::string& text,
                 std::string_view byte, std::string_view word) {
  // Tasks keep pointers to these batches and views of the needles until the run ends. The deques
  // are static for that lifetime, and appending does not move the elements already in them.
  static std::deque<Lines> batches;  // one text, called many times
  static std::deque<std::string> needles;
  for (const MidText& m : kMidSizes) {
    const std::string_view s = std::string_view(text).substr(0, m.size);
    // About 64 KiB of calls per batch.
    const std::size_t calls = std::max<std::size_t>(1, 65536 / m.size);
    // Makes `calls` copies of one view, so a "line" here is the same text again: 1024 calls for 64
    // B, 16 for 4 KiB and a single one for 64 KiB.
    batches.emplace_back(calls, s);
    const Lines& one = batches.back();
    for (const auto& [kind, sub] :
         {std::pair<std::string, std::string_view>{"byte", byte},
          {"word", word}}) {
      const std::string cell = corpus + "_" + kind + "/" + m.label;
      // Counting reads the text to its end, so here the size of the text is the size of the work;
      // the position searches are added below.
      AddSearch(cell, one, sub, false, false, true);
    }
    // First and last occurrences that far in, in a 128 KiB text.
    for (const bool from_end : {false, true}) {
      // The needle is stored before a view of it is taken, because the returned string itself is a
      // temporary.
      needles.push_back(WordAtDistance(text, m.size, from_end));
      const std::string_view w = needles.back();
      if (w.empty()) continue;
      // Each call gets the full text but should stop about `m.size` bytes in, so the number of
      // calls is based on that distance and not on the text's length.
      batches.emplace_back(std::max<std::size_t>(1, 65536 / m.size),
                           std::string_view(text));
      const std::string cell = corpus + "_word_at/" + m.label;
      // Exactly one direction is on: a word chosen from the start serves LeftPosStr, one chosen
      // from the end RightPosStr. The routine's name keeps the two apart although they share
      // `cell`.
      AddSearch(cell, batches.back(), w, !from_end, from_end, false);
    }
  }
}

void RegisterAll() {
  // Static because the tasks registered here run after this function has returned and still read
  // the buffers, lines and needles.
  static std::deque<LineKind> kinds;
  constexpr std::size_t kLines = 4000;
  kinds.push_back({"prose", {}, {}, {}, " ", "the"});
  // The licence files are taken whatever their names, hence the empty suffix.
  ReadLines(SortedFiles("/usr/share/common-licenses", ""), kLines,
            kinds.back().buffer, kinds.back().lines);
  kinds.push_back({"headers", {}, {}, {}, "(", "const"});
  ReadLines(SortedFiles("/usr/include", ".h"), kLines, kinds.back().buffer,
            kinds.back().lines);
  kinds.push_back({"csv", {}, {}, {}, ",", "York"});
  MakeCsv(kLines, kinds.back().buffer, kinds.back().lines, kinds.back().ints);
  for (const LineKind& k : kinds) {
    // Happens when the directory is missing or has no usable files. Skipping the kind also avoids
    // dividing by zero in the mean below.
    if (k.lines.empty()) {
      std::fprintf(stderr, "no lines for %s: left out\n", k.name.c_str());
      continue;
    }
    std::size_t bytes = 0;
    for (const std::string_view l : k.lines) bytes += l.size();
    benchmark::AddCustomContext(
        "lines_" + k.name, std::to_string(k.lines.size()) + " lines, mean " +
                               std::to_string(bytes / k.lines.size()) +
                               " bytes");
    AddShortTasks(k);
  }
  // Must run before AddMidTasks(), whose names already end in a size such as "/4K" and must not
  // get "/line" as well.
  for (Task& t : AllTasks()) t.name += "/line";

  // Holds the texts that the mid-size batches view; being a deque, adding the second leaves the
  // first in place.
  static std::deque<std::string> texts;
  texts.push_back(LoadCorpus(CorpusKind::kProse, 128 * 1024));
  if (!texts.back().empty()) AddMidTasks("prose", texts.back(), " ", "the");
  texts.push_back(LoadCorpus(CorpusKind::kHeaders, 128 * 1024));
  if (!texts.back().empty()) {
    AddMidTasks("headers", texts.back(), "(", "const");
  }

  for (Task& task : AllTasks()) {
    // The lambda captures this pointer by value. Capturing the loop's reference instead would tie
    // a later call to a variable that is gone by then.
    Task* t = &task;
    RegisterPaired(task.name + "/paired",
                   [t](benchmark::State& state) { RunPaired(state, *t); });
  }
}

}  // namespace
}  // namespace stringlib_bench

int main(int argc, char** argv) {
  if (!stringlib_bench::StartRun(&argc, argv)) return 1;
  // The tasks have to be registered between the two calls: after start-up has succeeded and before
  // FinishRun(), whose result becomes the exit status.
  stringlib_bench::RegisterAll();
  return stringlib_bench::FinishRun();
}
