// Replacement: ReplaceAllStr, ReplaceStr, and the shared replacement code
// that the removal routines StripAllStr and StripStr use as well.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stringlib/internal.h"
#include "stringlib/search_engine.h"
#include "stringlib/stringlib.h"

namespace stringlib {
namespace internal {
namespace {

constexpr std::size_t kBatch = 256;
// Occurrences remembered from the counting pass, so that the building pass
// need not search again for them: 131072 offsets of 4 bytes, 512 KiB at
// most. Past that, the building pass resumes the search where they end.
constexpr std::size_t kKept = std::size_t{1} << 17;

// Same-length replacement: copy `s` whole, then overwrite each occurrence.
std::string ReplaceSameLength(std::string_view s, std::string_view sub,
                              std::string_view with) {
  return MakeString(s.size(), [&](char* out) {
    std::memcpy(out, s.data(), s.size());
    Scanner scan(s, sub, Scanner::Direction::kForward);
    std::size_t batch[kBatch];
    std::size_t got = 0;
    do {
      got = scan.Next(batch, kBatch);
      for (std::size_t i = 0; i < got; ++i) {
        std::memcpy(out + batch[i], with.data(), with.size());
      }
    } while (got == kBatch);
  });
}

}  // namespace

std::string ReplaceAll(std::string_view s, std::string_view sub,
                       std::string_view with, const char* routine) {
  ArgLen(s, routine);
  ArgLen(sub, routine);
  ArgLen(with, routine);
  if (sub.empty() || sub.size() > s.size()) return std::string(s);
  if (with.size() == sub.size()) return ReplaceSameLength(s, sub, with);

  // Counting pass, keeping the first occurrences.
  std::vector<std::uint32_t> kept;
  std::size_t total = 0;
  {
    Scanner scan(s, sub, Scanner::Direction::kForward);
    std::size_t batch[kBatch];
    std::size_t got = 0;
    do {
      got = scan.Next(batch, kBatch);
      total += got;
      for (std::size_t i = 0; i < got && kept.size() < kKept; ++i) {
        kept.push_back(static_cast<std::uint32_t>(batch[i]));
      }
    } while (got == kBatch);
  }
  if (total == 0) return std::string(s);

  const std::uint64_t size =
      s.size() - total * sub.size() + std::uint64_t{total} * with.size();
  return MakeString(ResultLen(size, routine), [&](char* out) {
    std::size_t from = 0;  // the first byte of `s` not yet copied
    const auto emit = [&](std::size_t at) {
      out = Put(out, Piece(s, from, at - from));
      out = Put(out, with);
      from = at + sub.size();
    };
    for (const std::uint32_t at : kept) emit(at);
    if (total > kept.size()) {
      Scanner scan(s, sub, Scanner::Direction::kForward);
      scan.SkipTo(from);
      std::size_t batch[kBatch];
      std::size_t got = 0;
      do {
        got = scan.Next(batch, kBatch);
        for (std::size_t i = 0; i < got; ++i) emit(batch[i]);
      } while (got == kBatch);
    }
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
