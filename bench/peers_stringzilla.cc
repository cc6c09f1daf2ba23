// SPDX-License-Identifier: MIT
// StringZilla as a benchmark peer: the same questions as the other peers,
// answered with its string_view's find and rfind. Built only when its
// headers are found (STRINGLIB_STRINGZILLA_INCLUDE), compiled for the
// build machine's vector unit so that its own fastest kernels are used; it
// is never linked into the library.

#include <stringzilla/stringzilla.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "peers.h"

namespace stringlib_bench::peers {
namespace {

namespace sz = ashvardanian::stringzilla;

sz::string_view Z(std::string_view s) { return {s.data(), s.size()}; }

constexpr std::size_t kNpos = sz::string_view::npos;

// Calls visit(offset) for the zero-based offset of every occurrence of a
// non-empty `sub`, from the left without overlap.
template <typename Visit>
void EachFind(std::string_view s, std::string_view sub, Visit visit) {
  if (sub.empty()) return;
  const sz::string_view hay = Z(s);
  const sz::string_view needle = Z(sub);
  for (std::size_t pos = hay.find(needle); pos != kNpos;
       pos = hay.find(needle, pos + sub.size())) {
    visit(pos);
  }
}

}  // namespace

std::int64_t CountStringZilla(std::string_view s, std::string_view sub) {
  std::int64_t count = 0;
  EachFind(s, sub, [&count](std::size_t) { ++count; });
  return count;
}

std::int64_t NthStringZilla(std::string_view s, std::string_view sub,
                            std::int64_t n) {
  if (sub.empty() || n < 1) return 0;
  const sz::string_view hay = Z(s);
  const sz::string_view needle = Z(sub);
  std::size_t pos = 0;
  for (std::int64_t k = 1;; ++k) {
    pos = hay.find(needle, pos);
    if (pos == kNpos) return 0;
    if (k == n) return static_cast<std::int64_t>(pos) + 1;
    pos += sub.size();
  }
}

std::int64_t NthBackStringZilla(std::string_view s, std::string_view sub,
                                std::int64_t n) {
  if (sub.empty() || n < 1) return 0;
  const sz::string_view needle = Z(sub);
  // The next occurrence from the right ends at or before `end`.
  std::size_t end = s.size();
  for (std::int64_t k = 1;; ++k) {
    const std::size_t pos = Z(s.substr(0, end)).rfind(needle);
    if (pos == kNpos) return 0;
    if (k == n) return static_cast<std::int64_t>(pos) + 1;
    end = pos;
  }
}

std::string ReplaceAllStringZilla(std::string_view s, std::string_view sub,
                                  std::string_view rep) {
  std::string out;
  if (sub.empty()) return std::string(s);
  const sz::string_view hay = Z(s);
  const sz::string_view needle = Z(sub);
  out.reserve(s.size());
  std::size_t from = 0;
  for (std::size_t pos = hay.find(needle); pos != kNpos;
       pos = hay.find(needle, from)) {
    out.append(s.data() + from, pos - from);
    out.append(rep);
    from = pos + sub.size();
  }
  out.append(s.data() + from, s.size() - from);
  return out;
}

std::int64_t PositionSumStringZilla(std::string_view s, std::string_view sub) {
  std::int64_t sum = 0;
  EachFind(s, sub, [&sum](std::size_t pos) {
    sum += static_cast<std::int64_t>(pos) + 1;
  });
  return sum;
}

std::int64_t TokenStatsStringZilla(std::string_view s, std::string_view delim) {
  return TallyFields(s, delim, [](auto... args) { EachFind(args...); });
}

std::int64_t FirstOfStringZilla(std::string_view s, std::string_view chars) {
  const std::size_t at = Z(s).find_first_of(Z(chars));
  return at == kNpos ? 0 : static_cast<std::int64_t>(at) + 1;
}

std::int64_t LastOfStringZilla(std::string_view s, std::string_view chars) {
  const std::size_t at = Z(s).find_last_of(Z(chars));
  return at == kNpos ? 0 : static_cast<std::int64_t>(at) + 1;
}

std::string StripCharsStringZilla(std::string_view s, std::string_view chars) {
  const sz::string_view hay = Z(s);
  const sz::string_view set = Z(chars);
  std::string out;
  out.reserve(s.size());
  std::size_t from = 0;
  for (std::size_t at = hay.find_first_of(set); at != kNpos;
       at = hay.find_first_of(set, from)) {
    out.append(s.data() + from, at - from);
    from = at + 1;
  }
  out.append(s.data() + from, s.size() - from);
  return out;
}

}  // namespace stringlib_bench::peers
