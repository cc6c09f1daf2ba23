// SPDX-License-Identifier: MIT
// Checks of the one-pass ranges and the in-place forms against the pure
// routines that define them, for use inside the unit tests' case tables:
// every case of a pure routine's table also runs through its range or its
// in-place form.

#ifndef STRINGLIB_TESTS_UNIT_FORMS_CHECKS_H_
#define STRINGLIB_TESTS_UNIT_FORMS_CHECKS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "gtest/gtest.h"
#include "stringlib/stringlib.h"

namespace stringlib_test {

// Element i of Tokens(s, delim) is TokenStr(s, delim, i), and there are as
// many elements as fields; each element views `s` itself.
inline void ExpectTokensAgree(std::string_view s, std::string_view delim) {
  std::int32_t i = 0;
  for (const std::string_view field : stringlib::Tokens(s, delim)) {
    ++i;
    SCOPED_TRACE("field " + std::to_string(i));
    EXPECT_EQ(field, stringlib::TokenStr(s, delim, i));
    EXPECT_TRUE(field.data() >= s.data() &&
                field.data() + field.size() <= s.data() + s.size());
  }
  const std::int32_t fields = s.empty() ? 0 : stringlib::CountStr(s, delim) + 1;
  EXPECT_EQ(i, fields);
}

// Element i of Positions(s, sub) is LeftPosStr(s, sub, i), and there are
// CountStr(s, sub) elements.
inline void ExpectPositionsAgree(std::string_view s, std::string_view sub) {
  std::int32_t i = 0;
  for (const std::int32_t pos : stringlib::Positions(s, sub)) {
    ++i;
    EXPECT_EQ(pos, stringlib::LeftPosStr(s, sub, i)) << "element " << i;
  }
  EXPECT_EQ(i, stringlib::CountStr(s, sub));
}

inline void ExpectReplaceAllInPlaceAgrees(std::string_view s,
                                          std::string_view sub,
                                          std::string_view new_sub) {
  std::string t(s);
  const std::int32_t replaced = stringlib::ReplaceAllInPlace(t, sub, new_sub);
  EXPECT_EQ(t, stringlib::ReplaceAllStr(s, sub, new_sub));
  EXPECT_EQ(replaced, stringlib::CountStr(s, sub));
}

inline void ExpectStripAllInPlaceAgrees(std::string_view s,
                                        std::string_view sub) {
  std::string t(s);
  const std::int32_t removed = stringlib::StripAllInPlace(t, sub);
  EXPECT_EQ(t, stringlib::StripAllStr(s, sub));
  EXPECT_EQ(removed, stringlib::CountStr(s, sub));
}

inline void ExpectTrimInPlaceAgrees(std::string_view s, std::string_view sub,
                                    std::int32_t n) {
  std::string left(s);
  stringlib::TrimLeftInPlace(left, sub, n);
  EXPECT_EQ(left, stringlib::TrimLeftStr(s, sub, n));
  std::string right(s);
  stringlib::TrimRightInPlace(right, sub, n);
  EXPECT_EQ(right, stringlib::TrimRightStr(s, sub, n));
}

inline void ExpectCaseInPlaceAgrees(std::string_view s, std::int32_t from,
                                    std::int32_t to) {
  std::string upper(s);
  stringlib::ConvToUpperInPlace(upper, from, to);
  EXPECT_EQ(upper, stringlib::ConvToUpper(s, from, to));
  std::string lower(s);
  stringlib::ConvToLowerInPlace(lower, from, to);
  EXPECT_EQ(lower, stringlib::ConvToLower(s, from, to));
}

}  // namespace stringlib_test

#endif  // STRINGLIB_TESTS_UNIT_FORMS_CHECKS_H_
