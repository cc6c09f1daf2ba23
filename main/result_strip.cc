// SPDX-License-Identifier: MIT
#include "main/result_strip.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace {

// Characters measured at most to find the cut-off: far more than the
// strip can show of any text with width, and few enough that a text of
// characters without any (U+0080..U+009F, U+00AD) costs no more.
constexpr qsizetype kMeasureReach = 1024;
constexpr qsizetype kChunk = 64;
// Characters per line of the tooltip.
constexpr qsizetype kToolTipLine = 100;

// The strip's accessible face: a static text whose name and description
// are the result's summary, built when asked for.
class AccessibleStrip : public QAccessibleWidget {
 public:
  explicit AccessibleStrip(QLabel* strip)
      : QAccessibleWidget(strip, QAccessible::StaticText) {}

  [[nodiscard]] QString text(QAccessible::Text type) const override {
    const QString shown = static_cast<QLabel*>(widget())->text();
    switch (type) {
      case QAccessible::Name:
        return ResultStrip::Summary(shown);
      case QAccessible::Description:
        return shown.isEmpty() ? QStringLiteral("Result")
                               : ResultStrip::Summary(shown);
      default:
        return QAccessibleWidget::text(type);
    }
  }
};

QAccessibleInterface* AccessibleFactory(const QString& /*class_name*/,
                                        QObject* object) {
  if (auto* label = qobject_cast<QLabel*>(object);
      label != nullptr && ResultStrip::Of(label) != nullptr) {
    return new AccessibleStrip(label);
  }
  return nullptr;
}

}  // namespace

ResultStrip::ResultStrip(QLabel& strip) : QObject(&strip), strip_(strip) {
  static const bool factory_installed = [] {
    QAccessible::installFactory(&AccessibleFactory);
    return true;
  }();
  (void)factory_installed;
  setObjectName(QStringLiteral("resultStrip"));
  strip.installEventFilter(this);
  strip.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&strip, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) {
            QMenu* menu = CreateMenu();
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(strip_.mapToGlobal(pos));
          });
}

ResultStrip* ResultStrip::Of(const QObject* strip) {
  return strip->findChild<ResultStrip*>(QStringLiteral("resultStrip"),
                                        Qt::FindDirectChildrenOnly);
}

QString ResultStrip::Summary(const QString& text) {
  if (text.size() <= kSummaryCharacters) return text;
  // Shown as Latin-1, a character is a byte.
  return text.left(kSummaryCharacters) +
         QStringLiteral(" \u2026 (%1 bytes in all)").arg(text.size());
}

QString ResultStrip::ToolTip(const QString& text) {
  if (text.isEmpty()) return QString();
  const qsizetype shown = std::min(text.size(), kSummaryCharacters);
  QString html = QStringLiteral("<p style=\"white-space:pre\">");
  html.reserve(shown * 2 + 128);
  for (qsizetype i = 0; i < shown; ++i) {
    if (i > 0 && i % kToolTipLine == 0) html += QStringLiteral("<br>");
    const char16_t c = text.at(i).unicode();
    if (c == u'<') {
      html += QStringLiteral("&lt;");
    } else if (c == u'>') {
      html += QStringLiteral("&gt;");
    } else if (c == u'&') {
      html += QStringLiteral("&amp;");
    } else if (c < 0x20) {
      // A control character stands as its visible picture (U+2400..).
      html += QChar(static_cast<char16_t>(0x2400 + c));
    } else if (c == 0x7f) {
      html += QChar(u'\u2421');
    } else {
      html += QChar(c);
    }
  }
  if (text.size() > shown) {
    html += QStringLiteral("<br>\u2026 (%1 bytes in all)").arg(text.size());
  }
  html += QStringLiteral("</p>");
  return html;
}

void ResultStrip::Copy() const {
  const QString text = strip_.text();
  if (text.isEmpty()) return;
  QGuiApplication::clipboard()->setText(text);
}

QMenu* ResultStrip::CreateMenu() {
  auto* menu = new QMenu(&strip_);
  menu->setObjectName(QStringLiteral("resultMenu"));
  QAction* copy = menu->addAction(QStringLiteral("Copy"));
  copy->setObjectName(QStringLiteral("copyResult"));
  copy->setShortcut(QKeySequence::Copy);
  copy->setEnabled(!strip_.text().isEmpty());
  connect(copy, &QAction::triggered, this, &ResultStrip::Copy);
  return menu;
}

bool ResultStrip::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &strip_) return false;
  switch (event->type()) {
    case QEvent::Paint:
      Paint();
      return true;
    case QEvent::ToolTip: {
      const QString tip = ToolTip(strip_.text());
      auto* help = static_cast<QHelpEvent*>(event);
      if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
      } else {
        QToolTip::showText(help->globalPos(), tip, &strip_, strip_.rect());
      }
      return true;
    }
    default:
      return false;
  }
}

// The leading part of `text` that reaches past `width` pixels, with room
// to spare, or its first kMeasureReach characters: what lies beyond cannot
// show in a strip `width` pixels wide.
QString ResultStrip::VisiblePart(const QString& text, int width) {
  const QFontMetrics metrics = strip_.fontMetrics();
  const int reach = width + 2 * metrics.maxWidth();
  const qsizetype limit = std::min(text.size(), kMeasureReach);
  qsizetype end = 0;
  int advance = 0;
  while (end < limit && advance <= reach) {
    const qsizetype count = std::min(kChunk, limit - end);
    advance += metrics.horizontalAdvance(text.mid(end, count));
    end += count;
  }
  measured_ += end;
  return end == text.size() ? text : text.left(end);
}

// Draws the text in place of QLabel, which lays out the whole text on
// every paint, as QLabel draws plain text without a buddy (no mnemonics),
// on one line, cut off at the strip's right edge.
void ResultStrip::Paint() {
  QPainter painter(&strip_);
  const QRect room = strip_.contentsRect();
  const int flags = static_cast<int>(QStyle::visualAlignment(
                        strip_.layoutDirection(), strip_.alignment())) |
                    Qt::TextSingleLine;
  strip_.style()->drawItemText(
      &painter, room, flags, strip_.palette(), strip_.isEnabled(),
      VisiblePart(strip_.text(), room.width()), strip_.foregroundRole());
}
