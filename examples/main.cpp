// SPDX-License-Identifier: MIT
// Calls a few stringlib routines and checks their answers: prints each
// mismatch and exits with status 1 if there is any, so a broken install or
// link is caught by the exit status. It first prints the stringlib release
// and the C++ standard it was compiled as (201703 for C++17).
#include <stringlib/stringlib.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace {

int failures = 0;

template <typename T>
void Expect(std::string_view call, const T& actual, const T& expected) {
  if (actual == expected) return;
  ++failures;
  std::cerr << "mismatch: " << call << " gave \"" << actual << "\", expected \""
            << expected << "\"\n";
}

}  // namespace

int main() {
  std::cout << "stringlib " << STRINGLIB_VERSION << ", built as C++ "
            << __cplusplus << "\n";
  // The version text and its parts come from the same release.
  Expect("STRINGLIB_VERSION", std::string(STRINGLIB_VERSION),
         std::to_string(STRINGLIB_VERSION_MAJOR) + "." +
             std::to_string(STRINGLIB_VERSION_MINOR) + "." +
             std::to_string(STRINGLIB_VERSION_PATCH));

  const std::string sample = "Yucky Yuppie Yuccas";

  Expect("MidStr(A, 7, 6)", stringlib::MidStr(sample, 7, 6),
         std::string("Yuppie"));
  Expect("LeftPosStr(A, \"Yu\", 2)", stringlib::LeftPosStr(sample, "Yu", 2),
         std::int32_t{7});
  Expect("CountStr(A, \"Yu\")", stringlib::CountStr(sample, "Yu"),
         std::int32_t{3});
  Expect("ReplaceAllStr", stringlib::ReplaceAllStr("B#%i#%g", "#%", "-"),
         std::string("B-i-g"));
  Expect("TokenStr",
         stringlib::TokenStr("====The log is in the dog====", "====", 2),
         std::string("The log is in the dog"));

  // Zero bytes are ordinary bytes of the value.
  const std::string with_zero("a\0b", 3);
  Expect("Len(\"a\\0b\")", stringlib::Len(with_zero), std::int32_t{3});

  std::int32_t value = 0;
  const bool valid = stringlib::ValidIntStr("$C8", 1, 200, value);
  Expect("ValidIntStr(\"$C8\", 1, 200)", valid, true);
  if (valid) Expect("ValidIntStr value", value, std::int32_t{200});

  if (failures != 0) {
    std::cerr << failures << " mismatch(es)\n";
    return EXIT_FAILURE;
  }
  std::cout << "stringlib example: all results as expected\n";
  return EXIT_SUCCESS;
}
