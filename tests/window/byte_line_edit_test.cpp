// SPDX-License-Identifier: MIT
// Tests of ByteLineEdit on Qt's offscreen platform: that it looks and edits
// like QLineEdit (each case is run on both, side by side in the test
// window), and that what a paint lays out stays bounded however long or
// odd the text is.

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "main/byte_line_edit.h"
#include "main/frmstr.h"

namespace {

// Drives a ByteLineEdit and a plain QLineEdit through the same steps and compares the outcome,
// either as rendered images or as text, cursor and selection. SideBySide supplies the window that
// holds both fields, StateOf reduces either one to a comparable State, and Differing and MeanShift
// compare renderings. Further tests look at ByteLineEdit alone: clipboard, context menu, byte
// storage, accessibility, and editing and painting with 16 MiB of text. The two fields share one
// window and so one keyboard focus, which is why a comparison finishes with one field before it
// turns to the other.
QString Latin1(const char* text) { return QString::fromLatin1(text); }

// The test window with a QLineEdit beside String A, of the same size, font
// and palette, as the standard to compare with.
class SideBySide {
 public:
  // The reference becomes a child of the form before show(), so it appears together with the form.
  // QVERIFY merely returns from the function it stands in, so the result of the wait is stored
  // here and the tests check active() before they use the fields.
  SideBySide() : reference_(&form_) {
    reference_.setGeometry(300, 376, 217, 21);
    reference_.setFont(form_.font());
    form_.show();
    form_.activateWindow();
    active_ = QTest::qWaitForWindowActive(&form_);
    // Found by its object name. The form owns the field, so the pointer is valid as long as this
    // object lives; it would be null if no such child existed.
    field_ = form_.findChild<ByteLineEdit*>(QStringLiteral("edTstStrA"));
  }
  bool active() const { return active_; }
  ByteLineEdit* field() { return field_; }
  QLineEdit* reference() { return &reference_; }
  TfrmStr& form() { return form_; }

 private:
  // The form must be declared before the reference. Members are destroyed in reverse order, so the
  // reference detaches itself from its parent first; the other way round the form would try to
  // delete a child that was not allocated with new.
  TfrmStr form_;
  QLineEdit reference_;
  ByteLineEdit* field_ = nullptr;
  bool active_ = false;
};

// What either kind of field holds, as the other would report it.
struct State {
  QString text;
  qsizetype cursor;
  QString selected;
  qsizetype selection_start;
  // Compares all four members. The cursor counts beside the selection because the same selected
  // text can have the cursor at either end, depending on the direction in which it was made.
  bool operator==(const State&) const = default;
};
State StateOf(const ByteLineEdit* e) {
  return {e->text(), e->cursorPosition(), e->selectedText(),
          e->selectionStart()};
}
// QLineEdit reports positions as int, which widen to the qsizetype members, so both overloads
// yield the same type and can be compared directly.
State StateOf(const QLineEdit* e) {
  return {e->text(), e->cursorPosition(), e->selectedText(),
          e->selectionStart()};
}
QString Describe(const State& s) {
  return QStringLiteral("\"%1\" cursor %2 selected \"%3\" from %4")
      .arg(s.text)
      .arg(s.cursor)
      .arg(s.selected)
      .arg(s.selection_start);
}

// Pixels in which two renderings differ.
int Differing(const QImage& a, const QImage& b) {
  // Images of unequal size cannot be compared pixel by pixel. The result is one more than the
  // pixels in `a`, so it is never 0 and never passes for a match.
  if (a.size() != b.size()) return a.width() * a.height() + 1;
  int differ = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x)
      differ += a.pixel(x, y) != b.pixel(x, y);
  }
  return differ;
}

// How far, on average, the ink of `a` stands from that of `b`, in pixels
// along the line: the distance between their column profiles of darkness.
double MeanShift(const QImage& a, const QImage& b) {
  double total_a = 0;
  double total_b = 0;
  std::vector<double> ink_a(static_cast<std::size_t>(a.width()));
  std::vector<double> ink_b(static_cast<std::size_t>(b.width()));
  for (int x = 0; x < a.width() && x < b.width(); ++x) {
    for (int y = 0; y < a.height() && y < b.height(); ++y) {
      // Darkness runs from 0 for white to 255 for black, so the glyphs weigh more than a light
      // background.
      ink_a[static_cast<std::size_t>(x)] += 255 - qGray(a.pixel(x, y));
      ink_b[static_cast<std::size_t>(x)] += 255 - qGray(b.pixel(x, y));
    }
    total_a += ink_a[static_cast<std::size_t>(x)];
    total_b += ink_b[static_cast<std::size_t>(x)];
  }
  // Running shares of the ink, from the left edge up to column x. If all the ink of one image
  // stood in column 10 and that of the other in column 13, the shares would differ by 1 in columns
  // 10, 11 and 12, which sums to a distance of 3 pixels.
  double cdf_a = 0;
  double cdf_b = 0;
  double distance = 0;
  for (std::size_t x = 0; x < ink_a.size(); ++x) {
    // Dividing by the image's own total makes both shares end at 1, so the result reflects where
    // the ink stands and not how dark the image is overall.
    cdf_a += ink_a[x] / total_a;
    cdf_b += ink_b[x] / total_b;
    distance += std::abs(cdf_a - cdf_b);
  }
  return distance;
}

}  // namespace

// Qt Test finds the tests through the meta-object: it runs the private slots in turn, initTestCase
// first. A slot whose name ends in _data is no test itself but fills the table for the slot named
// before the suffix, which then runs once per row.
class ByteLineEditTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void looksLikeQLineEdit_data();
  void looksLikeQLineEdit();
  void editsLikeQLineEdit_data();
  void editsLikeQLineEdit();
  void mouseLikeQLineEdit();
  void clipboardCopyCutPaste();
  void contextMenuOffersTheEditingActions();
  void keepsBytesOneCharacterEach();
  void paintsOnlyWhatCanShow_data();
  void paintsOnlyWhatCanShow();
  void editingAtEitherEndOfSixteenMebibytes();
  void accessibleEditableText();
};

void ByteLineEditTest::initTestCase() {
  // A cursor that does not blink, so that every rendering shows it.
  QApplication::setCursorFlashTime(0);
}

// The values streamed into a row must follow the addColumn calls in order and type, and QFETCH
// later reads them by column name. That is why the qsizetype lengths are converted to int.
void ByteLineEditTest::looksLikeQLineEdit_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("focused");
  // Applied in this order to both fields: cursor to `first`, then to
  // `cursor`, then, if `selection` > 0, that many characters selected
  // from `cursor`.
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("cursor");
  QTest::addColumn<int>("selection");
  // Scrolled, QLineEdit places the glyphs at fractions of a pixel that
  // depend on the whole line before them; this field lays out only the
  // characters near the view, so it is compared by where its ink stands.
  QTest::addColumn<bool>("exact");
  const QString a = Latin1("Yucky Yuppie Yuccas");
  const QString c = Latin1("B#%i#%g h#%a#%i#%r#%y m#%a#%m#%a");
  // Four copies of 50 characters make 200, so the cursor position 120 used below lies inside the
  // third copy.
  const QString long_text =
      Latin1("The log is in the dog, and the dog is in the fog. ").repeated(4);
  QTest::newRow("String A, not focused") << a << false << 0 << 0 << 0 << true;
  QTest::newRow("String A, cursor at start")
      << a << true << 0 << 0 << 0 << true;
  QTest::newRow("String A, cursor inside") << a << true << 0 << 7 << 0 << true;
  QTest::newRow("String A, cursor at end") << a << true << 0 << 19 << 0 << true;
  // Selects the nine characters from position 2, "cky Yuppi", which leaves unselected text on both
  // sides to be compared too.
  QTest::newRow("String A, selection") << a << true << 0 << 2 << 9 << true;
  QTest::newRow("String C, wider than the field")
      << c << true << 0 << 0 << 0 << true;
  QTest::newRow("empty, focused") << QString() << true << 0 << 0 << 0 << true;
  QTest::newRow("markup and bytes 0x80..0xFF")
      << Latin1("<b>&x</b> \xe9t\xe9 \xff\xa0\xad|") << true << 0 << 5 << 0
      << true;
  QTest::newRow("control characters show as spaces")
      << Latin1("a\tb\nc\rd") << true << 0 << 3 << 0 << true;
  QTest::newRow("long text, cursor at end (scrolled)")
      << long_text << true << 0 << int(long_text.size()) << 0 << false;
  QTest::newRow("long text, scrolled, then back to the middle")
      << long_text << true << int(long_text.size()) << 120 << 0 << false;
  QTest::newRow("long text, scrolled, then back to the start")
      << long_text << true << int(long_text.size()) << 0 << 0 << false;
}

void ByteLineEditTest::looksLikeQLineEdit() {
  QFETCH(QString, text);
  QFETCH(bool, focused);
  QFETCH(int, first);
  QFETCH(int, cursor);
  QFETCH(int, selection);
  QFETCH(bool, exact);
  SideBySide s;
  QVERIFY(s.active());
  // Another widget of the form, which can take the focus away so that a field is rendered without
  // it.
  QWidget* elsewhere =
      s.form().findChild<QWidget*>(QStringLiteral("btnLeftStr"));
  // A generic lambda, so that exactly the same calls in the same order reach both types of field.
  // The scroll position depends on what was painted before, so dropping or moving a grab() would
  // change the scrolled cases.
  const auto render = [&](auto* edit) {
    edit->setFocus();
    edit->setText(text);
    edit->setCursorPosition(first);
    edit->grab();  // painting scrolls the field to its cursor
    edit->setCursorPosition(cursor);
    edit->grab();
    // Done after the cursor is placed and before the selection is made, because losing the focus
    // deselects.
    if (!focused) elsewhere->setFocus();
    if (selection > 0) edit->setSelection(cursor, selection);
    return edit->grab().toImage();
  };
  // One field is rendered completely before the other starts, since each rendering begins by
  // taking the focus.
  const QImage ours = render(s.field());
  const QImage theirs = render(s.reference());
  const int differ = Differing(ours, theirs);
  const double shift = MeanShift(ours, theirs);
  // Exact rows allow no differing pixel. For the scrolled rows the ink may stand up to one pixel
  // apart on average.
  const bool alike = exact ? differ == 0 : shift <= 1.0;
  // The images are written before the check below, because QVERIFY2 leaves the function when it
  // fails.
  if (!alike) {
    ours.save(QStringLiteral("/tmp/byte_line_edit_ours.png"));
    theirs.save(QStringLiteral("/tmp/byte_line_edit_qlineedit.png"));
  }
  QVERIFY2(alike, qPrintable(QStringLiteral("%1 pixels differ from "
                                            "QLineEdit, ink %2 px apart "
                                            "(both saved in "
                                            "/tmp/byte_line_edit_*.png)")
                                 .arg(differ)
                                 .arg(shift)));
}

void ByteLineEditTest::editsLikeQLineEdit_data() {
  using Keys = std::function<void(QWidget*)>;
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("cursor");
  QTest::addColumn<Keys>("keys");
  // The helpers capture by value: the closures are stored in the table and run after this function
  // has returned, when references to its locals would dangle.
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    return [k, m](QWidget* w) { QTest::keyClick(w, k, m); };
  };
  const auto seq = [](std::vector<Keys> steps) -> Keys {
    return [steps](QWidget* w) {
      for (const Keys& step : steps) step(w);
    };
  };
  // Typed characters, sent as key events that carry them (QTest takes
  // ASCII only).
  const auto type = [](const char* text) -> Keys {
    // Captures just the pointer, so `text` has to outlive this function; the string literals
    // passed below do.
    return [text](QWidget* w) {
      for (const QChar c : Latin1(text)) {
        // The character travels in the event's text, not in its key code, which is why the code
        // can be Key_unknown for all of them.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                        QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier,
                          QString(c));
        QApplication::sendEvent(w, &release);
      }
    };
  };
  const QString a = Latin1("Yucky Yuppie Yuccas");
  const QString punct = Latin1("a+b == c, (d-e) / f...g  h");
  const auto row = [](const char* name, const QString& text, int cursor,
                      Keys keys) {
    QTest::newRow(name) << text << cursor << keys;
  };
  row("typing inside", a, 5, type("XY z"));
  // From position 2, two steps with shift select "ck", and the typed character takes their place:
  // "Yu#y Yuppie Yuccas".
  row("typing replaces the selection", a, 2,
      seq({key(Qt::Key_Right, Qt::ShiftModifier),
           key(Qt::Key_Right, Qt::ShiftModifier), type("#")}));
  // Backspace removes the blank before position 6, then Delete twice removes "Yu" after it, giving
  // "Yuckyppie Yuccas" with the cursor at 5.
  row("backspace and delete", a, 6,
      seq({key(Qt::Key_Backspace), key(Qt::Key_Delete), key(Qt::Key_Delete)}));
  row("home, end, shift+home", a, 7,
      seq({key(Qt::Key_End), type("!"), key(Qt::Key_Home), type("^"),
           key(Qt::Key_Right), key(Qt::Key_Home, Qt::ShiftModifier)}));
  // The selection covers 1 to 3 with the cursor at 1. Right has to land on 3, the end of the
  // selection, and not on 2, one step from the cursor.
  row("right without shift leaves a selection at its end", a, 3,
      seq({key(Qt::Key_Left, Qt::ShiftModifier),
           key(Qt::Key_Left, Qt::ShiftModifier), key(Qt::Key_Right)}));
  row("left without shift leaves a selection at its start", a, 3,
      seq({key(Qt::Key_Right, Qt::ShiftModifier),
           key(Qt::Key_Right, Qt::ShiftModifier), key(Qt::Key_Left)}));
  // The typed digits mark where the word steps stopped, so a wrong stop shows in the text even if
  // the final cursor position happens to agree.
  row("words forward", punct, 0,
      seq({key(Qt::Key_Right, Qt::ControlModifier), type("1"),
           key(Qt::Key_Right, Qt::ControlModifier), type("2"),
           key(Qt::Key_Right, Qt::ControlModifier),
           key(Qt::Key_Right, Qt::ControlModifier), type("3"),
           key(Qt::Key_Right, Qt::ControlModifier),
           key(Qt::Key_Right, Qt::ControlModifier),
           key(Qt::Key_Right, Qt::ControlModifier), type("4")}));
  // 26 is the length of the text, so the steps start at its end. The last two hold shift, and the
  // selection must then agree in extent as well as in cursor position.
  row("words backward, selecting", punct, 26,
      seq({key(Qt::Key_Left, Qt::ControlModifier),
           key(Qt::Key_Left, Qt::ControlModifier),
           key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier),
           key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier)}));
  // Position 12 is between the "d" and the "-" of "(d-e)", so both deletions start in the middle
  // of a run without blanks.
  row("delete words", punct, 12,
      seq({key(Qt::Key_Backspace, Qt::ControlModifier),
           key(Qt::Key_Delete, Qt::ControlModifier)}));
  row("select all and type", a, 4,
      seq({key(Qt::Key_A, Qt::ControlModifier), type("new")}));
  // Redo is tried with both Ctrl+Shift+Z and Ctrl+Y. Whatever QLineEdit makes of either key, the
  // field has to do the same.
  row("undo and redo", a, 5,
      seq({type("abc"), key(Qt::Key_Backspace), type("d"),
           key(Qt::Key_Z, Qt::ControlModifier),
           key(Qt::Key_Z, Qt::ControlModifier),
           key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier),
           key(Qt::Key_Y, Qt::ControlModifier)}));
  row("undo everything typed", a, 0,
      seq({type("one two"), key(Qt::Key_End), type("three"),
           key(Qt::Key_Z, Qt::ControlModifier),
           key(Qt::Key_Z, Qt::ControlModifier),
           key(Qt::Key_Z, Qt::ControlModifier),
           key(Qt::Key_Z, Qt::ControlModifier)}));
  row("delete to the end of the line", a, 6,
      key(Qt::Key_K, Qt::ControlModifier));
  row("Latin-1 characters typed", a, 0, type("\xe9\xe8\xff \xa9"));
}

void ByteLineEditTest::editsLikeQLineEdit() {
  using Keys = std::function<void(QWidget*)>;
  QFETCH(QString, text);
  QFETCH(int, cursor);
  // Keys names the same std::function type here as in the data function; QFETCH needs the type to
  // match the column's.
  QFETCH(Keys, keys);
  // A new window for each row, so no undo history or selection carries over from the row before.
  SideBySide s;
  QVERIFY(s.active());
  s.field()->setText(text);
  s.field()->setCursorPosition(cursor);
  s.reference()->setText(text);
  s.reference()->setCursorPosition(cursor);
  // Each is read before the other takes the focus, which deselects.
  s.field()->setFocus();
  keys(s.field());
  const State ours = StateOf(s.field());
  s.reference()->setFocus();
  keys(s.reference());
  const State theirs = StateOf(s.reference());
  // The reference supplies the expected result, so the rows state no outcome of their own; the
  // message shows both states.
  QVERIFY2(ours == theirs, qPrintable(QStringLiteral("ours: %1; QLineEdit: %2")
                                          .arg(Describe(ours))
                                          .arg(Describe(theirs))));
}

void ByteLineEditTest::mouseLikeQLineEdit() {
  SideBySide s;
  QVERIFY(s.active());
  const QString text = Latin1("Yucky Yuppie Yuccas, (tall) trees");
  struct Gesture {
    const char* name;
    std::function<void(QWidget*)> run;
  };
  const Gesture gestures[] = {
      {"click",
       [](QWidget* w) {
         // Coordinates are pixels within the widget. Both fields have the same size and font, so
         // the same point should fall on the same character.
         QTest::mouseClick(w, Qt::LeftButton, {}, {40, 10});
       }},
      {"click then shift+click",
       [](QWidget* w) {
         QTest::mouseClick(w, Qt::LeftButton, {}, {20, 10});
         QTest::mouseClick(w, Qt::LeftButton, Qt::ShiftModifier, {90, 10});
       }},
      {"drag",
       [](QWidget* w) {
         QTest::mousePress(w, Qt::LeftButton, {}, {15, 10});
         // A drag is a move with the button held. A move event names no button that caused it,
         // hence NoButton, while the held left button goes into the set of pressed buttons that
         // follows.
         QMouseEvent move(QEvent::MouseMove, QPointF(70, 10),
                          w->mapToGlobal(QPointF(70, 10)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(w, &move);
         QTest::mouseRelease(w, Qt::LeftButton, {}, {70, 10});
       }},
      {"double click on a word",
       [](QWidget* w) {
         QTest::mouseDClick(w, Qt::LeftButton, {}, {50, 10});
       }},
      {"double click on punctuation",
       [](QWidget* w) {
         QTest::mouseDClick(w, Qt::LeftButton, {}, {122, 10});
       }},
      {"click past the end",
       [](QWidget* w) {
         QTest::mouseClick(w, Qt::LeftButton, {}, {214, 10});
       }},
  };
  for (const Gesture& g : gestures) {
    // The gestures share one window, so text and cursor are reset before each; otherwise a
    // selection left by one gesture would affect the next.
    s.field()->setText(text);
    s.reference()->setText(text);
    s.field()->setCursorPosition(0);
    s.reference()->setCursorPosition(0);
    g.run(s.field());
    const State ours = StateOf(s.field());
    g.run(s.reference());
    const State theirs = StateOf(s.reference());
    QVERIFY2(ours == theirs,
             qPrintable(QStringLiteral("%1: ours: %2; QLineEdit: %3")
                            .arg(Latin1(g.name))
                            .arg(Describe(ours))
                            .arg(Describe(theirs))));
  }
}

void ByteLineEditTest::clipboardCopyCutPaste() {
  SideBySide s;
  QVERIFY(s.active());
  ByteLineEdit* f = s.field();
  f->setFocus();
  f->setText(Latin1("abc\xe9\xff def"));
  // Four characters from position 2: the "c", the two bytes above 0x7F and the blank. Copy must
  // leave the text as it is, and cut then takes out the same four.
  f->setSelection(2, 4);
  QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), Latin1("c\xe9\xff "));
  QTest::keyClick(f, Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(f->text(), Latin1("abdef"));
  QTest::keyClick(f, Qt::Key_End);
  QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(f->text(), Latin1("abdefc\xe9\xff "));
  // Pasted characters beyond Latin-1 become '?', one per UTF-16 unit, as
  // a press would turn them.
  QGuiApplication::clipboard()->setText(
      QString::fromUtf8("\xe2\x82\xac\xf0\x9f\x98\x80"));
  f->setText(Latin1("x"));
  // setText left the cursor at the end, so the paste appends. The euro sign is one UTF-16 unit and
  // the emoji a surrogate pair, two units, which makes three question marks.
  f->paste();
  QCOMPARE(f->bytes(), std::string_view("x???"));
  QCOMPARE(f->text(), Latin1("x???"));
}

void ByteLineEditTest::contextMenuOffersTheEditingActions() {
  SideBySide s;
  QVERIFY(s.active());
  ByteLineEdit* f = s.field();
  f->setText(Latin1("abc"));
  // A selection is needed for Cut, Copy and Delete to be enabled. Undo and Redo are expected to be
  // disabled, since nothing has been edited since setText.
  f->setSelection(0, 1);
  // The caller owns the returned menu, as with QLineEdit's function of the same name, so the
  // unique_ptr deletes it.
  std::unique_ptr<QMenu> menu(f->createStandardContextMenu());
  QStringList enabled;
  QStringList disabled;
  for (QAction* action : menu->actions()) {
    // Separators are actions too, but they carry no text and would add empty entries to the lists.
    if (action->isSeparator()) continue;
    (action->isEnabled() ? enabled : disabled).append(action->text());
  }
  QGuiApplication::clipboard()->setText(QStringLiteral("p"));
  QCOMPARE(disabled, QStringList({"&Undo", "&Redo"}));
  QCOMPARE(enabled,
           QStringList({"Cu&t", "&Copy", "&Paste", "Delete", "Select All"}));
  // Each does what it says.
  for (QAction* action : menu->actions()) {
    if (action->text() == QStringLiteral("Delete")) action->trigger();
  }
  QCOMPARE(f->text(), Latin1("bc"));
}

void ByteLineEditTest::keepsBytesOneCharacterEach() {
  ByteLineEdit f;
  QByteArray all(256, '\0');
  for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
  f.setText(QString::fromLatin1(all));
  QCOMPARE(f.length(), 256);
  // Length and content are compared through an explicit size. The first byte is zero, so anything
  // that treated the data as a C string would see an empty text.
  QCOMPARE(
      QByteArray(f.bytes().data(), static_cast<qsizetype>(f.bytes().size())),
      all);
  QCOMPARE(f.text().toLatin1(), all);
  // A text of any length: far more than QLineEdit's default 32767.
  f.setText(QString(100000, QLatin1Char('y')));
  QCOMPARE(f.length(), 100000);
  QCOMPARE(f.cursorPosition(), 100000);  // setText puts it at the end
}

// The fills differ in width. Narrow characters put more of them into the view, and characters
// without width never fill it, so a layout that stopped only when the view was full would run
// through the entire text.
void ByteLineEditTest::paintsOnlyWhatCanShow_data() {
  QTest::addColumn<char>("fill");
  QTest::newRow("16 MiB of 'W'") << 'W';
  QTest::newRow("16 MiB of 'i'") << 'i';
  QTest::newRow("16 MiB of U+0085 (no width)") << '\x85';
  QTest::newRow("16 MiB of U+00AD (soft hyphen)") << '\xad';
  QTest::newRow("16 MiB of zero bytes") << '\0';
}

void ByteLineEditTest::paintsOnlyWhatCanShow() {
  QFETCH(char, fill);
  // Whatever the text, a paint lays out at most this many characters and
  // measures at most a few thousand.
  constexpr std::int64_t kMostLaidOut = 8 * 1024;
  constexpr std::int64_t kMostMeasured = 4 * 1024;
  SideBySide s;
  QVERIFY(s.active());
  ByteLineEdit* f = s.field();
  // 16 shifted left by 20 is 16777216 bytes.
  f->setBytes(std::string(std::size_t{16} << 20, fill));
  f->setFocus();
  struct Step {
    const char* name;
    std::function<void()> run;
  };
  // The order matters: each step acts on the cursor, selection and text that the step before left.
  // The two typing steps add four characters in all, which the checks after the loop rely on.
  const Step steps[] = {
      {"at the end", [] {}},
      {"home", [f] { QTest::keyClick(f, Qt::Key_Home); }},
      {"typing at the start",
       [f] { QTest::keyClicks(f, QStringLiteral("ab")); }},
      {"end", [f] { QTest::keyClick(f, Qt::Key_End); }},
      {"typing at the end", [f] { QTest::keyClicks(f, QStringLiteral("yz")); }},
      {"to the middle", [f] { f->setCursorPosition(f->length() / 2); }},
      {"back one word",
       [f] { QTest::keyClick(f, Qt::Key_Left, Qt::ControlModifier); }},
      {"select all",
       [f] { QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier); }},
      {"a blink (repaint)", [f] { f->repaint(); }},
      {"a click",
       [f] {
         QTest::mouseClick(f, Qt::LeftButton, {}, {60, 10});
       }},
  };
  for (const Step& step : steps) {
    step.run();
    // Both counters keep growing, so they are read after the step has run and again after the
    // repaint. The difference is the cost of that one paint, without what the step itself laid out
    // or measured.
    const std::int64_t laid_out = f->charactersLaidOut();
    const std::int64_t measured = f->charactersMeasured();
    // repaint() paints before it returns, whereas update() would merely schedule a paint and the
    // counters might not have moved yet.
    f->repaint();
    const std::int64_t paint_laid_out = f->charactersLaidOut() - laid_out;
    const std::int64_t paint_measured = f->charactersMeasured() - measured;
    // Shows that a paint really took place; without this check, doing nothing would satisfy the
    // upper limits.
    QVERIFY2(paint_laid_out > 0, step.name);
    QVERIFY2(paint_laid_out <= kMostLaidOut,
             qPrintable(QStringLiteral("%1: %2 characters laid out")
                            .arg(Latin1(step.name))
                            .arg(paint_laid_out)));
    QVERIFY2(paint_measured <= kMostMeasured,
             qPrintable(QStringLiteral("%1: %2 characters measured")
                            .arg(Latin1(step.name))
                            .arg(paint_measured)));
    // The cursor is among the characters shown.
    QVERIFY2(f->firstVisibleCharacter() <= f->cursorPosition() &&
                 f->cursorPosition() - f->firstVisibleCharacter() <= 1024,
             step.name);
  }
  const std::string_view bytes = f->bytes();
  // The fill plus "ab" and "yz": 16777220 bytes.
  QCOMPARE(bytes.size(), (std::size_t{16} << 20) + 4);
  QCOMPARE(bytes.substr(0, 3), (std::string("ab") + fill));
  // The count constructor and the explicit sizes keep this right for the row of zero bytes, where
  // a C string would end at once.
  QCOMPARE(bytes.substr(bytes.size() - 3), (std::string(1, fill) + "yz"));
}

void ByteLineEditTest::editingAtEitherEndOfSixteenMebibytes() {
  SideBySide s;
  QVERIFY(s.active());
  ByteLineEdit* f = s.field();
  std::string big(std::size_t{16} << 20, 'q');
  f->setBytes(big);
  f->setFocus();
  QTest::keyClick(f, Qt::Key_Home);
  QTest::keyClick(f, Qt::Key_Delete);
  QTest::keyClicks(f, QStringLiteral("AB"));
  QTest::keyClick(f, Qt::Key_End);
  QTest::keyClick(f, Qt::Key_Backspace);
  QTest::keyClicks(f, QStringLiteral("YZ"));
  // The same edits made on a plain string: the first byte goes, "AB" comes in at the front, the
  // last byte goes and "YZ" is appended.
  big.erase(0, 1);
  big.insert(0, "AB");
  big.pop_back();
  big += "YZ";
  // QVERIFY and not QCOMPARE, so a failure does not try to print texts of 16 MiB.
  QVERIFY(f->bytes() == big);
  // Undo takes back the typing, one run of characters at a time.
  QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier);
  // Four undos for four edits, newest first: "YZ", the Backspace, "AB", the Delete. The two typed
  // letters of a pair count as one step, and both deleted bytes are back.
  QVERIFY(f->bytes() == std::string(std::size_t{16} << 20, 'q'));
}

void ByteLineEditTest::accessibleEditableText() {
  SideBySide s;
  QVERIFY(s.active());
  ByteLineEdit* f = s.field();
  f->setText(Latin1("Yucky"));
  // Qt keeps and owns the interface, so it is not deleted here.
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f);
  QVERIFY(iface != nullptr);
  QCOMPARE(iface->role(), QAccessible::EditableText);
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("String A"));
  QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Yucky"));
  QVERIFY(iface->state().editable);
  QVERIFY(iface->state().focusable);
  QAccessibleTextInterface* text = iface->textInterface();
  QVERIFY(text != nullptr);
  QCOMPARE(text->characterCount(), 5);
  // Offsets count from 0 and the end is exclusive, so 1 to 3 covers two characters. In the
  // selection calls below, the leading 0 is the index of the selection, not an offset.
  QCOMPARE(text->text(1, 3), QStringLiteral("uc"));
  text->setSelection(0, 1, 4);
  QCOMPARE(f->selectedText(), QStringLiteral("uck"));
  int start = 0;
  int end = 0;
  text->selection(0, &start, &end);
  QCOMPARE(start, 1);
  QCOMPARE(end, 4);
  text->setCursorPosition(2);
  QCOMPARE(f->cursorPosition(), 2);
  QAccessibleEditableTextInterface* edit = iface->editableTextInterface();
  // An interface may lack this part and return null, so it is checked before use, like the text
  // interface above.
  QVERIFY(edit != nullptr);
  // Each call works on the result of the one before: "Yucky Yuppie", then "cky Yuppie", then "Ba
  // Yuppie".
  edit->insertText(5, QStringLiteral(" Yuppie"));
  edit->deleteText(0, 2);
  edit->replaceText(0, 3, QStringLiteral("Ba"));
  QCOMPARE(f->text(), QStringLiteral("Ba Yuppie"));
}

QTEST_MAIN(ByteLineEditTest)
#include "byte_line_edit_test.moc"
