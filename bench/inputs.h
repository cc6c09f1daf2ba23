// SPDX-License-Identifier: MIT
// Deterministic inputs for the benchmarks: realistic text and adversarial
// strings, the same bytes on every run and every machine.

#ifndef STRINGLIB_BENCH_INPUTS_H_
#define STRINGLIB_BENCH_INPUTS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stringlib_bench {

// The bytes MakeText() can emit, as a whitelist for ValidChrStr.
inline constexpr std::string_view kTextAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    " \n.,;:'-=()";

// `size` bytes of English-like prose: Zipf-distributed words, capitalised
// sentences, commas and full stops, line breaks, a few numbers and,
// roughly every 64 KiB, a long run of '=', '-' or ' ' on a line of its
// own. The same `seed` always gives the same bytes.
std::string MakeText(std::size_t size, std::uint64_t seed = 42);

// `size` copies of `c`.
std::string MakeRun(std::size_t size, char c);

// `count` copies of `unit`, then `tail` (`run_first`), or `tail` then the
// copies; used for trims with a long run of occurrences at one end.
std::string MakeRunAndTail(std::string_view unit, std::size_t count,
                           std::string_view tail, bool run_first);

// Short decimal integer texts packed into one buffer, about `total_bytes`
// bytes in all: mostly valid values of every magnitude, some out of the
// 32-bit range, some with a stray letter. No spaces, no '+', no hex, so
// every parser in the benchmark reads them the same way.
struct IntTexts {
  std::string buffer;
  std::vector<std::string_view> texts;
};
IntTexts MakeIntTexts(std::size_t total_bytes, std::uint64_t seed = 7);

// Real corpora, built at run time from this machine's own files (nothing
// of them is kept in the project): prose from the licence texts and the
// packages' copyright files, C and C++ headers, and the Qt 6 shared
// libraries. The files are read in sorted path order, and repeated when
// they hold fewer than `size` bytes; the result is empty when no file is
// found.
enum class CorpusKind { kProse, kHeaders, kBinary };
std::string LoadCorpus(CorpusKind kind, std::size_t size);
const char* CorpusName(CorpusKind kind);

// Needles of each kind for a corpus, taken from the corpus itself so that
// they mean the same on every machine's files:
//   frequent_short   the commonest string of 3 different bytes
//   medium_word      8 bytes from the middle, between the commonest bytes
//   rare_phrase      48 bytes from three quarters in
//   absent           a medium-length string that does not occur
//   frequent_first   the commonest byte followed by 7 bytes of the phrase
//   frequent_ends    8 bytes that begin and end with the commonest byte
//   run_odd_byte     four commonest bytes, another byte, four again
// A kind that the corpus cannot give is left out.
struct Needle {
  std::string kind;
  std::string bytes;
};
std::vector<Needle> PickNeedles(std::string_view corpus);

}  // namespace stringlib_bench

#endif  // STRINGLIB_BENCH_INPUTS_H_
