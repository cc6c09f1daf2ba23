// SPDX-License-Identifier: MIT
// The reference model of stringlib: each routine carries out its algorithm
// step by step, with no shortcut. See model.h for what it is for.
//
// All arithmetic on positions and counts that could leave the 32-bit range
// (F + Count - 1, Len(S) - Len(Sub) + 2, the countdown of N from
// -2147483648, ...) is done in 64 bits. A byte is only ever read through
// At(), which stops the program on a position outside its string: reading
// outside an argument would be a fault of the model itself.

#include "model.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "model_steps.h"

namespace stringlib_model {
namespace steps {

// Positions are 1-based throughout the model, so p = 1 reads S[0] and p = S.size() reads the last
// byte. An empty S has no valid position.
char At(std::string_view S, std::int64_t p) {
  if (p < 1 || p > static_cast<std::int64_t>(S.size())) {
    std::fprintf(stderr, "model: byte %lld read outside a string of %zu\n",
                 static_cast<long long>(p), S.size());
    // abort() cannot be caught, unlike the length_error that Len() and CheckResultLength() throw
    // for strings that are too long.
    std::abort();
  }
  return S[static_cast<std::size_t>(p - 1)];
}

std::string OneByte(char b) { return std::string(1, b); }

// Takes the length as a 64-bit sum, which callers work out before they build anything. A length of
// exactly 2147483647 passes.
void CheckResultLength(std::int64_t length) {
  if (length > std::numeric_limits<std::int32_t>::max()) {
    throw std::length_error("stringlib_model: result longer than 2147483647");
  }
}

// Narrows without a check; the caller has to know that v fits in 32 bits.
std::int32_t To32(std::int64_t v) { return static_cast<std::int32_t>(v); }

// Only the 26 ASCII letters change, whatever the locale; bytes from 128 up come back as they are.
char Lower(char b) {
  return b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b;
}

// Exact and IgnoringCase are the two comparisons handed to MatchAt() as `same`, so one set of
// scans serves both kinds of search.
bool Exact(char a, char b) { return a == b; }

bool IgnoringCase(char a, char b) { return Lower(a) == Lower(b); }

}  // namespace steps
namespace {

using steps::At;
using steps::CheckResultLength;
using steps::OneByte;
using steps::To32;

constexpr std::int64_t kMaxLen = std::numeric_limits<std::int32_t>::max();

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a hexadecimal digit, or -1.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// From is bounded into S but To is not, so the two ends behave differently: for "abc" with From =
// -5 and To = 2, first becomes 1 and positions 1 and 2 are converted; a To of 2147483647 simply
// runs to the end of S.
std::string Convert(std::string_view S, std::int32_t From, std::int32_t To,
                    char lo, char hi, int change) {
  // 1. A copy of all of S.
  std::string copy = CopyStr(S, 1, Len(S));
  // 2. The first position.
  const std::int32_t first = LimitInt(From, 1, Len(S));
  // 3. To below the first position: nothing to convert.
  if (To < first) return copy;
  // 4. Positions first..To, those inside S; positions beyond Len(S) do not
  //    exist, and no later one does either.
  for (std::int64_t p = first; p <= To; ++p) {
    // Without this stop a To beyond the end would make At() abort the program.
    if (p > Len(S)) break;
    // Needed for an empty S: LimitInt(From, 1, 0) gives 0 for a From of 1 or more, so the loop can
    // start at position 0.
    if (p < 1) continue;
    const char b = At(S, p);
    if (b >= lo && b <= hi) {
      // p is 1-based and the index 0-based. The change is a shift of 32 either way, for example
      // 'a' (97) to 'A' (65).
      copy[static_cast<std::size_t>(p - 1)] = static_cast<char>(b + change);
    }
  }
  return copy;
}

}  // namespace

// Gate for the length limit: a longer string throws here, so lengths used in the routines are
// between 0 and 2147483647 and fit their 32-bit type.
std::int32_t Len(std::string_view S) {
  if (S.size() > static_cast<std::size_t>(kMaxLen)) {
    throw std::length_error("stringlib_model: string longer than 2147483647");
  }
  return static_cast<std::int32_t>(S.size());
}

// Cuts the range to what S holds instead of refusing it: CopyStr("hello", 4, 10) has i = 3 and
// count = 5 - 3 = 2, giving "lo". A Pos below 1 does not shorten Count: CopyStr("hello", -3, 2) is
// "he".
std::string CopyStr(std::string_view S, std::int32_t Pos, std::int32_t Count) {
  // 1.
  if (S.empty()) return std::string();
  // 2. The 0-based start; every Pos below 1 counts as 1.
  std::int64_t i = Pos < 1 ? 0 : static_cast<std::int64_t>(Pos) - 1;
  // 3.
  if (i >= Len(S)) return std::string();
  // 4.
  if (Count < 0) return std::string();
  std::int64_t count = Count;
  if (count > Len(S) - i) count = Len(S) - i;
  // 5. The bytes from position i + 1 on.
  if (count > 0) {
    // The bytes read are thrown away; the calls only check the first and last position of the
    // range, because substr() would silently shorten a count that ran past the end.
    At(S, i + 1);
    At(S, i + count);
  }
  return std::string(
      S.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(count)));
}

std::string IntToText(std::int32_t Value) {
  // The digit loop below produces nothing for 0, so it is handled apart.
  if (Value == 0) return "0";
  // Widened before the sign is dropped: 2147483648, the magnitude of the lowest value, does not
  // fit in 32 bits.
  std::int64_t magnitude = Value;
  const bool negative = magnitude < 0;
  if (negative) magnitude = -magnitude;
  std::string digits;
  while (magnitude > 0) {
    // Digits come out lowest first and are put in front: 120 builds "0", "20", "120".
    digits = OneByte(static_cast<char>('0' + magnitude % 10)) + digits;
    magnitude /= 10;
  }
  return negative ? "-" + digits : digits;
}

// Reads leading spaces, then either '$' with hexadecimal digits or an optional sign with decimal
// digits. Code is 0 on success; on failure Value is 0 and Code is a 1-based position, which is the
// same in S as in text because text is a prefix of S.
void TextToInt(std::string_view S, std::int32_t& Value, std::int32_t& Code) {
  // 1. Only the bytes before the first zero byte count.
  std::string text;
  for (char c : S) {
    if (c == '\0') break;
    text += OneByte(c);
  }
  const std::int64_t n = static_cast<std::int64_t>(text.size());
  std::int64_t p = 1;  // 1-based position in text
  // On invalid text Code is the position of the first byte that does not
  // fit (n + 1 when the text ends too early), never 0.
  auto invalid = [&](std::int64_t at) {
    Value = 0;
    Code = To32(at);
  };
  // 2. Leading spaces (byte 32 only).
  while (p <= n && At(text, p) == ' ') ++p;
  // Nothing but spaces, or nothing at all: "" gives Code 1 and three spaces give Code 4.
  if (p > n) return invalid(p);
  // 3. One of the two forms, with nothing after it.
  if (At(text, p) == '$') {
    ++p;
    // A lone "$" gives Code 2, one past its end.
    if (p > n) return invalid(p);
    std::uint64_t v = 0;
    for (; p <= n; ++p) {
      const int d = HexValue(At(text, p));
      if (d < 0) return invalid(p);
      v = v * 16 + static_cast<std::uint64_t>(d);
      // Tested after each digit, so v is at most 0xFFFFFFFF before the next multiplication and
      // cannot overflow 64 bits. "$100000000" fails at its ninth digit, position 10.
      if (v > 0xFFFFFFFFu) return invalid(p);  // leading zeros never get here
    }
    // The 32 bits as a two's-complement value.
    const std::int64_t signed_v =
        v >= 0x80000000u ? static_cast<std::int64_t>(v) - 0x100000000
                         : static_cast<std::int64_t>(v);
    // "$7FFFFFFF" gives 2147483647, "$80000000" gives -2147483648 and "$FFFFFFFF" gives -1.
    Value = To32(signed_v);
    Code = 0;
    return;
  }
  // A sign belongs to the decimal form only: "-$10" fails at position 2, where a decimal digit is
  // expected.
  bool negative = false;
  if (At(text, p) == '+' || At(text, p) == '-') {
    negative = At(text, p) == '-';
    ++p;
  }
  if (p > n) return invalid(p);
  std::int64_t magnitude = 0;
  for (; p <= n; ++p) {
    const char c = At(text, p);
    if (!IsDecimalDigit(c)) return invalid(p);
    magnitude = magnitude * 10 + (c - '0');
    // The limit is one above the largest positive value, since the sign is not applied yet and
    // -2147483648 must get through.
    if (magnitude > 2147483648LL) return invalid(p);
  }
  const std::int64_t v = negative ? -magnitude : magnitude;
  // Catches the one magnitude the loop lets through without a minus sign: "2147483648" is refused
  // with Code 10. p already stands past the text here, so the last digit's position n is reported.
  if (v > 2147483647LL) return invalid(n);
  Value = To32(v);
  Code = 0;
}

// Compares Sub with S from Pos on. After a match EndPos is the position just behind it: "ab" at
// position 2 of "xabc" gives 4. SLen and SubLen must be the real lengths and Pos at least 1, or
// At() stops the program.
bool steps::MatchAt(SameByte same, std::string_view S, std::string_view Sub,
                    std::int32_t Pos, std::int32_t& EndPos, std::int32_t SLen,
                    std::int32_t SubLen) {
  // An empty Sub matches nowhere.
  if (SubLen <= 0) {
    // Without this case the final test would hold at once (i = 1 = SubLen + 1) with EndPos = Pos,
    // and the scans that continue from EndPos would loop forever.
    EndPos = Pos;
    return false;
  }
  // 1.
  std::int64_t end_pos = Pos;
  std::int64_t i = 1;
  // 2. Bytes are compared only when both bounds hold.
  while (end_pos <= SLen && i <= SubLen && same(At(S, end_pos), At(Sub, i))) {
    ++end_pos;
    ++i;
  }
  EndPos = To32(end_pos);
  // 3.
  return i == static_cast<std::int64_t>(SubLen) + 1;
}

bool MatchStrAt(std::string_view S, std::string_view Sub, std::int32_t Pos,
                std::int32_t& EndPos, std::int32_t SLen, std::int32_t SubLen) {
  return steps::MatchAt(steps::Exact, S, Sub, Pos, EndPos, SLen, SubLen);
}

// Lo is tested first, which matters when Hi is below Lo. For an empty string, LimitInt(x, 1, 0)
// gives 1 for x below 1 and 0 for any other x; callers have to cope with both.
std::int32_t LimitInt(std::int32_t Value, std::int32_t Lo, std::int32_t Hi) {
  if (Value < Lo) return Lo;
  if (Value > Hi) return Hi;
  return Value;
}

std::string ChooseStr(bool Flag, std::string_view TrueText,
                      std::string_view FalseText) {
  return std::string(Flag ? TrueText : FalseText);
}

// All or nothing: a Count above Len(S) gives an empty string, where CopyStr would return the whole
// of S.
std::string LeftStr(std::string_view S, std::int32_t Count) {
  if (Count < 1) return std::string();
  if (Count > Len(S)) return std::string();
  return CopyStr(S, 1, Count);
}

// RightStr("hello", 2) copies from position 5 - 2 + 1 = 4 and gives "lo". As in LeftStr, a Count
// outside 1..Len(S) gives an empty string.
std::string RightStr(std::string_view S, std::int32_t Count) {
  if (Count < 1 || Count > Len(S)) return std::string();
  return CopyStr(S, Len(S) - Count + 1, Count);
}

// From is bounded into S, but a range that runs past the end is refused, not cut: MidStr("hello",
// 4, 2) is "lo", while a Count of 3 reaches position 6 and gives an empty string.
std::string MidStr(std::string_view S, std::int32_t From, std::int32_t Count) {
  // 1.
  const std::int32_t L = Len(S);
  const std::int32_t F = LimitInt(From, 1, L);
  // 2. Exact, in 64 bits.
  if (static_cast<std::int64_t>(F) + Count - 1 > L) return std::string();
  // 3.
  if (F < 1) return std::string();
  // 4.
  if (Count < 0) return std::string();
  // 5.
  return CopyStr(S, F, Count);
}

// Finds the N-th occurrence from the left, counting occurrences that do not overlap. For "aa" in
// "aaaa" with N = 2, the match at 1 moves pos to 3, where the second match returns 3. An N of 0 or
// less never counts down to 0, so the result is 0.
std::int32_t steps::LeftPos(SameByte same, std::string_view S,
                            std::string_view Sub, std::int32_t N) {
  const std::int32_t s_len = Len(S);
  const std::int32_t sub_len = Len(Sub);
  std::int64_t n = N;
  // 1.
  std::int64_t pos = 1;
  bool found = false;
  // 2.
  while (pos <= s_len && !found) {
    std::int32_t end_pos = 0;
    if (MatchAt(same, S, Sub, To32(pos), end_pos, s_len, sub_len)) {
      --n;
      if (n == 0) {
        found = true;
      } else {
        // Resumes behind the occurrence, so no byte is counted in two of them. On the final match
        // pos is left alone, as it is the result.
        pos = end_pos;
      }
    } else {
      ++pos;
    }
  }
  // 3.
  return found ? To32(pos) : 0;
}

std::int32_t LeftPosStr(std::string_view S, std::string_view Sub,
                        std::int32_t N) {
  return steps::LeftPos(steps::Exact, S, Sub, N);
}

// Walks the occurrences from the right and passes the start of each to `found`, which ends the
// walk by returning true. The choice of occurrences can differ from the left scan's: for "aa" in
// "aaaaa" this visits 4 and 2, while a left scan visits 1 and 3.
std::int32_t steps::RightScan(SameByte same, std::string_view S,
                              std::string_view Sub,
                              const std::function<bool(std::int32_t)>& found) {
  const std::int32_t s_len = Len(S);
  const std::int32_t sub_len = Len(Sub);
  // 1.
  std::int64_t pos = static_cast<std::int64_t>(s_len) - sub_len + 2;
  bool succeeded = false;
  // 2.
  while (pos > 1 && !succeeded) {
    // pos starts one too high because the step comes before the test; the first start tried is
    // Len(S) - Len(Sub) + 1. A Sub longer than S never enters the loop.
    --pos;
    std::int32_t end_pos = 0;
    if (MatchAt(same, S, Sub, To32(pos), end_pos, s_len, sub_len)) {
      if (found(To32(pos))) {
        succeeded = true;
      } else {
        // After the step at the top of the loop the next start is pos - sub_len, whose occurrence
        // would end right before this one.
        pos = pos - sub_len + 1;
      }
    }
  }
  // 3.
  return succeeded ? To32(pos) : 0;
}

std::int32_t steps::RightPos(SameByte same, std::string_view S,
                             std::string_view Sub, std::int32_t N) {
  std::int64_t n = N;
  // The search succeeds where N, decreased by 1 per occurrence, is 0.
  return RightScan(same, S, Sub, [&n](std::int32_t) { return --n == 0; });
}

std::int32_t RightPosStr(std::string_view S, std::string_view Sub,
                         std::int32_t N) {
  return steps::RightPos(steps::Exact, S, Sub, N);
}

// Steps through S just as LeftPos() and ReplaceAll() do, so the three agree on which occurrences
// exist; ReplaceAll() relies on that for its length check.
std::int32_t steps::Count(SameByte same, std::string_view S,
                          std::string_view Sub) {
  const std::int32_t s_len = Len(S);
  const std::int32_t sub_len = Len(Sub);
  std::int64_t pos = 1;
  std::int32_t count = 0;
  while (pos <= s_len) {
    std::int32_t end_pos = 0;
    if (MatchAt(same, S, Sub, To32(pos), end_pos, s_len, sub_len)) {
      ++count;
      pos = end_pos;
    } else {
      ++pos;
    }
  }
  return count;
}

std::int32_t CountStr(std::string_view S, std::string_view Sub) {
  return steps::Count(steps::Exact, S, Sub);
}

// Tries each start from Pos on, so it can return an occurrence that LeftPosStr would skip as
// overlapping: "aa" in "aaaa" from 2 gives 2.
std::int32_t LeftPosStrFrom(std::string_view S, std::string_view Sub,
                            std::int32_t Pos) {
  const std::int32_t s_len = Len(S);
  const std::int32_t sub_len = Len(Sub);
  // 1. A Pos below 1 counts as 1.
  std::int64_t pos = Pos < 1 ? 1 : Pos;
  // 2. Every position from there on, one at a time, until a match.
  while (pos <= s_len) {
    std::int32_t end_pos = 0;
    if (MatchStrAt(S, Sub, To32(pos), end_pos, s_len, sub_len)) {
      return To32(pos);
    }
    ++pos;
  }
  // 3.
  return 0;
}

// Pos limits where the occurrence ends, not where it starts: for "ab" in "abab" with Pos = 3, the
// one at 3 would end at 4, so the result is 1. A Pos below 1 finds nothing.
std::int32_t RightPosStrFrom(std::string_view S, std::string_view Sub,
                             std::int32_t Pos) {
  const std::int32_t s_len = Len(S);
  const std::int32_t sub_len = Len(Sub);
  // 1. A Pos beyond the end counts as Len(S).
  const std::int64_t last = Pos > s_len ? s_len : Pos;
  // 2. Every start whose occurrence would end by `last`, from the right.
  for (std::int64_t pos = last - sub_len + 1; pos >= 1; --pos) {
    std::int32_t end_pos = 0;
    if (MatchStrAt(S, Sub, To32(pos), end_pos, s_len, sub_len)) {
      return To32(pos);
    }
  }
  // 3.
  return 0;
}

bool StartsWithStr(std::string_view S, std::string_view Sub) {
  // Every string starts with the empty one.
  if (Len(Sub) == 0) return true;
  std::int32_t end_pos = 0;
  return MatchStrAt(S, Sub, 1, end_pos, Len(S), Len(Sub));
}

bool EndsWithStr(std::string_view S, std::string_view Sub) {
  if (Len(Sub) == 0) return true;
  // A longer Sub would give a start below 1, and At() would stop the program.
  if (Len(Sub) > Len(S)) return false;
  std::int32_t end_pos = 0;
  return MatchStrAt(S, Sub, Len(S) - Len(Sub) + 1, end_pos, Len(S), Len(Sub));
}

// One pass over S; the result is not searched again, so it may hold Sub itself: removing "ab" from
// "aabb" leaves "ab".
std::string StripAllStr(std::string_view S, std::string_view Sub) {
  const std::int32_t s_len = Len(S);
  const std::int32_t sub_len = Len(Sub);
  std::int64_t pos = 1;
  std::string result;
  while (pos <= s_len) {
    std::int32_t end_pos = 0;
    if (MatchStrAt(S, Sub, To32(pos), end_pos, s_len, sub_len)) {
      pos = end_pos;
    } else {
      result += OneByte(At(S, pos));
      ++pos;
    }
  }
  return result;
}

std::string StripStr(std::string_view S, std::string_view Sub, std::int32_t N) {
  // 1.
  const std::int32_t p = LeftPosStr(S, Sub, N);
  if (p == 0) return std::string(S);
  // 2., 3., 4.
  const std::string left = LeftStr(S, p - 1);
  // The bytes behind the occurrence: for "ab" at p = 2 in "xaby" that is 4 - 2 - 2 + 1 = 1 byte,
  // "y". A count of 0 gives an empty string, as needed when the occurrence ends S.
  const std::string right = RightStr(S, Len(S) - p - Len(Sub) + 1);
  return left + right;
}

// Removes up to N copies of Sub from the front. With an N of 0 or less n never reaches 0, so all
// leading copies go, whereas LeftPosStr finds nothing for such an N. An empty Sub is never found
// and ends the loop at once.
std::string TrimLeftStr(std::string_view S, std::string_view Sub,
                        std::int32_t N) {
  std::string s(S);
  std::int64_t n = N;
  const std::int32_t sub_len = Len(Sub);  // measured once
  for (;;) {
    if (LeftPosStr(s, Sub, 1) == 1) {
      s = RightStr(s, Len(s) - sub_len);
      --n;
      if (n == 0) break;
    } else {
      break;
    }
  }
  return s;
}

std::string TrimRightStr(std::string_view S, std::string_view Sub,
                         std::int32_t N) {
  std::string s(S);
  std::int64_t n = N;
  const std::int32_t sub_len = Len(Sub);  // measured once
  for (;;) {
    // The length test has to come first: when s is one byte shorter than Sub, the expected
    // position is 0, which is also what RightPosStr returns for "not found". For s = "b" and Sub =
    // "ab", 1 - 2 + 1 = 0 would pass as a match.
    if (Len(s) >= sub_len &&
        RightPosStr(s, Sub, 1) ==
            static_cast<std::int64_t>(Len(s)) - sub_len + 1) {
      s = LeftStr(s, Len(s) - sub_len);
      --n;
      if (n == 0) break;
    } else {
      break;
    }
  }
  return s;
}

std::string steps::ReplaceAll(SameByte same, std::string_view S,
                              std::string_view Sub, std::string_view NewSub) {
  const std::int32_t s_len = Len(S);
  const std::int32_t sub_len = Len(Sub);
  // Checked before any byte is built. With 10 bytes, 3 matches, a Sub of 2 and a NewSub of 5, the
  // length is 10 + 3 * (5 - 2) = 19.
  CheckResultLength(static_cast<std::int64_t>(s_len) +
                    static_cast<std::int64_t>(Count(same, S, Sub)) *
                        (static_cast<std::int64_t>(Len(NewSub)) - sub_len));
  std::int64_t pos = 1;
  std::string result;
  while (pos <= s_len) {
    std::int32_t end_pos = 0;
    if (MatchAt(same, S, Sub, To32(pos), end_pos, s_len, sub_len)) {
      // NewSub goes to the result only and is not scanned, so replacing "a" by "aa" ends after one
      // pass.
      result += NewSub;
      pos = end_pos;
    } else {
      result += OneByte(At(S, pos));
      ++pos;
    }
  }
  return result;
}

std::string ReplaceAllStr(std::string_view S, std::string_view Sub,
                          std::string_view NewSub) {
  return steps::ReplaceAll(steps::Exact, S, Sub, NewSub);
}

std::string ReplaceStr(std::string_view S, std::string_view Sub,
                       std::string_view NewSub, std::int32_t N) {
  // 1.
  const std::int32_t p = LeftPosStr(S, Sub, N);
  if (p == 0) return std::string(S);
  // Comes after the search, as the length changes only if the N-th occurrence exists.
  CheckResultLength(static_cast<std::int64_t>(Len(S)) - Len(Sub) + Len(NewSub));
  // 2., 3., 4.
  const std::string left = LeftStr(S, p - 1);
  const std::string right = RightStr(S, Len(S) - p - Len(Sub) + 1);
  return left + std::string(NewSub) + right;
}

// Adds whole copies of Pad while they fit, so the result may stay shorter than Count: "7" padded
// with "ab" to 4 becomes "ab7", as another copy would make 5. An S of Count bytes or more is cut
// to its first Count.
std::string PadLeftStr(std::string_view S, std::string_view Pad,
                       std::int32_t Count) {
  // 1.
  if (Len(S) >= Count) return LeftStr(S, Count);
  // An empty Pad would never change the length: S unchanged.
  if (Pad.empty()) return std::string(S);
  // 2. The test comes before each copy.
  std::string s(S);
  std::int64_t current = Len(S);
  while (current + Len(Pad) <= Count) {
    s = std::string(Pad) + s;
    current += Len(Pad);
  }
  // 3.
  return s;
}

std::string PadRightStr(std::string_view S, std::string_view Pad,
                        std::int32_t Count) {
  // Here a long S keeps its last Count bytes, where PadLeftStr keeps the first.
  if (Len(S) >= Count) return RightStr(S, Count);
  if (Pad.empty()) return std::string(S);
  std::string s(S);
  std::int64_t current = Len(S);
  while (current + Len(Pad) <= Count) {
    s = s + std::string(Pad);
    current += Len(Pad);
  }
  return s;
}

std::string PadMidStr(std::string_view S, std::string_view Pad,
                      std::int32_t Pos, std::int32_t Count) {
  // 1.
  if (Len(S) >= Count) return LeftStr(S, Count);
  if (Pad.empty()) return std::string(S);
  // 2.
  const std::int32_t pos = LimitInt(Pos, 1, Len(S));
  // 3. Head, and the tail count from the length before any copy.
  std::string head = LeftStr(S, pos - 1);
  // Head and tail split S without loss: "abcd" with Pos 3 has head "ab" and a tail of 2, so
  // padding with "-" to 6 gives "ab--cd". Pos is bounded to Len(S), so a large Pos still pads
  // before the last byte.
  const std::int32_t tail_count = Len(S) - pos + 1;
  // 4.
  std::int64_t current = Len(S);
  while (current + Len(Pad) <= Count) {
    head = head + std::string(Pad);
    current += Len(Pad);
  }
  // 5.
  return head + RightStr(S, tail_count);
}

std::string InsertLeftStr(std::string_view S, std::string_view Ins,
                          std::int32_t Count) {
  // A negative Count adds nothing, so it counts as 0 here and must not reduce the length.
  CheckResultLength(
      static_cast<std::int64_t>(Len(S)) +
      (Count > 0 ? static_cast<std::int64_t>(Count) * Len(Ins) : 0));
  std::string s(S);
  // Copies of an empty Ins change nothing; skipping them keeps a Count of
  // 2147483647 from costing two billion rounds.
  if (Count >= 1 && !Ins.empty()) {
    for (std::int64_t k = 0; k < Count; ++k) s = std::string(Ins) + s;
  }
  return s;
}

std::string InsertRightStr(std::string_view S, std::string_view Ins,
                           std::int32_t Count) {
  CheckResultLength(
      static_cast<std::int64_t>(Len(S)) +
      (Count > 0 ? static_cast<std::int64_t>(Count) * Len(Ins) : 0));
  std::string s(S);
  if (Count >= 1 && !Ins.empty()) {
    for (std::int64_t k = 0; k < Count; ++k) s = s + std::string(Ins);
  }
  return s;
}

// Puts the copies before position Pos: "abcd" with "-", Pos 3 and Count 2 gives "ab--cd". Unlike
// PadMidStr, Pos may reach Len(S) + 1, which appends.
std::string InsertMidStr(std::string_view S, std::string_view Ins,
                         std::int32_t Pos, std::int32_t Count) {
  CheckResultLength(
      static_cast<std::int64_t>(Len(S)) +
      (Count > 0 ? static_cast<std::int64_t>(Count) * Len(Ins) : 0));
  // Pos bounded into 1..Len(S) + 1 first, so that no byte of S is lost.
  const std::int32_t pos = LimitInt(Pos, 1, To32(Len(S) + 1LL));
  // 1.
  std::string head = LeftStr(S, pos - 1);
  // 2.
  if (Count >= 1 && !Ins.empty()) {
    for (std::int64_t k = 0; k < Count; ++k) head = head + std::string(Ins);
  }
  // 3.
  return head + RightStr(S, Len(S) - pos + 1);
}

std::string ConvToUpper(std::string_view S, std::int32_t From,
                        std::int32_t To) {
  return Convert(S, From, To, 'a', 'z', -0x20);
}

std::string ConvToLower(std::string_view S, std::int32_t From,
                        std::int32_t To) {
  return Convert(S, From, To, 'A', 'Z', 0x20);
}

std::string ConvToUpper(std::string_view S) {
  return ConvToUpper(S, 1, Len(S));
}

std::string ConvToLower(std::string_view S) {
  return ConvToLower(S, 1, Len(S));
}

// Each byte of S must occur in Allowed. An empty S is valid whatever Allowed holds; an empty
// Allowed accepts only an empty S.
bool ValidChrStr(std::string_view S, std::string_view Allowed) {
  // 1.
  bool result = true;
  std::int64_t i = 1;
  // 2.
  while (i <= Len(S) && result) {
    bool equal = false;
    for (std::int64_t j = 1; j <= Len(Allowed) && !equal; ++j) {
      equal = At(S, i) == At(Allowed, j);
    }
    result = equal;
    ++i;
  }
  // 3.
  return result;
}

// Accepts the forms TextToInt() reads, so " 12" and "$1F" are numbers too. Lo and Hi are both
// included, and the caller's Value is written only on success.
bool ValidIntStr(std::string_view S, std::int32_t Lo, std::int32_t Hi,
                 std::int32_t& Value) {
  std::int32_t v = 0;
  std::int32_t code = 0;
  TextToInt(S, v, code);
  if (code != 0) return false;
  if (v < Lo) return false;
  if (v > Hi) return false;
  Value = v;
  return true;
}

bool ValidLenStr(std::string_view S, std::int32_t Lo, std::int32_t Hi) {
  const std::int32_t L = Len(S);
  if (Lo > L || Hi < L) return false;
  return true;
}

// Field N lies between delimiters N - 1 and N. In "a,b,,c", N = 2 has start 3 and end 4 and gives
// "b"; N = 3 has start and end 5 and gives an empty field. A field that does not exist also gives
// an empty string; TokenCount tells the two apart.
std::string TokenStr(std::string_view S, std::string_view Delim,
                     std::int32_t N) {
  // 1.
  if (N < 1 || S.empty()) return std::string();
  // 2.
  std::int64_t start = 1;
  // The first field has no delimiter before it, and a search for occurrence 0 would return 0.
  if (N >= 2) {
    const std::int32_t p = LeftPosStr(S, Delim, N - 1);
    if (p == 0) return std::string();
    start = static_cast<std::int64_t>(p) + Len(Delim);
  }
  // 3.
  if (start > Len(S)) return std::string();
  // 4.
  const std::int32_t e = LeftPosStr(S, Delim, N);
  // The last field has no closing delimiter and runs to the end of S.
  const std::int64_t end = e == 0 ? static_cast<std::int64_t>(Len(S)) + 1 : e;
  // 5.
  return MidStr(S, To32(start), To32(end - start));
}

// Goes with TokenStr: "a," has two fields, the second empty. An empty Delim is never found, so a
// non-empty S is then a single field.
std::int32_t TokenCount(std::string_view S, std::string_view Delim) {
  // 1. An empty S has no field.
  if (Len(S) == 0) return 0;
  // 2. One field more than delimiters.
  const std::int64_t fields = static_cast<std::int64_t>(CountStr(S, Delim)) + 1;
  if (fields > kMaxLen) {
    throw std::length_error("stringlib_model: more than 2147483647 fields");
  }
  return To32(fields);
}

std::string JoinStr(const std::vector<std::string>& Parts,
                    std::string_view Sep) {
  std::int64_t length = 0;
  for (std::size_t i = 0; i < Parts.size(); ++i) {
    // Sep counts for each part but the first, empty parts included: {"a", "", "b"} with "," has
    // length 1 + 1 + 2 = 4, "a,,b". No parts at all give an empty string.
    length += Len(Parts[i]) + (i > 0 ? Len(Sep) : 0);
  }
  CheckResultLength(length);
  std::string result;
  for (std::size_t i = 0; i < Parts.size(); ++i) {
    if (i > 0) result += Sep;
    result += Parts[i];
  }
  return result;
}

}  // namespace stringlib_model
