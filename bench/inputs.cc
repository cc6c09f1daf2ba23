// SPDX-License-Identifier: MIT
#include "inputs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stringlib_bench {
namespace {

// splitmix64: tiny, fast and fully specified, so the inputs do not depend
// on the standard library's distributions.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in 0..bound-1 (the bias is far below anything measurable).
  std::uint64_t Below(std::uint64_t bound) { return Next() % bound; }

 private:
  std::uint64_t state_;
};

// Common English words, most frequent first. 'q' starts only the two words
// near the end, so patterns beginning with 'q' have a rare first byte.
constexpr std::array<std::string_view, 120> kWords = {
    "the",      "of",    "and",   "to",     "a",     "in",      "is",
    "it",       "you",   "that",  "he",     "was",   "for",     "on",
    "are",      "with",  "as",    "his",    "they",  "be",      "at",
    "one",      "have",  "this",  "from",   "or",    "had",     "by",
    "hot",      "word",  "but",   "what",   "some",  "we",      "can",
    "out",      "other", "were",  "all",    "there", "when",    "up",
    "use",      "your",  "how",   "said",   "an",    "each",    "she",
    "which",    "do",    "their", "time",   "if",    "will",    "way",
    "about",    "many",  "then",  "them",   "write", "would",   "like",
    "so",       "these", "her",   "long",   "make",  "thing",   "see",
    "him",      "two",   "has",   "look",   "more",  "day",     "could",
    "go",       "come",  "did",   "number", "sound", "no",      "most",
    "people",   "my",    "over",  "know",   "water", "than",    "call",
    "first",    "who",   "may",   "down",   "side",  "been",    "now",
    "find",     "any",   "new",   "work",   "part",  "take",    "get",
    "place",    "made",  "live",  "where",  "after", "back",    "little",
    "only",     "round", "man",   "year",   "don't", "(maybe)", "quick",
    "question",
};

// Cumulative Zipf weights (1/rank), in integers so every platform draws
// the same words.
std::array<std::uint64_t, kWords.size()> ZipfCumulative() {
  std::array<std::uint64_t, kWords.size()> cumulative{};
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < kWords.size(); ++i) {
    total += 1'000'000'000ULL / (i + 1);
    cumulative[i] = total;
  }
  return cumulative;
}

void AppendNumber(std::string& out, std::uint64_t value) {
  char digits[24];
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) out.push_back(digits[--n]);
}

}  // namespace

std::string MakeText(std::size_t size, std::uint64_t seed) {
  static const auto cumulative = ZipfCumulative();
  Rng rng(seed);
  std::string out;
  out.reserve(size + 8192);
  bool capital = true;
  std::uint64_t sentences = 0;
  std::size_t next_run_at = 65536 / 2;
  constexpr std::string_view kRunBytes = "=- ";
  while (out.size() < size) {
    if (rng.Below(1000) < 4) {
      AppendNumber(out, rng.Below(100000));
    } else {
      const std::uint64_t pick = rng.Below(cumulative.back());
      const auto it =
          std::upper_bound(cumulative.begin(), cumulative.end(), pick);
      const std::string_view word =
          kWords[static_cast<std::size_t>(it - cumulative.begin())];
      const std::size_t start = out.size();
      out.append(word);
      if (capital && out[start] >= 'a' && out[start] <= 'z') {
        out[start] = static_cast<char>(out[start] - 'a' + 'A');
      }
    }
    capital = false;
    const std::uint64_t mark = rng.Below(100);
    if (mark < 7) {
      ++sentences;
      out.append(sentences % 12 == 0 ? ".\n" : ". ");
      capital = true;
    } else if (mark < 15) {
      out.append(", ");
    } else if (mark < 16) {
      out.append("; ");
    } else {
      out.push_back(' ');
    }
    if (out.size() >= next_run_at) {
      out.push_back('\n');
      out.append(64 + rng.Below(4032), kRunBytes[rng.Below(kRunBytes.size())]);
      out.push_back('\n');
      capital = true;
      next_run_at += 65536 - 8192 + rng.Below(16384);
    }
  }
  out.resize(size);
  return out;
}

std::string MakeRun(std::size_t size, char c) { return std::string(size, c); }

std::string MakeRunAndTail(std::string_view unit, std::size_t count,
                           std::string_view tail, bool run_first) {
  std::string out;
  out.reserve(unit.size() * count + tail.size());
  if (!run_first) out.append(tail);
  for (std::size_t i = 0; i < count; ++i) out.append(unit);
  if (run_first) out.append(tail);
  return out;
}

IntTexts MakeIntTexts(std::size_t total_bytes, std::uint64_t seed) {
  Rng rng(seed);
  IntTexts result;
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  std::string& buf = result.buffer;
  buf.reserve(total_bytes + 32);
  while (buf.size() < total_bytes) {
    const std::size_t start = buf.size();
    const std::uint64_t kind = rng.Below(100);
    if (rng.Below(100) < 30) buf.push_back('-');
    if (kind < 80) {
      // 1 to 9 digits: always inside the 32-bit range.
      std::uint64_t limit = 10;
      for (std::uint64_t d = rng.Below(9); d > 0; --d) limit *= 10;
      AppendNumber(buf, rng.Below(limit));
    } else if (kind < 92) {
      // 10 or 11 digits: around and beyond the 32-bit limits.
      AppendNumber(buf, 1'000'000'000ULL + rng.Below(9'000'000'000ULL));
    } else {
      AppendNumber(buf, rng.Below(1000));
      buf.push_back(static_cast<char>('a' + rng.Below(26)));
      AppendNumber(buf, rng.Below(100));
    }
    spans.emplace_back(start, buf.size() - start);
  }
  result.texts.reserve(spans.size());
  for (const auto& [start, length] : spans) {
    result.texts.emplace_back(buf.data() + start, length);
  }
  return result;
}

}  // namespace stringlib_bench
