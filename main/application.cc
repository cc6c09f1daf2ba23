// SPDX-License-Identifier: MIT
#include "main/application.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

QByteArray Environment(const char* name) { return qgetenv(name); }

// What stands in the way of opening a window, in the user's terms.
QByteArray NoDisplayReason() {
  const QByteArray platform = Environment("QT_QPA_PLATFORM");
  if (!platform.isEmpty()) {
    return "the window system \"" + platform + "\" cannot be started";
  }
  const QByteArray display = Environment("DISPLAY");
  if (display.isEmpty()) {
    return "no display is available (DISPLAY is not set)";
  }
  return "cannot connect to the display \"" + display + "\"";
}

void PrintNoDisplay() {
  std::fprintf(stderr, "string-library-test: cannot open its window: %s\n",
               NoDisplayReason().constData());
}

// Messages Qt gives while the application object is being created. They are
// held back, because if the window system fails Qt writes several lines and
// aborts; then one line is printed instead and the program ends normally.
QStringList& HeldMessages() {
  static QStringList messages;
  return messages;
}

void HoldStartUpMessage(QtMsgType type, const QMessageLogContext& context,
                        const QString& message) {
  if (type == QtFatalMsg) {
    PrintNoDisplay();
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  HeldMessages().append(qFormatLogMessage(type, context, message));
}

}  // namespace

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv) {
  if (Environment("QT_QPA_PLATFORM").isEmpty() &&
      Environment("DISPLAY").isEmpty() &&
      Environment("WAYLAND_DISPLAY").isEmpty()) {
    PrintNoDisplay();
    return nullptr;
  }
  const QtMessageHandler previous = qInstallMessageHandler(HoldStartUpMessage);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  for (const QString& message : HeldMessages()) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
  HeldMessages().clear();
  return application;
}
