// SPDX-License-Identifier: MIT
// The many-pair ReplaceAllStr against absl::StrReplaceAll, where their
// rules agree: no empty Sub and no two equal Subs (with equal Subs Abseil
// takes them in turn, where stringlib always takes the first listed). Built
// only where Abseil is found.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "absl/strings/str_replace.h"
#include "stringlib/stringlib.h"

namespace {

using namespace std::string_literals;

std::string RandomOver(std::mt19937& gen, const std::string& alphabet,
                       std::size_t n) {
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string out(n, '\0');
  for (char& c : out) c = alphabet[pick(gen)];
  return out;
}

TEST(AbseilAgreement, ManyReplacements) {
  std::mt19937 gen(20240611);
  const std::string alphabets[] = {"ab"s,
                                   "abc"s,
                                   "a\0b"s,
                                   "<>&\"' x"s,
                                   "abcdefgh"s,
                                   "\x80\xff"
                                   "a"s};
  long cases = 0;
  long mismatches = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string& alphabet =
        alphabets[static_cast<std::size_t>(round) % std::size(alphabets)];
    std::uniform_int_distribution<std::size_t> len(0,
                                                   round % 50 == 0 ? 5000 : 60);
    const std::string s = RandomOver(gen, alphabet, len(gen));
    // Up to 12 distinct non-empty Subs, many sharing beginnings.
    std::uniform_int_distribution<std::size_t> count(1, 12);
    // One round in five, every Sub one byte (the byte-set path).
    std::uniform_int_distribution<std::size_t> sub_len(1,
                                                       round % 5 == 0 ? 1 : 5);
    std::set<std::string> seen;
    std::vector<std::pair<std::string, std::string>> owned;
    const std::size_t n = count(gen);
    for (std::size_t i = 0; i < n; ++i) {
      std::string sub = RandomOver(gen, alphabet, sub_len(gen));
      if (!seen.insert(sub).second) continue;
      std::string with = RandomOver(
          gen, alphabet, std::uniform_int_distribution<std::size_t>(0, 4)(gen));
      if (i % 4 == 0) with = sub + with + sub;  // holds its own Sub
      owned.emplace_back(std::move(sub), std::move(with));
    }
    std::vector<stringlib::Replacement> pairs;
    std::vector<std::pair<absl::string_view, absl::string_view>> absl_pairs;
    for (const auto& [sub, with] : owned) {
      pairs.push_back({sub, with});
      absl_pairs.emplace_back(absl::string_view(sub.data(), sub.size()),
                              absl::string_view(with.data(), with.size()));
    }
    ++cases;
    const std::string ours = stringlib::ReplaceAllStr(s, pairs);
    const std::string theirs =
        absl::StrReplaceAll(absl::string_view(s.data(), s.size()), absl_pairs);
    if (ours != theirs && ++mismatches <= 5) {
      ADD_FAILURE() << "S of " << s.size() << " bytes, " << pairs.size()
                    << " pairs: " << ours.size() << " bytes against Abseil's "
                    << theirs.size();
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << cases;
}

// HTML escaping, the everyday use, on a text with every kind of byte.
TEST(AbseilAgreement, HtmlEscaping) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += static_cast<char>((i * 131) % 256);
  const std::vector<stringlib::Replacement> pairs = {{"&", "&amp;"},
                                                     {"<", "&lt;"},
                                                     {">", "&gt;"},
                                                     {"\"", "&quot;"},
                                                     {"'", "&#39;"}};
  EXPECT_EQ(stringlib::ReplaceAllStr(text, pairs),
            absl::StrReplaceAll(absl::string_view(text.data(), text.size()),
                                {{"&", "&amp;"},
                                 {"<", "&lt;"},
                                 {">", "&gt;"},
                                 {"\"", "&quot;"},
                                 {"'", "&#39;"}}));
}

}  // namespace
