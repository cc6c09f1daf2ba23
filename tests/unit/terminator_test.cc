// SPDX-License-Identifier: MIT
// Every routine that builds a string leaves it as std::string promises:
// exactly size() bytes, and a zero byte at data()[size()], so that c_str()
// ends there. A builder that writes one byte past its result overwrites
// that zero byte where the buffer is sized first and filled after (the
// C++20 build of the library, stringlib_unit_tests_cxx20, takes that path),
// so these cases run against every build.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gtest/gtest.h"
#include "stringlib/stringlib.h"
#include "tests/support/test_support.h"

namespace {

namespace sl = ::stringlib;
using stringlib_test::kMaxInt;

struct Built {
  const char* call;
  std::function<std::string()> run;
};

void ExpectTerminated(const std::vector<Built>& cases) {
  for (const Built& c : cases) {
    SCOPED_TRACE(c.call);
    const std::string r = c.run();
    EXPECT_EQ(r.data()[r.size()], '\0');
    EXPECT_EQ(std::string_view(r.c_str()).size(),
              r.find('\0') == std::string::npos ? r.size() : r.find('\0'));
  }
}

// Each routine with results of a few bytes (inside std::string's own small
// buffer) and of hundreds (on the heap), and with results that fill the
// whole of what was allocated.
TEST(TerminatorTest, EveryBuiltResultEndsWithAZeroByte) {
  const std::string long_s(300, 'x');
  const std::string text = "Yucky Yuppie Yuccas";
  const std::string csv = "a,bb,,ccc," + long_s;
  // clang-format off
  ExpectTerminated({
      {"CopyStr", [&] { return sl::CopyStr(text, 7, 6); }},
      {"CopyStr(long)", [&] { return sl::CopyStr(long_s, 1, 299); }},
      {"IntToText", [] { return sl::IntToText(-2147483647 - 1); }},
      {"ChooseStr", [&] { return sl::ChooseStr(true, long_s, text); }},
      {"LeftStr", [&] { return sl::LeftStr(text, 5); }},
      {"RightStr(long)", [&] { return sl::RightStr(long_s, 250); }},
      {"MidStr", [&] { return sl::MidStr(text, 7, 6); }},
      {"StripAllStr", [&] { return sl::StripAllStr(text, "Yu"); }},
      {"StripAllStr(long)", [&] { return sl::StripAllStr(csv, ","); }},
      {"StripStr", [&] { return sl::StripStr(text, "Yu", 2); }},
      {"TrimLeftStr", [&] { return sl::TrimLeftStr(long_s, "xx", 0); }},
      {"TrimRightStr", [&] { return sl::TrimRightStr(csv, "xxx", 3); }},
      {"ReplaceAllStr(grow)", [&] { return sl::ReplaceAllStr(csv, ",", "::"); }},
      {"ReplaceAllStr(shrink)", [&] { return sl::ReplaceAllStr(long_s, "xxx", "y"); }},
      {"ReplaceAllStr(same)", [&] { return sl::ReplaceAllStr(text, "Yu", "yU"); }},
      {"ReplaceStr", [&] { return sl::ReplaceStr(text, "Yu", "-", 3); }},
      {"ReplaceStr(long)", [&] { return sl::ReplaceStr(csv, ",", long_s, 2); }},
      {"PadLeftStr", [&] { return sl::PadLeftStr(text, "ab", 24); }},
      {"PadLeftStr(long)", [&] { return sl::PadLeftStr("", "abc", 301); }},
      {"PadLeftStr(cut)", [&] { return sl::PadLeftStr(long_s, "ab", 17); }},
      {"PadRightStr", [&] { return sl::PadRightStr(text, "ab", 25); }},
      {"PadMidStr", [&] { return sl::PadMidStr(text, "*", 7, 30); }},
      {"PadMidStr(long)", [&] { return sl::PadMidStr(long_s, "ab", 100, 999); }},
      {"InsertLeftStr", [&] { return sl::InsertLeftStr(text, "ab", 3); }},
      {"InsertRightStr(long)", [&] { return sl::InsertRightStr(text, "abc", 100); }},
      {"InsertMidStr", [&] { return sl::InsertMidStr(text, "-", 7, 2); }},
      {"InsertMidStr(long)", [&] { return sl::InsertMidStr(long_s, "ab", 150, 77); }},
      {"ConvToUpper", [&] { return sl::ConvToUpper(text, 1, kMaxInt); }},
      {"ConvToLower(long)", [&] { return sl::ConvToLower(csv, 2, 200); }},
      {"TokenStr", [&] { return sl::TokenStr(csv, ",", 2); }},
      {"TokenStr(long)", [&] { return sl::TokenStr(csv, ",", 5); }},
      {"ReplaceAllInPlace(grow)", [&] {
         std::string s = csv;
         (void)sl::ReplaceAllInPlace(s, ",", "<>");
         return s;
       }},
      {"ReplaceAllInPlace(shrink)", [&] {
         std::string s = csv;
         (void)sl::ReplaceAllInPlace(s, "xx", "y");
         return s;
       }},
      {"StripAllInPlace", [&] {
         std::string s = csv;
         (void)sl::StripAllInPlace(s, "x");
         return s;
       }},
      {"TrimRightInPlace", [&] {
         std::string s = csv;
         sl::TrimRightInPlace(s, "x", 0);
         return s;
       }},
  });
  // clang-format on
}

}  // namespace
