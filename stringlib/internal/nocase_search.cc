// SPDX-License-Identifier: MIT
// Searches that ignore ASCII case (see nocase_search.h).

#include "stringlib/internal/nocase_search.h"

#include <cstddef>
#include <string_view>

#include "stringlib/internal/kernels.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/internal/work_count.h"

namespace stringlib::internal {

// Hands out the matches of a needle in batches, with one cursor, pos_, that each Next call picks
// up where the last one left it. A one-byte needle goes to the byte-set scans. A longer one starts
// in the kernel table's filter and moves to Two-Way once budget_ is exhausted, carrying on from
// the same cursor. Counting and skipping are built on Next, so they use up the scan too.
NoCaseScanner::NoCaseScanner(std::string_view hay, std::string_view needle,
                             bool backward)
    : hay_(reinterpret_cast<const unsigned char*>(hay.data())),
      n_(hay.size()),
      needle_(reinterpret_cast<const unsigned char*>(needle.data())),
      m_(needle.size()),
      backward_(backward) {
  if (m_ == 1) {
    // A letter stands for itself and its other case.
    const unsigned char b = needle_[0];
    const char both[2] = {static_cast<char>(b), static_cast<char>(b ^ 0x20)};
    // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61). Below 'a' the difference wraps to a large
    // unsigned value: '1' gives -48, so its set holds that byte alone.
    const bool letter = static_cast<unsigned>((b | 0x20) - 'a') < 26u;
    byte_ = MakeCharSet(std::string_view(both, letter ? 2 : 1));
  }
}

std::size_t NoCaseScanner::Next(std::size_t* out, std::size_t cap) {
  if (m_ == 0 || m_ > n_) return 0;
  if (m_ == 1) {
    const char* const p = reinterpret_cast<const char*>(hay_);
    std::size_t got = 0;
    while (got < cap && pos_ < n_) {
      const std::size_t left = n_ - pos_;
      const std::size_t at = backward_ ? NthInSetBack(p, left, byte_, 1)
                                       : NthInSet(p + pos_, left, byte_, 1);
      if (at == kNone) {
        pos_ = n_;
        break;
      }
      out[got++] = backward_ ? at : pos_ + at;
      // Backward, pos_ counts from the end: with n_ = 5 and a match at 3 it becomes 2, and the
      // next scan covers offsets 0 to 2.
      pos_ = backward_ ? n_ - at : pos_ + at + 1;
    }
    return got;
  }
  std::size_t got = 0;
  if (!budget_.exhausted) {
    const NoCaseBudget before = budget_;
    const KernelTable& k = Kernels();
    got = backward_ ? k.nocase_backward(hay_, n_, needle_, m_, &pos_, out, cap,
                                        &budget_)
                    : k.nocase_forward(hay_, n_, needle_, m_, &pos_, out, cap,
                                       &budget_);
    ChargeBytes(budget_.scanned - before.scanned + budget_.wasted -
                before.wasted + got * m_);
    // A full batch returns even if the budget has just run out; the next call then skips the
    // filter.
    if (got == cap || !budget_.exhausted) return got;
  }
  if (!planned_) {
    plan_ = FactorizeNeedle(needle_, m_, backward_, true);
    planned_ = true;
  }
  const std::size_t more = TwoWayFind(hay_, n_, needle_, m_, plan_, backward_,
                                      &pos_, out + got, cap - got, false, true);
  if (backward_) {
    // Two-Way's backward results are scan coordinates: with n_ = 10 and m_ = 3, start 0 is offset
    // 7. The filter's entries before got stay as they are.
    for (std::size_t i = got; i < got + more; ++i) out[i] = n_ - m_ - out[i];
  }
  return got + more;
}

std::size_t NoCaseScanner::CountRest() {
  std::size_t batch[64];
  std::size_t total = 0;
  std::size_t got = 0;
  // After an exact multiple of 64 matches, one more call returns 0 and ends the loop.
  do {
    got = Next(batch, 64);
    total += got;
  } while (got == 64);
  return total;
}

std::size_t NoCaseScanner::Nth(std::size_t n) {
  std::size_t batch[64];
  while (n > 0) {
    const std::size_t want = n < 64 ? n : 64;
    const std::size_t got = Next(batch, want);
    if (got < want) return kNone;
    n -= got;
    // For n = 100 the batches are 64 and 36, and the answer is batch[35].
    if (n == 0) return batch[got - 1];
  }
  return kNone;
}

bool EqualNoCase(const char* a, const char* b, std::size_t n) {
  ChargeBytes(n);
  return Kernels().equal_nocase(reinterpret_cast<const unsigned char*>(a),
                                reinterpret_cast<const unsigned char*>(b), n);
}

}  // namespace stringlib::internal
