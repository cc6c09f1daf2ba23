// SPDX-License-Identifier: MIT
// Library-versus-model comparison of single calls; see check.h.

#include "check.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "model.h"
#include "stringlib/stringlib.h"
#include "tests/support/exact_block.h"

namespace stringlib_check {
namespace {

namespace lib = ::stringlib;
namespace model = ::stringlib_model;

// Runs one library call and the same call on the model, and returns an empty string when they
// agree or a line of text showing the difference. For most functions the path is Compare, which
// takes both calls through Run, so that a throw becomes a comparable outcome, and builds the
// call's text with Call, Quote and Int when the outcomes differ. Functions with output parameters
// compare by hand, and those that return ranges go through Elements and CompareLists. The library
// gets its strings mostly as Exact copies, while the model reads the caller's own. The one shared
// state is this offset, which SetMisalignment sets and Exact reads, so it must be set before the
// checks it should affect.
std::size_t g_misalign = 0;

// A copy of a string argument in a heap block that ends where it does, its
// first byte the chosen number of bytes past a 64-byte boundary.
class Exact : public stringlib_test::ExactBlock {
 public:
  // The offset is read at construction, so a later SetMisalignment does not move a block that
  // already exists. Two Exact arguments of one call get the same offset.
  explicit Exact(std::string_view s) : ExactBlock(s, g_misalign) {}
};

// What a call gave: a value, or the exception it threw.
template <typename T>
struct Outcome {
  // When this is true, value is still the value-initialised one (0, false or an empty string) and
  // says nothing about the call; Compare then looks at the exception text instead.
  bool threw = false;
  std::string exception;
  T value{};
};

// The result type is taken from the callable, so it must be default-constructible and assignable.
// Calls here build their Exact arguments as temporaries inside the lambda, and those are gone once
// f() returns; the result must therefore own its data and not view the arguments.
template <typename F>
auto Run(F&& f) -> Outcome<decltype(f())> {
  Outcome<decltype(f())> out;
  try {
    out.value = f();
  } catch (const std::length_error&) {
    // This handler has to come before the std::exception one, which is a base of std::length_error
    // and would otherwise catch it first. The name alone is stored, without what(), so library and
    // model may word the message differently and still agree.
    out.threw = true;
    out.exception = "std::length_error";
  } catch (const std::exception& e) {
    // For other standard exceptions the what() text becomes part of the outcome, so two of them
    // agree just when their texts match. Something thrown that is not a std::exception passes
    // through Run to the caller.
    out.threw = true;
    out.exception = std::string("std::exception (") + e.what() + ")";
  }
  return out;
}

std::string Int(std::int32_t v) {
  // -2147483648 is no int literal in C++; say what is meant.
  if (v == INT32_MIN) return "INT32_MIN";
  return std::to_string(v);
}

// Compare and ShowList pick the overload by the result's type. A string literal passed here would
// choose the bool overload, since pointer to bool is a built-in conversion and beats the one to
// std::string; wrap such text in std::string first.
std::string Show(const std::string& s) { return Quote(s); }
std::string Show(std::int32_t v) { return Int(v); }
std::string Show(bool b) { return b ? "true" : "false"; }

std::string CharLiteral(unsigned char c) {
  // A quote or backslash needs a backslash before it inside a character literal; both are
  // printable, so they must be tested before the general printable range below.
  if (c == '\'' || c == '\\')
    return std::string("'\\") + static_cast<char>(c) + "'";
  if (c >= 0x20 && c < 0x7f)
    return std::string("'") + static_cast<char>(c) + "'";
  // The longest text is six characters, such as '\x00' with its quotes, plus the terminator, so
  // eight bytes suffice. The unsigned char parameter keeps %02x to two digits; a negative char
  // would print as ffffff80.
  char buf[8];
  std::snprintf(buf, sizeof buf, "'\\x%02x'", c);
  return buf;
}

// "stringlib::Name(a, b, ...)"
template <typename... Args>
std::string Call(const char* name, const Args&... args) {
  // The arguments are source text already, made by Quote, Int or Show, and must be std::string
  // because a literal cannot be added to the separator literal. Call("MidStr", Quote("abc"),
  // Int(2), Int(1)) gives stringlib::MidStr("abc", 2, 1).
  std::string out = std::string("stringlib::") + name + "(";
  bool first = true;
  ((out += (first ? "" : ", ") + args, first = false), ...);
  return out + ")";
}

// Compares two outcomes of a call that returns a value.
// `describe` gives the call's text; it is only built on a mismatch.
template <typename DescribeF, typename LibF, typename ModelF>
std::string Compare(DescribeF&& describe, LibF&& lib_call,
                    ModelF&& model_call) {
  // Both sides run even if the library throws, since the report needs both outcomes. The library
  // goes first, but neither call sees the other's result.
  const auto l = Run(lib_call);
  const auto m = Run(model_call);
  // If both threw, the exceptions are compared and the values ignored; if neither did, the values
  // are compared, strings by length and by each byte, zeros included. One side throwing is a
  // mismatch whatever the value.
  if (l.threw == m.threw &&
      (l.threw ? l.exception == m.exception : l.value == m.value)) {
    return std::string();
  }
  // Quoting a long argument costs far more than many of the calls, so the text is built here,
  // after the agreeing cases have returned.
  const std::string call = describe();
  std::string out;
  if (!m.threw) {
    // The model's answer is the expected one, so the text is a GoogleTest statement that can be
    // pasted into a test. For a model result of 3 it reads EXPECT_EQ(stringlib::Len("abc"), 3);
    // and the library's answer follows as a trailing comment.
    out = "EXPECT_EQ(" + call + ", " + Show(m.value) + ");";
  } else if (m.exception == "std::length_error") {
    // The cast to void discards the result openly, which keeps a [[nodiscard]] function from
    // warning in the pasted statement.
    out = "EXPECT_THROW((void)" + call + ", std::length_error);";
  } else {
    out = call + ";  // the model threw " + m.exception;
  }
  out += "  // library: ";
  out += l.threw ? "throws " + l.exception : Show(l.value);
  return out;
}

}  // namespace

// The remainder keeps the offset in 0 to 63, so 64 acts as 0 and 70 as 6. It holds for the Exact
// copies made from now on, until the next call.
void SetMisalignment(std::size_t bytes) { g_misalign = bytes % 64; }

// Turns bytes into C++ source that yields the same bytes again. The result is a plain literal, or
// a std::string expression when the text is a long run of one byte or holds a zero byte.
std::string Quote(std::string_view s) {
  // The size test comes first and so guards s[0] against an empty string. From 16 equal bytes on,
  // the run is shortened: 5000 times a becomes std::string(5000, 'a'), while 15 of them are
  // written out as a literal.
  if (s.size() >= 16 && s.find_first_not_of(s[0]) == std::string_view::npos) {
    return "std::string(" + std::to_string(s.size()) + ", " +
           CharLiteral(static_cast<unsigned char>(s[0])) + ")";
  }
  std::string lit = "\"";
  // True just after a hex escape, which in C++ takes in as many hex digits as follow. Byte 1
  // followed by a is written "\x01" "a", as "\x01a" would be a single escape; the compiler joins
  // the two literals. Two escapes in a row need no split, because the backslash ends the first.
  bool after_hex = false;
  bool has_zero = false;
  for (char ch : s) {
    // Through unsigned char, bytes from 0x80 up compare as 128 to 255 and print as two hex digits,
    // whether or not plain char is signed.
    const auto c = static_cast<unsigned char>(ch);
    const bool hex_digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
                           (c >= 'A' && c <= 'F');
    // A hex escape would swallow a following hex digit: split the literal.
    if (after_hex && hex_digit) lit += "\" \"";
    after_hex = false;
    if (c == '"' || c == '\\') {
      lit += '\\';
      lit += ch;
    } else if (c >= 0x20 && c < 0x7f) {
      lit += ch;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      lit += buf;
      after_hex = true;
      has_zero = has_zero || c == 0;
    }
  }
  lit += "\"";
  // A literal turned into a string through const char* stops at its first zero byte, so text with
  // one is given its length: the three bytes a, 0, b become std::string("a\x00" "b", 3). The
  // length counts the bytes of s, not the characters of the escaped text.
  if (!has_zero) return lit;
  return "std::string(" + lit + ", " + std::to_string(s.size()) + ")";
}

// The pattern of the simple checks: describe, library call, model call. The library reads an Exact
// copy whose block ends with the string, so a read past the end leaves the block and a memory
// checker can notice it; the model reads S directly. The lambdas capture by reference, which is
// sound because Compare runs them before it returns.
std::string CheckLen(std::string_view S) {
  return Compare([&] { return Call("Len", Quote(S)); },
                 [&] { return lib::Len(Exact(S)); },
                 [&] { return model::Len(S); });
}

std::string CheckCopyStr(std::string_view S, std::int32_t Pos,
                         std::int32_t Count) {
  return Compare(
      [&] { return Call("CopyStr", Quote(S), Int(Pos), Int(Count)); },
      [&] { return lib::CopyStr(Exact(S), Pos, Count); },
      [&] { return model::CopyStr(S, Pos, Count); });
}

// No string goes in, so the misalignment has no effect here. Int writes the argument for the
// report independently of the function being checked.
std::string CheckIntToText(std::int32_t Value) {
  return Compare([&] { return Call("IntToText", Int(Value)); },
                 [&] { return lib::IntToText(Value); },
                 [&] { return model::IntToText(Value); });
}

// Calls both sides directly and not through Run, because the results come back in output
// parameters; an exception from either side therefore reaches the caller.
std::string CheckTextToInt(std::string_view S) {
  std::int32_t lib_value = 0;
  std::int32_t lib_code = 0;
  std::int32_t model_value = 0;
  std::int32_t model_code = 0;
  lib::TextToInt(Exact(S), lib_value, lib_code);
  model::TextToInt(S, model_value, model_code);
  const bool lib_valid = lib_code == 0;
  const bool model_valid = model_code == 0;
  // Just the validity must agree, not the code itself: codes 2 and 5 both count as invalid. The
  // value is compared when both are valid and ignored otherwise, so what a failed conversion
  // leaves in it is not checked.
  if (lib_valid == model_valid && (!model_valid || lib_value == model_value)) {
    return std::string();
  }
  std::string out =
      "{ std::int32_t value = 0, code = 0; stringlib::TextToInt(" + Quote(S) +
      ", value, code); ";
  if (model_valid) {
    out += "EXPECT_EQ(code, 0); EXPECT_EQ(value, " + Int(model_value) + "); }";
  } else {
    out += "EXPECT_NE(code, 0); }";
  }
  out += "  // library: code " + Int(lib_code) + ", value " + Int(lib_value);
  return out;
}

std::string CheckMatchStrAt(std::string_view S, std::string_view Sub,
                            std::int32_t Pos) {
  // Both end positions start from this value, so a side that leaves its output untouched can be
  // told from one that writes to it.
  constexpr std::int32_t kUnset = -77;
  // Both lengths come from the model and go to both sides, so a wrong lib::Len cannot show up here
  // as a fault of MatchStrAt.
  const std::int32_t s_len = model::Len(S);
  const std::int32_t sub_len = model::Len(Sub);
  std::int32_t lib_end = kUnset;
  std::int32_t model_end = kUnset;
  const bool lib_result =
      lib::MatchStrAt(Exact(S), Exact(Sub), Pos, lib_end, s_len, sub_len);
  const bool model_result =
      model::MatchStrAt(S, Sub, Pos, model_end, s_len, sub_len);
  // The end position is compared even when both results are false, so the two must also agree on
  // whether a failed match writes to it.
  if (lib_result == model_result && lib_end == model_end) return std::string();
  return "{ std::int32_t end_pos = " + Int(kUnset) +
         "; EXPECT_EQ(stringlib::MatchStrAt(" + Quote(S) + ", " + Quote(Sub) +
         ", " + Int(Pos) + ", end_pos, " + Int(s_len) + ", " + Int(sub_len) +
         "), " + Show(model_result) + "); EXPECT_EQ(end_pos, " +
         Int(model_end) + "); }  // library: " + Show(lib_result) +
         ", end_pos " + Int(lib_end);
}

// Lo and Hi go through unordered and unchecked, so a range with Lo above Hi is a case in which the
// two must agree as well.
std::string CheckLimitInt(std::int32_t Value, std::int32_t Lo,
                          std::int32_t Hi) {
  return Compare([&] { return Call("LimitInt", Int(Value), Int(Lo), Int(Hi)); },
                 [&] { return lib::LimitInt(Value, Lo, Hi); },
                 [&] { return model::LimitInt(Value, Lo, Hi); });
}

// Both texts are copied whatever Flag is, so the library gets two exact blocks even though one
// text is chosen.
std::string CheckChooseStr(bool Flag, std::string_view TrueText,
                           std::string_view FalseText) {
  return Compare(
      [&] {
        return Call("ChooseStr", Show(Flag), Quote(TrueText), Quote(FalseText));
      },
      [&] { return lib::ChooseStr(Flag, Exact(TrueText), Exact(FalseText)); },
      [&] { return model::ChooseStr(Flag, TrueText, FalseText); });
}

std::string CheckLeftStr(std::string_view S, std::int32_t Count) {
  return Compare([&] { return Call("LeftStr", Quote(S), Int(Count)); },
                 [&] { return lib::LeftStr(Exact(S), Count); },
                 [&] { return model::LeftStr(S, Count); });
}

std::string CheckRightStr(std::string_view S, std::int32_t Count) {
  return Compare([&] { return Call("RightStr", Quote(S), Int(Count)); },
                 [&] { return lib::RightStr(Exact(S), Count); },
                 [&] { return model::RightStr(S, Count); });
}

std::string CheckMidStr(std::string_view S, std::int32_t From,
                        std::int32_t Count) {
  return Compare(
      [&] { return Call("MidStr", Quote(S), Int(From), Int(Count)); },
      [&] { return lib::MidStr(Exact(S), From, Count); },
      [&] { return model::MidStr(S, From, Count); });
}

// N is passed explicitly, so the default N of the search is not exercised by this check.
std::string CheckLeftPosStr(std::string_view S, std::string_view Sub,
                            std::int32_t N) {
  return Compare(
      [&] { return Call("LeftPosStr", Quote(S), Quote(Sub), Int(N)); },
      [&] { return lib::LeftPosStr(Exact(S), Exact(Sub), N); },
      [&] { return model::LeftPosStr(S, Sub, N); });
}

std::string CheckRightPosStr(std::string_view S, std::string_view Sub,
                             std::int32_t N) {
  return Compare(
      [&] { return Call("RightPosStr", Quote(S), Quote(Sub), Int(N)); },
      [&] { return lib::RightPosStr(Exact(S), Exact(Sub), N); },
      [&] { return model::RightPosStr(S, Sub, N); });
}

std::string CheckCountStr(std::string_view S, std::string_view Sub) {
  return Compare([&] { return Call("CountStr", Quote(S), Quote(Sub)); },
                 [&] { return lib::CountStr(Exact(S), Exact(Sub)); },
                 [&] { return model::CountStr(S, Sub); });
}

std::string CheckLeftPosStrFrom(std::string_view S, std::string_view Sub,
                                std::int32_t Pos) {
  return Compare(
      [&] { return Call("LeftPosStrFrom", Quote(S), Quote(Sub), Int(Pos)); },
      [&] { return lib::LeftPosStrFrom(Exact(S), Exact(Sub), Pos); },
      [&] { return model::LeftPosStrFrom(S, Sub, Pos); });
}

std::string CheckRightPosStrFrom(std::string_view S, std::string_view Sub,
                                 std::int32_t Pos) {
  return Compare(
      [&] { return Call("RightPosStrFrom", Quote(S), Quote(Sub), Int(Pos)); },
      [&] { return lib::RightPosStrFrom(Exact(S), Exact(Sub), Pos); },
      [&] { return model::RightPosStrFrom(S, Sub, Pos); });
}

// Checks two functions on the same arguments and joins their reports, so the result is empty only
// when both agree.
std::string CheckStartsEndsWith(std::string_view S, std::string_view Sub) {
  return Compare([&] { return Call("StartsWithStr", Quote(S), Quote(Sub)); },
                 [&] { return lib::StartsWithStr(Exact(S), Exact(Sub)); },
                 [&] { return model::StartsWithStr(S, Sub); }) +
         Compare([&] { return Call("EndsWithStr", Quote(S), Quote(Sub)); },
                 [&] { return lib::EndsWithStr(Exact(S), Exact(Sub)); },
                 [&] { return model::EndsWithStr(S, Sub); });
}

std::string CheckStripAllStr(std::string_view S, std::string_view Sub) {
  return Compare([&] { return Call("StripAllStr", Quote(S), Quote(Sub)); },
                 [&] { return lib::StripAllStr(Exact(S), Exact(Sub)); },
                 [&] { return model::StripAllStr(S, Sub); });
}

std::string CheckStripStr(std::string_view S, std::string_view Sub,
                          std::int32_t N) {
  return Compare([&] { return Call("StripStr", Quote(S), Quote(Sub), Int(N)); },
                 [&] { return lib::StripStr(Exact(S), Exact(Sub), N); },
                 [&] { return model::StripStr(S, Sub, N); });
}

std::string CheckTrimLeftStr(std::string_view S, std::string_view Sub,
                             std::int32_t N) {
  return Compare(
      [&] { return Call("TrimLeftStr", Quote(S), Quote(Sub), Int(N)); },
      [&] { return lib::TrimLeftStr(Exact(S), Exact(Sub), N); },
      [&] { return model::TrimLeftStr(S, Sub, N); });
}

std::string CheckTrimRightStr(std::string_view S, std::string_view Sub,
                              std::int32_t N) {
  return Compare(
      [&] { return Call("TrimRightStr", Quote(S), Quote(Sub), Int(N)); },
      [&] { return lib::TrimRightStr(Exact(S), Exact(Sub), N); },
      [&] { return model::TrimRightStr(S, Sub, N); });
}

std::string CheckReplaceAllStr(std::string_view S, std::string_view Sub,
                               std::string_view NewSub) {
  return Compare(
      [&] {
        return Call("ReplaceAllStr", Quote(S), Quote(Sub), Quote(NewSub));
      },
      [&] { return lib::ReplaceAllStr(Exact(S), Exact(Sub), Exact(NewSub)); },
      [&] { return model::ReplaceAllStr(S, Sub, NewSub); });
}

std::string CheckReplaceStr(std::string_view S, std::string_view Sub,
                            std::string_view NewSub, std::int32_t N) {
  return Compare(
      [&] {
        return Call("ReplaceStr", Quote(S), Quote(Sub), Quote(NewSub), Int(N));
      },
      [&] { return lib::ReplaceStr(Exact(S), Exact(Sub), Exact(NewSub), N); },
      [&] { return model::ReplaceStr(S, Sub, NewSub, N); });
}

// Count is passed on without a limit. Should the model throw std::length_error for a huge one, the
// library must throw it too, and Run makes that an agreement instead of an aborted check.
std::string CheckPadLeftStr(std::string_view S, std::string_view Pad,
                            std::int32_t Count) {
  return Compare(
      [&] { return Call("PadLeftStr", Quote(S), Quote(Pad), Int(Count)); },
      [&] { return lib::PadLeftStr(Exact(S), Exact(Pad), Count); },
      [&] { return model::PadLeftStr(S, Pad, Count); });
}

std::string CheckPadRightStr(std::string_view S, std::string_view Pad,
                             std::int32_t Count) {
  return Compare(
      [&] { return Call("PadRightStr", Quote(S), Quote(Pad), Int(Count)); },
      [&] { return lib::PadRightStr(Exact(S), Exact(Pad), Count); },
      [&] { return model::PadRightStr(S, Pad, Count); });
}

std::string CheckPadMidStr(std::string_view S, std::string_view Pad,
                           std::int32_t Pos, std::int32_t Count) {
  return Compare(
      [&] {
        return Call("PadMidStr", Quote(S), Quote(Pad), Int(Pos), Int(Count));
      },
      [&] { return lib::PadMidStr(Exact(S), Exact(Pad), Pos, Count); },
      [&] { return model::PadMidStr(S, Pad, Pos, Count); });
}

std::string CheckInsertLeftStr(std::string_view S, std::string_view Ins,
                               std::int32_t Count) {
  return Compare(
      [&] { return Call("InsertLeftStr", Quote(S), Quote(Ins), Int(Count)); },
      [&] { return lib::InsertLeftStr(Exact(S), Exact(Ins), Count); },
      [&] { return model::InsertLeftStr(S, Ins, Count); });
}

std::string CheckInsertRightStr(std::string_view S, std::string_view Ins,
                                std::int32_t Count) {
  return Compare(
      [&] { return Call("InsertRightStr", Quote(S), Quote(Ins), Int(Count)); },
      [&] { return lib::InsertRightStr(Exact(S), Exact(Ins), Count); },
      [&] { return model::InsertRightStr(S, Ins, Count); });
}

std::string CheckInsertMidStr(std::string_view S, std::string_view Ins,
                              std::int32_t Pos, std::int32_t Count) {
  return Compare(
      [&] {
        return Call("InsertMidStr", Quote(S), Quote(Ins), Int(Pos), Int(Count));
      },
      [&] { return lib::InsertMidStr(Exact(S), Exact(Ins), Pos, Count); },
      [&] { return model::InsertMidStr(S, Ins, Pos, Count); });
}

std::string CheckConvToUpper(std::string_view S, std::int32_t From,
                             std::int32_t To) {
  return Compare(
      [&] { return Call("ConvToUpper", Quote(S), Int(From), Int(To)); },
      [&] { return lib::ConvToUpper(Exact(S), From, To); },
      [&] { return model::ConvToUpper(S, From, To); });
}

std::string CheckConvToLower(std::string_view S, std::int32_t From,
                             std::int32_t To) {
  return Compare(
      [&] { return Call("ConvToLower", Quote(S), Int(From), Int(To)); },
      [&] { return lib::ConvToLower(Exact(S), From, To); },
      [&] { return model::ConvToLower(S, From, To); });
}

// Covers the calls without From and To, which CheckConvToUpper and CheckConvToLower do not reach
// because they pass both.
std::string CheckConvWhole(std::string_view S) {
  return Compare([&] { return Call("ConvToUpper", Quote(S)); },
                 [&] { return lib::ConvToUpper(Exact(S)); },
                 [&] { return model::ConvToUpper(S); }) +
         Compare([&] { return Call("ConvToLower", Quote(S)); },
                 [&] { return lib::ConvToLower(Exact(S)); },
                 [&] { return model::ConvToLower(S); });
}

std::string CheckValidChrStr(std::string_view S, std::string_view Allowed) {
  return Compare([&] { return Call("ValidChrStr", Quote(S), Quote(Allowed)); },
                 [&] { return lib::ValidChrStr(Exact(S), Exact(Allowed)); },
                 [&] { return model::ValidChrStr(S, Allowed); });
}

// initial is what the output variable holds before the call, on both sides. A caller can choose it
// so that a write shows.
std::string CheckValidIntStr(std::string_view S, std::int32_t Lo,
                             std::int32_t Hi, std::int32_t initial) {
  std::int32_t lib_value = initial;
  std::int32_t model_value = initial;
  const bool lib_result = lib::ValidIntStr(Exact(S), Lo, Hi, lib_value);
  const bool model_result = model::ValidIntStr(S, Lo, Hi, model_value);
  // Unlike in CheckTextToInt, the value must agree for a rejected string too: if the model leaves
  // initial in place, so must the library.
  if (lib_result == model_result && lib_value == model_value) {
    return std::string();
  }
  return "{ std::int32_t value = " + Int(initial) +
         "; EXPECT_EQ(stringlib::ValidIntStr(" + Quote(S) + ", " + Int(Lo) +
         ", " + Int(Hi) + ", value), " + Show(model_result) +
         "); EXPECT_EQ(value, " + Int(model_value) +
         "); }  // library: " + Show(lib_result) + ", value " + Int(lib_value);
}

std::string CheckValidLenStr(std::string_view S, std::int32_t Lo,
                             std::int32_t Hi) {
  return Compare(
      [&] { return Call("ValidLenStr", Quote(S), Int(Lo), Int(Hi)); },
      [&] { return lib::ValidLenStr(Exact(S), Lo, Hi); },
      [&] { return model::ValidLenStr(S, Lo, Hi); });
}

std::string CheckTokenStr(std::string_view S, std::string_view Delim,
                          std::int32_t N) {
  return Compare(
      [&] { return Call("TokenStr", Quote(S), Quote(Delim), Int(N)); },
      [&] { return lib::TokenStr(Exact(S), Exact(Delim), N); },
      [&] { return model::TokenStr(S, Delim, N); });
}

std::string CheckTokenCount(std::string_view S, std::string_view Delim) {
  return Compare([&] { return Call("TokenCount", Quote(S), Quote(Delim)); },
                 [&] { return lib::TokenCount(Exact(S), Exact(Delim)); },
                 [&] { return model::TokenCount(S, Delim); });
}

// Checks JoinStr twice, over a vector of std::string and over a vector of string_view, since the
// container's element type is a template matter for the library. The second pass runs only if the
// first agrees.
std::string CheckJoinStr(const std::vector<std::string>& Parts,
                         std::string_view Sep) {
  auto describe = [&] {
    std::string list = "std::vector<std::string>{";
    for (std::size_t i = 0; i < Parts.size(); ++i) {
      list += (i > 0 ? ", " : "") + Quote(Parts[i]);
    }
    return Call("JoinStr", list + "}", Quote(Sep));
  };
  // In this pass the parts are the caller's own strings; just the separator is an exact copy.
  const std::string out = Compare(
      describe, [&] { return lib::JoinStr(Parts, Exact(Sep)); },
      [&] { return model::JoinStr(Parts, Sep); });
  if (!out.empty()) return out;
  // The same parts as views of exact copies.
  std::vector<std::unique_ptr<Exact>> copies;
  // The views point into the blocks owned by copies, which must therefore live until the second
  // Compare is done. Holding the blocks by unique_ptr keeps each Exact in place while the vector
  // grows.
  std::vector<std::string_view> views;
  for (const std::string& part : Parts) {
    copies.push_back(std::make_unique<Exact>(part));
    views.push_back(*copies.back());
  }
  // The same describe is used, so a report from this pass also shows the parts as a
  // std::vector<std::string>; the model's call is unchanged.
  return Compare(
      describe, [&] { return lib::JoinStr(views, Exact(Sep)); },
      [&] { return model::JoinStr(Parts, Sep); });
}

std::string CheckLeftPosChr(std::string_view S, std::string_view Chars,
                            std::int32_t N) {
  return Compare(
      [&] { return Call("LeftPosChr", Quote(S), Quote(Chars), Int(N)); },
      [&] { return lib::LeftPosChr(Exact(S), Exact(Chars), N); },
      [&] { return model::LeftPosChr(S, Chars, N); });
}

std::string CheckRightPosChr(std::string_view S, std::string_view Chars,
                             std::int32_t N) {
  return Compare(
      [&] { return Call("RightPosChr", Quote(S), Quote(Chars), Int(N)); },
      [&] { return lib::RightPosChr(Exact(S), Exact(Chars), N); },
      [&] { return model::RightPosChr(S, Chars, N); });
}

std::string CheckCountChr(std::string_view S, std::string_view Chars) {
  return Compare([&] { return Call("CountChr", Quote(S), Quote(Chars)); },
                 [&] { return lib::CountChr(Exact(S), Exact(Chars)); },
                 [&] { return model::CountChr(S, Chars); });
}

std::string CheckStripAllChr(std::string_view S, std::string_view Chars) {
  return Compare([&] { return Call("StripAllChr", Quote(S), Quote(Chars)); },
                 [&] { return lib::StripAllChr(Exact(S), Exact(Chars)); },
                 [&] { return model::StripAllChr(S, Chars); });
}

// Left and right trimming are checked apart, each from the untouched S, so a fault in one does not
// hide in the other.
std::string CheckTrimChr(std::string_view S, std::string_view Chars) {
  return Compare([&] { return Call("TrimLeftChr", Quote(S), Quote(Chars)); },
                 [&] { return lib::TrimLeftChr(Exact(S), Exact(Chars)); },
                 [&] { return model::TrimLeftChr(S, Chars); }) +
         Compare([&] { return Call("TrimRightChr", Quote(S), Quote(Chars)); },
                 [&] { return lib::TrimRightChr(Exact(S), Exact(Chars)); },
                 [&] { return model::TrimRightChr(S, Chars); });
}

std::string CheckLeftPosStrNoCase(std::string_view S, std::string_view Sub,
                                  std::int32_t N) {
  return Compare(
      [&] { return Call("LeftPosStrNoCase", Quote(S), Quote(Sub), Int(N)); },
      [&] { return lib::LeftPosStrNoCase(Exact(S), Exact(Sub), N); },
      [&] { return model::LeftPosStrNoCase(S, Sub, N); });
}

std::string CheckRightPosStrNoCase(std::string_view S, std::string_view Sub,
                                   std::int32_t N) {
  return Compare(
      [&] { return Call("RightPosStrNoCase", Quote(S), Quote(Sub), Int(N)); },
      [&] { return lib::RightPosStrNoCase(Exact(S), Exact(Sub), N); },
      [&] { return model::RightPosStrNoCase(S, Sub, N); });
}

std::string CheckCountStrNoCase(std::string_view S, std::string_view Sub) {
  return Compare([&] { return Call("CountStrNoCase", Quote(S), Quote(Sub)); },
                 [&] { return lib::CountStrNoCase(Exact(S), Exact(Sub)); },
                 [&] { return model::CountStrNoCase(S, Sub); });
}

std::string CheckReplaceAllStrNoCase(std::string_view S, std::string_view Sub,
                                     std::string_view NewSub) {
  return Compare(
      [&] {
        return Call("ReplaceAllStrNoCase", Quote(S), Quote(Sub), Quote(NewSub));
      },
      [&] {
        return lib::ReplaceAllStrNoCase(Exact(S), Exact(Sub), Exact(NewSub));
      },
      [&] { return model::ReplaceAllStrNoCase(S, Sub, NewSub); });
}

// A and B get a block each even if the caller passes the same view twice, so equality has to come
// from the bytes and not from equal addresses.
std::string CheckEqualStrNoCase(std::string_view A, std::string_view B) {
  return Compare([&] { return Call("EqualStrNoCase", Quote(A), Quote(B)); },
                 [&] { return lib::EqualStrNoCase(Exact(A), Exact(B)); },
                 [&] { return model::EqualStrNoCase(A, B); });
}

std::string CheckReplaceAllPairs(
    std::string_view S,
    const std::vector<std::pair<std::string, std::string>>& Pairs) {
  // Exact copies of every argument, and the pairs as the library takes
  // them.
  std::vector<std::unique_ptr<Exact>> copies;
  // Both lists keep the order of Pairs, and equal Subs are not removed, because the order decides
  // which of two equal Subs applies.
  std::vector<lib::Replacement> pairs;
  std::vector<model::Pair> model_pairs;
  for (const auto& [sub, new_sub] : Pairs) {
    copies.push_back(std::make_unique<Exact>(sub));
    // The view has to be taken before the next push_back, after which copies.back() is the block
    // of new_sub.
    const std::string_view sub_view = *copies.back();
    copies.push_back(std::make_unique<Exact>(new_sub));
    pairs.push_back(lib::Replacement{sub_view, *copies.back()});
    model_pairs.push_back(model::Pair{sub, new_sub});
  }
  return Compare(
      [&] {
        std::string list = "{";
        for (std::size_t i = 0; i < Pairs.size(); ++i) {
          // An outer brace pair holds one brace pair for each replacement, as in {{"a", "b"},
          // {"c", "d"}}; with no pairs the list is {}.
          list += (i > 0 ? ", {" : "{") + Quote(Pairs[i].first) + ", " +
                  Quote(Pairs[i].second) + "}";
        }
        return Call("ReplaceAllStr", Quote(S), list + "}");
      },
      [&] { return lib::ReplaceAllStr(Exact(S), pairs); },
      [&] { return model::ReplaceAllStr(S, model_pairs); });
}

namespace {

// Relies on the Show overloads, so T must be a type they take: strings come out quoted, as in
// {"a", "b"}, and numbers plain, as in {1, 7}.
template <class T>
std::string ShowList(const std::vector<T>& items) {
  std::string out = "{";
  for (std::size_t i = 0; i < items.size(); ++i) {
    out += (i > 0 ? ", " : "") + Show(items[i]);
  }
  return out + "}";
}

// The elements of `range` as values of type T.
template <class T, class Range>
std::vector<T> Elements(const Range& range) {
  std::vector<T> out;
  // emplace_back constructs a T from the element, which also allows a string_view to become a
  // std::string; that constructor is explicit, so push_back would not accept the view. The copies
  // let the list outlive the range.
  for (auto it = range.begin(); it != range.end(); ++it) out.emplace_back(*it);
  return out;
}

// Compares the lists from views, from temporaries, and the model's.
template <class T>
std::string CompareLists(const std::string& call, const std::vector<T>& views,
                         const std::vector<T>& owned,
                         const std::vector<T>& model, bool empty) {
  // Vector equality covers the count, the order and the elements. The range's own empty() is
  // checked against the model's list too, since it could be wrong while the iteration is right.
  if (views == model && owned == model && empty == model.empty()) {
    return std::string();
  }
  return call + " yields " + ShowList(views) + " (from temporaries " +
         ShowList(owned) + ", empty() " + Show(empty) + "); the model " +
         ShowList(model);
}

}  // namespace

std::string CheckTokensChr(std::string_view S, std::string_view Chars) {
  // Named copies, not temporaries as in the Compare lambdas: the range is walked in a later
  // statement, and the blocks its views refer to must still exist then.
  const Exact s(S);
  const Exact chars(Chars);
  const auto range = lib::TokensChr(s.view(), chars.view());
  // The two std::string temporaries are destroyed at the end of this statement, so the walk below
  // gives the right fields only if the range keeps the text itself.
  const auto owning = lib::TokensChr(std::string(S), std::string(Chars));
  return CompareLists(
      Call("TokensChr", Quote(S), Quote(Chars)), Elements<std::string>(range),
      Elements<std::string>(owning), model::TokensChr(S, Chars), range.empty());
}

// Works as CheckTokensChr does, with one range over views of live blocks and one built from
// temporaries, but the elements are positions. Their order counts: {14, 7, 1} does not equal {1,
// 7, 14}.
std::string CheckRightPositions(std::string_view S, std::string_view Sub) {
  const Exact s(S);
  const Exact sub(Sub);
  const auto range = lib::RightPositions(s.view(), sub.view());
  const auto owning = lib::RightPositions(std::string(S), std::string(Sub));
  return CompareLists(Call("RightPositions", Quote(S), Quote(Sub)),
                      Elements<std::int32_t>(range),
                      Elements<std::int32_t>(owning),
                      model::RightPositions(S, Sub), range.empty());
}

}  // namespace stringlib_check
