// SPDX-License-Identifier: MIT
// The many-pattern automaton of the many-pair ReplaceAllStr (see
// replace_automaton.h): building the trie and the reversed patterns'
// Aho-Corasick automaton, and the scans that hand out the matches.

#include "stringlib/internal/replace_automaton.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace stringlib::internal {

// Finds the leftmost-longest matches of many patterns, first by walking a trie from each candidate
// start, then, if the walks read too much, by a right-to-left automaton that fills winners_ block
// by block. The constructor builds the trie; the reversed automaton is made when the first block
// is needed. Both keep their links in the hash table sized here. Matches carries steps_, origin_,
// last_end_ and reversed_ from call to call, so a caller continues a scan by passing the end of
// the last match as the next start.
std::size_t TrieLinks::SlotsFor(std::size_t links) {
  // In 64 bits, so that a table no 32-bit address space could hold is
  // refused instead of wrapping around.
  std::uint64_t size = 16;
  while (size < 2 * std::uint64_t{links} + 2) size *= 2;
  // The spare factor of 2 keeps the table's byte size within half of size_t's range. The size
  // stays a power of two above twice the links: 7 links give 16 slots, 8 give 32.
  if (size > std::numeric_limits<std::size_t>::max() / sizeof(Entry) / 2) {
    throw std::bad_alloc();
  }
  return static_cast<std::size_t>(size);
}

TrieLinks::TrieLinks(Entry* slots, std::size_t links)
    : slots_(slots),
      mask_(SlotsFor(links) - 1),
      // The slot is the top bits of the hashed key.
      shift_(64 - std::countr_zero(SlotsFor(links))) {
  // Key 0 marks a free slot. Key adds 1, so even the link of node 0 and byte 0 differs from it.
  for (std::size_t i = 0; i <= mask_; ++i) new (&slots_[i]) Entry{0, 0};
}

void TrieLinks::Set(std::uint32_t node, unsigned char byte,
                    std::uint32_t child) {
  const std::uint64_t key = Key(node, byte);
  // Probing goes on to the key itself or a free slot, so the table must never fill up, or this
  // loop and Get would not end. Sizing it for one link per pattern byte ensures that.
  std::size_t i = Slot(key);
  while (slots_[i].key != 0 && slots_[i].key != key) i = (i + 1) & mask_;
  slots_[i] = Entry{key, child};
}

ReplaceAutomaton::ReplaceAutomaton(const Replacement* pairs, std::size_t count,
                                   unsigned char* room)
    : pairs_(pairs), count_(count) {
  for (std::size_t i = 0; i < count; ++i) total_len_ += pairs[i].Sub.size();
  // One block: the links' table, then at most one node per byte of the
  // patterns and the root.
  const std::size_t slots = TrieLinks::SlotsFor(total_len_);
  const std::size_t bytes =
      slots * sizeof(TrieLinks::Entry) + (total_len_ + 1) * sizeof(Node);
  unsigned char* base = room;
  // With 16-byte entries and 8-byte nodes, 63 pattern bytes need 128 * 16 + 64 * 8 = 2560 bytes
  // and fit; 64 need 256 slots and go to the heap.
  if (bytes > kRoom) {
    own_.reset(new unsigned char[bytes]);
    base = own_.get();
  }
  links_ = TrieLinks(reinterpret_cast<TrieLinks::Entry*>(base), total_len_);
  nodes_ = reinterpret_cast<Node*>(base + slots * sizeof(TrieLinks::Entry));
  std::uint32_t nodes = 0;
  const auto new_node = [&] {
    new (&nodes_[nodes]) Node{kNoPattern, 0};
    return nodes++;
  };
  new_node();
  char firsts[256];
  std::size_t distinct = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view sub = pairs[i].Sub;
    if (sub.empty()) continue;
    if (sub.size() > max_len_) max_len_ = sub.size();
    const auto first = static_cast<unsigned char>(sub[0]);
    std::uint32_t node = root_[first];
    // The root's children live in root_ rather than links_, which makes a walk's first step a
    // plain array read.
    if (node == 0) {
      node = new_node();
      root_[first] = node;
      nodes_[0].inner = 1;
      firsts[distinct++] = sub[0];
    }
    for (std::size_t k = 1; k < sub.size(); ++k) {
      const auto b = static_cast<unsigned char>(sub[k]);
      std::uint32_t child = links_.Get(node, b);
      if (child == 0) {
        child = new_node();
        links_.Set(node, b, child);
        // Walk stops at a node whose inner is 0 without probing the table, so a node that gains a
        // child must be marked here.
        nodes_[node].inner = 1;
      }
      node = child;
    }
    // Of equal patterns the first listed wins.
    if (nodes_[node].term == kNoPattern) {
      nodes_[node].term = static_cast<std::uint32_t>(i);
    }
  }
  first_ = MakeCharSet(std::string_view(firsts, distinct));
  ChargeBytes(total_len_);
}

std::size_t ReplaceAutomaton::Matches(std::string_view text, std::size_t from,
                                      Match* out, std::size_t cap) {
  // A start other than the last end begins a new scan, which gets a fresh budget and tries the
  // trie again.
  if (from != last_end_) {
    steps_ = 0;
    origin_ = from;
    reversed_ = false;
  }
  if (reversed_) return ReverseMatches(text, from, out, cap);
  const auto* const p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  // Candidates (bytes that start some pattern) taken from the scan at a
  // time.
  constexpr std::size_t kCandidates = 64;
  std::uint32_t candidates[kCandidates];
  const std::uint64_t steps_before = steps_;
  std::size_t got = 0;
  std::size_t at = from;  // the first byte not inside a match
  for (std::size_t next = from; next < n;) {
    const std::size_t found =
        OffsetsInSet(text.data(), n, first_, next, candidates, kCandidates);
    for (std::size_t i = 0; i < found; ++i) {
      const std::size_t start = candidates[i];
      // This candidate lies inside the match just taken, and matches must not overlap.
      if (start < at) continue;
      // The budget grows with the text passed: with max_len_ = 100 and a start 1000 bytes past
      // origin_, the walks may have read 4000 + 400 + 1024 = 5424 bytes. Matches already in out
      // stay, and the reversed automaton goes on from this start.
      if (steps_ > 4 * std::uint64_t{start - origin_} + 4 * max_len_ + 1024) {
        ChargeBytes(steps_ - steps_before);
        reversed_ = true;
        return got + ReverseMatches(text, start, out + got, cap - got);
      }
      const std::uint32_t best = Walk(p, n, start, &steps_);
      if (best == kNoPattern) continue;
      out[got++] = Match{static_cast<std::uint32_t>(start), best};
      at = start + Length(best);
      if (got == cap) {
        ChargeBytes(steps_ - steps_before);
        last_end_ = at;
        return got;
      }
    }
    if (found < kCandidates) break;
    // The last match may end beyond the last candidate, so the next scan starts at whichever is
    // later.
    next = std::max<std::size_t>(candidates[found - 1] + std::size_t{1}, at);
  }
  ChargeBytes(steps_ - steps_before);
  last_end_ = at;
  return got;
}

std::size_t ReplaceAutomaton::ReverseMatches(std::string_view text,
                                             std::size_t from, Match* out,
                                             std::size_t cap) {
  const std::size_t n = text.size();
  std::size_t got = 0;
  std::size_t i = from;
  while (got < cap && i < n) {
    // A block outlives the call that made it, so small batches do not compute it again.
    if (i < block_from_ || i >= block_to_) ReverseBlock(text, i);
    const std::uint32_t w = winners_[i - block_from_];
    if (w == kNoPattern) {
      ++i;
    } else {
      out[got++] = Match{static_cast<std::uint32_t>(i), w};
      i += Length(w);
    }
  }
  last_end_ = i;
  return got;
}

void ReplaceAutomaton::ReverseBlock(std::string_view text, std::size_t from) {
  if (!reverse_) BuildReverse();
  const Reverse& r = *reverse_;
  const auto* const p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  const std::size_t block = max_len_ > 4096 ? max_len_ : 4096;
  if (winners_.size() < block) winners_.resize(block);
  const std::size_t a = from;
  // With max_len_ = 5, a = 0 and a long text, b is 4096 and e is 4100: a pattern starting at 4095
  // ends at 4100 at the latest, so each winner below b is exact.
  const std::size_t b = n - a > block ? a + block : n;
  // Winners near the block's end may reach up to a longest pattern past
  // it.
  const std::size_t e = n - b > max_len_ - 1 ? b + max_len_ - 1 : n;
  std::uint64_t steps = 0;
  std::uint32_t state = 0;
  for (std::size_t i = e; i > a; --i) {
    const unsigned char c = p[i - 1];
    // Follow failure links until some node has a child for c, or the root has none. Each byte
    // deepens the state by at most one and each failure step makes it shallower, which bounds the
    // total steps.
    for (;;) {
      ++steps;
      const std::uint32_t next = r.links.Get(state, c);
      if (next != 0 || state == 0) {
        state = next;
        break;
      }
      state = r.fail[state];
    }
    // Positions from b on only warm up the state; patterns starting there may run past e, so their
    // winners are not stored.
    if (i - 1 < b) winners_[i - 1 - a] = r.longest[state];
  }
  block_from_ = a;
  block_to_ = b;
  ChargeBytes(steps);
}

// slots must stay declared before links, since members are initialized in that order and links
// clears the array that slots owns.
ReplaceAutomaton::Reverse::Reverse(std::size_t room)
    : slots(new TrieLinks::Entry[TrieLinks::SlotsFor(room)]),
      links(slots.get(), room) {}

void ReplaceAutomaton::BuildReverse() {
  reverse_ = std::make_unique<Reverse>(total_len_);
  Reverse& r = *reverse_;
  // The trie of the reversed patterns, with each node's parent, byte and
  // depth for the failure links.
  std::vector<std::uint32_t> term(1, kNoPattern);
  std::vector<std::uint32_t> parent(1, 0);
  std::vector<unsigned char> via(1, 0);
  std::vector<std::uint32_t> depth(1, 0);
  for (std::size_t i = 0; i < count_; ++i) {
    const std::string_view sub = pairs_[i].Sub;
    std::uint32_t node = 0;
    for (std::size_t k = sub.size(); k > 0; --k) {
      const auto b = static_cast<unsigned char>(sub[k - 1]);
      std::uint32_t child = r.links.Get(node, b);
      if (child == 0) {
        child = static_cast<std::uint32_t>(term.size());
        term.push_back(kNoPattern);
        parent.push_back(node);
        via.push_back(b);
        depth.push_back(depth[node] + 1);
        r.links.Set(node, b, child);
      }
      node = child;
    }
    // The first listed of equal patterns keeps the node, as in the forward trie, so both machines
    // name the same winner.
    if (!sub.empty() && term[node] == kNoPattern) {
      term[node] = static_cast<std::uint32_t>(i);
    }
  }
  const std::size_t nodes = term.size();
  // The nodes by depth (a counting sort), so that every node's failure
  // link is set after its parent's and after those of all shallower nodes.
  std::vector<std::uint32_t> start(max_len_ + 2, 0);
  for (std::size_t v = 0; v < nodes; ++v) ++start[depth[v] + 1];
  // start[d] becomes the number of nodes shallower than d, the first place for depth d. Depths 0,
  // 1, 1, 2 give 0, 1, 3.
  for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
  std::vector<std::uint32_t> order(nodes);
  for (std::size_t v = 0; v < nodes; ++v) {
    order[start[depth[v]]++] = static_cast<std::uint32_t>(v);
  }
  r.fail.assign(nodes, 0);
  r.longest.assign(nodes, kNoPattern);
  std::uint64_t steps = 0;
  for (const std::uint32_t v : order) {
    if (v == 0) continue;
    const std::uint32_t u = parent[v];
    std::uint32_t f = 0;
    // A child of the root must fail to the root. Looking up its byte from there would find the
    // node itself, and the scan would loop on it.
    if (u != 0) {
      f = r.fail[u];
      for (;;) {
        ++steps;
        const std::uint32_t x = r.links.Get(f, via[v]);
        if (x != 0) {
          f = x;
          break;
        }
        if (f == 0) break;
        f = r.fail[f];
      }
    }
    r.fail[v] = f;
    // A node's own pattern is longer than anything on its failure path. For "cabd" and "ab", the
    // reversed node "dba" spells no pattern but fails to "ba", so it reports "ab".
    r.longest[v] = term[v] != kNoPattern ? term[v] : r.longest[f];
  }
  ChargeBytes(steps + nodes);
}

}  // namespace stringlib::internal
