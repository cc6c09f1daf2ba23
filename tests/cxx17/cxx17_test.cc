// SPDX-License-Identifier: MIT
// The public header used from C++17: range-for over Tokens() and
// Positions(), the classic algorithms on their iterators, the in-place
// forms, the default N of the searches and JoinStr() over containers,
// braced lists and Tokens(). Compiled with -std=c++17; exits non-zero on a
// wrong answer.

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "stringlib/stringlib.h"

#if __cplusplus >= 202002L
#error "this check must be compiled as C++17"
#endif

namespace {

int failures = 0;

void Expect(bool ok, const char* what) {
  if (ok) return;
  ++failures;
  std::fprintf(stderr, "C++17 check failed: %s\n", what);
}

}  // namespace

int main() {
  const std::string_view d = "====The log is in the dog====";
  std::vector<std::string_view> fields;
  for (std::string_view f : stringlib::Tokens(d, "====")) fields.push_back(f);
  Expect(fields.size() == 3 && fields[1] == "The log is in the dog",
         "Tokens in range-for");

  std::vector<std::int32_t> at;
  for (std::int32_t p : stringlib::Positions("Yucky Yuppie Yuccas", "Yu")) {
    at.push_back(p);
  }
  Expect(at == std::vector<std::int32_t>{1, 7, 14}, "Positions in range-for");

  const stringlib::TokenRange t = stringlib::Tokens("a,,b,", ",");
  Expect(std::distance(t.begin(), t.end()) == 4, "std::distance on Tokens");

  std::string s = "B#%i#%g";
  Expect(stringlib::ReplaceAllInPlace(s, "#%", "-") == 2 && s == "B-i-g",
         "ReplaceAllInPlace");
  stringlib::ConvToUpperInPlace(s, 1, 3);
  Expect(s == "B-I-g", "ConvToUpperInPlace");
  Expect(stringlib::LeftPosStr("Yucky Yuppie Yuccas", "Yu") == 1 &&
             stringlib::RightPosStr("Yucky Yuppie Yuccas", "Yu") == 14,
         "LeftPosStr and RightPosStr with the default N");
  stringlib::ConvToUpperInPlace(s);
  Expect(s == "B-I-G" && stringlib::ConvToLower(s) == "b-i-g",
         "whole-string case conversion");

  const std::vector<std::string> parts = {"usr", "local", "bin"};
  Expect(stringlib::JoinStr(parts, "/") == "usr/local/bin",
         "JoinStr of a std::vector<std::string>");
  Expect(stringlib::JoinStr({"a", "b"}, ", ") == "a, b",
         "JoinStr of a braced list");
  Expect(stringlib::JoinStr(stringlib::Tokens("a,,b", ","), ";") == "a;;b",
         "JoinStr of Tokens()");
  return failures == 0 ? 0 : 1;
}
