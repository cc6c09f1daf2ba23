// SPDX-License-Identifier: MIT
// Many replacements in one pass: ReplaceAllStr(S, Pairs), on the automaton
// of internal/replace_automaton.h.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "stringlib/internal/match_builder.h"
#include "stringlib/internal/replace_automaton.h"
#include "stringlib/internal/routines.h"
#include "stringlib/stringlib.h"

namespace stringlib {
namespace {

std::string ReplaceMany(std::string_view s, const Replacement* pairs,
                        std::size_t count) {
  const char* const routine = "ReplaceAllStr";
  internal::ArgLen(s, routine);
  std::uint64_t total = 0;
  std::size_t used = 0;
  const Replacement* only = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    internal::ArgLen(pairs[i].Sub, routine);
    internal::ArgLen(pairs[i].NewSub, routine);
    total += pairs[i].Sub.size();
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
