// SPDX-License-Identifier: MIT
// The ranges and the in-place forms against the pure routines; see
// forms_check.h.

#include "forms_check.h"

#include <algorithm>

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "check.h"
#include "stringlib/stringlib.h"
#include "tests/support/exact_block.h"

namespace stringlib_check {
namespace {

namespace lib = ::stringlib;

// A copy in a heap block of exactly its size, so that AddressSanitizer
// sees a read one byte past the end.
using Exact = stringlib_test::ExactBlock;

// Runs the library's in-place and range forms beside its pure routines and reports the first
// disagreement as text. For the in-place forms, Outcome runs a callable on its own copy of S and
// packs what is left into a Result; Differ compares two of these, and CompareInPlace adds a second
// run whose pattern lies inside the string being rewritten. The two range checks instead collect
// the elements, test them as a whole, then compare a bounded sample with the indexed routines.
// Later stages rely on earlier ones having passed, so their order matters.
std::string Int(std::int64_t v) { return std::to_string(v); }

// The 1-based numbers of the elements to compare one by one: all of them
// for up to 96 elements, else the first and last 32 and about 32 spread
// evenly between them (every 37th or sparser). Each is checked with a call
// that scans from the start, so the sample must stay bounded for long
// inputs to stay linear to check.
std::vector<std::int64_t> Sample(std::int64_t count) {
  std::vector<std::int64_t> out;
  // For count = 1000, 1000 / 32 is 31, so the stride is 37; for 6400 it is 200. Growing with count
  // keeps the number of middle samples near 32 however long the input is.
  const std::int64_t stride = std::max<std::int64_t>(37, count / 32);
  for (std::int64_t i = 1; i <= count; ++i) {
    // One test per number keeps the list ascending and free of duplicates where the groups
    // overlap. With count = 1000 it takes 1 to 32, 969 to 1000 and the 26 multiples of 37 from 37
    // to 962; 999 is also a multiple but enters once, as part of the tail.
    if (count <= 96 || i <= 32 || i > count - 32 || i % stride == 0) {
      out.push_back(i);
    }
  }
  return out;
}

// What a call left: the string, the count it returned, or that it threw.
struct Result {
  // The defaulted comparison covers all three fields. After a throw, count keeps its initial 0 on
  // both sides, so two throwing calls are equal exactly when they left the same string.
  bool threw = false;
  std::int64_t count = 0;
  std::string s;
  bool operator==(const Result&) const = default;
};

// Takes s by value, so f may rewrite it freely and separate runs never share a buffer. Only
// std::length_error counts as an outcome; another exception passes through to the caller.
template <typename F>
Result Outcome(std::string s, F&& f) {
  Result r;
  try {
    r.count = f(s);
  } catch (const std::length_error&) {
    r.threw = true;
  }
  // Done after the try block so that the string is recorded on the throwing path too, which is how
  // a form that throws after changing its string gets noticed.
  r.s = std::move(s);
  return r;
}

// Leaves the count out after a throw, since no value was returned.
std::string Show(const Result& r) {
  return r.threw ? "std::length_error, S " + Quote(r.s)
                 : Quote(r.s) + " (returned " + Int(r.count) + ")";
}

std::string Differ(const std::string& call, const Result& got,
                   const Result& want) {
  if (got == want) return std::string();
  return call + ": in place " + Show(got) + ", pure routine " + Show(want);
}

// The in-place call `run` on a copy of S with its pattern arguments as
// given, then with `pattern` viewing the copy's own bytes where it occurs
// in S; `pure` gives the expected result for the original S.
template <typename Run, typename Pure>
std::string CompareInPlace(const std::string& call, std::string_view S,
                           std::string_view pattern, Run&& run, Pure&& pure) {
  // The expected result is computed once from the original S and serves both runs below, because
  // where the pattern's bytes live must not change the answer.
  const Result want = Outcome(std::string(S), pure);
  const Exact exact(pattern);
  std::string out =
      Differ(call,
             Outcome(std::string(S),
                     [&](std::string& s) { return run(s, exact.view()); }),
             want);
  // An empty pattern has no bytes to view inside S, so the second run is skipped, as it is when
  // the first has already failed.
  if (!out.empty() || pattern.empty()) return out;
  const std::size_t at = S.find(pattern);
  if (at == std::string_view::npos) return out;
  return Differ(
      call + " with the pattern viewing S at offset " +
          Int(static_cast<std::int64_t>(at)),
      Outcome(std::string(S),
              [&](std::string& s) {
                // The view has to be made here, from the copy that Outcome hands in; one made
                // earlier would point into another string. The offset found in S holds for the
                // copy because their bytes are equal: for S "xabab" and pattern "ab" the view
                // covers offsets 1 and 2.
                return run(s, std::string_view(s).substr(at, pattern.size()));
              }),
      want);
}

}  // namespace

std::string CheckTokens(std::string_view S, std::string_view Delim) {
  // The collected fields are views used long after the range is gone, so these blocks must outlive
  // them.
  const Exact s(S);
  const Exact delim(Delim);
  std::vector<std::string_view> fields;
  for (const std::string_view f : lib::Tokens(s.view(), delim.view())) {
    fields.push_back(f);
  }
  const std::string call =
      "stringlib::Tokens(" + Quote(S) + ", " + Quote(Delim) + ")";
  // An empty S has no fields; otherwise there is one more field than delimiters. "a,b," split at
  // "," has 2 delimiters and so 3 fields, the last one empty.
  const std::int64_t want = S.empty() ? 0 : lib::CountStr(S, Delim) + 1;
  const auto count = static_cast<std::int64_t>(fields.size());
  if (count != want) {
    return call + ": " + Int(count) + " fields, TokenStr has " + Int(want);
  }
  // Joined with the delimiter, the fields give S back.
  std::string joined;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) joined.append(Delim);
    joined.append(fields[i]);
  }
  if (joined != S) return call + ": fields joined give " + Quote(joined);
  // Made from temporary strings, the range keeps them and yields the same.
  std::size_t kept = 0;
  for (const std::string_view f :
       lib::Tokens(std::string(S), std::string(Delim))) {
    // The size test comes first so that a range yielding too many fields is reported instead of
    // indexing past the end. Too few are caught after the loop.
    if (kept == fields.size() || f != fields[kept]) {
      return call + " of temporaries: field " +
             Int(static_cast<std::int64_t>(kept) + 1) + " is " + Quote(f);
    }
    ++kept;
  }
  if (kept != fields.size()) {
    return call + " of temporaries: " + Int(static_cast<std::int64_t>(kept)) +
           " fields";
  }
  // Count and join alone do not settle where the cuts fall: "aaa" split at "aa" could give "" and
  // "a" or "a" and "", both two fields that join to S. Only TokenStr decides between them. Its
  // index is 1-based, the vector's 0-based.
  for (const std::int64_t i : Sample(count)) {
    const std::string expected =
        lib::TokenStr(S, Delim, static_cast<std::int32_t>(i));
    const std::string_view got = fields[static_cast<std::size_t>(i - 1)];
    if (got != expected) {
      return call + ": field " + Int(i) + " is " + Quote(got) +
             ", TokenStr gives " + Quote(expected);
    }
  }
  return std::string();
}

std::string CheckPositions(std::string_view S, std::string_view Sub) {
  const Exact s(S);
  const Exact sub(Sub);
  std::vector<std::int32_t> at;
  for (const std::int32_t p : lib::Positions(s.view(), sub.view())) {
    at.push_back(p);
  }
  const std::string call =
      "stringlib::Positions(" + Quote(S) + ", " + Quote(Sub) + ")";
  const std::int64_t want = lib::CountStr(S, Sub);
  const auto count = static_cast<std::int64_t>(at.size());
  if (count != want) {
    return call + ": " + Int(count) + " elements, CountStr gives " + Int(want);
  }
  // Every element is an occurrence, after the end of the one before.
  for (std::size_t i = 0; i < at.size(); ++i) {
    // Position 0 is refused before p - 1 is formed, since the unsigned subtraction would wrap. The
    // last condition forbids overlap: in "aaaa" with Sub "aa", 1 and 3 pass, while 2 after 1 fails
    // because it is below 1 + 2.
    const auto p = static_cast<std::size_t>(at[i]);
    const bool ok =
        p >= 1 && p - 1 + Sub.size() <= S.size() &&
        S.substr(p - 1, Sub.size()) == Sub &&
        (i == 0 || p >= static_cast<std::size_t>(at[i - 1]) + Sub.size());
    if (!ok) return call + ": element " + Int(at[i]) + " is no occurrence";
  }
  // Made from temporary strings, the range keeps them and yields the same.
  const auto owned = lib::Positions(std::string(S), std::string(Sub));
  // The strings passed in were destroyed at the end of the declaration above, so this walk reads
  // what the range itself holds. The four-iterator form also fails when the lengths differ.
  if (!std::equal(owned.begin(), owned.end(), at.begin(), at.end())) {
    return call + " of temporaries: other elements";
  }
  // Needed beyond the checks above: for "aaa" and "aa", either 1 or 2 would be a valid single
  // occurrence, and LeftPosStr settles which one is right.
  for (const std::int64_t i : Sample(count)) {
    const std::int32_t expected =
        lib::LeftPosStr(S, Sub, static_cast<std::int32_t>(i));
    const std::int32_t got = at[static_cast<std::size_t>(i - 1)];
    if (got != expected) {
      return call + ": element " + Int(i) + " is " + Int(got) +
             ", LeftPosStr gives " + Int(expected);
    }
  }
  return std::string();
}

std::string CheckReplaceAllInPlace(std::string_view S, std::string_view Sub,
                                   std::string_view NewSub) {
  const std::string call = "stringlib::ReplaceAllInPlace(" + Quote(S) + ", " +
                           Quote(Sub) + ", " + Quote(NewSub) + ")";
  // Reads S, not s, and assigns only after ReplaceAllStr has returned. If that throws, s still
  // holds the original, which makes "unchanged" the expected outcome for the in-place form.
  const auto pure = [&](std::string& s) {
    const std::int32_t n = lib::CountStr(S, Sub);
    s = lib::ReplaceAllStr(S, Sub, NewSub);
    return n;
  };
  const Exact new_sub(NewSub);
  std::string out = CompareInPlace(
      call, S, Sub,
      [&](std::string& s, std::string_view sub) {
        return lib::ReplaceAllInPlace(s, sub, new_sub.view());
      },
      pure);
  if (!out.empty()) return out;
  const Exact sub(Sub);
  // The same call with the roles swapped: Sub stays in its own block while NewSub views the string
  // being rewritten, so replacement bytes may be overwritten before they are used.
  return CompareInPlace(
      call + " [NewSub]", S, NewSub,
      [&](std::string& s, std::string_view with) {
        return lib::ReplaceAllInPlace(s, sub.view(), with);
      },
      pure);
}

std::string CheckStripAllInPlace(std::string_view S, std::string_view Sub) {
  return CompareInPlace(
      "stringlib::StripAllInPlace(" + Quote(S) + ", " + Quote(Sub) + ")", S,
      Sub,
      [](std::string& s, std::string_view sub) {
        return lib::StripAllInPlace(s, sub);
      },
      [&](std::string& s) {
        const std::int32_t n = lib::CountStr(S, Sub);
        s = lib::StripAllStr(S, Sub);
        return n;
      });
}

std::string CheckTrimInPlace(std::string_view S, std::string_view Sub,
                             std::int32_t N) {
  const std::string args =
      "(" + Quote(S) + ", " + Quote(Sub) + ", " + Int(N) + ")";
  std::string out = CompareInPlace(
      "stringlib::TrimLeftInPlace" + args, S, Sub,
      [&](std::string& s, std::string_view sub) {
        lib::TrimLeftInPlace(s, sub, N);
        // These forms give no count to compare, so both sides return 0 and only the string and the
        // throw can differ.
        return 0;
      },
      [&](std::string& s) {
        s = lib::TrimLeftStr(S, Sub, N);
        return 0;
      });
  if (!out.empty()) return out;
  // Starts again from S rather than from the left-trimmed string, so a failure here concerns the
  // right trim alone.
  return CompareInPlace(
      "stringlib::TrimRightInPlace" + args, S, Sub,
      [&](std::string& s, std::string_view sub) {
        lib::TrimRightInPlace(s, sub, N);
        return 0;
      },
      [&](std::string& s) {
        s = lib::TrimRightStr(S, Sub, N);
        return 0;
      });
}

std::string CheckCaseInPlace(std::string_view S, std::int32_t From,
                             std::int32_t To) {
  const std::string args =
      "(" + Quote(S) + ", " + Int(From) + ", " + Int(To) + ")";
  // There is no pattern that could view S, so Differ is called directly and one run per form is
  // enough.
  std::string out = Differ("stringlib::ConvToUpperInPlace" + args,
                           Outcome(std::string(S),
                                   [&](std::string& s) {
                                     lib::ConvToUpperInPlace(s, From, To);
                                     return 0;
                                   }),
                           Outcome(std::string(S), [&](std::string& s) {
                             s = lib::ConvToUpper(S, From, To);
                             return 0;
                           }));
  if (!out.empty()) return out;
  return Differ("stringlib::ConvToLowerInPlace" + args,
                Outcome(std::string(S),
                        [&](std::string& s) {
                          lib::ConvToLowerInPlace(s, From, To);
                          return 0;
                        }),
                Outcome(std::string(S), [&](std::string& s) {
                  s = lib::ConvToLower(S, From, To);
                  return 0;
                }));
}

std::string CheckCaseWholeInPlace(std::string_view S) {
  const std::string args = "(" + Quote(S) + ")";
  // Calls the overloads without a range, which the check with From and To does not reach.
  std::string out = Differ("stringlib::ConvToUpperInPlace" + args,
                           Outcome(std::string(S),
                                   [&](std::string& s) {
                                     lib::ConvToUpperInPlace(s);
                                     return 0;
                                   }),
                           Outcome(std::string(S), [&](std::string& s) {
                             s = lib::ConvToUpper(S);
                             return 0;
                           }));
  if (!out.empty()) return out;
  return Differ("stringlib::ConvToLowerInPlace" + args,
                Outcome(std::string(S),
                        [&](std::string& s) {
                          lib::ConvToLowerInPlace(s);
                          return 0;
                        }),
                Outcome(std::string(S), [&](std::string& s) {
                  s = lib::ConvToLower(S);
                  return 0;
                }));
}

}  // namespace stringlib_check
