// SPDX-License-Identifier: MIT
// libFuzzer target: decodes one routine of stringlib and its arguments from
// the input, runs it through the library and the reference model, and
// aborts with the call (as pasteable GoogleTest code) when they disagree.
// Built with AddressSanitizer and UndefinedBehaviorSanitizer, so a read
// outside an argument or an overflow stops the run too; every string
// argument is handed to the library in a heap block of exactly its size.
//
// Run: scripts/fuzz.sh [seconds per target], or after that has built it:
//   build/fuzz/fuzz/stringlib_fuzz_routines -max_total_time=60 \
//       build/fuzz/work/routines fuzz/corpus/routines
//
// Input layout (FuzzedDataProvider): the last byte picks the routine,
// integers come from the end, strings from the front.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check.h"
#include "forms_check.h"
#include "fuzz_args.h"
#include "stringlib/stringlib.h"

namespace {

using stringlib_fuzz::Clamp32;
using stringlib_fuzz::EdgeInt;
using stringlib_fuzz::Expect;
namespace check = stringlib_check;

// The subject may be long enough for the vector paths; the other strings
// stay short so that the model's copy-at-a-time loops stay cheap.
constexpr std::size_t kMaxSubject = 4096;
constexpr std::size_t kMaxOther = 64;
// Results the model builds one copy at a time are kept below this many
// bytes, except those beyond 2147483647 bytes, which both sides refuse.
constexpr std::int64_t kMaxBuilt = 1 << 12;

std::int32_t PadCount(FuzzedDataProvider& in, std::int64_t len,
                      std::int64_t pad_len) {
  const std::int32_t count = EdgeInt(in, len);
  if (pad_len == 0 || count <= len + kMaxBuilt) return count;
  return Clamp32(len + count % kMaxBuilt);
}

std::int32_t InsertCount(FuzzedDataProvider& in, std::int64_t len,
                         std::int64_t ins_len) {
  const std::int32_t count = EdgeInt(in, len);
  if (ins_len == 0 || count <= 0) return count;
  const std::int64_t total = len + static_cast<std::int64_t>(count) * ins_len;
  if (total <= kMaxBuilt || total > stringlib_fuzz::kMax) return count;
  return static_cast<std::int32_t>(count % (kMaxBuilt / ins_len + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider in(data, size);
  const auto routine = in.ConsumeIntegralInRange<int>(0, 30);
  const std::string s = in.ConsumeRandomLengthString(kMaxSubject);
  const std::string sub = in.ConsumeRandomLengthString(kMaxOther);
  const auto len = static_cast<std::int64_t>(s.size());
  const auto sub_len = static_cast<std::int64_t>(sub.size());
  switch (routine) {
    case 0:
      Expect(check::CheckLen(s));
      break;
    case 1:
      Expect(check::CheckCopyStr(s, EdgeInt(in, len), EdgeInt(in, len)));
      break;
    case 2:
      Expect(check::CheckIntToText(EdgeInt(in, len)));
      break;
    case 3:
      Expect(check::CheckTextToInt(s));
      break;
    case 4: {
      // Within the contract: for a non-empty Sub, Pos in 1..Len(S) + 1.
      std::int32_t pos = EdgeInt(in, len);
      if (sub_len > 0) {
        pos = Clamp32(1 +
                      (static_cast<std::int64_t>(pos) - stringlib_fuzz::kMin) %
                          (len + 1));
      }
      Expect(check::CheckMatchStrAt(s, sub, pos));
      break;
    }
    case 5:
      Expect(check::CheckLimitInt(EdgeInt(in, len), EdgeInt(in, len),
                                  EdgeInt(in, len)));
      break;
    case 6:
      Expect(check::CheckChooseStr(in.ConsumeBool(), s, sub));
      break;
    case 7:
      Expect(check::CheckLeftStr(s, EdgeInt(in, len)));
      break;
    case 8:
      Expect(check::CheckRightStr(s, EdgeInt(in, len)));
      break;
    case 9:
      Expect(check::CheckMidStr(s, EdgeInt(in, len), EdgeInt(in, len)));
      break;
    // The searches from a position and the end tests share the cases of
    // the searches; their arguments come after those, so the kept corpus
    // decodes as before.
    case 10:
      Expect(check::CheckLeftPosStr(s, sub, EdgeInt(in, 4)));
      Expect(check::CheckLeftPosStrFrom(s, sub, EdgeInt(in, len)));
      Expect(check::CheckStartsEndsWith(s, sub));
      Expect(check::CheckLeftPosStrNoCase(s, sub, EdgeInt(in, 4)));
      Expect(check::CheckLeftPosChr(s, sub, EdgeInt(in, 4)));
      Expect(check::CheckEqualStrNoCase(s, sub));
      break;
    case 11:
      Expect(check::CheckRightPosStr(s, sub, EdgeInt(in, 4)));
      Expect(check::CheckRightPosStrFrom(s, sub, EdgeInt(in, len)));
      Expect(check::CheckStartsEndsWith(s, s.substr(s.size() / 2)));
      Expect(check::CheckRightPosStrNoCase(s, sub, EdgeInt(in, 4)));
      Expect(check::CheckRightPosChr(s, sub, EdgeInt(in, 4)));
      Expect(check::CheckRightPositions(s, sub));
      break;
    case 12:
      Expect(check::CheckCountStr(s, sub));
      Expect(check::CheckPositions(s, sub));
      Expect(check::CheckCountStrNoCase(s, sub));
      Expect(check::CheckCountChr(s, sub));
      break;
    case 13:
      Expect(check::CheckStripAllStr(s, sub));
      Expect(check::CheckStripAllInPlace(s, sub));
      Expect(check::CheckStripAllChr(s, sub));
      break;
    case 14:
      Expect(check::CheckStripStr(s, sub, EdgeInt(in, 4)));
      break;
    case 15: {
      const std::int32_t n = EdgeInt(in, 4);
      Expect(check::CheckTrimLeftStr(s, sub, n));
      Expect(check::CheckTrimInPlace(s, sub, n));
      Expect(check::CheckTrimChr(s, sub));
      break;
    }
    case 16: {
      const std::int32_t n = EdgeInt(in, 4);
      Expect(check::CheckTrimRightStr(s, sub, n));
      Expect(check::CheckTrimInPlace(s, sub, n));
      break;
    }
    case 17: {
      const std::string new_sub = in.ConsumeRandomLengthString(kMaxOther);
      Expect(check::CheckReplaceAllStr(s, sub, new_sub));
      Expect(check::CheckReplaceAllInPlace(s, sub, new_sub));
      Expect(check::CheckReplaceAllStrNoCase(s, sub, new_sub));
      // Pairs from the rest of the input: Subs and NewSubs of up to 8
      // bytes, up to 16 pairs.
      std::vector<std::pair<std::string, std::string>> pairs;
      pairs.emplace_back(sub, new_sub);
      const auto count = in.ConsumeIntegralInRange<int>(0, 15);
      for (int i = 0; i < count && in.remaining_bytes() > 0; ++i) {
        std::string pair_sub = in.ConsumeRandomLengthString(8);
        std::string pair_new = in.ConsumeRandomLengthString(8);
        pairs.emplace_back(std::move(pair_sub), std::move(pair_new));
      }
      Expect(check::CheckReplaceAllPairs(s, pairs));
      // The same pairs with each Sub cut to at most one byte.
      for (auto& pair : pairs) {
        if (pair.first.size() > 1) pair.first.resize(1);
      }
      Expect(check::CheckReplaceAllPairs(s, pairs));
      break;
    }
    case 18: {
      const std::string new_sub = in.ConsumeRandomLengthString(kMaxOther);
      Expect(check::CheckReplaceStr(s, sub, new_sub, EdgeInt(in, 4)));
      break;
    }
    case 19:
      Expect(check::CheckPadLeftStr(s, sub, PadCount(in, len, sub_len)));
      break;
    case 20:
      Expect(check::CheckPadRightStr(s, sub, PadCount(in, len, sub_len)));
      break;
    case 21: {
      const std::int32_t pos = EdgeInt(in, len);
      Expect(check::CheckPadMidStr(s, sub, pos, PadCount(in, len, sub_len)));
      break;
    }
    case 22:
      Expect(check::CheckInsertLeftStr(s, sub, InsertCount(in, len, sub_len)));
      break;
    case 23:
      Expect(check::CheckInsertRightStr(s, sub, InsertCount(in, len, sub_len)));
      break;
    case 24: {
      const std::int32_t pos = EdgeInt(in, len);
      Expect(
          check::CheckInsertMidStr(s, sub, pos, InsertCount(in, len, sub_len)));
      break;
    }
    case 25:
    case 26: {
      const std::int32_t from = EdgeInt(in, len);
      const std::int32_t to = EdgeInt(in, len);
      Expect(routine == 25 ? check::CheckConvToUpper(s, from, to)
                           : check::CheckConvToLower(s, from, to));
      Expect(check::CheckCaseInPlace(s, from, to));
      Expect(check::CheckConvWhole(s));
      Expect(check::CheckCaseWholeInPlace(s));
      break;
    }
    case 27:
      Expect(check::CheckValidChrStr(s, sub));
      break;
    case 28: {
      const std::int32_t lo = EdgeInt(in, 200);
      const std::int32_t hi = EdgeInt(in, 200);
      Expect(check::CheckValidIntStr(s, lo, hi, EdgeInt(in, 7)));
      break;
    }
    case 29:
      Expect(check::CheckValidLenStr(s, EdgeInt(in, len), EdgeInt(in, len)));
      break;
    default: {
      Expect(check::CheckTokenStr(s, sub, EdgeInt(in, 4)));
      Expect(check::CheckTokens(s, sub));
      Expect(check::CheckTokenCount(s, sub));
      Expect(check::CheckTokensChr(s, sub));
      // The fields joined back, with the delimiter or another separator.
      std::vector<std::string> fields;
      for (const std::string_view f : stringlib::Tokens(s, sub)) {
        fields.emplace_back(f);
      }
      const std::string sep =
          in.ConsumeBool() ? sub : in.ConsumeRandomLengthString(kMaxOther);
      Expect(check::CheckJoinStr(fields, sep));
      break;
    }
  }
  return 0;
}
