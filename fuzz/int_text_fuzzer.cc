// SPDX-License-Identifier: MIT
// libFuzzer target for integer text: the whole input is the text. It is
// converted by TextToInt in the library and in the reference model (Code
// zero or not, and the value), then checked with ValidIntStr against
// ranges around its value and the 32-bit limits, with Value starting at a
// sentinel (written on true, untouched on false). Aborts with the call on
// any disagreement. fuzz/int_text.dict holds the tokens that matter.
//
// Run: scripts/fuzz.sh [seconds per target], or after that has built it:
//   build/fuzz/fuzz/stringlib_fuzz_int_text -dict=fuzz/int_text.dict \
//       -max_total_time=60 build/fuzz/work/int_text fuzz/corpus/int_text

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"
#include "fuzz_args.h"
#include "model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using stringlib_fuzz::Clamp32;
  using stringlib_fuzz::Expect;
  using stringlib_fuzz::kMax;
  using stringlib_fuzz::kMin;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Expect(stringlib_check::CheckTextToInt(text));

  std::int32_t value = 0;
  std::int32_t code = 0;
  stringlib_model::TextToInt(text, value, code);
  const std::int64_t v = code == 0 ? value : 100;
  const std::int32_t bounds[] = {kMin, Clamp32(v - 1), Clamp32(v),
                                 Clamp32(v + 1), kMax};
  for (std::int32_t lo : bounds) {
    for (std::int32_t hi : bounds) {
      Expect(stringlib_check::CheckValidIntStr(text, lo, hi, -77));
    }
  }
  return 0;
}
