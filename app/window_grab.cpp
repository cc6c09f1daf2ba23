// SPDX-License-Identifier: MIT
// window-grab <file.png>: renders the test window as it looks at start,
// client area only, to a PNG file. Runs on Qt's offscreen platform unless
// QT_QPA_PLATFORM names another, so it needs no display.

#include <QApplication>
#include <QPixmap>
#include <QString>
#include <QtGlobal>

#include <cstdio>

#include "main/frmstr.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window-grab <file.png>\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  TfrmStr frmStr;
  // Without a frame the client area is the window's whole 615 x 403.
  frmStr.setWindowFlag(Qt::FramelessWindowHint);
  frmStr.show();
  QApplication::processEvents();
  const QString path = QString::fromLocal8Bit(argv[1]);
  if (!frmStr.grab().save(path, "PNG")) {
    std::fprintf(stderr, "window-grab: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
