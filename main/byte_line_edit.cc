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
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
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
#include <exception>
#include <limits>
#include <string_view>
#include <utility>

namespace {

// The pixels QLineEdit keeps between its contents rectangle and the text.
constexpr int kHorizontalMargin = 2;
// At most this many characters are measured one by one to decide where
// the view goes, and at most kLayoutReach are laid out for one paint: a
// line of characters without width (such as U+0085) costs no more than one
// of ordinary ones.
constexpr qsizetype kScrollReach = 1024;
// This is 2304 characters. PlaceAtRight starts the view at most 1024 characters before the cursor,
// so a layout that runs twice as far from there still has the cursor inside it and text to its
// right.
constexpr qsizetype kLayoutReach = 2 * kScrollReach + 256;

// The character a byte is drawn as: as in QLineEdit, control characters
// other than the tab show as spaces, so that no font draws boxes for them.
QChar DisplayChar(char byte) {
  // The cast matters where char is signed: byte 0xE9 would otherwise arrive as a negative number
  // instead of 233.
  return QChar(LineEditModel::Shown(static_cast<unsigned char>(byte)));
}

// What QString::mid(position, n) keeps of a text of `size` characters:
// sets [from, to), or returns false for an empty result.
bool MidRange(qsizetype size, qsizetype position, qsizetype n, qsizetype& from,
              qsizetype& to) {
  // A position equal to size passes this test and comes out below as an empty range, so it returns
  // false as well. On false, `from` and `to` may or may not have been written, and the caller must
  // not use them.
  if (position > size) return false;
  if (position < 0) {
    // A negative n means "all the rest". With a position before the text, the characters before
    // index 0 use up part of n: size 5, position -2, n 4 leaves n = 2 from position 0, which is
    // the range [0, 2).
    if (n < 0 || n + position >= size) {
      from = 0;
      to = size;
      return size > 0;
    }
    if (n + position <= 0) return false;
    n += position;
    position = 0;
  } else if (n < 0 || n > size - position) {
    // The test compares n with what is left after position instead of adding the two, so a huge n
    // cannot overflow.
    n = size - position;
  }
  from = position;
  to = position + n;
  return n > 0;
}

// Shows the field to screen readers as editable text. It keeps no copy of the text, cursor or
// selection: the calls ask the widget at that moment, and changes go through the widget's own
// methods, so they repaint and notify like any other change.
class AccessibleByteLineEdit : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleByteLineEdit(ByteLineEdit* edit)
      : QAccessibleWidget(edit, QAccessible::EditableText) {}

  // The casts are needed because the class has several bases, each at its own address within the
  // object. The caller gets a void* and reads it as the interface it asked for, so a plain `this`
  // would point at the wrong part.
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
    if (Edit()->hasSelectedText()) state.selected = true;
    // Under these two policies a request for a context menu opens none in the field, so no popup
    // is announced.
    if (Edit()->contextMenuPolicy() != Qt::NoContextMenu &&
        Edit()->contextMenuPolicy() != Qt::PreventContextMenu) {
      state.hasPopup = true;
    }
    return state;
  }

  // The calls below answer as QLineEdit's accessible interface does, odd
  // offsets included.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // There is one selection at most, with index 0. Any other index reports the empty range 0, 0
    // set above.
    if (index != 0) return;
    *start = Int(Edit()->selectionStart());
    *end = *start + Int(Edit()->selectionLength());
  }
  [[nodiscard]] int selectionCount() const override {
    return Edit()->hasSelectedText() ? 1 : 0;
  }
  void addSelection(int start, int end) override {
    setSelection(0, start, end);
  }
  void removeSelection(int index) override {
    if (index == 0) Edit()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    // `end` is widened before the subtraction, so that offsets at opposite ends of the int range
    // do not overflow where qsizetype is wider than int. An end before the start gives a negative
    // length: 5 and 2 pass -3.
    if (index == 0) Edit()->setSelection(start, qsizetype{end} - start);
  }
  [[nodiscard]] int cursorPosition() const override {
    return Int(Edit()->cursorPosition());
  }
  void setCursorPosition(int position) override {
    Edit()->setCursorPosition(position);
  }
  [[nodiscard]] QString text(int start, int end) const override {
    // Offsets outside the text are cut by MidRange, not refused: text(-2, 3) on "abcdef" asks for
    // 5 characters from -2 and gets "abc". The bytes are converted straight from the field's
    // storage, so a short piece of a long line costs little.
    if (start > end) return QString();
    qsizetype from = 0;
    qsizetype to = 0;
    if (!MidRange(Edit()->length(), start, qsizetype{end} - start, from, to)) {
      return QString();
    }
    const std::string_view bytes = Edit()->bytes();
    return QString::fromLatin1(bytes.data() + from, to - from);
  }
  [[nodiscard]] int characterCount() const override {
    return Int(Edit()->length());
  }
  [[nodiscard]] QRect characterRect(int offset) const override {
    // An offset with no character, such as the end of the text, gives a null rectangle.
    const QString shown = text(offset, offset + 1);
    if (shown.isEmpty()) return QRect();
    const QFontMetrics fm(Edit()->font());
    QRect r(Edit()->LineX(offset), 0, fm.horizontalAdvance(shown), fm.height());
    r.moveTo(Edit()->mapToGlobal(r.topLeft()));
    return r;
  }
  [[nodiscard]] int offsetAtPoint(const QPoint& point) const override {
    return Int(Edit()->PositionAt(Edit()->mapFromGlobal(point).x()));
  }
  void scrollToSubstring(int start, int end) override {
    Edit()->setCursorPosition(end);
    // The second call decides where the cursor stays, which is at the start of the substring.
    Edit()->setCursorPosition(start);
  }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return QString();
  }

  // A screen reader's edits replace the whole text, as in QLineEdit: the
  // history goes and the cursor goes to the end.
  void deleteText(int start, int end) override {
    Edit()->setText(Edit()->text().remove(start, qsizetype{end} - start));
  }
  void insertText(int offset, const QString& text) override {
    Edit()->setText(Edit()->text().insert(offset, text));
  }
  void replaceText(int start, int end, const QString& text) override {
    Edit()->setText(
        Edit()->text().replace(start, qsizetype{end} - start, text));
  }

 private:
  [[nodiscard]] ByteLineEdit* Edit() const {
    // The cast holds because AccessibleFactory creates this object for a ByteLineEdit and nothing
    // else.
    return static_cast<ByteLineEdit*>(widget());
  }
  static int Int(qsizetype value) {
    // The accessible interface counts in int while the field counts in qsizetype. A length beyond
    // 2147483647 is reported as 2147483647 instead of wrapping to a negative number.
    return static_cast<int>(
        std::clamp<qsizetype>(value, std::numeric_limits<int>::min(),
                              std::numeric_limits<int>::max()));
  }
};

// Qt calls this for objects of any class. Returning nullptr for the others lets Qt go on to its
// other factories, and the cast accepts classes derived from ByteLineEdit too. Qt takes over the
// object returned.
QAccessibleInterface* AccessibleFactory(const QString& /*class_name*/,
                                        QObject* object) {
  if (auto* edit = qobject_cast<ByteLineEdit*>(object)) {
    return new AccessibleByteLineEdit(edit);
  }
  return nullptr;
}

// Whether a key's text is typed into the field, as QLineEdit decides.
bool IsTypedText(const QKeyEvent& event) {
  const QString text = event.text();
  if (text.isEmpty()) return false;
  const QChar c = text.at(0);
  // Format characters such as the soft hyphen, which some layouts type
  // with Ctrl+Shift.
  if (c.category() == QChar::Other_Format) return true;
  // The modifiers are compared as a whole, not bit by bit: Ctrl alone or Ctrl+Shift types nothing,
  // but Ctrl+Alt, which is how AltGr arrives on Windows, goes on to the tests below and can type a
  // character.
  const Qt::KeyboardModifiers mods = event.modifiers();
  if (mods == Qt::ControlModifier ||
      mods == (Qt::ShiftModifier | Qt::ControlModifier)) {
    return false;
  }
  if (c.isPrint() || c.category() == QChar::Other_PrivateUse) return true;
  // Half of a surrogate pair is not printable by itself, so a character beyond U+FFFF is
  // recognised by its two halves standing together.
  return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

}  // namespace

ByteLineEdit::ByteLineEdit(QWidget* parent) : QWidget(parent) {
  // A local static is initialised once in the program, so the factory is installed with the first
  // field and not again for each further one.
  static const bool factory_installed = [] {
    QAccessible::installFactory(&AccessibleFactory);
    return true;
  }();
  (void)factory_installed;
  // What QLineEdit sets up for itself.
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_MacShowFocusRect);
  setAcceptDrops(true);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed,
                            QSizePolicy::LineEdit));
  setBackgroundRole(QPalette::Base);
  setCursor(Qt::IBeamCursor);
  // A platform theme may give line edits a palette of their own.
  const QPalette line_edit_palette = QApplication::palette("QLineEdit");
  // A palette set on the widget overrides what it would inherit. Setting it just when it differs
  // leaves the field following the application's palette otherwise.
  if (line_edit_palette != QApplication::palette()) {
    setPalette(line_edit_palette);
  }
  // The table of advances must be filled before anything is measured. After this, changeEvent
  // refreshes it when the font or style changes.
  UpdateAdvances();
}

ByteLineEdit::~ByteLineEdit() = default;

QString ByteLineEdit::text() const { return Characters(0, length()); }

// Each byte becomes the character with the same number, so 0xE9 gives U+00E9, and positions in the
// QString equal positions in the bytes. The range is not checked: callers must keep 0 <= from <=
// to <= length().
QString ByteLineEdit::Characters(qsizetype from, qsizetype to) const {
  return QString::fromLatin1(model_.bytes().data() + from, to - from);
}

std::string ByteLineEdit::ToBytes(const QString& text) {
  // The size is passed along with the pointer, so a zero character inside the text does not end
  // it.
  return LineEditModel::BytesOf(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size())));
}

// Runs one change of the model and then reports it. The state before the step is kept in `before`,
// and AfterStep compares it with the state afterwards, so a step need not say what it changed.
// Code here that changes model_ does so inside Apply; a change outside it would be neither
// repainted nor announced. `edited` is false where the program sets the text, which keeps
// textEdited silent.
template <typename Step>
void ByteLineEdit::Apply(Step&& step, bool edited) {
  const Before before{model_.revision(), model_.marking_moves(),
                      model_.cursor(), model_.SelectionStart(),
                      model_.SelectionEnd()};
  std::string old_text;
  const bool tell = QAccessible::isActive();
  try {
    // The copy is made just when a screen reader is listening, since it costs a pass over the
    // whole text. It stands inside the try because it can run out of memory; then the step does
    // not run at all.
    if (tell) old_text = model_.bytes();
    step();
  } catch (const std::exception& e) {
    // Out of memory, or a fault: the step goes no further and no
    // exception leaves the event handler.
    model_.Recover();
    QApplication::beep();
    qWarning("ByteLineEdit: a step failed: %s", e.what());
  }
  // This runs after a failed step too, so whatever state the model was left in is what gets
  // painted and reported.
  AfterStep(before, tell ? &old_text : nullptr, edited);
}

// Works out from the snapshot what a step did and tells those concerned, in a fixed order: the
// layout first, then screen readers, then the repaint, and the signals last. Slots may call back
// into the field, so they must find it already up to date.
void ByteLineEdit::AfterStep(const Before& before, const std::string* old_text,
                             bool edited) {
  const bool text_changed = model_.revision() != before.revision;
  if (text_changed || model_.marking_moves() != before.marking_moves) {
    Relayout();
  }
  if (text_changed && old_text != nullptr) {
    // What changed, for a screen reader: the part between what stayed at
    // either end.
    const std::string_view now = model_.bytes();
    const std::string_view was = *old_text;
    std::size_t head = 0;
    while (head < now.size() && head < was.size() && now[head] == was[head]) {
      ++head;
    }
    std::size_t tail = 0;
    // The tail may not run into the head, or repeated characters would be counted twice. When "aa"
    // becomes "aaa", the head is 2 and nothing of the old text is left for a tail, so the event
    // says that "a" was inserted at 2 and nothing removed.
    while (tail < now.size() - head && tail < was.size() - head &&
           now[now.size() - 1 - tail] == was[was.size() - 1 - tail]) {
      ++tail;
    }
    const auto part = [](std::string_view s, std::size_t from, std::size_t to) {
      return QString::fromLatin1(s.data() + from,
                                 static_cast<qsizetype>(to - from));
    };
    QAccessibleTextUpdateEvent event(this, static_cast<int>(head),
                                     part(was, head, was.size() - tail),
                                     part(now, head, now.size() - tail));
    QAccessible::updateAccessibility(&event);
  }
  if (model_.cursor() != before.cursor ||
      model_.SelectionStart() != before.start ||
      model_.SelectionEnd() != before.end) {
    NotifyCursor();
  }
  // Called even if nothing changed: a key press at the end of the line still restarts the
  // blinking, so the cursor is visible while keys are used.
  Changed();
  if (text_changed) {
    // The text is built only for someone who listens.
    const bool to_edited =
        edited &&
        isSignalConnected(QMetaMethod::fromSignal(&ByteLineEdit::textEdited));
    const bool to_changed =
        isSignalConnected(QMetaMethod::fromSignal(&ByteLineEdit::textChanged));
    if (to_edited || to_changed) {
      // Both signals carry this one copy, taken before the first slot runs.
      const QString now = text();
      if (to_edited) emit textEdited(now);
      if (to_changed) emit textChanged(now);
    }
  }
}

void ByteLineEdit::setText(const QString& text) { setBytes(ToBytes(text)); }

// The bytes are moved into the model, so a long text is not copied on the way. This is also the
// path of setText, and through it of a screen reader's edits.
void ByteLineEdit::setBytes(std::string bytes) {
  Apply([&] { model_.SetText(std::move(bytes)); }, false);
  // A short line keeps its scroll, as QLineEdit's does; a long one starts
  // at its start.
  if (length() > kScrollReach) {
    view_start_ = 0;
    view_shift_ = 0;
  }
}

void ByteLineEdit::setCursorPosition(qsizetype position) {
  Apply([&] { model_.SetCursorPosition(position); });
}

QString ByteLineEdit::selectedText() const {
  const std::string_view s = model_.SelectedText();
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

qsizetype ByteLineEdit::selectionLength() const {
  return static_cast<qsizetype>(model_.SelectedText().size());
}

void ByteLineEdit::setSelection(qsizetype start, qsizetype length) {
  Apply([&] { model_.SetSelection(start, length); });
}

void ByteLineEdit::selectAll() {
  Apply([&] { model_.SelectAll(); });
}

void ByteLineEdit::deselect() {
  Apply([&] { model_.Deselect(); });
}

void ByteLineEdit::insert(const QString& text) {
  Apply([&] { model_.Insert(ToBytes(text)); });
}

void ByteLineEdit::backspace() {
  Apply([&] { model_.Backspace(); });
}

void ByteLineEdit::del() {
  Apply([&] { model_.Delete(); });
}

void ByteLineEdit::undo() {
  Apply([&] { model_.Undo(); });
}

void ByteLineEdit::redo() {
  Apply([&] { model_.Redo(); });
}

void ByteLineEdit::CopyTo(int mode) const {
  // Without a selection the clipboard keeps what it holds, instead of being overwritten with an
  // empty text.
  if (!hasSelectedText()) return;
  QGuiApplication::clipboard()->setText(selectedText(),
                                        static_cast<QClipboard::Mode>(mode));
}

void ByteLineEdit::CopyToSelection() const {
  if (QGuiApplication::clipboard()->supportsSelection()) {
    CopyTo(QClipboard::Selection);
  }
}

void ByteLineEdit::copy() const {
  // Copying leaves the model alone, so it does not go through Apply and needs its own guard to
  // keep exceptions out of Qt's event handling.
  try {
    CopyTo(QClipboard::Clipboard);
  } catch (const std::exception&) {
    QApplication::beep();
  }
}

void ByteLineEdit::cut() {
  Apply([&] {
    if (!model_.HasSelection()) return;
    // The copy comes before the deletion on purpose: if it throws, Apply ends the step there and
    // the text stays in the field. The test above is needed as well, because without a selection
    // Delete would remove text that was never copied.
    CopyTo(QClipboard::Clipboard);
    model_.Delete();
  });
}

void ByteLineEdit::PasteFrom(int mode) {
  // The clipboard is read and converted inside the step, so running out of memory on a huge
  // clipboard is handled by Apply like any other failure.
  Apply([&] {
    model_.Paste(ToBytes(QGuiApplication::clipboard()->text(
        static_cast<QClipboard::Mode>(mode))));
  });
}

void ByteLineEdit::paste() { PasteFrom(QClipboard::Clipboard); }

bool ByteLineEdit::X11Keys() {
  // Ctrl+U deletes the line only with X11's keys (those of KDE and GNOME
  // included); with Windows' nothing is bound to it.
  return !QKeySequence::keyBindings(QKeySequence::DeleteCompleteLine).isEmpty();
}

const std::vector<ByteLineEdit::KeyBinding>& ByteLineEdit::Bindings() {
  using K = QKeySequence;
  using E = ByteLineEdit;
  using M = LineEditModel;
  // Each entry holds a key, whether the field claims it from the window's shortcuts, and the
  // action. The actions change the model directly, so they must run inside Apply, as keyPressEvent
  // does. One table serves all fields, which is why the field is passed as an argument. Order
  // counts: when a key matches two entries, FindBinding takes the earlier. Unclaimed keys such as
  // a plain Left or Delete are claimed in event() by key code.
  static const std::vector<KeyBinding> kBindings = {
      {K::Undo, true, [](E& e, const QKeyEvent&) { e.model_.Undo(); }},
      {K::Redo, true, [](E& e, const QKeyEvent&) { e.model_.Redo(); }},
      {K::SelectAll, true,
       [](E& e, const QKeyEvent&) { e.model_.SelectAll(); }},
      {K::Copy, true,
       [](E& e, const QKeyEvent&) { e.CopyTo(QClipboard::Clipboard); }},
      {K::Paste, true,
       [](E& e, const QKeyEvent& key) {
         // Ctrl+Shift+Insert pastes the X selection.
         const bool selection = X11Keys() &&
                                key.modifiers() == (Qt::CTRL | Qt::SHIFT) &&
                                key.key() == Qt::Key_Insert;
         e.model_.Paste(ToBytes(QGuiApplication::clipboard()->text(
             selection ? QClipboard::Selection : QClipboard::Clipboard)));
       }},
      {K::Cut, true,
       [](E& e, const QKeyEvent&) {
         if (!e.model_.HasSelection()) return;
         e.CopyTo(QClipboard::Clipboard);
         e.model_.Delete();
       }},
      {K::DeleteEndOfLine, false,
       [](E& e, const QKeyEvent&) {
         // The selection is made first because both the copy and the deletion work on it. The
         // removed text therefore ends up on the clipboard, as with Cut; deleting the complete
         // line below follows the same three steps.
         e.model_.SelectToEnd();
         e.CopyTo(QClipboard::Clipboard);
         e.model_.Delete();
       }},
      {K::MoveToStartOfLine, true,
       [](E& e, const QKeyEvent&) { e.model_.Home(false); }},
      {K::MoveToStartOfBlock, false,
       [](E& e, const QKeyEvent&) { e.model_.Home(false); }},
      {K::MoveToEndOfLine, true,
       [](E& e, const QKeyEvent&) { e.model_.End(false); }},
      {K::MoveToEndOfBlock, false,
       [](E& e, const QKeyEvent&) { e.model_.End(false); }},
      {K::SelectStartOfLine, true,
       [](E& e, const QKeyEvent&) { e.model_.Home(true); }},
      {K::SelectStartOfBlock, true,
       [](E& e, const QKeyEvent&) { e.model_.Home(true); }},
      {K::SelectEndOfLine, true,
       [](E& e, const QKeyEvent&) { e.model_.End(true); }},
      {K::SelectEndOfBlock, true,
       [](E& e, const QKeyEvent&) { e.model_.End(true); }},
      {K::MoveToNextChar, false,
       [](E& e, const QKeyEvent&) {
         // With X11's keys an arrow pressed on a selection goes to the selection's edge; with
         // other keys it steps from where the cursor is.
         e.model_.ArrowRight(X11Keys() ? M::ArrowOnSelection::kGoToEdge
                                       : M::ArrowOnSelection::kStepFromCursor);
       }},
      {K::SelectNextChar, false,
       [](E& e, const QKeyEvent&) { e.model_.CharForward(true); }},
      {K::MoveToPreviousChar, false,
       [](E& e, const QKeyEvent&) {
         e.model_.ArrowLeft(X11Keys() ? M::ArrowOnSelection::kGoToEdge
                                      : M::ArrowOnSelection::kStepFromCursor);
       }},
      {K::SelectPreviousChar, false,
       [](E& e, const QKeyEvent&) { e.model_.CharBackward(true); }},
      {K::MoveToNextWord, true,
       [](E& e, const QKeyEvent&) { e.model_.WordForward(false); }},
      {K::MoveToPreviousWord, true,
       [](E& e, const QKeyEvent&) { e.model_.WordBackward(false); }},
      {K::SelectNextWord, true,
       [](E& e, const QKeyEvent&) { e.model_.WordForward(true); }},
      {K::SelectPreviousWord, true,
       [](E& e, const QKeyEvent&) { e.model_.WordBackward(true); }},
      {K::Delete, false, [](E& e, const QKeyEvent&) { e.model_.Delete(); }},
      {K::DeleteEndOfWord, false,
       [](E& e, const QKeyEvent&) { e.model_.DeleteWordForward(); }},
      {K::DeleteStartOfWord, false,
       [](E& e, const QKeyEvent&) { e.model_.DeleteWordBackward(); }},
      {K::DeleteCompleteLine, true,
       [](E& e, const QKeyEvent&) {
         e.model_.SelectLine();
         e.CopyTo(QClipboard::Clipboard);
         e.model_.Delete();
       }},
      // Kept from the window's shortcuts, as QLineEdit keeps them, though a
      // single line does nothing with them.
      {K::MoveToStartOfDocument, true, nullptr},
      {K::MoveToEndOfDocument, true, nullptr},
      {K::SelectStartOfDocument, true, nullptr},
      {K::SelectEndOfDocument, true, nullptr},
  };
  return kBindings;
}

const ByteLineEdit::KeyBinding* ByteLineEdit::FindBinding(
    const QKeyEvent& event) {
  for (const KeyBinding& binding : Bindings()) {
    // The pointer stays valid after the return, because the table is static and is not changed
    // once built.
    if (event.matches(binding.key)) return &binding;
  }
  return nullptr;
}

bool ByteLineEdit::ClaimsKey(const QKeyEvent& event) {
  // Unlike FindBinding this does not stop at the first match: a key bound to both an unclaimed and
  // a claimed entry counts as claimed.
  return std::any_of(Bindings().begin(), Bindings().end(),
                     [&event](const KeyBinding& binding) {
                       return binding.claimed && event.matches(binding.key);
                     });
}

bool ByteLineEdit::event(QEvent* event) {
  // Qt sends ShortcutOverride before it tries a key as a shortcut. Accepting it means the key is
  // delivered to the field as an ordinary key press; otherwise a window shortcut on the same key
  // would take it.
  if (event->type() != QEvent::ShortcutOverride) {
    return QWidget::event(event);
  }
  auto* key = static_cast<QKeyEvent*>(event);
  // Copy and Cut without a selection do nothing in the field, so they are
  // left to the window (which copies its result).
  if ((key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut)) &&
      !hasSelectedText()) {
    return QWidget::event(event);
  }
  if (ClaimsKey(*key)) {
    event->accept();
  } else {
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (mods == Qt::NoModifier || mods == Qt::ShiftModifier ||
        mods == Qt::KeypadModifier) {
      switch (key->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Left:
        case Qt::Key_Right:
          event->accept();
          break;
        default:
          // Qt numbers its special keys from Key_Escape upwards, so a smaller code is a printing
          // key. Typing a letter thus wins over a window shortcut on that bare letter, while Alt
          // with a letter never gets here and remains the window's.
          if (key->key() < Qt::Key_Escape) event->accept();
          break;
      }
    }
  }
  return QWidget::event(event);
}

void ByteLineEdit::keyPressEvent(QKeyEvent* event) {
  bool handled = true;
  bool typed = false;
  // The tests run from the most specific to the most general: a bound key, then Backspace with and
  // without Ctrl, then typed text. An entry without an action falls through to the later tests. If
  // the step throws, `handled` is still true, so the key is not passed on after a failure.
  Apply([&] {
    if (const KeyBinding* binding = FindBinding(*event);
        binding != nullptr && binding->run != nullptr) {
      binding->run(*this, *event);
    } else if (event->key() == Qt::Key_Backspace &&
               (event->modifiers() & Qt::ControlModifier)) {
      // Where the platform binds Ctrl+Backspace to nothing.
      model_.WordBackward(true);
      model_.Delete();
    } else if (event->key() == Qt::Key_Backspace &&
               !(event->modifiers() & Qt::ControlModifier)) {
      model_.Backspace();
    } else if (IsTypedText(*event)) {
      model_.Insert(ToBytes(event->text()));
      typed = true;
    } else {
      handled = false;
    }
  });
  if (!handled) {
    // An ignored key goes on to the parent widget, which is how keys the field has no use for can
    // still work in the window.
    event->ignore();
    return;
  }
  // After a key that moves or edits, the X selection holds the selection.
  if (!typed) CopyToSelection();
  event->accept();
}

void ByteLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  Relayout();
  Apply([&] {
    // An empty commit string with a replacement length is a pure deletion and must be passed on as
    // well.
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
      model_.CommitInput(ToBytes(event->commitString()),
                         event->replacementStart(), event->replacementLength());
    }
    // The attributes come after the commit because their positions refer to the text as it is once
    // the commit is in.
    for (const QInputMethodEvent::Attribute& a : event->attributes()) {
      if (a.type == QInputMethodEvent::Selection) {
        model_.SelectFromInput(a.start, a.length);
      }
    }
  });
  event->accept();
}

QVariant ByteLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled:
      return isEnabled();
    case Qt::ImCursorRectangle: {
      // The Window has to outlive `line`, since it may own the layout that `line` points into.
      const Window window = LayOut();
      const QTextLine line = window.layout->lineAt(0);
      // The view follows the cursor when painting, so before the next paint the cursor may lie
      // outside the laid-out part. The clamp then gives the nearer end of that part.
      const qsizetype at =
          std::clamp(model_.cursor(), window.start, window.end);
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
      const qsizetype from = std::max<qsizetype>(model_.cursor() - 256, 0);
      const qsizetype at =
          query == Qt::ImCursorPosition ? model_.cursor() : model_.anchor();
      return static_cast<int>(std::clamp<qsizetype>(at - from, 0, 512));
    }
    case Qt::ImSurroundingText: {
      const qsizetype from = std::max<qsizetype>(model_.cursor() - 256, 0);
      return Characters(from, std::min(model_.cursor() + 256, length()));
    }
    case Qt::ImCurrentSelection: {
      const qsizetype low = std::min(model_.anchor(), model_.cursor());
      return Characters(
          low, std::min(std::max(model_.anchor(), model_.cursor()), low + 512));
    }
    case Qt::ImMaximumTextLength:
      return QVariant();
    default:
      return QWidget::inputMethodQuery(query);
  }
}

void ByteLineEdit::mousePressEvent(QMouseEvent* event) {
  press_point_ = event->position().toPoint();
  // A right click changes neither cursor nor selection, so the context menu acts on what was
  // selected before it.
  if (event->button() == Qt::RightButton) return;
  // A third press counts as a triple click if it comes before the timer set by the double click
  // runs out and lands close to the same place. It selects the whole line instead of moving the
  // cursor.
  if (triple_click_timer_.isActive() &&
      (event->position().toPoint() - triple_click_point_).manhattanLength() <
          QApplication::startDragDistance()) {
    selectAll();
    return;
  }
  const bool mark = event->modifiers() & Qt::ShiftModifier;
  const qsizetype at = PositionAt(qRound(event->position().x()));
  Apply([&] { model_.MoveCursor(at, mark); });
}

void ByteLineEdit::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  // Far enough above or below the line, a drag selects to its start or
  // end, as in QLineEdit.
  const int threshold =
      QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
  const int y = event->position().toPoint().y();
  const qsizetype at = PositionAt(qRound(event->position().x()));
  Apply([&] {
    // The distance is taken from where the button went down, not from the field's edges. With a
    // threshold of 50 and a press at y = 10, y = 61 selects to the end and y = -41 to the start. A
    // threshold of 0 or less turns this off.
    if (threshold > 0 && y > press_point_.y() + threshold) {
      model_.End(true);
    } else if (threshold > 0 && y + threshold < press_point_.y()) {
      model_.Home(true);
    } else {
      model_.MoveCursor(at, true);
    }
  });
}

void ByteLineEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (!QGuiApplication::clipboard()->supportsSelection()) return;
  if (event->button() == Qt::LeftButton) {
    CopyToSelection();
  } else if (event->button() == Qt::MiddleButton) {
    // The middle button's press has already put the cursor under the pointer. Dropping any
    // selection first means the paste adds text there and replaces nothing.
    deselect();
    PasteFrom(QClipboard::Selection);
  }
}

void ByteLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const qsizetype at = PositionAt(qRound(event->position().x()));
  Apply([&] { model_.SelectWordAt(at); });
  // Opens the time span in which mousePressEvent takes another press as the third click;
  // timerEvent closes it again.
  triple_click_timer_.start(QApplication::doubleClickInterval(), this);
  triple_click_point_ = event->position().toPoint();
}

void ByteLineEdit::dragEnterEvent(QDragEnterEvent* event) {
  // Qt asks for acceptance on entering before it sends moves, so entering is treated as the first
  // move.
  dragMoveEvent(event);
}

void ByteLineEdit::dragMoveEvent(QDragMoveEvent* event) {
  if (!event->mimeData()->hasFormat(QStringLiteral("text/plain"))) return;
  event->acceptProposedAction();
  const qsizetype at = PositionAt(qRound(event->position().x()));
  // The cursor follows the pointer during the drag and shows where the text would land.
  Apply([&] { model_.MoveCursor(at, false); });
}

void ByteLineEdit::dragLeaveEvent(QDragLeaveEvent* /*event*/) { update(); }

void ByteLineEdit::dropEvent(QDropEvent* event) {
  const QString dropped = event->mimeData()->text();
  // An empty text that is not null still goes on and is handled as a drop.
  if (dropped.isNull()) {
    event->ignore();
    update();
    return;
  }
  InsertDropped(event);
}

void ByteLineEdit::InsertDropped(QDropEvent* event) {
  const std::string bytes = ToBytes(event->mimeData()->text());
  // Counted after the conversion, because the selection set below is measured in the field's
  // bytes.
  const auto n = static_cast<qsizetype>(bytes.size());
  const bool from_here = event->source() == this;
  if (from_here && event->dropAction() == Qt::CopyAction) deselect();
  const qsizetype at = PositionAt(qRound(event->position().x()));
  // The old selection is read before the step, since moving the cursor and inserting change it.
  const qsizetype old_start = model_.SelectionStart();
  const qsizetype old_end = model_.SelectionEnd();
  event->acceptProposedAction();
  Apply([&] {
    model_.MoveCursor(at, false);
    model_.Insert(bytes);
    if (!from_here) return;
    // Where the new selection starts depends on the drop's place relative to the old one. For an
    // old selection from 2 to 5 and n = 3, a drop at 4 selects from 2, a drop at 8 from 5, and a
    // drop at 1 from 1.
    if (event->dropAction() == Qt::MoveAction) {
      if (at > old_start && at <= old_end) {
        model_.SetSelection(old_start, n);
      } else if (at > old_end) {
        model_.SetSelection(at - n, n);
      } else {
        model_.SetSelection(at, n);
      }
    } else {
      model_.SetSelection(at, n);
    }
  });
}

QSize ByteLineEdit::sizeHint() const {
  // Polishing comes first because the style may still change the font that all sizes below are
  // computed from.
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

void ByteLineEdit::InitStyleOption(QStyleOptionFrame* option) const {
  // Painting, the size hints and the contents rectangle all fill their option here, so the frame
  // that is drawn and the room left for the text agree.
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

QRect ByteLineEdit::LineRect() const {
  const QRect r = ContentsRect();
  const int height = QFontMetrics(font()).height();
  return QRect(r.x() + kHorizontalMargin, r.y() + (r.height() - height + 1) / 2,
               r.width() - 2 * kHorizontalMargin, height);
}

// Measures each of the 256 bytes once, so that a stretch of text can be estimated by adding
// numbers instead of laying it out. The sums leave out what neighbouring characters do to each
// other, so callers allow widest_ as slack and let ExactWidth decide.
void ByteLineEdit::UpdateAdvances() {
  const QFontMetricsF metrics(font());
  widest_ = 0;
  for (int byte = 0; byte < 256; ++byte) {
    qreal advance =
        metrics.horizontalAdvance(DisplayChar(static_cast<char>(byte)));
    // A tab reaches the next tab stop; count it as the widest it can be.
    if (byte == '\t') advance = QTextOption().tabStopDistance();
    advances_[static_cast<std::size_t>(byte)] = advance;
    widest_ = std::max(widest_, advance);
  }
}

// Adds advances until `to`, until the sum passes `limit`, or until kScrollReach characters. With a
// limit of 100 and advances of 8 it stops after 13 characters at 104. `complete` tells whether
// `to` was reached; if not, the sum covers just a part.
qreal ByteLineEdit::MeasureForward(qsizetype from, qsizetype to, qreal limit,
                                   bool& complete) const {
  qreal sum = 0;
  qsizetype i = from;
  while (i < to && sum <= limit && i - from < kScrollReach) sum += Advance(i++);
  measured_ += i - from;
  complete = i == to;
  return sum;
}

// Lays out the bytes [from, to) as a single line. One byte gives one character, so an index in the
// layout is the byte's position minus `from`; callers rely on that in both directions.
std::unique_ptr<QTextLayout> ByteLineEdit::LayOutLine(qsizetype from,
                                                      qsizetype to) const {
  QString shown(to - from, Qt::Uninitialized);
  for (qsizetype i = from; i < to; ++i) {
    shown[i - from] = DisplayChar(model_.bytes()[static_cast<std::size_t>(i)]);
  }
  laid_out_ += to - from;
  auto layout = std::make_unique<QTextLayout>(shown, font());
  QTextOption option = layout->textOption();
  option.setTextDirection(layoutDirection());
  // Without this flag spaces at the end would add no width, and the cursor would not move when
  // they are typed.
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  // No line width is set, so the text is not wrapped. This one line is the lineAt(0) that the
  // other methods use.
  layout->createLine();
  layout->endLayout();
  return layout;
}

qreal ByteLineEdit::ExactWidth(qsizetype from, qsizetype to) const {
  // A new layout is made on each call, so the range has to be short. The callers keep it within
  // kScrollReach by measuring first.
  return LayOutLine(from, to)->lineAt(0).cursorToX(static_cast<int>(to - from));
}

void ByteLineEdit::PlaceAtRight(qsizetype index, int right) {
  // Far enough back to fill the line, by the characters' advances; then
  // exactly, by their layout.
  qreal sum = 0;
  qsizetype i = index;
  while (i > 0 && sum < right + widest_ && index - i < kScrollReach) {
    sum += Advance(--i);
  }
  measured_ += index - i;
  // With right = 99, widest_ = 12 and advances of 10, the loop stops at 120 after 12 characters.
  // If the layout agrees, the shift is 21 and `index` stands at 120 - 21 = 99. When the start of
  // the text is reached too early, the shift stays 0.
  const int x = qRound(ExactWidth(i, index));
  view_start_ = i;
  view_shift_ = std::max(0, x - right);
}

// The same decisions QLineEdit takes on every paint, on the characters
// near the cursor instead of the whole line's layout.
void ByteLineEdit::EnsureCursorVisible() {
  const int width = LineRect().width();
  const qsizetype n = length();
  const qsizetype cursor = model_.cursor();
  bool complete = false;
  // The text may have become shorter since the last paint, leaving the start beyond its end.
  view_start_ = std::min(view_start_, n);
  if (IsShort()) {
    // A short line is laid out whole and scrolled by QLineEdit's own rule,
    // to the pixel: `shift` is how far its start stands left of the line.
    const QTextLine line = Line().lineAt(0);
    int shift = view_shift_;
    // A line that was long until now may still have a start other than 0. Its distance is turned
    // into pixels, so the view does not jump when the line becomes short.
    if (view_start_ > 0) {
      shift += qRound(line.cursorToX(static_cast<int>(view_start_)));
    }
    view_start_ = 0;
    const int x = qRound(line.cursorToX(static_cast<int>(cursor)));
    const int used = qRound(line.naturalTextWidth()) + 1;
    // Take a width of 100 and used = 301. A cursor at x = 150 with no shift gives a shift of 51
    // and stands at pixel 99; moved to x = 20 it gives a shift of 20 and stands at the left edge.
    // If deleting then leaves used = 121 with a shift of 51 and the cursor at the end, the shift
    // becomes 22 and the gap at the right closes.
    if (used <= width) {
      shift = 0;
    } else if (x - shift >= width) {
      shift = x - width + 1;
    } else if (x - shift < 0 && shift < used) {
      shift = x;
    } else if (used - shift < width) {
      shift = used - width + 1;
    } else {
      shift = std::max(0, shift);
    }
    view_shift_ = shift;
    return;
  }
  // With a shift, the character at view_start_ is partly cut off, so a cursor standing right there
  // counts as hidden too.
  if (cursor < view_start_ || (cursor == view_start_ && view_shift_ > 0)) {
    view_start_ = cursor;
    view_shift_ = 0;
    return;
  }
  MeasureForward(view_start_, cursor, width + view_shift_ + widest_, complete);
  // The order of the two tests matters: ExactWidth lays out the whole range, and `complete`
  // guarantees that the range is no longer than kScrollReach.
  if (!complete ||
      qRound(ExactWidth(view_start_, cursor)) - view_shift_ >= width) {
    PlaceAtRight(cursor, width - 1);
    return;
  }
  // An unscrolled line has nothing hidden at its left, so empty room at the right is normal and
  // stays.
  if (view_start_ > 0 || view_shift_ > 0) {
    MeasureForward(view_start_, n, width + view_shift_ + widest_, complete);
    // A scrolled line whose end has come inside: QLineEdit brings the end
    // back to the right edge.
    if (complete &&
        qRound(ExactWidth(view_start_, n)) + 1 - view_shift_ < width) {
      PlaceAtRight(n, width - 2);
    }
  }
}

bool ByteLineEdit::IsShort() const { return length() <= kScrollReach; }

// The layout of a whole short line, built when first needed and kept until it is dropped. The
// callers check IsShort first; a long line must not come here, as all of it would be laid out.
const QTextLayout& ByteLineEdit::Line() const {
  if (line_ == nullptr) line_ = LayOutLine(0, length());
  return *line_;
}

ByteLineEdit::Window ByteLineEdit::LayOut() const {
  Window window;
  // The second test covers the time between a change that made the line short and the next paint,
  // when view_start_ can still be above 0.
  if (IsShort() && view_start_ == 0) {
    window.end = length();
    window.layout = &Line();
  } else {
    window.start = view_start_;
    const qreal reach = LineRect().width() + view_shift_ + 2 * widest_;
    qreal sum = 0;
    qsizetype end = view_start_;
    while (end < length() && sum <= reach && end - view_start_ < kLayoutReach) {
      sum += Advance(end++);
    }
    window.end = end;
    window.owned = LayOutLine(window.start, end);
    // The pointer leads either to this layout, owned by the Window, or to the shared line_. A
    // Window is therefore for immediate use: it must not be kept across a change that drops line_.
    window.layout = window.owned.get();
  }
  const QTextLine line = window.layout->lineAt(0);

  const QFontMetrics fm(font());
  const int height =
      std::max(fm.boundingRect(window.layout->text()).height(), fm.height());
  const QRect r = ContentsRect();
  const int top = r.y() + (r.height() - height + 1) / 2;
  const int ascent = qRound(line.ascent());
  // The origin moves left by the part of the line that is scrolled away. The second value keeps
  // the baseline where the field's own font puts it, even if a substitute font in the line rises
  // higher.
  window.origin = QPointF(r.x() + kHorizontalMargin - view_shift_,
                          top - (ascent - fm.ascent()));
  return window;
}

int ByteLineEdit::LineX(qsizetype offset) const {
  // Cut to whole pixels as QLineEdit's are, not rounded.
  offset = std::clamp<qsizetype>(offset, 0, length());
  if (IsShort()) {
    return static_cast<int>(
        Line().lineAt(0).cursorToX(static_cast<int>(offset)));
  }
  // Far along a long line: by the characters' advances, which stays
  // within a pass over the text.
  qreal x = 0;
  for (qsizetype i = 0; i < offset; ++i) x += Advance(i);
  return static_cast<int>(x);
}

qsizetype ByteLineEdit::PositionAt(int x) const {
  // The position is found in the part that is laid out now, with the scroll as it stands. A point
  // beyond that part gives its end, so a drag past the edge goes on step by step as each paint
  // scrolls further.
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
  // A scrolled line starts left of the contents, and the clip keeps it from being drawn over the
  // frame.
  painter.setClipRect(r);

  // This must come before LayOut, which starts from the view it sets. Several changes between two
  // paints need the scroll to be worked out once.
  EnsureCursorVisible();
  const Window window = LayOut();
  painter.setPen(pal.text().color());
  QList<QTextLayout::FormatRange> selections;
  // The selection is cut to the laid-out part and counted from its start. With the window from
  // 5000 to 5100 and a selection from 4990 to 5010, the range starts at 0 and has length 10. A
  // selection wholly outside leaves from >= to and is not drawn.
  const qsizetype from =
      std::max(std::min(model_.anchor(), model_.cursor()), window.start);
  const qsizetype to =
      std::min(std::max(model_.anchor(), model_.cursor()), window.end);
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
  if (focused_ && blink_on_ && cursor_shows &&
      model_.cursor() >= window.start && model_.cursor() <= window.end) {
    window.layout->drawCursor(
        &painter, window.origin,
        static_cast<int>(model_.cursor() - window.start),
        style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel));
  }
}

void ByteLineEdit::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  // Reaching the field by keyboard selects its text, ready to be replaced. A mouse click does not,
  // as the press sets the cursor itself.
  if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
       reason == Qt::ShortcutFocusReason) &&
      !hasSelectedText()) {
    selectAll();
  }
  // Set before RestartBlinking, which returns without starting the timer while this is false.
  focused_ = true;
  RestartBlinking();
  update();
  QWidget::focusInEvent(event);
}

void ByteLineEdit::focusOutEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  // Changing to another window or opening a menu keeps the selection; otherwise Cut and Copy in
  // the field's own context menu would have nothing to work on.
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
    deselect();
  }
  focused_ = false;
  StopBlinking();
  update();
  QWidget::focusOutEvent(event);
}

QMenu* ByteLineEdit::createStandardContextMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("qt_edit_menu"));
  const auto add = [this, menu](const QString& text,
                                QKeySequence::StandardKey key, bool enabled,
                                auto slot) {
    QAction* action = menu->addAction(text, QKeySequence(key), this, slot);
    // The state is taken when the menu is built and does not change while it is open, so a new
    // menu is needed each time.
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
      length() > 0 && selectionLength() != length(), &ByteLineEdit::selectAll);
  return menu;
}

void ByteLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  // popup() returns at once while the menu is still open, so the menu has to delete itself on
  // closing.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void ByteLineEdit::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
      // Both the kept layout and the table of advances depend on the font, so they are renewed
      // together; with one of them old, scrolling and drawing would disagree.
      Relayout();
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
    // The timer would fire again and again; stopping it at the first tick ends the time for a
    // third click.
    triple_click_timer_.stop();
  } else {
    QWidget::timerEvent(event);
  }
}

void ByteLineEdit::RestartBlinking() {
  // The cursor shows at once after each step, whatever phase the blinking was in.
  blink_on_ = true;
  if (!focused_) return;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  // The flash time covers one full cycle, so 1000 ms switches the cursor every 500 ms. Below 2 the
  // half would be 0 and the timer would fire without pause, so the cursor is left steady instead.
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
  // Without a screen reader nothing is built or sent, which keeps ordinary cursor moves cheap.
  if (!QAccessible::isActive()) return;
  QAccessibleTextCursorEvent event(this, static_cast<int>(model_.cursor()));
  QAccessible::updateAccessibility(&event);
}

void ByteLineEdit::Changed() {
  RestartBlinking();
  update();
}
