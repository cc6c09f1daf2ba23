// SPDX-License-Identifier: MIT
// Many replacements in one pass: ReplaceAllStr(S, Pairs), on the automaton
// of internal/replace_automaton.h.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "stringlib/internal/byte_sets.h"
#include "stringlib/internal/match_builder.h"
#include "stringlib/internal/replace_automaton.h"
#include "stringlib/internal/routines.h"
#include "stringlib/stringlib.h"

namespace stringlib {
namespace {

using internal::CharSet;

// Offsets taken from the byte-set scan at a time.
constexpr std::size_t kOffsetBatch = 256;

// Every non-empty Sub is one byte: the matches are the bytes of S that are
// in the set of those bytes, each replaced by the NewSub of the first pair
// listed for it. No trie and no automaton: nothing is allocated but the
// result and, past the first kOffsetBatch matches, the measuring pass's
// log of their offsets (OccurrenceLog: at most 512 KiB).
std::string ReplaceBytes(std::string_view s, const Replacement* pairs,
                         std::size_t count, const char* routine) {
  // with[b]: the first pair listed for byte b, read only for the bytes of
  // the set; bytes[0, distinct): those bytes, each once.
  const Replacement* with[256];
  char bytes[256];
  std::size_t distinct = 0;
  std::uint64_t seen[4] = {};
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view sub = pairs[i].Sub;
    if (sub.size() != 1) continue;
    const auto b = static_cast<unsigned char>(sub[0]);
    const std::uint64_t bit = std::uint64_t{1} << (b & 63);
    if ((seen[b >> 6] & bit) != 0) continue;
    seen[b >> 6] |= bit;
    with[b] = &pairs[i];
    bytes[distinct++] = sub[0];
  }
  const CharSet set = internal::MakeCharSet(std::string_view(bytes, distinct));
  const auto* const p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();

  // The measuring pass keeps the offsets: the first batch on the stack,
  // the rest, if any, in a log.
  std::uint32_t batch[kOffsetBatch];
  std::uint64_t size = n;
  std::size_t matches = 0;
  const auto measure = [&](std::size_t got) {
    for (std::size_t i = 0; i < got; ++i) {
      // In 64 bits: an empty NewSub takes one byte off, and a 32-bit
      // size_t would wrap NewSub.size() - 1 to 2^32 - 1.
      size = size - 1 + with[p[batch[i]]]->NewSub.size();
    }
    matches += got;
  };
  std::size_t got =
      internal::OffsetsInSet(s.data(), n, set, 0, batch, kOffsetBatch);
  measure(got);
  if (got == 0) return std::string(s);
  if (got < kOffsetBatch) {
    const std::size_t len = internal::ResultLen(size, routine);
    return internal::MakeString(len, [&](char* out) {
      internal::WriteForward(
          s,
          [&](auto& writer) {
            for (std::size_t i = 0; i < got; ++i) {
              writer.Replace(batch[i], 1, with[p[batch[i]]]->NewSub);
            }
          },
          n - matches, matches, out, len);
    });
  }
  internal::OccurrenceLog kept(n);
  bool all_kept = true;
  for (;;) {
    if (all_kept && kept.Add(batch, got) < got) all_kept = false;
    if (got < kOffsetBatch) break;
    const std::size_t from = batch[got - 1] + std::size_t{1};
    got = internal::OffsetsInSet(s.data(), n, set, from, batch, kOffsetBatch);
    measure(got);
  }
  const std::size_t len = internal::ResultLen(size, routine);
  // From the front even for the largest results: the result's last part
  // is then still in the cache for the caller, which measured faster here
  // than streaming it from the back.
  return internal::MakeString(len, [&](char* out) {
    internal::WriteForward(
        s,
        [&](auto& writer) {
          const auto put = [&](std::uint32_t at) {
            writer.Replace(at, 1, with[p[at]]->NewSub);
          };
          kept.ForEach(put);
          if (all_kept) return;
          for (std::size_t from = writer.resume();;) {
            const std::size_t more = internal::OffsetsInSet(
                s.data(), n, set, from, batch, kOffsetBatch);
            for (std::size_t i = 0; i < more; ++i) put(batch[i]);
            if (more < kOffsetBatch) return;
            from = batch[more - 1] + std::size_t{1};
          }
        },
        n - matches, matches, out, len);
  });
}

std::string ReplaceMany(std::string_view s, const Replacement* pairs,
                        std::size_t count) {
  const char* const routine = "ReplaceAllStr";
  internal::ArgLen(s, routine);
  std::uint64_t total = 0;
  std::size_t used = 0;
  std::size_t longest = 0;
  const Replacement* only = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    internal::ArgLen(pairs[i].Sub, routine);
    internal::ArgLen(pairs[i].NewSub, routine);
    total += pairs[i].Sub.size();
    if (pairs[i].Sub.size() > longest) longest = pairs[i].Sub.size();
    if (!pairs[i].Sub.empty()) {
      ++used;
      only = &pairs[i];
    }
  }
  // The automaton numbers its nodes in 32 bits.
  internal::ResultLen(total, routine);
  if (used == 0) return std::string(s);
  // One pair is the one-pattern replacement, on the exact search engine.
  if (used == 1)
    return internal::ReplaceAll(s, only->Sub, only->NewSub, routine);
  if (longest == 1) return ReplaceBytes(s, pairs, count, routine);
  std::vector<std::string_view> subs(count);
  for (std::size_t i = 0; i < count; ++i) subs[i] = pairs[i].Sub;
  internal::ReplaceAutomaton automaton(subs.data(), count);
  return internal::BuildReplaced(
      s,
      [&](auto replace) {
        automaton.ForEachMatch(s, [&](std::size_t at, std::uint32_t pair) {
          replace(at, pairs[pair].Sub.size(), pairs[pair].NewSub);
        });
      },
      routine);
}

}  // namespace

std::string ReplaceAllStr(std::string_view S,
                          std::initializer_list<Replacement> Pairs) {
  return ReplaceMany(S, Pairs.begin(), Pairs.size());
}

std::string ReplaceAllStr(std::string_view S,
                          const std::vector<Replacement>& Pairs) {
  return ReplaceMany(S, Pairs.data(), Pairs.size());
}

}  // namespace stringlib
