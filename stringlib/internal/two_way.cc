// SPDX-License-Identifier: MIT
// Two-Way string matching, forwards and backwards (see two_way.h).

#include "stringlib/internal/two_way.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "stringlib/internal/offsets.h"
#include "stringlib/internal/work_count.h"

namespace stringlib::internal {
namespace {

// A byte sequence read forwards, or backwards from its last byte; with
// kFold, each byte as FoldCase gives it.
template <bool kBackward, bool kFold = false>
struct Seq {
  const unsigned char* p;
  std::ptrdiff_t n;
  unsigned char operator[](std::ptrdiff_t i) const {
    const unsigned char b = kBackward ? p[n - 1 - i] : p[i];
    return kFold ? FoldCase(b) : b;
  }
};

// Start (minus one) and period of the maximal suffix of x[0, m) under the
// byte order, or under the reversed order when `reversed`.
template <class S>
std::ptrdiff_t MaximalSuffix(const S& x, std::ptrdiff_t m, bool reversed,
                             std::ptrdiff_t* period) {
  std::ptrdiff_t ms = -1;
  std::ptrdiff_t j = 0;
  std::ptrdiff_t k = 1;
  std::ptrdiff_t p = 1;
  std::uint64_t steps = 0;
  while (j + k < m) {
    ++steps;
    const unsigned char a = x[j + k];
    const unsigned char b = x[ms + k];
    if (reversed ? a > b : a < b) {
      j += k;
      k = 1;
      p = j - ms;
    } else if (a == b) {
      if (k != p) {
        ++k;
      } else {
        j += p;
        k = 1;
      }
    } else {
      ms = j;
      j = ms + 1;
      k = 1;
      p = 1;
    }
  }
  ChargeBytes(2 * steps);
  *period = p;
  return ms;
}

template <bool kBackward, bool kFold>
void Factorize(const unsigned char* needle, std::size_t m, std::ptrdiff_t* ell,
               std::ptrdiff_t* period, bool* periodic) {
  const Seq<kBackward, kFold> x{needle, static_cast<std::ptrdiff_t>(m)};
  const auto len = static_cast<std::ptrdiff_t>(m);
  std::ptrdiff_t p1 = 0;
  std::ptrdiff_t p2 = 0;
  const std::ptrdiff_t s1 = MaximalSuffix(x, len, false, &p1);
  const std::ptrdiff_t s2 = MaximalSuffix(x, len, true, &p2);
  *ell = s1 > s2 ? s1 : s2;
  const std::ptrdiff_t per = s1 > s2 ? p1 : p2;
  // Periodic when x[0, ell] reappears at x[per, per + ell].
  bool same = true;
  std::ptrdiff_t i = 0;
  for (; i <= *ell && same; ++i) same = x[i] == x[i + per];
  ChargeBytes(static_cast<std::uint64_t>(i));
  *periodic = same;
  *period = same ? per : std::max(*ell + 1, len - *ell - 1) + 1;
}

// Finds non-overlapping occurrences from start j (in scan coordinates),
// writing their scan-coordinate starts to out; returns how many and leaves
// *pos at the next start to try.
template <bool kBackward, bool kFold>
std::size_t TwoWayScan(const unsigned char* hay, std::size_t n,
                       const unsigned char* needle, std::size_t m,
                       std::ptrdiff_t ell, std::ptrdiff_t per, bool periodic,
                       std::size_t* pos, std::size_t* out, std::size_t cap,
                       bool last_only) {
  const Seq<kBackward, kFold> x{needle, static_cast<std::ptrdiff_t>(m)};
  const Seq<kBackward, kFold> y{hay, static_cast<std::ptrdiff_t>(n)};
  const auto len = static_cast<std::ptrdiff_t>(m);
  const auto last = static_cast<std::ptrdiff_t>(n - m);
  auto j = static_cast<std::ptrdiff_t>(*pos);
  std::size_t found = 0;
  if (out == nullptr) cap = kNone;
  std::ptrdiff_t memory = -1;
  // Bytes compared, for the work tally: one more per loop than matched.
  std::ptrdiff_t compared = 0;
  while (j <= last && found < cap) {
    std::ptrdiff_t i = std::max(ell, memory) + 1;
    const std::ptrdiff_t right_from = i;
    while (i < len && x[i] == y[i + j]) ++i;
    compared += i - right_from + 1;
    if (i < len) {
      j += i - ell;
      memory = -1;
      continue;
    }
    i = ell;
    while (i > memory && x[i] == y[i + j]) --i;
    compared += ell - i + 1;
    if (i <= memory) {
      if (out != nullptr)
        out[last_only ? 0 : found] = static_cast<std::size_t>(j);
      ++found;
      j += len;
      memory = -1;
    } else if (periodic) {
      j += per;
      memory = len - per - 1;
    } else {
      j += per;
    }
  }
  ChargeBytes(static_cast<std::uint64_t>(compared));
  *pos = static_cast<std::size_t>(j);
  return found;
}

}  // namespace

TwoWayPlan FactorizeNeedle(const unsigned char* needle, std::size_t m,
                           bool backward, bool fold) {
  TwoWayPlan plan;
  auto* const ell = &plan.ell;
  auto* const period = &plan.period;
  auto* const periodic = &plan.periodic;
  if (fold) {
    backward ? Factorize<true, true>(needle, m, ell, period, periodic)
             : Factorize<false, true>(needle, m, ell, period, periodic);
  } else {
    backward ? Factorize<true, false>(needle, m, ell, period, periodic)
             : Factorize<false, false>(needle, m, ell, period, periodic);
  }
  return plan;
}

std::size_t TwoWayFind(const unsigned char* hay, std::size_t n,
                       const unsigned char* needle, std::size_t m,
                       const TwoWayPlan& plan, bool backward, std::size_t* pos,
                       std::size_t* out, std::size_t cap, bool last_only,
                       bool fold) {
  const auto scan = [&](auto* kernel) {
    return kernel(hay, n, needle, m, plan.ell, plan.period, plan.periodic, pos,
                  out, cap, last_only);
  };
  if (fold) {
    return backward ? scan(TwoWayScan<true, true>)
                    : scan(TwoWayScan<false, true>);
  }
  return backward ? scan(TwoWayScan<true, false>)
                  : scan(TwoWayScan<false, false>);
}

}  // namespace stringlib::internal
