// SPDX-License-Identifier: MIT
// ByteLineEdit: a single-line editor whose text is bytes.
//
// Drawn and edited like QLineEdit (the style's line-edit panel, the same
// text margins, cursor and selection, the platform's editing keys, mouse
// selection, the clipboard and the X selection, undo, context menu, input
// methods, drag and drop and an accessible editable-text interface), and
// tested against QLineEdit side by side. The editing rules live in
// LineEditModel (main/line_edit_model.h); this widget lays out, paints and
// turns events into the model's steps. It keeps its text as bytes, one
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
#include <QKeySequence>
#include <QPoint>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "main/line_edit_model.h"

class QMenu;
class QStyleOptionFrame;

class ByteLineEdit : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)

 public:
  explicit ByteLineEdit(QWidget* parent = nullptr);
  ~ByteLineEdit() override;

  ByteLineEdit(const ByteLineEdit&) = delete;
  ByteLineEdit& operator=(const ByteLineEdit&) = delete;

  // The text as bytes; valid until the text next changes.
  [[nodiscard]] std::string_view bytes() const { return model_.bytes(); }
  // The text as characters U+0000..U+00FF, one per byte.
  [[nodiscard]] QString text() const;
  [[nodiscard]] qsizetype length() const { return model_.size(); }
  // Replaces the whole text, clears the undo history and puts the cursor
  // at the end, as QLineEdit::setText() does. A character beyond U+00FF
  // becomes the byte '?' (0x3F), one per UTF-16 unit.
  void setText(const QString& text);
  void setBytes(std::string bytes);
  void clear() { setBytes(std::string()); }

  [[nodiscard]] qsizetype cursorPosition() const { return model_.cursor(); }
  // As QLineEdit: a position past the end is ignored, one below 0 is 0.
  void setCursorPosition(qsizetype position);
  [[nodiscard]] bool hasSelectedText() const { return model_.HasSelection(); }
  [[nodiscard]] QString selectedText() const;
  // The first selected character, or -1 without a selection.
  [[nodiscard]] qsizetype selectionStart() const {
    return model_.SelectionStart();
  }
  [[nodiscard]] qsizetype selectionLength() const;
  // Selects `length` characters from `start` (backwards when negative);
  // the cursor goes to the far end. A start outside the text is ignored.
  void setSelection(qsizetype start, qsizetype length);
  void selectAll();
  void deselect();

  // Replaces the selection (if any) by `text` at the cursor.
  void insert(const QString& text);
  void backspace();
  void del();
  void undo();
  void redo();
  [[nodiscard]] bool isUndoAvailable() const {
    return model_.IsUndoAvailable();
  }
  [[nodiscard]] bool isRedoAvailable() const {
    return model_.IsRedoAvailable();
  }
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
  // The position nearest to `x` (in the widget's coordinates), as a click
  // there puts the cursor.
  [[nodiscard]] qsizetype PositionAt(int x) const;
  // How far from the start of the whole line, unscrolled, the gap before
  // `offset` stands: what QLineEdit's accessible character rectangles
  // count from.
  [[nodiscard]] int LineX(qsizetype offset) const;
  // The menu a right click opens; the caller owns it.
  [[nodiscard]] QMenu* createStandardContextMenu();

 signals:
  // As QLineEdit's: textChanged on every change of the text, textEdited
  // (first) on those the user made, not by setText().
  void textChanged(const QString& text);
  void textEdited(const QString& text);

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
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  // A key the field knows: what the key press does (nothing for keys it
  // only keeps from the window's shortcuts), and whether the field claims
  // it from the window's shortcuts, as QLineEdit does.
  struct KeyBinding {
    QKeySequence::StandardKey key;
    bool claimed;
    void (*run)(ByteLineEdit& edit, const QKeyEvent& event);
  };
  static const KeyBinding* FindBinding(const QKeyEvent& event);
  static bool ClaimsKey(const QKeyEvent& event);
  // The table itself, in the order QLineEdit tries the keys: where the
  // platform binds two to one key, the first wins.
  static const std::vector<KeyBinding>& Bindings();
  // Whether the platform's keys are those of X11 (Ctrl+K, Ctrl+U, and the
  // arrow keys leaving a selection at its edge) rather than Windows'.
  static bool X11Keys();

  // The characters laid out for drawing: [start, end) of the text, drawn
  // from `origin` (the left end of the text line, scrolled).
  struct Window {
    qsizetype start = 0;
    qsizetype end = 0;
    const QTextLayout* layout = nullptr;
    std::unique_ptr<QTextLayout> owned;  // unless it is line_
    QPointF origin;
  };

  void InitStyleOption(QStyleOptionFrame* option) const;
  // Where text goes: the line's rectangle, and the clip of the contents.
  QRect LineRect() const;
  QRect ContentsRect() const;
  void UpdateAdvances();
  qreal Advance(qsizetype index) const {
    return advances_[static_cast<unsigned char>(
        model_.bytes()[static_cast<std::size_t>(index)])];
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
  // A short line (up to kScrollReach characters) is laid out whole and
  // kept, as QLineEdit keeps its layout: laid out anew where QLineEdit's
  // is (the text changed, a selection stretched, the font or an input
  // method event), so that it measures as QLineEdit's does before and
  // after it is drawn (a soft hyphen at the end of a line has its width
  // only once drawn).
  [[nodiscard]] bool IsShort() const;
  [[nodiscard]] const QTextLayout& Line() const;
  void Relayout() { line_.reset(); }

  // Every step of the model goes through here: it runs `step`, keeps any
  // exception from leaving (a failed step beeps and leaves the text as it
  // is), and tells the view, accessibility and the signals what changed.
  // `edited`: the user's change, for textEdited.
  template <typename Step>
  void Apply(Step&& step, bool edited = true);
  struct Before {
    std::uint64_t revision;
    std::uint64_t marking_moves;
    qsizetype cursor;
    qsizetype start;
    qsizetype end;
  };
  void AfterStep(const Before& before, const std::string* old_text,
                 bool edited);
  // The X selection gets the selection, where the platform has one.
  void CopyToSelection() const;
  static std::string ToBytes(const QString& text);
  QString Characters(qsizetype from, qsizetype to) const;
  void CopyTo(int mode) const;
  void PasteFrom(int mode);
  void InsertDropped(QDropEvent* event);

  void RestartBlinking();
  void StopBlinking();
  void NotifyCursor();
  void Changed();

  LineEditModel model_;
  mutable std::unique_ptr<QTextLayout> line_;

  // The view: the character at the left edge, and by how many pixels it
  // is scrolled out to the left.
  qsizetype view_start_ = 0;
  int view_shift_ = 0;
  std::array<qreal, 256> advances_{};
  qreal widest_ = 0;

  bool focused_ = false;
  bool blink_on_ = true;
  QBasicTimer blink_timer_;
  QPoint press_point_;
  QBasicTimer triple_click_timer_;
  QPoint triple_click_point_;

  mutable std::int64_t laid_out_ = 0;
  mutable std::int64_t measured_ = 0;
};

#endif  // MAIN_BYTE_LINE_EDIT_H_
