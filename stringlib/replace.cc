// Replacement: ReplaceAllStr, ReplaceStr, and the shared replacement code
// that the removal routines StripAllStr and StripStr use as well.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "stringlib/internal.h"
#include "stringlib/search_engine.h"
#include "stringlib/stringlib.h"

namespace stringlib {
namespace internal {
namespace {

constexpr std::size_t kBatch = 256;

// Calls emit(offset) for every occurrence of `sub` in `s`, from the left.
template <class Emit>
void ForEachOccurrence(std::string_view s, std::string_view sub, Emit emit) {
  Scanner scan(s, sub, Scanner::Direction::kForward);
  std::size_t batch[kBatch];
  std::size_t got = 0;
  do {
    got = scan.Next(batch, kBatch);
    for (std::size_t i = 0; i < got; ++i) emit(batch[i]);
  } while (got == kBatch);
}

}  // namespace

std::string ReplaceAll(std::string_view s, std::string_view sub,
                       std::string_view with, const char* routine) {
  ArgLen(s, routine);
  ArgLen(sub, routine);
  ArgLen(with, routine);
  if (sub.empty() || sub.size() > s.size()) return std::string(s);

  if (with.size() == sub.size()) {
    // Same length: copy `s` whole, then overwrite each occurrence.
    return MakeString(s.size(), [&](char* out) {
      std::memcpy(out, s.data(), s.size());
      ForEachOccurrence(s, sub, [&](std::size_t at) { Put(out + at, with); });
    });
  }

  // Counting is a fast pass of its own; it fixes the result's size, so the
  // result is allocated once and written in a second pass.
  const std::size_t total = CountOccurrences(s, sub);
  if (total == 0) return std::string(s);
  const std::uint64_t size =
      s.size() - total * sub.size() + std::uint64_t{total} * with.size();
  return MakeString(ResultLen(size, routine), [&](char* out) {
    std::size_t from = 0;  // the first byte of `s` not yet copied
    ForEachOccurrence(s, sub, [&](std::size_t at) {
      out = Put(out, Piece(s, from, at - from));
      out = Put(out, with);
      from = at + sub.size();
    });
    Put(out, Piece(s, from, s.size() - from));
  });
}

std::string ReplaceNth(std::string_view s, std::string_view sub,
                       std::string_view with, std::int32_t n,
                       const char* routine) {
  ArgLen(s, routine);
  ArgLen(sub, routine);
  ArgLen(with, routine);
  if (n < 1) return std::string(s);
  const std::size_t at = NthOccurrence(s, sub, static_cast<std::size_t>(n));
  if (at == kNone) return std::string(s);
  const std::uint64_t size = std::uint64_t{s.size()} - sub.size() + with.size();
  return MakeString(ResultLen(size, routine), [&](char* out) {
    out = Put(out, Piece(s, 0, at));
    out = Put(out, with);
    const std::size_t rest = at + sub.size();
    Put(out, Piece(s, rest, s.size() - rest));
  });
}

}  // namespace internal

std::string ReplaceAllStr(std::string_view S, std::string_view Sub,
                          std::string_view NewSub) {
  return internal::ReplaceAll(S, Sub, NewSub, "ReplaceAllStr");
}

std::string ReplaceStr(std::string_view S, std::string_view Sub,
                       std::string_view NewSub, std::int32_t N) {
  return internal::ReplaceNth(S, Sub, NewSub, N, "ReplaceStr");
}

}  // namespace stringlib
