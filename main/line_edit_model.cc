// SPDX-License-Identifier: MIT
#include "main/line_edit_model.h"

#include <algorithm>
#include <utility>

namespace {

using Pos = LineEditModel::Pos;

// Keeps the text, cursor, selection and undo history of a one-line edit field, with positions
// counted in bytes of text_. RemoveSelected, InternalInsert and InternalDelete make the edits,
// record them through AddMark and AddRun, and end with Changed(). In history_ the first done_
// commands are in effect: Undo counts done_ down, Redo counts it up, and a new record cuts off the
// rest. A set separator_ makes the next record begin with a kSeparator command, which is where a
// later Undo or Redo stops.
std::size_t At(Pos position) { return static_cast<std::size_t>(position); }

}  // namespace

// Yields one byte for each UTF-16 unit, so a position in the text is the same in both forms; a
// surrogate pair becomes two bytes.
std::string LineEditModel::BytesOf(std::u16string_view text) {
  std::string bytes(text.size(), '\0');
  std::transform(text.begin(), text.end(), bytes.begin(), ByteOf);
  return bytes;
}

bool LineEditModel::IsSpace(unsigned char byte) {
  // QChar::isSpace() on Latin-1.
  return byte == ' ' || (byte >= 0x09 && byte <= 0x0D) || byte == 0x85 ||
         byte == 0xA0;
}

// The underscore is not among them, so "a_b" is one word, while the apostrophe splits "don't" into
// three stretches.
bool LineEditModel::IsWordSeparator(unsigned char byte) {
  switch (byte) {
    case '.':
    case ',':
    case '?':
    case '!':
    case '@':
    case '#':
    case '$':
    case ':':
    case ';':
    case '-':
    case '<':
    case '>':
    case '[':
    case ']':
    case '(':
    case ')':
    case '{':
    case '}':
    case '=':
    case '/':
    case '+':
    case '%':
    case '&':
    case '^':
    case '*':
    case '\'':
    case '"':
    case '`':
    case '~':
    case '|':
    case '\\':
      return true;
    default:
      return false;
  }
}

// The end of the selection that stays put while the cursor extends it; without a selection, the
// cursor itself.
LineEditModel::Pos LineEditModel::anchor() const {
  if (!HasSelection()) return cursor_;
  return cursor_ == sel_start_ ? sel_end_ : sel_start_;
}

std::string_view LineEditModel::SelectedText() const {
  if (!HasSelection()) return {};
  const std::string_view text = text_;
  return text.substr(At(sel_start_), At(sel_end_ - sel_start_));
}

// Undo cannot bring back the former text, because the history refers to positions in it and is
// dropped. Changed() is called only when the text differs, but cursor, selection and history are
// reset either way.
void LineEditModel::SetText(std::string text) {
  const bool changed = text != text_;
  text_ = std::move(text);
  InternalDeselect();
  history_.clear();
  done_ = 0;
  separator_ = false;
  cursor_ = size();
  if (changed) Changed();
}

void LineEditModel::MoveCursor(Pos position, bool mark) {
  if (position != cursor_) Separate();
  if (mark) {
    ++marking_moves_;
    // The anchor must be read before cursor_ changes. With 2 to 5 selected and the cursor at 5, a
    // marking move to 1 keeps anchor 2 and selects 1 to 2.
    const Pos from = anchor();
    sel_start_ = std::min(from, position);
    sel_end_ = std::max(from, position);
  } else {
    InternalDeselect();
  }
  cursor_ = position;
}

// A position past the end is ignored, whereas a negative one goes to 0.
void LineEditModel::SetCursorPosition(Pos position) {
  if (position <= size()) MoveCursor(std::max<Pos>(0, position), false);
}

// A negative length selects to the left and leaves the cursor at the left end: start 5 and length
// -3 select 2 to 5 with the cursor at 2. A start outside the text changes nothing.
void LineEditModel::SetSelection(Pos start, Pos length) {
  if (start < 0 || start > size()) return;
  if (length > 0) {
    sel_start_ = start;
    sel_end_ = std::min(start + length, size());
    cursor_ = sel_end_;
  } else if (length < 0) {
    sel_start_ = std::max<Pos>(start + length, 0);
    sel_end_ = start;
    cursor_ = sel_start_;
  } else {
    InternalDeselect();
    cursor_ = start;
  }
}

void LineEditModel::SelectAll() {
  // A stretch from 0 to the end: it ends a group of typing, as any move
  // does.
  sel_start_ = sel_end_ = cursor_ = 0;
  MoveCursor(size(), true);
}

void LineEditModel::Deselect() { InternalDeselect(); }

// Searches back from one past the position, so that the character there counts as part of the
// word. In "ab cd", position 2 (the space) gives start 0 and end 3; trimming stops at 2 and
// selects "ab".
void LineEditModel::SelectWordAt(Pos position) {
  Pos next = position + 1;
  if (next > size()) --next;
  const Pos start = PreviousWord(next);
  MoveCursor(start, false);
  Pos end = NextWord(start);
  // Here the text's own characters count, not how they are shown.
  const auto raw_space = [this](Pos i) {
    return IsSpace(static_cast<unsigned char>(text_[At(i)]));
  };
  while (end > position && end > 0 && raw_space(end - 1)) --end;
  MoveCursor(end, true);
}

void LineEditModel::CharForward(bool mark) {
  MoveCursor(std::min(cursor_ + 1, size()), mark);
}

void LineEditModel::CharBackward(bool mark) {
  MoveCursor(std::max<Pos>(cursor_ - 1, 0), mark);
}

void LineEditModel::ArrowRight(ArrowOnSelection rule) {
  if (HasSelection() && rule == ArrowOnSelection::kGoToEdge) {
    MoveCursor(sel_end_, false);
  } else {
    CharForward(false);
  }
}

void LineEditModel::ArrowLeft(ArrowOnSelection rule) {
  if (HasSelection() && rule == ArrowOnSelection::kGoToEdge) {
    MoveCursor(sel_start_, false);
  } else {
    CharBackward(false);
  }
}

// Passes one run of separators or one word, then the spaces behind it. In "a, b" it goes from 0 to
// 1, and from 1 over the comma and the space to 3.
LineEditModel::Pos LineEditModel::NextWord(Pos position) const {
  const Pos n = size();
  if (position < 0 || position >= n) return position;
  const auto shown = [this](Pos i) {
    return Shown(static_cast<unsigned char>(text_[At(i)]));
  };
  if (IsWordSeparator(shown(position))) {
    ++position;
    while (position < n && IsWordSeparator(shown(position))) ++position;
  } else {
    while (position < n && !IsSpace(shown(position)) &&
           !IsWordSeparator(shown(position))) {
      ++position;
    }
  }
  while (position < n && IsSpace(shown(position))) ++position;
  return position;
}

// The mirror of NextWord: spaces first, then one run of separators or one word, so it lands on the
// start of a stretch. In "a, b" it goes from 3 to 1.
LineEditModel::Pos LineEditModel::PreviousWord(Pos position) const {
  if (position <= 0 || position > size()) return position;
  const auto shown = [this](Pos i) {
    return Shown(static_cast<unsigned char>(text_[At(i)]));
  };
  while (position > 0 && IsSpace(shown(position - 1))) --position;
  if (position > 0 && IsWordSeparator(shown(position - 1))) {
    --position;
    while (position > 0 && IsWordSeparator(shown(position - 1))) --position;
  } else {
    while (position > 0 && !IsSpace(shown(position - 1)) &&
           !IsWordSeparator(shown(position - 1))) {
      --position;
    }
  }
  return position;
}

void LineEditModel::AddMark(Kind kind) {
  // Drops the undone commands, which no longer fit the text once a new edit is recorded.
  history_.resize(done_);
  if (separator_ && !history_.empty() &&
      history_.back().kind != Kind::kSeparator) {
    history_.push_back({Kind::kSeparator, cursor_, sel_start_, sel_end_, {}});
  }
  separator_ = false;
  history_.push_back({kind, cursor_, sel_start_, sel_end_, {}});
  done_ = history_.size();
}

// Adds characters to the last command if it is of the same kind, otherwise to a new one. Character
// i of a run was inserted or removed at first + i * step. Backspacing "abc" away from its end
// gives first 2, step -1 and chars "cba"; typing it at 0 gives first 0, step 1 and "abc".
void LineEditModel::AddRun(Kind kind, Pos first, Pos step, std::string chars) {
  history_.resize(done_);
  if (separator_ && !history_.empty() &&
      history_.back().kind != Kind::kSeparator) {
    history_.push_back({Kind::kSeparator, cursor_, sel_start_, sel_end_, {}});
  }
  separator_ = false;
  if (history_.empty() || history_.back().kind != kind) {
    history_.push_back({kind, 0, 0, 0, {}});
  }
  done_ = history_.size();
  std::vector<Run>& runs = history_.back().runs;
  // A run is kept only where it stands for one block of the text: inserts
  // step forward or stay (each before the one before it); removals stay
  // (Delete) or step back (Backspace).
  const Pos lowest_step = kind == Kind::kInsert ? 0 : -1;
  const Pos highest_step = kind == Kind::kInsert ? 1 : 0;
  if (!runs.empty()) {
    Run& run = runs.back();
    const auto length = static_cast<Pos>(run.chars.size());
    // A run of one character has no direction yet, so the character that follows fixes its step.
    const Pos joins = length == 1 ? first - run.first : run.step;
    if (joins >= lowest_step && joins <= highest_step &&
        first == run.first + joins * length &&
        (chars.size() == 1 || joins == step)) {
      run.step = joins;
      run.chars += chars;
      return;
    }
  }
  runs.push_back({first, chars.size() == 1 ? 0 : step, std::move(chars)});
}

void LineEditModel::RemoveSelected() {
  if (!(sel_start_ < sel_end_ && sel_end_ <= size())) return;
  Separate();
  // Records cursor and selection while they still stand, so that Undo can restore them after the
  // text.
  AddMark(Kind::kSetSelection);
  // The characters from `to` down to `from`, as they are taken one by one.
  const auto down = [this](Pos from, Pos to) {
    return std::string(
        text_.rbegin() + static_cast<std::ptrdiff_t>(size() - to),
        text_.rbegin() + static_cast<std::ptrdiff_t>(size() - from));
  };
  if (sel_start_ <= cursor_ && cursor_ < sel_end_) {
    // The cursor at the selection's start: the characters go so that an
    // undo puts the cursor back there (those from the cursor down to the
    // start, then those from the end down to the cursor).
    AddRun(Kind::kDeleteSelection, cursor_, -1, down(sel_start_, cursor_ + 1));
    if (sel_end_ - 1 > cursor_) {
      // The first run is already gone when this one is taken, so its position is counted in the
      // shortened text. With 1 to 4 of "abcde" selected and the cursor at 1, "b" goes at 1, then
      // "dc" from 2 downwards.
      AddRun(Kind::kDeleteSelection, sel_end_ - 2 - cursor_ + sel_start_, -1,
             down(cursor_ + 1, sel_end_));
    }
  } else {
    AddRun(Kind::kRemoveSelection, sel_end_ - 1, -1,
           down(sel_start_, sel_end_));
  }
  text_.erase(At(sel_start_), At(sel_end_ - sel_start_));
  if (cursor_ > sel_start_) {
    // Moves the cursor back by the selected characters that stood before it: from 4 to 1 when 1 to
    // 4 goes.
    cursor_ -= std::min(cursor_, sel_end_) - sel_start_;
  }
  InternalDeselect();
  Changed();
}

void LineEditModel::InternalInsert(std::string_view bytes) {
  if (HasSelection()) AddMark(Kind::kSetSelection);
  if (bytes.empty()) return;
  const Pos at = cursor_;
  text_.insert(At(at), bytes);
  // A mark taken before the first character counts it already, as
  // QLineEdit's does.
  cursor_ = at + 1;
  AddRun(Kind::kInsert, at, 1, std::string(bytes));
  cursor_ = at + static_cast<Pos>(bytes.size());
  Changed();
}

void LineEditModel::InternalDelete(bool backspace) {
  if (cursor_ >= size()) return;
  if (HasSelection()) AddMark(Kind::kSetSelection);
  AddRun(backspace ? Kind::kRemove : Kind::kDelete, cursor_, 0,
         std::string(1, text_[At(cursor_)]));
  text_.erase(At(cursor_), 1);
  Changed();
}

void LineEditModel::Insert(std::string_view bytes) {
  RemoveSelected();
  InternalInsert(bytes);
}

void LineEditModel::Paste(std::string_view bytes) {
  if (bytes.empty() && !HasSelection()) return;
  // Separated on both sides, a paste is undone apart from the typing before and after it.
  Separate();
  Insert(bytes);
  Separate();
}

void LineEditModel::Backspace() {
  if (HasSelection()) {
    RemoveSelected();
  } else if (cursor_ > 0) {
    // Steps onto the character first, since InternalDelete takes the one at the cursor. The kind
    // recorded there makes Undo put the cursor behind the restored character.
    --cursor_;
    InternalDelete(true);
  }
}

void LineEditModel::Delete() {
  if (HasSelection()) {
    RemoveSelected();
  } else {
    InternalDelete(false);
  }
}

void LineEditModel::DeleteWordBackward() {
  WordBackward(true);
  // Without a selection Delete would take the character after the cursor, for example when the
  // cursor is already at 0.
  if (HasSelection()) Delete();
}

void LineEditModel::DeleteWordForward() {
  // Unlike the word before: where the stretch leaves nothing selected, the
  // character after the cursor goes.
  WordForward(true);
  Delete();
}

void LineEditModel::Undo() {
  if (done_ == 0) return;
  InternalDeselect();
  while (done_ > 0) {
    const Command& cmd = history_[--done_];
    // Skips the stopping test below, so a separator on top never uses up an Undo by itself.
    if (cmd.kind == Kind::kSeparator) continue;
    if (cmd.kind == Kind::kSetSelection) {
      sel_start_ = cmd.sel_start;
      sel_end_ = cmd.sel_end;
      cursor_ = cmd.cursor;
    } else {
      // Each run as one block, the last first.
      for (auto run = cmd.runs.rbegin(); run != cmd.runs.rend(); ++run) {
        const auto length = static_cast<Pos>(run->chars.size());
        // A run covers one block between first and last, whichever way it was made. For first 2,
        // step -1 and "cba", last is 0, so "abc" goes back in at 0 and the cursor to 3.
        const Pos last = run->first + run->step * (length - 1);
        const Pos low = std::min(run->first, last);
        if (cmd.kind == Kind::kInsert) {
          text_.erase(At(low), At(length));
          cursor_ = run->first;
        } else {
          if (run->step == 0) {
            text_.insert(At(low), run->chars);
          } else {
            text_.insert(At(low),
                         std::string(run->chars.rbegin(), run->chars.rend()));
          }
          const bool after =
              cmd.kind == Kind::kRemove || cmd.kind == Kind::kRemoveSelection;
          cursor_ = run->first + (after ? 1 : 0);
        }
      }
      Changed();
    }
    // Stops before a command of another kind, but not before a kRemoveSelection: typing over a
    // selection and the removal it caused go back in one call.
    if (done_ > 0) {
      const Kind next = history_[done_ - 1].kind;
      if (next != cmd.kind && next < Kind::kRemoveSelection &&
          (cmd.kind < Kind::kRemoveSelection || next == Kind::kSeparator)) {
        break;
      }
    }
  }
}

void LineEditModel::Redo() {
  if (done_ == history_.size()) return;
  InternalDeselect();
  while (done_ < history_.size()) {
    const Command& cmd = history_[done_++];
    if (cmd.kind == Kind::kSeparator || cmd.kind == Kind::kSetSelection) {
      // A mark is taken as the first character of an insert is counted,
      // so its cursor can stand one past the text it is redone on; it is
      // kept inside.
      sel_start_ = std::min(cmd.sel_start, size());
      sel_end_ = std::min(cmd.sel_end, size());
      cursor_ = std::min(cmd.cursor, size());
    } else {
      for (const Run& run : cmd.runs) {
        const auto length = static_cast<Pos>(run.chars.size());
        const Pos last = run.first + run.step * (length - 1);
        const Pos low = std::min(run.first, last);
        if (cmd.kind == Kind::kInsert) {
          if (run.step == 1) {
            text_.insert(At(low), run.chars);
          } else {
            text_.insert(At(low),
                         std::string(run.chars.rbegin(), run.chars.rend()));
          }
          cursor_ = last + 1;
        } else {
          text_.erase(At(low), At(length));
          InternalDeselect();
          // Last is where the final character was taken, so the cursor lands where the removal
          // left it.
          cursor_ = last;
        }
      }
      Changed();
    }
    // Unlike Undo, this runs on through a separator and stops behind it, so the next Redo starts
    // with the edit that follows.
    if (done_ < history_.size()) {
      const Kind next = history_[done_].kind;
      if (next != cmd.kind && cmd.kind < Kind::kRemoveSelection &&
          next != Kind::kSeparator &&
          (next < Kind::kRemoveSelection || cmd.kind == Kind::kSeparator)) {
        break;
      }
    }
  }
}

// Replaces a stretch given relative to the cursor, once any selection is gone, with the committed
// bytes. In "hello" with the cursor at 5, start -2, length 2 and "y" give "hely" with the cursor
// at 4. With length 1 and nothing committed, the text becomes "helo" and the cursor goes to 4,
// still behind the "o".
void LineEditModel::CommitInput(std::string_view commit, Pos replace_start,
                                Pos replace_length) {
  RemoveSelected();
  // Where the cursor ends when nothing is committed.
  Pos after = cursor_;
  if (replace_start <= 0) {
    after += static_cast<Pos>(commit.size()) -
             std::min(-replace_start, replace_length);
  }
  cursor_ = std::clamp<Pos>(cursor_ + replace_start, 0, size());
  if (replace_length > 0) {
    sel_start_ = cursor_;
    sel_end_ = std::min(cursor_ + replace_length, size());
    RemoveSelected();
  }
  if (!commit.empty()) {
    InternalInsert(commit);
  } else {
    cursor_ = std::clamp<Pos>(after, 0, size());
  }
}

// The cursor goes to start + length, so a negative length puts it at the left end; the swap keeps
// sel_start_ from exceeding sel_end_.
void LineEditModel::SelectFromInput(Pos start, Pos length) {
  cursor_ = std::clamp<Pos>(start + length, 0, size());
  if (length != 0) {
    sel_start_ = std::clamp<Pos>(start, 0, size());
    sel_end_ = cursor_;
    if (sel_end_ < sel_start_) std::swap(sel_start_, sel_end_);
  } else {
    InternalDeselect();
  }
}

// Brings the other state back in line with whatever text_ now holds. The history goes, since its
// positions may not fit that text.
void LineEditModel::Recover() {
  history_.clear();
  done_ = 0;
  separator_ = false;
  cursor_ = std::clamp<Pos>(cursor_, 0, size());
  sel_start_ = std::clamp<Pos>(sel_start_, 0, size());
  // Relies on sel_start_ having been clamped first: std::clamp needs a lower bound no greater than
  // the upper one.
  sel_end_ = std::clamp<Pos>(sel_end_, sel_start_, size());
  Changed();
}
