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
using internal::KeptMatch;

// Every non-empty Sub is one byte: the matches are the bytes of S that are
// in the set of those bytes, each replaced by the NewSub of the first pair
// listed for it. No trie and no automaton: nothing is allocated but the
// result and, past the first kKeptBatch matches, the measuring pass's log
// of their offsets (at most 512 KiB).
std::string ReplaceBytes(std::string_view s, const Replacement* pairs,
                         std::size_t count, const char* routine) {
  // with[b]: the first pair listed for byte b, read only for the bytes of
  // the set; bytes[0, listed): those bytes, as many times as they are
  // listed (the set counts each once). Filled from the last pair to the
  // first, so that the first listed is left in with[b]; past 256 pairs,
  // where bytes must repeat, a byte already listed is not listed again.
  const Replacement* with[256];
  char bytes[256];
  std::size_t listed = 0;
  if (count <= 256) {
    for (std::size_t i = count; i-- > 0;) {
      const std::string_view sub = pairs[i].Sub;
      if (sub.size() != 1) continue;
      with[static_cast<unsigned char>(sub[0])] = &pairs[i];
      bytes[listed++] = sub[0];
    }
  } else {
    std::uint64_t seen[4] = {};
    for (std::size_t i = count; i-- > 0;) {
      const std::string_view sub = pairs[i].Sub;
      if (sub.size() != 1) continue;
      const auto b = static_cast<unsigned char>(sub[0]);
      with[b] = &pairs[i];
      const std::uint64_t bit = std::uint64_t{1} << (b & 63);
      if ((seen[b >> 6] & bit) != 0) continue;
      seen[b >> 6] |= bit;
      bytes[listed++] = sub[0];
    }
  }
  const CharSet set = internal::MakeCharSet(std::string_view(bytes, listed));
  const auto* const p = reinterpret_cast<const unsigned char*>(s.data());
  return internal::BuildKept<std::uint32_t>(
      s,
      [&](std::size_t from, std::uint32_t* out, std::size_t cap) {
        return internal::OffsetsInSet(s.data(), s.size(), set, from, out, cap);
      },
      [&](std::uint32_t at) {
        return KeptMatch{at, 1, with[p[at]]->NewSub};
      },
      routine);
}

// Subs of several lengths: the automaton's matches.
std::string ReplaceWithAutomaton(std::string_view s, const Replacement* pairs,
                                 std::size_t count, const char* routine) {
  using Automaton = internal::ReplaceAutomaton;
  // A few dozen bytes of Subs build the automaton here, without
  // allocating.
  alignas(Automaton::kRoomAlign) unsigned char room[Automaton::kRoom];
  Automaton automaton(pairs, count, room);
  return internal::BuildKept<Automaton::Match>(
      s,
      [&](std::size_t from, Automaton::Match* out, std::size_t cap) {
        return automaton.Matches(s, from, out, cap);
      },
      [&](const Automaton::Match& m) {
        const Replacement& pair = pairs[m.pair];
        return KeptMatch{m.at, pair.Sub.size(), pair.NewSub};
      },
      routine);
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
  return ReplaceWithAutomaton(s, pairs, count, routine);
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
