// SPDX-License-Identifier: MIT
// The automaton behind the many-pair ReplaceAllStr: finds, from the left,
// the occurrences of a list of patterns under the rule "at each position
// the longest pattern that starts there, of equal ones the first listed;
// the scan goes on after it", in time linear in the text plus the
// patterns' total length, whatever their number.
//
// Two machines share the work:
// * a trie of the patterns, walked from every position that holds the
//   first byte of some pattern (found with the byte-set scans): the
//   deepest pattern node on the walk is the winner there. Each walk costs
//   at most the longest pattern's length, so on text where many walks run
//   long without a match (patterns "a" and "aaaa...ab" over "aaaa...")
//   the cost could approach Len(S) times that length; the walks' steps
//   are therefore counted, and once they pass a few per byte of text
//   passed, the rest of the text goes to
// * an Aho-Corasick automaton of the reversed patterns, run over the text
//   from right to left in blocks of at least the longest pattern's length:
//   the state at position i names the longest pattern that starts at i,
//   so one pass gives every position's winner, which the block then uses
//   from the left. Each block reads at most one longest pattern beyond
//   its end, and the automaton's steps are amortized constant per byte,
//   so the rest costs a few steps per byte whatever the patterns.

#ifndef STRINGLIB_INTERNAL_REPLACE_AUTOMATON_H_
#define STRINGLIB_INTERNAL_REPLACE_AUTOMATON_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "stringlib/internal/byte_sets.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/internal/work_count.h"

namespace stringlib::internal {

// Child links of a trie: (node, byte) -> node, in one open-addressing
// table. Node 0 is the root and no node's child, so 0 means "none".
class TrieLinks {
 public:
  // Room for `links` links.
  explicit TrieLinks(std::size_t links);
  void Set(std::uint32_t node, unsigned char byte, std::uint32_t child);
  [[nodiscard]] std::uint32_t Get(std::uint32_t node,
                                  unsigned char byte) const {
    const std::uint64_t key = Key(node, byte);
    for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
      const Entry& e = slots_[i];
      if (e.key == key) return e.child;
      if (e.key == 0) return 0;
    }
  }

 private:
  struct Entry {
    std::uint64_t key;
    std::uint32_t child;
  };
  static std::uint64_t Key(std::uint32_t node, unsigned char byte) {
    return (std::uint64_t{node} << 8 | byte) + 1;
  }
  [[nodiscard]] std::size_t Slot(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_) &
           mask_;
  }
  std::unique_ptr<Entry[]> slots_;
  std::size_t mask_ = 0;
  int shift_ = 0;
};

class ReplaceAutomaton {
 public:
  static constexpr std::uint32_t kNoPattern = 0xFFFFFFFFu;

  // The automaton of patterns[0, count); empty patterns are left out.
  // The views must outlive the automaton.
  ReplaceAutomaton(const std::string_view* patterns, std::size_t count);

  // No pattern at all (none given, or all empty).
  [[nodiscard]] bool empty() const { return max_len_ == 0; }

  // Calls emit(offset, pattern) for every match in `text` by the rule
  // above, from the left.
  template <class Emit>
  void ForEachMatch(std::string_view text, Emit emit) {
    const auto* const p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t at = 0;
    std::uint64_t steps = 0;
    while (at < n) {
      if (steps > 4 * std::uint64_t{at} + 4 * max_len_ + 1024) {
        ReverseScan(text, at, emit);
        return;
      }
      const std::size_t skip = NthInSet(text.data() + at, n - at, first_, 1);
      if (skip == kNone) return;
      const std::size_t start = at + skip;
      std::uint32_t node = root_[p[start]];
      std::uint32_t best = kNoPattern;
      std::size_t k = 1;
      for (;;) {
        if (term_[node] != kNoPattern) best = term_[node];
        if (!inner_[node] || start + k == n) break;
        const std::uint32_t next = links_.Get(node, p[start + k]);
        if (next == 0) break;
        node = next;
        ++k;
      }
      steps += k;
      ChargeBytes(k);
      if (best != kNoPattern) {
        emit(start, best);
        at = start + patterns_[best].size();
      } else {
        at = start + 1;
      }
    }
  }

 private:
  // The reversed patterns' automaton, built on first use.
  struct Reverse {
    explicit Reverse(std::size_t room) : links(room) {}
    TrieLinks links;
    std::vector<std::uint32_t> fail;
    // The longest pattern that the node's string ends with (its own, or
    // along its failure links), or kNoPattern.
    std::vector<std::uint32_t> longest;
  };

  template <class Emit>
  void ReverseScan(std::string_view text, std::size_t from, Emit emit) {
    if (!reverse_) BuildReverse();
    const Reverse& r = *reverse_;
    const auto* const p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    const std::size_t block = max_len_ > 4096 ? max_len_ : 4096;
    if (winners_.size() < block) winners_.resize(block);
    std::uint64_t steps = 0;
    for (std::size_t a = from; a < n;) {
      const std::size_t b = n - a > block ? a + block : n;
      const std::size_t e = n - b > max_len_ - 1 ? b + max_len_ - 1 : n;
      std::uint32_t state = 0;
      for (std::size_t i = e; i > a; --i) {
        const unsigned char c = p[i - 1];
        for (;;) {
          ++steps;
          const std::uint32_t next = r.links.Get(state, c);
          if (next != 0 || state == 0) {
            state = next;
            break;
          }
          state = r.fail[state];
        }
        if (i - 1 < b) winners_[i - 1 - a] = r.longest[state];
      }
      std::size_t i = a;
      while (i < b) {
        const std::uint32_t w = winners_[i - a];
        if (w == kNoPattern) {
          ++i;
        } else {
          emit(i, w);
          i += patterns_[w].size();
        }
      }
      a = i;
    }
    ChargeBytes(steps);
  }

  void BuildReverse();

  const std::string_view* patterns_;
  std::size_t count_;
  std::size_t max_len_ = 0;
  std::size_t total_len_ = 0;
  CharSet first_;  // the first bytes of the patterns
  std::uint32_t root_[256] = {};
  std::vector<std::uint32_t> term_;  // the pattern a node spells, or none
  std::vector<bool> inner_;          // the node has children
  TrieLinks links_;
  std::unique_ptr<Reverse> reverse_;
  std::vector<std::uint32_t> winners_;
};

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_REPLACE_AUTOMATON_H_
