// SPDX-License-Identifier: MIT
// ResultStrip: what the window's result strip does beyond being a label.
//
// Attached to a QLabel, it draws the label's text cut off at the right edge
// while measuring only what can show, gives the whole result as a tooltip
// and as the label's accessible name and description (built when asked
// for, of bounded size), and offers "Copy" in a context menu, which puts
// the result on the clipboard exactly as shown.

#ifndef MAIN_RESULT_STRIP_H_
#define MAIN_RESULT_STRIP_H_

#include <QLabel>
#include <QObject>
#include <QString>

#include <cstdint>

class QMenu;

class ResultStrip : public QObject {
  Q_OBJECT

 public:
  // At most this many characters of a result stand in its tooltip and
  // description; a longer result is summed up by its length after them.
  static constexpr qsizetype kSummaryCharacters = 3000;

  // Made a child of `strip`, which it then serves.
  explicit ResultStrip(QLabel& strip);

  // The helper serving `strip`, if any.
  [[nodiscard]] static ResultStrip* Of(const QObject* strip);

  // The result as its tooltip and accessible description say it: the
  // whole text up to kSummaryCharacters characters; beyond, that many and
  // then the length in bytes. Empty for an empty result.
  [[nodiscard]] static QString Summary(const QString& text);
  // The tooltip: Summary() as rich text that shows every character
  // literally (no markup), on lines of a bounded width.
  [[nodiscard]] static QString ToolTip(const QString& text);

  // Puts the strip's text on the clipboard; an empty strip copies nothing.
  void Copy() const;
  // The context menu: "Copy", disabled while the strip is empty. The
  // caller owns it.
  [[nodiscard]] QMenu* CreateMenu();

  // Characters measured to find where the text is cut off, since made.
  [[nodiscard]] std::int64_t charactersMeasured() const { return measured_; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Paint();
  QString VisiblePart(const QString& text, int width);

  QLabel& strip_;
  std::int64_t measured_ = 0;
};

#endif  // MAIN_RESULT_STRIP_H_
