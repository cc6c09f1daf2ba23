// SPDX-License-Identifier: MIT
// The public header used from C++17: range-for over Tokens() and
// Positions(), the classic algorithms on their iterators, and the in-place
// forms. Compiled with -std=c++17; exits non-zero on a wrong answer.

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
  return failures == 0 ? 0 : 1;
}
