// SPDX-License-Identifier: MIT
#include "peers.h"

#include <absl/strings/ascii.h>
#include <absl/strings/numbers.h>
#include <absl/strings/str_replace.h>
#include <absl/strings/str_split.h>
#include <absl/strings/string_view.h>
#include <absl/strings/strip.h>
#include <string.h>

#include <algorithm>
#include <array>
#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/erase.hpp>
#include <boost/algorithm/string/find.hpp>
#include <boost/algorithm/string/find_iterator.hpp>
#include <boost/algorithm/string/finder.hpp>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/replace.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace stringlib_bench::peers {
namespace {

// This Abseil build has its own string_view type.
absl::string_view A(std::string_view s) { return {s.data(), s.size()}; }

// The string is built from pointer and length, so zero bytes inside the view are kept, and the
// result no longer depends on the buffer behind `s`.
std::string ToString(absl::string_view s) { return {s.data(), s.size()}; }

// Offset 0 becomes position 1, which leaves 0 free to mean "no such occurrence" in the functions
// that return positions.
std::int64_t Pos1(std::size_t zero_based) {
  return static_cast<std::int64_t>(zero_based) + 1;
}

// Zero-based offset of the n-th occurrence from the left, or npos.
std::size_t FindNthOffset(std::string_view s, std::string_view sub,
                          std::int64_t n) {
  // An empty `sub` would match at offset 0 for every k without moving `pos`, so it has to be ruled
  // out before the loop.
  if (sub.empty() || n < 1) return std::string_view::npos;
  std::size_t pos = 0;
  for (std::int64_t k = 1;; ++k) {
    pos = s.find(sub, pos);
    if (pos == std::string_view::npos || k == n) return pos;
    // Stepping over the whole match keeps occurrences from overlapping: "aa" in "aaaa" is found at
    // 0 and 2, not at 1.
    pos += sub.size();
  }
}

// Calls visit(offset) for the zero-based offset of every occurrence of a
// non-empty `sub`, from the left without overlap, found with
// std::string_view::find (EachFind) or glibc memmem (EachMemmem).
template <typename Visit>
void EachFind(std::string_view s, std::string_view sub, Visit visit) {
  // With an empty `sub`, find() succeeds at once and the step is 0 bytes, so the loop would never
  // end.
  if (sub.empty()) return;
  for (std::size_t pos = s.find(sub); pos != std::string_view::npos;
       pos = s.find(sub, pos + sub.size())) {
    visit(pos);
  }
}

template <typename Visit>
void EachMemmem(std::string_view s, std::string_view sub, Visit visit) {
  // memmem finds an empty needle right at `p`, which would then never advance.
  if (sub.empty()) return;
  const char* p = s.data();
  const char* const end = s.data() + s.size();
  // `p` never passes `end`, so the difference is not negative and the cast keeps its value. The
  // loop stops as soon as the rest is too short to hold `sub`.
  while (static_cast<std::size_t>(end - p) >= sub.size()) {
    const void* hit =
        memmem(p, static_cast<std::size_t>(end - p), sub.data(), sub.size());
    if (hit == nullptr) break;
    const char* const at = static_cast<const char*>(hit);
    // The offset is taken from the start of `s`, not from `p`, so visitors see the same numbers as
    // with EachFind.
    visit(static_cast<std::size_t>(at - s.data()));
    p = at + sub.size();
  }
}

}  // namespace

std::int64_t CountFind(std::string_view s, std::string_view sub) {
  std::int64_t count = 0;
  EachFind(s, sub, [&count](std::size_t) { ++count; });
  return count;
}

std::int64_t CountMemmem(std::string_view s, std::string_view sub) {
  std::int64_t count = 0;
  EachMemmem(s, sub, [&count](std::size_t) { ++count; });
  return count;
}

std::int64_t CountAbslSplit(std::string_view s, std::string_view sub) {
  // ByString with an empty delimiter splits between single characters, so "abc" would come out as
  // 2 occurrences instead of 0.
  if (sub.empty()) return 0;
  std::int64_t pieces = 0;
  for (absl::string_view piece : absl::StrSplit(A(s), absl::ByString(A(sub)))) {
    static_cast<void>(piece);
    ++pieces;
  }
  // k delimiters separate k + 1 pieces, empty ones included: "a,b,,c" splits into 4 pieces around
  // 3 commas.
  return pieces - 1;
}

std::int64_t CountBoostFindIterator(std::string_view s, std::string_view sub) {
  if (sub.empty()) return 0;
  using Iterator = boost::algorithm::find_iterator<std::string_view::iterator>;
  std::int64_t count = 0;
  // Each increment searches on from the end of the last match, so matches do not overlap. A
  // default-constructed iterator serves as the end marker.
  for (Iterator it = boost::algorithm::make_find_iterator(
           s, boost::algorithm::first_finder(sub));
       it != Iterator(); ++it) {
    ++count;
  }
  return count;
}

std::int64_t NthFind(std::string_view s, std::string_view sub, std::int64_t n) {
  const std::size_t pos = FindNthOffset(s, sub, n);
  return pos == std::string_view::npos ? 0 : Pos1(pos);
}

std::int64_t NthMemmem(std::string_view s, std::string_view sub,
                       std::int64_t n) {
  if (sub.empty() || n < 1) return 0;
  const char* p = s.data();
  const char* const end = s.data() + s.size();
  // `k` is the number of the occurrence about to be searched for. Running out of room for `sub`
  // ends the loop and gives 0, just as a failed search does.
  for (std::int64_t k = 1; static_cast<std::size_t>(end - p) >= sub.size();
       ++k) {
    const void* hit =
        memmem(p, static_cast<std::size_t>(end - p), sub.data(), sub.size());
    if (hit == nullptr) return 0;
    const char* at = static_cast<const char*>(hit);
    if (k == n) return Pos1(static_cast<std::size_t>(at - s.data()));
    p = at + sub.size();
  }
  return 0;
}

std::int64_t NthAbslSplit(std::string_view s, std::string_view sub,
                          std::int64_t n) {
  if (sub.empty() || n < 1) return 0;
  std::int64_t k = 0;
  // The split is lazy, so returning from inside the loop leaves the text after the n-th piece
  // unsplit.
  for (absl::string_view piece : absl::StrSplit(A(s), absl::ByString(A(sub)))) {
    if (++k == n) {
      // The n-th delimiter follows the n-th piece, if any piece follows.
      const std::size_t end =
          static_cast<std::size_t>(piece.data() - s.data()) + piece.size();
      // The pieces are views into `s`, so pointer arithmetic gives their offsets. In "a,b,c" with
      // n = 2, piece "b" starts at 2 and ends at 3, so the second comma is at position 4. With n =
      // 3, piece "c" ends at 5, the size of `s`, and the answer is 0.
      return end == s.size() ? 0 : Pos1(end);
    }
  }
  return 0;
}

std::int64_t NthBoostFindNth(std::string_view s, std::string_view sub,
                             std::int64_t n) {
  // The n < 1 test matters for the call below: n = 0 would become index -1, which Boost takes as
  // the last occurrence.
  if (sub.empty() || n < 1) return 0;
  // Boost numbers occurrences from 0, so n = 1 asks for index 0. A failed search gives an empty
  // range.
  const auto match =
      boost::algorithm::find_nth(s, sub, static_cast<int>(n - 1));
  if (match.empty()) return 0;
  return Pos1(static_cast<std::size_t>(match.begin() - s.begin()));
}

std::int64_t NthRfind(std::string_view s, std::string_view sub,
                      std::int64_t n) {
  // The size test keeps the unsigned subtraction on the next line from wrapping around.
  if (sub.empty() || n < 1 || sub.size() > s.size()) return 0;
  // This is the last offset at which `sub` still fits; rfind looks for a match starting there or
  // earlier.
  std::size_t from = s.size() - sub.size();
  for (std::int64_t k = 1;; ++k) {
    const std::size_t pos = s.rfind(sub, from);
    if (pos == std::string_view::npos) return 0;
    if (k == n) return Pos1(pos);
    // The next occurrence must end before this one starts.
    if (pos < sub.size()) return 0;
    // For "aa" in "aaaaa", `from` starts at 3 and the first match is at 3. It then drops to 1,
    // where the second match is. Since 1 is less than 2, a third cannot fit and the answer is 0.
    from = pos - sub.size();
  }
}

std::int64_t NthBoostFindNthBack(std::string_view s, std::string_view sub,
                                 std::int64_t n) {
  if (sub.empty() || n < 1) return 0;
  // Negative indexes count from the end, with -1 as the last occurrence. n = 0 must not get here,
  // because index 0 is the first occurrence from the left.
  const auto match = boost::algorithm::find_nth(s, sub, -static_cast<int>(n));
  if (match.empty()) return 0;
  return Pos1(static_cast<std::size_t>(match.begin() - s.begin()));
}

std::string ReplaceAllFindAppend(std::string_view s, std::string_view sub,
                                 std::string_view rep) {
  if (sub.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  // Everything in `s` before `done` has already been copied or replaced. The next search starts
  // there, so inserted `rep` bytes are never searched.
  std::size_t done = 0;
  for (std::size_t pos = s.find(sub); pos != std::string_view::npos;
       pos = s.find(sub, done)) {
    out.append(s.data() + done, pos - done);
    out.append(rep);
    done = pos + sub.size();
  }
  // `done` is at most s.size(), so substr cannot throw, and a match at the very end just appends
  // nothing. When nothing matched, this copies all of `s`.
  out.append(s.substr(done));
  return out;
}

std::string ReplaceAllAbsl(std::string_view s, std::string_view sub,
                           std::string_view rep) {
  // The replacement is a single pass from the left, and text that was put in is not itself
  // searched for `sub`.
  return absl::StrReplaceAll(A(s), {{A(sub), A(rep)}});
}

std::string ReplaceAllBoost(const std::string& s, std::string_view sub,
                            std::string_view rep) {
  // The copy algorithm returns the type of its input sequence, which is why `s` is a std::string
  // here and not a view.
  return boost::algorithm::replace_all_copy(s, sub, rep);
}

std::string EraseAllBoost(const std::string& s, std::string_view sub) {
  return boost::algorithm::erase_all_copy(s, sub);
}

std::string EraseRemoveChar(std::string_view s, char c) {
  std::string out(s);
  // std::remove shifts the kept bytes forward and returns their new end without changing the
  // length; erase then cuts off the leftover tail.
  out.erase(std::remove(out.begin(), out.end(), c), out.end());
  return out;
}

std::string ReplaceNthFind(std::string_view s, std::string_view sub,
                           std::string_view rep, std::int64_t n) {
  const std::size_t pos = FindNthOffset(s, sub, n);
  // npos covers an empty `sub`, n < 1 and an n beyond the last occurrence; each of them leaves the
  // text unchanged.
  if (pos == std::string_view::npos) return std::string(s);
  std::string out;
  // A match was found, so `sub` is no longer than `s` and the subtraction cannot wrap. The sum is
  // the exact final size.
  out.reserve(s.size() - sub.size() + rep.size());
  out.append(s.substr(0, pos));
  out.append(rep);
  out.append(s.substr(pos + sub.size()));
  return out;
}

std::string ReplaceNthBoost(const std::string& s, std::string_view sub,
                            std::string_view rep, std::int64_t n) {
  // Without this test n = 0 would turn into index -1 and replace the last occurrence.
  if (n < 1) return s;
  return boost::algorithm::replace_nth_copy(s, sub, static_cast<int>(n - 1),
                                            rep);
}

std::string EraseNthBoost(const std::string& s, std::string_view sub,
                          std::int64_t n) {
  // As in ReplaceNthBoost, a negative index would pick an occurrence from the end.
  if (n < 1) return s;
  return boost::algorithm::erase_nth_copy(s, sub, static_cast<int>(n - 1));
}

std::string TokenFind(std::string_view s, std::string_view delim,
                      std::int64_t n) {
  if (s.empty() || n < 1) return {};
  if (delim.empty()) return n == 1 ? std::string(s) : std::string();
  std::size_t start = 0;
  // Field n starts after n - 1 delimiters. For "a,b,c" and n = 2, one step moves `start` to 2, and
  // the next comma at 3 closes the field "b". Running out of delimiters gives an empty string, the
  // same result as for a field that is present but empty.
  for (std::int64_t k = 1; k < n; ++k) {
    const std::size_t pos = s.find(delim, start);
    if (pos == std::string_view::npos) return {};
    start = pos + delim.size();
  }
  // After a trailing delimiter `start` equals s.size(); find then returns npos and substr gives an
  // empty last field.
  const std::size_t end = s.find(delim, start);
  return std::string(s.substr(start, end == std::string_view::npos
                                         ? std::string_view::npos
                                         : end - start));
}

std::string TokenAbslSplit(std::string_view s, std::string_view delim,
                           std::int64_t n) {
  if (s.empty() || n < 1) return {};
  if (delim.empty()) return n == 1 ? std::string(s) : std::string();
  std::int64_t k = 0;
  // The two splitters give different range types, so the loop is written once for each; the fields
  // are the same.
  if (delim.size() == 1) {
    for (absl::string_view piece : absl::StrSplit(A(s), delim[0])) {
      if (++k == n) return ToString(piece);
    }
  } else {
    for (absl::string_view piece :
         absl::StrSplit(A(s), absl::ByString(A(delim)))) {
      if (++k == n) return ToString(piece);
    }
  }
  return {};
}

std::string TokenBoostSplitIterator(std::string_view s, std::string_view delim,
                                    std::int64_t n) {
  if (s.empty() || n < 1) return {};
  if (delim.empty()) return n == 1 ? std::string(s) : std::string();
  using Iterator = boost::algorithm::split_iterator<std::string_view::iterator>;
  std::int64_t k = 0;
  for (Iterator it = boost::algorithm::make_split_iterator(
           s, boost::algorithm::first_finder(delim));
       it != Iterator(); ++it) {
    // The iterator yields a range of positions in `s`, which is copied into a string only for the
    // field asked for.
    if (++k == n) return boost::copy_range<std::string>(*it);
  }
  return {};
}

std::int64_t PositionSumFind(std::string_view s, std::string_view sub) {
  std::int64_t sum = 0;
  // For "," in "a,b,c" the offsets 1 and 3 add 2 and 4, giving 6.
  EachFind(s, sub, [&sum](std::size_t pos) { sum += Pos1(pos); });
  return sum;
}

std::int64_t PositionSumMemmem(std::string_view s, std::string_view sub) {
  std::int64_t sum = 0;
  EachMemmem(s, sub, [&sum](std::size_t pos) { sum += Pos1(pos); });
  return sum;
}

std::int64_t TokenStatsFind(std::string_view s, std::string_view delim) {
  // EachFind is a template and cannot be passed by name alone, so a generic lambda wraps it. Its
  // arguments are copied, but the visitor from TallyFields captures by reference, so the copies
  // still update the one tally.
  return TallyFields(s, delim, [](auto... args) { EachFind(args...); });
}

std::int64_t TokenStatsAbslSplit(std::string_view s, std::string_view delim) {
  FieldTally tally;
  // The early returns follow TallyFields: no field for an empty `s`, and one field covering all of
  // `s` for an empty `delim`. The digests are comparable only while both agree on this.
  if (s.empty()) return tally.Digest();
  if (delim.empty()) {
    tally.Add(0, s.size());
    return tally.Digest();
  }
  const auto add = [&](absl::string_view field) {
    // Fields are views into `s`, so the pointer difference is the offset. "a,bc" gives 2 fields, 3
    // bytes and starts 1 + 3 = 4.
    tally.Add(static_cast<std::size_t>(field.data() - s.data()), field.size());
  };
  // A one-byte delimiter goes to Abseil's char splitter, the form a user
  // writes for it.
  if (delim.size() == 1) {
    for (const absl::string_view field : absl::StrSplit(A(s), delim[0])) {
      add(field);
    }
  } else {
    for (const absl::string_view field :
         absl::StrSplit(A(s), absl::ByString(A(delim)))) {
      add(field);
    }
  }
  return tally.Digest();
}

// Written as a select rather than a conditional store, so that the
// compiler vectorises it.
std::string UpperLoop(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

std::string LowerLoop(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    // Only 'A' to 'Z' change, whatever the locale; other bytes, including those above 127, are
    // written back as they were.
    c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

std::string UpperAbsl(std::string_view s) {
  return absl::AsciiStrToUpper(A(s));
}

std::string LowerAbsl(std::string_view s) {
  return absl::AsciiStrToLower(A(s));
}

std::string UpperBoost(const std::string& s) {
  // Boost converts through the global std::locale by default, so this equals the ASCII versions
  // only while that locale treats the bytes the same way, as the classic "C" locale does.
  return boost::algorithm::to_upper_copy(s);
}

std::string LowerBoost(const std::string& s) {
  return boost::algorithm::to_lower_copy(s);
}

bool AllowedFindFirstNotOf(std::string_view s, std::string_view allowed) {
  // npos means no byte outside `allowed` was found, so an empty `s` passes. With an empty
  // `allowed`, any non-empty `s` fails at offset 0.
  return s.find_first_not_of(allowed) == std::string_view::npos;
}

bool AllowedTable(std::string_view s, std::string_view allowed) {
  std::array<bool, 256> table{};
  // char may be signed, so a byte such as 0xE9 could be a negative index; the cast maps it to 233.
  // The lookup below needs the same cast.
  for (const char c : allowed) table[static_cast<unsigned char>(c)] = true;
  return std::all_of(s.begin(), s.end(), [&table](char c) {
    return table[static_cast<unsigned char>(c)];
  });
}

bool AllowedBoost(std::string_view s, std::string_view allowed) {
  return boost::algorithm::all(s, boost::algorithm::is_any_of(allowed));
}

std::int64_t IntsFromChars(const std::vector<std::string_view>& texts,
                           std::int32_t lo, std::int32_t hi) {
  std::uint64_t digest = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string_view t = texts[i];
    std::int32_t value = 0;
    const auto [end, ec] =
        std::from_chars(t.data(), t.data() + t.size(), value);
    // All three checks are needed. `ec` rejects texts without a leading number and values outside
    // 32 bits, while `end` rejects leftovers: "12x" parses as 12 but stops before the 'x'.
    if (ec == std::errc() && end == t.data() + t.size() && value >= lo &&
        value <= hi) {
      // The index goes in with the value, so accepting the right number at the wrong place changes
      // the digest. Rejected texts leave the digest as it is but still use up an index.
      digest = MixInt(digest, i, value);
    }
  }
  return static_cast<std::int64_t>(digest);
}

std::int64_t IntsAbslSimpleAtoi(const std::vector<std::string_view>& texts,
                                std::int32_t lo, std::int32_t hi) {
  std::uint64_t digest = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::int32_t value = 0;
    // SimpleAtoi must succeed before `value` is looked at. Unlike from_chars it also takes
    // surrounding spaces and a leading '+', so the digests match only on texts without them.
    if (absl::SimpleAtoi(A(texts[i]), &value) && value >= lo && value <= hi) {
      digest = MixInt(digest, i, value);
    }
  }
  return static_cast<std::int64_t>(digest);
}

std::string TrimLeftFindFirstNotOf(std::string_view s, char c) {
  const std::size_t pos = s.find_first_not_of(c);
  // When `s` is empty or holds nothing but `c`, `pos` is npos, and substr(npos) would throw.
  return pos == std::string_view::npos ? std::string()
                                       : std::string(s.substr(pos));
}

std::string TrimRightFindLastNotOf(std::string_view s, char c) {
  const std::size_t pos = s.find_last_not_of(c);
  // `pos` is the last byte to keep, so the length is one more: "ab  " trimmed of spaces has pos 1
  // and keeps 2 bytes.
  return pos == std::string_view::npos ? std::string()
                                       : std::string(s.substr(0, pos + 1));
}

std::string TrimLeftBoost(const std::string& s, char c) {
  return boost::algorithm::trim_left_copy_if(
      s, boost::algorithm::is_any_of(std::string_view(&c, 1)));
}

std::string TrimRightBoost(const std::string& s, char c) {
  return boost::algorithm::trim_right_copy_if(
      s, boost::algorithm::is_any_of(std::string_view(&c, 1)));
}

std::string TrimLeftStartsWith(std::string_view s, std::string_view sub) {
  // Every string starts with the empty string, so an empty `sub` would loop forever without moving
  // `pos`.
  if (sub.empty()) return std::string(s);
  // `pos` grows only past a match, so it stays within `s`. Only whole copies go: "aaaaa" trimmed
  // of "aa" stops at 4 and leaves "a".
  std::size_t pos = 0;
  while (s.substr(pos).starts_with(sub)) pos += sub.size();
  return std::string(s.substr(pos));
}

std::string TrimRightEndsWith(std::string_view s, std::string_view sub) {
  if (sub.empty()) return std::string(s);
  // `end` shrinks by a whole `sub` only after a match of that length, so it cannot drop below 0.
  std::size_t end = s.size();
  while (s.substr(0, end).ends_with(sub)) end -= sub.size();
  return std::string(s.substr(0, end));
}

std::string TrimLeftAbslConsume(std::string_view s, std::string_view sub) {
  if (sub.empty()) return std::string(s);
  absl::string_view rest = A(s);
  // ConsumePrefix shortens `rest` itself and returns false once the prefix is gone, so the loop
  // needs no body. An empty prefix would succeed forever, hence the test above.
  while (absl::ConsumePrefix(&rest, A(sub))) {
  }
  return ToString(rest);
}

std::string TrimRightAbslConsume(std::string_view s, std::string_view sub) {
  if (sub.empty()) return std::string(s);
  absl::string_view rest = A(s);
  while (absl::ConsumeSuffix(&rest, A(sub))) {
  }
  return ToString(rest);
}

std::string RepeatThenAppend(std::string_view unit, std::int64_t copies,
                             std::string_view s) {
  std::string out;
  // This also keeps a negative `copies` from becoming a huge unsigned count in the cast below.
  if (copies < 1 || unit.empty()) return std::string(s);
  const auto n = static_cast<std::size_t>(copies);
  out.reserve(unit.size() * n + s.size());
  // A one-byte unit is written as a single fill instead of one append per copy.
  if (unit.size() == 1) {
    out.append(n, unit[0]);
  } else {
    for (std::size_t i = 0; i < n; ++i) out.append(unit);
  }
  out.append(s);
  return out;
}

std::string InsertMidAppend(std::string_view s, std::string_view unit,
                            std::int64_t copies, std::int64_t before) {
  // The clamp has to come before the cast, since a negative count would turn into a huge one.
  const auto n = static_cast<std::size_t>(std::max<std::int64_t>(copies, 0));
  // `before` is the number of bytes of `s` that stay in front of the copies: 2 in "abcd" inserts
  // after "ab". It must lie in 0..s.size(), otherwise substr throws.
  const auto at = static_cast<std::size_t>(before);
  std::string out;
  out.reserve(s.size() + unit.size() * n);
  out.append(s.substr(0, at));
  if (unit.size() == 1) {
    out.append(n, unit[0]);
  } else {
    for (std::size_t i = 0; i < n; ++i) out.append(unit);
  }
  out.append(s.substr(at));
  return out;
}

std::string InsertMidStringInsert(std::string_view s, char c,
                                  std::int64_t copies, std::int64_t before) {
  std::string out(s);
  // The string is first copied whole, then its tail is moved to make room for all copies at once.
  // insert throws when `before` is past the end.
  out.insert(static_cast<std::size_t>(before),
             static_cast<std::size_t>(std::max<std::int64_t>(copies, 0)), c);
  return out;
}

std::int64_t NthMemrchr(std::string_view s, char c, std::int64_t n) {
  std::size_t end = s.size();
  for (std::int64_t k = 1; k <= n; ++k) {
    // Only the first `end` bytes are searched, and each hit becomes the new `end`, so it is not
    // found again. For '.' in "a.b.c" with n = 2, the hits are at 3 and then 1, which gives 2.
    const void* hit = memrchr(s.data(), c, end);
    if (hit == nullptr) return 0;
    end = static_cast<std::size_t>(static_cast<const char*>(hit) - s.data());
    if (k == n) return static_cast<std::int64_t>(end) + 1;
  }
  // This is reached only when n < 1, as the loop otherwise returns from inside.
  return 0;
}

}  // namespace stringlib_bench::peers
