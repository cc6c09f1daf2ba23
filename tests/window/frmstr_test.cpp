// SPDX-License-Identifier: MIT
// Tests of the test window on Qt's offscreen platform: its controls at
// start, what each button shows, editing, focus order, how results are
// shown, and long and hostile field texts.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

#include "main/byte_line_edit.h"
#include "main/frmstr.h"
#include "main/result_strip.h"
#include "tests/window/lit_width.h"

namespace {

using stringlib_window_test::LitWidth;

// The fields and their texts at start.
const char* const kFields[] = {"edTstStrA", "edTstStrB", "edTstStrC",
                               "edTstStrD", "edTstStrE"};
// Counted from 1, "Yucky" is bytes 1 to 5, "Yuppie" 7 to 12 and "Yuccas" 14 to 19. The expected
// results for string A rest on these positions and on the total length of 19.
constexpr char kTextA[] = "Yucky Yuppie Yuccas";
// Occurs in string A at 1, 7 and 14, which is where the position and count results come from.
constexpr char kTextB[] = "Yu";
// Taking out the pair "#%" wherever it stands leaves "Big hairy mama".
constexpr char kTextC[] = "B#%i#%g h#%a#%i#%r#%y m#%a#%m#%a";
// Four "=" stand at either end, so trimming all of them and trimming three give different texts.
// "og" occurs twice, in "log" and "dog", so replacing the second one can be told from replacing
// the first.
constexpr char kTextD[] = "====The log is in the dog====";
// A valid integer inside the range 1 to 200 that btnValidIntStr checks.
constexpr char kTextE[] = "123";

// Every button, in tab order, with the field it reads first.
struct Button {
  // The control's objectName, by which Window::Get finds it.
  const char* name;
  const char* caption;
  // Left and top are measured in the client area of the form, as QWidget::pos() reports them for a
  // child.
  int left;
  int top;
};
// The order of the rows is itself under test: tabOrder expects the focus to pass through the
// buttons in this order, after the five fields. It is not simply top to bottom, since btnMidStr at
// 312 comes before btnRightStr at 280.
const Button kButtons[] = {
    {"btnLeftStr", "LeftStr(A, 5)", 56, 248},
    {"btnMidStr", "MidStr(A, 7, 6)", 56, 312},
    {"btnRightStr", "RightStr(A, 6)", 56, 280},
    {"btnLeftPosStr", "LeftPosStr(A, B, 2)", 56, 344},
    {"btnRightPosStr", "RightPosStr(A, B, 1)", 240, 24},
    {"btnStripAllStr", "StripAllStr(C, '#%')", 240, 56},
    {"btnStripStr", "StripStr(A, 's', 1)", 240, 88},
    {"btnTrimLeftStr", "TrimLeftStr(D, '=', 0)", 240, 120},
    {"btnTrimRightStr", "TrimRightStr(D, '=', 3)", 240, 152},
    {"btnPadLeftStr", "PadLeftStr(A, '#', 25)", 240, 184},
    {"btnPadRightStr", "PadRightStr(A, '#', 25)", 240, 216},
    {"btnPadMidStr", "PadMidStr(A, 'Yapping ', 14, 30)", 240, 248},
    {"btnInsertLeftStr", "InsertLeftStr(A, '#', 3)", 240, 280},
    {"btnInsertRightStr", "InsertRightStr(A, '#', 3)", 240, 312},
    {"btnInsertMidStr", "InsertMidStr(A, '#', 6, 3)", 240, 344},
    {"btnReplaceAll", "ReplaceAllStr(C, '#%', '-')", 424, 24},
    {"btnReplaceStr", "ReplaceStr(D, 'og', 'ike', 2)", 424, 56},
    {"btnUpprStr", "ConvToUpper(A, 1, 12)", 424, 88},
    {"btnLwrStr", "ConvToLower(A, 1, 12)", 424, 120},
    {"btnCountStr", "CountStr(A, B)", 424, 152},
    {"btnValidChrStr", "ValidChrStr(A, 'Yckypsuiea ')", 424, 184},
    {"btnValidIntStr", "ValidIntStr(A, 1, 200)", 424, 216},
    {"btnValidLenStr", "ValidLenStr(B, 2, 4)", 424, 248},
    {"btnTokenStr", "TokenStr(D, '====', 2)", 424, 280},
};

// Reads up to the first zero byte, so it suits literals. Data that may hold zero bytes has to go
// through the overload below, which passes the length along.
QString Latin1(const char* text) { return QString::fromLatin1(text); }
QString Latin1(QByteArrayView bytes) {
  return QString::fromLatin1(bytes.data(), bytes.size());
}

// A shown window on the stack, with typed access to its controls.
class Window {
 public:
  // Shows the form and waits for the platform to expose it. The outcome is kept, not checked here,
  // so that a test that depends on it can fail in its own body with QVERIFY(w.exposed()).
  Window() {
    frm_.show();
    exposed_ = QTest::qWaitForWindowExposed(&frm_);
  }
  bool exposed() const { return exposed_; }
  TfrmStr& form() { return frm_; }

  // Finds a direct child by object name and type. The result is null if the name is unknown or the
  // control is of another type, so callers that don't check it rely on the name being right.
  template <typename T>
  T* Get(const char* name) {
    return frm_.findChild<T*>(QLatin1StringView(name),
                              Qt::FindDirectChildrenOnly);
  }
  ByteLineEdit* Field(const char* name) { return Get<ByteLineEdit>(name); }
  QPushButton* ButtonNamed(const char* name) { return Get<QPushButton>(name); }
  QLabel* Strip() { return Get<QLabel>("labResult"); }

  // Presses a button with the mouse, as a user does, and returns what the
  // strip shows afterwards.
  QString Press(const char* button) {
    // An unknown name gives back a text that no test expects, so the caller's comparison fails
    // with a readable message instead of a crash.
    QPushButton* b = ButtonNamed(button);
    if (b == nullptr) return QStringLiteral("<no such button>");
    // The click is delivered synchronously: the button's handler has run by the time the strip is
    // read in the next statement.
    QTest::mouseClick(b, Qt::LeftButton);
    // This is the text the label holds, which can be far longer than what is drawn. Tests of the
    // drawing use Render and LitWidth instead.
    return Strip()->text();
  }
  // Replaces the text from code, without key events. handlersReadTheCurrentText types its texts
  // instead, to take in the field's own editing.
  void SetField(const char* field, const QString& text) {
    Field(field)->setText(text);
  }

 private:
  TfrmStr frm_;
  bool exposed_ = false;
};

// The image is in device pixels, so its size is the widget's size times the device pixel ratio.
QImage Render(QWidget* widget) { return widget->grab().toImage(); }

// Moves the focus from the field that has it to the first button, drawing
// what that changes, and returns the time that took in milliseconds. A
// field holding a megabyte redraws its whole text when it loses the focus
// (ByteLineEdit lays out the whole line on every paint); this keeps that cost
// apart from the presses.
qint64 TimedFocusToButtons(Window& w) {
  QElapsedTimer timer;
  timer.start();
  // btnLeftStr is the first button in tab order. Nothing is pressed, so the strip keeps its text.
  w.ButtonNamed("btnLeftStr")->setFocus();
  // Losing the focus schedules a repaint; handling the pending events here puts that drawing
  // inside the measured time.
  QCoreApplication::processEvents();
  return timer.elapsed();
}

// Presses a button and waits until the strip shows the result on screen;
// returns the time that took in microseconds.
qint64 TimedPress(Window& w, const char* button) {
  QElapsedTimer timer;
  timer.start();
  w.Press(button);
  // repaint() draws at once, so the time covers showing the result as well as computing it.
  w.Strip()->repaint();
  QCoreApplication::processEvents();
  // Nanoseconds to whole microseconds, rounded down.
  return timer.nsecsElapsed() / 1000;
}

// One second, the limit that the slowest press must stay below in the tests with megabyte texts.
constexpr qint64 kPromptMicroseconds = 1000 * 1000;

// Takes a copy, so sorting leaves the caller's times in the order of the presses. The list must
// not be empty. For an even count it picks the upper of the two middle values: with 24 times,
// index 12, the 13th smallest.
qint64 Median(std::vector<qint64> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

// Qt Test runs the private slots in the order declared here and treats a slot ending in _data as
// the source of rows for the slot of the same name without it. Tests that need a window build a
// fresh one, for data-driven tests once per row, so field texts and results don't carry over. The
// clipboard and the tooltip belong to the whole application and do carry over, which is why tests
// set the clipboard before they check it.
class TfrmStrTest : public QObject {
  Q_OBJECT

 private slots:
  void windowCaptionAndPlace();
  void controlsAreDeclaredInOrder();
  void controlsAtStart_data();
  void controlsAtStart();
  void labelsStandAboveTheirFields();
  void buttonsAtStart_data();
  void buttonsAtStart();
  void captionsFitTheirButtons();
  void fontOfTheWindow();
  void stripAtStart();
  void stripShowsWhiteTextAndKeepsItsSize();
  void pressReplacesThePreviousResult();
  void clearedStringAGivesEmptyExtractions();
  void pressingTwiceShowsTheSame_data();
  void pressingTwiceShowsTheSame();
  void handlersReadTheCurrentText_data();
  void handlersReadTheCurrentText();
  void validIntStrReadsStringE_data();
  void validIntStrReadsStringE();
  void handlersChangeNoField();
  void tabOrder();
  void markupIsShownLiterally_data();
  void markupIsShownLiterally();
  void accessibleNames();
  void fieldHoldsAMegabyte();
  void bytesRoundTripAsLatin1_data();
  void bytesRoundTripAsLatin1();
  void charactersOutsideLatin1BecomeQuestionMarks();
  void hostileInputInEveryField();
  void stripCutOffIsBounded_data();
  void stripCutOffIsBounded();
  void stripToolTipAndDescription();
  void stripToolTipOfALongResult();
  void stripSummaryAtItsLimit();
  void stripContextMenuCopies();
  void emptyStripCopiesNothing();
  void ctrlCCopiesTheResult();
  void pressThatRunsOutOfMemory_data();
  void pressThatRunsOutOfMemory();
  void buttonToolTips();
  void returnAndEnterPressTheFocusedButton();
};

// Checks the position twice, with the frame and without, because the platform decides how thick
// the frame is.
void TfrmStrTest::windowCaptionAndPlace() {
  Window w;
  QVERIFY(w.exposed());
  QCOMPARE(w.form().windowTitle(), QStringLiteral("String Library Test"));
  // The outer frame stands where asked; the client area is what is left
  // inside the margins the platform reports (the offscreen platform draws
  // a thin frame of its own).
  QCOMPARE(w.form().frameGeometry(), QRect(123, 103, 615, 403));
  // The margins are read from the native window, which exists once the form has been shown.
  QVERIFY(w.form().windowHandle() != nullptr);
  QCOMPARE(w.form().geometry(),
           QRect(123, 103, 615, 403)
               .marginsRemoved(w.form().windowHandle()->frameMargins()));
}

// Compares the child widgets by name with a full list of 36: the 24 buttons, five fields, five
// field labels, the "Result" label and the strip. Adding, removing or reordering a control in the
// form means changing this list too.
void TfrmStrTest::controlsAreDeclaredInOrder() {
  Window w;
  const QStringList expected = {"edTstStrA",
                                "btnMidStr",
                                "labResult",
                                "btnLeftStr",
                                "btnRightStr",
                                "btnLeftPosStr",
                                "edTstStrB",
                                "Label1",
                                "labA",
                                "labB",
                                "btnStripAllStr",
                                "edTstStrC",
                                "labC",
                                "btnStripStr",
                                "btnReplaceStr",
                                "btnReplaceAll",
                                "edTstStrD",
                                "labD",
                                "btnUpprStr",
                                "btnLwrStr",
                                "btnPadLeftStr",
                                "btnPadRightStr",
                                "btnTrimLeftStr",
                                "btnTrimRightStr",
                                "btnRightPosStr",
                                "btnCountStr",
                                "btnValidChrStr",
                                "labE",
                                "edTstStrE",
                                "btnValidIntStr",
                                "btnTokenStr",
                                "btnPadMidStr",
                                "btnInsertLeftStr",
                                "btnInsertRightStr",
                                "btnInsertMidStr",
                                "btnValidLenStr"};
  // Child widgets are kept in the order they were made, which for members
  // is the order of their declarations.
  QStringList actual;
  // children() also holds objects that are not widgets, and those are skipped. A widget without a
  // name would still appear, as an empty string, and fail the comparison.
  for (QObject* child : w.form().children()) {
    if (child->isWidgetType()) actual.append(child->objectName());
  }
  QCOMPARE(actual, expected);
}

// Gives one row per control, 36 in all. The buttons come from kButtons, so their places and
// captions are written down once.
void TfrmStrTest::controlsAtStart_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QPoint>("place");
  QTest::addColumn<QSize>("size");  // invalid: sized to its text
  QTest::addColumn<QString>("text");
  const QSize field(217, 21);
  const QSize button(161, 25);
  // A default QSize is -1 by -1 and therefore invalid, which tells controlsAtStart to compare with
  // the size hint instead of a fixed size.
  const QSize to_text;
  const auto row = [](const char* name, const char* kind, QPoint place,
                      QSize size, const char* text) {
    QTest::newRow(name) << Latin1(name) << Latin1(kind) << place << size
                        << Latin1(text);
  };
  row("labA", "QLabel", {8, 8}, to_text, "String A");
  row("edTstStrA", "ByteLineEdit", {8, 24}, field, kTextA);
  row("labB", "QLabel", {8, 48}, to_text, "String B");
  row("edTstStrB", "ByteLineEdit", {8, 64}, field, kTextB);
  row("labC", "QLabel", {8, 88}, to_text, "String C");
  row("edTstStrC", "ByteLineEdit", {8, 104}, field, kTextC);
  row("labD", "QLabel", {8, 128}, to_text, "String D");
  row("edTstStrD", "ByteLineEdit", {8, 144}, field, kTextD);
  row("labE", "QLabel", {8, 168}, to_text, "String E");
  row("edTstStrE", "ByteLineEdit", {8, 184}, field, kTextE);
  row("Label1", "QLabel", {8, 208}, to_text, "Result");
  // The strip is a label too, but it has a fixed size that does not depend on its text, and it
  // starts empty.
  row("labResult", "QLabel", {8, 224}, QSize(169, 17), "");
  for (const Button& b : kButtons) {
    row(b.name, "QPushButton", {b.left, b.top}, button, b.caption);
  }
}

void TfrmStrTest::controlsAtStart() {
  QFETCH(QString, name);
  QFETCH(QString, kind);
  QFETCH(QPoint, place);
  QFETCH(QSize, size);
  QFETCH(QString, text);
  Window w;
  // Looked up as a plain QWidget, so that a control of the wrong class is still found and the next
  // check can report which class it has.
  auto* control = w.form().findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  // className() is the exact class, whereas a cast would also accept a subclass. It therefore also
  // shows that labResult is a plain QLabel.
  QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
  QCOMPARE(control->pos(), place);
  QVERIFY(control->isVisible());
  if (size.isValid()) {
    QCOMPARE(control->size(), size);
  } else {
    // Labels sized to their text must have the size the current font asks for, whatever font the
    // machine supplies.
    QCOMPARE(control->size(), control->sizeHint());
  }
  // The text property belongs to different classes, so each kind of control is compared through
  // its own type.
  if (auto* edit = qobject_cast<ByteLineEdit*>(control)) {
    QCOMPARE(edit->text(), text);
    // The field shows the start of its text.
    QCOMPARE(edit->cursorPosition(), 0);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    QCOMPARE(label->text(), text);
  } else if (auto* push = qobject_cast<QPushButton*>(control)) {
    QCOMPARE(push->text(), text);
  }
}

// Goes through labels and kFields side by side, so both lists must stay in the order A to E.
void TfrmStrTest::labelsStandAboveTheirFields() {
  Window w;
  const char* const labels[] = {"labA", "labB", "labC", "labD", "labE"};
  for (int i = 0; i < 5; ++i) {
    QLabel* label = w.Get<QLabel>(labels[i]);
    ByteLineEdit* field = w.Field(kFields[i]);
    QVERIFY(label != nullptr && field != nullptr);
    QCOMPARE(label->buddy(), field);
    // bottom() is the last pixel row inside the label, so the strict comparison means that no row
    // is shared. For A, with the label at 8 and the field at 24, the label may be at most 16
    // pixels high.
    QVERIFY2(label->geometry().bottom() < field->geometry().top(), labels[i]);
  }
  QLabel* result = w.Get<QLabel>("Label1");
  QVERIFY(result->geometry().bottom() < w.Strip()->geometry().top());
}

// Each expected text can be worked out by hand from the caption in kButtons and the start texts,
// without calling the library.
void TfrmStrTest::buttonsAtStart_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("shows");
  const auto row = [](const char* button, const char* shows) {
    QTest::newRow(button) << Latin1(button) << Latin1(shows);
  };
  row("btnLeftStr", "Yucky");
  row("btnRightStr", "Yuccas");
  row("btnMidStr", "Yuppie");
  // "Yu" stands at 1, 7 and 14 in A. The second one from the left is at 7, and the first one from
  // the right, in the next row, is at 14.
  row("btnLeftPosStr", "7");
  row("btnRightPosStr", "14");
  row("btnCountStr", "3");
  row("btnStripAllStr", "Big hairy mama");
  row("btnStripStr", "Yucky Yuppie Yucca");
  // A count of 0 removes all four leading "=". The next row asks for 3, so one of the four
  // trailing ones stays.
  row("btnTrimLeftStr", "The log is in the dog====");
  row("btnTrimRightStr", "====The log is in the dog=");
  row("btnReplaceAll", "B-i-g h-a-i-r-y m-a-m-a");
  // The second "og" is the one in "dog", so "log" is left alone.
  row("btnReplaceStr", "====The log is in the dike====");
  // A has 19 bytes and the target length is 25, so six "#" are added.
  row("btnPadLeftStr", "######Yucky Yuppie Yuccas");
  row("btnPadRightStr", "Yucky Yuppie Yuccas######");
  // "Yapping " has 8 bytes and goes in before position 14. One copy makes 19 + 8 = 27; a second
  // would make 35 and pass the limit of 30, so the result stays shorter than asked.
  row("btnPadMidStr", "Yucky Yuppie Yapping Yuccas");
  row("btnInsertLeftStr", "###Yucky Yuppie Yuccas");
  row("btnInsertRightStr", "Yucky Yuppie Yuccas###");
  // The three "#" go in before byte 6, the space after "Yucky".
  row("btnInsertMidStr", "Yucky### Yuppie Yuccas");
  // Twelve bytes from position 1 cover "Yucky Yuppie", so the last word keeps its case.
  row("btnUpprStr", "YUCKY YUPPIE Yuccas");
  row("btnLwrStr", "yucky yuppie Yuccas");
  row("btnValidChrStr", "True");
  row("btnValidIntStr", "True");
  row("btnValidLenStr", "True");
  // D begins with the delimiter, so the first token is the empty text before it and the second is
  // the sentence.
  row("btnTokenStr", "The log is in the dog");
}

void TfrmStrTest::buttonsAtStart() {
  QFETCH(QString, button);
  QFETCH(QString, shows);
  Window w;
  QVERIFY(w.exposed());
  QCOMPARE(w.Press(qPrintable(button)), shows);
}

// The room inside a button depends on the style and the text width on the font, so both are asked
// for at run time rather than written down as numbers.
void TfrmStrTest::captionsFitTheirButtons() {
  Window w;
  for (const Button& b : kButtons) {
    QPushButton* button = w.ButtonNamed(b.name);
    QVERIFY(button != nullptr);
    QStyleOptionButton option;
    option.initFrom(button);
    // The part of the button that the style leaves for its contents, inside border and padding.
    const QRect room = button->style()->subElementRect(
        QStyle::SE_PushButtonContents, &option, button);
    QVERIFY(QRect(QPoint(0, 0), button->size()).contains(room));
    const QFontMetrics metrics(button->font());
    // The ink of a text can be wider than its advance when glyphs lean out at the ends, so both
    // widths are compared with the room.
    const QRect text = metrics.boundingRect(button->text());
    const int advance = metrics.horizontalAdvance(button->text());
    QVERIFY2(advance <= room.width() && text.width() <= room.width(),
             qPrintable(QStringLiteral("%1 is %2 px wide, room for %3")
                            .arg(button->text())
                            .arg(advance)
                            .arg(room.width())));
    QVERIFY2(metrics.height() <= room.height(), b.name);
  }
}

void TfrmStrTest::fontOfTheWindow() {
  Window w;
  const QFont font = w.form().font();
  // pixelSize() is -1 for a font whose size was set in points, so the first half requires a size
  // set in pixels.
  QVERIFY(font.pixelSize() > 0 && font.pixelSize() <= 11);
  QCOMPARE(w.Strip()->font(), font);
  for (const char* name : {"labA", "Label1"}) {
    QCOMPARE(w.Get<QLabel>(name)->font(), font);
  }
  QCOMPARE(w.Field("edTstStrC")->font(), font);
  QCOMPARE(w.ButtonNamed("btnPadMidStr")->font(), font);
  // The exact family and the size of 11 pixels are demanded only where the family is installed.
  // Elsewhere the test just reports the font in use, and the size may be smaller.
  if (QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"))) {
    // QFontInfo tells which font is really used, while QFont holds only the one asked for.
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(font.pixelSize(), 11);
  } else {
    qInfo("\"MS Sans Serif\" is missing; the window uses %s %s, %d px",
          qPrintable(QFontInfo(font).family()),
          qPrintable(QFontInfo(font).styleName()), font.pixelSize());
  }
}

void TfrmStrTest::stripAtStart() {
  Window w;
  QLabel* strip = w.Strip();
  QCOMPARE(strip->text(), QString());
  // The default format of a QLabel guesses whether a text is markup; plain text is needed to show
  // results as they are.
  QCOMPARE(strip->textFormat(), Qt::PlainText);
  // Equal minimum and maximum sizes fix the strip, so a long result can't stretch it.
  QCOMPARE(strip->minimumSize(), QSize(169, 17));
  QCOMPARE(strip->maximumSize(), QSize(169, 17));
  const QImage image = Render(strip);
  QCOMPARE(image.size(), QSize(169, 17) * strip->devicePixelRatioF());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // qRgb gives an opaque colour, so this compares the alpha value as well as black.
      if (image.pixel(x, y) != qRgb(0, 0, 0)) {
        QFAIL(qPrintable(
            QStringLiteral("pixel %1,%2 is not black").arg(x).arg(y)));
      }
    }
  }
}

// Takes one short and one very long result and looks at the pixels, because the label's text alone
// would not show how it is drawn.
void TfrmStrTest::stripShowsWhiteTextAndKeepsItsSize() {
  Window w;
  QLabel* strip = w.Strip();
  QCOMPARE(w.Press("btnMidStr"), QStringLiteral("Yuppie"));
  QImage image = Render(strip);
  // White text on black: grey levels only, the brightest close to white.
  int brightest = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // Equal channels rule out coloured text and also the coloured edges of subpixel smoothing.
      QVERIFY(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
      brightest = std::max(brightest, qGray(pixel));
    }
  }
  // Thin smoothed strokes may not reach full white, hence 224 instead of 255.
  QVERIFY2(brightest >= 224, qPrintable(QString::number(brightest)));
  QVERIFY(LitWidth(image) > 0);
  // A short word must leave much of the strip dark, which shows that its width follows the text.
  QVERIFY(LitWidth(image) < 80);
  // A result much wider than the strip is cut off at its right edge; the
  // strip keeps its place and size.
  w.SetField("edTstStrD", QString(400, QLatin1Char('W')));
  // The text has no leading "=", so TrimLeftStr hands all 400 characters to the strip unchanged.
  QCOMPARE(w.Press("btnTrimLeftStr"), QString(400, QLatin1Char('W')));
  QCOMPARE(strip->geometry(), QRect(8, 224, 169, 17));
  image = Render(strip);
  QCOMPARE(image.size(), QSize(169, 17) * strip->devicePixelRatioF());
  // The drawing must reach to within 6 pixels of the full width, so the text runs up to the edge
  // and does not stop early.
  QVERIFY(LitWidth(image) > image.width() - 6);
  // Makes sure the case is a real one: the text has to be wider than the strip in the font in use.
  QVERIFY(QFontMetrics(strip->font()).horizontalAdvance(strip->text()) >
          strip->width());
}

void TfrmStrTest::pressReplacesThePreviousResult() {
  Window w;
  QCOMPARE(w.Press("btnMidStr"), QStringLiteral("Yuppie"));
  w.SetField("edTstStrA", QStringLiteral("abc"));
  // LeftStr of five bytes from three: the empty string, shown as an empty
  // strip in place of "Yuppie".
  QCOMPARE(w.Press("btnLeftStr"), QString());
  // An empty result must also wipe the old drawing, not just the label's text.
  QCOMPARE(LitWidth(Render(w.Strip())), 0);
  QCOMPARE(w.Press("btnCountStr"), QStringLiteral("0"));
  // The caption asks for twelve bytes from position 1, but the text has three; the conversion
  // stops at the end.
  QCOMPARE(w.Press("btnUpprStr"), QStringLiteral("ABC"));
  // "b" is not among the characters in the button's caption, so "abc" fails although "a" and "c"
  // are.
  QCOMPARE(w.Press("btnValidChrStr"), QStringLiteral("False"));
}

// With A empty there is nothing to extract, and the handlers must still write their empty result
// over the previous one.
void TfrmStrTest::clearedStringAGivesEmptyExtractions() {
  Window w;
  w.Field("edTstStrA")->clear();
  for (const char* button : {"btnLeftStr", "btnRightStr", "btnMidStr"}) {
    // Something else first, so that the empty result has to replace it.
    QCOMPARE(w.Press("btnTokenStr"), QStringLiteral("The log is in the dog"));
    QCOMPARE(w.Press(button), QString());
  }
}

void TfrmStrTest::pressingTwiceShowsTheSame_data() {
  QTest::addColumn<QString>("button");
  for (const Button& b : kButtons) QTest::newRow(b.name) << Latin1(b.name);
}

void TfrmStrTest::pressingTwiceShowsTheSame() {
  QFETCH(QString, button);
  Window w;
  const QString first = w.Press(qPrintable(button));
  // Without this, a button that does nothing would pass, since the strip would be empty both
  // times.
  QVERIFY(!first.isEmpty());
  // A second press with unchanged fields must not build on the first result, as it would if a
  // handler used the strip or kept state.
  QCOMPARE(w.Press(qPrintable(button)), first);
}

// Gives each row a new text for one field and leaves the other fields at their start texts, so a
// handler that reads the wrong field or a text from an earlier moment shows something else.
void TfrmStrTest::handlersReadTheCurrentText_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("shows");
  const auto row = [](const char* name, const char* field, const char* text,
                      const char* button, const char* shows) {
    QTest::newRow(name) << Latin1(field) << Latin1(text) << Latin1(button)
                        << Latin1(shows);
  };
  row("RightStr, new A", "edTstStrA", "0123456789", "btnRightStr", "456789");
  row("MidStr, new A", "edTstStrA", "abcdefghijklm", "btnMidStr", "ghijkl");
  // "Yuc" stands in A at 1 and 14, so the second one from the left is now at 14.
  row("LeftPosStr, new B", "edTstStrB", "Yuc", "btnLeftPosStr", "14");
  row("RightPosStr, new B", "edTstStrB", "Yup", "btnRightPosStr", "7");
  row("CountStr, new B", "edTstStrB", "c", "btnCountStr", "3");
  // Matching respects case: A has "Yu" three times but no "yu".
  row("CountStr, B not found", "edTstStrB", "yu", "btnCountStr", "0");
  // The pairs at 1 and 3 go, and the "%##" that is left holds no further "#%".
  row("StripAllStr, new C", "edTstStrC", "#%#%%##", "btnStripAllStr", "%##");
  // Only the first "s" goes, which shows that the count of 1 is taken from the left.
  row("StripStr, new A", "edTstStrA", "sass", "btnStripStr", "ass");
  row("TrimLeftStr, new D", "edTstStrD", "==x=", "btnTrimLeftStr", "x=");
  // Three of the five trailing "=" go and two stay.
  row("TrimRightStr, new D", "edTstStrD", "x=====", "btnTrimRightStr", "x==");
  row("ReplaceAllStr, new C", "edTstStrC", "a#%b", "btnReplaceAll", "a-b");
  row("ReplaceStr, new D", "edTstStrD", "og og og", "btnReplaceStr",
      "og ike og");
  row("PadLeftStr, new A", "edTstStrA", "x", "btnPadLeftStr",
      "########################x");
  row("InsertRightStr, new A", "edTstStrA", "ab", "btnInsertRightStr", "ab###");
  // Twelve of the fourteen letters are converted, so "MN" stays in capitals.
  row("ConvToLower, new A", "edTstStrA", "ABCDEFGHIJKLMN", "btnLwrStr",
      "abcdefghijklMN");
  row("ValidChrStr, new A", "edTstStrA", "Yuck!", "btnValidChrStr", "False");
  row("ValidLenStr, B too long", "edTstStrB", "Yuppi", "btnValidLenStr",
      "False");
  row("ValidLenStr, B too short", "edTstStrB", "Y", "btnValidLenStr", "False");
  row("TokenStr, new D", "edTstStrD", "a====b====c", "btnTokenStr", "b");
}

void TfrmStrTest::handlersReadTheCurrentText() {
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(QString, button);
  QFETCH(QString, shows);
  Window w;
  ByteLineEdit* edit = w.Field(qPrintable(field));
  QVERIFY(edit != nullptr);
  // Typed as a user types it, so the field's own editing is in the path.
  edit->clear();
  QTest::keyClicks(edit, text);
  // Confirms what the field accepted before anything is pressed, so an editing problem is not
  // mistaken for a wrong result.
  QCOMPARE(edit->text(), text);
  QCOMPARE(w.Press(qPrintable(button)), shows);
}

// The caption of btnValidIntStr names A, but the handler reads E. The rows pair an A and an E that
// would give different answers, or test the limits of E by itself.
void TfrmStrTest::validIntStrReadsStringE_data() {
  QTest::addColumn<QString>("a");
  QTest::addColumn<QString>("e");
  QTest::addColumn<QString>("shows");
  const auto row = [](const char* name, const char* a, const char* e,
                      const char* shows) {
    QTest::newRow(name) << Latin1(a) << Latin1(e) << Latin1(shows);
  };
  // The start text of A is no number, so "True" can only come from E.
  row("A not a number, E 123", kTextA, "123", "True");
  row("A valid, E not a number", "50", "x", "False");
  row("E above the range", "50", "201", "False");
  // 500 would be out of range, while 200 is the largest value allowed.
  row("E at the top of the range", "500", "200", "True");
  row("E below the range", "5", "0", "False");
  // "$" marks a hexadecimal number: C8 is 12 * 16 + 8 = 200, just inside the range. A is empty
  // here.
  row("E hexadecimal", "", "$C8", "True");
  row("E with a trailing space", "7", "7 ", "False");
}

void TfrmStrTest::validIntStrReadsStringE() {
  QFETCH(QString, a);
  QFETCH(QString, e);
  QFETCH(QString, shows);
  Window w;
  w.SetField("edTstStrA", a);
  w.SetField("edTstStrE", e);
  QCOMPARE(w.Press("btnValidIntStr"), shows);
}

// Presses all buttons one after another in the same window and looks at all five fields after each
// press, so a change is caught at the press that made it.
void TfrmStrTest::handlersChangeNoField() {
  Window w;
  const QStringList start = {kTextA, kTextB, kTextC, kTextD, kTextE};
  for (const Button& b : kButtons) {
    w.Press(b.name);
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(w.Field(kFields[i])->text(), start[i]);
    }
  }
}

// Walks once round the whole focus chain with Tab and one step back, with the five fields first
// and then the buttons in the order of kButtons.
void TfrmStrTest::tabOrder() {
  Window w;
  w.form().activateWindow();
  // QApplication::focusWidget() is null while no window of the application is active, so the keys
  // below would have no receiver.
  QVERIFY(QTest::qWaitForWindowActive(&w.form()));
  QStringList expected(std::begin(kFields), std::end(kFields));
  for (const Button& b : kButtons) expected.append(Latin1(b.name));
  // Five fields and 24 buttons. The loop below relies on this number for its wrap-around.
  QCOMPARE(expected.size(), 29);
  QTRY_VERIFY(QApplication::focusWidget() != nullptr);
  // The window opens with the first field focused.
  QCOMPARE(QApplication::focusWidget()->objectName(), expected.front());
  for (int i = 1; i <= 29; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // At i = 29 the index is 0 again: Tab on the last button must lead back to the first field.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), expected[i % 29]);
  }
  // One step back from the first field must reach the last button, btnTokenStr.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QTRY_COMPARE(QApplication::focusWidget()->objectName(), expected.back());
  // Labels take no focus.
  for (QLabel* label : w.form().findChildren<QLabel*>()) {
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
  }
}

// Each row holds a text and what would be left of it if a label took it for rich text or for a
// mnemonic. The second column serves only to compute the width of such a misreading.
void TfrmStrTest::markupIsShownLiterally_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("interpreted");  // what a misreading would show
  QTest::newRow("bold tag") << Latin1("<b>x</b>") << Latin1("x");
  QTest::newRow("mnemonic") << Latin1("&x") << Latin1("x");
  QTest::newRow("double ampersand") << Latin1("&&x&&") << Latin1("&x&");
  QTest::newRow("entity and tag") << Latin1("<i>a</i>&amp;") << Latin1("a&");
}

// The label's text would be the same whether or not it is interpreted when drawn, so the test
// measures the width of the drawn pixels.
void TfrmStrTest::markupIsShownLiterally() {
  QFETCH(QString, text);
  QFETCH(QString, interpreted);
  Window w;
  // TrimLeftStr returns a D without a leading "=" unchanged.
  w.SetField("edTstStrD", text);
  QCOMPARE(w.Press("btnTrimLeftStr"), text);
  QLabel* strip = w.Strip();
  const QFontMetrics metrics(strip->font());
  const int literal = metrics.horizontalAdvance(text);
  const int misread = metrics.horizontalAdvance(interpreted);
  // The two readings must differ by more than 4 pixels in the font in use. A width within 3 pixels
  // of the literal one then can't match the misreading as well.
  QVERIFY(literal - misread > 4);
  const int lit = LitWidth(Render(strip));
  QVERIFY2(qAbs(lit - literal) <= 3,
           qPrintable(QStringLiteral("drawn %1 px wide, the text is %2 px")
                          .arg(lit)
                          .arg(literal)));
}

// Asks for the names through the interface that assistive software uses. The interfaces belong to
// Qt and are not deleted here.
void TfrmStrTest::accessibleNames() {
  Window w;
  const char* const names[] = {"String A", "String B", "String C", "String D",
                               "String E"};
  for (int i = 0; i < 5; ++i) {
    QAccessibleInterface* field =
        QAccessible::queryAccessibleInterface(w.Field(kFields[i]));
    QVERIFY(field != nullptr);
    QCOMPARE(field->text(QAccessible::Name), Latin1(names[i]));
  }
  for (const Button& b : kButtons) {
    QAccessibleInterface* button =
        QAccessible::queryAccessibleInterface(w.ButtonNamed(b.name));
    QCOMPARE(button->text(QAccessible::Name), Latin1(b.caption));
  }
  QAccessibleInterface* label =
      QAccessible::queryAccessibleInterface(w.Get<QLabel>("Label1"));
  QCOMPARE(label->text(QAccessible::Name), QStringLiteral("Result"));
  QAccessibleInterface* strip =
      QAccessible::queryAccessibleInterface(w.Strip());
  // While the strip is empty its description says what it is for.
  QCOMPARE(strip->text(QAccessible::Description), QStringLiteral("Result"));
  w.Press("btnRightStr");
  // The interface fetched before the press reports the new text, so nothing is cached from the
  // empty strip.
  QCOMPARE(strip->text(QAccessible::Name), QStringLiteral("Yuccas"));
}

void TfrmStrTest::fieldHoldsAMegabyte() {
  Window w;
  // String A at start, 52429 times over with spaces between: a megabyte.
  constexpr int kRepeats = 52429;
  // 20 characters times 52429 is 1048580; without the last space 1048579 remain, three more than 1
  // << 20. Chopping that space makes the text end in "Yuccas", as string A does at start.
  QString big = QStringLiteral("Yucky Yuppie Yuccas ").repeated(kRepeats);
  big.chop(1);
  QVERIFY(big.size() > 1 << 20);
  w.SetField("edTstStrA", big);
  QCOMPARE(w.Field("edTstStrA")->text().size(), big.size());
  // Draws the new text now, so its cost is not counted in the first timed step.
  w.form().repaint();
  QCoreApplication::processEvents();
  // The focus is moved by this call in the argument list, so the line does more than report:
  // without it the first press would carry the cost of redrawing the field.
  qInfo("a megabyte in String A: moving the focus out of it takes %lld ms",
        TimedFocusToButtons(w));

  struct Case {
    const char* button;
    QString shows;
  };
  // The last "Yuccas" begins five bytes before the end, at 1048579 - 5 = 1048574. "Yu" occurs
  // three times per repeat, 157287 in all. For StripStr, left(18) and mid(19) leave out the 19th
  // character, the first "s".
  const std::vector<Case> cases = {
      {"btnLeftStr", QStringLiteral("Yucky")},
      {"btnRightStr", QStringLiteral("Yuccas")},
      {"btnMidStr", QStringLiteral("Yuppie")},
      {"btnLeftPosStr", QStringLiteral("7")},
      {"btnRightPosStr", QString::number(big.size() - 5)},
      {"btnCountStr", QString::number(3 * kRepeats)},
      {"btnStripStr", big.left(18) + big.mid(19)},
      {"btnInsertRightStr", big + QStringLiteral("###")},
      {"btnValidChrStr", QStringLiteral("True")},
  };
  std::vector<qint64> times;
  for (const Case& c : cases) {
    times.push_back(TimedPress(w, c.button));
    // Compares inside QVERIFY2 so that a failure names the button.
    QVERIFY2(w.Strip()->text() == c.shows, c.button);
  }
  qInfo(
      "a megabyte in String A: a press takes %lld us (median), %lld us "
      "at most",
      Median(times), *std::max_element(times.begin(), times.end()));
  // The limit applies to the slowest press, not to the median, which is only reported.
  QVERIFY2(*std::max_element(times.begin(), times.end()) < kPromptMicroseconds,
           "a press took a second or more");
}

// Expected values are bytes, with the length given wherever they contain zeros, because a literal
// on its own would end at the first one.
void TfrmStrTest::bytesRoundTripAsLatin1_data() {
  QTest::addColumn<QByteArray>("a");
  QTest::addColumn<QString>("button");
  QTest::addColumn<QByteArray>("shows");
  // Every byte value once, in rising order, so the first five and the last six are known without
  // the library.
  QByteArray all(256, '\0');
  for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
  QTest::newRow("LeftStr of bytes 0..255")
      << all << Latin1("btnLeftStr") << QByteArray("\0\1\2\3\4", 5);
  QTest::newRow("RightStr of bytes 0..255")
      << all << Latin1("btnRightStr") << QByteArray("\xfa\xfb\xfc\xfd\xfe\xff");
  // Only the ASCII letters change; 0xE9 and 0xE0 are letters in Latin-1 and still stay as they
  // are.
  QTest::newRow("ConvToUpper leaves bytes 0x80..0xFF")
      << QByteArray("\xe9t\xe9 \xe0 abc") << Latin1("btnUpprStr")
      << QByteArray("\xe9T\xe9 \xe0 ABC");
  QTest::newRow("ConvToLower leaves bytes 0x80..0xFF")
      << QByteArray("\xc9T\xc9 \xc0 ABC") << Latin1("btnLwrStr")
      << QByteArray("\xc9t\xc9 \xc0 abc");
  QTest::newRow("StripStr keeps zero bytes")
      << QByteArray("a\0s\0b", 5) << Latin1("btnStripStr")
      << QByteArray("a\0\0b", 4);
  // The three "#" go in before byte 6, so five zeros stand in front of them and one behind, nine
  // bytes in all.
  QTest::newRow("InsertMidStr between zero bytes")
      << QByteArray("\0\0\0\0\0\0", 6) << Latin1("btnInsertMidStr")
      << QByteArray("\0\0\0\0\0###\0", 9);
  // The characters before the zero are all allowed, so this is "True" for a check that stops at a
  // zero byte.
  QTest::newRow("ValidChrStr rejects a zero byte")
      << QByteArray("Yuck\0y", 6) << Latin1("btnValidChrStr")
      << QByteArray("False");
  // 0xA0 looks like a space but is not the 0x20 in the button's list.
  QTest::newRow("ValidChrStr rejects 0xA0, a no-break space")
      << QByteArray("Yucky\xa0Yuppie") << Latin1("btnValidChrStr")
      << QByteArray("False");
}

void TfrmStrTest::bytesRoundTripAsLatin1() {
  QFETCH(QByteArray, a);
  QFETCH(QString, button);
  QFETCH(QByteArray, shows);
  Window w;
  w.SetField("edTstStrA", Latin1(QByteArrayView(a)));
  // Checks the way into the field by itself, so that a loss there is not put down to the routine.
  QCOMPARE(w.Field("edTstStrA")->text().toLatin1(), a);
  QCOMPARE(w.Press(qPrintable(button)), Latin1(QByteArrayView(shows)));
}

void TfrmStrTest::charactersOutsideLatin1BecomeQuestionMarks() {
  Window w;
  // U+20AC (euro sign), U+0151 and U+1F600 (outside the 16-bit plane, two
  // UTF-16 units).
  w.SetField("edTstStrA", QString::fromUtf8("\xe2\x82\xac\xc5\x91"
                                            "\xf0\x9f\x98\x80 \xc3\xa9!"));
  // One question mark per UTF-16 unit: one for each of the first two characters and two for the
  // third make four. The letter U+00E9 exists in Latin-1 and passes unchanged.
  QCOMPARE(w.Press("btnInsertLeftStr"), QString::fromUtf8("###???? \xc3\xa9!"));
}

// Fills all five fields with markup, the delimiters the buttons look for, and a megabyte of mixed
// bytes. It then presses every button and checks that the results stay plain, bounded in length
// and quick.
void TfrmStrTest::hostileInputInEveryField() {
  Window w;
  QByteArray bytes(1 << 20, '\0');
  for (int i = 0; i < bytes.size(); ++i) {
    // 7 is odd, so i * 7 runs through all 256 values in a block of 256; adding i / 256 shifts the
    // next block by one, so the blocks are not plain copies of each other.
    bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xff);
  }
  const QString noise = Latin1(QByteArrayView(bytes));
  const QString markup =
      QStringLiteral("<b>&x</b><img src=x>&amp;#%<br>====og=") + noise;
  for (const char* field : kFields) {
    w.SetField(field, markup);
    // Zero bytes, line ends and other control characters must neither shorten nor split the text.
    QCOMPARE(w.Field(field)->text().size(), markup.size());
  }
  // Settle the fields' own drawing before any press is timed.
  w.form().repaint();
  QCoreApplication::processEvents();
  qInfo(
      "a megabyte in every field: moving the focus out of String A takes "
      "%lld ms",
      TimedFocusToButtons(w));
  std::vector<qint64> times;
  for (const Button& b : kButtons) {
    times.push_back(TimedPress(w, b.name));
    // Setting this variable prints the time of each button, to find the slow one when the limit is
    // passed.
    if (qEnvironmentVariableIsSet("WINDOW_TEST_TIMES")) {
      qInfo("%s: %lld us", b.name, times.back());
    }
    // Whatever the result, it stands in the strip as plain text.
    QCOMPARE(w.Strip()->textFormat(), Qt::PlainText);
    // Inserting three "#" is the largest growth. The text is already longer than the padding
    // targets of 25 and 30, "#%" shrinks to "-", and one "og" turned into "ike" adds one
    // character.
    QVERIFY(w.Strip()->text().size() <= markup.size() + 3);
  }
  // Some results can be told without the library: they keep the markup.
  QCOMPARE(w.Press("btnLeftStr"), QStringLiteral("<b>&x"));
  // Six characters from the seventh on, counted in the markup at the front: "<b>&x<" are the first
  // six.
  QCOMPARE(w.Press("btnMidStr"), QStringLiteral("/b><im"));
  QCOMPARE(w.Press("btnInsertLeftStr"), QStringLiteral("###") + markup);
  QCOMPARE(w.Press("btnValidLenStr"), QStringLiteral("False"));
  QCOMPARE(w.Press("btnValidIntStr"), QStringLiteral("False"));
  qInfo(
      "a megabyte of markup and bytes 0..255 in every field: a press "
      "takes %lld us (median), %lld us at most",
      Median(times), *std::max_element(times.begin(), times.end()));
  QVERIFY2(*std::max_element(times.begin(), times.end()) < kPromptMicroseconds,
           "a press took a second or more");
  QElapsedTimer timer;
  timer.start();
  // Reported without a limit, because it is dominated by the fields laying out their whole lines
  // and not by the presses.
  w.form().repaint();
  qInfo("repainting the whole window with these fields takes %lld ms",
        timer.elapsed());
  // The window still answers input.
  w.form().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w.form()));
  ByteLineEdit* e = w.Field("edTstStrE");
  e->setFocus();
  e->clear();
  QTest::keyClicks(e, QStringLiteral("42"));
  // 42 lies within 1 to 200, so a "True" after the earlier "False" shows that typing, focus and
  // handler still work.
  QCOMPARE(w.Press("btnValidIntStr"), QStringLiteral("True"));
}

// The sizes of 4 and 16 MiB share one limit in the test, so the work per paint has to be
// independent of the length. "W" is the contrast, a wide character that fills the strip quickly.
void TfrmStrTest::stripCutOffIsBounded_data() {
  QTest::addColumn<char>("fill");
  QTest::addColumn<int>("mebibytes");
  // Characters that most fonts draw with no width at all: C1 controls
  // (U+0080..U+009F) and the soft hyphen.
  QTest::newRow("4 MiB of U+0085") << '\x85' << 4;
  QTest::newRow("16 MiB of U+0085") << '\x85' << 16;
  QTest::newRow("16 MiB of U+00AD") << '\xad' << 16;
  QTest::newRow("16 MiB of 'W'") << 'W' << 16;
}

void TfrmStrTest::stripCutOffIsBounded() {
  QFETCH(char, fill);
  QFETCH(int, mebibytes);
  Window w;
  const auto size = static_cast<std::size_t>(mebibytes) << 20;
  // Sets the bytes directly, without building a QString of that length in the test.
  w.Field("edTstStrA")->setBytes(std::string(size, fill));
  ResultStrip* strip = ResultStrip::Of(w.Strip());
  QVERIFY(strip != nullptr);
  // The counter keeps adding up over the life of the strip, so the test takes the difference
  // around one press.
  const std::int64_t before = strip->charactersMeasured();
  QCOMPARE(w.Press("btnInsertLeftStr").size(),
           static_cast<qsizetype>(size) + 3);
  // Forces the paint to happen now, so its measuring is counted below.
  w.Strip()->repaint();
  const std::int64_t measured = strip->charactersMeasured() - before;
  // One paint measures what can show and a little more, never the whole.
  QVERIFY2(measured > 0 && measured <= 1024,
           qPrintable(QString::number(measured)));
  // It still shows what it showed: "###" and then the text.
  const QImage image = Render(w.Strip());
  // The three "#" in front are visible even when the font draws the filling with no width.
  QVERIFY(LitWidth(image) > 0);
  if (fill == 'W') QVERIFY(LitWidth(image) > image.width() - 6);
}

void TfrmStrTest::stripToolTipAndDescription() {
  Window w;
  QLabel* strip = w.Strip();
  // The same interface is asked again after later presses, so the test also covers that it follows
  // the strip.
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(strip);
  QVERIFY(face != nullptr);
  // Empty: no tooltip; the description names the strip.
  QHelpEvent empty(QEvent::ToolTip, QPoint(5, 5),
                   strip->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(strip, &empty);
  QVERIFY(!QToolTip::isVisible());
  QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Result"));
  // After a press, both say the result; markup stands literally.
  w.SetField("edTstStrD", QStringLiteral("<b>x</b> & y"));
  QCOMPARE(w.Press("btnTrimLeftStr"), QStringLiteral("<b>x</b> & y"));
  QHelpEvent help(QEvent::ToolTip, QPoint(5, 5),
                  strip->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(strip, &help);
  QTRY_VERIFY(QToolTip::isVisible());
  // The tooltip is rich text, so the characters of the result are escaped in it, and
  // "white-space:pre" keeps runs of spaces.
  QCOMPARE(QToolTip::text(),
           QStringLiteral("<p style=\"white-space:pre\">&lt;b&gt;x&lt;/b&gt; "
                          "&amp; y</p>"));
  QCOMPARE(face->text(QAccessible::Description),
           QStringLiteral("<b>x</b> & y"));
  QCOMPARE(face->text(QAccessible::Name), QStringLiteral("<b>x</b> & y"));
  // The tooltip belongs to the application, so it is put away before the test goes on.
  QToolTip::hideText();
  w.SetField("edTstStrA", QStringLiteral("abc"));
  // "abc" ends before position 7, so the result is empty and the description falls back to
  // "Result".
  QCOMPARE(w.Press("btnMidStr"), QString());
  QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Result"));
}

void TfrmStrTest::stripSummaryAtItsLimit() {
  // Up to the limit a result is said whole; one character more and it is
  // cut there and summed up by its length.
  constexpr qsizetype kLimit = ResultStrip::kSummaryCharacters;
  // One below, at and one above the limit, so a comparison that is off by one fails in one of the
  // three.
  for (const qsizetype size : {kLimit - 1, kLimit, kLimit + 1}) {
    const QString text(size, u'q');
    const bool cut = size > kLimit;
    const QString tail = QStringLiteral("\u2026 (%1 bytes in all)").arg(size);
    const QString summary = ResultStrip::Summary(text);
    // The cut summary is the first kLimit characters, a space and the tail; the length in the tail
    // is that of the whole text.
    QVERIFY2(summary == (cut ? QString(kLimit, u'q') + u' ' + tail : text),
             qPrintable(QString::number(size)));
    const QString tip = ResultStrip::ToolTip(text);
    // Neither the markup nor the tail contains a "q", so the count gives exactly the characters
    // taken from the text.
    QVERIFY2(tip.count(u'q') == std::min(size, kLimit),
             qPrintable(QString::number(size)));
    QVERIFY2(tip.contains(tail) == cut, qPrintable(QString::number(size)));
  }
}

void TfrmStrTest::stripToolTipOfALongResult() {
  Window w;
  // 16 MiB are 16777216 bytes, and the press adds three "#", which gives the 16777219 expected
  // below. The end of the result, with the "#", lies beyond the cut.
  w.Field("edTstStrA")->setBytes(std::string(std::size_t{16} << 20, 'y'));
  w.Press("btnInsertRightStr");
  const QString expected = QString(ResultStrip::kSummaryCharacters, u'y') +
                           QStringLiteral(" \u2026 (16777219 bytes in all)");
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w.Strip());
  QCOMPARE(face->text(QAccessible::Description), expected);
  const QString tip = ResultStrip::ToolTip(w.Strip()->text());
  // The markup and line breaks must not make the tooltip grow to twice the summary.
  QVERIFY(tip.size() < 2 * ResultStrip::kSummaryCharacters);
  QVERIFY(
      tip.endsWith(QStringLiteral("<br>\u2026 (16777219 bytes in all)</p>")));
  // Control characters show as their pictures, one line of a hundred
  // characters at a time.
  const QString controls = ResultStrip::ToolTip(
      QString::fromLatin1("a\0b\nc\x7f", 6) + QString(200, u'z'));
  // Zero, line feed and 0x7F show as U+2400, U+240A and U+2421. The line feed becomes a picture as
  // well, so it does not start a new line.
  QVERIFY(controls.startsWith(
      QStringLiteral("<p style=\"white-space:pre\">a\u2400b\u240ac\u2421")));
  // Six characters and 200 more make 206, shown in lines of 100, 100 and 6, with two breaks
  // between them.
  QCOMPARE(controls.count(QStringLiteral("<br>")), 2);
}

void TfrmStrTest::stripContextMenuCopies() {
  Window w;
  // Holds characters that are easily lost on the way: letters above 0x7F, a control character, the
  // soft hyphen 0xAD and characters special to markup.
  QByteArray a("\xe9t\xe9 \xff\x85\xad\x01 <&>");
  w.Field("edTstStrA")->setText(Latin1(QByteArrayView(a)));
  const QString result = w.Press("btnInsertLeftStr");
  QCOMPARE(result.toLatin1(), QByteArray("###") + a);
  // A known text in the clipboard makes sure that what is read later comes from this copy.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  QLabel* strip = w.Strip();
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(20, 8),
                            strip->mapToGlobal(QPoint(20, 8)));
  QApplication::sendEvent(strip, &request);
  // The menu is a named child of the strip, and it stays open without blocking the test.
  auto* menu = strip->findChild<QMenu*>(QStringLiteral("resultMenu"));
  QVERIFY(menu != nullptr);
  QTRY_VERIFY(menu->isVisible());
  QCOMPARE(menu->actions().size(), 1);
  QAction* copy = menu->actions().front();
  QCOMPARE(copy->text(), QStringLiteral("Copy"));
  QVERIFY(copy->isEnabled());
  copy->trigger();
  menu->close();
  // The exact bytes, each as the Latin-1 character of its value.
  QCOMPARE(QGuiApplication::clipboard()->text().toLatin1(),
           QByteArray("###") + a);
  QCOMPARE(QGuiApplication::clipboard()->text(), result);
}

void TfrmStrTest::emptyStripCopiesNothing() {
  Window w;
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  // The caller owns the menu, hence the unique_ptr.
  std::unique_ptr<QMenu> menu(ResultStrip::Of(w.Strip())->CreateMenu());
  QCOMPARE(menu->actions().size(), 1);
  QVERIFY(!menu->actions().front()->isEnabled());
  // Calls the copy directly, past the disabled menu entry: with an empty strip the clipboard must
  // keep what it had.
  ResultStrip::Of(w.Strip())->Copy();
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
  // An empty result after a full one disables it again.
  QCOMPARE(w.Press("btnMidStr"), QStringLiteral("Yuppie"));
  // Whether "Copy" is enabled is read from a newly made menu after each change of the result.
  menu.reset(ResultStrip::Of(w.Strip())->CreateMenu());
  QVERIFY(menu->actions().front()->isEnabled());
  w.SetField("edTstStrA", QString());
  QCOMPARE(w.Press("btnMidStr"), QString());
  menu.reset(ResultStrip::Of(w.Strip())->CreateMenu());
  QVERIFY(!menu->actions().front()->isEnabled());
}

// Ctrl+C has two meanings: a selection in the focused field comes first, and otherwise the shown
// result is copied.
void TfrmStrTest::ctrlCCopiesTheResult() {
  Window w;
  w.form().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w.form()));
  QCOMPARE(w.Press("btnTokenStr"), QStringLiteral("The log is in the dog"));
  // A button has the focus: Ctrl+C copies the result.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  w.ButtonNamed("btnTokenStr")->setFocus();
  QTest::keyClick(w.ButtonNamed("btnTokenStr"), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(),
           QStringLiteral("The log is in the dog"));
  // A field without a selection: the result too.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  ByteLineEdit* b = w.Field("edTstStrB");
  b->setFocus();
  QTest::keyClick(b, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(),
           QStringLiteral("The log is in the dog"));
  // A field with a selection copies that instead.
  b->setSelection(0, 1);
  QTest::keyClick(b, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Y"));
}

// The two exceptions stand for two limits, no memory left and a string longer than its type
// allows, and the message must tell them apart.
void TfrmStrTest::pressThatRunsOutOfMemory_data() {
  QTest::addColumn<bool>("length_error");
  QTest::addColumn<QString>("says");
  QTest::newRow("std::bad_alloc") << false << Latin1("not enough memory");
  QTest::newRow("std::length_error") << true << Latin1("longer than");
}

void TfrmStrTest::pressThatRunsOutOfMemory() {
  QFETCH(bool, length_error);
  QFETCH(QString, says);
  Window w;
  // Puts a known result in the strip, which has to survive the failed press.
  QCOMPARE(w.Press("btnRightStr"), QStringLiteral("Yuccas"));
  QString failed_caption;
  // The hook gets the caption of the pressed button and throws in place of the routine. It refers
  // to local variables of this test, so it must not be called after they are gone; it is taken out
  // again below.
  w.form().SetPressHookForTesting([&](const char* caption) {
    failed_caption = Latin1(caption);
    if (length_error) throw std::length_error("basic_string::_M_create");
    throw std::bad_alloc();
  });
  // Where a real press would have thrown from inside the routine.
  w.Press("btnInsertLeftStr");
  QCOMPARE(failed_caption, QStringLiteral("InsertLeftStr(A, '#', 3)"));
  auto* box = w.form().findChild<QMessageBox*>(QStringLiteral("pressFailed"));
  QVERIFY(box != nullptr);
  // The press has already returned, so the message box does not block; it is looked up as a named
  // child of the form.
  QTRY_VERIFY(box->isVisible());
  QVERIFY2(box->text().startsWith(QStringLiteral(
               "InsertLeftStr(A, '#', 3) could not be completed")),
           qPrintable(box->text()));
  QVERIFY2(box->text().contains(says), qPrintable(box->text()));
  QVERIFY(
      box->informativeText().contains(QStringLiteral("Nothing was changed")));
  // Nothing changed: the fields, and the strip shows the last result.
  QCOMPARE(w.Field("edTstStrA")->text(), Latin1(kTextA));
  QCOMPARE(w.Strip()->text(), QStringLiteral("Yuccas"));
  box->close();
  // The window goes on working.
  w.form().SetPressHookForTesting({});
  QCOMPARE(w.Press("btnInsertLeftStr"),
           QStringLiteral("###Yucky Yuppie Yuccas"));
}

void TfrmStrTest::buttonToolTips() {
  Window w;
  // The fields each button reads, as its tooltip must say.
  const std::pair<const char*, const char*> reads[] = {
      {"btnLeftStr", "String A"},
      {"btnRightStr", "String A"},
      {"btnMidStr", "String A"},
      {"btnLeftPosStr", "String A and String B"},
      {"btnRightPosStr", "String A and String B"},
      {"btnCountStr", "String A and String B"},
      {"btnStripAllStr", "String C"},
      {"btnStripStr", "String A"},
      {"btnTrimLeftStr", "String D"},
      {"btnTrimRightStr", "String D"},
      {"btnReplaceAll", "String C"},
      {"btnReplaceStr", "String D"},
      {"btnPadLeftStr", "String A"},
      {"btnPadRightStr", "String A"},
      {"btnPadMidStr", "String A"},
      {"btnInsertLeftStr", "String A"},
      {"btnInsertRightStr", "String A"},
      {"btnInsertMidStr", "String A"},
      {"btnUpprStr", "String A"},
      {"btnLwrStr", "String A"},
      {"btnValidChrStr", "String A"},
      {"btnValidIntStr", "String E, not A"},
      {"btnValidLenStr", "String B"},
      {"btnTokenStr", "String D"},
  };
  // A button added to kButtons without a line here makes this fail.
  QCOMPARE(std::size(reads), std::size(kButtons));
  for (const auto& [name, fields] : reads) {
    QPushButton* button = w.ButtonNamed(name);
    QVERIFY2(button != nullptr, name);
    const QString tip = button->toolTip();
    // The tooltip must begin with the fields the handler reads. For btnValidIntStr that includes
    // the words "not A", because the caption suggests otherwise.
    QVERIFY2(tip.startsWith(QStringLiteral("Reads %1: ").arg(Latin1(fields))),
             qPrintable(tip));
    // Keeps tooltips to a single line of fewer than 160 characters.
    QVERIFY2(!tip.contains(u'\n') && tip.size() < 160, qPrintable(tip));
  }
}

void TfrmStrTest::returnAndEnterPressTheFocusedButton() {
  Window w;
  w.form().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w.form()));
  struct Case {
    const char* button;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* shows;
  };
  // Enter on the keypad arrives with KeypadModifier set, and that one must still press the button,
  // unlike Ctrl at the end of the test.
  const Case cases[] = {
      {"btnLeftStr", Qt::Key_Return, Qt::NoModifier, "Yucky"},
      {"btnRightStr", Qt::Key_Enter, Qt::KeypadModifier, "Yuccas"},
      {"btnMidStr", Qt::Key_Space, Qt::NoModifier, "Yuppie"},
      {"btnCountStr", Qt::Key_Enter, Qt::NoModifier, "3"},
  };
  for (const Case& c : cases) {
    QPushButton* button = w.ButtonNamed(c.button);
    button->setFocus();
    // The focus is waited for, because the key is meant to act on the focused button.
    QTRY_COMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(button, c.key, c.modifiers);
    QCOMPARE(w.Strip()->text(), Latin1(c.shows));
  }
  // Return in a field presses nothing; with a modifier, nor on a button.
  ByteLineEdit* a = w.Field("edTstStrA");
  a->setFocus();
  QTest::keyClick(a, Qt::Key_Return);
  // "3" is left from the last case. A press of btnLeftStr, the first button, would show "Yucky"
  // instead.
  QCOMPARE(w.Strip()->text(), QStringLiteral("3"));
  w.ButtonNamed("btnLeftStr")->setFocus();
  QTest::keyClick(w.ButtonNamed("btnLeftStr"), Qt::Key_Return,
                  Qt::ControlModifier);
  QCOMPARE(w.Strip()->text(), QStringLiteral("3"));
}

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TfrmStrTest)
#include "frmstr_test.moc"
