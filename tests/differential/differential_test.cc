// SPDX-License-Identifier: MIT
// Randomized differential tests: the library against the naive reference
// model (tests/model), for every routine of the public header.
//
// Each TEST(Differential, <Routine>) runs a number of generated calls of
// that routine and compares library and model on every one (results,
// EndPos of MatchStrAt, Code == 0 and Value of TextToInt, Value written or
// untouched by ValidIntStr, std::length_error for oversized results). The
// generators lean on the edges: alphabets of one to three bytes, patterns
// that overlap themselves, empty strings, zero bytes and bytes 0x80-0xFF,
// positions, counts and N at 0, +-1, Len(S) +- 1, -2147483648 and
// 2147483647, integer texts around the 32-bit limits, a minority of
// strings of a few hundred to a few thousand bytes for the vector paths,
// and one case in a thousand a run of one byte or one short pattern of 4 KiB
// to just over 1 MiB that ends with the string's last byte. The library's
// copies of the arguments start at every offset from a 64-byte boundary
// and end exactly at the end of their heap blocks.
//
// A mismatch fails the test and prints the call as GoogleTest code with
// the model's answer, ready to paste into a unit test; the model follows
// the algorithm steps literally, so it says what the answer must be. The
// end of the run prints one line per routine: cases run, mismatches.
//
// ModelSelfTest.* first check the model itself against a table of cases
// whose answers are known independently of either implementation.
//
// Running: ctest -R stringlib_differential, or the executable directly
// (stringlib_differential_tests, _sse2, _portable). The run is seeded and
// reproducible. Environment:
//   STRINGLIB_DIFF_CASES  generated calls per routine (default 100000;
//                         30000 in a build with AddressSanitizer, which is
//                         detected at compile time)
//   STRINGLIB_DIFF_SEED   the seed (default 20240611); each routine draws
//                         from its own stream, so one routine's cases do
//                         not depend on the others.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check.h"
#include "forms_check.h"
#include "model.h"
#include "stringlib/stringlib.h"
#include "tests/support/edge_ints.h"
#include "tests/support/run_lengths.h"

#if defined(__SANITIZE_ADDRESS__)
#define STRINGLIB_DIFF_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STRINGLIB_DIFF_UNDER_ASAN 1
#endif
#endif

namespace {

namespace check = ::stringlib_check;
namespace model = ::stringlib_model;

constexpr std::int32_t kMin = stringlib_test::kMinInt;
constexpr std::int32_t kMax = stringlib_test::kMaxInt;
using stringlib_test::Clamp32;

// ---------------------------------------------------------------------------
// Configuration and bookkeeping
// ---------------------------------------------------------------------------

long EnvLong(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  return (end != nullptr && *end == '\0' && v >= 0) ? v : fallback;
}

long CasesPerRoutine() {
#ifdef STRINGLIB_DIFF_UNDER_ASAN
  constexpr long kDefault = 30000;
#else
  constexpr long kDefault = 100000;
#endif
  static const long cases = EnvLong("STRINGLIB_DIFF_CASES", kDefault);
  return cases;
}

std::uint64_t BaseSeed() {
  static const auto seed =
      static_cast<std::uint64_t>(EnvLong("STRINGLIB_DIFF_SEED", 20240611));
  return seed;
}

struct RoutineStats {
  std::string name;
  long cases = 0;
  long mismatches = 0;
};

std::vector<RoutineStats>& AllStats() {
  static std::vector<RoutineStats> stats;
  return stats;
}

RoutineStats& StatsFor(std::string_view name) {
  for (auto& s : AllStats()) {
    if (s.name == name) return s;
  }
  AllStats().push_back(RoutineStats{std::string(name), 0, 0});
  return AllStats().back();
}

class SummaryEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    long cases = 0;
    long mismatches = 0;
    std::printf("differential summary (seed %llu, %ld cases per routine):\n",
                static_cast<unsigned long long>(BaseSeed()), CasesPerRoutine());
    for (const auto& s : AllStats()) {
      std::printf("  %-15s %9ld cases %6ld mismatches\n", s.name.c_str(),
                  s.cases, s.mismatches);
      cases += s.cases;
      mismatches += s.mismatches;
    }
    std::printf("  %-15s %9ld cases %6ld mismatches\n", "all", cases,
                mismatches);
    std::fflush(stdout);
  }
};

[[maybe_unused]] ::testing::Environment* const kSummary =
    ::testing::AddGlobalTestEnvironment(new SummaryEnvironment);

// ---------------------------------------------------------------------------
// Random generation
// ---------------------------------------------------------------------------

// splitmix64: small, fast, and the same sequence on every platform.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in 0..n-1 (n > 0; the bias is negligible for small n).
  std::uint64_t Below(std::uint64_t n) { return Next() % n; }
  // Uniform in lo..hi, both included.
  std::int64_t Range(std::int64_t lo, std::int64_t hi) {
    return lo + static_cast<std::int64_t>(
                    Below(static_cast<std::uint64_t>(hi - lo) + 1));
  }
  // Uniform in 0..n-1, as an index.
  std::size_t Index(std::size_t n) {
    return static_cast<std::size_t>(Below(n));
  }
  bool OneIn(std::uint64_t n) { return Below(n) == 0; }
  char Byte() { return static_cast<char>(Next() & 0xFF); }
  std::int32_t Int32() { return static_cast<std::int32_t>(Next() >> 32); }

 private:
  std::uint64_t state_;
};

std::uint64_t NameHash(std::string_view name) {
  std::uint64_t h = 1469598103934665603ull;
  for (char c : name)
    h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

std::string Bytes(std::string_view text) { return std::string(text); }

// The bytes strings are drawn from. An empty alphabet means any byte.
std::string Alphabet(Rng& r) {
  static const std::string kFixed[] = {"a",        "ab",
                                       "abc",      Bytes({"\0a", 2}),
                                       "\x80\xff", Bytes({"\0\xff\x80", 3}),
                                       "=",        "=x",
                                       "aA",       "Yu ",
                                       "#%a",      "og ",
                                       ",:",       "\xff"};
  switch (r.Below(5)) {
    case 0: {
      std::string a;
      const auto n = r.Range(1, 3);
      for (std::int64_t i = 0; i < n; ++i) a += r.Byte();
      return a;
    }
    case 1:
      return std::string();
    default:
      return kFixed[r.Index(std::size(kFixed))];
  }
}

char Pick(Rng& r, const std::string& alphabet) {
  if (alphabet.empty()) return r.Byte();
  return alphabet[r.Index(alphabet.size())];
}

std::string RandomString(Rng& r, const std::string& alphabet,
                         std::int64_t len) {
  std::string s;
  for (std::int64_t i = 0; i < len; ++i) s += Pick(r, alphabet);
  return s;
}

// A length: mostly tiny, sometimes across a 16- or 32-byte block, and with
// allow_long a small share of a few hundred to a few thousand bytes.
std::int64_t Length(Rng& r, bool allow_long) {
  const auto u = r.Below(1000);
  if (allow_long && u < 15) return r.Range(200, 3000);
  if (u < 200) return r.Range(0, 2);
  if (u < 500) return r.Range(0, 6);
  if (u < 800) return r.Range(0, 16);
  if (u < 950) return r.Range(0, 40);
  return r.Range(0, 100);
}

// One case in kLongRunOdds is a long run (see LongRun).
constexpr std::uint64_t kLongRunOdds = 1000;

// A subject string for the routines that take no pattern: mostly random
// bytes of Length(r, true), one case in kLongRunOdds a long run.
std::string SubjectString(Rng& r, const std::string& alphabet);

// A position, count or bound near the edges of a string of `len` bytes.
std::int32_t EdgeInt(Rng& r, std::int64_t len) {
  const std::size_t k = r.Index(20);
  if (k < stringlib_test::kEdgeValues) return stringlib_test::EdgeValue(k, len);
  if (k == stringlib_test::kEdgeValues) return r.Int32();
  return Clamp32(r.Range(-3, len + 3));
}

// An occurrence number N near the edges of `count` occurrences.
std::int32_t EdgeN(Rng& r, std::int64_t count) {
  switch (r.Below(14)) {
    case 0:
      return kMin;
    case 1:
      return kMax;
    case 2:
      return -1;
    case 3:
      return 0;
    case 4:
      return 1;
    case 5:
      return 2;
    case 6:
      return 3;
    case 7:
      return Clamp32(count - 1);
    case 8:
      return Clamp32(count);
    case 9:
      return Clamp32(count + 1);
    case 10:
      return Clamp32(count + 2);
    case 11:
      return -5;
    default:
      return Clamp32(r.Range(-2, count + 3));
  }
}

// Periodic patterns overlap themselves: "aa", "aba", "abab", ...
std::string Periodic(Rng& r, const std::string& alphabet) {
  std::string unit = RandomString(r, alphabet, r.Range(1, 2));
  std::string p;
  const auto len = r.Range(2, 7);
  while (static_cast<std::int64_t>(p.size()) < len) p += unit;
  p.resize(static_cast<std::size_t>(len));
  return p;
}

// A pattern to look for in S.
std::string PatternFor(Rng& r, const std::string& s,
                       const std::string& alphabet) {
  const auto n = static_cast<std::int64_t>(s.size());
  switch (r.Below(20)) {
    case 0:
      return std::string();
    case 1:
      return s;
    case 2:
      return s + Pick(r, alphabet);  // one byte longer than S
    case 3:
    case 4:
      return Periodic(r, alphabet);
    case 5:
      if (n > 0)
        return s.substr(0, static_cast<std::size_t>(
                               r.Range(1, std::min<std::int64_t>(n, 6))));
      break;
    case 6:
      if (n > 0)
        return s.substr(static_cast<std::size_t>(
            n - r.Range(1, std::min<std::int64_t>(n, 6))));
      break;
    case 7:
    case 8:
    case 9:
    case 10:
      if (n > 0) {
        const auto from = r.Range(0, n - 1);
        const auto len = r.Range(1, std::min<std::int64_t>(n - from, 8));
        return s.substr(static_cast<std::size_t>(from),
                        static_cast<std::size_t>(len));
      }
      break;
    case 12:
      // A long pattern, up to a few hundred bytes of S.
      if (n > 8) {
        const auto from = r.Range(0, n - 1);
        const auto len = r.Range(1, std::min<std::int64_t>(n - from, 300));
        return s.substr(static_cast<std::size_t>(from),
                        static_cast<std::size_t>(len));
      }
      break;
    case 11: {
      // "aa...ab": the adversarial pattern for naive searches.
      std::string p(static_cast<std::size_t>(r.Range(1, 40)),
                    Pick(r, alphabet));
      p += Pick(r, alphabet);
      if (r.OneIn(2)) std::reverse(p.begin(), p.end());
      return p;
    }
    default:
      break;
  }
  return RandomString(r, alphabet, r.Range(1, 4));
}

// S built from pieces of Sub and single bytes, so that it holds full and
// partial occurrences, adjacent and overlapping ones.
std::string ComposeAround(Rng& r, const std::string& sub,
                          const std::string& alphabet, std::int64_t len) {
  std::string s;
  while (static_cast<std::int64_t>(s.size()) < len) {
    const auto u = r.Below(10);
    if (!sub.empty() && u < 3) {
      s += sub;
    } else if (!sub.empty() && u < 5) {
      s += sub.substr(0, static_cast<std::size_t>(r.Range(
                             0, static_cast<std::int64_t>(sub.size()))));
    } else if (!sub.empty() && u < 6) {
      s += sub.substr(static_cast<std::size_t>(
          r.Range(0, static_cast<std::int64_t>(sub.size()))));
    } else {
      s += Pick(r, alphabet);
    }
  }
  return s;
}

// A long filler with copies of Sub at offsets around 16- and 32-byte
// boundaries, from the start and from the end.
std::string PlantedLong(Rng& r, const std::string& sub,
                        const std::string& alphabet) {
  const auto len = r.Range(33, 3000);
  std::string filler_alphabet =
      r.OneIn(2) && !alphabet.empty() ? alphabet.substr(0, 1) : alphabet;
  std::string s = RandomString(r, filler_alphabet, len);
  const auto m = static_cast<std::int64_t>(sub.size());
  const auto copies = r.Range(0, 4);
  for (std::int64_t k = 0; k < copies && m > 0 && m <= len; ++k) {
    static const std::int64_t kOffsets[] = {0,  1,  15, 16, 17,
                                            31, 32, 33, 63, 64};
    std::int64_t at = 0;
    switch (r.Below(3)) {
      case 0:
        at = kOffsets[r.Index(std::size(kOffsets))];
        break;
      case 1:
        at = len - m - kOffsets[r.Index(std::size(kOffsets))];
        break;
      default:
        at = r.Range(0, len - m);
        break;
    }
    at = std::clamp<std::int64_t>(at, 0, len - m);
    s.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(m), sub);
  }
  return s;
}

// A run of one byte or of one short pattern, long enough to cross the
// vector kernels' blocks and the 255-block limit of their per-lane
// counters: lengths near kRunLengths or anywhere up to just over 1 MiB. The run
// ends with the last byte of the string; now and then a short head of other
// bytes goes before it, or one byte near its end differs. `unit` receives
// the repeated pattern.
std::string LongRun(Rng& r, const std::string& alphabet, std::string* unit) {
  std::int64_t len = 0;
  switch (r.Below(4)) {
    case 0:
    case 1:
      len = static_cast<std::int64_t>(stringlib_test::kRunLengths[r.Index(
                std::size(stringlib_test::kRunLengths))]) +
            r.Range(-33, 33);
      break;
    case 2:
      len = r.Range(4000, 70000);
      break;
    default:
      len = r.Range(70000, (std::int64_t{1} << 20) + 64);
      break;
  }
  *unit = RandomString(r, alphabet, r.OneIn(2) ? 1 : r.Range(2, 4));
  std::string s;
  if (r.OneIn(4)) s = RandomString(r, alphabet, r.Range(1, 70));
  s.reserve(static_cast<std::size_t>(len));
  while (static_cast<std::int64_t>(s.size()) < len) s += *unit;
  s.resize(static_cast<std::size_t>(len));
  if (r.OneIn(4)) {
    const auto back = static_cast<std::size_t>(r.Range(1, 70));
    s[s.size() - std::min(back, s.size())] ^=
        static_cast<char>(r.Range(1, 255));
  }
  return s;
}

// A pattern for a long run: the unit, copies of it, or a stretch of the run
// of up to 64 bytes taken as it is or with one byte changed.
std::string PatternForRun(Rng& r, const std::string& s,
                          const std::string& unit) {
  switch (r.Below(6)) {
    case 0:
      return unit;
    case 1: {
      std::string p;
      const auto copies = r.Range(2, 80);
      for (std::int64_t k = 0; k < copies; ++k) p += unit;
      return p;
    }
    default: {
      const auto n = static_cast<std::int64_t>(s.size());
      const auto m = r.Range(1, std::min<std::int64_t>(n, 64));
      // Mostly the last stretch: matches and near-matches at the end.
      const auto from = r.OneIn(2) ? n - m : r.Range(0, n - m);
      std::string p =
          s.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(m));
      if (r.OneIn(2)) {
        p[r.Index(p.size())] ^= static_cast<char>(r.Range(1, 255));
      }
      return p;
    }
  }
}

std::string SubjectString(Rng& r, const std::string& alphabet) {
  if (r.OneIn(kLongRunOdds)) {
    std::string unit;
    return LongRun(r, alphabet, &unit);
  }
  return RandomString(r, alphabet, Length(r, true));
}

struct ScanPair {
  std::string s;
  std::string sub;
  std::string alphabet;
};

// A subject and a pattern for the scanning routines.
ScanPair MakeScanPair(Rng& r) {
  ScanPair p;
  p.alphabet = Alphabet(r);
  if (r.OneIn(kLongRunOdds)) {
    std::string unit;
    p.s = LongRun(r, p.alphabet, &unit);
    p.sub = PatternForRun(r, p.s, unit);
    return p;
  }
  const auto mode = r.Below(100);
  if (mode < 40) {
    p.s = RandomString(r, p.alphabet, Length(r, true));
    p.sub = PatternFor(r, p.s, p.alphabet);
  } else if (mode < 85) {
    p.sub = r.OneIn(25)
                ? std::string()
                : (r.OneIn(2) ? Periodic(r, p.alphabet)
                              : RandomString(r, p.alphabet, r.Range(1, 4)));
    p.s = ComposeAround(r, p.sub, p.alphabet, Length(r, true));
  } else if (mode < 97) {
    // The start or the end made of repeated copies, for the trims.
    p.sub = r.OneIn(2) ? Periodic(r, p.alphabet)
                       : RandomString(r, p.alphabet, r.Range(1, 3));
    std::string run;
    const auto copies = r.Range(0, 5);
    for (std::int64_t k = 0; k < copies; ++k) run += p.sub;
    std::string rest = ComposeAround(r, p.sub, p.alphabet, Length(r, false));
    p.s = r.OneIn(2) ? run + rest : rest + run;
    if (r.OneIn(3)) p.s = run + rest + run;
  } else {
    p.sub = PatternFor(r, RandomString(r, p.alphabet, 50), p.alphabet);
    p.s = PlantedLong(r, p.sub, p.alphabet);
  }
  return p;
}

// N for the trims: near the edges, or 1..8 for a long subject.
std::int32_t TrimN(Rng& r, const std::string& s) {
  if (s.size() > 20000) return static_cast<std::int32_t>(r.Range(1, 8));
  return EdgeN(r, r.Range(0, 5));
}

// How many occurrences the steps see, when that is cheap to know.
std::int64_t OccurrenceGuess(Rng& r, const ScanPair& p) {
  if (p.s.size() <= 200) return model::CountStr(p.s, p.sub);
  return r.Range(0, 8);
}

// Integer text around the 32-bit limits, with the bytes that matter:
// spaces, tabs, signs, "$", digits, hex digits and what may follow them.
std::string IntText(Rng& r) {
  static const char* const kDecimal[] = {"2147483647", "2147483648",
                                         "2147483646", "2147483649",
                                         "4294967295", "4294967296",
                                         "9999999999", "0",
                                         "1",          "7",
                                         "123",        "200",
                                         "201",        "99999999999999999999"};
  static const char* const kHex[] = {
      "FFFFFFFF", "ffffffff",  "100000000", "80000000", "7FFFFFFF",
      "7fffffff", "FFFFFFFFF", "0",         "1F",       "1f",
      "C8",       "c8",        "C9",        "Ff0"};
  static const char kJunk[] = " \t+-$0123456789abcdefABCDEFgxX.";
  std::string t;
  const auto spaces = r.Below(4) == 0 ? r.Range(1, 3) : 0;
  t.append(static_cast<std::size_t>(spaces), ' ');
  if (r.OneIn(20)) t.insert(0, "\t");
  const auto leading_zeros = r.OneIn(4) ? r.Range(1, 12) : 0;
  switch (r.Below(10)) {
    case 0:
    case 1:
    case 2:
    case 3: {
      const auto sign = r.Below(6);
      if (sign == 1) t += '+';
      if (sign == 2 || sign == 3) t += '-';
      if (sign == 4) t += r.OneIn(2) ? "+-" : "-+";
      t.append(static_cast<std::size_t>(leading_zeros), '0');
      if (r.OneIn(3)) {
        t += RandomString(r, "0123456789", r.Range(0, 11));
      } else {
        t += kDecimal[r.Index(std::size(kDecimal))];
      }
      break;
    }
    case 4:
    case 5:
    case 6: {
      if (r.OneIn(10)) t += r.OneIn(2) ? '-' : '+';
      t += '$';
      if (r.OneIn(10)) t += r.OneIn(2) ? '-' : ' ';
      t.append(static_cast<std::size_t>(leading_zeros), '0');
      if (r.OneIn(3)) {
        t += RandomString(r, "0123456789abcdefABCDEF", r.Range(0, 10));
      } else {
        t += kHex[r.Index(std::size(kHex))];
      }
      break;
    }
    case 7:
      t += r.OneIn(2) ? "0x1F" : "1e2";
      break;
    default:
      t += RandomString(r, kJunk, r.Range(0, 8));
      break;
  }
  switch (r.Below(12)) {
    case 0:
      t += ' ';
      break;
    case 1:
      t += RandomString(r, "x.g ", 1);
      break;
    case 2:
      t += Bytes({"\0x", 2});
      break;
    case 3:
      t += '\0';
      break;
    case 4:
      t += Bytes({"\0 12", 4});
      break;
    default:
      break;
  }
  if (r.OneIn(8) && !t.empty()) {
    // One random edit.
    const auto at = static_cast<std::size_t>(r.Below(t.size()));
    const char c = r.OneIn(4) ? r.Byte() : Pick(r, std::string(kJunk) + '\0');
    switch (r.Below(3)) {
      case 0:
        t[at] = c;
        break;
      case 1:
        t.insert(at, 1, c);
        break;
      default:
        t.erase(at, 1);
        break;
    }
  }
  return t;
}

// A bound for ValidIntStr near the value of the text, when it has one.
std::int32_t BoundNear(Rng& r, const std::string& text) {
  std::int32_t v = 0;
  std::int32_t code = 0;
  model::TextToInt(text, v, code);
  if (code != 0 || r.OneIn(4)) return EdgeInt(r, 200);
  switch (r.Below(4)) {
    case 0:
      return Clamp32(static_cast<std::int64_t>(v) - 1);
    case 1:
      return Clamp32(static_cast<std::int64_t>(v) + 1);
    default:
      return v;
  }
}

// A short string for NewSub, Pad, Ins, Allowed and the like.
std::string ShortString(Rng& r, const std::string& alphabet) {
  if (r.OneIn(8)) return std::string();
  return RandomString(r, alphabet, r.Range(1, r.OneIn(4) ? 9 : 3));
}

// A pad target: near Len(S) and near whole numbers of copies, kept small
// enough for the model's copy-at-a-time loop. An empty Pad takes any value.
std::int32_t PadCount(Rng& r, std::int64_t len, std::int64_t pad_len) {
  if (pad_len == 0 || r.OneIn(5)) {
    const std::int32_t v = EdgeInt(r, len);
    if (pad_len == 0 || v <= len) return v;
  }
  const auto copies = r.Range(0, r.OneIn(10) ? 400 : 6);
  return Clamp32(len + copies * pad_len + r.Range(-1, 1));
}

// A number of copies to insert; with `oversize` one that makes the result
// longer than 2147483647 bytes.
std::int32_t InsertCount(Rng& r, std::int64_t len, std::int64_t ins_len,
                         bool oversize) {
  if (ins_len == 0) return EdgeInt(r, len);
  if (oversize) {
    // The least count that passes the limit, or a little more; skipped
    // where even 2147483647 copies stay within it ("" and one byte).
    const std::int64_t least = (kMax - len) / ins_len + 1;
    const std::int64_t count = r.OneIn(3) ? kMax : least + r.Range(0, 2);
    if (count <= kMax && len + count * ins_len > kMax) return Clamp32(count);
  }
  switch (r.Below(8)) {
    case 0:
      return kMin;
    case 1:
      return -1;
    case 2:
      return 0;
    case 3:
      return 1;
    case 4:
      return 2;
    case 5:
      return Clamp32(r.Range(0, 600 / ins_len));
    default:
      return Clamp32(r.Range(-2, 8));
  }
}

// Runs the generated calls of one routine; `one_case` draws a call and
// returns the mismatch description, empty on agreement.
template <typename OneCase>
void RunRoutine(std::string_view name, OneCase&& one_case) {
  Rng r(BaseSeed() ^ NameHash(name));
  // The alignment of the library's copies of the arguments, from a stream
  // of its own so that it leaves the cases as they are.
  Rng align(~BaseSeed() ^ NameHash(name));
  RoutineStats& stats = StatsFor(name);
  int reported = 0;
  const long cases = CasesPerRoutine();
  for (long i = 0; i < cases; ++i) {
    const auto misalign = static_cast<std::size_t>(align.Below(64));
    check::SetMisalignment(misalign);
    const std::string mismatch = one_case(r);
    ++stats.cases;
    if (mismatch.empty()) continue;
    ++stats.mismatches;
    if (reported < 10) {
      ++reported;
      ADD_FAILURE() << name << ", case " << i << " (arguments " << misalign
                    << " bytes past a 64-byte boundary):\n  " << mismatch;
    }
  }
}

// ---------------------------------------------------------------------------
// The model against cases whose answers are known
// ---------------------------------------------------------------------------

struct KnownCase {
  std::string call;
  std::string got;
  std::string want;
};

std::string Show(const std::string& s) { return check::Quote(s); }
std::string Show(const char* s) { return check::Quote(s); }
std::string Show(std::int32_t v) { return std::to_string(v); }
std::string Show(bool b) { return b ? "true" : "false"; }

// Brace lists for the model's many-pair ReplaceAllStr in KNOWN cases.
using PairList = std::vector<model::Pair>;

#define KNOWN(call, want) \
  KnownCase { #call, Show(model::call), Show(want) }

void ExpectKnown(const std::vector<KnownCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(c.got, c.want);
  }
}

const std::string A = "Yucky Yuppie Yuccas";
const std::string D = "====The log is in the dog====";
const std::string Z12x = Bytes({"12\0x", 4});

TEST(ModelSelfTest, BasicOperations) {
  ExpectKnown({
      KNOWN(CopyStr("Yucky", 2, 3), "uck"),
      KNOWN(CopyStr("Yucky", 0, 2), "Yu"),
      KNOWN(CopyStr("Yucky", -2147483647 - 1, 2), "Yu"),
      KNOWN(CopyStr("Yucky", 4, 10), "ky"),
      KNOWN(CopyStr("Yucky", 1, 2147483647), "Yucky"),
      KNOWN(CopyStr("Yucky", 6, 1), ""),
      KNOWN(CopyStr("Yucky", 2, -1), ""),
      KNOWN(CopyStr("", 1, 3), ""),
      KNOWN(IntToText(0), "0"),
      KNOWN(IntToText(-5), "-5"),
      KNOWN(IntToText(2147483647), "2147483647"),
      KNOWN(IntToText(-2147483647 - 1), "-2147483648"),
      KNOWN(LimitInt(5, 1, 10), 5),
      KNOWN(LimitInt(-7, 1, 10), 1),
      KNOWN(LimitInt(11, 1, 10), 10),
      KNOWN(LimitInt(5, 1, 0), 0),
      KNOWN(LimitInt(1, 1, 0), 0),
      KNOWN(LimitInt(-3, 1, 0), 1),
      KNOWN(ChooseStr(true, "True", "False"), "True"),
      KNOWN(ChooseStr(false, "True", "False"), "False"),
  });
}

TEST(ModelSelfTest, TextToInt) {
  struct Row {
    std::string text;
    bool valid;
    std::int32_t value;
  };
  const Row rows[] = {
      {"123", true, 123},
      {"  42", true, 42},
      {"42 ", false, 0},
      {" +7", true, 7},
      {"-7", true, -7},
      {"- 7", false, 0},
      {"-0", true, 0},
      {"007", true, 7},
      {"2147483647", true, kMax},
      {"2147483648", false, 0},
      {"-2147483648", true, kMin},
      {"-2147483649", false, 0},
      {"$1F", true, 31},
      {"$1f", true, 31},
      {"  $1F", true, 31},
      {"$FFFFFFFF", true, -1},
      {"$80000000", true, kMin},
      {"$000000001", true, 1},
      {"$100000000", false, 0},
      {"-$1F", false, 0},
      {"$-1", false, 0},
      {"$", false, 0},
      {"0x1F", false, 0},
      {"12a", false, 0},
      {"1 2", false, 0},
      {"", false, 0},
      {" ", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"\t12", false, 0},
      {Z12x, true, 12},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(check::Quote(row.text));
    std::int32_t value = 0;
    std::int32_t code = 0;
    model::TextToInt(row.text, value, code);
    EXPECT_EQ(code == 0, row.valid);
    if (row.valid) {
      EXPECT_EQ(value, row.value);
    }
  }
}

TEST(ModelSelfTest, MatchStrAt) {
  struct Row {
    std::string sub;
    std::int32_t pos;
    bool result;
    std::int32_t end_pos;
  };
  const Row rows[] = {
      {"Yu", 1, true, 3},
      {"Yu", 7, true, 9},
      {"Yu", 14, true, 16},
      {"Yu", 2, false, 2},
      {"Yuc", 7, false, 9},
      {"as", 18, true, 20},
      {"as", 19, false, 19},
      {"s!", 19, false, 20},
      {"Yucky Yuppie Yuccas!", 1, false, 20},
      {"", 5, false, 5},  // an empty Sub matches nowhere
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.sub + " at " + std::to_string(row.pos));
    std::int32_t end_pos = -1;
    EXPECT_EQ(model::MatchStrAt(A, row.sub, row.pos, end_pos, 19,
                                model::Len(row.sub)),
              row.result);
    EXPECT_EQ(end_pos, row.end_pos);
  }
}

TEST(ModelSelfTest, Extraction) {
  ExpectKnown({
      KNOWN(LeftStr(A, 5), "Yucky"),
      KNOWN(RightStr(A, 6), "Yuccas"),
      KNOWN(MidStr(A, 7, 6), "Yuppie"),
      KNOWN(LeftStr(A, 19), A),
      KNOWN(LeftStr(A, 20), ""),
      KNOWN(RightStr(A, 20), ""),
      KNOWN(RightStr(A, -1), ""),
      KNOWN(MidStr(A, -4, 5), "Yucky"),
      KNOWN(MidStr(A, 14, 6), "Yuccas"),
      KNOWN(MidStr(A, 14, 7), ""),
      KNOWN(MidStr(A, 25, 1), "s"),
      KNOWN(MidStr(A, 25, 2), ""),
      KNOWN(MidStr(A, 2, 2147483647), ""),
      KNOWN(MidStr(A, 19, 2147483647), ""),
      KNOWN(MidStr(A, 7, -1), ""),
      KNOWN(MidStr("", 5, 1), ""),
      KNOWN(MidStr("", -1, -1), ""),
  });
}

TEST(ModelSelfTest, SearchAndCounting) {
  ExpectKnown({
      KNOWN(LeftPosStr(A, "Yu", 2), 7),
      KNOWN(RightPosStr(A, "Yu", 1), 14),
      KNOWN(CountStr(A, "Yu"), 3),
      KNOWN(LeftPosStr(A, "Yu", 3), 14),
      KNOWN(LeftPosStr(A, "Yu", 4), 0),
      KNOWN(RightPosStr(A, "Yu", 3), 1),
      KNOWN(RightPosStr(A, "Yu", 4), 0),
      KNOWN(CountStr(A, "yu"), 0),
      KNOWN(LeftPosStr("aaa", "aa", 2), 0),
      KNOWN(RightPosStr("aaa", "aa", 1), 2),
      KNOWN(CountStr("aaa", "aa"), 1),
      KNOWN(RightPosStr("aaaa", "aa", 2), 1),
      KNOWN(LeftPosStr("aaaaa", "aa", 2), 3),
      KNOWN(RightPosStr("aaaaa", "aa", 2), 2),
      KNOWN(CountStr(D, "==="), 2),
      KNOWN(LeftPosStr(D, "===", 2), 26),
      KNOWN(RightPosStr(D, "===", 1), 27),
      KNOWN(RightPosStr(D, "===", 2), 2),
      KNOWN(LeftPosStr(A, "Yu", -2147483647 - 1), 0),
      KNOWN(RightPosStr(A, "Yu", 0), 0),
      KNOWN(CountStr("ab", "abc"), 0),
      // An empty Sub occurs nowhere.
      KNOWN(LeftPosStr(A, "", 1), 0),
      KNOWN(RightPosStr(A, "", 1), 0),
      KNOWN(CountStr(A, ""), 0),
      // From a position: every occurrence counts, overlapping ones too.
      KNOWN(LeftPosStrFrom(A, "Yu", 2), 7),
      KNOWN(LeftPosStrFrom(A, "Yu", 7), 7),
      KNOWN(LeftPosStrFrom(A, "Yu", -2147483647 - 1), 1),
      KNOWN(LeftPosStrFrom(A, "s", 20), 0),
      KNOWN(LeftPosStrFrom("aaaa", "aa", 2), 2),
      KNOWN(LeftPosStrFrom("aaaa", "aa", 4), 0),
      KNOWN(LeftPosStrFrom(A, "", 1), 0),
      KNOWN(RightPosStrFrom(A, "Yu", 15), 14),
      KNOWN(RightPosStrFrom(A, "Yu", 14), 7),
      KNOWN(RightPosStrFrom(A, "Yu", 2147483647), 14),
      KNOWN(RightPosStrFrom(A, "Y", 0), 0),
      KNOWN(RightPosStrFrom("aaaa", "aa", 3), 2),
      KNOWN(RightPosStrFrom(A, "", 19), 0),
      KNOWN(StartsWithStr(A, "Yucky"), true),
      KNOWN(StartsWithStr(A, "Yuck!"), false),
      KNOWN(StartsWithStr("Yu", "Yuc"), false),
      KNOWN(StartsWithStr("", ""), true),
      KNOWN(StartsWithStr("", "a"), false),
      KNOWN(EndsWithStr(A, "Yuccas"), true),
      KNOWN(EndsWithStr(A, "yuccas"), false),
      KNOWN(EndsWithStr("as", "cas"), false),
      KNOWN(EndsWithStr("abc", ""), true),
  });
}

TEST(ModelSelfTest, RemovalAndReplacement) {
  const std::string C = "B#%i#%g h#%a#%i#%r#%y m#%a#%m#%a";
  ExpectKnown({
      KNOWN(StripAllStr(C, "#%"), "Big hairy mama"),
      KNOWN(StripStr(A, "s", 1), "Yucky Yuppie Yucca"),
      KNOWN(TrimLeftStr(D, "=", 0), "The log is in the dog===="),
      KNOWN(TrimRightStr(D, "=", 3), "====The log is in the dog="),
      KNOWN(StripAllStr("aaa", "aa"), "a"),
      KNOWN(StripAllStr("aabb", "ab"), "ab"),
      KNOWN(StripStr(D, "og", 2), "====The log is in the d===="),
      KNOWN(StripStr("abcXY", "XY", 1), "abc"),
      KNOWN(StripStr("abab", "ab", 3), "abab"),
      KNOWN(TrimLeftStr("====x", "=", 2), "==x"),
      KNOWN(TrimLeftStr("====x", "=", -5), "x"),
      KNOWN(TrimLeftStr("x==", "=", 0), "x=="),
      KNOWN(TrimRightStr("x==", "=", -1), "x"),
      KNOWN(TrimRightStr("====", "=", 9), ""),
      KNOWN(TrimRightStr("=", "==", 1), "="),
      KNOWN(TrimLeftStr("===", "==", 0), "="),
      KNOWN(TrimRightStr("===", "==", 0), "="),
      KNOWN(ReplaceAllStr(C, "#%", "-"), "B-i-g h-a-i-r-y m-a-m-a"),
      KNOWN(ReplaceStr(D, "og", "ike", 2), "====The log is in the dike===="),
      KNOWN(ReplaceStr(C, "#%", "-", 3), "B#%i#%g h-a#%i#%r#%y m#%a#%m#%a"),
      KNOWN(ReplaceStr("abXYc", "XY", "-", 1), "ab-c"),
      KNOWN(ReplaceAllStr("aaa", "aa", "b"), "ba"),
      KNOWN(ReplaceStr("aaa", "aa", "b", 2), "aaa"),
      KNOWN(ReplaceAllStr("ab", "a", "aa"), "aab"),
      KNOWN(ReplaceStr("abab", "ab", "x", 2), "abx"),
      // An empty Sub: S unchanged.
      KNOWN(StripAllStr("abc", ""), "abc"),
      KNOWN(TrimLeftStr("abc", "", 0), "abc"),
      KNOWN(TrimRightStr("abc", "", 0), "abc"),
      KNOWN(ReplaceAllStr("abc", "", "x"), "abc"),
  });
}

TEST(ModelSelfTest, PaddingAndInsertion) {
  ExpectKnown({
      KNOWN(PadLeftStr(A, "#", 25), "######Yucky Yuppie Yuccas"),
      KNOWN(PadRightStr(A, "#", 25), "Yucky Yuppie Yuccas######"),
      KNOWN(PadMidStr(A, "Yapping ", 14, 30), "Yucky Yuppie Yapping Yuccas"),
      KNOWN(PadRightStr(A, "#", 5), "uccas"),
      KNOWN(PadMidStr(A, "Yapping ", 14, 12), "Yucky Yuppie"),
      KNOWN(PadRightStr(A, "#", -3), ""),
      KNOWN(PadLeftStr(A, "Yapping ", 30), "Yapping Yucky Yuppie Yuccas"),
      KNOWN(PadRightStr(A, "Yapping ", 26), A),
      KNOWN(PadMidStr(A, "Yapping ", 14, 35),
            "Yucky Yuppie Yapping Yapping Yuccas"),
      KNOWN(PadMidStr(A, "#", -7, 22), "###Yucky Yuppie Yuccas"),
      KNOWN(PadMidStr(A, "#", 20, 22), "Yucky Yuppie Yucca###s"),
      KNOWN(PadMidStr("", "ab", 7, 5), "abab"),
      KNOWN(PadLeftStr(A, "", 5), "Yucky"),
      KNOWN(PadLeftStr("ab", "", 5), "ab"),  // an empty Pad adds nothing
      KNOWN(InsertLeftStr(A, "#", 3), "###Yucky Yuppie Yuccas"),
      KNOWN(InsertRightStr(A, "#", -2), A),
      KNOWN(InsertMidStr(A, "#", 6, 3), "Yucky### Yuppie Yuccas"),
      KNOWN(InsertLeftStr("", "ab", 2), "abab"),
      KNOWN(InsertMidStr("", "ab", 1, 2), "abab"),
      KNOWN(InsertMidStr(A, "#", 19, 3), "Yucky Yuppie Yucca###s"),
      KNOWN(InsertMidStr(A, "#", 20, 3), "Yucky Yuppie Yuccas###"),
      // Pos outside 1..Len(S) + 1 is moved into it first.
      KNOWN(InsertMidStr("abc", "#", 0, 2), "##abc"),
      KNOWN(InsertMidStr("abc", "#", 6, 2), "abc##"),
  });
}

TEST(ModelSelfTest, CaseConversionAndValidation) {
  std::int32_t value = 7;
  std::int32_t untouched = 7;
  ExpectKnown({
      KNOWN(ConvToUpper(A, 1, 12), "YUCKY YUPPIE Yuccas"),
      KNOWN(ConvToLower(A, 1, 12), "yucky yuppie Yuccas"),
      KNOWN(ConvToUpper(A, 1, 100), "YUCKY YUPPIE YUCCAS"),
      KNOWN(ConvToUpper(A, -5, 3), "YUCky Yuppie Yuccas"),
      KNOWN(ConvToUpper(A, 50, 60), "Yucky Yuppie YuccaS"),
      KNOWN(ConvToUpper(A, 50, 18), A),
      KNOWN(ConvToUpper(A, 1, -1), A),
      KNOWN(ConvToUpper("abc", 5, 9), "abC"),
      KNOWN(ConvToLower("", -1, 0), ""),
      KNOWN(ConvToUpper("@[`{\x80\xe1", 1, 6), "@[`{\x80\xe1"),
      KNOWN(ConvToLower("@[`{\x80\xc1", 1, 6), "@[`{\x80\xc1"),
      KNOWN(ConvToUpper(A), "YUCKY YUPPIE YUCCAS"),
      KNOWN(ConvToLower(A), "yucky yuppie yuccas"),
      KNOWN(ConvToLower(""), ""),
      KNOWN(ValidChrStr(A, "Yckypsuiea "), true),
      KNOWN(ValidChrStr(A, "Yckypsuiea"), false),
      KNOWN(ValidChrStr("Yucky", "yckypsuiea "), false),
      KNOWN(ValidChrStr("", ""), true),
      KNOWN(ValidChrStr("abc", ""), false),
      KNOWN(ValidIntStr("$C8", 1, 200, value), true),
      KNOWN(ValidIntStr("$C9", 1, 200, untouched), false),
      KNOWN(ValidIntStr("5", 10, 1, untouched), false),
      KNOWN(ValidIntStr(Z12x, 1, 200, untouched), true),
      KNOWN(ValidLenStr("", 0, 0), true),
      KNOWN(ValidLenStr("abc", 4, 2), false),
      KNOWN(ValidLenStr("abc", -5, 3), true),
  });
  EXPECT_EQ(value, 200);
  EXPECT_EQ(untouched, 12);  // only the last, true, call wrote it
}

TEST(ModelSelfTest, Tokens) {
  ExpectKnown({
      KNOWN(TokenStr(D, "====", 2), "The log is in the dog"),
      KNOWN(TokenStr(D, "====", 1), ""),
      KNOWN(TokenStr(D, "====", 3), ""),
      KNOWN(TokenStr(D, "==", 3), "The log is in the dog"),
      KNOWN(TokenStr(D, "==", 6), ""),
      KNOWN(TokenStr("a,,b", ",", 3), "b"),
      KNOWN(TokenStr("a,b,", ",", 3), ""),
      KNOWN(TokenStr("abc", ",", 1), "abc"),
      KNOWN(TokenStr("abc", "abcd", 1), "abc"),
      KNOWN(TokenStr("=====", "==", 3), "="),
      KNOWN(TokenStr("aXbxc", "x", 1), "aXb"),
      KNOWN(TokenStr("a::b:c", "::", 2), "b:c"),
      KNOWN(TokenStr("", ",", 1), ""),
      KNOWN(TokenStr("abc", "", 1), "abc"),  // an empty Delim: one field
      KNOWN(TokenStr("abc", "", 2), ""),
      KNOWN(TokenStr("abc", ",", -2147483647 - 1), ""),
      KNOWN(TokenCount("a,b,,d", ","), 4),
      KNOWN(TokenCount("a,", ","), 2),
      KNOWN(TokenCount("=====", "=="), 3),
      KNOWN(TokenCount("abc", ""), 1),
      KNOWN(TokenCount("", ","), 0),
      KNOWN(JoinStr({"a", "", "b"}, ","), "a,,b"),
      KNOWN(JoinStr({}, ","), ""),
      KNOWN(JoinStr({"x"}, ","), "x"),
      KNOWN(JoinStr({"", ""}, "--"), "--"),
  });
}

TEST(ModelSelfTest, Matchers) {
  const std::string all = [] {
    std::string a;
    for (int b = 0; b < 256; ++b) a += static_cast<char>(b);
    return a;
  }();
  ExpectKnown({
      KNOWN(LeftPosChr("key = value; next", "=;", 1), 5),
      KNOWN(LeftPosChr("key = value; next", "=;", 2), 12),
      KNOWN(LeftPosChr("key = value; next", "=;", 3), 0),
      KNOWN(LeftPosChr("abc", "", 1), 0),
      KNOWN(LeftPosChr("abc", "c", 0), 0),
      KNOWN(LeftPosChr(Bytes({"a\0b", 3}), Bytes({"\0", 1}), 1), 2),
      KNOWN(RightPosChr("/usr/local/bin", "/", 1), 11),
      KNOWN(RightPosChr("/usr/local/bin", "/", 3), 1),
      KNOWN(RightPosChr("/usr/local/bin", "/", 4), 0),
      KNOWN(CountChr(A, "aeiou"), 6),
      KNOWN(CountChr(A, all), 19),
      KNOWN(CountChr(A, ""), 0),
      KNOWN(StripAllChr("(555) 123-4567", "() -"), "5551234567"),
      KNOWN(StripAllChr("abc", all), ""),
      KNOWN(TrimLeftChr(" \t x y ", " \t"), "x y "),
      KNOWN(TrimLeftChr("   ", " "), ""),
      KNOWN(TrimRightChr("line\r\n", "\r\n"), "line"),
      KNOWN(TrimRightChr("abc", ""), "abc"),
      KNOWN(LeftPosStrNoCase("Yucky YUPPIE yuccas", "yu", 2), 7),
      KNOWN(LeftPosStrNoCase("AaAa", "aa", 2), 3),
      KNOWN(LeftPosStrNoCase("a[b", "{", 1), 0),
      KNOWN(LeftPosStrNoCase("@`", "`", 1), 2),
      KNOWN(LeftPosStrNoCase("\xc9\xe9", "\xe9", 1), 2),
      KNOWN(RightPosStrNoCase("Yucky YUPPIE yuccas", "YU", 1), 14),
      KNOWN(RightPosStrNoCase("aAa", "AA", 1), 2),
      KNOWN(CountStrNoCase("The cat, THE hat, the bat", "the"), 3),
      KNOWN(CountStrNoCase("@@", "`"), 0),
      KNOWN(CountStrNoCase("abc", ""), 0),
      KNOWN(ReplaceAllStrNoCase("aAa", "AA", "b"), "ba"),
      KNOWN(ReplaceAllStrNoCase("xYz", "y", "Q"), "xQz"),
      KNOWN(EqualStrNoCase("Content-Length", "content-length"), true),
      KNOWN(EqualStrNoCase("@", "`"), false),
      KNOWN(EqualStrNoCase("[", "{"), false),
      KNOWN(EqualStrNoCase("\xc0", "\xe0"), false),
      KNOWN(EqualStrNoCase("", ""), true),
      KNOWN(EqualStrNoCase("a", "ab"), false),
  });
  struct PairsRow {
    std::string s;
    PairList pairs;
    std::string want;
  };
  const PairsRow pair_rows[] = {
      {"abcab", {{"a", "1"}, {"ab", "2"}, {"abc", "3"}}, "32"},
      {"abcab", {{"abc", "3"}, {"ab", "2"}, {"a", "1"}}, "32"},
      {"aaaa", {{"a", "1"}, {"a", "2"}}, "1111"},
      {"ab", {{"a", "b"}, {"b", "a"}}, "ba"},
      {"abc", {{"", "x"}}, "abc"},
      {"abc", {}, "abc"},
      {"a<b&", {{"&", "&amp;"}, {"<", "&lt;"}}, "a&lt;b&amp;"},
      {"aab", {{"ab", "x"}, {"aa", "y"}}, "yb"},
  };
  for (const PairsRow& row : pair_rows) {
    SCOPED_TRACE(row.s);
    EXPECT_EQ(model::ReplaceAllStr(row.s, row.pairs), row.want);
  }
  EXPECT_EQ(model::TokensChr("a b\tc", " \t"),
            (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(model::TokensChr(" a ", " "),
            (std::vector<std::string>{"", "a", ""}));
  EXPECT_EQ(model::TokensChr("abc", ""), (std::vector<std::string>{"abc"}));
  EXPECT_TRUE(model::TokensChr("", ",").empty());
  EXPECT_EQ(model::RightPositions("aaaaa", "aa"),
            (std::vector<std::int32_t>{4, 2}));
  EXPECT_EQ(model::RightPositions(A, "Yu"),
            (std::vector<std::int32_t>{14, 7, 1}));
}

#undef KNOWN

// ---------------------------------------------------------------------------
// Library against model
// ---------------------------------------------------------------------------

TEST(Differential, BasicOperations) {
  RunRoutine("Len", [](Rng& r) {
    return check::CheckLen(SubjectString(r, Alphabet(r)));
  });
  RunRoutine("CopyStr", [](Rng& r) {
    const std::string s = SubjectString(r, Alphabet(r));
    const auto n = static_cast<std::int64_t>(s.size());
    const std::int32_t pos = EdgeInt(r, n);
    const std::int32_t count =
        r.OneIn(4) ? Clamp32(n - pos + r.Range(-1, 1)) : EdgeInt(r, n);
    return check::CheckCopyStr(s, pos, count);
  });
  RunRoutine("IntToText", [](Rng& r) {
    std::int32_t v = 0;
    switch (r.Below(4)) {
      case 0:
        v = EdgeInt(r, 10);
        break;
      case 1:
        v = r.Int32();
        break;
      case 2: {
        std::int64_t p = 1;
        const auto e = r.Range(0, 9);
        for (std::int64_t k = 0; k < e; ++k) p *= 10;
        v = Clamp32((r.OneIn(2) ? -p : p) + r.Range(-1, 1));
        break;
      }
      default:
        v = Clamp32(r.Range(-1000, 1000));
        break;
    }
    return check::CheckIntToText(v);
  });
  RunRoutine("TextToInt",
             [](Rng& r) { return check::CheckTextToInt(IntText(r)); });
  RunRoutine("LimitInt", [](Rng& r) {
    const auto len = r.Range(0, 20);
    return check::CheckLimitInt(EdgeInt(r, len), EdgeInt(r, len),
                                EdgeInt(r, len));
  });
  RunRoutine("ChooseStr", [](Rng& r) {
    const std::string a = Alphabet(r);
    return check::CheckChooseStr(r.OneIn(2),
                                 RandomString(r, a, Length(r, false)),
                                 RandomString(r, a, Length(r, false)));
  });
}

TEST(Differential, MatchStrAt) {
  RunRoutine("MatchStrAt", [](Rng& r) {
    const ScanPair p = MakeScanPair(r);
    const auto n = static_cast<std::int64_t>(p.s.size());
    const auto m = static_cast<std::int64_t>(p.sub.size());
    std::int32_t pos = 1;
    if (m == 0) {
      pos = EdgeInt(r, n);
    } else {
      // Within the contract: 1..Len(S) + 1.
      switch (r.Below(6)) {
        case 0:
          pos = 1;
          break;
        case 1:
          pos = Clamp32(n + 1);
          break;
        case 2:
          pos = Clamp32(std::clamp<std::int64_t>(n - m + 1, 1, n + 1));
          break;
        case 3:
          pos = Clamp32(std::clamp<std::int64_t>(n - m + 2, 1, n + 1));
          break;
        default:
          pos = Clamp32(r.Range(1, n + 1));
          break;
      }
    }
    return check::CheckMatchStrAt(p.s, p.sub, pos);
  });
}

TEST(Differential, Extraction) {
  RunRoutine("LeftStr", [](Rng& r) {
    const std::string s = SubjectString(r, Alphabet(r));
    return check::CheckLeftStr(s,
                               EdgeInt(r, static_cast<std::int64_t>(s.size())));
  });
  RunRoutine("RightStr", [](Rng& r) {
    const std::string s = SubjectString(r, Alphabet(r));
    return check::CheckRightStr(
        s, EdgeInt(r, static_cast<std::int64_t>(s.size())));
  });
  RunRoutine("MidStr", [](Rng& r) {
    const std::string s = SubjectString(r, Alphabet(r));
    const auto n = static_cast<std::int64_t>(s.size());
    const std::int32_t from = EdgeInt(r, n);
    const std::int64_t f =
        std::clamp<std::int64_t>(from, 1, std::max<std::int64_t>(n, 1));
    const std::int32_t count =
        r.OneIn(3) ? Clamp32(n - f + 1 + r.Range(-1, 1)) : EdgeInt(r, n);
    return check::CheckMidStr(s, from, count);
  });
}

TEST(Differential, SearchAndCounting) {
  RunRoutine("LeftPosStr", [](Rng& r) {
    const ScanPair p = MakeScanPair(r);
    return check::CheckLeftPosStr(p.s, p.sub, EdgeN(r, OccurrenceGuess(r, p)));
  });
  RunRoutine("RightPosStr", [](Rng& r) {
    const ScanPair p = MakeScanPair(r);
    return check::CheckRightPosStr(p.s, p.sub, EdgeN(r, OccurrenceGuess(r, p)));
  });
  RunRoutine("RightPositions", [](Rng& r) {
    const ScanPair p = MakeScanPair(r);
    return check::CheckRightPositions(p.s, p.sub);
  });
  RunRoutine("CountStr", [](Rng& r) {
    const ScanPair p = MakeScanPair(r);
    return check::CheckCountStr(p.s, p.sub) + check::CheckPositions(p.s, p.sub);
  });
  // Positions near the occurrences, so that the search starts at, just
  // before and just after them as often as anywhere else.
  auto near_occurrence = [](Rng& r, const ScanPair& p) {
    const auto n = static_cast<std::int64_t>(p.s.size());
    if (p.sub.empty() || r.OneIn(3)) return EdgeInt(r, n);
    const std::size_t at = p.s.find(p.sub, r.Index(p.s.size() + 1));
    if (at == std::string::npos) return EdgeInt(r, n);
    const auto m = static_cast<std::int64_t>(p.sub.size());
    const auto start = static_cast<std::int64_t>(at) + 1;
    return Clamp32((r.OneIn(2) ? start : start + m - 1) + r.Range(-1, 1));
  };
  RunRoutine("LeftPosStrFrom", [&](Rng& r) {
    const ScanPair p = MakeScanPair(r);
    return check::CheckLeftPosStrFrom(p.s, p.sub, near_occurrence(r, p));
  });
  RunRoutine("RightPosStrFrom", [&](Rng& r) {
    const ScanPair p = MakeScanPair(r);
    return check::CheckRightPosStrFrom(p.s, p.sub, near_occurrence(r, p));
  });
  RunRoutine("Starts/EndsWith", [](Rng& r) {
    ScanPair p = MakeScanPair(r);
    // Half the time Sub is a head or a tail of S, or all of it.
    if (r.OneIn(2) && !p.s.empty()) {
      const std::size_t k = r.Index(p.s.size() + 1);
      p.sub = r.OneIn(2) ? p.s.substr(0, k) : p.s.substr(p.s.size() - k);
      if (r.OneIn(4) && !p.sub.empty()) {
        p.sub.back() = static_cast<char>(p.sub.back() ^ 1);
      }
    }
    return check::CheckStartsEndsWith(p.s, p.sub);
  });
}

TEST(Differential, Removal) {
  RunRoutine("StripAllStr", [](Rng& r) {
    const ScanPair p = MakeScanPair(r);
    return check::CheckStripAllStr(p.s, p.sub) +
           check::CheckStripAllInPlace(p.s, p.sub);
  });
  RunRoutine("StripStr", [](Rng& r) {
    const ScanPair p = MakeScanPair(r);
    return check::CheckStripStr(p.s, p.sub, EdgeN(r, OccurrenceGuess(r, p)));
  });
  // The model takes one copy of the rest per removed occurrence, so for
  // long strings N is kept small (the unit tests trim long runs whole).
  RunRoutine("TrimLeftStr", [](Rng& r) {
    const ScanPair p = MakeScanPair(r);
    const std::int32_t n = TrimN(r, p.s);
    return check::CheckTrimLeftStr(p.s, p.sub, n) +
           check::CheckTrimInPlace(p.s, p.sub, n);
  });
  RunRoutine("TrimRightStr", [](Rng& r) {
    const ScanPair p = MakeScanPair(r);
    const std::int32_t n = TrimN(r, p.s);
    return check::CheckTrimRightStr(p.s, p.sub, n) +
           check::CheckTrimInPlace(p.s, p.sub, n);
  });
}

TEST(Differential, Replacement) {
  RunRoutine("ReplaceAllStr", [](Rng& r) {
    const ScanPair p = MakeScanPair(r);
    std::string new_sub = ShortString(r, p.alphabet);
    if (r.OneIn(10)) new_sub = p.sub + p.sub;
    return check::CheckReplaceAllStr(p.s, p.sub, new_sub) +
           check::CheckReplaceAllInPlace(p.s, p.sub, new_sub);
  });
  RunRoutine("ReplaceStr", [](Rng& r) {
    const ScanPair p = MakeScanPair(r);
    std::string new_sub = ShortString(r, p.alphabet);
    if (r.OneIn(10)) new_sub = p.sub;
    return check::CheckReplaceStr(p.s, p.sub, new_sub,
                                  EdgeN(r, OccurrenceGuess(r, p)));
  });
}

TEST(Differential, Padding) {
  auto draw = [](Rng& r, std::string& s, std::string& pad) {
    const std::string a = Alphabet(r);
    s = SubjectString(r, a);
    pad = ShortString(r, a);
  };
  RunRoutine("PadLeftStr", [&](Rng& r) {
    std::string s, pad;
    draw(r, s, pad);
    return check::CheckPadLeftStr(
        s, pad,
        PadCount(r, static_cast<std::int64_t>(s.size()),
                 static_cast<std::int64_t>(pad.size())));
  });
  RunRoutine("PadRightStr", [&](Rng& r) {
    std::string s, pad;
    draw(r, s, pad);
    return check::CheckPadRightStr(
        s, pad,
        PadCount(r, static_cast<std::int64_t>(s.size()),
                 static_cast<std::int64_t>(pad.size())));
  });
  RunRoutine("PadMidStr", [&](Rng& r) {
    std::string s, pad;
    draw(r, s, pad);
    const auto n = static_cast<std::int64_t>(s.size());
    return check::CheckPadMidStr(
        s, pad, EdgeInt(r, n),
        PadCount(r, n, static_cast<std::int64_t>(pad.size())));
  });
}

TEST(Differential, Insertion) {
  auto draw = [](Rng& r, std::string& s, std::string& ins) {
    const std::string a = Alphabet(r);
    s = SubjectString(r, a);
    ins = ShortString(r, a);
  };
  // One call in 200 asks for a result beyond 2147483647 bytes, which both
  // sides must refuse with std::length_error before building anything.
  RunRoutine("InsertLeftStr", [&](Rng& r) {
    std::string s, ins;
    draw(r, s, ins);
    return check::CheckInsertLeftStr(
        s, ins,
        InsertCount(r, static_cast<std::int64_t>(s.size()),
                    static_cast<std::int64_t>(ins.size()), r.OneIn(200)));
  });
  RunRoutine("InsertRightStr", [&](Rng& r) {
    std::string s, ins;
    draw(r, s, ins);
    return check::CheckInsertRightStr(
        s, ins,
        InsertCount(r, static_cast<std::int64_t>(s.size()),
                    static_cast<std::int64_t>(ins.size()), r.OneIn(200)));
  });
  RunRoutine("InsertMidStr", [&](Rng& r) {
    std::string s, ins;
    draw(r, s, ins);
    const auto n = static_cast<std::int64_t>(s.size());
    return check::CheckInsertMidStr(
        s, ins, EdgeInt(r, n),
        InsertCount(r, n, static_cast<std::int64_t>(ins.size()), r.OneIn(200)));
  });
}

TEST(Differential, OversizedResultsThrow) {
  // Growth beyond 2147483647 bytes through many replacements: 1024
  // occurrences, each replaced by 2097153 bytes; and copies to insert.
  const std::string s(1024, 'a');
  const std::string big(2097153, 'b');
  const std::pair<const char*, std::string> calls[] = {
      {"ReplaceAllStr", check::CheckReplaceAllStr(s, "a", big)},
      {"ReplaceAllStr", check::CheckReplaceAllInPlace(s, "a", big)},
      {"InsertLeftStr", check::CheckInsertLeftStr("", "ab", 2000000000)},
      {"InsertMidStr", check::CheckInsertMidStr("x", "abc", 1, kMax)},
  };
  for (const auto& [name, mismatch] : calls) {
    RoutineStats& stats = StatsFor(name);
    ++stats.cases;
    if (!mismatch.empty()) ++stats.mismatches;
    EXPECT_EQ(mismatch, "") << name;
  }
}

TEST(Differential, CaseConversion) {
  auto draw = [](Rng& r) {
    static const std::string kEdges = "@AZ[`az{mM\x80\xc1\xe1\xff";
    const std::string a = r.OneIn(2) ? kEdges : Alphabet(r);
    return SubjectString(r, a);
  };
  RunRoutine("ConvToUpper", [&](Rng& r) {
    const std::string s = draw(r);
    const auto n = static_cast<std::int64_t>(s.size());
    const std::int32_t from = EdgeInt(r, n);
    const std::int32_t to = EdgeInt(r, n);
    return check::CheckConvToUpper(s, from, to) +
           check::CheckCaseInPlace(s, from, to);
  });
  RunRoutine("ConvToLower", [&](Rng& r) {
    const std::string s = draw(r);
    const auto n = static_cast<std::int64_t>(s.size());
    const std::int32_t from = EdgeInt(r, n);
    const std::int32_t to = EdgeInt(r, n);
    return check::CheckConvToLower(s, from, to) +
           check::CheckCaseInPlace(s, from, to);
  });
  RunRoutine("ConvTo*(S)", [&](Rng& r) {
    const std::string s = draw(r);
    return check::CheckConvWhole(s) + check::CheckCaseWholeInPlace(s);
  });
}

TEST(Differential, Validation) {
  RunRoutine("ValidChrStr", [](Rng& r) {
    const std::string a = Alphabet(r);
    const std::string s = SubjectString(r, a);
    std::string allowed;
    switch (r.Below(5)) {
      case 0:
        allowed = a;
        break;
      case 1:
        allowed = std::string();
        break;
      case 2:
        allowed = s;
        break;
      default:
        allowed = RandomString(r, a, r.Range(1, 6));
        break;
    }
    return check::CheckValidChrStr(s, allowed);
  });
  RunRoutine("ValidIntStr", [](Rng& r) {
    const std::string text = IntText(r);
    const std::int32_t lo = BoundNear(r, text);
    const std::int32_t hi = r.OneIn(8) ? lo : BoundNear(r, text);
    return check::CheckValidIntStr(text, lo, hi, r.OneIn(2) ? 7 : r.Int32());
  });
  RunRoutine("ValidLenStr", [](Rng& r) {
    const std::string s = SubjectString(r, Alphabet(r));
    const auto n = static_cast<std::int64_t>(s.size());
    return check::CheckValidLenStr(s, EdgeInt(r, n), EdgeInt(r, n));
  });
}

TEST(Differential, Tokens) {
  RunRoutine("TokenStr", [](Rng& r) {
    const ScanPair p = MakeScanPair(r);
    return check::CheckTokenStr(p.s, p.sub,
                                EdgeN(r, OccurrenceGuess(r, p) + 1)) +
           check::CheckTokens(p.s, p.sub);
  });
  RunRoutine("TokenCount", [](Rng& r) {
    const ScanPair p = MakeScanPair(r);
    return check::CheckTokenCount(p.s, p.sub);
  });
  RunRoutine("JoinStr", [](Rng& r) {
    // The fields of a generated pair, joined with the delimiter or with
    // another separator, or a few short strings of its alphabet.
    const ScanPair p = MakeScanPair(r);
    std::vector<std::string> parts;
    if (r.OneIn(3)) {
      const std::size_t n = r.Index(6);
      for (std::size_t i = 0; i < n; ++i) {
        parts.push_back(p.sub.substr(0, r.Index(p.sub.size() + 1)));
      }
    } else {
      for (const std::string_view f : stringlib::Tokens(p.s, p.sub)) {
        parts.emplace_back(f);
      }
    }
    const std::string sep = r.OneIn(2) ? p.sub : p.s.substr(0, r.Index(4));
    return check::CheckJoinStr(parts, sep);
  });
}

// ---------------------------------------------------------------------------
// Byte sets, ignoring ASCII case, many replacements
// ---------------------------------------------------------------------------

// Every byte 0x00..0xFF once.
std::string AllBytes() {
  std::string a;
  for (int b = 0; b < 256; ++b) a += static_cast<char>(b);
  return a;
}

// A byte set for S: empty, all 256 bytes, S's own alphabet, a few bytes of
// it (with repetitions), bytes S may not hold, or a range (every byte
// between two ends, which the scans test apart).
std::string CharsFor(Rng& r, const std::string& s,
                     const std::string& alphabet) {
  switch (r.Below(10)) {
    case 0:
      return std::string();
    case 1:
      return AllBytes();
    case 2:
      return alphabet.empty() ? AllBytes() : alphabet;
    case 3: {
      // Every byte but one: the complement of a one-byte set.
      std::string all = AllBytes();
      all.erase(static_cast<std::size_t>(
                    s.empty() ? r.Below(256)
                              : static_cast<unsigned char>(Pick(r, s))),
                1);
      return all;
    }
    case 4:
      return RandomString(r, std::string(), r.Range(1, 20));
    case 5: {
      // From one of S's bytes (or any byte) over 2 to 40 bytes, or to the
      // top or the bottom.
      const int first = s.empty() || r.OneIn(4)
                            ? static_cast<int>(r.Below(256))
                            : static_cast<unsigned char>(Pick(r, s));
      int last = first + static_cast<int>(r.Range(1, 39));
      if (r.OneIn(4)) last = 255;
      if (last > 255) last = 255;
      std::string range;
      for (int b = r.OneIn(8) ? 0 : first; b <= last; ++b) {
        range += static_cast<char>(b);
      }
      return range;
    }
    default: {
      std::string chars;
      const auto n = r.Range(1, 6);
      for (std::int64_t i = 0; i < n; ++i) {
        chars += s.empty() || r.OneIn(4) ? Pick(r, alphabet) : Pick(r, s);
      }
      return chars;
    }
  }
}

TEST(Differential, ByteSets) {
  auto draw = [](Rng& r, std::string& s, std::string& chars) {
    const std::string a = Alphabet(r);
    s = SubjectString(r, a);
    chars = CharsFor(r, s, a);
    // The model looks each byte up in all of Chars: long subjects get
    // small sets.
    if (s.size() > 20000 && chars.size() > 4) chars.resize(4);
  };
  RunRoutine("LeftPosChr", [&](Rng& r) {
    std::string s, chars;
    draw(r, s, chars);
    const std::int64_t count = s.size() <= 200 ? model::CountChr(s, chars) : 8;
    return check::CheckLeftPosChr(s, chars, EdgeN(r, count));
  });
  RunRoutine("RightPosChr", [&](Rng& r) {
    std::string s, chars;
    draw(r, s, chars);
    const std::int64_t count = s.size() <= 200 ? model::CountChr(s, chars) : 8;
    return check::CheckRightPosChr(s, chars, EdgeN(r, count));
  });
  RunRoutine("CountChr", [&](Rng& r) {
    std::string s, chars;
    draw(r, s, chars);
    return check::CheckCountChr(s, chars) + check::CheckStripAllChr(s, chars);
  });
  RunRoutine("TokensChr", [&](Rng& r) {
    std::string s, chars;
    draw(r, s, chars);
    return check::CheckTokensChr(s, chars);
  });
  RunRoutine("TrimLeft/RightChr", [&](Rng& r) {
    std::string s, chars;
    draw(r, s, chars);
    // Runs of set bytes at either end, or all of S from the set.
    if (!chars.empty() && r.OneIn(2)) {
      const std::string run = RandomString(r, chars, r.Range(0, 40));
      switch (r.Below(4)) {
        case 0:
          s = run + s;
          break;
        case 1:
          s += run;
          break;
        case 2:
          s = run + s + run;
          break;
        default:
          s = run;
          break;
      }
    }
    return check::CheckTrimChr(s, chars);
  });
}

// Bytes next to the letters and the Latin-1 letters, which must not fold.
const std::string kCaseEdges = "@AZ[`az{mMyY\x80\xc0\xc1\xdf\xe0\xe1\xff";

// `p` with the case of some of its letters flipped.
std::string FlipSomeCase(Rng& r, std::string p) {
  for (char& c : p) {
    const auto b = static_cast<unsigned char>(c);
    const bool letter = (b | 0x20) >= 'a' && (b | 0x20) <= 'z';
    if (letter && r.OneIn(2)) c = static_cast<char>(b ^ 0x20);
    // Now and then a byte that differs from a letter by 0x20 only, which
    // must not match it.
    if (!letter && r.OneIn(30)) c = static_cast<char>(b ^ 0x20);
  }
  return p;
}

// `p` with the case of every other letter flipped.
std::string FlipSomeCaseAll(std::string p) {
  bool flip = true;
  for (char& c : p) {
    const auto b = static_cast<unsigned char>(c);
    if ((b | 0x20) >= 'a' && (b | 0x20) <= 'z') {
      if (flip) c = static_cast<char>(b ^ 0x20);
      flip = !flip;
    }
  }
  return p;
}

// A scan pair for the NoCase routines: the usual pairs, with the cases of
// Sub (and S) mixed, or over the bytes next to the letters.
ScanPair MakeNoCasePair(Rng& r) {
  ScanPair p = MakeScanPair(r);
  if (r.OneIn(3)) {
    p.alphabet = kCaseEdges.substr(0, static_cast<std::size_t>(r.Range(
                                          2, std::int64_t(kCaseEdges.size()))));
    p.s = RandomString(r, p.alphabet, Length(r, true));
    p.sub = PatternFor(r, p.s, p.alphabet);
  }
  if (r.OneIn(4)) p.s = FlipSomeCase(r, p.s);
  if (r.OneIn(2)) p.sub = FlipSomeCase(r, p.sub);
  return p;
}

TEST(Differential, NoCase) {
  RunRoutine("LeftPosStrNoCase", [](Rng& r) {
    const ScanPair p = MakeNoCasePair(r);
    const std::int64_t count =
        p.s.size() <= 200 ? model::CountStrNoCase(p.s, p.sub) : 8;
    return check::CheckLeftPosStrNoCase(p.s, p.sub, EdgeN(r, count));
  });
  RunRoutine("RightPosStrNoCase", [](Rng& r) {
    const ScanPair p = MakeNoCasePair(r);
    const std::int64_t count =
        p.s.size() <= 200 ? model::CountStrNoCase(p.s, p.sub) : 8;
    return check::CheckRightPosStrNoCase(p.s, p.sub, EdgeN(r, count));
  });
  RunRoutine("CountStrNoCase", [](Rng& r) {
    const ScanPair p = MakeNoCasePair(r);
    return check::CheckCountStrNoCase(p.s, p.sub);
  });
  RunRoutine("ReplaceAllStrNoCase", [](Rng& r) {
    const ScanPair p = MakeNoCasePair(r);
    std::string new_sub = ShortString(r, p.alphabet);
    if (r.OneIn(10)) new_sub = p.sub + p.sub;
    return check::CheckReplaceAllStrNoCase(p.s, p.sub, new_sub);
  });
  RunRoutine("EqualStrNoCase", [](Rng& r) {
    const ScanPair p = MakeNoCasePair(r);
    std::string b = r.OneIn(2) ? FlipSomeCase(r, p.s) : p.sub;
    if (r.OneIn(4) && !b.empty()) {
      b[r.Index(b.size())] ^= static_cast<char>(r.OneIn(2) ? 0x20 : 1);
    }
    return check::CheckEqualStrNoCase(p.s, b);
  });
}

// The NoCase searches from both ends where their vector filters work:
// one occurrence at every start of subjects up to a few vectors long (in
// other cases than the needle), two of a self-overlapping needle at every
// distance, and near-misses enough to spend the filters' budget, after
// which Two-Way goes on from where they stopped.
TEST(Differential, NoCaseAtEveryStart) {
  std::vector<std::string> mismatches;
  const auto check = [&](const std::string& s, const std::string& sub) {
    const std::int32_t count = model::CountStrNoCase(s, sub);
    for (std::int32_t n = 1; n <= count + 1; ++n) {
      for (const std::string& m : {check::CheckLeftPosStrNoCase(s, sub, n),
                                   check::CheckRightPosStrNoCase(s, sub, n)}) {
        if (!m.empty() && mismatches.size() < 10) mismatches.push_back(m);
      }
    }
  };
  for (const std::string sub : {"Zb", "zEbRa", "aB[cD{eF@gH`iJ"}) {
    for (std::size_t n = sub.size(); n <= 140; ++n) {
      for (std::size_t at = 0; at + sub.size() <= n; ++at) {
        std::string s(n, 'z');
        s.replace(at, sub.size(), FlipSomeCaseAll(sub));
        check(s, sub);
      }
    }
  }
  for (std::size_t gap = 0; gap <= 70; ++gap) {
    for (const std::size_t pad : {std::size_t{0}, std::size_t{33}}) {
      check(std::string(pad, 'x') + "aAa" + std::string(gap, 'b') + "AaA" +
                std::string(pad, 'x'),
            "AAA");
      check(std::string(pad + gap, 'a') + std::string(pad, 'x'), "aAa");
    }
  }
  // A run in which every start is a candidate (its first and last bytes
  // match) that fails in the middle, between real occurrences.
  for (const std::size_t half :
       {std::size_t{1}, std::size_t{4}, std::size_t{20}}) {
    const std::string sub =
        std::string(half, 'A') + "b" + std::string(half, 'a');
    for (const std::size_t run : {std::size_t{100}, std::size_t{5000}}) {
      const std::string s = "-" + sub + "-" + std::string(run, 'a') + "-" +
                            FlipSomeCaseAll(sub) + "--" + sub;
      check(s, sub);
    }
  }
  EXPECT_TRUE(mismatches.empty())
      << mismatches.size() << " mismatches, first:\n"
      << (mismatches.empty() ? "" : mismatches[0]);
}

// Pairs for S: Subs from S itself, overlapping ("a", "ab", "abc"), equal,
// empty, or periodic; NewSubs short, empty, or holding a Sub.
std::vector<std::pair<std::string, std::string>> PairsFor(
    Rng& r, const std::string& s, const std::string& alphabet) {
  std::vector<std::pair<std::string, std::string>> pairs;
  const std::size_t count = r.OneIn(20) ? r.Index(40) : r.Index(6);
  std::string last;
  for (std::size_t i = 0; i < count; ++i) {
    std::string sub;
    switch (r.Below(6)) {
      case 0:
        // One byte more or less than the pair before.
        sub = last;
        if (r.OneIn(2) || sub.empty()) {
          sub += Pick(r, alphabet);
        } else {
          sub.pop_back();
        }
        break;
      case 1:
        sub = last;  // equal Subs
        break;
      case 2:
        sub = r.OneIn(3) ? std::string() : Periodic(r, alphabet);
        break;
      default:
        sub = PatternFor(r, s, alphabet);
        if (sub.size() > 12) sub.resize(12);
        break;
    }
    std::string new_sub = ShortString(r, alphabet);
    if (r.OneIn(6)) new_sub = sub + Pick(r, alphabet) + sub;
    pairs.emplace_back(sub, new_sub);
    last = sub;
  }
  return pairs;
}

TEST(Differential, ManyReplacements) {
  RunRoutine("ReplaceAllStr(pairs)", [](Rng& r) {
    const ScanPair p = MakeScanPair(r);
    // The model tries every pair at every position: long subjects get few
    // pairs.
    std::vector<std::pair<std::string, std::string>> pairs =
        PairsFor(r, p.s, p.alphabet);
    if (p.s.size() > 100000 && pairs.size() > 3) pairs.resize(3);
    if (r.OneIn(4))
      pairs.insert(pairs.begin(), {p.sub, ShortString(r, p.alphabet)});
    // Subs of at most one byte each take the byte-set path.
    if (r.OneIn(3)) {
      for (auto& pair : pairs) {
        if (pair.first.size() > 1) pair.first.resize(1);
      }
    }
    return check::CheckReplaceAllPairs(p.s, pairs);
  });
}

}  // namespace
