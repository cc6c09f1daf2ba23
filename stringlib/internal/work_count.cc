// SPDX-License-Identifier: MIT
// The work tally of the scanning engine (see work_count.h).

#include "stringlib/internal/work_count.h"

namespace stringlib::internal {

WorkTally& WorkTallyOfThisThread() {
  static thread_local WorkTally tally;
  return tally;
}

bool WorkIsCounted() { return kCountWork; }

WorkTally CurrentWork() { return WorkTallyOfThisThread(); }

void ResetWork() { WorkTallyOfThisThread() = WorkTally{}; }

}  // namespace stringlib::internal
