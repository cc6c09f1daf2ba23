// SPDX-License-Identifier: MIT
// Sixteen threads, released together, make the first library calls of the
// process: every routine, the scanning routines on inputs that take the
// vector filter and on inputs that send the scanner to Two-Way, from both
// ends. Under ThreadSanitizer a data race in the run-time dispatch or
// anywhere else fails the run; in every build each thread must get the
// same, known answers.
//
// Nothing may call the library before the threads start, so this file
// holds one test only and computes no expected value with the library.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "gtest/gtest.h"
#include "stringlib/stringlib.h"

namespace {

namespace sl = ::stringlib;

// The start gate opens only when this many threads have arrived, so the loop that starts them and
// the size of the results must both use this constant.
constexpr int kThreads = 16;
// The hand-worked answers limit this value. It must be even, so that trimming "aa" from the run
// leaves nothing, and at least 100000, so that occurrence 100000 of "a" exists.
constexpr std::size_t kRun = std::size_t{1} << 18;  // 256 KiB

// Shared by all threads and only read by them. The members are plain std::string, so building them
// makes no library call before the threads start. In `a`, "Yu" stands at positions 1, 7 and 14,
// counted from 1.
struct Inputs {
  std::string a = "Yucky Yuppie Yuccas";
  std::string c = "B#%i#%g h#%a#%i#%r#%y m#%a#%m#%a";
  std::string d = "====The log is in the dog====";
  // kRun bytes of 'a' with 'b' and 100 'a' behind them: the needle below
  // matches almost everywhere up to its middle byte, so the vector filter
  // wastes its budget and the scanner switches to Two-Way.
  std::string hay = std::string(kRun, 'a') + "b" + std::string(100, 'a');
  // 201 bytes, found exactly once in `hay`: its "b" must fall on the only "b" there, so the match
  // starts 100 bytes before it, at position kRun - 99 = 262045 counted from 1. In `run`, which has
  // no "b", it is never found.
  std::string needle = std::string(100, 'a') + "b" + std::string(100, 'a');
  std::string run = std::string(kRun, 'a');
};

// One line per call: "call = answer".
std::vector<std::string> CallEverything(const Inputs& in) {
  // The lines are compared with Expected() by index, so a call added, moved or removed here needs
  // the same change there. The label is part of the compared text and must match too.
  std::vector<std::string> out;
  const auto put = [&](const char* call, const std::string& answer) {
    out.push_back(std::string(call) + " = " + answer);
  };
  const auto num = [](std::int32_t v) { return std::to_string(v); };
  std::int32_t value = 0;
  std::int32_t code = 0;
  std::int32_t end_pos = 0;

  put("Len(A)", num(sl::Len(in.a)));
  put("CopyStr(A, 7, 6)", sl::CopyStr(in.a, 7, 6));
  // Written as a subtraction because 2147483648 does not fit in an int, so the smallest value
  // cannot be spelled as one int literal.
  put("IntToText(-2147483648)", sl::IntToText(-2147483647 - 1));
  // A leading space and hexadecimal digits: $C8 is 12 * 16 + 8 = 200, with code 0 for success. The
  // call stands in its own statement so that both outputs are written before the line is built
  // from them.
  sl::TextToInt(" $C8", value, code);
  put("TextToInt($C8)", num(code) + " " + num(value));
  // "Yuc" agrees with "Yup" at positions 7 and 8 and differs at 9, so the answer is false with
  // end_pos 9.
  const bool matched = sl::MatchStrAt(in.a, "Yuc", 7, end_pos, 19, 3);
  put("MatchStrAt(A, Yuc, 7)", std::to_string(matched) + " " + num(end_pos));
  // The bounds are crossed on purpose, low 1 above high 0; the expected answer is the high bound.
  put("LimitInt(5, 1, 0)", num(sl::LimitInt(5, 1, 0)));
  put("ChooseStr(true)", sl::ChooseStr(true, "True", "False"));
  put("LeftStr(A, 5)", sl::LeftStr(in.a, 5));
  put("RightStr(A, 6)", sl::RightStr(in.a, 6));
  put("MidStr(A, 7, 6)", sl::MidStr(in.a, 7, 6));
  // Vector paths: short needles.
  put("LeftPosStr(A, Yu, 2)", num(sl::LeftPosStr(in.a, "Yu", 2)));
  put("RightPosStr(A, Yu, 1)", num(sl::RightPosStr(in.a, "Yu", 1)));
  put("CountStr(A, Yu)", num(sl::CountStr(in.a, "Yu")));
  put("CountStr(run, a)", num(sl::CountStr(in.run, "a")));
  // Matches do not overlap: 262144 / 3 gives 87381 with one byte left over.
  put("CountStr(run, aaa)", num(sl::CountStr(in.run, "aaa")));
  put("LeftPosStr(run, a, 100000)", num(sl::LeftPosStr(in.run, "a", 100000)));
  // Counted from the right without overlap, the matches start at kRun - 1, kRun - 3 and kRun - 5.
  put("RightPosStr(run, aa, 3)", num(sl::RightPosStr(in.run, "aa", 3)));
  // Two-Way, from the left and from the right.
  put("CountStr(hay, needle)", num(sl::CountStr(in.hay, in.needle)));
  put("LeftPosStr(hay, needle, 1)", num(sl::LeftPosStr(in.hay, in.needle, 1)));
  put("RightPosStr(hay, needle, 1)",
      num(sl::RightPosStr(in.hay, in.needle, 1)));
  put("CountStr(run, needle)", num(sl::CountStr(in.run, in.needle)));
  put("RightPosStr(run, needle, 1)",
      num(sl::RightPosStr(in.run, in.needle, 1)));
  put("StripAllStr(C, #%)", sl::StripAllStr(in.c, "#%"));
  // Only the length is recorded, to keep a string of 262044 bytes out of the results: 262245 bytes
  // of hay less the 201 of the needle.
  put("StripAllStr(hay, needle)",
      num(sl::Len(sl::StripAllStr(in.hay, in.needle))));
  put("StripStr(A, s, 1)", sl::StripStr(in.a, "s", 1));
  put("TrimLeftStr(D, =, 0)", sl::TrimLeftStr(in.d, "=", 0));
  put("TrimRightStr(D, =, 3)", sl::TrimRightStr(in.d, "=", 3));
  put("TrimLeftStr(run, aa, 0)", sl::TrimLeftStr(in.run, "aa", 0));
  put("ReplaceAllStr(C, #%, -)", sl::ReplaceAllStr(in.c, "#%", "-"));
  put("ReplaceAllStr(hay, needle, x)",
      sl::RightStr(sl::ReplaceAllStr(in.hay, in.needle, "x"), 3));
  put("ReplaceStr(D, og, ike, 2)", sl::ReplaceStr(in.d, "og", "ike", 2));
  put("PadLeftStr(A, #, 25)", sl::PadLeftStr(in.a, "#", 25));
  put("PadRightStr(A, #, 25)", sl::PadRightStr(in.a, "#", 25));
  // Only whole copies of the padding go in: 19 + 8 = 27 bytes fit in 30, while a second copy would
  // make 35.
  put("PadMidStr(A, Yapping , 14, 30)",
      sl::PadMidStr(in.a, "Yapping ", 14, 30));
  put("InsertLeftStr(A, #, 3)", sl::InsertLeftStr(in.a, "#", 3));
  put("InsertRightStr(A, #, 3)", sl::InsertRightStr(in.a, "#", 3));
  put("InsertMidStr(A, #, 6, 3)", sl::InsertMidStr(in.a, "#", 6, 3));
  put("ConvToUpper(A, 1, 12)", sl::ConvToUpper(in.a, 1, 12));
  put("ConvToLower(A, 1, 12)", sl::ConvToLower(in.a, 1, 12));
  // The count runs far past the end of the string, and the last two bytes must still be converted.
  put("ConvToUpper(run)", sl::RightStr(sl::ConvToUpper(in.run, 1, 1 << 30), 2));
  put("ValidChrStr(A, Yckypsuiea )",
      sl::ChooseStr(sl::ValidChrStr(in.a, "Yckypsuiea "), "True", "False"));
  put("ValidChrStr(run, a)",
      sl::ChooseStr(sl::ValidChrStr(in.run, "a"), "True", "False"));
  // TextToInt left 200 here. Clearing it shows that the 123 in the answer was written by
  // ValidIntStr.
  value = 0;
  const bool valid = sl::ValidIntStr("123", 1, 200, value);
  put("ValidIntStr(123, 1, 200)", std::to_string(valid) + " " + num(value));
  put("ValidLenStr(Yu, 2, 4)", std::to_string(sl::ValidLenStr("Yu", 2, 4)));
  put("TokenStr(D, ====, 2)", sl::TokenStr(in.d, "====", 2));
  // The needle ends exactly where hay does, so field 2 exists but is empty.
  put("TokenStr(hay, needle, 2)", sl::TokenStr(in.hay, in.needle, 2));
  put("LeftPosStrFrom(A, Yu, 8)", num(sl::LeftPosStrFrom(in.a, "Yu", 8)));
  // The match at 14 would cover 14 and 15, past the starting position, so the answer is the one at
  // 7.
  put("RightPosStrFrom(A, Yu, 14)", num(sl::RightPosStrFrom(in.a, "Yu", 14)));
  put("LeftPosStrFrom(hay, needle, 2)",
      num(sl::LeftPosStrFrom(in.hay, in.needle, 2)));
  put("RightPosStrFrom(run, aa, 1000)",
      num(sl::RightPosStrFrom(in.run, "aa", 1000)));
  put("StartsWithStr(A, Yucky)",
      std::to_string(sl::StartsWithStr(in.a, "Yucky")));
  put("EndsWithStr(A, Yuccas)",
      std::to_string(sl::EndsWithStr(in.a, "Yuccas")));
  put("ConvToUpper(A)", sl::ConvToUpper(in.a));
  put("ConvToLower(A)", sl::ConvToLower(in.a));
  // Each "====" holds two delimiters, so four in all separate five fields, some of them empty.
  put("TokenCount(D, ==)", num(sl::TokenCount(in.d, "==")));
  put("TokenCount(run, a)", num(sl::TokenCount(in.run, "a")));
  put("JoinStr(Tokens(C, #%), -)", sl::JoinStr(sl::Tokens(in.c, "#%"), "-"));
  return out;
}

// The answers, worked out by hand.
std::vector<std::string> Expected() {
  // Plain arithmetic and std::to_string only, so a library error cannot slip into the expected
  // side.
  const std::string run_count = std::to_string(kRun);
  const std::string at = std::to_string(kRun - 100 + 1);
  return {
      "Len(A) = 19",
      "CopyStr(A, 7, 6) = Yuppie",
      "IntToText(-2147483648) = -2147483648",
      "TextToInt($C8) = 0 200",
      "MatchStrAt(A, Yuc, 7) = 0 9",
      "LimitInt(5, 1, 0) = 0",
      "ChooseStr(true) = True",
      "LeftStr(A, 5) = Yucky",
      "RightStr(A, 6) = Yuccas",
      "MidStr(A, 7, 6) = Yuppie",
      "LeftPosStr(A, Yu, 2) = 7",
      "RightPosStr(A, Yu, 1) = 14",
      "CountStr(A, Yu) = 3",
      "CountStr(run, a) = " + run_count,
      "CountStr(run, aaa) = " + std::to_string(kRun / 3),
      "LeftPosStr(run, a, 100000) = 100000",
      "RightPosStr(run, aa, 3) = " + std::to_string(kRun - 5),
      "CountStr(hay, needle) = 1",
      "LeftPosStr(hay, needle, 1) = " + at,
      "RightPosStr(hay, needle, 1) = " + at,
      "CountStr(run, needle) = 0",
      "RightPosStr(run, needle, 1) = 0",
      "StripAllStr(C, #%) = Big hairy mama",
      "StripAllStr(hay, needle) = " + std::to_string(kRun - 100),
      "StripStr(A, s, 1) = Yucky Yuppie Yucca",
      "TrimLeftStr(D, =, 0) = The log is in the dog====",
      "TrimRightStr(D, =, 3) = ====The log is in the dog=",
      "TrimLeftStr(run, aa, 0) = ",
      "ReplaceAllStr(C, #%, -) = B-i-g h-a-i-r-y m-a-m-a",
      "ReplaceAllStr(hay, needle, x) = aax",
      "ReplaceStr(D, og, ike, 2) = ====The log is in the dike====",
      "PadLeftStr(A, #, 25) = ######Yucky Yuppie Yuccas",
      "PadRightStr(A, #, 25) = Yucky Yuppie Yuccas######",
      "PadMidStr(A, Yapping , 14, 30) = Yucky Yuppie Yapping Yuccas",
      "InsertLeftStr(A, #, 3) = ###Yucky Yuppie Yuccas",
      "InsertRightStr(A, #, 3) = Yucky Yuppie Yuccas###",
      "InsertMidStr(A, #, 6, 3) = Yucky### Yuppie Yuccas",
      "ConvToUpper(A, 1, 12) = YUCKY YUPPIE Yuccas",
      "ConvToLower(A, 1, 12) = yucky yuppie Yuccas",
      "ConvToUpper(run) = AA",
      "ValidChrStr(A, Yckypsuiea ) = True",
      "ValidChrStr(run, a) = True",
      "ValidIntStr(123, 1, 200) = 1 123",
      "ValidLenStr(Yu, 2, 4) = 1",
      "TokenStr(D, ====, 2) = The log is in the dog",
      "TokenStr(hay, needle, 2) = ",
      "LeftPosStrFrom(A, Yu, 8) = 14",
      "RightPosStrFrom(A, Yu, 14) = 7",
      "LeftPosStrFrom(hay, needle, 2) = " + at,
      "RightPosStrFrom(run, aa, 1000) = 999",
      "StartsWithStr(A, Yucky) = 1",
      "EndsWithStr(A, Yuccas) = 1",
      "ConvToUpper(A) = YUCKY YUPPIE YUCCAS",
      "ConvToLower(A) = yucky yuppie yuccas",
      "TokenCount(D, ==) = 5",
      "TokenCount(run, a) = " + std::to_string(kRun + 1),
      "JoinStr(Tokens(C, #%), -) = B-i-g h-a-i-r-y m-a-m-a",
  };
}

TEST(ThreadTest, ColdStartFromManyThreads) {
  const Inputs inputs;
  // Sized before any thread starts and never resized, so each thread can assign its own element
  // without a lock.
  std::vector<std::vector<std::string>> results(kThreads);
  // The start gate: the last thread to arrive opens it for all.
  std::mutex mutex;
  std::condition_variable opened;
  int arrived = 0;
  // The count changes only under the mutex and never goes down, so the predicate stays true once
  // the gate is open. A thread that wakes early waits again, and one that is slow to wake still
  // gets through.
  const auto arrive_and_wait = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (++arrived == kThreads) {
      opened.notify_all();
    } else {
      opened.wait(lock, [&] { return arrived == kThreads; });
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    // `t` is captured by value because the loop goes on changing it while the thread runs.
    threads.emplace_back([&, t] {
      arrive_and_wait();  // all threads make their first call at once
      results[static_cast<std::size_t>(t)] = CallEverything(inputs);
    });
  }
  // Joining makes every thread's writes visible here, so the results are read without a lock.
  for (auto& thread : threads) thread.join();
  const std::vector<std::string> expected = Expected();
  for (int t = 0; t < kThreads; ++t) {
    SCOPED_TRACE("thread " + std::to_string(t));
    const auto& got = results[static_cast<std::size_t>(t)];
    // A fatal check, since the loop below indexes both vectors by the size of one.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]);
  }
}

}  // namespace
