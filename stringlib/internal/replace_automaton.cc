// SPDX-License-Identifier: MIT
// The many-pattern automaton of the many-pair ReplaceAllStr (see
// replace_automaton.h): building the trie and the reversed patterns'
// Aho-Corasick automaton.

#include "stringlib/internal/replace_automaton.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stringlib::internal {
namespace {

std::size_t TotalLength(const std::string_view* patterns, std::size_t count) {
  std::size_t total = 0;
  for (std::size_t i = 0; i < count; ++i) total += patterns[i].size();
  return total;
}

}  // namespace

namespace {

// At most half full, so that a probe ends after a few slots.
std::size_t TableSize(std::size_t links) {
  std::size_t size = 16;
  while (size < 2 * links + 2) size *= 2;
  return size;
}

}  // namespace

TrieLinks::TrieLinks(std::size_t links)
    : slots_(std::make_unique<Entry[]>(TableSize(links))),
      mask_(TableSize(links) - 1),
      // The slot is the top bits of the hashed key.
      shift_(64 - std::countr_zero(TableSize(links))) {}

void TrieLinks::Set(std::uint32_t node, unsigned char byte,
                    std::uint32_t child) {
  const std::uint64_t key = Key(node, byte);
  std::size_t i = Slot(key);
  while (slots_[i].key != 0 && slots_[i].key != key) i = (i + 1) & mask_;
  slots_[i] = Entry{key, child};
}

ReplaceAutomaton::ReplaceAutomaton(const std::string_view* patterns,
                                   std::size_t count)
    : patterns_(patterns),
      count_(count),
      total_len_(TotalLength(patterns, count)),
      links_(total_len_) {
  term_.push_back(kNoPattern);
  inner_.push_back(false);
  const auto new_node = [&] {
    term_.push_back(kNoPattern);
    inner_.push_back(false);
    return static_cast<std::uint32_t>(term_.size() - 1);
  };
  std::string firsts;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view sub = patterns[i];
    if (sub.empty()) continue;
    if (sub.size() > max_len_) max_len_ = sub.size();
    const auto first = static_cast<unsigned char>(sub[0]);
    std::uint32_t node = root_[first];
    if (node == 0) {
      node = new_node();
      root_[first] = node;
      inner_[0] = true;
      firsts += sub[0];
    }
    for (std::size_t k = 1; k < sub.size(); ++k) {
      const auto b = static_cast<unsigned char>(sub[k]);
      std::uint32_t child = links_.Get(node, b);
      if (child == 0) {
        child = new_node();
        links_.Set(node, b, child);
        inner_[node] = true;
      }
      node = child;
    }
    // Of equal patterns the first listed wins.
    if (term_[node] == kNoPattern) term_[node] = static_cast<std::uint32_t>(i);
  }
  first_ = MakeCharSet(firsts);
  ChargeBytes(total_len_);
}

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
    const std::string_view sub = patterns_[i];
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
    if (!sub.empty() && term[node] == kNoPattern) {
      term[node] = static_cast<std::uint32_t>(i);
    }
  }
  const std::size_t nodes = term.size();
  // The nodes by depth (a counting sort), so that every node's failure
  // link is set after its parent's and after those of all shallower nodes.
  std::vector<std::uint32_t> start(max_len_ + 2, 0);
  for (std::size_t v = 0; v < nodes; ++v) ++start[depth[v] + 1];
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
    r.longest[v] = term[v] != kNoPattern ? term[v] : r.longest[f];
  }
  ChargeBytes(steps + nodes);
}

}  // namespace stringlib::internal
