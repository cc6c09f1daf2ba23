// SPDX-License-Identifier: MIT
// LineEditModel: the text, cursor, selection and undo history of a
// single-line editor whose text is bytes, with the editing rules of
// QLineEdit, and nothing of a widget.
//
// Each byte is one character, the Latin-1 character of the same value.
// Positions count characters from 0 to size(). The selection is a range
// [SelectionStart(), SelectionEnd()) with the cursor at one of its ends
// and the anchor at the other.
//
// The undo history keeps QLineEdit's grouping: characters typed one after
// the other are undone together, and so are Deletes in a row, Backspaces
// in a row, or a removed selection together with what replaced it; moving
// the cursor, pasting or an undo ends a group. Runs of characters are kept
// together, so the history costs about one byte per character it holds.
//
// Example:
//   LineEditModel m;
//   m.SetText("foo bar");
//   m.MoveCursor(0, false);
//   m.WordForward(true);          // selects "foo "
//   m.Insert("x");                // "xbar", cursor 1
//   m.Undo();                     // "foo bar", "foo " selected again
//   assert(m.SelectedText() == "foo ");

#ifndef MAIN_LINE_EDIT_MODEL_H_
#define MAIN_LINE_EDIT_MODEL_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LineEditModel {
 public:
  // As wide as Qt's sizes (qsizetype).
  using Pos = long long;  // NOLINT(google-runtime-int)

  // What the arrow keys do to a selection: QLineEdit on Windows moves one
  // character from the cursor, everywhere else it goes to the selection's
  // edge.
  enum class ArrowOnSelection { kStepFromCursor, kGoToEdge };

  // The byte a UTF-16 code unit becomes: itself up to U+00FF, '?' above.
  [[nodiscard]] static char ByteOf(char16_t unit) {
    return unit < 0x100 ? static_cast<char>(unit) : '?';
  }
  // Every unit of `text` as ByteOf() turns it: a character beyond U+FFFF,
  // two units, becomes "??".
  [[nodiscard]] static std::string BytesOf(std::u16string_view text);
  // The character a byte is shown as: control characters other than the
  // tab as a space, as QLineEdit lays them out.
  [[nodiscard]] static unsigned char Shown(unsigned char byte) {
    return (byte < 0x20 && byte != '\t') ? ' ' : byte;
  }
  // Where word moves stop, on the shown characters.
  [[nodiscard]] static bool IsSpace(unsigned char byte);
  [[nodiscard]] static bool IsWordSeparator(unsigned char byte);

  [[nodiscard]] const std::string& bytes() const { return text_; }
  [[nodiscard]] Pos size() const { return static_cast<Pos>(text_.size()); }
  [[nodiscard]] Pos cursor() const { return cursor_; }
  // The end of the selection away from the cursor; the cursor without a
  // selection.
  [[nodiscard]] Pos anchor() const;
  [[nodiscard]] bool HasSelection() const {
    return !text_.empty() && sel_end_ > sel_start_;
  }
  // -1 without a selection, as QLineEdit reports it.
  [[nodiscard]] Pos SelectionStart() const {
    return HasSelection() ? sel_start_ : -1;
  }
  [[nodiscard]] Pos SelectionEnd() const {
    return HasSelection() ? sel_end_ : -1;
  }
  [[nodiscard]] std::string_view SelectedText() const;
  [[nodiscard]] bool AllSelected() const {
    return !text_.empty() && sel_start_ == 0 && sel_end_ == size();
  }
  [[nodiscard]] bool IsUndoAvailable() const { return done_ > 0; }
  [[nodiscard]] bool IsRedoAvailable() const { return done_ < history_.size(); }
  // Counts every change of the text (an undo that restores it counts too).
  [[nodiscard]] std::uint64_t revision() const { return revision_; }
  // Counts the moves that stretch a selection (MoveCursor with `mark`),
  // moved or not: QLineEdit lays its line out anew on each, which a view
  // that measures as it does follows.
  [[nodiscard]] std::uint64_t marking_moves() const { return marking_moves_; }

  // Replaces the text, clears the history and the selection, puts the
  // cursor at the end.
  void SetText(std::string text);

  // The cursor to `position` (0..size()); with `mark` the selection
  // stretches from the anchor to it, without it the selection goes.
  void MoveCursor(Pos position, bool mark);
  // As QLineEdit::setCursorPosition: a position past the end is ignored,
  // one below 0 is 0.
  void SetCursorPosition(Pos position);
  // As QLineEdit::setSelection: `length` characters from `start` (back
  // from it when negative), clipped to the text; the cursor goes to the
  // far end. A start outside 0..size() changes nothing.
  void SetSelection(Pos start, Pos length);
  void SelectAll();
  void Deselect();
  // The word at `position`, as a double click selects it.
  void SelectWordAt(Pos position);

  void CharForward(bool mark);
  void CharBackward(bool mark);
  // An arrow key without Shift: with a selection, as `rule` says.
  void ArrowRight(ArrowOnSelection rule);
  void ArrowLeft(ArrowOnSelection rule);
  [[nodiscard]] Pos NextWord(Pos position) const;
  [[nodiscard]] Pos PreviousWord(Pos position) const;
  void WordForward(bool mark) { MoveCursor(NextWord(cursor_), mark); }
  void WordBackward(bool mark) { MoveCursor(PreviousWord(cursor_), mark); }
  void Home(bool mark) { MoveCursor(0, mark); }
  void End(bool mark) { MoveCursor(size(), mark); }

  // Replaces the selection, if any, by `bytes` at the cursor.
  void Insert(std::string_view bytes);
  // As a paste: an undo step of its own. Nothing happens when `bytes` is
  // empty and nothing is selected.
  void Paste(std::string_view bytes);
  void Backspace();
  void Delete();
  // Ctrl+Backspace and Ctrl+Delete: the selection stretches to the word
  // boundary before (after) the cursor, and what it then holds goes; for
  // Ctrl+Delete, with nothing selected then, the character after the
  // cursor goes, as in QLineEdit.
  void DeleteWordBackward();
  void DeleteWordForward();
  // Selects from the cursor to the end (DeleteEndOfLine) or the whole text
  // (DeleteCompleteLine); the caller copies the selection, then calls
  // Delete().
  void SelectToEnd() { SetSelection(cursor_, size()); }
  void SelectLine() { SetSelection(0, size()); }

  void Undo();
  void Redo();

  // An input method's commit: `commit` replaces `replace_length`
  // characters from `replace_start` relative to the cursor, after the
  // selection has gone.
  void CommitInput(std::string_view commit, Pos replace_start,
                   Pos replace_length);
  // An input method's selection: `length` characters from `start`, the
  // cursor at start + length; each clipped to the text.
  void SelectFromInput(Pos start, Pos length);

  // After a step that failed half-way (out of memory): the history goes,
  // the cursor and selection are put back inside the text, which is as
  // the step left it.
  void Recover();

 private:
  enum class Kind : std::uint8_t {
    // The order matters: the rules of where an undo or redo stops compare
    // kinds, as QLineEdit's do.
    kSeparator,
    kInsert,
    kRemove,  // Backspace
    kDelete,
    kRemoveSelection,
    kDeleteSelection,
    kSetSelection,
  };
  // Characters taken one at a time at first, first + step, first + 2 *
  // step, ...
  struct Run {
    Pos first = 0;
    Pos step = 0;
    std::string chars;
  };
  // One step of the history: a run of commands of one kind. For
  // kSeparator and kSetSelection, where the cursor and selection were; for
  // the others, the characters inserted or removed.
  struct Command {
    Kind kind = Kind::kSeparator;
    Pos cursor = 0;
    Pos sel_start = 0;
    Pos sel_end = 0;
    std::vector<Run> runs;
  };

  void Separate() { separator_ = true; }
  void InternalDeselect() { sel_start_ = sel_end_ = 0; }
  void AddMark(Kind kind);
  // Commands of one kind for `chars`, taken one at a time at `first`,
  // first + step, ...: joined to the last step where it is of that kind.
  void AddRun(Kind kind, Pos first, Pos step, std::string chars);
  void RemoveSelected();
  void InternalInsert(std::string_view bytes);
  void InternalDelete(bool backspace);
  void Changed() { ++revision_; }

  std::string text_;
  Pos cursor_ = 0;
  Pos sel_start_ = 0;
  Pos sel_end_ = 0;
  std::vector<Command> history_;
  std::size_t done_ = 0;  // history_[0, done_) is applied
  bool separator_ = false;
  std::uint64_t revision_ = 0;
  std::uint64_t marking_moves_ = 0;
};

#endif  // MAIN_LINE_EDIT_MODEL_H_
