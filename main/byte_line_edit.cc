// SPDX-License-Identifier: MIT
#include "main/byte_line_edit.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>
#include <QTimerEvent>

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

// The pixels QLineEdit keeps between its contents rectangle and the text.
constexpr int kHorizontalMargin = 2;
// At most this many characters are measured one by one to decide where
// the view goes, and at most kLayoutReach are laid out for one paint: a
// line of characters without width (such as U+0085) costs no more than one
// of ordinary ones.
constexpr qsizetype kScrollReach = 1024;
// This comes to 2304 characters. EnsureCursorVisible leaves the cursor at most kScrollReach (1024)
// characters after the start of the view, so a layout that stops at this limit still contains the
// cursor.
constexpr qsizetype kLayoutReach = 2 * kScrollReach + 256;

// The character a byte is drawn as. As in QLineEdit, control characters
// other than the tab show as spaces, so that no font draws boxes for them.
QChar DisplayChar(unsigned char byte) {
  // Every other byte becomes the Latin-1 character of the same value. Since one byte always gives
  // one QChar, an index into a layout is also an offset into the bytes.
  return (byte < 0x20 && byte != '\t') ? QChar(u' ') : QChar(byte);
}

// This tests the stored byte, not what DisplayChar draws: a zero byte looks like a space but does
// not count as one here, while the no-break space 0xA0 does.
bool IsSpace(unsigned char byte) { return QChar(byte).isSpace(); }

// The characters at which a word-wise move stops, as in QTextLayout.
bool IsWordSeparator(unsigned char byte) {
  // The underscore is not in the list, so "foo_bar" is one word, while "foo.bar" is two words with
  // a separator between them.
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

// Lets assistive tools read and edit a ByteLineEdit. It keeps no text or cursor of its own: each
// call is passed to the widget, so the answers follow the field's current state. The accessibility
// interfaces count in int while the field counts in qsizetype, and Int() bridges the two.
class AccessibleByteLineEdit : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleByteLineEdit(ByteLineEdit* edit)
      : QAccessibleWidget(edit, QAccessible::EditableText) {}

  // The casts to the exact base class matter. With several base classes each one lies at its own
  // address inside the object, and the caller turns the void pointer straight back into the
  // requested interface.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) {
      return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  [[nodiscard]] QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Value) return Edit()->text();
    return QAccessibleWidget::text(type);
  }
  // Setting the value goes through ByteLineEdit::setText, so it also clears the undo history and
  // puts the cursor at the end.
  void setText(QAccessible::Text type, const QString& text) override {
    if (type == QAccessible::Value) {
      Edit()->setText(text);
    } else {
      QAccessibleWidget::setText(type, text);
    }
  }
  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    return state;
  }

  // An empty range 0..0 stands for no selection. The field has at most one selection, so an index
  // other than 0 gives the same answer.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index == 0 && Edit()->hasSelectedText()) {
      *start = Int(Edit()->selectionStart());
      *end = Int(Edit()->selectionStart() + Edit()->selectionLength());
    }
  }
  [[nodiscard]] int selectionCount() const override {
    return Edit()->hasSelectedText() ? 1 : 0;
  }
  // There is room for one selection only, so adding one replaces the current one.
  void addSelection(int start, int end) override {
    setSelection(0, start, end);
  }
  void removeSelection(int /*index*/) override { Edit()->deselect(); }
  void setSelection(int /*index*/, int start, int end) override {
    Edit()->setSelection(start, end - start);
  }
  [[nodiscard]] int cursorPosition() const override {
    return Int(Edit()->cursorPosition());
  }
  void setCursorPosition(int position) override {
    Edit()->setCursorPosition(position);
  }
  // Clamping the end to no less than the start makes a reversed range empty. With 5 bytes, 3..9
  // gives the two characters at 3 and 4, and 4..2 gives none.
  [[nodiscard]] QString text(int start, int end) const override {
    const std::string_view bytes = Edit()->bytes();
    const auto size = static_cast<qsizetype>(bytes.size());
    const qsizetype from = std::clamp<qsizetype>(start, 0, size);
    const qsizetype to = std::clamp<qsizetype>(end, from, size);
    return QString::fromLatin1(bytes.data() + from, to - from);
  }
  [[nodiscard]] int characterCount() const override {
    return Int(Edit()->length());
  }
  [[nodiscard]] QRect characterRect(int /*offset*/) const override {
    return QRect();
  }
  [[nodiscard]] int offsetAtPoint(const QPoint& /*point*/) const override {
    return -1;
  }
  // Scrolling is done by moving the cursor, since the next paint brings the cursor into view. This
  // also drops any selection.
  void scrollToSubstring(int start, int /*end*/) override {
    Edit()->setCursorPosition(start);
  }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return QString();
  }

  void deleteText(int start, int end) override {
    Edit()->setSelection(start, end - start);
    Edit()->del();
  }
  void insertText(int offset, const QString& text) override {
    Edit()->setCursorPosition(offset);
    Edit()->insert(text);
  }
  // Inserting over the selection makes the removal and the insertion one undo step.
  void replaceText(int start, int end, const QString& text) override {
    Edit()->setSelection(start, end - start);
    Edit()->insert(text);
  }

 private:
  // The static cast holds because the constructor accepts nothing but a ByteLineEdit as the
  // widget.
  [[nodiscard]] ByteLineEdit* Edit() const {
    return static_cast<ByteLineEdit*>(widget());
  }
  // Values above the largest int are cut to it instead of wrapping to a negative offset.
  static int Int(qsizetype value) {
    return static_cast<int>(
        std::min<qsizetype>(value, std::numeric_limits<int>::max()));
  }
};

// Decides by the object's type, not by the class name. Returning nullptr for other objects lets Qt
// go on to its other factories; an interface returned here is owned by Qt from then on.
QAccessibleInterface* AccessibleFactory(const QString& /*class_name*/,
                                        QObject* object) {
  if (auto* edit = qobject_cast<ByteLineEdit*>(object)) {
    return new AccessibleByteLineEdit(edit);
  }
  return nullptr;
}

}  // namespace

ByteLineEdit::ByteLineEdit(QWidget* parent) : QWidget(parent) {
  // The initializer of a function's static runs once, so the factory is installed when the first
  // field is constructed and not again for later ones.
  static const bool factory_installed = [] {
    QAccessible::installFactory(&AccessibleFactory);
    return true;
  }();
  (void)factory_installed;
  // What QLineEdit sets up for itself.
  setFocusPolicy(Qt::StrongFocus);
  // Without this attribute Qt sends the widget no input method events, and inputMethodEvent would
  // not be reached.
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_MacShowFocusRect);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed,
                            QSizePolicy::LineEdit));
  setBackgroundRole(QPalette::Base);
  setCursor(Qt::IBeamCursor);
  // A platform theme may give line edits a palette of their own.
  const QPalette line_edit_palette = QApplication::palette("QLineEdit");
  // The palette is set only where it differs, so that otherwise the field goes on inheriting its
  // palette from its surroundings.
  if (line_edit_palette != QApplication::palette()) {
    setPalette(line_edit_palette);
  }
  // Fills advances_ and widest_, which all measuring and scrolling read, so it has to run before
  // the first paint or mouse position. changeEvent repeats it for a new font or style.
  UpdateAdvances();
}

ByteLineEdit::~ByteLineEdit() = default;

QString ByteLineEdit::text() const { return Characters(0, length()); }

// Expects 0 <= from <= to <= length() and does not check it. Latin-1 gives one character for each
// byte, so positions mean the same in the QString and in text_.
QString ByteLineEdit::Characters(qsizetype from, qsizetype to) const {
  return QString::fromLatin1(text_.data() + from, to - from);
}

std::string ByteLineEdit::ToBytes(const QString& text) {
  std::string bytes(static_cast<std::size_t>(text.size()), '\0');
  const auto* units = text.utf16();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = units[i] < 0x100 ? static_cast<char>(units[i]) : '?';
  }
  return bytes;
}

void ByteLineEdit::setText(const QString& text) { setBytes(ToBytes(text)); }

// Replaces the whole content and starts afresh: cursor at the end, no selection, nothing to undo.
// The old and new texts are copied as QStrings only while an assistive tool is active, and they
// must be taken before the bytes are moved into text_.
void ByteLineEdit::setBytes(std::string bytes) {
  QString removed;
  QString inserted;
  const bool notify = QAccessible::isActive();
  if (notify) {
    removed = text();
    inserted =
        QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  text_ = std::move(bytes);
  // The recorded edits hold positions in the old text, so undoing one of them after this point
  // would change the wrong bytes.
  history_.clear();
  done_ = 0;
  cursor_ = anchor_ = length();
  view_start_ = 0;
  view_shift_ = 0;
  if (notify) {
    // Sent once text, cursor and history agree again, so that a tool that reads the field in reply
    // sees the new state.
    QAccessibleTextUpdateEvent event(this, 0, removed, inserted);
    QAccessible::updateAccessibility(&event);
  }
  Changed();
}

void ByteLineEdit::setCursorPosition(qsizetype position) {
  MoveCursor(std::clamp<qsizetype>(position, 0, length()), false);
}

QString ByteLineEdit::selectedText() const {
  if (!hasSelectedText()) return QString();
  return Characters(std::min(anchor_, cursor_), std::max(anchor_, cursor_));
}

// Gives -1 without a selection, so callers test hasSelectedText() before using the result as an
// offset.
qsizetype ByteLineEdit::selectionStart() const {
  return hasSelectedText() ? std::min(anchor_, cursor_) : -1;
}

qsizetype ByteLineEdit::selectionLength() const {
  return hasSelectedText() ? std::max(anchor_, cursor_) - selectionStart() : 0;
}

// The anchor goes to the start and the cursor to the other end, so a negative length selects
// backwards: start 5 and length -3 put the anchor at 5 and the cursor at 2. The start is clamped
// before the length is added, so start -2 and length 5 select 0..5.
void ByteLineEdit::setSelection(qsizetype start, qsizetype length) {
  const qsizetype from = std::clamp<qsizetype>(start, 0, this->length());
  const qsizetype to = std::clamp<qsizetype>(from + length, 0, this->length());
  anchor_ = from;
  cursor_ = to;
  NotifyCursor();
  update();
}

void ByteLineEdit::selectAll() {
  anchor_ = 0;
  cursor_ = length();
  NotifyCursor();
  update();
}

void ByteLineEdit::deselect() {
  if (!hasSelectedText()) return;
  anchor_ = cursor_;
  update();
}

// Moves the cursor to a position the caller has already kept within 0..length(). With `mark` the
// anchor stays behind, and the bytes between anchor and cursor are the selection; without it both
// ends meet, which means no selection.
void ByteLineEdit::MoveCursor(qsizetype position, bool mark) {
  cursor_ = position;
  if (!mark) anchor_ = position;
  RestartBlinking();
  NotifyCursor();
  update();
}

// Does every new edit: swaps the bytes from..to for `inserted`, leaves the cursor after them and
// records the step for undo. Expects 0 <= from <= to <= length(). `typed` marks keyboard input,
// which may be joined to the step before it.
void ByteLineEdit::Replace(qsizetype from, qsizetype to, std::string inserted,
                           bool typed) {
  // The record is built before text_ changes, because it needs the bytes about to go and the
  // cursor and anchor to return to. If memory runs out while copying them, the text has not been
  // touched yet.
  Edit edit{from,
            text_.substr(static_cast<std::size_t>(from),
                         static_cast<std::size_t>(to - from)),
            std::move(inserted),
            cursor_,
            anchor_,
            typed};
  // `inserted` has been moved into the record, so from here on the new bytes are read from
  // edit.inserted.
  text_.replace(static_cast<std::size_t>(from),
                static_cast<std::size_t>(to - from), edit.inserted);
  cursor_ = anchor_ = from + static_cast<qsizetype>(edit.inserted.size());
  if (QAccessible::isActive()) {
    QAccessibleTextUpdateEvent event(
        this, static_cast<int>(from),
        QString::fromLatin1(edit.removed.data(),
                            static_cast<qsizetype>(edit.removed.size())),
        QString::fromLatin1(edit.inserted.data(),
                            static_cast<qsizetype>(edit.inserted.size())));
    QAccessible::updateAccessibility(&event);
  }
  // done_ counts the steps now applied; those after it were undone and could be redone. A new edit
  // discards them: with 5 steps of which 2 are undone, done_ is 3 and the last 2 go. This comes
  // before the merge below, so that back() is the last applied step.
  history_.resize(done_);
  // Characters typed one after the other are undone together.
  Edit* last = history_.empty() ? nullptr : &history_.back();
  // A character joins the previous step only if that step was typed too and ends exactly where
  // this one starts. After "a" typed at 4, a "b" at 5 turns the record into "ab" at 4; typing at
  // any other position, or after a paste, starts a new step.
  if (typed && last != nullptr && last->typed && edit.removed.empty() &&
      last->position + static_cast<qsizetype>(last->inserted.size()) == from) {
    last->inserted += edit.inserted;
  } else {
    history_.push_back(std::move(edit));
  }
  done_ = history_.size();
  Changed();
}

// Replaces the selection, or inserts at the cursor if there is none. With nothing to remove or
// insert it returns early, so no empty step is recorded and the steps open to redo are kept.
// Typing over a selection is passed on as not typed and thus remains a step of its own.
void ByteLineEdit::InsertBytes(std::string bytes, bool typed) {
  const qsizetype from = std::min(anchor_, cursor_);
  const qsizetype to = std::max(anchor_, cursor_);
  if (from == to && bytes.empty()) return;
  Replace(from, to, std::move(bytes), typed && from == to);
}

void ByteLineEdit::insert(const QString& text) {
  InsertBytes(ToBytes(text), false);
}

// Deletes the selection if there is one, otherwise the byte before the cursor; at position 0 it
// does nothing. Each call is a separate undo step.
void ByteLineEdit::backspace() {
  if (hasSelectedText()) {
    InsertBytes(std::string(), false);
  } else if (cursor_ > 0) {
    Replace(cursor_ - 1, cursor_, std::string(), false);
  }
}

void ByteLineEdit::del() {
  if (hasSelectedText()) {
    InsertBytes(std::string(), false);
  } else if (cursor_ < length()) {
    Replace(cursor_, cursor_ + 1, std::string(), false);
  }
}

// Puts the removed bytes back in place of the inserted ones and restores the cursor and anchor, so
// a selection that was replaced is selected again. The record stays in history_ for redo. Steps
// are taken back strictly in reverse order, which keeps their recorded positions valid.
void ByteLineEdit::undo() {
  if (done_ == 0) return;
  const Edit& edit = history_[--done_];
  text_.replace(static_cast<std::size_t>(edit.position), edit.inserted.size(),
                edit.removed);
  cursor_ = edit.cursor_before;
  anchor_ = edit.anchor_before;
  Changed();
}

// Applies the next undone step again, at the position it had the first time. The cursor ends after
// the inserted bytes, as after the edit itself: "dog!" put in at 2 leaves it at 6.
void ByteLineEdit::redo() {
  if (done_ == history_.size()) return;
  const Edit& edit = history_[done_++];
  text_.replace(static_cast<std::size_t>(edit.position), edit.removed.size(),
                edit.inserted);
  cursor_ = anchor_ =
      edit.position + static_cast<qsizetype>(edit.inserted.size());
  Changed();
}

// `mode` is a QClipboard::Mode. Without a selection the clipboard keeps what it holds instead of
// being emptied.
void ByteLineEdit::CopyTo(int mode) const {
  if (!hasSelectedText()) return;
  QGuiApplication::clipboard()->setText(selectedText(),
                                        static_cast<QClipboard::Mode>(mode));
}

void ByteLineEdit::copy() const { CopyTo(QClipboard::Clipboard); }

// The test is needed because del() without a selection would remove the byte after the cursor.
// Copying has to come first, since del() takes away the selection that copy() reads.
void ByteLineEdit::cut() {
  if (!hasSelectedText()) return;
  copy();
  del();
}

void ByteLineEdit::PasteFrom(int mode) {
  try {
    const QString pasted =
        QGuiApplication::clipboard()->text(static_cast<QClipboard::Mode>(mode));
    // An empty clipboard still removes a selection, as pasting replaces it; without a selection
    // nothing happens.
    if (!pasted.isEmpty() || hasSelectedText()) insert(pasted);
  } catch (const std::bad_alloc&) {
    // Too large to paste: the text stays as it was.
    QApplication::beep();
  } catch (const std::length_error&) {
    QApplication::beep();
  }
}

void ByteLineEdit::paste() { PasteFrom(QClipboard::Clipboard); }

// Passes one run of separators or one run of ordinary characters, then the spaces after it. In
// "foo.bar baz" it goes from 0 to 3, then to 4, then to 8, and gives length() at the end. Starting
// on a space, it passes just the spaces.
qsizetype ByteLineEdit::NextWord(qsizetype position) const {
  const qsizetype n = length();
  const auto at = [this](qsizetype i) {
    return static_cast<unsigned char>(text_[static_cast<std::size_t>(i)]);
  };
  if (position < n && IsWordSeparator(at(position))) {
    ++position;
    while (position < n && IsWordSeparator(at(position))) ++position;
  } else {
    while (position < n && !IsSpace(at(position)) &&
           !IsWordSeparator(at(position))) {
      ++position;
    }
  }
  while (position < n && IsSpace(at(position))) ++position;
  return position;
}

// The mirror of NextWord: first the spaces before the position, then one run of separators or of
// ordinary characters. In "foo.bar baz" it goes from 8 to 4, then to 3, then to 0.
qsizetype ByteLineEdit::PreviousWord(qsizetype position) const {
  const auto at = [this](qsizetype i) {
    return static_cast<unsigned char>(text_[static_cast<std::size_t>(i)]);
  };
  while (position > 0 && IsSpace(at(position - 1))) --position;
  if (position > 0 && IsWordSeparator(at(position - 1))) {
    --position;
    while (position > 0 && IsWordSeparator(at(position - 1))) --position;
  } else {
    while (position > 0 && !IsSpace(at(position - 1)) &&
           !IsWordSeparator(at(position - 1))) {
      --position;
    }
  }
  return position;
}

// Selects the word around a position. Looking back from one place further on makes the first
// character of a word belong to that word: in "one two", position 4 looks back from 5 to 4 and
// then forward to 7, selecting "two". In an empty text both ends are 0 and nothing is selected.
void ByteLineEdit::SelectWordAt(qsizetype position) {
  qsizetype next = std::min(position + 1, length());
  const qsizetype start = PreviousWord(next);
  qsizetype end = NextWord(start);
  // NextWord also passes the spaces after the word, and these are given back here: position 1 in
  // "one two" first gives 0..4, then 0..3. The trimming never goes below the given position or the
  // start.
  while (end > position && end > start &&
         IsSpace(static_cast<unsigned char>(
             text_[static_cast<std::size_t>(end - 1)]))) {
    --end;
  }
  anchor_ = start;
  cursor_ = end;
  NotifyCursor();
  update();
}

QSize ByteLineEdit::sizeHint() const {
  // Polishing may still change the font, so it has to happen before the font is measured.
  ensurePolished();
  const QFontMetrics fm(font());
  QStyleOptionFrame option;
  InitStyleOption(&option);
  const int frame = 2 * option.lineWidth;
  const int h = fm.height() + 2 + frame;  // QLineEdit's vertical margins
  const int w = fm.horizontalAdvance(QLatin1Char('x')) * 17 +
                2 * kHorizontalMargin + frame;
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h),
                                   this);
}

QSize ByteLineEdit::minimumSizeHint() const {
  ensurePolished();
  const QFontMetrics fm(font());
  QStyleOptionFrame option;
  InitStyleOption(&option);
  const int frame = 2 * option.lineWidth;
  return style()->sizeFromContents(
      QStyle::CT_LineEdit, &option,
      QSize(fm.maxWidth() + 2 * kHorizontalMargin + frame,
            fm.height() + 2 + frame),
      this);
}

// Size hints, geometry and painting all describe the frame through this one function, so they
// agree on its width and place. initFrom comes first because it sets the state and the rectangle
// itself; the lines after it adjust what it left.
void ByteLineEdit::InitStyleOption(QStyleOptionFrame* option) const {
  option->initFrom(this);
  option->rect = contentsRect();
  option->lineWidth =
      style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
  option->midLineWidth = 0;
  option->state |= QStyle::State_Sunken;
  option->features = QStyleOptionFrame::None;
}

QRect ByteLineEdit::ContentsRect() const {
  QStyleOptionFrame panel;
  InitStyleOption(&panel);
  return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
}

// The area for one line of text, centred vertically with an odd pixel going above the text: for a
// height of 20 and a font height of 15 the offset is (20 - 15 + 1) / 2 = 3.
QRect ByteLineEdit::LineRect() const {
  const QRect r = ContentsRect();
  const int height = QFontMetrics(font()).height();
  return QRect(r.x() + kHorizontalMargin, r.y() + (r.height() - height + 1) / 2,
               r.width() - 2 * kHorizontalMargin, height);
}

// Tabulates the width of each of the 256 byte values, so that measuring a text is a table lookup
// per character. The sums are estimates, because a layout may place neighbours differently; the
// final decisions use ExactWidth. widest_ serves as the slack for that difference.
void ByteLineEdit::UpdateAdvances() {
  const QFontMetricsF metrics(font());
  widest_ = 0;
  for (int byte = 0; byte < 256; ++byte) {
    qreal advance = metrics.horizontalAdvance(
        DisplayChar(static_cast<unsigned char>(byte)));
    // A tab reaches the next tab stop; count it as the widest it can be.
    if (byte == '\t') advance = QTextOption().tabStopDistance();
    advances_[static_cast<std::size_t>(byte)] = advance;
    widest_ = std::max(widest_, advance);
  }
}

// Adds up advances until `to`, until the sum passes `limit`, or after kScrollReach characters.
// `complete` says whether `to` was reached, and then the range is short enough to be laid out
// exactly. With 10 pixels each and a limit of 100 it stops after 11 characters, at 110.
qreal ByteLineEdit::MeasureForward(qsizetype from, qsizetype to, qreal limit,
                                   bool& complete) const {
  qreal sum = 0;
  qsizetype i = from;
  while (i < to && sum <= limit && i - from < kScrollReach) sum += Advance(i++);
  measured_ += i - from;
  complete = i == to;
  return sum;
}

// Lays out the bytes from..to as one line that does not wrap, as the line is given no width. Index
// i in the layout is byte from + i of the text. Trailing spaces are included so that they count
// towards the line's width.
std::unique_ptr<QTextLayout> ByteLineEdit::LayOutLine(qsizetype from,
                                                      qsizetype to) const {
  QString shown(to - from, Qt::Uninitialized);
  for (qsizetype i = from; i < to; ++i) {
    shown[i - from] = DisplayChar(
        static_cast<unsigned char>(text_[static_cast<std::size_t>(i)]));
  }
  laid_out_ += to - from;
  auto layout = std::make_unique<QTextLayout>(shown, font());
  QTextOption option = layout->textOption();
  option.setTextDirection(layoutDirection());
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  layout->createLine();
  layout->endLayout();
  return layout;
}

// The callers pass at most kScrollReach characters, which bounds the cost of the layout and fits
// the int.
qreal ByteLineEdit::ExactWidth(qsizetype from, qsizetype to) const {
  return LayOutLine(from, to)->lineAt(0).cursorToX(static_cast<int>(to - from));
}

// Scrolls so that `index` is drawn `right` pixels from the left edge. With right 199, widest_ 15
// and advances of 10, the loop goes back 22 characters to 220 pixels, and a shift of 21 puts the
// index at 199. If the text begins sooner, the shift is 0 and the text stays at the left.
void ByteLineEdit::PlaceAtRight(qsizetype index, int right) {
  // Far enough back to fill the line, by the characters' advances; then
  // exactly, by their layout.
  qreal sum = 0;
  qsizetype i = index;
  while (i > 0 && sum < right + widest_ && index - i < kScrollReach) {
    sum += Advance(--i);
  }
  measured_ += index - i;
  const int x = qRound(ExactWidth(i, index));
  view_start_ = i;
  view_shift_ = std::max(0, x - right);
}

// The same decisions QLineEdit takes on every paint, on the characters
// near the cursor instead of the whole line's layout.
void ByteLineEdit::EnsureCursorVisible() {
  const int width = LineRect().width();
  const qsizetype n = length();
  bool complete = false;
  // The text may have become shorter since the last paint, which can leave the start of the view
  // past its end.
  view_start_ = std::min(view_start_, n);
  if (n <= kScrollReach) {
    MeasureForward(0, n, width + widest_, complete);
    // The cheap estimate rules out lines that are clearly too long before one is laid out. The
    // extra pixel leaves room for the cursor at the end. A line that fits is shown from its first
    // character.
    if (complete && qRound(ExactWidth(0, n)) + 1 <= width) {
      view_start_ = 0;
      view_shift_ = 0;
      return;
    }
  }
  // The cursor is left of the view, or at its first character while that one is partly cut off.
  // Either way its position becomes the left edge.
  if (cursor_ < view_start_ || (cursor_ == view_start_ && view_shift_ > 0)) {
    view_start_ = cursor_;
    view_shift_ = 0;
    return;
  }
  // view_shift_ is added to the limit because that many pixels of the measured text are hidden to
  // the left. If the estimate does not reach the cursor, it lies beyond the right edge and no
  // exact layout is needed.
  MeasureForward(view_start_, cursor_, width + view_shift_ + widest_, complete);
  if (!complete ||
      qRound(ExactWidth(view_start_, cursor_)) - view_shift_ >= width) {
    PlaceAtRight(cursor_, width - 1);
    return;
  }
  if (view_start_ > 0 || view_shift_ > 0) {
    MeasureForward(view_start_, n, width + view_shift_ + widest_, complete);
    // A scrolled line whose end has come inside: QLineEdit brings the end
    // back to the right edge.
    if (complete &&
        qRound(ExactWidth(view_start_, n)) + 1 - view_shift_ < width) {
      // With the end at width - 2 the next paint finds the same condition and computes the same
      // view, so the line does not creep from one paint to the next.
      PlaceAtRight(n, width - 2);
    }
  }
}

// Lays out the visible part of the text, starting at view_start_. It does not scroll, so a paint
// has to call EnsureCursorVisible first. Positions in the layout count from window.start, and
// callers must subtract that from positions in the text.
ByteLineEdit::Window ByteLineEdit::LayOut() const {
  Window window;
  window.start = view_start_;
  // The shifted-out pixels are added because the layout starts left of the visible area. Two
  // further widths make sure that the character cut by the right edge is included.
  const qreal reach = LineRect().width() + view_shift_ + 2 * widest_;
  qreal sum = 0;
  qsizetype end = view_start_;
  while (end < length() && sum <= reach && end - view_start_ < kLayoutReach) {
    sum += Advance(end++);
  }
  window.end = end;
  window.layout = LayOutLine(window.start, end);
  const QTextLine line = window.layout->lineAt(0);

  const QFontMetrics fm(font());
  const int height =
      std::max(fm.boundingRect(window.layout->text()).height(), fm.height());
  const QRect r = ContentsRect();
  const int top = r.y() + (r.height() - height + 1) / 2;
  const int ascent = qRound(line.ascent());
  // A fallback font can make the line's ascent larger than the field font's. Raising the origin by
  // the difference keeps the baseline in place: with 14 against 12 the line starts 2 pixels
  // higher, and its baseline is still 12 below `top`.
  window.origin = QPointF(r.x() + kHorizontalMargin - view_shift_,
                          top - (ascent - fm.ascent()));
  return window;
}

// Uses the view as last scrolled, which is what the user sees under the mouse. The clamp covers a
// text that has become shorter than view_start_ and has not been painted since.
qsizetype ByteLineEdit::PositionAt(int x) const {
  const Window window = LayOut();
  const QTextLine line = window.layout->lineAt(0);
  const int at = line.xToCursor(x - window.origin.x());
  return std::clamp<qsizetype>(window.start + at, 0, length());
}

void ByteLineEdit::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QPalette& pal = palette();
  QStyleOptionFrame panel;
  InitStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  const QRect r =
      style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  painter.setClipRect(r);

  // This must come before LayOut, which begins at the view_start_ chosen here.
  EnsureCursorVisible();
  const Window window = LayOut();
  painter.setPen(pal.text().color());
  QList<QTextLayout::FormatRange> selections;
  // The layout holds just the window, so the selection is cut to it and counted from its start. A
  // selection 90..120 in a window 100..150 becomes start 0, length 20.
  const qsizetype from = std::max(std::min(anchor_, cursor_), window.start);
  const qsizetype to = std::min(std::max(anchor_, cursor_), window.end);
  if (hasSelectedText() && from < to) {
    QTextLayout::FormatRange range;
    range.start = static_cast<int>(from - window.start);
    range.length = static_cast<int>(to - from);
    range.format.setBackground(pal.brush(QPalette::Highlight));
    range.format.setForeground(pal.brush(QPalette::HighlightedText));
    selections.append(range);
  }
  window.layout->draw(&painter, window.origin, selections, r);
  // As in QLineEdit, a selection hides the cursor unless the style says
  // otherwise.
  const bool cursor_shows =
      !hasSelectedText() ||
      style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &panel, this);
  // The comparison with window.end is inclusive, because the cursor can stand after the last
  // character.
  if (focused_ && blink_on_ && cursor_shows && cursor_ >= window.start &&
      cursor_ <= window.end) {
    window.layout->drawCursor(
        &painter, window.origin, static_cast<int>(cursor_ - window.start),
        style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel));
  }
}

// Qt asks with ShortcutOverride before it triggers a shortcut. Accepting makes the key arrive in
// keyPressEvent as an ordinary press, so a new key handled there may need an entry here as well.
bool ByteLineEdit::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Keys the field handles itself are not shortcuts of the window. Copy
    // and Cut without a selection do nothing here, so they are left to the
    // window.
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut)) &&
        !hasSelectedText()) {
      return QWidget::event(event);
    }
    static const QKeySequence::StandardKey kOwnKeys[] = {
        QKeySequence::Copy,
        QKeySequence::Cut,
        QKeySequence::Paste,
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::SelectAll,
        QKeySequence::Delete,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteCompleteLine,
        QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,
        QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine};
    for (const QKeySequence::StandardKey own : kOwnKeys) {
      // Not a pointer comparison: QKeyEvent has an operator that tests the event against the
      // platform's bindings for a standard key.
      if (key == own) {
        event->accept();
        return true;
      }
    }
    const Qt::KeyboardModifiers mods = key->modifiers();
    // Characters to be typed belong to the field even if the window uses a plain letter as a
    // shortcut.
    if (!key->text().isEmpty() && key->text().at(0).isPrint() &&
        !(mods & Qt::ControlModifier)) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void ByteLineEdit::keyPressEvent(QKeyEvent* event) {
  const qsizetype n = length();
  try {
    if (event == QKeySequence::Undo) {
      undo();
    } else if (event == QKeySequence::Redo) {
      redo();
    } else if (event == QKeySequence::SelectAll) {
      selectAll();
    } else if (event == QKeySequence::Copy) {
      copy();
    } else if (event == QKeySequence::Paste) {
      paste();
    } else if (event == QKeySequence::Cut) {
      cut();
    } else if (event == QKeySequence::DeleteEndOfLine) {
      // Extends the selection to the end of the line and deletes it as one step. At the end
      // without a selection, del() finds nothing to remove.
      MoveCursor(n, true);
      del();
    } else if (event == QKeySequence::SelectStartOfLine) {
      MoveCursor(0, true);
    } else if (event == QKeySequence::SelectEndOfLine) {
      MoveCursor(n, true);
    } else if (event == QKeySequence::SelectNextChar) {
      MoveCursor(std::min(cursor_ + 1, n), true);
    } else if (event == QKeySequence::SelectPreviousChar) {
      MoveCursor(std::max<qsizetype>(cursor_ - 1, 0), true);
    } else if (event == QKeySequence::SelectNextWord) {
      MoveCursor(NextWord(cursor_), true);
    } else if (event == QKeySequence::SelectPreviousWord) {
      MoveCursor(PreviousWord(cursor_), true);
    } else if (event == QKeySequence::MoveToStartOfLine) {
      MoveCursor(0, false);
    } else if (event == QKeySequence::MoveToEndOfLine) {
      MoveCursor(n, false);
    } else if (event == QKeySequence::MoveToNextChar) {
      // As QLineEdit does here: one step from the cursor, not to the end
      // of a selection.
      MoveCursor(std::min(cursor_ + 1, n), false);
    } else if (event == QKeySequence::MoveToPreviousChar) {
      MoveCursor(std::max<qsizetype>(cursor_ - 1, 0), false);
    } else if (event == QKeySequence::MoveToNextWord) {
      MoveCursor(NextWord(cursor_), false);
    } else if (event == QKeySequence::MoveToPreviousWord) {
      MoveCursor(PreviousWord(cursor_), false);
    } else if (event == QKeySequence::Delete) {
      del();
    } else if (event == QKeySequence::DeleteEndOfWord) {
      // An existing selection is deleted as it stands; the cursor is extended over the next word
      // only when there is none.
      if (!hasSelectedText()) MoveCursor(NextWord(cursor_), true);
      del();
    } else if (event == QKeySequence::DeleteStartOfWord) {
      if (!hasSelectedText()) MoveCursor(PreviousWord(cursor_), true);
      del();
    } else if (event == QKeySequence::DeleteCompleteLine) {
      selectAll();
      del();
    } else if (event->key() == Qt::Key_Backspace &&
               !(event->modifiers() & ~Qt::ShiftModifier)) {
      backspace();
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
               (!(event->modifiers() & Qt::ControlModifier) ||
                (event->modifiers() & Qt::AltModifier))) {
      // Marked as typed, so that successive characters undo together. Control is accepted along
      // with Alt because AltGr characters arrive that way on Windows.
      InsertBytes(ToBytes(event->text()), true);
    } else {
      // An ignored key goes on to the parent widget, so this branch must not reach the accept at
      // the end.
      event->ignore();
      return;
    }
  } catch (const std::bad_alloc&) {
    // Too large to change: the text stays as it was.
    QApplication::beep();
  } catch (const std::length_error&) {
    QApplication::beep();
  }
  event->accept();
}

// Takes committed text only. The replacement range is relative to the cursor: with the cursor at
// 10, start -3 and length 3 select 7..10, which the committed text then replaces. An empty commit
// with a replacement range just deletes that range.
void ByteLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
    if (event->replacementLength() > 0) {
      const qsizetype from = std::clamp<qsizetype>(
          cursor_ + event->replacementStart(), 0, length());
      setSelection(from, event->replacementLength());
    }
    InsertBytes(ToBytes(event->commitString()), true);
  }
  event->accept();
}

QVariant ByteLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled:
      return isEnabled();
    case Qt::ImCursorRectangle: {
      const Window window = LayOut();
      const QTextLine line = window.layout->lineAt(0);
      // The cursor may lie outside the part laid out, if it moved since the last paint; the
      // nearest end of the window is reported then.
      const qsizetype at = std::clamp(cursor_, window.start, window.end);
      const qreal x = line.cursorToX(static_cast<int>(at - window.start)) +
                      window.origin.x();
      return QRect(qRound(x), qRound(window.origin.y()), 1,
                   qRound(line.height()));
    }
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: {
      // Positions in the text around the cursor that ImSurroundingText
      // gives.
      const qsizetype from = std::max<qsizetype>(cursor_ - 256, 0);
      const qsizetype at = query == Qt::ImCursorPosition ? cursor_ : anchor_;
      // With the cursor at 1000 the surrounding text starts at 744, so the cursor is reported as
      // 256. An anchor at 10 lies before that text and is reported as 0.
      return static_cast<int>(std::clamp<qsizetype>(at - from, 0, 512));
    }
    case Qt::ImSurroundingText: {
      // The start must be computed as for the two positions above, or they would point to other
      // characters. At most 512 characters are given, however long the line is.
      const qsizetype from = std::max<qsizetype>(cursor_ - 256, 0);
      return Characters(from, std::min(cursor_ + 256, length()));
    }
    case Qt::ImCurrentSelection: {
      const qsizetype low = std::min(anchor_, cursor_);
      return Characters(low, std::min(std::max(anchor_, cursor_), low + 512));
    }
    case Qt::ImMaximumTextLength:
      return QVariant();
    default:
      return QWidget::inputMethodQuery(query);
  }
}

void ByteLineEdit::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const qsizetype at = PositionAt(qRound(event->position().x()));
    // A press soon after a double click and close to it counts as a triple click and selects
    // everything. Returning here leaves selecting_ unset, so a small movement of the mouse does
    // not shrink the selection again.
    if (triple_click_timer_.isActive() &&
        (event->position().toPoint() - triple_click_point_).manhattanLength() <
            QApplication::startDragDistance()) {
      triple_click_timer_.stop();
      selectAll();
      return;
    }
    MoveCursor(at, event->modifiers() & Qt::ShiftModifier);
    selecting_ = true;
  } else if (event->button() == Qt::MiddleButton) {
    if (QGuiApplication::clipboard()->supportsSelection()) {
      // Moving the cursor first drops the selection, so the text is inserted at the click and
      // replaces nothing.
      MoveCursor(PositionAt(qRound(event->position().x())), false);
      PasteFrom(QClipboard::Selection);
    }
  } else {
    QWidget::mousePressEvent(event);
  }
}

void ByteLineEdit::mouseMoveEvent(QMouseEvent* event) {
  if (selecting_ && (event->buttons() & Qt::LeftButton)) {
    MoveCursor(PositionAt(qRound(event->position().x())), true);
  }
}

void ByteLineEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && selecting_) {
    selecting_ = false;
    // Where the platform has a separate mouse selection, text marked by dragging is offered there
    // for pasting with the middle button, and the ordinary clipboard is left alone.
    if (QGuiApplication::clipboard()->supportsSelection()) {
      CopyTo(QClipboard::Selection);
    }
  }
}

void ByteLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  SelectWordAt(PositionAt(qRound(event->position().x())));
  triple_click_timer_.start(QApplication::doubleClickInterval(), this);
  triple_click_point_ = event->position().toPoint();
  if (QGuiApplication::clipboard()->supportsSelection()) {
    CopyTo(QClipboard::Selection);
  }
}

void ByteLineEdit::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  // Arriving by keyboard selects everything, so that typing replaces the content. A mouse click
  // does not, because the press sets the cursor.
  if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
       reason == Qt::ShortcutFocusReason) &&
      !hasSelectedText()) {
    selectAll();
  }
  // Must be set before RestartBlinking, which does not start the timer for a field without focus.
  focused_ = true;
  RestartBlinking();
  update();
  QWidget::focusInEvent(event);
}

void ByteLineEdit::focusOutEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  // The selection survives a change of window and the opening of a popup; the context menu needs
  // it for Cut, Copy and Delete.
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
    deselect();
  }
  focused_ = false;
  StopBlinking();
  update();
  QWidget::focusOutEvent(event);
}

// The entries are enabled by the state at this moment and do not follow later changes, so a menu
// should be created each time it is shown.
QMenu* ByteLineEdit::createStandardContextMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("qt_edit_menu"));
  const auto add = [this, menu](const QString& text,
                                QKeySequence::StandardKey key, bool enabled,
                                auto slot) {
    QAction* action = menu->addAction(text, QKeySequence(key), this, slot);
    action->setEnabled(enabled);
    return action;
  };
  add(tr("&Undo"), QKeySequence::Undo, isUndoAvailable(), &ByteLineEdit::undo);
  add(tr("&Redo"), QKeySequence::Redo, isRedoAvailable(), &ByteLineEdit::redo);
  menu->addSeparator();
  add(tr("Cu&t"), QKeySequence::Cut, hasSelectedText(), &ByteLineEdit::cut);
  add(tr("&Copy"), QKeySequence::Copy, hasSelectedText(), &ByteLineEdit::copy);
  add(tr("&Paste"), QKeySequence::Paste,
      !QGuiApplication::clipboard()->text().isEmpty(), &ByteLineEdit::paste);
  add(tr("Delete"), QKeySequence::Delete, hasSelectedText(),
      &ByteLineEdit::del);
  menu->addSeparator();
  add(tr("Select All"), QKeySequence::SelectAll,
      !text_.empty() && selectionLength() != length(),
      &ByteLineEdit::selectAll);
  return menu;
}

void ByteLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  // popup() returns at once, so the menu deletes itself when closed; otherwise each one would stay
  // as a child until the field is destroyed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void ByteLineEdit::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
      // The tabulated widths belong to the old font and would scroll the line wrongly.
      UpdateAdvances();
      update();
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

void ByteLineEdit::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_timer_.timerId()) {
    blink_on_ = !blink_on_;
    update();
  } else if (event->timerId() == triple_click_timer_.timerId()) {
    // QBasicTimer repeats, so it is stopped at its first tick. After that a press is an ordinary
    // click again.
    triple_click_timer_.stop();
  } else {
    QWidget::timerEvent(event);
  }
}

// Shows the cursor at once and begins a new period, so that it stays visible while the user types
// or moves it.
void ByteLineEdit::RestartBlinking() {
  blink_on_ = true;
  if (!focused_) return;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  // The flash time covers one full on-and-off cycle, so 1000 ms toggles every 500 ms. Below 2 the
  // half would be 0; the cursor then stays on without blinking.
  if (flash >= 2) {
    blink_timer_.start(flash / 2, this);
  } else {
    blink_timer_.stop();
  }
}

void ByteLineEdit::StopBlinking() {
  blink_timer_.stop();
  blink_on_ = true;
}

void ByteLineEdit::NotifyCursor() {
  if (!QAccessible::isActive()) return;
  QAccessibleTextCursorEvent event(this, static_cast<int>(cursor_));
  QAccessible::updateAccessibility(&event);
}

// Common end of setBytes, Replace, undo and redo. update() only schedules a paint; the view
// follows the cursor when that paint runs.
void ByteLineEdit::Changed() {
  RestartBlinking();
  update();
}
