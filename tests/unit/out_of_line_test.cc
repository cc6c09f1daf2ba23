// SPDX-License-Identifier: MIT
// The library's out-of-line definitions of the routines that stringlib.h
// defines inline. A program built against an earlier release, whose header
// only declared these routines, calls them; so does any call the compiler
// does not inline. This file does not include stringlib.h: it declares the
// routines as that earlier header did, so that every call here goes to the
// library's exported definition (no inline copy of them is in this
// program), and compares the answers with the reference model's.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gtest/gtest.h"
#include "model.h"
#include "tests/support/edge_ints.h"

namespace stringlib {
std::string LeftStr(std::string_view S, std::int32_t Count);
std::string RightStr(std::string_view S, std::int32_t Count);
std::string MidStr(std::string_view S, std::int32_t From, std::int32_t Count);
std::string TrimLeftStr(std::string_view S, std::string_view Sub,
                        std::int32_t N);
std::string PadLeftStr(std::string_view S, std::string_view Pad,
                       std::int32_t Count);
std::string InsertMidStr(std::string_view S, std::string_view Ins,
                         std::int32_t Pos, std::int32_t Count);
bool ValidIntStr(std::string_view S, std::int32_t Lo, std::int32_t Hi,
                 std::int32_t& Value);
}  // namespace stringlib

namespace {

using namespace std::string_literals;
using stringlib_test::EdgeValue;
using stringlib_test::kEdgeValues;

const std::string kStrings[] = {"",
                                "x",
                                "Yucky Yuppie Yuccas",
                                "a\0b\0"s,
                                "\x80\xFF\x01",
                                std::string(40, 'q') + "end of a longer line"};

TEST(OutOfLineTest, ExtractionAgreesWithTheModel) {
  for (const std::string& s : kStrings) {
    for (std::size_t i = 0; i < kEdgeValues; ++i) {
      const std::int32_t count =
          EdgeValue(i, static_cast<std::int64_t>(s.size()));
      SCOPED_TRACE("S of " + std::to_string(s.size()) + " bytes, Count " +
                   std::to_string(count));
      EXPECT_EQ(stringlib::LeftStr(s, count),
                stringlib_model::LeftStr(s, count));
      EXPECT_EQ(stringlib::RightStr(s, count),
                stringlib_model::RightStr(s, count));
      for (std::size_t j = 0; j < kEdgeValues; ++j) {
        const std::int32_t from =
            EdgeValue(j, static_cast<std::int64_t>(s.size()));
        SCOPED_TRACE("From " + std::to_string(from));
        EXPECT_EQ(stringlib::MidStr(s, from, count),
                  stringlib_model::MidStr(s, from, count));
      }
    }
  }
}

// Patterns for the trims, pads and insertions: none, one byte (the
// header's own path for padding and insertion) and longer ones.
const std::string kPatterns[] = {"", " ", "q", "\0"s, "ab", "qq", "Yu"};

TEST(OutOfLineTest, TrimPadAndInsertAgreeWithTheModel) {
  for (const std::string& s : kStrings) {
    const auto len = static_cast<std::int64_t>(s.size());
    for (const std::string& p : kPatterns) {
      for (std::size_t i = 0; i < kEdgeValues; ++i) {
        const std::int32_t n = EdgeValue(i, len);
        SCOPED_TRACE("S of " + std::to_string(s.size()) +
                     " bytes, pattern of " + std::to_string(p.size()) + ", " +
                     std::to_string(n));
        EXPECT_EQ(stringlib::TrimLeftStr(s, p, n),
                  stringlib_model::TrimLeftStr(s, p, n));
        // Results of at most a few hundred bytes: the model pads one copy
        // at a time.
        const std::int32_t count = n > 200 ? 200 : n;
        EXPECT_EQ(stringlib::PadLeftStr(s, p, count),
                  stringlib_model::PadLeftStr(s, p, count));
        for (std::size_t j = 0; j < kEdgeValues; ++j) {
          const std::int32_t pos = EdgeValue(j, len);
          SCOPED_TRACE("Pos " + std::to_string(pos));
          const std::int32_t copies = n > 50 ? 50 : n;
          EXPECT_EQ(stringlib::InsertMidStr(s, p, pos, copies),
                    stringlib_model::InsertMidStr(s, p, pos, copies));
        }
      }
    }
  }
}

TEST(OutOfLineTest, ValidIntStrAgreesWithTheModel) {
  const std::string kTexts[] = {
      "",           "0",          "7",          "123",    "999999999",
      "1000000000", "2147483647", "2147483648", "-5",     " 12",
      "+12",        "$C8",        "12a",        "12\0x"s, "0000000000012",
      "1234:5678",  "1234/5678"};
  const std::int32_t kRanges[][2] = {
      {1, 200}, {stringlib_test::kMinInt, stringlib_test::kMaxInt}, {5, 1}};
  for (const std::string& t : kTexts) {
    for (const auto& r : kRanges) {
      SCOPED_TRACE("ValidIntStr(\"" + t + "\", " + std::to_string(r[0]) + ", " +
                   std::to_string(r[1]) + ")");
      std::int32_t lib_value = 7;
      std::int32_t model_value = 7;
      EXPECT_EQ(stringlib::ValidIntStr(t, r[0], r[1], lib_value),
                stringlib_model::ValidIntStr(t, r[0], r[1], model_value));
      EXPECT_EQ(lib_value, model_value);
    }
  }
}

}  // namespace
