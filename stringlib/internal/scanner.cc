// SPDX-License-Identifier: MIT
// The Scanner: the vector filter kernels with the hand-over to Two-Way,
// and the occurrence queries built on it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "stringlib/internal/byte_stats.h"
#include "stringlib/internal/kernels.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/internal/two_way.h"
#include "stringlib/internal/work_count.h"

namespace stringlib::internal {

Scanner::Scanner(std::string_view hay, std::string_view needle, Direction dir)
    : hay_(reinterpret_cast<const unsigned char*>(hay.data())),
      n_(hay.size()),
      needle_(reinterpret_cast<const unsigned char*>(needle.data())),
      m_(needle.size()),
      dir_(dir) {
  // A needle longer than the haystack (or empty) occurs nowhere.
  if (m_ == 0 || m_ > n_) {
    cursor_ = kNone;
    return;
  }
  rare_at_ = Commonness(needle_[m_ - 1]) < Commonness(needle_[0]) ? m_ - 1 : 0;
  // A short needle without a border: no proper prefix equals a suffix.
  overlap_free_ = m_ <= kExactMax;
  for (std::size_t d = 1; d < m_ && overlap_free_; ++d) {
    overlap_free_ = std::memcmp(needle_, needle_ + d, m_ - d) != 0;
  }
  ChargeBytes(m_ <= kExactMax ? m_ * m_ : 2);
}

void Scanner::SkipTo(std::size_t from) {
  if (cursor_ != kNone) cursor_ = std::max(cursor_, from);
}

void Scanner::PrepareTwoWay() {
  ChargeFallback();
  plan_ = FactorizeNeedle(needle_, m_, dir_ == Direction::kBackward);
  two_way_ = true;
}

std::size_t Scanner::TwoWayNext(std::size_t* out, std::size_t cap) {
  std::size_t found = 0;
  if (dir_ == Direction::kForward) {
    found = TwoWayFind(hay_, n_, needle_, m_, plan_, false, &cursor_, out, cap,
                       last_only_);
  } else {
    // Scan coordinates of the reversed text: start s there is start
    // n - m - s here, and the cursor already counts that way.
    found = TwoWayFind(hay_, n_, needle_, m_, plan_, true, &cursor_, out, cap,
                       last_only_);
    if (out != nullptr && found > 0) {
      const std::size_t written = last_only_ ? 1 : found;
      for (std::size_t i = 0; i < written; ++i) out[i] = n_ - m_ - out[i];
    }
  }
  return found;
}

std::size_t Scanner::Next(std::size_t* out, std::size_t cap) {
  if (out == nullptr) cap = kNone;
  if (cursor_ == kNone || cursor_ > n_ - m_) return 0;
  if (!two_way_ && budget_.exhausted) PrepareTwoWay();
  if (two_way_) return TwoWayNext(out, cap);
  const FilterJob job{hay_,          n_,         needle_, m_,
                      overlap_free_, last_only_, rare_at_};
  const KernelTable& k = Kernels();
  const std::uint64_t work_before =
      budget_.scanned + budget_.wasted + budget_.verified;
  const std::size_t found =
      dir_ == Direction::kForward
          ? k.filter_forward(job, &cursor_, out, cap, &budget_)
          : k.filter_backward(job, &cursor_, out, cap, &budget_);
  ChargeBytes(budget_.scanned + budget_.wasted + budget_.verified -
              work_before);
  if (!budget_.exhausted || found == cap) return found;
  PrepareTwoWay();
  if (cursor_ > n_ - m_) return found;
  return found + TwoWayNext(out == nullptr || last_only_ ? out : out + found,
                            cap - found);
}

std::size_t Scanner::Nth(std::size_t n) {
  std::size_t at = kNone;
  last_only_ = true;
  const std::size_t got = Next(&at, n);
  last_only_ = false;
  return got == n ? at : kNone;
}

// ---------------------------------------------------------------------------
// Occurrence queries
// ---------------------------------------------------------------------------

std::size_t NthOccurrence(std::string_view s, std::string_view sub,
                          std::size_t n, std::size_t* following) {
  if (following != nullptr) *following = kNone;
  if (sub.empty() || sub.size() > s.size() || n == 0) return kNone;
  if (sub.size() == 1) {
    const std::size_t at = NthByte(s.data(), s.size(), sub[0], n);
    if (at != kNone && following != nullptr) {
      const void* next =
          std::memchr(s.data() + at + 1, sub[0], s.size() - at - 1);
      if (next != nullptr) {
        *following =
            static_cast<std::size_t>(static_cast<const char*>(next) - s.data());
      }
    }
    return at;
  }
  Scanner scan(s, sub, Scanner::Direction::kForward);
  const std::size_t at = scan.Nth(n);
  if (at != kNone && following != nullptr) *following = scan.NextOne();
  return at;
}

std::size_t NthOccurrenceBack(std::string_view s, std::string_view sub,
                              std::size_t n) {
  if (sub.empty() || sub.size() > s.size() || n == 0) return kNone;
  if (sub.size() == 1) return NthByteBack(s.data(), s.size(), sub[0], n);
  Scanner scan(s, sub, Scanner::Direction::kBackward);
  return scan.Nth(n);
}

std::size_t CountOccurrences(std::string_view s, std::string_view sub) {
  if (sub.empty() || sub.size() > s.size()) return 0;
  if (sub.size() == 1) return CountByte(s.data(), s.size(), sub[0]);
  Scanner scan(s, sub, Scanner::Direction::kForward);
  return scan.CountRest();
}

}  // namespace stringlib::internal
