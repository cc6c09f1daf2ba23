// SPDX-License-Identifier: MIT
// window_strip_probe <screenshot.png> <left> <top> <button|->
//
// Checks the result strip in a screenshot of the real window against the
// strip of a window drawn here on the offscreen platform. <left>, <top>:
// where the window's client area starts in the screenshot. <button>: the
// object name of the button pressed before the screenshot, or "-" for
// none. Prints how many pixels differ; exits 0 when the strips agree.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "main/frmstr.h"
#include "tests/window/lit_width.h"

using stringlib_window_test::LitWidth;

int main(int argc, char* argv[]) {
  if (argc != 5) {
    std::fprintf(stderr,
                 "usage: window_strip_probe <screenshot.png> <left> <top> "
                 "<button|->\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QImage shot(QString::fromLocal8Bit(argv[1]));
  if (shot.isNull()) {
    std::fprintf(stderr, "window_strip_probe: cannot read %s\n", argv[1]);
    return 2;
  }
  const int left = std::atoi(argv[2]);
  const int top = std::atoi(argv[3]);
  const QString button = QString::fromLocal8Bit(argv[4]);

  TfrmStr frmStr;
  frmStr.show();
  if (button != QStringLiteral("-")) {
    auto* push = frmStr.findChild<QPushButton*>(button);
    if (push == nullptr) {
      std::fprintf(stderr, "window_strip_probe: no button %s\n", argv[4]);
      return 2;
    }
    push->click();
  }
  auto* strip = frmStr.findChild<QLabel*>(QStringLiteral("labResult"));
  const QImage reference =
      strip->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage seen = shot.copy(left + strip->x(), top + strip->y(),
                                strip->width(), strip->height())
                          .convertToFormat(QImage::Format_RGB32);

  int differ = 0;
  for (int y = 0; y < reference.height(); ++y) {
    for (int x = 0; x < reference.width(); ++x) {
      if (qAbs(qGray(reference.pixel(x, y)) - qGray(seen.pixel(x, y))) > 64) {
        ++differ;
      }
    }
  }
  const int total = reference.width() * reference.height();
  std::printf(
      "strip after %s: \"%s\"; %d of %d pixels differ; lit width %d on "
      "screen, %d expected\n",
      argv[4], qPrintable(strip->text()), differ, total, LitWidth(seen),
      LitWidth(reference));
  // The window system may hint glyphs a little differently; the text must
  // still cover the same stretch of the strip.
  const bool agree =
      differ * 50 <= total && qAbs(LitWidth(seen) - LitWidth(reference)) <= 2;
  return agree ? 0 : 1;
}
