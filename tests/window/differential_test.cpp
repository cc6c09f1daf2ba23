// SPDX-License-Identifier: MIT
// The differential test of ByteLineEdit: random sequences of actions are
// applied to a QLineEdit and to a ByteLineEdit side by side, of the same
// size and font, and after every step the two must show the same text,
// cursor, selection and cursor position on screen, offer the same undo and
// redo, and leave the same clipboard and X selection (PRIMARY, where the
// platform has one). QLineEdit is the oracle, with one rule of its own
// (OracleText below). A failure prints the shortest sequence found that
// still shows it.
//
//   window_differential_test [--seed N] [--actions N]
//
// The seed and count can also come from BYTE_LINE_EDIT_SEED and
// BYTE_LINE_EDIT_ACTIONS; by default a fixed seed.

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFont>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMimeData>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "main/byte_line_edit.h"

namespace {

// The one difference on purpose: the editor keeps bytes, so every UTF-16
// unit beyond U+00FF that reaches it becomes '?'. The oracle is QLineEdit
// given every text from outside (typed, committed, dropped, pasted, handed
// over by a screen reader) with that rule applied, and what either copies
// is compared through the same rule.
QString OracleText(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    if (c.unicode() > 0xFF) c = QChar(u'?');
  }
  return out;
}

// QLineEdit's own faults are not followed: a redo can leave its selection
// starting at -1 (the redo of a removed selection restores the mark of an
// internal step), or its cursor one past its text (the cursor a separator
// recorded). The editor keeps both inside its text; where QLineEdit leaves
// its text the sequence ends, compared up to there, since what QLineEdit
// does next (it reads outside its text) is nothing to follow.
bool LeftItsText(const QLineEdit* e) {
  return (e->hasSelectedText() && e->selectionStart() < 0) ||
         e->cursorPosition() > e->text().size();
}
std::uint64_t sequences_cut_short = 0;

enum class Kind {
  kKey,    // a key press: key, modifiers, text
  kClick,  // button at x, modifiers
  kDoubleClick,
  kTripleClick,
  kDrag,         // left button from x to x2
  kCommit,       // input method: text, replacement start, length
  kDrop,         // text dropped at x
  kOutsideCopy,  // another program puts text on the clipboard (or PRIMARY)
  kA11yDelete,   // EditableText deleteText(a, b)
  kA11yInsert,   // insertText(a, text)
  kA11yReplace,  // replaceText(a, b, text)
  kA11ySelect,   // setSelection(0, a, b)
  kA11yDeselect,
  kA11yCursor,  // setCursorPosition(a)
  kA11yScroll,  // scrollToSubstring(a, b)
  kA11yQuery,   // Text queries at a, b and x
};

struct Action {
  Kind kind = Kind::kKey;
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  Qt::MouseButton button = Qt::LeftButton;
  QString text;
  int a = 0;
  int b = 0;
  int x = 0;
  int x2 = 0;
  bool primary = false;
};

QString Quote(const QString& s) {
  QString out = QStringLiteral("\"");
  for (const QChar c : s) {
    if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == u'"' || c == u'\\') {
      out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    } else {
      out += c;
    }
  }
  return out + u'"';
}

QString Describe(const Action& a) {
  const QString mods =
      QKeySequence(static_cast<int>(a.modifiers.toInt())).toString();
  switch (a.kind) {
    case Kind::kKey:
      return QStringLiteral("key %1%2 text %3")
          .arg(mods, QKeySequence(a.key).toString(QKeySequence::PortableText),
               Quote(a.text));
    case Kind::kClick:
      return QStringLiteral("click button %1 %2at x %3")
          .arg(static_cast<int>(a.button))
          .arg(mods)
          .arg(a.x);
    case Kind::kDoubleClick:
      return QStringLiteral("double click at x %1").arg(a.x);
    case Kind::kTripleClick:
      return QStringLiteral("triple click at x %1").arg(a.x);
    case Kind::kDrag:
      return QStringLiteral("drag from x %1 to x %2").arg(a.x).arg(a.x2);
    case Kind::kCommit:
      return QStringLiteral("input method commit %1 replacing %2, %3")
          .arg(Quote(a.text))
          .arg(a.a)
          .arg(a.b);
    case Kind::kDrop:
      return QStringLiteral("drop %1 at x %2").arg(Quote(a.text)).arg(a.x);
    case Kind::kOutsideCopy:
      return QStringLiteral("another program puts %1 on the %2")
          .arg(Quote(a.text), a.primary ? QStringLiteral("X selection")
                                        : QStringLiteral("clipboard"));
    case Kind::kA11yDelete:
      return QStringLiteral("accessible deleteText(%1, %2)").arg(a.a).arg(a.b);
    case Kind::kA11yInsert:
      return QStringLiteral("accessible insertText(%1, %2)")
          .arg(a.a)
          .arg(Quote(a.text));
    case Kind::kA11yReplace:
      return QStringLiteral("accessible replaceText(%1, %2, %3)")
          .arg(a.a)
          .arg(a.b)
          .arg(Quote(a.text));
    case Kind::kA11ySelect:
      return QStringLiteral("accessible setSelection(0, %1, %2)")
          .arg(a.a)
          .arg(a.b);
    case Kind::kA11yDeselect:
      return QStringLiteral("accessible removeSelection(0)");
    case Kind::kA11yCursor:
      return QStringLiteral("accessible setCursorPosition(%1)").arg(a.a);
    case Kind::kA11yScroll:
      return QStringLiteral("accessible scrollToSubstring(%1, %2)")
          .arg(a.a)
          .arg(a.b);
    case Kind::kA11yQuery:
      return QStringLiteral("accessible queries at %1, %2 and x %3")
          .arg(a.a)
          .arg(a.b)
          .arg(a.x);
  }
  return QString();
}

// What is compared after every step.
struct Observed {
  QString text;
  qsizetype cursor = 0;
  qsizetype selection_start = 0;
  QString selected;
  bool undo = false;
  bool redo = false;
  int cursor_x = 0;
  QString answers;  // of accessible queries
  bool operator==(const Observed&) const = default;
};

QString Describe(const Observed& o) {
  return QStringLiteral(
             "text %1 cursor %2 (x %3) selection %4 %5 undo %6 redo %7%8")
      .arg(Quote(o.text))
      .arg(o.cursor)
      .arg(o.cursor_x)
      .arg(o.selection_start)
      .arg(Quote(o.selected))
      .arg(o.undo)
      .arg(o.redo)
      .arg(o.answers.isEmpty() ? QString() : QStringLiteral(" ") + o.answers);
}

// The platform's bindings of every editing key, as key and modifiers.
std::vector<std::pair<int, Qt::KeyboardModifiers>> EditingKeys() {
  using K = QKeySequence;
  const K::StandardKey keys[] = {
      K::Undo,
      K::Redo,
      K::SelectAll,
      K::Copy,
      K::Paste,
      K::Cut,
      K::Delete,
      K::DeleteEndOfLine,
      K::DeleteEndOfWord,
      K::DeleteStartOfWord,
      K::DeleteCompleteLine,
      K::MoveToNextChar,
      K::MoveToPreviousChar,
      K::MoveToNextWord,
      K::MoveToPreviousWord,
      K::MoveToStartOfLine,
      K::MoveToEndOfLine,
      K::MoveToStartOfBlock,
      K::MoveToEndOfBlock,
      K::MoveToStartOfDocument,
      K::MoveToEndOfDocument,
      K::SelectNextChar,
      K::SelectPreviousChar,
      K::SelectNextWord,
      K::SelectPreviousWord,
      K::SelectStartOfLine,
      K::SelectEndOfLine,
      K::SelectStartOfBlock,
      K::SelectEndOfBlock,
      K::SelectStartOfDocument,
      K::SelectEndOfDocument,
  };
  std::vector<std::pair<int, Qt::KeyboardModifiers>> out;
  for (const K::StandardKey key : keys) {
    for (const QKeySequence& seq : QKeySequence::keyBindings(key)) {
      const QKeyCombination c = seq[0];
      out.emplace_back(static_cast<int>(c.key()), c.keyboardModifiers());
    }
  }
  // Keys bound to nothing, or not as a standard key everywhere.
  for (const auto& [key, mods] :
       std::vector<std::pair<int, Qt::KeyboardModifiers>>{
           {Qt::Key_Backspace, Qt::NoModifier},
           {Qt::Key_Backspace, Qt::ShiftModifier},
           {Qt::Key_Backspace, Qt::ControlModifier},
           {Qt::Key_Backspace, Qt::AltModifier},
           {Qt::Key_Delete, Qt::ShiftModifier},
           {Qt::Key_Insert, Qt::ShiftModifier},
           {Qt::Key_Insert, Qt::ControlModifier},
           {Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier},
           {Qt::Key_K, Qt::ControlModifier},
           {Qt::Key_U, Qt::ControlModifier},
           {Qt::Key_E, Qt::ControlModifier},
           {Qt::Key_Return, Qt::NoModifier},
           {Qt::Key_Escape, Qt::NoModifier},
       }) {
    out.emplace_back(key, mods);
  }
  return out;
}

// Characters typed: Latin-1 (control characters and the soft hyphen
// included), and beyond it.
const std::vector<QString>& TypedTexts() {
  static const std::vector<QString> texts = [] {
    std::vector<QString> t;
    for (const char16_t c : {u'a', u'b', u'z', u'A', u' ', u'.', u'-', u'\'',
                             u'0', u'\u00e9', u'\u00ff', u'\u00a0', u'\u00ad',
                             u'\u0085', u'\u00d7', u'\t', u'\x01', u'_'}) {
      t.emplace_back(QChar(c));
    }
    // The first character beyond Latin-1, some others, a format
    // character, and one beyond U+FFFF.
    for (const char16_t c :
         {u'\u0100', u'\u0151', u'\u20ac', u'\u4e2d', u'\u200b'}) {
      t.emplace_back(QChar(c));
    }
    t.push_back(QString::fromUtf8("\xf0\x9f\x98\x80"));
    return t;
  }();
  return texts;
}

class Generator {
 public:
  explicit Generator(std::uint64_t seed) : rng_(seed), keys_(EditingKeys()) {}

  int Int(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
  }
  bool Chance(int percent) { return Int(0, 99) < percent; }

  // Up to 64 characters: words of Latin-1 letters and others, spaces.
  QString Text(int max = 64) {
    static const char16_t kWordChars[] = u"abcdefxyzABC019\u00e9\u00df\u00ff";
    static const char16_t kOthers[] =
        u" \t.,-'\"/()\u00a0\u00ad\u0085\u00b7\u00d7\x01\x7f\u00bf";
    const int length = Int(0, max);
    QString s;
    while (s.size() < length) {
      if (Chance(70)) {
        const int word = Int(1, 6);
        for (int i = 0; i < word && s.size() < length; ++i) {
          s += QChar(kWordChars[Int(0, std::size(kWordChars) - 2)]);
        }
      } else {
        s += QChar(kOthers[Int(0, std::size(kOthers) - 2)]);
      }
      if (s.size() < length && Chance(60)) s += u' ';
    }
    return s;
  }

  Action Next(qsizetype length, int width) {
    Action a;
    const int n = static_cast<int>(length);
    const int roll = Int(0, 99);
    if (roll < 45) {
      a.kind = Kind::kKey;
      const auto& [key, mods] = keys_[static_cast<std::size_t>(
          Int(0, static_cast<int>(keys_.size()) - 1))];
      a.key = key;
      a.modifiers = mods;
    } else if (roll < 62) {
      a.kind = Kind::kKey;
      a.text = TypedTexts()[static_cast<std::size_t>(
          Int(0, static_cast<int>(TypedTexts().size()) - 1))];
      a.key = a.text.at(0).isLetter() ? Qt::Key_A : Qt::Key_unknown;
      const int m = Int(0, 9);
      a.modifiers = m < 6   ? Qt::NoModifier
                    : m < 8 ? Qt::ShiftModifier
                    : m < 9 ? Qt::ControlModifier
                            : Qt::ControlModifier | Qt::AltModifier;
      // The rule of the oracle maps characters, not the choice of whether
      // a key types: a format character beyond Latin-1 (U+200B) is typed
      // even with Ctrl, as '?', while the '?' QLineEdit is given would not
      // be; that one combination is left out.
      if (a.text.at(0).category() == QChar::Other_Format &&
          a.text.at(0).unicode() > 0xFF) {
        a.modifiers &= ~Qt::ControlModifier;
      }
    } else if (roll < 72) {
      const int m = Int(0, 9);
      a.kind = m < 6   ? Kind::kClick
               : m < 8 ? Kind::kDoubleClick
                       : Kind::kTripleClick;
      a.x = Int(-3, width + 3);
      a.button = Chance(80) ? Qt::LeftButton : Qt::MiddleButton;
      if (Chance(20)) a.modifiers = Qt::ShiftModifier;
    } else if (roll < 76) {
      a.kind = Kind::kDrag;
      a.x = Int(0, width);
      a.x2 = Int(-10, width + 10);
    } else if (roll < 80) {
      a.kind = Kind::kCommit;
      a.text = Chance(80) ? Text(3) : QString();
      // Inside the text as it is once the selection has gone (the bounds
      // are filled in by the runner, which knows it).
      a.a = Int(-8, 8);
      a.b = Chance(50) ? 0 : Int(0, 4);
    } else if (roll < 82) {
      a.kind = Kind::kDrop;
      a.text = Text(4);
      if (Chance(20)) a.text += QChar(u'\u20ac');
      a.x = Int(0, width);
    } else if (roll < 85) {
      a.kind = Kind::kOutsideCopy;
      a.text = Text(6);
      if (Chance(20)) a.text += QChar(u'\u0100');
      a.primary = Chance(50);
    } else {
      const int r = Int(0, 7);
      a.kind = static_cast<Kind>(static_cast<int>(Kind::kA11yDelete) + r);
      a.a = Int(-2, n + 2);
      a.b = Int(-2, n + 2);
      a.x = Int(-5, width + 5);
      if (a.kind == Kind::kA11yReplace) {
        a.a = Int(0, n);
        a.b = Int(a.a, n + 1);
      }
      if (a.kind == Kind::kA11yInsert) a.a = Int(-1, n + 1);
      if (a.kind == Kind::kA11yInsert || a.kind == Kind::kA11yReplace) {
        a.text = Text(3);
        if (Chance(20)) a.text += QChar(u'\u20ac');
      }
    }
    return a;
  }

 private:
  std::mt19937_64 rng_;
  std::vector<std::pair<int, Qt::KeyboardModifiers>> keys_;
};

// The two fields, made anew for each run of a sequence so that nothing
// (a triple-click timer, the history) carries over. Each has a window of
// its own, so that a click in one does not take the focus from the other
// (which would end its selection).
class Pair {
 public:
  Pair() {
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    for (QWidget* field :
         {static_cast<QWidget*>(&reference_), static_cast<QWidget*>(&edit_)}) {
      field->setFont(font);
      field->setFixedSize(217, 21);
      field->show();
      field->setFocus();
    }
    reference_.move(100, 100);
    edit_.move(100, 200);
    // Painted only once on screen, and both scroll as they paint.
    exposed_ = QTest::qWaitForWindowExposed(&reference_) &&
               QTest::qWaitForWindowExposed(&edit_);
  }
  bool exposed() const { return exposed_; }
  QLineEdit* reference() { return &reference_; }
  ByteLineEdit* edit() { return &edit_; }

 private:
  QLineEdit reference_;
  ByteLineEdit edit_;
  bool exposed_ = false;
};

bool HasPrimary() { return QGuiApplication::clipboard()->supportsSelection(); }

struct Clipboards {
  QString clipboard;
  QString primary;
  bool operator==(const Clipboards&) const = default;
};

Clipboards ReadClipboards() {
  QClipboard* c = QGuiApplication::clipboard();
  return {c->text(QClipboard::Clipboard),
          HasPrimary() ? c->text(QClipboard::Selection) : QString()};
}

void SetClipboards(const Clipboards& to) {
  QClipboard* c = QGuiApplication::clipboard();
  if (c->text(QClipboard::Clipboard) != to.clipboard) {
    c->setText(to.clipboard, QClipboard::Clipboard);
  }
  if (HasPrimary() && c->text(QClipboard::Selection) != to.primary) {
    c->setText(to.primary, QClipboard::Selection);
  }
}

QPoint At(QWidget* w, int x) { return QPoint(x, w->height() / 2); }

// Applies one action to one field; `map` turns texts from outside into
// what that field is given.
void Apply(QWidget* w, const Action& a,
           const std::function<QString(QString)>& map, QString* answers) {
  switch (a.kind) {
    case Kind::kKey:
      QTest::sendKeyEvent(QTest::Press, w, static_cast<Qt::Key>(a.key),
                          map(a.text), a.modifiers);
      QTest::sendKeyEvent(QTest::Release, w, static_cast<Qt::Key>(a.key),
                          map(a.text), a.modifiers);
      break;
    case Kind::kClick:
      QTest::mouseClick(w, a.button, a.modifiers, At(w, a.x));
      break;
    case Kind::kDoubleClick:
      QTest::mouseDClick(w, Qt::LeftButton, {}, At(w, a.x));
      break;
    case Kind::kTripleClick:
      QTest::mouseDClick(w, Qt::LeftButton, {}, At(w, a.x));
      QTest::mouseClick(w, Qt::LeftButton, {}, At(w, a.x));
      break;
    case Kind::kDrag:
      QTest::mousePress(w, Qt::LeftButton, {}, At(w, a.x));
      QTest::mouseMove(w, At(w, (a.x + a.x2) / 2));
      QTest::mouseMove(w, At(w, a.x2));
      QTest::mouseRelease(w, Qt::LeftButton, {}, At(w, a.x2));
      break;
    case Kind::kCommit: {
      QInputMethodEvent event;
      event.setCommitString(map(a.text), a.a, a.b);
      QApplication::sendEvent(w, &event);
      break;
    }
    case Kind::kDrop: {
      QMimeData data;
      data.setText(map(a.text));
      const QPointF p = At(w, a.x);
      QDragEnterEvent enter(p.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                            Qt::NoModifier);
      QApplication::sendEvent(w, &enter);
      QDragMoveEvent move(p.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
      QApplication::sendEvent(w, &move);
      QDropEvent drop(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(w, &drop);
      break;
    }
    case Kind::kOutsideCopy:
      break;  // done by the runner, for both
    default: {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
      QAccessibleEditableTextInterface* edit =
          iface ? iface->editableTextInterface() : nullptr;
      QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
      if (edit == nullptr || text == nullptr) {
        *answers = QStringLiteral("no accessible text interfaces");
        break;
      }
      switch (a.kind) {
        case Kind::kA11yDelete:
          edit->deleteText(a.a, a.b);
          break;
        case Kind::kA11yInsert:
          edit->insertText(a.a, map(a.text));
          break;
        case Kind::kA11yReplace:
          edit->replaceText(a.a, a.b, map(a.text));
          break;
        case Kind::kA11ySelect:
          text->setSelection(0, a.a, a.b);
          break;
        case Kind::kA11yDeselect:
          text->removeSelection(0);
          break;
        case Kind::kA11yCursor:
          text->setCursorPosition(a.a);
          break;
        case Kind::kA11yScroll:
          text->scrollToSubstring(a.a, a.b);
          break;
        case Kind::kA11yQuery: {
          int s = 0;
          int e = 0;
          text->selection(0, &s, &e);
          const QRect r = text->characterRect(a.a);
          const QRect local =
              r.isNull() ? QRect()
                         : QRect(w->mapFromGlobal(r.topLeft()), r.size());
          const int offset = text->offsetAtPoint(w->mapToGlobal(At(w, a.x)));
          *answers =
              QStringLiteral(
                  "text(%1,%2)=%3 count %4 selection %5-%6 (%7) cursor %8 "
                  "rect(%1)=%9,%10 %11x%12 offsetAt %13")
                  .arg(a.a)
                  .arg(a.b)
                  .arg(Quote(text->text(a.a, a.b)))
                  .arg(text->characterCount())
                  .arg(s)
                  .arg(e)
                  .arg(text->selectionCount())
                  .arg(text->cursorPosition())
                  .arg(local.x())
                  .arg(local.y())
                  .arg(local.width())
                  .arg(local.height())
                  .arg(offset);
          break;
        }
        default:
          break;
      }
    }
  }
}

Observed Observe(QLineEdit* e, const QString& answers) {
  e->repaint();
  // QLineEdit's cursor rectangle stands 5 pixels left of the cursor.
  return {e->text(),
          e->cursorPosition(),
          e->selectionStart(),
          e->selectedText(),
          e->isUndoAvailable(),
          e->isRedoAvailable(),
          e->inputMethodQuery(Qt::ImCursorRectangle).toRect().x() + 5,
          answers};
}

Observed Observe(ByteLineEdit* e, const QString& answers) {
  e->repaint();
  return {e->text(),
          e->cursorPosition(),
          e->selectionStart(),
          e->selectedText(),
          e->isUndoAvailable(),
          e->isRedoAvailable(),
          e->inputMethodQuery(Qt::ImCursorRectangle).toRect().x(),
          answers};
}

struct Sequence {
  QString start;
  std::vector<Action> actions;
};

// Runs `s` on a fresh pair; returns the first step (1-based) at which they
// differ, with what each showed, or 0.
int Run(const Sequence& s, QString* report) {
  Pair pair;
  if (!pair.exposed()) {
    if (report != nullptr) *report = QStringLiteral("  no window shown\n");
    return -1;
  }
  QLineEdit* ref = pair.reference();
  ByteLineEdit* edit = pair.edit();
  ref->setText(OracleText(s.start));
  edit->setText(s.start);
  // Both scroll as they paint: each is painted before the first step.
  ref->repaint();
  edit->repaint();
  Clipboards shared{QStringLiteral("clip"), QStringLiteral("primary")};
  SetClipboards(shared);
  const auto same = [](QString t) { return t; };
  const auto oracle = [](QString t) { return OracleText(t); };
  for (std::size_t i = 0; i < s.actions.size(); ++i) {
    Action a = s.actions[i];
    if (a.kind == Kind::kOutsideCopy) {
      (a.primary ? shared.primary : shared.clipboard) = a.text;
      if (!HasPrimary() && a.primary)
        shared.primary = QStringLiteral("primary");
    }
    if (a.kind == Kind::kCommit) {
      // A replacement inside the text as it is once the selection has
      // gone.
      const qsizetype cursor = ref->hasSelectedText() ? ref->selectionStart()
                                                      : ref->cursorPosition();
      const qsizetype n = ref->text().size() - ref->selectedText().size();
      a.a = static_cast<int>(std::clamp<qsizetype>(a.a, -cursor, n - cursor));
      a.b = static_cast<int>(std::clamp<qsizetype>(a.b, 0, n - cursor - a.a));
    }
    QString edit_answers;
    SetClipboards(shared);
    Apply(edit, a, same, &edit_answers);
    const Observed got = Observe(edit, edit_answers);
    const Clipboards edit_clips = ReadClipboards();

    QString ref_answers;
    SetClipboards({OracleText(shared.clipboard), OracleText(shared.primary)});
    Apply(ref, a, oracle, &ref_answers);
    if (LeftItsText(ref)) {
      ++sequences_cut_short;
      return 0;
    }
    const Observed want = Observe(ref, ref_answers);
    const Clipboards ref_clips = ReadClipboards();
    const Clipboards edit_seen{OracleText(edit_clips.clipboard),
                               OracleText(edit_clips.primary)};
    if (!(got == want) || !(edit_seen == ref_clips)) {
      if (report != nullptr) {
        *report =
            QStringLiteral(
                "  QLineEdit:    %1\n                clipboard %2 "
                "primary %3\n  ByteLineEdit: %4\n                "
                "clipboard %5 primary %6\n")
                .arg(Describe(want), Quote(ref_clips.clipboard),
                     Quote(ref_clips.primary), Describe(got),
                     Quote(edit_clips.clipboard), Quote(edit_clips.primary));
      }
      return static_cast<int>(i + 1);
    }
    shared = edit_clips;
  }
  return 0;
}

// The shortest sequence found that still fails: steps after the failing
// one go, then steps and start characters one at a time while it still
// fails.
Sequence Shrink(Sequence s, int failing_step) {
  s.actions.resize(static_cast<std::size_t>(failing_step));
  bool progress = true;
  while (progress) {
    progress = false;
    for (std::size_t chunk = s.actions.size() / 2; chunk >= 1; chunk /= 2) {
      for (std::size_t i = 0; i + chunk <= s.actions.size();) {
        Sequence t = s;
        t.actions.erase(
            t.actions.begin() + static_cast<std::ptrdiff_t>(i),
            t.actions.begin() + static_cast<std::ptrdiff_t>(i + chunk));
        if (const int step = Run(t, nullptr); step > 0) {
          t.actions.resize(static_cast<std::size_t>(step));
          s = t;
          progress = true;
        } else {
          i += chunk;
        }
      }
      if (chunk == 1) break;
    }
    for (qsizetype i = 0; i < s.start.size();) {
      Sequence t = s;
      t.start.remove(i, 1);
      if (const int step = Run(t, nullptr); step > 0) {
        t.actions.resize(static_cast<std::size_t>(step));
        s = t;
        progress = true;
      } else {
        ++i;
      }
    }
  }
  return s;
}

// Warnings of the editor (a step that threw) fail the test.
int editor_warnings = 0;
QtMessageHandler previous_handler = nullptr;
void CountWarnings(QtMsgType type, const QMessageLogContext& context,
                   const QString& message) {
  if (message.startsWith(QStringLiteral("ByteLineEdit:"))) ++editor_warnings;
  // QLineEdit's own complaints about odd arguments are expected.
  if (message.startsWith(QStringLiteral("QWidgetLineControl::")) ||
      message.startsWith(QStringLiteral("QLineEdit::"))) {
    return;
  }
  if (previous_handler != nullptr) previous_handler(type, context, message);
}

std::uint64_t Setting(int argc, char** argv, const char* flag,
                      const char* variable, std::uint64_t fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == flag) return std::stoull(argv[i + 1]);
  }
  if (const char* value = std::getenv(variable)) return std::stoull(value);
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  previous_handler = qInstallMessageHandler(CountWarnings);
  // Triple clicks are told apart by where they land, not by the time
  // between the clicks, so that a run does not depend on the machine's
  // speed; the fields are made anew for every sequence.
  QApplication::setDoubleClickInterval(1000000);
  QApplication::setCursorFlashTime(0);
  const std::uint64_t seed =
      Setting(argc, argv, "--seed", "BYTE_LINE_EDIT_SEED", 20260102);
  const std::uint64_t total =
      Setting(argc, argv, "--actions", "BYTE_LINE_EDIT_ACTIONS", 20000);
  std::printf(
      "platform %s, X selection %s, seed %llu, %llu actions\n",
      qPrintable(QGuiApplication::platformName()), HasPrimary() ? "yes" : "no",
      static_cast<unsigned long long>(seed),    // NOLINT(google-runtime-int)
      static_cast<unsigned long long>(total));  // NOLINT(google-runtime-int)
  std::fflush(stdout);

  Generator gen(seed);
  QElapsedTimer timer;
  timer.start();
  std::uint64_t done = 0;
  std::uint64_t sequences = 0;
  // The width in which clicks land: the field's, with a margin.
  const int width = 217;
  while (done < total) {
    Sequence s;
    s.start = gen.Text();
    // The actions are drawn against the length the text may have; the
    // runner keeps them inside what it is.
    const int steps = gen.Int(1, 60);
    qsizetype length = s.start.size();
    for (int i = 0; i < steps; ++i) {
      s.actions.push_back(gen.Next(length, width));
      length = std::clamp<qsizetype>(length + gen.Int(-2, 2), 0, 64);
    }
    QString report;
    const int step = Run(s, &report);
    if (step != 0 || editor_warnings > 0) {
      std::printf("FAIL after %llu sequences: step %d of a sequence differs\n",
                  static_cast<unsigned long long>(
                      sequences),  // NOLINT(google-runtime-int)
                  step);
      std::printf("at that step:\n%s", qPrintable(report));
      const Sequence shortest = step > 0 ? Shrink(s, step) : s;
      QString shortest_report;
      const int shortest_step = Run(shortest, &shortest_report);
      std::printf(
          "shortest sequence found (seed %llu):\n  start %s\n",
          static_cast<unsigned long long>(seed),  // NOLINT(google-runtime-int)
          qPrintable(Quote(shortest.start)));
      for (std::size_t i = 0; i < shortest.actions.size(); ++i) {
        std::printf("  %zu. %s\n", i + 1,
                    qPrintable(Describe(shortest.actions[i])));
      }
      std::printf("after step %d:\n%s", shortest_step,
                  qPrintable(shortest_report));
      if (editor_warnings > 0) {
        std::printf("the editor warned %d times\n", editor_warnings);
      }
      return 1;
    }
    done += s.actions.size();
    ++sequences;
  }
  std::printf("%llu runs ended early where QLineEdit left its text\n",
              static_cast<unsigned long long>(  // NOLINT(google-runtime-int)
                  sequences_cut_short));
  std::printf(
      "ok: %llu actions in %llu sequences, %.1f s\n",
      static_cast<unsigned long long>(done),       // NOLINT(google-runtime-int)
      static_cast<unsigned long long>(sequences),  // NOLINT(google-runtime-int)
      static_cast<double>(timer.elapsed()) / 1000.0);
  return 0;
}
