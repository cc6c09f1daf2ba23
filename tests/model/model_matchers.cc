// SPDX-License-Identifier: MIT
// The reference model of the byte-set, ignoring-case, from-the-right and
// many-pair routines; see model.h. As in model.cc, every routine carries
// out its steps one position at a time with no shortcut, and every byte is
// read through At().

#include "model.h"
#include "model_steps.h"

namespace stringlib_model {
namespace {

using steps::At;
using steps::To32;

// Whether byte b is one of the bytes of Chars, compared one at a time.
bool InChars(char b, std::string_view Chars) {
  for (std::int64_t j = 1; j <= Len(Chars); ++j) {
    if (At(Chars, j) == b) return true;
  }
  return false;
}

}  // namespace

std::int32_t LeftPosChr(std::string_view S, std::string_view Chars,
                        std::int32_t N) {
  Len(Chars);
  if (N < 1) return 0;
  std::int64_t n = N;
  for (std::int64_t p = 1; p <= Len(S); ++p) {
    if (InChars(At(S, p), Chars) && --n == 0) return To32(p);
  }
  return 0;
}

std::int32_t RightPosChr(std::string_view S, std::string_view Chars,
                         std::int32_t N) {
  Len(Chars);
  if (N < 1) return 0;
  std::int64_t n = N;
  for (std::int64_t p = Len(S); p >= 1; --p) {
    if (InChars(At(S, p), Chars) && --n == 0) return To32(p);
  }
  return 0;
}

std::int32_t CountChr(std::string_view S, std::string_view Chars) {
  Len(Chars);
  std::int32_t count = 0;
  for (std::int64_t p = 1; p <= Len(S); ++p) {
    if (InChars(At(S, p), Chars)) ++count;
  }
  return count;
}

std::string StripAllChr(std::string_view S, std::string_view Chars) {
  Len(Chars);
  std::string result;
  for (std::int64_t p = 1; p <= Len(S); ++p) {
    if (!InChars(At(S, p), Chars)) result += At(S, p);
  }
  return result;
}

std::string TrimLeftChr(std::string_view S, std::string_view Chars) {
  Len(Chars);
  // The first byte that is not in Chars, and all from it on.
  std::int64_t p = 1;
  while (p <= Len(S) && InChars(At(S, p), Chars)) ++p;
  return CopyStr(S, To32(p), To32(Len(S) - p + 1));
}

std::string TrimRightChr(std::string_view S, std::string_view Chars) {
  Len(Chars);
  // The last byte that is not in Chars, and all up to it.
  std::int64_t p = Len(S);
  while (p >= 1 && InChars(At(S, p), Chars)) --p;
  return CopyStr(S, 1, To32(p));
}

std::vector<std::string> TokensChr(std::string_view S, std::string_view Chars) {
  Len(Chars);
  std::vector<std::string> fields;
  if (Len(S) == 0) return fields;
  std::string field;
  for (std::int64_t p = 1; p <= Len(S); ++p) {
    if (InChars(At(S, p), Chars)) {
      fields.push_back(field);  // the byte ends this field
      field.clear();
    } else {
      field += At(S, p);
    }
  }
  fields.push_back(field);
  return fields;
}

bool MatchStrAtNoCase(std::string_view S, std::string_view Sub,
                      std::int32_t Pos, std::int32_t& EndPos, std::int32_t SLen,
                      std::int32_t SubLen) {
  return steps::MatchAt(steps::IgnoringCase, S, Sub, Pos, EndPos, SLen, SubLen);
}

std::int32_t LeftPosStrNoCase(std::string_view S, std::string_view Sub,
                              std::int32_t N) {
  return steps::LeftPos(steps::IgnoringCase, S, Sub, N);
}

std::int32_t RightPosStrNoCase(std::string_view S, std::string_view Sub,
                               std::int32_t N) {
  return steps::RightPos(steps::IgnoringCase, S, Sub, N);
}

std::int32_t CountStrNoCase(std::string_view S, std::string_view Sub) {
  return steps::Count(steps::IgnoringCase, S, Sub);
}

std::string ReplaceAllStrNoCase(std::string_view S, std::string_view Sub,
                                std::string_view NewSub) {
  return steps::ReplaceAll(steps::IgnoringCase, S, Sub, NewSub);
}

bool EqualStrNoCase(std::string_view A, std::string_view B) {
  if (Len(A) != Len(B)) return false;
  for (std::int64_t p = 1; p <= Len(A); ++p) {
    if (!steps::IgnoringCase(At(A, p), At(B, p))) return false;
  }
  return true;
}

std::vector<std::int32_t> RightPositions(std::string_view S,
                                         std::string_view Sub) {
  // The steps of RightPosStr, going on after each occurrence instead of
  // counting N down.
  std::vector<std::int32_t> out;
  steps::RightScan(steps::Exact, S, Sub, [&out](std::int32_t pos) {
    out.push_back(pos);
    return false;
  });
  return out;
}

std::string ReplaceAllStr(std::string_view S, const std::vector<Pair>& Pairs) {
  const std::int32_t s_len = Len(S);
  for (const Pair& pair : Pairs) {
    Len(pair.Sub);
    Len(pair.NewSub);
  }
  // The steps, once to measure the result and once to build it.
  const auto walk = [&](std::string* result) {
    std::int64_t length = 0;
    std::int64_t pos = 1;
    while (pos <= s_len) {
      const Pair* best = nullptr;
      for (const Pair& pair : Pairs) {
        std::int32_t end_pos = 0;
        if (MatchStrAt(S, pair.Sub, To32(pos), end_pos, s_len, Len(pair.Sub)) &&
            (best == nullptr || Len(pair.Sub) > Len(best->Sub))) {
          best = &pair;
        }
      }
      if (best != nullptr) {
        length += Len(best->NewSub);
        if (result != nullptr) *result += best->NewSub;
        pos += Len(best->Sub);
      } else {
        ++length;
        if (result != nullptr) *result += At(S, pos);
        ++pos;
      }
    }
    return length;
  };
  steps::CheckResultLength(walk(nullptr));
  std::string result;
  walk(&result);
  return result;
}

}  // namespace stringlib_model
