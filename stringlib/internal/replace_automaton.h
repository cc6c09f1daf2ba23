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
//
// The matches are handed out in batches (Matches), so that a caller can
// keep them and need not scan twice; the walks' candidates come from the
// byte-set scan in batches too, one call per many candidates.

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
#include "stringlib/stringlib.h"

namespace stringlib::internal {

// Child links of a trie: (node, byte) -> node, in one open-addressing
// table over storage the owner provides. Node 0 is the root and no node's
// child, so 0 means "none".
class TrieLinks {
 public:
  struct Entry {
    std::uint64_t key;
    std::uint32_t child;
  };

  // The entries a table of `links` links needs: at most half full, so
  // that a probe ends after a few slots.
  static std::size_t SlotsFor(std::size_t links);

  TrieLinks() = default;
  // Room for `links` links in slots[0, SlotsFor(links)), which it clears.
  TrieLinks(Entry* slots, std::size_t links);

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
  static std::uint64_t Key(std::uint32_t node, unsigned char byte) {
    return (std::uint64_t{node} << 8 | byte) + 1;
  }
  [[nodiscard]] std::size_t Slot(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_) &
           mask_;
  }
  Entry* slots_ = nullptr;
  std::size_t mask_ = 0;
  int shift_ = 0;
};

class ReplaceAutomaton {
 public:
  static constexpr std::uint32_t kNoPattern = 0xFFFFFFFFu;

  // A match: pairs[pair].Sub at offset `at`.
  struct Match {
    std::uint32_t at;
    std::uint32_t pair;
  };

  // The caller's room for a small automaton (see the constructor).
  static constexpr std::size_t kRoom = 3072;
  static constexpr std::size_t kRoomAlign = alignof(TrieLinks::Entry);

  // The automaton of the Subs of pairs[0, count); empty ones are left out.
  // The pairs must outlive the automaton. It is built in room[0, kRoom)
  // (aligned to kRoomAlign) when it fits, which it does for Subs of a few
  // dozen bytes in all, and otherwise in one block it allocates.
  ReplaceAutomaton(const Replacement* pairs, std::size_t count,
                   unsigned char* room);

  // Writes the next matches in `text` by the rule above to out[0, cap),
  // from the left, starting at offset `from`, and returns how many; fewer
  // than cap means that the end of `text` came first. The walks' count
  // goes on from the previous call when `from` is where that call's last
  // match ended (or 0 at first), and starts over otherwise.
  std::size_t Matches(std::string_view text, std::size_t from, Match* out,
                      std::size_t cap);

 private:
  struct Node {
    std::uint32_t term;   // the pattern the node spells, or kNoPattern
    std::uint32_t inner;  // 1 when the node has children
  };

  // The reversed patterns' automaton, built on first use.
  struct Reverse {
    explicit Reverse(std::size_t room);
    std::unique_ptr<TrieLinks::Entry[]> slots;
    TrieLinks links;
    std::vector<std::uint32_t> fail;
    // The longest pattern that the node's string ends with (its own, or
    // along its failure links), or kNoPattern.
    std::vector<std::uint32_t> longest;
  };

  // The pattern the trie's walk from `start` ends on (kNoPattern for
  // none); *steps grows by the bytes the walk read.
  [[gnu::always_inline]] std::uint32_t Walk(const unsigned char* p,
                                            std::size_t n, std::size_t start,
                                            std::uint64_t* steps) const {
    std::uint32_t node = root_[p[start]];
    std::uint32_t best = kNoPattern;
    std::size_t k = 1;
    for (;;) {
      const Node& v = nodes_[node];
      if (v.term != kNoPattern) best = v.term;
      if (v.inner == 0 || start + k == n) break;
      const std::uint32_t next = links_.Get(node, p[start + k]);
      if (next == 0) break;
      node = next;
      ++k;
    }
    *steps += k;
    return best;
  }

  // Matches from `from` on by the reversed automaton.
  std::size_t ReverseMatches(std::string_view text, std::size_t from,
                             Match* out, std::size_t cap);
  // winners_[i - block_from_] for i in [block_from_, block_to_): the
  // longest pattern that starts at i, or kNoPattern.
  void ReverseBlock(std::string_view text, std::size_t from);
  void BuildReverse();

  [[nodiscard]] std::size_t Length(std::uint32_t pattern) const {
    return pairs_[pattern].Sub.size();
  }

  const Replacement* pairs_;
  std::size_t count_;
  std::size_t max_len_ = 0;
  std::size_t total_len_ = 0;
  CharSet first_;  // the first bytes of the patterns
  std::uint32_t root_[256] = {};
  std::unique_ptr<unsigned char[]> own_;  // the room, if the caller's is small
  Node* nodes_ = nullptr;
  TrieLinks links_;
  // The walks' count: the bytes they read since `origin_`, where the count
  // started; past its budget the rest goes to the reversed automaton.
  std::uint64_t steps_ = 0;
  std::size_t origin_ = 0;
  std::size_t last_end_ = 0;  // where the last call's last match ended
  bool reversed_ = false;
  std::unique_ptr<Reverse> reverse_;
  std::vector<std::uint32_t> winners_;
  std::size_t block_from_ = 0;
  std::size_t block_to_ = 0;
};

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_REPLACE_AUTOMATON_H_
