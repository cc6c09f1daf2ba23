// SPDX-License-Identifier: MIT
#include "inputs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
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
  // Entry i is the end, not included, of the draws that select word i: 1,000,000,000 for "the",
  // 1,500,000,000 for "of", 1,833,333,333 for "and". The last entry is the total.
  std::array<std::uint64_t, kWords.size()> cumulative{};
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < kWords.size(); ++i) {
    total += 1'000'000'000ULL / (i + 1);
    cumulative[i] = total;
  }
  return cumulative;
}

// Digits are produced lowest first and appended in reverse. The do-while writes "0" for zero, and
// 24 places are enough for the 20 digits of the largest 64-bit value.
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

// Draws words by frequency, adds punctuation and line ends, and now and then inserts a line that
// repeats one byte. Every choice comes from rng, so adding or moving a draw changes all the text
// after it.
std::string MakeText(std::size_t size, std::uint64_t seed) {
  static const auto cumulative = ZipfCumulative();
  Rng rng(seed);
  std::string out;
  // The last pass may overshoot size by a word and a run of up to 4095 bytes; the slack spares a
  // reallocation for it.
  out.reserve(size + 8192);
  bool capital = true;
  std::uint64_t sentences = 0;
  std::size_t next_run_at = 65536 / 2;
  constexpr std::string_view kRunBytes = "=- ";
  while (out.size() < size) {
    if (rng.Below(1000) < 4) {
      AppendNumber(out, rng.Below(100000));
    } else {
      // pick lies in 0..total-1 and upper_bound finds the first entry above it: 999,999,999 gives
      // "the", 1,000,000,000 gives "of". The last entry exceeds every pick, so the search cannot
      // reach the end.
      const std::uint64_t pick = rng.Below(cumulative.back());
      const auto it =
          std::upper_bound(cumulative.begin(), cumulative.end(), pick);
      const std::string_view word =
          kWords[static_cast<std::size_t>(it - cumulative.begin())];
      const std::size_t start = out.size();
      out.append(word);
      // Leaves "(maybe)" as it is. A number at the start of a sentence uses up the capital.
      if (capital && out[start] >= 'a' && out[start] <= 'z') {
        out[start] = static_cast<char>(out[start] - 'a' + 'A');
      }
    }
    capital = false;
    // Of 100 values, 7 end a sentence, 8 give a comma, 1 a semicolon and 84 a plain space.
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
    // The first run comes once 32768 bytes are written; later thresholds lie 57344 to 73727 bytes
    // apart. A run is 64 to 4095 bytes long, on a line of its own.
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

// With unit "ab", count 2 and tail "x" the result is "ababx" if run_first, else "xabab"; count 0
// leaves just the tail.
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
    // Of 100 values, 80 give short numbers, 12 long ones and 8 mixed text. The sign is drawn
    // separately, so about 30 in 100 of each kind begin with '-'.
    const std::uint64_t kind = rng.Below(100);
    if (rng.Below(100) < 30) buf.push_back('-');
    if (kind < 80) {
      // 1 to 9 digits: always inside the 32-bit range.
      std::uint64_t limit = 10;
      // Multiplies up to 8 times, so limit runs from 10 to 1,000,000,000 and the value stays below
      // it.
      for (std::uint64_t d = rng.Below(9); d > 0; --d) limit *= 10;
      AppendNumber(buf, rng.Below(limit));
    } else if (kind < 92) {
      // 10 or 11 digits: around and beyond the 32-bit limits.
      AppendNumber(buf, 1'000'000'000ULL + rng.Below(9'000'000'000ULL));
    } else {
      // Digits, a letter, digits, such as "417k36": text that stops being a number partway.
      AppendNumber(buf, rng.Below(1000));
      buf.push_back(static_cast<char>('a' + rng.Below(26)));
      AppendNumber(buf, rng.Below(100));
    }
    spans.emplace_back(start, buf.size() - start);
  }
  result.texts.reserve(spans.size());
  // Views are made only now, because growth of buf could move its bytes and leave earlier views
  // dangling.
  for (const auto& [start, length] : spans) {
    result.texts.emplace_back(buf.data() + start, length);
  }
  return result;
}

}  // namespace stringlib_bench

namespace stringlib_bench {
namespace {

namespace fs = std::filesystem;

// Lists the regular files under dir that want accepts. Sorting makes the corpus independent of the
// unspecified directory order; a missing directory gives an empty list.
std::vector<fs::path> SortedFiles(const fs::path& dir, bool recursive,
                                  bool (*want)(const fs::path&)) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  const auto take = [&](const fs::directory_entry& e) {
    // A separate error code keeps a failed query for one entry from ending the walk through ec.
    std::error_code fec;
    if (e.is_regular_file(fec) && want(e.path())) out.push_back(e.path());
  };
  if (recursive) {
    for (auto it = fs::recursive_directory_iterator(
             dir, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      take(*it);
    }
  } else {
    for (const auto& e : fs::directory_iterator(dir, ec)) take(e);
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool AnyFile(const fs::path&) { return true; }
bool IsCopyright(const fs::path& p) { return p.filename() == "copyright"; }
bool IsHeader(const fs::path& p) {
  const auto ext = p.extension();
  return ext == ".h" || ext == ".hpp" || ext == ".hh";
}
bool IsQtLibrary(const fs::path& p) {
  const std::string name = p.filename().string();
  // Accepts libQt6Core.so.6 but no name with further version digits, so a library present under
  // both is read once.
  return name.starts_with("libQt6") && name.ends_with(".so.6");
}

// Appends whole files until `out` holds `size` bytes (the last one cut).
void AppendFiles(const std::vector<fs::path>& files, std::size_t size,
                 std::string& out) {
  for (const fs::path& f : files) {
    if (out.size() >= size) return;
    // A file that cannot be opened yields no bytes and is passed over. With size 10 and 7 bytes
    // already in out, a 5-byte file adds only its first 3.
    std::ifstream in(f, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)),
                      std::istreambuf_iterator<char>());
    out.append(bytes, 0, std::min(bytes.size(), size - out.size()));
  }
}

// The commonest byte.
unsigned char CommonestByte(std::string_view s) {
  std::array<std::size_t, 256> count{};
  for (const char c : s) ++count[static_cast<unsigned char>(c)];
  // max_element returns the first maximum, so among equally common bytes the lowest value wins.
  return static_cast<unsigned char>(
      std::max_element(count.begin(), count.end()) - count.begin());
}

}  // namespace

const char* CorpusName(CorpusKind kind) {
  switch (kind) {
    case CorpusKind::kProse:
      return "prose";
    case CorpusKind::kHeaders:
      return "headers";
    case CorpusKind::kBinary:
      return "binary";
  }
  return "?";
}

// Reads the kind's files in sorted order and starts over from the first until size bytes are
// gathered, so a small collection repeats. The result is empty when no file yields a byte; without
// that test the loop would never end.
std::string LoadCorpus(CorpusKind kind, std::size_t size) {
  std::vector<fs::path> files;
  const auto add = [&](std::vector<fs::path> more) {
    files.insert(files.end(), more.begin(), more.end());
  };
  switch (kind) {
    case CorpusKind::kProse:
      add(SortedFiles("/usr/share/common-licenses", false, AnyFile));
      add(SortedFiles("/usr/share/doc", true, IsCopyright));
      break;
    case CorpusKind::kHeaders:
      add(SortedFiles("/usr/include", true, IsHeader));
      break;
    case CorpusKind::kBinary:
      add(SortedFiles("/usr/lib/x86_64-linux-gnu", false, IsQtLibrary));
      break;
  }
  std::string out;
  out.reserve(size);
  while (out.size() < size) {
    const std::size_t before = out.size();
    AppendFiles(files, size, out);
    if (out.size() == before) return {};  // no readable bytes at all
  }
  return out;
}

// Takes search patterns from c and labels each with its role. Roles that c cannot supply are left
// out, so a caller must go by name and not by position.
std::vector<Needle> PickNeedles(std::string_view c) {
  std::vector<Needle> out;
  if (c.size() < 4096) return out;
  const auto occurs = [&](std::string_view sub) {
    return c.find(sub) != std::string_view::npos;
  };
  const char f = static_cast<char>(CommonestByte(c));
  {
    // The commonest 3-byte string, counted over the first 1 MiB.
    std::unordered_map<std::uint32_t, std::size_t> count;
    const std::size_t span = std::min<std::size_t>(c.size(), 1 << 20);
    for (std::size_t i = 0; i + 3 <= span; ++i) {
      const auto b = [&](std::size_t k) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(c[k]));
      };
      // Packs three bytes into one key, the first byte lowest: "the" becomes 0x656874.
      ++count[b(i) | b(i + 1) << 8 | b(i + 2) << 16];
    }
    std::uint32_t best = 0;
    std::size_t best_count = 0;
    for (const auto& [key, n] : count) {
      // Three different bytes: a word, not a piece of a run.
      const auto b0 = key & 0xFF;
      const auto b1 = key >> 8 & 0xFF;
      const auto b2 = key >> 16;
      if (b0 == b1 || b1 == b2 || b0 == b2) continue;
      // Ties go to the smaller key, so the choice does not depend on the map's iteration order.
      if (n > best_count || (n == best_count && key < best)) {
        best = key;
        best_count = n;
      }
    }
    std::string three(3, '\0');
    for (int k = 0; k < 3; ++k) {
      three[static_cast<std::size_t>(k)] = static_cast<char>(best >> (8 * k));
    }
    out.push_back({"frequent_short", three});
  }
  // 8 bytes without the commonest byte, from the middle on.
  std::string word;
  for (std::size_t i = c.size() / 2; i + 8 <= c.size(); ++i) {
    const std::string_view w = c.substr(i, 8);
    // w must directly follow the commonest byte and contain none of it; where that byte is the
    // space, w starts a word of at least 8 bytes.
    if (w.find(f) == std::string_view::npos && i > 0 && c[i - 1] == f) {
      word = std::string(w);
      break;
    }
  }
  if (!word.empty()) out.push_back({"medium_word", word});
  // Starts three quarters in: offset 3072 of 4096 bytes leaves 1024, so the phrase always has its
  // full 48.
  const std::string phrase(c.substr(c.size() / 4 * 3, 48));
  out.push_back({"rare_phrase", phrase});
  // Doubles word and tries 'q' to 'z' as the last of the 16 bytes until c does not hold the
  // result. The first 15 bytes are ones that occur in c, so a search meets them often without
  // finding a match.
  for (char last = 'q'; last != 'z' + 1 && !word.empty(); ++last) {
    std::string absent = word + word;
    absent.back() = last;
    if (!occurs(absent)) {
      out.push_back({"absent", absent});
      break;
    }
  }
  // The commonest byte, then the first 7 bytes of phrase; the result need not occur in c. A phrase
  // that already begins with that byte is passed over, as the pattern would start with it twice.
  if (phrase.find(f) != 0) {
    std::string first(8, f);
    phrase.copy(first.data() + 1, 7);
    out.push_back({"frequent_first", first});
  }
  for (std::size_t i = c.size() / 2; i + 8 <= c.size(); ++i) {
    // The commonest byte must stand at offsets 0 and 7 and nowhere in the six between.
    if (c[i] != f || c[i + 7] != f) continue;
    const std::string_view inner = c.substr(i + 1, 6);
    if (inner.find(f) != std::string_view::npos) continue;
    out.push_back({"frequent_ends", std::string(c.substr(i, 8))});
    break;
  }
  const std::string four(4, f);
  std::string run;
  // Looks for four of the commonest byte, one other byte and four more. Stepping by one tries
  // every alignment: in a run of 6, only the third start has the other byte at offset 4.
  for (std::size_t i = c.find(four, c.size() / 2);
       i != std::string_view::npos && i + 9 <= c.size();
       i = c.find(four, i + 1)) {
    if (c[i + 4] != f && c.substr(i + 5, 4) == four) {
      run = std::string(c.substr(i, 9));
      break;
    }
  }
  // Put together by hand when c has no such run, so this pattern may be absent from c.
  if (run.empty()) run = four + "H" + four;
  out.push_back({"run_odd_byte", run});
  return out;
}

}  // namespace stringlib_bench
