// SPDX-License-Identifier: MIT
// Work accounting of the scanning engine, for tests that hold its linear
// bound without timing anything.
//
// Built with STRINGLIB_COUNT_WORK (the library builds that the tests link),
// every scan adds to a per-thread tally the bytes it touches: starts the
// vector filter crosses, needle bytes it verifies (a whole needle's length
// per verification, whether it fails early or not), bytes compared by
// Two-Way, by the run detection and by the one-byte and run kernels. The
// tally is an upper bound of the comparisons made, never an estimate from
// timings. It also counts how often a scan handed over to Two-Way. Without
// STRINGLIB_COUNT_WORK the charges compile to nothing and the tally stays 0.

#ifndef STRINGLIB_INTERNAL_WORK_COUNT_H_
#define STRINGLIB_INTERNAL_WORK_COUNT_H_

#include <cstdint>

namespace stringlib::internal {

#if defined(STRINGLIB_COUNT_WORK) && STRINGLIB_COUNT_WORK
inline constexpr bool kCountWork = true;
#else
inline constexpr bool kCountWork = false;
#endif

struct WorkTally {
  // Bytes touched by the engine's scans (see above).
  std::uint64_t bytes = 0;
  // Scans that gave up the vector filter for Two-Way.
  std::uint64_t fallbacks = 0;
  // Times the filter chose new bytes to look for after too many false
  // candidates.
  std::uint64_t rekeys = 0;
};

// True when the library was built with the tally (the value of kCountWork
// inside the library; a caller's own kCountWork may differ).
[[nodiscard]] bool WorkIsCounted();

// This thread's tally since the last ResetWork().
[[nodiscard]] WorkTally CurrentWork();
void ResetWork();

// The tally itself; use the Charge functions below.
WorkTally& WorkTallyOfThisThread();

inline void ChargeBytes(std::uint64_t n) {
  if constexpr (kCountWork) WorkTallyOfThisThread().bytes += n;
}
inline void ChargeFallback() {
  if constexpr (kCountWork) ++WorkTallyOfThisThread().fallbacks;
}
inline void ChargeRekey() {
  if constexpr (kCountWork) ++WorkTallyOfThisThread().rekeys;
}

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_WORK_COUNT_H_
