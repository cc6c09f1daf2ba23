// SPDX-License-Identifier: MIT
// ByteLineEdit: a single-line editor whose text is bytes.
//
// Drawn and edited like QLineEdit (the style's line-edit panel, the same
// text margins, cursor and selection, the usual editing keys, mouse
// selection, clipboard, undo, context menu, input methods and an
// accessible editable-text interface), but it keeps its text as bytes, one
// per character, each shown as the Latin-1 character of the same value,
// and it lays out only the few characters around what can be visible.
// QLineEdit keeps UTF-16 and lays out its whole line on every paint, which
// makes a field of some megabytes slow on every cursor blink and costs
// tens of bytes per character. Here a paint, a blink or a key press costs
// time bounded by the field's width (inserting or removing moves the bytes
// behind the cursor once), and memory is the text's bytes plus what the
// undo history holds.

#ifndef MAIN_BYTE_LINE_EDIT_H_
#define MAIN_BYTE_LINE_EDIT_H_

#include <QBasicTimer>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QMenu;
class QStyleOptionFrame;
class QTextLayout;

class ByteLineEdit : public QWidget {
  Q_OBJECT

 public:
  explicit ByteLineEdit(QWidget* parent = nullptr);
  ~ByteLineEdit() override;

  ByteLineEdit(const ByteLineEdit&) = delete;
  ByteLineEdit& operator=(const ByteLineEdit&) = delete;

  // The text as bytes; valid until the text next changes.
  [[nodiscard]] std::string_view bytes() const { return text_; }
  // The text as characters U+0000..U+00FF, one per byte.
  [[nodiscard]] QString text() const;
  [[nodiscard]] qsizetype length() const {
    return static_cast<qsizetype>(text_.size());
  }
  // Replaces the whole text, clears the undo history and puts the cursor
  // at the end, as QLineEdit::setText() does. A character beyond U+00FF
  // becomes the byte '?' (0x3F), one per UTF-16 unit.
  void setText(const QString& text);
  void setBytes(std::string bytes);
  void clear() { setBytes(std::string()); }

  [[nodiscard]] qsizetype cursorPosition() const { return cursor_; }
  void setCursorPosition(qsizetype position);
  [[nodiscard]] bool hasSelectedText() const { return anchor_ != cursor_; }
  [[nodiscard]] QString selectedText() const;
  // The first selected character, or -1 without a selection.
  [[nodiscard]] qsizetype selectionStart() const;
  [[nodiscard]] qsizetype selectionLength() const;
  // Selects `length` characters from `start`; the cursor goes to the end.
  void setSelection(qsizetype start, qsizetype length);
  void selectAll();
  void deselect();

  // Replaces the selection (if any) by `text` at the cursor.
  void insert(const QString& text);
  void backspace();
  void del();
  void undo();
  void redo();
  [[nodiscard]] bool isUndoAvailable() const { return done_ > 0; }
  [[nodiscard]] bool isRedoAvailable() const { return done_ < history_.size(); }
  void cut();
  void copy() const;
  void paste();

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;
  [[nodiscard]] QVariant inputMethodQuery(
      Qt::InputMethodQuery query) const override;

  // How many characters this field has laid out (shaped for drawing or
  // hit testing) and measured (by their advance, for scrolling) since it
  // was made: what a paint costs. For tests and benchmarks.
  [[nodiscard]] std::int64_t charactersLaidOut() const { return laid_out_; }
  [[nodiscard]] std::int64_t charactersMeasured() const { return measured_; }
  // The first character the field shows at its left edge.
  [[nodiscard]] qsizetype firstVisibleCharacter() const { return view_start_; }
  // The menu a right click opens; the caller owns it.
  [[nodiscard]] QMenu* createStandardContextMenu();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  // One change of the text: at `position`, `removed` became `inserted`.
  struct Edit {
    qsizetype position = 0;
    std::string removed;
    std::string inserted;
    qsizetype cursor_before = 0;
    qsizetype anchor_before = 0;
    bool typed = false;  // a typed character, merged with the one before it
  };
  // The characters laid out for drawing: [start, end) of the text, drawn
  // from `origin` (the left end of the text line, scrolled).
  struct Window {
    qsizetype start = 0;
    qsizetype end = 0;
    std::unique_ptr<QTextLayout> layout;
    QPointF origin;
  };

  void InitStyleOption(QStyleOptionFrame* option) const;
  // Where text goes: the line's rectangle, and the clip of the contents.
  QRect LineRect() const;
  QRect ContentsRect() const;
  void UpdateAdvances();
  qreal Advance(qsizetype index) const {
    return advances_[static_cast<unsigned char>(
        text_[static_cast<std::size_t>(index)])];
  }
  // Moves the view so that the cursor shows, as QLineEdit scrolls.
  void EnsureCursorVisible();
  // The sum of the advances of [from, to), stopping early once it passes
  // `limit` or after a bounded number of characters; `complete` tells
  // whether it reached `to`.
  qreal MeasureForward(qsizetype from, qsizetype to, qreal limit,
                       bool& complete) const;
  // Scrolls so that the gap before `index` stands `right` pixels into the
  // line.
  void PlaceAtRight(qsizetype index, int right);
  // The characters [from, to) laid out on one line, as they are drawn.
  std::unique_ptr<QTextLayout> LayOutLine(qsizetype from, qsizetype to) const;
  // The width of [from, to) as laid out.
  qreal ExactWidth(qsizetype from, qsizetype to) const;
  Window LayOut() const;
  qsizetype PositionAt(int x) const;

  // Every change of the text goes through here.
  void Replace(qsizetype from, qsizetype to, std::string inserted, bool typed);
  void InsertBytes(std::string bytes, bool typed);
  void MoveCursor(qsizetype position, bool mark);
  qsizetype NextWord(qsizetype position) const;
  qsizetype PreviousWord(qsizetype position) const;
  void SelectWordAt(qsizetype position);
  static std::string ToBytes(const QString& text);
  QString Characters(qsizetype from, qsizetype to) const;
  void CopyTo(int mode) const;
  void PasteFrom(int mode);

  void RestartBlinking();
  void StopBlinking();
  void NotifyCursor();
  void Changed();

  std::string text_;
  qsizetype cursor_ = 0;
  qsizetype anchor_ = 0;
  std::vector<Edit> history_;
  std::size_t done_ = 0;  // history_[0, done_) is applied

  // The view: the character at the left edge, and by how many pixels it
  // is scrolled out to the left.
  qsizetype view_start_ = 0;
  int view_shift_ = 0;
  std::array<qreal, 256> advances_{};
  qreal widest_ = 0;

  bool focused_ = false;
  bool blink_on_ = true;
  QBasicTimer blink_timer_;
  bool selecting_ = false;  // a mouse drag is selecting
  QBasicTimer triple_click_timer_;
  QPoint triple_click_point_;

  mutable std::int64_t laid_out_ = 0;
  mutable std::int64_t measured_ = 0;
};

#endif  // MAIN_BYTE_LINE_EDIT_H_
