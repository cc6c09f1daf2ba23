// SPDX-License-Identifier: MIT
// Tests of LineEditModel, the editing rules of the window's fields, without
// a widget or a display. The expected values are what QLineEdit does with
// the same keys (the differential test checks the two side by side on
// random sequences; these cases pin the rules one by one).

#include "main/line_edit_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Pos = LineEditModel::Pos;
using Arrow = LineEditModel::ArrowOnSelection;

// The state a field would show, compared as a whole by the defaulted ==. Both selection members
// are -1 when nothing is selected; otherwise they are the lower and upper edge, so [1, 3) covers
// the characters at 1 and 2. Which edge the cursor sits on tells the direction of the selection.
struct Shown {
  std::string text;
  Pos cursor;
  Pos selection_start;
  Pos selection_end;
  bool operator==(const Shown&) const = default;
};
// The braces fill Shown by position, so the order here has to follow the order of its members:
// three of them are a Pos, and swapped ones would still compile.
Shown Of(const LineEditModel& m) {
  return {m.bytes(), m.cursor(), m.SelectionStart(), m.SelectionEnd()};
}
// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of Shown.
void PrintTo(const Shown& s, std::ostream* os) {
  *os << '"' << s.text << "\" cursor " << s.cursor << " selection ["
      << s.selection_start << ", " << s.selection_end << ')';
}

// Builds the starting point of nearly all the tests. The text goes in first because the cursor
// position refers to it. The undo tests rely on this leaving nothing to undo: they expect
// IsUndoAvailable() to be false once the steps alone are taken back.
LineEditModel With(const std::string& text, Pos cursor) {
  LineEditModel m;
  m.SetText(text);
  m.MoveCursor(cursor, false);
  return m;
}

TEST(LineEditModelTest, Latin1Mapping) {
  // U+00FF is the last character kept, U+0100 the first that becomes '?';
  // a character beyond U+FFFF is two units, so two '?'.
  EXPECT_EQ(LineEditModel::BytesOf(u"a\u00ad\u00ff\u0100\u20ac"),
            "a\xad\xff??");
  EXPECT_EQ(LineEditModel::BytesOf(u"\U0001F600"), "??");
  // The length is given on both sides because a string built from a bare literal would stop at the
  // NUL and compare empty with empty.
  EXPECT_EQ(LineEditModel::BytesOf(std::u16string(1, u'\0')),
            std::string(1, '\0'));
  EXPECT_EQ(LineEditModel::ByteOf(u'\u0100'), '?');
  EXPECT_EQ(LineEditModel::ByteOf(u'\u00ff'), '\xff');
}

TEST(LineEditModelTest, WordMoves) {
  struct Case {
    std::string text;
    Pos from;
    Pos next;
    Pos previous;
  };
  // Moving forward passes the rest of the word and the spaces after it: from 0 or 2 in "foo bar"
  // it lands on 4. A run of punctuation is a stop of its own, so "a..b" goes 0, 1, 3, 4. Literals
  // such as "ab\xa0" are split before "cd" because c and d are hex digits and would be read as
  // part of the escape. The text with a NUL needs its length of 5 spelled out.
  const std::vector<Case> cases = {
      {"foo bar", 0, 4, 0},
      {"foo bar", 2, 4, 0},
      {"foo bar", 4, 7, 0},
      {"foo bar", 7, 7, 4},
      {"foo  bar", 3, 5, 0},
      {"a.b", 0, 1, 0},
      {"a..b", 1, 3, 0},
      {"a..b", 4, 4, 3},
      {"a..b", 3, 4, 1},
      // A control character is shown, and moved over, as a space; U+00A0
      // and U+0085 are spaces.
      {std::string("ab\0cd", 5), 0, 3, 0},
      {std::string("ab\0cd", 5), 5, 5, 3},
      {"ab\xa0"
       "cd",
       0, 3, 0},
      {"ab\x85"
       "cd",
       5, 5, 3},
      // Latin-1 letters are letters, the soft hyphen too.
      {"\xe9t\xe9 x", 0, 4, 0},
      {"a\xad"
       "b c",
       0, 4, 0},
      {"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" from " << c.from);
    // The cursor stays at 0 for all the rows: both functions work from the position passed in and,
    // being called on a const model, move nothing.
    const LineEditModel m = With(c.text, 0);
    EXPECT_EQ(m.NextWord(c.from), c.next);
    EXPECT_EQ(m.PreviousWord(c.from), c.previous);
  }
}

// One editing case: a start, the steps, what it shows then.
struct EditCase {
  const char* name;
  std::string text;
  Pos cursor;
  // Runs on a model prepared from text and cursor. It may hold expectations of its own for a state
  // midway, as the Ctrl+K case does.
  std::function<void(LineEditModel&)> steps;
  Shown after;
};

void RunCases(const std::vector<EditCase>& cases) {
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh model for each case, so no history or selection carries over from one to the next.
    LineEditModel m = With(c.text, c.cursor);
    c.steps(m);
    EXPECT_EQ(Of(m), c.after);
  }
}

TEST(LineEditModelTest, Editing) {
  // In SetSelection a negative length puts the cursor at the lower edge: (4, -3) selects [1, 4)
  // with the cursor at 1. In CommitInput the second argument is an offset from the cursor and the
  // third a number of characters to replace: from 3 in "abcdef", (-1, 2) starts at 2, drops "cd"
  // and leaves "abXef" with the cursor at 3, behind the new text.
  RunCases({
      {"Ctrl+Backspace at 0 deletes nothing",
       "foo bar",
       0,
       [](LineEditModel& m) { m.DeleteWordBackward(); },
       {"foo bar", 0, -1, -1}},
      {"Ctrl+Backspace deletes the word before",
       "foo bar",
       7,
       [](LineEditModel& m) { m.DeleteWordBackward(); },
       {"foo ", 4, -1, -1}},
      {"Ctrl+Delete at the end deletes nothing",
       "foo bar",
       7,
       [](LineEditModel& m) { m.DeleteWordForward(); },
       {"foo bar", 7, -1, -1}},
      {"Ctrl+Delete on a selection that the stretch empties",
       " 9",
       0,
       [](LineEditModel& m) {
         // Selects the space with the cursor at 0 and the anchor at 1. The move to the next word
         // takes the cursor to 1, onto the anchor, so nothing is selected any more and the delete
         // takes the character at the cursor, the "9".
         m.SetSelection(1, -1);
         m.DeleteWordForward();
       },
       {" ", 1, -1, -1}},
      {"Ctrl+Delete deletes the word after",
       "foo bar",
       0,
       [](LineEditModel& m) { m.DeleteWordForward(); },
       {"bar", 0, -1, -1}},
      {"Ctrl+Backspace with a selection stretches it first",
       "foo bar",
       1,
       [](LineEditModel& m) {
         // Selects [1, 2) with the cursor at 2. The word move takes the cursor to 0 while the
         // anchor stays at 1, so what gets deleted is [0, 1), the "f", and not the "o" selected at
         // first.
         m.CharForward(true);
         m.DeleteWordBackward();
       },
       {"oo bar", 0, -1, -1}},
      {"Ctrl+Backspace with all selected moves the cursor only",
       " ",
       0,
       [](LineEditModel& m) {
         // The move back to 0 meets the anchor and empties the selection. Unlike Ctrl+Delete
         // above, no single character is deleted in its place, so the space stays.
         m.SelectAll();
         m.DeleteWordBackward();
       },
       {" ", 0, -1, -1}},
      {"Ctrl+K selects from the cursor, not the anchor",
       "abcdef",
       1,
       [](LineEditModel& m) {
         // Two steps select "bc" with the anchor at 1 and the cursor at 3. SelectToEnd starts anew
         // from 3; had it kept the anchor, the selection would be "bcdef".
         m.CharForward(true);
         m.CharForward(true);
         m.SelectToEnd();
         EXPECT_EQ(m.SelectedText(), "def");
         m.Delete();
       },
       {"abc", 3, -1, -1}},
      {"Ctrl+U selects the line",
       "abcdef",
       2,
       [](LineEditModel& m) {
         m.SelectLine();
         EXPECT_EQ(m.SelectedText(), "abcdef");
         m.Delete();
       },
       {"", 0, -1, -1}},
      {"Backspace at 0 does nothing",
       "abc",
       0,
       [](LineEditModel& m) { m.Backspace(); },
       {"abc", 0, -1, -1}},
      {"Delete at the end does nothing",
       "abc",
       3,
       [](LineEditModel& m) { m.Delete(); },
       {"abc", 3, -1, -1}},
      {"typing replaces the selection",
       "abcdef",
       1,
       [](LineEditModel& m) {
         m.SetSelection(1, 3);
         m.Insert("X");
       },
       {"aXef", 2, -1, -1}},
      {"a selection backwards",
       "abcdef",
       4,
       [](LineEditModel& m) { m.SetSelection(4, -3); },
       {"abcdef", 1, 1, 4}},
      {"a selection past the end is clipped",
       "abc",
       0,
       [](LineEditModel& m) { m.SetSelection(1, 99); },
       {"abc", 3, 1, 3}},
      {"a selection from before 0 changes nothing",
       "abc",
       2,
       [](LineEditModel& m) { m.SetSelection(-1, 2); },
       {"abc", 2, -1, -1}},
      {"a selection from past the end changes nothing",
       "abc",
       2,
       [](LineEditModel& m) { m.SetSelection(4, 1); },
       {"abc", 2, -1, -1}},
      {"a selection from the end, backwards",
       "abc",
       0,
       [](LineEditModel& m) { m.SetSelection(3, -1); },
       {"abc", 2, 2, 3}},
      {"a cursor past the end is ignored",
       "abc",
       1,
       [](LineEditModel& m) { m.SetCursorPosition(4); },
       {"abc", 1, -1, -1}},
      {"a cursor below 0 goes to 0",
       "abc",
       2,
       [](LineEditModel& m) { m.SetCursorPosition(-5); },
       {"abc", 0, -1, -1}},
      {"Left with a selection goes to its edge (X11)",
       "abcdef",
       2,
       [](LineEditModel& m) {
         // Selects [2, 4) with the cursor at 4. The arrow drops the selection and lands on its
         // left edge, 2, without a further step.
         m.SetSelection(2, 2);
         m.ArrowLeft(Arrow::kGoToEdge);
       },
       {"abcdef", 2, -1, -1}},
      {"Left with a selection steps from the cursor (Windows)",
       "abcdef",
       2,
       [](LineEditModel& m) {
         // The same selection, but here the arrow counts from the cursor: 4 less one is 3, a
         // position inside the old selection.
         m.SetSelection(2, 2);
         m.ArrowLeft(Arrow::kStepFromCursor);
       },
       {"abcdef", 3, -1, -1}},
      {"Right with a selection goes to its edge (X11)",
       "abcdef",
       2,
       [](LineEditModel& m) {
         // The cursor is at 2 and the selection is [2, 4). The result of 4 is the right edge; a
         // step from the cursor would give 3.
         m.SetSelection(4, -2);
         m.ArrowRight(Arrow::kGoToEdge);
       },
       {"abcdef", 4, -1, -1}},
      {"Shift+Right after Shift+Left shrinks from the far end",
       "abcdef",
       3,
       [](LineEditModel& m) {
         // The anchor stays at 3 while the cursor goes 2, 1 and back to 2, so [1, 3) shrinks to
         // [2, 3).
         m.CharBackward(true);
         m.CharBackward(true);
         m.CharForward(true);
       },
       {"abcdef", 2, 2, 3}},
      {"a double click selects the word and not the space after",
       "foo bar",
       1,
       [](LineEditModel& m) { m.SelectWordAt(1); },
       {"foo bar", 3, 0, 3}},
      {"a double click on the space",
       "foo  bar",
       3,
       [](LineEditModel& m) { m.SelectWordAt(3); },
       {"foo  bar", 3, 0, 3}},
      {"a double click at the end",
       "foo bar",
       7,
       [](LineEditModel& m) { m.SelectWordAt(7); },
       {"foo bar", 7, 4, 7}},
      {"an input method commit two back",
       "abcdef",
       3,
       [](LineEditModel& m) { m.CommitInput("X", -2, 0); },
       {"aXbcdef", 2, -1, -1}},
      {"an input method commit one ahead",
       "abcdef",
       3,
       [](LineEditModel& m) { m.CommitInput("X", 1, 0); },
       {"abcdXef", 5, -1, -1}},
      {"an input method commit replacing two",
       "abcdef",
       3,
       [](LineEditModel& m) { m.CommitInput("X", -1, 2); },
       {"abXef", 3, -1, -1}},
      {"an input method commit replaces the selection first",
       "abcdef",
       1,
       [](LineEditModel& m) {
         // Removing "bc" first leaves "adef" with the cursor at 1, and the offset of 0 counts from
         // there, not from the cursor at 3 before the removal.
         m.SetSelection(1, 2);
         m.CommitInput("X", 0, 0);
       },
       {"aXdef", 2, -1, -1}},
      {"paste of nothing without a selection does nothing",
       "abc",
       1,
       [](LineEditModel& m) { m.Paste(""); },
       {"abc", 1, -1, -1}},
      {"paste of nothing over a selection removes it",
       "abc",
       1,
       [](LineEditModel& m) {
         m.SetSelection(0, 2);
         m.Paste("");
       },
       {"c", 0, -1, -1}},
  });
}

// The undo history: after `steps`, each undo (then each redo) shows the
// next of `undos` (then `redos`).
struct HistoryCase {
  const char* name;
  std::string text;
  Pos cursor;
  std::function<void(LineEditModel&)> steps;
  // The list has to be complete: after the last entry nothing may be left to undo.
  std::vector<Shown> undos;
  // Oldest step first, starting from the fully undone text, so the last entry is the text the
  // steps produced.
  std::vector<Shown> redos;
};

TEST(LineEditModelTest, UndoGroupsAsQLineEdit) {
  const std::vector<HistoryCase> cases = {
      {"Delete three times is one step",
       "abcdefgh",
       0,
       [](LineEditModel& m) {
         m.Delete();
         m.Delete();
         m.Delete();
       },
       {{"abcdefgh", 0, -1, -1}},
       {{"defgh", 0, -1, -1}}},
      {"Backspace three times is one step",
       "abcdefgh",
       8,
       [](LineEditModel& m) {
         m.Backspace();
         m.Backspace();
         m.Backspace();
       },
       {{"abcdefgh", 8, -1, -1}},
       {{"abcde", 5, -1, -1}}},
      {"typing, then Backspace: two steps",
       "",
       0,
       [](LineEditModel& m) {
         // The two insertions merge into one group; the Backspace is another kind of edit and
         // opens a second one, though it follows directly at the same place.
         m.Insert("a");
         m.Insert("b");
         m.Backspace();
       },
       {{"ab", 2, -1, -1}, {"", 0, -1, -1}},
       {{"ab", 2, -1, -1}, {"a", 1, -1, -1}}},
      {"Backspace, then Delete: two steps",
       "abcd",
       2,
       [](LineEditModel& m) {
         // Backspace takes the "b" and Delete the "c", both around position 1. They stay two steps
         // because the direction differs, and each undo puts the cursor back where its own
         // deletion began: 1, then 2.
         m.Backspace();
         m.Delete();
       },
       {{"acd", 1, -1, -1}, {"abcd", 2, -1, -1}},
       {{"acd", 1, -1, -1}, {"ad", 1, -1, -1}}},
      {"a move ends a group",
       "",
       0,
       [](LineEditModel& m) {
         // Without the move in between, the insertions would be one step, as the typing cases
         // show.
         m.Insert("ab");
         m.Home(false);
         m.Insert("c");
       },
       {{"ab", 0, -1, -1}, {"", 0, -1, -1}},
       // The redo of the first group puts the cursor where it was after
       // the first character typed after the move.
       {{"ab", 1, -1, -1}, {"cab", 1, -1, -1}}},
      {"typing over a selection is one step, selection restored",
       "abcd",
       1,
       [](LineEditModel& m) {
         // Selects "bc" with the cursor at 3. The removal, the "X" and the "Y" all form one step,
         // so a single undo brings back both the text and the selection [1, 3).
         m.CharForward(true);
         m.CharForward(true);
         m.Insert("X");
         m.Insert("Y");
       },
       {{"abcd", 3, 1, 3}},
       {{"aXYd", 3, -1, -1}}},
      {"a selection made leftwards comes back with the cursor at its start",
       "abcd",
       3,
       [](LineEditModel& m) {
         m.CharBackward(true);
         m.CharBackward(true);
         m.Delete();
       },
       {{"abcd", 1, 1, 3}},
       {{"ad", 1, -1, -1}}},
      {"a paste is a step of its own",
       "",
       0,
       [](LineEditModel& m) {
         // The insertions on either side of the paste do not merge with it, nor with each other
         // across it: three edits, three undos.
         m.Insert("a");
         m.Paste("bc");
         m.Insert("d");
       },
       {{"abc", 3, -1, -1}, {"a", 1, -1, -1}, {"", 0, -1, -1}},
       {{"a", 1, -1, -1}, {"abc", 3, -1, -1}, {"abcd", 4, -1, -1}}},
      {"four characters selected leftwards, deleted",
       "abcdef",
       5,
       [](LineEditModel& m) {
         for (int i = 0; i < 4; ++i) m.CharBackward(true);
         m.Delete();
       },
       {{"abcdef", 1, 1, 5}},
       {{"af", 1, -1, -1}}},
      {"an input method's selection made backwards, typed over",
       "abcdef",
       0,
       [](LineEditModel& m) {
         // A length of -3 from 5 selects [2, 5), "cde", with the cursor at 2, and undo restores
         // that cursor too.
         m.SelectFromInput(5, -3);
         m.Insert("XY");
       },
       {{"abcdef", 2, 2, 5}},
       {{"abXYf", 4, -1, -1}}},
      // QLineEdit's redo leaves a selection from -1 here; the model none.
      {"a one-character selection made leftwards, pasted over",
       "_",
       1,
       [](LineEditModel& m) {
         m.CharBackward(true);
         m.Paste("clip");
       },
       {{"_", 0, 0, 1}},
       {{"clip", 4, -1, -1}}},
      {"select all ends a group of typing",
       "",
       0,
       [](LineEditModel& m) {
         // The text and the place of the "c" are what typing "abc" without a break would give, so
         // the two steps can only come from the calls in between.
         m.Insert("ab");
         m.SelectAll();
         m.End(false);
         m.Insert("c");
       },
       {{"ab", 2, -1, -1}, {"", 0, -1, -1}},
       {{"ab", 2, -1, -1}, {"abc", 3, -1, -1}}},
      {"an input method commit joins the typing before it",
       "abc",
       3,
       [](LineEditModel& m) {
         // Typing gives "abcd" with the cursor at 4; two back is 2, where the "X" goes in.
         // Although the cursor jumped, one undo takes back both edits.
         m.Insert("d");
         m.CommitInput("X", -2, 0);
       },
       {{"abc", 3, -1, -1}},
       {{"abXcd", 3, -1, -1}}},
  };
  for (const HistoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditModel m = With(c.text, c.cursor);
    c.steps(m);
    for (const Shown& s : c.undos) {
      EXPECT_TRUE(m.IsUndoAvailable());
      m.Undo();
      EXPECT_EQ(Of(m), s);
    }
    // Catches a group split into more steps than listed, which the loop above would not notice.
    EXPECT_FALSE(m.IsUndoAvailable());
    for (const Shown& s : c.redos) {
      EXPECT_TRUE(m.IsRedoAvailable());
      m.Redo();
      EXPECT_EQ(Of(m), s);
    }
    EXPECT_FALSE(m.IsRedoAvailable());
  }
}

// Each step runs twice: on a model without history, then on one with an undone edit waiting for
// redo. A step that is no edit must neither add an undo step nor drop the waiting redo.
TEST(LineEditModelTest, WhatMakesUndoAndRedoAvailable) {
  struct Case {
    const char* name;
    std::string text;
    Pos cursor;
    std::function<void(LineEditModel&)> step;
    bool changes;  // whether the step is an edit
  };
  const std::vector<Case> cases = {
      {"Delete at the end", "ab", 2, [](LineEditModel& m) { m.Delete(); },
       false},
      {"Backspace at 0", "ab", 0, [](LineEditModel& m) { m.Backspace(); },
       false},
      {"Ctrl+Backspace at 0", "ab", 0,
       [](LineEditModel& m) { m.DeleteWordBackward(); }, false},
      {"Ctrl+Delete at the end", "ab", 2,
       [](LineEditModel& m) { m.DeleteWordForward(); }, false},
      {"an empty paste", "ab", 1, [](LineEditModel& m) { m.Paste(""); }, false},
      {"a move", "ab", 1, [](LineEditModel& m) { m.End(true); }, false},
      {"select all", "ab", 1, [](LineEditModel& m) { m.SelectAll(); }, false},
      {"a double click", "ab", 1, [](LineEditModel& m) { m.SelectWordAt(0); },
       false},
      {"Delete", "ab", 1, [](LineEditModel& m) { m.Delete(); }, true},
      {"typing", "ab", 1, [](LineEditModel& m) { m.Insert("x"); }, true},
      {"Backspace", "ab", 1, [](LineEditModel& m) { m.Backspace(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // On a fresh text: the step makes undo available if it edits.
    LineEditModel fresh = With(c.text, c.cursor);
    c.step(fresh);
    EXPECT_EQ(fresh.IsUndoAvailable(), c.changes);
    EXPECT_FALSE(fresh.IsRedoAvailable());
    // After an undone edit: the step cuts the redo history if it edits,
    // and keeps it if not.
    LineEditModel undone = With(c.text, 0);
    // Goes in at 0, ahead of the text, which is why the redo further down expects "z" + c.text.
    undone.Insert("z");
    undone.Undo();
    // An assertion that stops the test, since the checks below mean nothing without a redo to keep
    // or cut.
    ASSERT_TRUE(undone.IsRedoAvailable());
    // The undo left the cursor where the "z" went in, so the case's own position has to be set
    // again. This move must itself keep the redo.
    undone.MoveCursor(c.cursor, false);
    c.step(undone);
    EXPECT_EQ(undone.IsRedoAvailable(), !c.changes);
    // And what is undone then is the step, nothing of the edit before.
    const std::string after = undone.bytes();
    // After a step that was no edit there is nothing to undo, and the call has to leave text and
    // redo alone. After Delete on "ab" at 1 it turns "a" back into "ab". Either way the text is
    // c.text again.
    undone.Undo();
    EXPECT_EQ(undone.bytes(), c.text);
    EXPECT_FALSE(undone.IsUndoAvailable());
    if (!c.changes) {
      // The old redo is still there and brings the "z" back.
      undone.Redo();
      EXPECT_EQ(undone.bytes(), "z" + c.text);
    } else {
      undone.Redo();
      EXPECT_EQ(undone.bytes(), after);
    }
  }
}

TEST(LineEditModelTest, RevisionCountsTextChangesOnly) {
  LineEditModel m = With("abc", 1);
  // Counted from here, since the number the setup leaves behind is not part of the rule.
  const auto start = m.revision();
  m.SelectAll();
  m.Delete();
  m.Delete();  // nothing left to delete
  // One for the first Delete. Selecting everything and deleting from an empty text add nothing.
  EXPECT_EQ(m.revision(), start + 1);
  // An undo changes the text too, so the revision goes up again and does not return to its earlier
  // value.
  m.Undo();
  EXPECT_EQ(m.revision(), start + 2);
  m.SetText("abc");  // the same text
  EXPECT_EQ(m.revision(), start + 2);
}

TEST(LineEditModelTest, LargeEditsUndoAsBlocks) {
  // A mebibyte selected and typed over, undone and redone: each run of the
  // history is applied as one block, so this takes milliseconds.
  std::string big(1 << 20, 'x');
  // One odd byte among equal ones, so that text restored in the wrong order or shifted does not
  // compare equal.
  big[12345] = 'y';
  LineEditModel m = With(big, 0);
  m.SelectAll();
  m.Insert("a");
  // Puts the cursor before the "a", so the paste lands in front of it and the text becomes big +
  // "a".
  m.CharBackward(false);
  m.SetSelection(0, 0);
  m.Paste(big);
  EXPECT_EQ(m.size(), (Pos{1} << 20) + 1);
  m.Undo();
  EXPECT_EQ(m.bytes(), "a");
  m.Undo();
  EXPECT_EQ(m.bytes(), big);
  // The typing replaced a selection of the whole text, and its undo brings that selection back,
  // starting at 0.
  EXPECT_EQ(Of(m).selection_start, 0);
  // The first redo puts "a" in place of the large text, the second pastes the large text before
  // it.
  m.Redo();
  m.Redo();
  EXPECT_EQ(m.bytes(), big + "a");
}

}  // namespace
