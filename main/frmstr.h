// SPDX-License-Identifier: MIT
// TfrmStr: the test window of the string library.
//
// Five sample fields (String A to String E), a black result strip and 24
// push buttons. Each button runs one library routine on the current text of
// one or two fields, with the fixed further arguments its caption shows, and
// puts what the routine returned into the strip. The window keeps no state
// of its own beyond the texts of its controls.

#ifndef MAIN_FRMSTR_H_
#define MAIN_FRMSTR_H_

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "main/toolkit.h"

// The window's 36 controls, in the order they are declared, each with all
// that makes it up; nothing else names them.
//   FIELD(member, top, tab order, text at start): an edit field at left 8,
//     217 x 21.
//   LABEL(member, left, top, caption, buddy field or nullptr): a label sized
//     to its text.
//   STRIP(member, left, top): the result strip, 169 x 17.
//   BUTTON(member, left, top, tab order, caption, tooltip, call): a button,
//     161 x 25. Its click handler, the member's name with the suffix Click,
//     evaluates `call` with A to E standing for the bytes of the fields and
//     shows what it returns.
// A tooltip says what the routine computes with these arguments and which
// field it reads, in the terms of the library's header.
#define TFRMSTR_CONTROLS(FIELD, LABEL, STRIP, BUTTON)                         \
  FIELD(edTstStrA, 24, 0, "Yucky Yuppie Yuccas")                              \
  BUTTON(btnMidStr, 56, 312, 6, "MidStr(A, 7, 6)",                            \
         "Reads String A: its 6 bytes from position 7 (a start beyond the "   \
         "end counts as the last byte); empty unless all 6 lie inside it.",   \
         stringlib::MidStr(A, 7, 6))                                          \
  STRIP(labResult, 8, 224)                                                    \
  BUTTON(btnLeftStr, 56, 248, 5, "LeftStr(A, 5)",                             \
         "Reads String A: its first 5 bytes; empty when it is shorter.",      \
         stringlib::LeftStr(A, 5))                                            \
  BUTTON(btnRightStr, 56, 280, 7, "RightStr(A, 6)",                           \
         "Reads String A: its last 6 bytes; empty when it is shorter.",       \
         stringlib::RightStr(A, 6))                                           \
  BUTTON(btnLeftPosStr, 56, 344, 8, "LeftPosStr(A, B, 2)",                    \
         "Reads String A and String B: the position of the 2nd occurrence "   \
         "of B in A, counted from the left without overlap; 0 if none.",      \
         stringlib::LeftPosStr(A, B, 2))                                      \
  FIELD(edTstStrB, 64, 1, "Yu")                                               \
  LABEL(Label1, 8, 208, "Result", nullptr)                                    \
  LABEL(labA, 8, 8, "String A", &TfrmStr::edTstStrA)                          \
  LABEL(labB, 8, 48, "String B", &TfrmStr::edTstStrB)                         \
  BUTTON(btnStripAllStr, 240, 56, 10, "StripAllStr(C, '#%')",                 \
         "Reads String C: C without every occurrence of '#%' found from the " \
         "left.",                                                             \
         stringlib::StripAllStr(C, "#%"))                                     \
  FIELD(edTstStrC, 104, 2, "B#%i#%g h#%a#%i#%r#%y m#%a#%m#%a")                \
  LABEL(labC, 8, 88, "String C", &TfrmStr::edTstStrC)                         \
  BUTTON(btnStripStr, 240, 88, 11, "StripStr(A, 's', 1)",                     \
         "Reads String A: A without its 1st occurrence of 's'; unchanged if " \
         "there is none.",                                                    \
         stringlib::StripStr(A, "s", 1))                                      \
  BUTTON(btnReplaceStr, 424, 56, 21, "ReplaceStr(D, 'og', 'ike', 2)",         \
         "Reads String D: D with its 2nd occurrence of 'og' replaced by "     \
         "'ike'; unchanged if there is none.",                                \
         stringlib::ReplaceStr(D, "og", "ike", 2))                            \
  BUTTON(btnReplaceAll, 424, 24, 20, "ReplaceAllStr(C, '#%', '-')",           \
         "Reads String C: C with every occurrence of '#%' found from the "    \
         "left replaced by '-'.",                                             \
         stringlib::ReplaceAllStr(C, "#%", "-"))                              \
  FIELD(edTstStrD, 144, 3, "====The log is in the dog====")                   \
  LABEL(labD, 8, 128, "String D", &TfrmStr::edTstStrD)                        \
  BUTTON(btnUpprStr, 424, 88, 22, "ConvToUpper(A, 1, 12)",                    \
         "Reads String A: A with the ASCII letters at positions 1 to 12 in "  \
         "upper case, every other byte unchanged.",                           \
         stringlib::ConvToUpper(A, 1, 12))                                    \
  BUTTON(btnLwrStr, 424, 120, 23, "ConvToLower(A, 1, 12)",                    \
         "Reads String A: A with the ASCII letters at positions 1 to 12 in "  \
         "lower case, every other byte unchanged.",                           \
         stringlib::ConvToLower(A, 1, 12))                                    \
  BUTTON(btnPadLeftStr, 240, 184, 14, "PadLeftStr(A, '#', 25)",               \
         "Reads String A: A behind as many '#' as fit within 25 bytes; its "  \
         "first 25 bytes when it is longer.",                                 \
         stringlib::PadLeftStr(A, "#", 25))                                   \
  BUTTON(btnPadRightStr, 240, 216, 15, "PadRightStr(A, '#', 25)",             \
         "Reads String A: A followed by as many '#' as fit within 25 bytes; " \
         "its last 25 bytes when it is longer.",                              \
         stringlib::PadRightStr(A, "#", 25))                                  \
  BUTTON(btnTrimLeftStr, 240, 120, 12, "TrimLeftStr(D, '=', 0)",              \
         "Reads String D: D without all the '=' at its start (0 sets no "     \
         "limit).",                                                           \
         stringlib::TrimLeftStr(D, "=", 0))                                   \
  BUTTON(btnTrimRightStr, 240, 152, 13, "TrimRightStr(D, '=', 3)",            \
         "Reads String D: D without up to 3 '=' at its end.",                 \
         stringlib::TrimRightStr(D, "=", 3))                                  \
  BUTTON(btnRightPosStr, 240, 24, 9, "RightPosStr(A, B, 1)",                  \
         "Reads String A and String B: the position of the last occurrence "  \
         "of B in A (the 1st from the right); 0 if none.",                    \
         stringlib::RightPosStr(A, B, 1))                                     \
  BUTTON(btnCountStr, 424, 152, 24, "CountStr(A, B)",                         \
         "Reads String A and String B: the number of occurrences of B in A, " \
         "counted from the left without overlap; 0 for an empty B.",          \
         stringlib::CountStr(A, B))                                           \
  BUTTON(btnValidChrStr, 424, 184, 25, "ValidChrStr(A, 'Yckypsuiea ')",       \
         "Reads String A: True when every byte of A is one of "               \
         "'Yckypsuiea ' (True for an empty A).",                              \
         stringlib::ValidChrStr(A, "Yckypsuiea "))                            \
  LABEL(labE, 8, 168, "String E", &TfrmStr::edTstStrE)                        \
  FIELD(edTstStrE, 184, 4, "123")                                             \
  BUTTON(btnValidIntStr, 424, 216, 26, "ValidIntStr(A, 1, 200)",              \
         "Reads String E, not A: True when E is integer text (decimal, or "   \
         "hexadecimal after '$') whose value lies in 1..200.",                \
         stringlib::ValidIntStr(E, 1, 200, Value))                            \
  BUTTON(btnTokenStr, 424, 280, 28, "TokenStr(D, '====', 2)",                 \
         "Reads String D: field 2 of D split at '===='; empty when D has "    \
         "fewer fields.",                                                     \
         stringlib::TokenStr(D, "====", 2))                                   \
  BUTTON(btnPadMidStr, 240, 248, 16, "PadMidStr(A, 'Yapping ', 14, 30)",      \
         "Reads String A: A with as many 'Yapping ' as fit within 30 bytes "  \
         "before position 14; its first 30 bytes when it is longer.",         \
         stringlib::PadMidStr(A, "Yapping ", 14, 30))                         \
  BUTTON(btnInsertLeftStr, 240, 280, 17, "InsertLeftStr(A, '#', 3)",          \
         "Reads String A: 3 copies of '#' followed by A.",                    \
         stringlib::InsertLeftStr(A, "#", 3))                                 \
  BUTTON(btnInsertRightStr, 240, 312, 18, "InsertRightStr(A, '#', 3)",        \
         "Reads String A: A followed by 3 copies of '#'.",                    \
         stringlib::InsertRightStr(A, "#", 3))                                \
  BUTTON(btnInsertMidStr, 240, 344, 19, "InsertMidStr(A, '#', 6, 3)",         \
         "Reads String A: A with 3 copies of '#' before position 6 (behind "  \
         "A when it is shorter).",                                            \
         stringlib::InsertMidStr(A, "#", 6, 3))                               \
  BUTTON(btnValidLenStr, 424, 248, 27, "ValidLenStr(B, 2, 4)",                \
         "Reads String B: True when B is 2 to 4 bytes long.",                 \
         stringlib::ValidLenStr(B, 2, 4))

class TfrmStr : public TForm {
  Q_OBJECT

 public:
  explicit TfrmStr(QWidget* parent = nullptr);
  ~TfrmStr() override;

  TfrmStr(const TfrmStr&) = delete;
  TfrmStr& operator=(const TfrmStr&) = delete;

  // Called in every press just before the routine runs, with the button's
  // caption; for tests, which make it throw as a routine may (for example
  // std::bad_alloc). Empty by default.
  void SetPressHookForTesting(std::function<void(const char*)> hook) {
    press_hook_ = std::move(hook);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The fields' texts as the routines take them.
  struct Fields {
    std::string_view A, B, C, D, E;
  };
  // One button of the grid, from its row in TFRMSTR_CONTROLS.
  struct ButtonRow {
    TButton TfrmStr::*button;
    const char* name;
    int left;
    int top;
    int tab_order;
    const char* caption;
    const char* tooltip;
    void (TfrmStr::*handler)();
  };
  static const ButtonRow kButtonRows[24];

  void CreateButton(const ButtonRow& row);
  void SetBuddy(TLabel& label, TEdit TfrmStr::*buddy);
  void ChooseFont();

  // Runs one press: `compute` calls the routine on the fields and returns
  // the text to show. If it fails for want of memory (std::bad_alloc,
  // std::length_error), a message says so and nothing changes.
  void Press(const char* caption,
             const std::function<std::string(const Fields&)>& compute);
  void ShowResult(std::string_view text);
  void ShowPressFailed(const char* caption, const std::exception& error,
                       bool too_long);

#define TFRMSTR_DECLARE_HANDLER(name, left, top, tab, caption, tip, call) \
  void name##Click();
#define TFRMSTR_IGNORE(...)
  TFRMSTR_CONTROLS(TFRMSTR_IGNORE, TFRMSTR_IGNORE, TFRMSTR_IGNORE,
                   TFRMSTR_DECLARE_HANDLER)

#define TFRMSTR_DECLARE_FIELD(name, ...) TEdit name{this};
#define TFRMSTR_DECLARE_LABEL(name, ...) TLabel name{this};
#define TFRMSTR_DECLARE_BUTTON(name, ...) TButton name{this};
  TFRMSTR_CONTROLS(TFRMSTR_DECLARE_FIELD, TFRMSTR_DECLARE_LABEL,
                   TFRMSTR_DECLARE_LABEL, TFRMSTR_DECLARE_BUTTON)
#undef TFRMSTR_DECLARE_HANDLER
#undef TFRMSTR_DECLARE_FIELD
#undef TFRMSTR_DECLARE_LABEL
#undef TFRMSTR_DECLARE_BUTTON
#undef TFRMSTR_IGNORE

  std::function<void(const char*)> press_hook_;
};

#endif  // MAIN_FRMSTR_H_
