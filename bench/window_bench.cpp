// SPDX-License-Identifier: MIT
// window_bench [MiB...]: how the test window answers with large fields.
//
// For each size (default 1, 4 and 16 MiB) it opens the window, fills each
// of the five fields with its text at start repeated to that many
// mebibytes, and then, as a user would: focuses String A and lets its
// cursor blink, types at either end of it, presses every button, moves the
// focus through all fields and buttons with Tab, and copies the result.
// A 10 ms timer runs all along; the longest gap between its ticks, less
// its period, is the longest stall of the event loop (filling the fields,
// the benchmark's own work, is left out). Each step is also
// timed on its own, with a repaint of the whole window. Memory: resident
// size above the empty window, per field character, after the steps (and
// after returning freed heap to the system) and at its peak.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another
// (for example xcb under Xvfb). WINDOW_BENCH_STEPS=1 prints the time of
// every step as well. This is a benchmark, not a test: it
// checks nothing and only reports.

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "main/byte_line_edit.h"
#include "main/frmstr.h"

namespace {

double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) *
         static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The peak resident size so far (VmHWM), in bytes.
double PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::atof(line.c_str() + 6) * 1024.0;
    }
  }
  return 0;
}

// Lets the kernel reset the peak, so that each size has its own.
void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

std::string Repeated(const std::string& unit, std::size_t size) {
  std::string text;
  text.reserve(size);
  while (text.size() + unit.size() <= size) text += unit;
  text.append(unit, 0, size - text.size());
  return text;
}

void SendText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                    QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

struct Step {
  std::string name;
  std::function<void()> run;
  int idle_ms;  // how long the event loop then runs on its own
  // The benchmark's own work (making texts), left out of the figures.
  bool own_work = false;
};

void RunSize(int mebibytes) {
  const std::size_t size = static_cast<std::size_t>(mebibytes) << 20;
  malloc_trim(0);
  ResetPeak();
  auto frm = std::make_unique<TfrmStr>();
  frm->show();
  frm->activateWindow();
  (void)QTest::qWaitForWindowActive(frm.get());
  QTest::qWait(100);
  malloc_trim(0);
  const double empty = ResidentBytes();

  const char* const names[] = {"edTstStrA", "edTstStrB", "edTstStrC",
                               "edTstStrD", "edTstStrE"};
  std::vector<ByteLineEdit*> fields;
  for (const char* name : names) {
    auto* field = frm->findChild<ByteLineEdit*>(QLatin1StringView(name));
    fields.push_back(field);
  }
  auto* a = fields[0];
  std::vector<QPushButton*> buttons;
  for (QPushButton* b : frm->findChildren<QPushButton*>()) buttons.push_back(b);

  qint64 worst_gap = 0;
  std::string worst_gap_step = "-";
  bool own_work = true;
  std::string current = "fill the five fields";
  QElapsedTimer clock;
  clock.start();
  qint64 last_tick = clock.nsecsElapsed();
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    if (!own_work && now - last_tick > worst_gap) {
      worst_gap = now - last_tick;
      worst_gap_step = current;
    }
    last_tick = now;
  });
  ticker.start(10);

  std::vector<Step> steps;
  steps.push_back({"fill the five fields",
                   [&] {
                     for (ByteLineEdit* f : fields) {
                       const std::string unit = std::string(f->bytes()) + " ";
                       f->setBytes(Repeated(unit, size));
                       f->setCursorPosition(0);
                     }
                   },
                   100, true});
  steps.push_back({"focus String A", [&] { a->setFocus(); }, 1500});
  steps.push_back({"type at the start of A",
                   [&] {
                     QTest::keyClick(a, Qt::Key_Home);
                     SendText(a, QStringLiteral("xy"));
                   },
                   50});
  steps.push_back({"type at the end of A",
                   [&] {
                     QTest::keyClick(a, Qt::Key_End);
                     SendText(a, QStringLiteral("xy"));
                   },
                   1200});
  steps.push_back({"select all of A", [&] { a->selectAll(); }, 50});
  for (QPushButton* b : buttons) {
    steps.push_back(
        {"press " + b->text().toStdString(), [b] { b->click(); }, 20});
  }
  steps.push_back({"Tab through the window",
                   [&] {
                     a->setFocus();
                     for (int i = 0; i < 29; ++i) {
                       QTest::keyClick(QApplication::focusWidget(),
                                       Qt::Key_Tab);
                     }
                   },
                   50});
  steps.push_back({"press InsertRightStr, then Ctrl+C",
                   [&] {
                     frm->findChild<QPushButton*>(
                            QStringLiteral("btnInsertRightStr"))
                         ->click();
                     QTest::keyClick(frm.get(), Qt::Key_C, Qt::ControlModifier);
                   },
                   50});

  // Characters without width (U+0085) in String A, then a press that
  // shows them.
  steps.push_back({"fill String A with U+0085",
                   [&] { a->setBytes(std::string(size, '\x85')); }, 50, true});
  steps.push_back({"press InsertLeftStr on U+0085",
                   [&] {
                     frm->findChild<QPushButton*>(
                            QStringLiteral("btnInsertLeftStr"))
                         ->click();
                   },
                   50});

  qint64 worst_step = 0;
  std::string worst_step_name;
  for (const Step& step : steps) {
    current = step.name;
    own_work = step.own_work;
    QElapsedTimer timer;
    timer.start();
    step.run();
    frm->repaint();
    const qint64 took = timer.nsecsElapsed();
    if (qEnvironmentVariableIsSet("WINDOW_BENCH_STEPS")) {
      std::printf("  %-40s %8.2f ms\n", step.name.c_str(),
                  static_cast<double>(took) / 1e6);
    }
    if (!step.own_work && took > worst_step) {
      worst_step = took;
      worst_step_name = step.name;
    }
    QTest::qWait(step.idle_ms);
    own_work = false;
  }
  ticker.stop();
  const double after = ResidentBytes();
  malloc_trim(0);
  const double trimmed = ResidentBytes();
  const double peak = PeakResidentBytes();
  const double characters = 5.0 * static_cast<double>(size);
  std::printf(
      "%2d MiB in each field: longest event-loop stall %6.1f ms (during "
      "\"%s\"), longest step %6.1f ms (\"%s\"); memory above the empty "
      "window per field character: %.2f bytes resident, %.2f after "
      "malloc_trim, %.2f at the peak\n",
      mebibytes, static_cast<double>(worst_gap) / 1e6 - 10.0,
      worst_gap_step.c_str(), static_cast<double>(worst_step) / 1e6,
      worst_step_name.c_str(), (after - empty) / characters,
      (trimmed - empty) / characters, (peak - empty) / characters);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {1, 4, 16};
  std::printf("window_bench on the %s platform\n",
              qPrintable(QApplication::platformName()));
  for (const int mebibytes : sizes) RunSize(mebibytes);
  return 0;
}
